// A node of the scene graph. Engine thread only.
//
// A node's own space has its origin at the lower-left corner of its content, y up. Make one with
// `parent.CreateChild<Sprite>(...)` or `MakeRef<Sprite>(...)`, or keep it by value. A parent holds one reference to
// each child; a node that is destroyed leaves its parent, and its timers, actions and listeners end with it.
#pragma once

#include "host/scene/Geometry.h"
#include "host/scene/Ref.h"

#include <any>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Action;
class Renderer;
class TouchListener;

inline constexpr int kNoTag = -1;

/// Whether a node that is taken out of the graph loses the timers and actions of its subtree or keeps them.
enum class Cleanup : bool { No, Yes };

class Node : public Ref {
public:
    Node();
    ~Node() override;

    // ---- Placement

    /// Where the anchor lies in the parent's space.
    void SetPosition(Vec2 position);
    void SetPosition(float x, float y) { SetPosition(Vec2(x, y)); }
    void SetPositionX(float x) { SetPosition(Vec2(x, m_position.y)); }
    void SetPositionY(float y) { SetPosition(Vec2(m_position.x, y)); }
    Vec2 GetPosition() const { return m_position; }
    /// A fraction of the content size; the node scales and turns about it. (0, 0) unless a subclass says otherwise.
    void SetAnchor(Vec2 anchor);
    Vec2 GetAnchor() const { return m_anchor; }
    /// The position then places the lower-left corner, while scale and rotation still keep to the anchor.
    void SetIgnoreAnchor(bool ignore);
    virtual void SetContentSize(Size size);
    virtual Size GetContentSize() const { return m_contentSize; }
    void SetScale(float scale) { SetScale(scale, scale); }
    void SetScale(float x, float y);
    void SetScaleX(float x) { SetScale(x, m_scale.y); }
    void SetScaleY(float y) { SetScale(m_scale.x, y); }
    float GetScaleX() const { return m_scale.x; }
    float GetScaleY() const { return m_scale.y; }
    /// Degrees, clockwise.
    void SetRotation(float degrees);
    float GetRotation() const { return m_rotation; }

    const Affine& GetNodeToParent() const;
    Affine GetNodeToWorld() const;
    /// The content's box in the parent's space.
    Rect GetBoundingBox() const;
    Vec2 ToWorldSpace(Vec2 nodePoint) const;
    Vec2 ToNodeSpace(Vec2 worldPoint) const;
    /// Whether a world point lies on the content. Visibility and clipping are not considered.
    bool ContainsWorldPoint(Vec2 worldPoint) const;

    // ---- Appearance

    void SetVisible(bool visible) { m_visible = visible; }
    /// The node's own flag.
    bool IsVisible() const { return m_visible; }
    /// In the running scene, and neither it nor an ancestor is hidden. A raw touch listener declines otherwise.
    bool CanBeSeen() const;
    /// Whether the clipping of an ancestor hides this world point.
    bool IsClippedAt(Vec2 worldPoint) const;
    /// The tint; its alpha is ignored.
    void SetColor(Color color) { m_color = color.WithAlpha(m_color.a); }
    Color GetColor() const { return m_color.WithAlpha(255); }
    void SetOpacity(uint8_t opacity) { m_color.a = opacity; }
    uint8_t GetOpacity() const { return m_color.a; }
    /// Whether the children are multiplied by this node's displayed opacity, or tint. Both are off at first.
    void SetCascadeOpacity(bool cascade) { m_cascadeOpacity = cascade; }
    void SetCascadeColor(bool cascade) { m_cascadeColor = cascade; }
    /// Tint and opacity after cascading.
    Color GetDisplayedColor() const;

    // ---- Identity

    void SetName(std::string_view name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    void SetTag(int tag) { m_tag = tag; }
    int GetTag() const { return m_tag; }
    void SetUserData(std::any data) { m_userData = std::move(data); }
    const std::any& GetUserData() const { return m_userData; }

    // ---- Graph

    /// Adds the child after those of its z order, taking it (with its timers and actions) from any former parent.
    void AttachChild(Node* child);
    void AttachChild(Node* child, int zOrder);
    /// Makes a node that this one owns.
    template <class T, class... Args>
    T* CreateChild(Args&&... args)
    {
        const RefPtr<T> child = MakeRef<T>(std::forward<Args>(args)...);
        AttachChild(child);
        return child;
    }
    void RemoveChild(Node* child, Cleanup cleanup = Cleanup::Yes);
    void RemoveChildByName(std::string_view name) { RemoveChild(FindChild(name)); }
    void RemoveChildByTag(int tag) { RemoveChild(FindChildByTag(tag)); }
    void RemoveAllChildren(Cleanup cleanup = Cleanup::Yes);
    /// Deletes the node when the parent's reference was the last. Safe inside the node's own callbacks.
    void RemoveFromParent(Cleanup cleanup = Cleanup::Yes);

    Node* GetParent() const { return m_parent; }
    /// In drawing order. Copy the list before a loop that adds, removes or reorders children.
    std::span<Node* const> GetChildren() const;
    /// Direct children only; null when there is none of that name and type.
    Node* FindChild(std::string_view name) const;
    template <class T>
    T* FindChild(std::string_view name) const
    {
        return dynamic_cast<T*>(FindChild(name));
    }
    Node* FindChildByTag(int tag) const;
    /// Siblings are drawn by z order, then in the order in which they got it. Negative z lies behind the parent.
    void SetZOrder(int zOrder);
    int GetZOrder() const { return m_zOrder; }
    /// Whether the node hangs in the running scene.
    bool IsRunning() const { return m_running; }
    /// A node that arranges its children does so now. It happens by itself before they are drawn or touched.
    virtual void DoLayout() {}

    // ---- Drawing

    /// Draws the subtree unless it is hidden. Also serves to draw a node that is not in the graph.
    virtual void Visit(Renderer& renderer, const Affine& parentToWorld);
    /// The subtree keeps its place, its transforms and its touches but is not drawn.
    void SetSkipDrawing(bool skip) { m_skipDrawing = skip; }

    // ---- Timers (see Scheduler). They run while the node is hidden, and wait from when it leaves the running scene
    // until it comes back. A callback gets the seconds that it stands for.

    /// An interval of 0 fires once in every frame.
    void Schedule(std::string_view name, float interval, std::function<void(float)> callback);
    void ScheduleOnce(std::string_view name, float delay, std::function<void(float)> callback);
    void Unschedule(std::string_view name);
    void UnscheduleAll();
    bool IsScheduled(std::string_view name) const;
    /// Has OnUpdate called in every frame, before the timers.
    void ScheduleUpdate();
    void UnscheduleUpdate();

    // ---- Actions (see Action.h). They advance once in each frame, from the next update on.

    void RunAction(Action* action, int tag = kNoTag);
    /// Stops every action with this tag.
    void StopAction(int tag);
    void StopAllActions();
    bool HasAction(int tag) const;
    int GetActionCount() const;
    /// Holds the actions that run now; one that is started while none runs is not held.
    void PauseActions();
    void ResumeActions() { m_actionsPaused = false; }

    // ---- Touches (see Touch.h)

    /// Returns a new listener that the node owns. It hears touches while the node is in the running scene, even hidden.
    TouchListener* AddTouchListener();
    void RemoveTouchListener(TouchListener* listener);
    void RemoveAllTouchListeners();
    std::span<const RefPtr<TouchListener>> GetTouchListeners() const;

protected:
    /// Draws the node's own content, between the children of negative z and the others.
    virtual void Draw(Renderer& renderer, const Affine& nodeToWorld);
    /// Draws the children and the content in order. Override it to wrap them in a state such as a clip.
    virtual void DrawSubtree(Renderer& renderer, const Affine& nodeToWorld);
    /// Whether this node's clipping hides its descendants at a point of its own space.
    virtual bool ClipsPoint(Vec2 nodePoint) const;
    /// Hooks; an override need not call the base. A parent enters before its children and exits after them.
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate(float /*seconds*/) {}

private:
    friend class ActionRunner;
    friend class Engine;
    friend class Scheduler;

    void SetRunning(bool running);
    void PassRunningToChildren();
    void StopSubtree();
    void Unlink(Node& child);

    // What a parent's visit reads of every child, hidden ones included, lies beside the object's start, on the
    // cache line of its virtual table.
    int m_zOrder = 0;
    bool m_visible = true;
    bool m_skipDrawing = false;
    Vec2 m_position;
    Vec2 m_anchor;
    Vec2 m_scale{1, 1};
    Size m_contentSize;
    float m_rotation = 0;
    mutable Affine m_nodeToParent;
    Color m_color;
    int m_tag = kNoTag;
    uint64_t m_arrival = 0;
    mutable bool m_transformStale = false;
    mutable bool m_childrenUnsorted = false;
    bool m_ignoreAnchor = false;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    bool m_running = false;
    bool m_suspended = false;
    bool m_actionsPaused = false;
    bool m_hadTimers = false;
    bool m_hadActions = false;
    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;
    std::vector<RefPtr<TouchListener>> m_touchListeners;
    std::string m_name;
    std::any m_userData;
};

} // namespace host

/*
 * Implements the scene graph: placement, parent links, running state, drawing order, and the ties
 * to timers, actions and touch listeners. Setters mark the transform or child order stale, and the
 * next reader rebuilds it. Attaching and removing children moves one reference per child and
 * passes the running state down the subtree. Hooks called on the way may change the graph or drop
 * nodes, so the code guards lifetimes and rereads the lists. Drawing goes from Visit to
 * DrawSubtree, which places the node's own content between its children.
 */
#include "host/scene/Node.h"

#include "host/app/Scheduler.h"
#include "host/device/Log.h"
#include "host/input/Touch.h"
#include "host/scene/ActionRunner.h"

#include <algorithm>
#include <numbers>

namespace host {

namespace {

// Shares one set of names with Schedule, so unscheduling this name ends the per-frame update.
constexpr std::string_view kUpdateTimer = "host.update";

// Each number is handed out once, so siblings of equal z never tie and the sort needs no
// stability.
uint64_t NextArrival()
{
    static uint64_t arrivals = 0;
    return ++arrivals;
}

} // namespace

Node::Node() = default;

Node::~Node()
{
    // Only a by-value node can die while it has a parent.
    if (m_parent)
        m_parent->Unlink(*this);
    m_running = false;
    UnscheduleAll();
    StopAllActions();
    RemoveAllTouchListeners();
    // Children that are held elsewhere live on with their timers and actions. They still leave the
    // running state through RemoveChild.
    RemoveAllChildren(Cleanup::No);
}

// ---- Placement

void Node::SetPosition(Vec2 position)
{
    // The |= keeps a rebuild that is already pending when the same position is set again.
    m_transformStale |= position != m_position;
    m_position = position;
}

void Node::SetAnchor(Vec2 anchor)
{
    m_anchor = anchor;
    m_transformStale = true;
}

void Node::SetIgnoreAnchor(bool ignore)
{
    m_ignoreAnchor = ignore;
    m_transformStale = true;
}

void Node::SetContentSize(Size size)
{
    m_contentSize = size;
    m_transformStale = true;
}

void Node::SetScale(float x, float y)
{
    m_scale = {x, y};
    m_transformStale = true;
}

void Node::SetRotation(float degrees)
{
    m_rotation = degrees;
    m_transformStale = true;
}

// Scales, then turns, then shifts so that the pivot lands on its place in the parent. With content
// 100 x 50, anchor (0.5, 0.5), scale 2 and position (10, 10), the pivot (50, 25) scales to (100,
// 50), so the lower-left corner lands at (-90, -40). Ignoring the anchor, the pivot goes to (60,
// 35) and the corner to (-40, -15).
const Affine& Node::GetNodeToParent() const
{
    if (!m_transformStale)
        return m_nodeToParent;

    Affine linear = Affine::Scaling(m_scale.x, m_scale.y);
    if (m_rotation != 0) {
        const float radians = m_rotation * std::numbers::pi_v<float> / 180;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        // The signs make positive angles clockwise with y up: 90 degrees sends (1, 0) to (0, -1).
        linear = Affine{cosine, -sine, sine, cosine, 0, 0} * linear;
    }
    const Vec2 pivot(m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height);
    const Vec2 pivotInParent = m_ignoreAnchor ? m_position + pivot : m_position;
    m_nodeToParent = Affine::Translation(pivotInParent - linear.Apply(pivot)) * linear;
    m_transformStale = false;
    return m_nodeToParent;
}

Affine Node::GetNodeToWorld() const
{
    Affine transform = GetNodeToParent();
    // Each ancestor multiplies from the left, as the right-hand transform is applied first.
    for (const Node* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent)
        transform = ancestor->GetNodeToParent() * transform;
    return transform;
}

Rect Node::GetBoundingBox() const
{
    return GetNodeToParent().Apply(Rect({}, GetContentSize()));
}

Vec2 Node::ToWorldSpace(Vec2 nodePoint) const
{
    return GetNodeToWorld().Apply(nodePoint);
}

Vec2 Node::ToNodeSpace(Vec2 worldPoint) const
{
    return GetNodeToWorld().Inverse().Apply(worldPoint);
}

bool Node::ContainsWorldPoint(Vec2 worldPoint) const
{
    const Size size = GetContentSize();
    // The size check matters because Rect::Contains includes its edges, so an empty rectangle
    // would still contain its origin. At scale 0 the inverse yields a far-off point and the test
    // fails.
    return !size.IsEmpty() && Rect({}, size).Contains(ToNodeSpace(worldPoint));
}

// ---- Appearance

bool Node::CanBeSeen() const
{
    for (const Node* node = this; node; node = node->m_parent) {
        if (!node->m_visible)
            return false;
    }
    return m_running;
}

bool Node::IsClippedAt(Vec2 worldPoint) const
{
    // Starts at the parent: a node's own clipping affects its descendants, not itself.
    for (const Node* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor->ClipsPoint(ancestor->ToNodeSpace(worldPoint)))
            return true;
    }
    return false;
}

bool Node::ClipsPoint(Vec2) const
{
    return false;
}

// Recursion brings in the tints of higher ancestors, but stops at the first parent with both
// cascades off. If the parent cascades only an opacity of 128, a child of opacity 255 gets 255 *
// 128 / 255 = 128 and keeps its own colour, because white leaves it unchanged.
Color Node::GetDisplayedColor() const
{
    if (!m_parent || !(m_parent->m_cascadeColor || m_parent->m_cascadeOpacity))
        return m_color;
    const Color inherited = m_parent->GetDisplayedColor();
    const Color tint = m_parent->m_cascadeColor ? inherited : kWhite;
    return m_color * tint.WithAlpha(m_parent->m_cascadeOpacity ? inherited.a : 255);
}

// ---- Graph

void Node::AttachChild(Node* child)
{
    if (child)
        AttachChild(child, child->m_zOrder);
}

void Node::AttachChild(Node* child, int zOrder)
{
    if (!child)
        return;
    // A cycle would make the walks along parents endless, so a node is refused as its own
    // descendant.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == child) {
            LogError("node '{}' cannot be attached below itself", child->m_name);
            return;
        }
    }

    // The new reference is taken before the former parent's is released, so the count cannot reach
    // zero during the move.
    child->Retain();
    if (Node* former = child->m_parent) {
        former->Unlink(*child);
        child->Release();
    }
    child->m_parent = this;
    child->m_zOrder = zOrder;
    child->m_arrival = NextArrival();
    // Comparing with the last child is enough: an equal or higher z keeps the order, as the
    // newcomer has the latest arrival. Adding z 3 after z 5 needs a sort.
    m_childrenUnsorted |= !m_children.empty() && m_children.back()->m_zOrder > zOrder;
    m_children.push_back(child);
    // Comes last, since OnEnter may look at the parent or siblings. A move between two running
    // parents changes no state and calls no hook.
    child->SetRunning(m_running);
}

void Node::RemoveChild(Node* child, Cleanup cleanup)
{
    if (!child || child->m_parent != this)
        return;
    // Taken before Release, which may drop the last reference while the child is still needed
    // below.
    const KeepAlive guard(child);
    Unlink(*child);
    child->Release();
    child->SetRunning(false);
    if (cleanup == Cleanup::Yes && guard.IsAlive())
        child->StopSubtree();
}

void Node::RemoveAllChildren(Cleanup cleanup)
{
    // The list is read afresh in each pass, because exit hooks may change it.
    while (!m_children.empty())
        RemoveChild(m_children.back(), cleanup);
}

void Node::RemoveFromParent(Cleanup cleanup)
{
    if (m_parent)
        m_parent->RemoveChild(this, cleanup);
}

void Node::Unlink(Node& child)
{
    // From the back, so that removing all children is linear.
    const auto found = std::find(m_children.rbegin(), m_children.rend(), &child);
    // A reverse iterator's base lies one element further on, hence the std::next. The child must
    // be in the list. Erasing keeps the order, and releasing the reference is left to the caller.
    m_children.erase(std::next(found).base());
    child.m_parent = nullptr;
}

// The span points into the child list itself, so attaching or removing a child can invalidate it.
std::span<Node* const> Node::GetChildren() const
{
    if (std::exchange(m_childrenUnsorted, false))
        std::ranges::sort(m_children, {},
                          [](const Node* child) { return std::pair(child->m_zOrder, child->m_arrival); });
    return m_children;
}

Node* Node::FindChild(std::string_view name) const
{
    const auto children = GetChildren();
    // Among children of the same name, the first in drawing order wins.
    const auto found = std::ranges::find(children, name, &Node::m_name);
    return found == children.end() ? nullptr : *found;
}

Node* Node::FindChildByTag(int tag) const
{
    const auto children = GetChildren();
    const auto found = std::ranges::find(children, tag, &Node::m_tag);
    return found == children.end() ? nullptr : *found;
}

void Node::SetZOrder(int zOrder)
{
    if (zOrder == m_zOrder)
        return;
    m_zOrder = zOrder;
    // Places the node after siblings already at the new z; setting an unchanged z returns above
    // and keeps its place.
    m_arrival = NextArrival();
    if (m_parent)
        m_parent->m_childrenUnsorted = true;
}

void Node::SetRunning(bool running)
{
    if (running == m_running)
        return;
    // Either hook, or one of a descendant, may drop the last reference to this node, so its life
    // is checked after each stage.
    const KeepAlive guard(this);
    m_running = running;
    m_suspended = !running;
    if (running)
        OnEnter();
    if (guard.IsAlive())
        PassRunningToChildren();
    if (!running && guard.IsAlive())
        OnExit();
}

void Node::PassRunningToChildren()
{
    // A child's hook may destroy this node, so `self` is tested before any member is read again.
    const WeakPtr<Node> self(this);
    size_t index = 0;
    while (self && index < m_children.size()) {
        Node* child = m_children[index];
        child->SetRunning(m_running);
        // A hook may have changed the list; starting over is harmless, as a child is told only once.
        const bool undisturbed = self && index < m_children.size() && m_children[index] == child;
        index = undisturbed ? index + 1 : 0;
    }
}

void Node::StopSubtree()
{
    // A stopped callback may have held the last reference to this node.
    const KeepAlive guard(m_hadTimers || m_hadActions ? this : nullptr);
    UnscheduleAll();
    StopAllActions();
    // The size is reread in each pass, as stopping a child may shorten the list.
    for (size_t index = 0; index < m_children.size(); ++index)
        m_children[index]->StopSubtree();
}

// ---- Drawing

void Node::Visit(Renderer& renderer, const Affine& parentToWorld)
{
    if (m_visible && !m_skipDrawing)
        DrawSubtree(renderer, parentToWorld * GetNodeToParent());
}

void Node::Draw(Renderer&, const Affine&) {}

void Node::DrawSubtree(Renderer& renderer, const Affine& nodeToWorld)
{
    // By index, since a node may add or remove others while it draws.
    size_t index = 0;
    // GetChildren sorts even when no child has a negative z, so the second loop can index the list
    // directly. For z orders -1, 0 and 2, the first child is drawn, then the content, then the
    // other two.
    for (; index < GetChildren().size() && m_children[index]->m_zOrder < 0; ++index)
        m_children[index]->Visit(renderer, nodeToWorld);
    Draw(renderer, nodeToWorld);
    for (; index < m_children.size(); ++index)
        m_children[index]->Visit(renderer, nodeToWorld);
}

// ---- Timers

void Node::Schedule(std::string_view name, float interval, std::function<void(float)> callback)
{
    // Lets nodes that never had a timer skip the scheduler. It may stay set after the last timer
    // has ended.
    m_hadTimers = true;
    Scheduler::Get().Add(this, this, name, Scheduler::Kind::Repeating, interval, std::move(callback));
}

void Node::ScheduleOnce(std::string_view name, float delay, std::function<void(float)> callback)
{
    m_hadTimers = true;
    Scheduler::Get().Add(this, this, name, Scheduler::Kind::Once, delay, std::move(callback));
}

void Node::Unschedule(std::string_view name)
{
    if (m_hadTimers)
        Scheduler::Get().Unschedule(this, name);
}

void Node::UnscheduleAll()
{
    // Cleared before the call, so that a timer added while it runs sets the flag again.
    if (std::exchange(m_hadTimers, false))
        Scheduler::Get().UnscheduleAll(this);
}

bool Node::IsScheduled(std::string_view name) const
{
    return m_hadTimers && Scheduler::Get().IsScheduled(this, name);
}

void Node::ScheduleUpdate()
{
    m_hadTimers = true;
    // The callback holds a plain pointer; the UnscheduleAll in the destructor ends it in time.
    Scheduler::Get().Add(this, this, kUpdateTimer, Scheduler::Kind::Update, 0,
                         [this](float seconds) { OnUpdate(seconds); });
}

void Node::UnscheduleUpdate()
{
    Unschedule(kUpdateTimer);
}

// ---- Actions

void Node::RunAction(Action* action, int tag)
{
    if (!action)
        return;
    // Lifts a pause left over from actions that have ended. If some remain, the pause stays and
    // holds the new action too.
    if (m_actionsPaused && GetActionCount() == 0)
        m_actionsPaused = false;
    m_hadActions = true;
    ActionRunner::Get().Start(*this, *action, tag);
}

void Node::StopAction(int tag)
{
    if (m_hadActions)
        ActionRunner::Get().Stop(*this, tag);
}

void Node::StopAllActions()
{
    if (std::exchange(m_hadActions, false))
        ActionRunner::Get().Stop(*this, std::nullopt);
}

bool Node::HasAction(int tag) const
{
    return m_hadActions && ActionRunner::Get().Count(*this, tag) > 0;
}

int Node::GetActionCount() const
{
    return m_hadActions ? ActionRunner::Get().Count(*this, std::nullopt) : 0;
}

void Node::PauseActions()
{
    m_actionsPaused = true;
}

// ---- Touches

TouchListener* Node::AddTouchListener()
{
    // The list holds the reference, so the returned pointer is good only while the listener stays
    // attached or is held elsewhere.
    TouchListener* listener = m_touchListeners.emplace_back(MakeRef<TouchListener>());
    listener->m_node = this;
    listener->m_attached = true;
    return listener;
}

void Node::RemoveTouchListener(TouchListener* listener)
{
    const auto found = std::ranges::find(m_touchListeners, listener, &RefPtr<TouchListener>::Get);
    if (found == m_touchListeners.end())
        return;
    // Moved out before the erase, so that the listener survives until its link to the node is
    // cleared.
    const RefPtr<TouchListener> removed = std::move(*found);
    m_touchListeners.erase(found);
    removed->m_node = nullptr;
    removed->m_attached = false;
}

void Node::RemoveAllTouchListeners()
{
    while (!m_touchListeners.empty())
        RemoveTouchListener(m_touchListeners.back());
}

std::span<const RefPtr<TouchListener>> Node::GetTouchListeners() const
{
    return m_touchListeners;
}

} // namespace host

// The base of every window: a node that also has a place in the window tree, a rectangle in pixels, a style word and
// a section in a scheme file. Engine thread only. docs/windows.md lists the scheme keys.
//
// The window tree carries messages and painting; the node tree carries drawing and touches. AddChild joins both.
// A child's m_Top counts down from its parent's top edge, but a top-level window's counts up from the bottom of the
// screen to its own lower edge. Scheme files rely on both.
#pragma once

#include "base/math/Geometry.h"
#include "host/scene/Node.h"
#include "widgets/window/WndColor.h"
#include "widgets/window/WndMessage.h"

#include <string>
#include <string_view>
#include <vector>

class KIniFile;
struct KUiDraggedObject;

// The high bits of the style word. The low ones belong to the subclasses.
inline constexpr uint32_t WND_S_VISIBLE = 0x80000000;
inline constexpr uint32_t WND_S_AUTOSIZE = 0x40000000;
inline constexpr uint32_t WND_S_DRAW_IN_WND = 0x20000000;
inline constexpr uint32_t WND_S_MOVEABLE = 0x10000000;
inline constexpr uint32_t WND_S_PENETRATE = 0x08000000;
inline constexpr uint32_t WND_S_DISABLED = 0x04000000;
inline constexpr uint32_t WND_S_DESTROYING = 0x02000000;
inline constexpr uint32_t WND_S_FOLLOW_MOVE_X = 0x01000000;
inline constexpr uint32_t WND_S_FOLLOW_MOVE_Y = 0x00800000;
inline constexpr uint32_t WND_S_FOLLOW_SIZE_W = 0x00400000;
inline constexpr uint32_t WND_S_FOLLOW_SIZE_H = 0x00200000;
inline constexpr uint32_t WND_S_DUMMY = 0x00100000;

class KWndWindow : public host::Node {
public:
    KWndWindow() = default;
    ~KWndWindow() override;

    /// Reads the window's section. False, and no change, while `ini` holds no file. May be called again.
    virtual bool Init(const KIniFile& ini, std::string_view section);
    /// Pulls fresh data from the game.
    virtual void UpdateData() {}
    /// Once in every heartbeat, for top-level windows only.
    virtual void Breathe() {}
    /// Once in every heartbeat, for each window whose style and whose ancestors' styles say visible.
    virtual void PaintWindow();
    /// Hides the window and all in it, and has the station free them some heartbeats later. Safe in any callback.
    void Destroy();
    void Clone(KWndWindow& copy) const;

    // ---- Messages

    /// Passes the message to the parent and answers 1; answers 0 when there is none or either is being destroyed.
    virtual int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra);
    /// WndProc for senders that ignore the answer. Both answer 1.
    int WndMsgEntry(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra = 0);
    int WndProcNew(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra = 0)
    {
        return WndMsgEntry(uMsg, uParam, nParam, nExtra);
    }
    /// Sends the parent, if any, a message whose uParam is this window.
    void NotifyParent(uint32_t uMsg, intptr_t nParam = 0, int nExtra = 0);

    // ---- State. IsVisible, from the node, tells whether the window shows; the style bit may differ.

    virtual void Show();
    /// Also gives up the focus, the exclusive place and the hover description.
    virtual void Hide();
    void SetShown(bool bShown) { bShown ? Show() : Hide(); }
    virtual void Enable(bool bEnable) { SetStyle(WND_S_DISABLED, !bEnable); }
    bool IsDisabled() const { return HasStyle(WND_S_DISABLED); }
    bool IsDestroying() const { return HasStyle(WND_S_DESTROYING); }
    bool HasStyle(uint32_t uBits) const { return (m_Style & uBits) != 0; }
    void SetStyle(uint32_t uBits, bool bSet) { m_Style = bSet ? m_Style | uBits : m_Style & ~uBits; }
    void SetPenetrate(bool bSet) { SetStyle(WND_S_PENETRATE, bSet); }
    void SetDummyWnd(bool bSet) { SetStyle(WND_S_DUMMY, bSet); }
    void SetAutoSize(bool bSet) { SetStyle(WND_S_AUTOSIZE, bSet); }
    void SetDrawInWnd(bool bSet) { SetStyle(WND_S_DRAW_IN_WND, bSet); }
    void SetSkipDirectorVisit(bool bSkip) { SetSkipDrawing(bSkip); }

    // ---- Rectangle. These hide the node's calls of the same names, which are in the node's own coordinates.

    /// `isOrigin` also makes it the home position, to which an image window returns when it is hidden.
    void SetPosition(int nLeft, int nTop, bool isOrigin = false);
    tagPOINT GetPosition() const { return {m_Left, m_Top}; }
    void SetNodePosition(host::Vec2 position) { Node::SetPosition(position); }
    host::Vec2 GetNodePosition() const { return Node::GetPosition(); }
    /// Puts the node where m_Left and m_Top say.
    void ResetPosition();
    /// Does not move the node: a child that changes its height keeps its lower edge until it is placed again.
    virtual void SetSize(int nWidth, int nHeight);
    virtual void AutoSize(int nWidth, int nHeight);
    tagSIZE GetSize() const { return {m_Width, m_Height}; }
    virtual void ChildResizedNotify();

    /// Cached: it does not follow a parent's moves until SyncAbsoluteFromParentChain.
    tagPOINT GetAbsolutePos() const { return {m_nAbsoluteLeft, m_nAbsoluteTop}; }
    void SyncAbsoluteFromParentChain();
    void AbsoluteMove(int dx, int dy);
    /// Shift the cached absolute top, as far as the window sticks out of its parent.
    void MoveUp(int nStep);
    void MoveDown(int nStep);
    void AdjustDrawArea() { m_DrawArea = GetAbsoluteRect(); }
    /// The absolute rectangle around all descendants.
    tagRECT GetAllChildLayoutRect() const;
    /// Puts the station's cursor at the window's centre.
    void SetCursorAbove() const;
    /// Milliseconds on the game's clock.
    static uint32_t GetTimeElapse();

    /// In absolute pixels.
    virtual bool PtInWindow(int x, int y, bool bIgnorePenetrate);
    /// Whether a touch at this world point lands on the window itself, so that nothing behind it may have it: the rules
    /// of PtInWindow, on what is drawn. A dummy window is only a frame for its children, and a penetrating one lets
    /// touches through.
    virtual bool TakesTouchAt(host::Vec2 worldPoint) const;
    /// The screen has changed its size. A top-level window that is placed by its scheme goes where it would be
    /// placed now.
    virtual void FollowScreenResize() {}
    /// Takes the place and size that the section gives on the present screen, or the place the player chose; what
    /// the window holds and shows stays as it is, and its controls keep their places in it.
    void FollowScreenPlacement(const KIniFile& ini, std::string_view section);
    /// Puts the window where that section of its scheme places it on this screen, as when it was made; a place of the
    /// player's own is not kept.
    void PlaceAsScheme(const KIniFile& ini, std::string_view section) { ReadPlacement(ini, section); }
    /// The deepest enabled window at the point; null when this one misses it.
    virtual KWndWindow* TopChildFromPoint(int x, int y);

    /// The game object that a box holds, or a grid in a cell.
    virtual bool GetObject(KUiDraggedObject& /*object*/) const { return false; }
    virtual bool GetObject(KUiDraggedObject& /*object*/, int /*x*/, int /*y*/) const { return false; }

    // ---- Window tree. Null arguments are ignored. A window that changes its place in it loses the focus.

    /// The node lies one step above this window's z order, or at `nZOrder` when that is not 0.
    void AddChild(KWndWindow* pChild, int nZOrder = 0);
    /// These three leave the node tree alone.
    virtual void AddFirstChild(KWndWindow* pChild);
    void AddBrother(KWndWindow* pBrother);
    void RemoveBrother(KWndWindow* pBrother);
    /// Leaves the parent and the siblings.
    void SplitSmaleFamily();
    /// Leaves the children too.
    void LeaveAlone();
    void BringToTop();
    KWndWindow* GetParentWnd() const { return m_pParentWnd; }
    KWndWindow* GetFirstChild() const { return m_pFirstChild; }
    KWndWindow* GetNextWnd() const { return m_pNextWnd; }
    /// The outermost parent, or the window itself.
    KWndWindow* GetOwner();

    /// The station's walks over this window and its later siblings. Windows may be destroyed or raised on the way.
    void Paint();
    void LetMeBreathe();

    // ---- Places that the player chooses

    /// Lets the player move the window, and applies the place that is saved under this section name.
    void InitCustomPosSection(std::string_view secName);
    void ForceRestoreSavedPos();
    void FlushCustomPosNow(bool bRecursive);
    void ClearCustomPos();
    /// Whether a touch rearranges the window at present.
    bool IsBeingArranged() const;

    // ---- Dragging by the station's cursor

    void OnLBtnDown(int x, int y);
    void OnMoveWnd();

    uint32_t m_Style = WND_S_VISIBLE;

private:
    // The walks read the style, the next sibling and the parent of every sibling, hidden ones included: they lie
    // together.
    KWndWindow* m_pNextWnd = nullptr;
    KWndWindow* m_pParentWnd = nullptr;
    KWndWindow* m_pPreviousWnd = nullptr;
    KWndWindow* m_pFirstChild = nullptr;

public:
    int m_Left = 0;
    int m_Top = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_nAbsoluteLeft = 0;
    int m_nAbsoluteTop = 0;
    int m_OriginalLeft = 0;
    int m_OriginalTop = 0;
    bool m_bBreathe = false;  ///< Breathes also while hidden or disabled.
    bool m_CustomPos = false; ///< The player may move it.
    std::string m_szWndName;  ///< The first section that it read, unless set before.
    std::string m_szClassName;

protected:
    /// The last step of Destroy.
    virtual void OnDestroy() {}
    /// FollowScreenPlacement gave the window another size: what it draws over the whole of itself takes the new one.
    virtual void FitToWndSize() {}
    /// The scale that is saved with the player's place.
    virtual host::Vec2 GetCustomScale() const { return {GetScaleX(), GetScaleY()}; }
    virtual void RestoreCustomScale(host::Vec2 scale) { SetScale(scale.x, scale.y); }
    /// Puts the node above all its siblings.
    void RaiseNode();
    /// How far the node follows a finger that went between two world points.
    host::Vec2 ToParentDelta(host::Vec2 from, host::Vec2 to) const;
    /// The m_Top that puts the node at `y`: the inverse of ResetPosition. A window that is dragged into place keeps a
    /// top in its parent's downward pixels, as everything that saves or restores the place reads it so; the engine's y
    /// is taken as it is only for a top-level window, whose top is that y.
    float TopOfNodeAt(float y) const;
    /// The size of the rectangle, for the nodes that cover it.
    host::Size GetWndSize() const { return {m_Width, m_Height}; }

    tagRECT m_DrawArea{};

private:
    void ReadStyle(const KIniFile& ini, std::string_view section);
    void ReadPlacement(const KIniFile& ini, std::string_view section);
    tagRECT GetAbsoluteRect() const;
    void FollowParentAbsolute();
    bool Contains(const KWndWindow* pWnd) const;
    void HideSubtree();
    void Unlink();
    void LinkAfter(KWndWindow& previous);
    void DropChildren();
    KWndWindow& LastSibling();
    /// Strikes the window out of the walks in progress, as it ends.
    void LeaveWalks() const;

    void CreateCustomPosOverlay();
    void RestoreCustomPos(bool bScaleNode);
    void SaveCustomPos();

    std::string szSecName;
    host::RefPtr<host::Node> m_ChangePosLayer;
    tagPOINT m_LastMouseHoldPos{};
};

/// The size of the view in points.
host::Size Wnd_GetVisibleSize();
/// The parts between the separators, empty ones included. An empty text has none; an empty separator cuts nothing.
std::vector<std::string> split(std::string_view text, std::string_view separator);

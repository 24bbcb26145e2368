/*
 * Reads a window from its scheme section, places and sizes it, shows and hides it, passes its
 * messages on and drags it by the cursor. Init takes the style first, then the scheme's place,
 * then the player's saved one, and records the outcome as the home position. SetPosition keeps
 * three things in step: m_Left and m_Top, the cached absolute origin, and the node, whose y counts
 * upwards. A message climbs from parent to parent until an override deals with it. Destroy
 * detaches and hides the window at once but leaves the freeing to the station.
 */
#include "widgets/window/KWndWindow.h"

#include "base/settings/KIniFile.h"
#include "core/shell/CoreShell.h"
#include "host/app/Engine.h"
#include "host/scene/DrawNode.h"
#include "widgets/object/KMouseOver.h"
#include "widgets/window/WndStation.h"

namespace {

constexpr size_t kNameSize = 32;
constexpr size_t kCustomSectionSize = 64;
constexpr int kMaxActionDepth = 20;
constexpr std::string_view kDebugOutline = "drawbackgroup";

enum AssignMode { kAssignStart = 1, kAssignCentre, kAssignEnd };

tagPOINT ReadPair(const KIniFile& ini, std::string_view section, std::string_view key)
{
    tagPOINT pair{};
    ini.GetInteger2(section, key, pair.x, pair.y);
    return pair;
}

/// Keeps a scheme's numbers so far from the ends of an int that sums of them cannot overflow.
int Bounded(int nPixels)
{
    // A Left of 2000000000 becomes 16777216. Adding a PosExtra at the same limit gives 33554432,
    // still far below the largest int, and SetPosition then bounds the sum again.
    constexpr int kLimit = 1 << 24;
    return std::clamp(nPixels, -kLimit, kLimit);
}

// `room` is the frame's length less the window's: 936 for a window 200 wide on a view of 1136, so
// centring gives 468. Any other mode, 0 included, yields nothing and the caller keeps its own
// number.
std::optional<int> AssignedOffset(int nMode, float room)
{
    switch (nMode) {
    case kAssignStart: return 0;
    case kAssignCentre: return static_cast<int>(room * 0.5f);
    case kAssignEnd: return static_cast<int>(room);
    default: return std::nullopt;
    }
}

void PauseTree(host::Node& node, int nDepth = 0)
{
    // The window itself is depth 0, so twenty levels are reached. ResumeTree has the same limit,
    // so no node is paused at a depth that resuming cannot reach.
    if (nDepth >= kMaxActionDepth)
        return;
    node.PauseActions();
    for (host::Node* pChild : node.GetChildren())
        PauseTree(*pChild, nDepth + 1);
}

void ResumeTree(host::Node& node, int nDepth = 0)
{
    // A hidden node stays paused with everything below it, until a Show that finds it visible
    // resumes it.
    if (nDepth >= kMaxActionDepth || !node.IsVisible())
        return;
    node.ResumeActions();
    for (host::Node* pChild : node.GetChildren())
        ResumeTree(*pChild, nDepth + 1);
}

} // namespace

KWndWindow::~KWndWindow()
{
    // Nothing is sent from here: the parent may be the half-destroyed owner of this member.
    LeaveWalks();
    Unlink();
    // A child may end later than this window, and its own Unlink writes through m_pParentWnd.
    // Cutting the links here keeps it from reaching a parent that is gone.
    DropChildren();
    g_MouseOver.OnWndClosed(this);
    Wnd_RemoveWindow(this);
}

bool KWndWindow::Init(const KIniFile& ini, std::string_view section)
{
    if (!ini.IsLoaded())
        return false;
    // A section name of 40 characters is cut to 31. On a second Init the earlier name stays, even
    // when another section is read.
    if (m_szWndName.empty())
        m_szWndName = section.substr(0, kNameSize - 1);
    m_szClassName = ini.GetString(section, "ClassName", {}, kNameSize);

    ReadStyle(ini, section);
    SetScale(ini.GetFloat(section, "ScaleWnd", 1));
    ReadPlacement(ini, section);

    // Init may run again, so the outline of the previous run goes first; otherwise they would pile
    // up.
    RemoveChildByName(kDebugOutline);
    if (ini.GetInteger(section, "DebugVersion") != 0) {
        auto* pOutline = CreateChild<host::DrawNode>();
        pOutline->SetName(kDebugOutline);
        pOutline->DrawRect({}, {GetContentSize().width, GetContentSize().height}, host::kOrange);
    }

    m_CustomPos = ini.GetInteger(section, "PosCustom") != 0;
    if (m_CustomPos) {
        // Without this key, a section name given earlier stays in force. With no name at all,
        // nothing is restored or saved.
        if (std::string name = ini.GetString(section, "PosCustomSec", {}, kCustomSectionSize); !name.empty())
            szSecName = std::move(name);
        if (!m_ChangePosLayer) {
            CreateCustomPosOverlay();
            RestoreCustomPos(false);
        }
    }

    // With a zero anchor the node's position is its lower left corner, which is what ResetPosition
    // works out.
    SetAnchor({});
    SetName(KIniFile::m_szLink);
    // Taken after the player's place has been applied, so that place, not the scheme's, becomes
    // home.
    m_OriginalLeft = m_Left;
    m_OriginalTop = m_Top;
    return true;
}

void KWndWindow::ReadStyle(const KIniFile& ini, std::string_view section)
{
    static constexpr std::pair<std::string_view, uint32_t> kFlags[] = {
        {"Disable", WND_S_DISABLED},    {"Moveable", WND_S_MOVEABLE}, {"DummyWnd", WND_S_DUMMY},
        {"Penetrate", WND_S_PENETRATE}, {"AutoSize", WND_S_AUTOSIZE},
    };
    // Each bit is set or cleared, so a value that code gave to one of these five does not survive
    // Init.
    for (const auto& [key, uBit] : kFlags)
        SetStyle(uBit, ini.GetInteger(section, key) != 0);

    // Only ever switched on here: a window that code has set to breathe goes on doing so whatever
    // the section says.
    m_bBreathe |= ini.GetInteger(section, "Breathe") != 0;
    SetStyle(WND_S_VISIBLE, ini.GetInteger(section, "Visible", 1) != 0);
    if (!HasStyle(WND_S_VISIBLE))
        SetVisible(false);

    const tagPOINT followMove = ReadPair(ini, section, "FollowMove");
    SetStyle(WND_S_FOLLOW_MOVE_X, followMove.x != 0);
    SetStyle(WND_S_FOLLOW_MOVE_Y, followMove.y != 0);
    const tagPOINT followSize = ReadPair(ini, section, "FollowSize");
    SetStyle(WND_S_FOLLOW_SIZE_W, followSize.x != 0);
    SetStyle(WND_S_FOLLOW_SIZE_H, followSize.y != 0);
}

void KWndWindow::FollowScreenPlacement(const KIniFile& ini, std::string_view section)
{
    const host::Size size = GetContentSize();
    ReadPlacement(ini, section);
    if (m_CustomPos)
        RestoreCustomPos(false);
    m_OriginalLeft = m_Left;
    m_OriginalTop = m_Top;
    // Compared with the size from before ReadPlacement, so a plain move does not trigger the
    // refit.
    if (GetContentSize() != size)
        FitToWndSize();
    // A child's node counts down from its parent's top edge, which moved with the height.
    if (GetContentSize().height == size.height)
        return;
    // When the height grows from 400 to 500, a child 50 high with top 10 goes from node y 340 to
    // 440, while its m_Top stays 10.
    for (KWndWindow* pChild = m_pFirstChild; pChild; pChild = pChild->m_pNextWnd)
        pChild->ResetPosition();
}

void KWndWindow::ReadPlacement(const KIniFile& ini, std::string_view section)
{
    const host::Size view = Wnd_GetVisibleSize();
    m_Width = std::clamp(ini.GetInteger(section, "Width"), 0, static_cast<int>(view.width));
    m_Height = std::clamp(ini.GetInteger(section, "Height"), 0, static_cast<int>(view.height));
    // If either length is 0 the node keeps its present content size, although m_Width and m_Height
    // have already taken the new values.
    if (m_Width != 0 && m_Height != 0)
        SetContentSize(GetWndSize());

    int nLeft = Bounded(ini.GetInteger(section, "Left"));
    int nTop = Bounded(ini.GetInteger(section, "Top"));
    const tagPOINT mode = ReadPair(ini, section, "AssignPos");
    if (const auto nAssigned = AssignedOffset(mode.x, view.width - m_Width)) {
        nLeft = *nAssigned;
        nTop = m_Height; // Not the key "Top": scheme files rely on it.
    }
    const float height = GetParent() ? GetParent()->GetContentSize().height : view.height;
    // A top-level window's top counts upwards, so start, 0, is the lower edge. A child's counts
    // downwards, so start is swapped for the end: 500 for a child 100 high in a parent of 600.
    // Both then lie at the bottom.
    const int nModeY = GetParent() && mode.y == kAssignStart ? kAssignEnd : mode.y;
    nTop = AssignedOffset(nModeY, height - m_Height).value_or(nTop);

    const tagPOINT extra = ReadPair(ini, section, "PosExtra");
    // The home position is not touched here. Init and FollowScreenPlacement set it once the
    // player's place is in, and PlaceAsScheme leaves it alone.
    SetPosition(nLeft + Bounded(extra.x), nTop + Bounded(extra.y));
}

// Children, names and the node's content size are not copied. SetPosition therefore places the
// copy's node by the content height that the copy already has.
void KWndWindow::Clone(KWndWindow& copy) const
{
    copy.m_Style = m_Style;
    copy.m_Width = m_Width;
    copy.m_Height = m_Height;
    copy.SetPosition(m_Left, m_Top);
}

void KWndWindow::Destroy()
{
    if (IsDestroying())
        return;
    // The calls below may drop the last reference to this window; this one holds it until the
    // method returns.
    const host::KeepAlive self(this);
    // Set before anything that can call back, so a nested Destroy returns at once and the base
    // WndProc no longer passes messages on.
    SetStyle(WND_S_DESTROYING, true);
    Wnd_OnWindowDelete(this);
    SplitSmaleFamily();

    // Weak, because destroying one child may end another. The list comes from the node tree, so it
    // also finds windows that were never linked in the window tree; nodes that are no windows give
    // null entries, which are skipped.
    std::vector<host::WeakPtr<KWndWindow>> children;
    for (host::Node* pNode : GetChildren())
        children.emplace_back(dynamic_cast<KWndWindow*>(pNode));
    for (const auto& child : children) {
        if (child)
            child->Destroy();
    }

    // The children destroyed above have unlinked themselves, so this reaches only those left in
    // the window tree, such as ones added without a node link.
    HideSubtree();
    SetVisible(false);
    Wnd_MarkPendingDestroy(this);
    OnDestroy();
}

int KWndWindow::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    if (IsDestroying() || !m_pParentWnd || m_pParentWnd->IsDestroying())
        return 0;
    // The parent's answer is dropped: 1 means that the message was passed on, not that it was
    // handled.
    m_pParentWnd->WndProc(uMsg, uParam, nParam, nExtra);
    return 1;
}

int KWndWindow::WndMsgEntry(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    WndProc(uMsg, uParam, nParam, nExtra);
    return 1;
}

void KWndWindow::NotifyParent(uint32_t uMsg, intptr_t nParam, int nExtra)
{
    if (m_pParentWnd)
        m_pParentWnd->WndProc(uMsg, ToParam(this), nParam, nExtra);
}

void KWndWindow::Show()
{
    // Both must hold. A parent's Hide turns off the node but leaves the style bit, and such a
    // window must still be shown.
    if (HasStyle(WND_S_VISIBLE) && IsVisible())
        return;
    SetStyle(WND_S_VISIBLE, true);
    for (KWndWindow* pChild = m_pFirstChild; pChild; pChild = pChild->m_pNextWnd) {
        if (pChild->HasStyle(WND_S_VISIBLE))
            pChild->SetVisible(true);
    }
    SetVisible(true);
    // Comes last because ResumeTree stops at nodes that are not visible yet.
    ResumeTree(*this);
}

void KWndWindow::Hide()
{
    if (!HasStyle(WND_S_VISIBLE) && !IsVisible())
        return;
    SetStyle(WND_S_VISIBLE, false);
    g_MouseOver.OnWndClosed(this);
    if (!IsDestroying()) {
        if (Contains(Wnd_GetFocusWnd()))
            Wnd_SetFocusWnd(nullptr);
        // Only the children's nodes are hidden. Their style bits stay, and tell Show which of them
        // to bring back.
        for (KWndWindow* pChild = m_pFirstChild; pChild; pChild = pChild->m_pNextWnd)
            pChild->SetVisible(false);
        PauseTree(*this);
    }
    Wnd_ReleaseExclusive(this);
    SetVisible(false);
}

void KWndWindow::SetPosition(int nLeft, int nTop, bool isOrigin)
{
    nLeft = Bounded(nLeft);
    nTop = Bounded(nTop);
    if (isOrigin) {
        m_OriginalLeft = nLeft;
        m_OriginalTop = nTop;
    }
    // Must run before m_Left and m_Top are overwritten, as it needs the difference: going from 100
    // to 130 shifts an absolute left of 540 to 570.
    AbsoluteMove(nLeft - m_Left, nTop - m_Top);
    m_Left = nLeft;
    m_Top = nTop;
    ResetPosition();
}

void KWndWindow::ResetPosition()
{
    if (!m_pParentWnd) {
        SetNodePosition({m_Left, m_Top});
        return;
    }
    const host::Node* pFrame = GetParent() ? GetParent() : m_pParentWnd;
    // Turns a downward top into an upward y: in a frame 600 high, a window 100 high with top 20
    // gets y 480. The window parent serves as the frame until the node has a parent of its own.
    SetNodePosition({m_Left, pFrame->GetContentSize().height - m_Top - GetContentSize().height});
}

float KWndWindow::TopOfNodeAt(float y) const
{
    return m_pParentWnd && GetParent() ? GetParent()->GetContentSize().height - y - m_Height : y;
}

host::Vec2 KWndWindow::ToParentDelta(host::Vec2 from, host::Vec2 to) const
{
    // Converting both points cancels the parent's offset but keeps its scale: under a parent drawn
    // at double size, 20 world units become 10.
    return GetParent() ? GetParent()->ToNodeSpace(to) - GetParent()->ToNodeSpace(from) : to - from;
}

void KWndWindow::SetSize(int nWidth, int nHeight)
{
    m_Width = std::max(Bounded(nWidth), 0);
    m_Height = std::max(Bounded(nHeight), 0);
    SetContentSize(GetWndSize());
}

void KWndWindow::AutoSize(int nWidth, int nHeight)
{
    SetSize(nWidth, nHeight);
    AdjustDrawArea();
}

void KWndWindow::ChildResizedNotify()
{
    if (m_pParentWnd)
        m_pParentWnd->ChildResizedNotify();
}

void KWndWindow::AbsoluteMove(int dx, int dy)
{
    m_nAbsoluteLeft += dx;
    m_nAbsoluteTop += dy;
}

void KWndWindow::FollowParentAbsolute()
{
    m_nAbsoluteLeft = m_Left + (m_pParentWnd ? m_pParentWnd->m_nAbsoluteLeft : 0);
    m_nAbsoluteTop = m_Top + (m_pParentWnd ? m_pParentWnd->m_nAbsoluteTop : 0);
}

void KWndWindow::SyncAbsoluteFromParentChain()
{
    // The outermost ancestor is refreshed first, since each origin is the parent's plus the
    // window's own offset. Children of this window are not refreshed.
    if (m_pParentWnd)
        m_pParentWnd->SyncAbsoluteFromParentChain();
    FollowParentAbsolute();
}

void KWndWindow::MoveUp(int nStep)
{
    // With a bottom of 650 in a parent ending at 600 and a step of 20, successive calls move by
    // 20, 20 and 10, then stop. The node and m_Top do not change.
    const int nExcess = m_pParentWnd ? GetAbsoluteRect().bottom - m_pParentWnd->GetAbsoluteRect().bottom : 0;
    if (nExcess > 0)
        m_nAbsoluteTop -= std::min(nExcess, nStep);
}

void KWndWindow::MoveDown(int nStep)
{
    const int nExcess = m_pParentWnd ? m_pParentWnd->m_nAbsoluteTop - m_nAbsoluteTop : 0;
    if (nExcess > 0)
        m_nAbsoluteTop += std::min(nExcess, nStep);
}

tagRECT KWndWindow::GetAbsoluteRect() const
{
    return {m_nAbsoluteLeft, m_nAbsoluteTop, m_nAbsoluteLeft + m_Width, m_nAbsoluteTop + m_Height};
}

tagRECT KWndWindow::GetAllChildLayoutRect() const
{
    // Starts from a child's corner, so that this window's own origin does not stretch the result.
    // Without children the result is an empty rectangle at this window's origin. Hidden children
    // count too.
    const tagPOINT start = (m_pFirstChild ? m_pFirstChild : this)->GetAbsolutePos();
    tagRECT all{start.x, start.y, start.x, start.y};
    for (const KWndWindow* pChild = m_pFirstChild; pChild; pChild = pChild->m_pNextWnd) {
        for (const tagRECT& part : {pChild->GetAbsoluteRect(), pChild->GetAllChildLayoutRect()}) {
            all = {std::min(all.left, part.left), std::min(all.top, part.top), std::max(all.right, part.right),
                   std::max(all.bottom, part.bottom)};
        }
    }
    return all;
}

void KWndWindow::SetCursorAbove() const
{
    Wnd_SetCursorPos(m_nAbsoluteLeft + m_Width / 2, m_nAbsoluteTop + m_Height / 2);
}

uint32_t KWndWindow::GetTimeElapse()
{
    return g_GetTimeElapse();
}

bool KWndWindow::PtInWindow(int x, int y, bool bIgnorePenetrate)
{
    if (!HasStyle(WND_S_VISIBLE))
        return false;
    // A dummy's own rectangle never counts, and its penetrate bit is not looked at; only visible
    // children can be hit.
    if (HasStyle(WND_S_DUMMY)) {
        for (KWndWindow* pChild = m_pFirstChild; pChild; pChild = pChild->m_pNextWnd) {
            if (pChild->IsVisible() && pChild->PtInWindow(x, y, bIgnorePenetrate))
                return true;
        }
        return false;
    }
    if (HasStyle(WND_S_PENETRATE) && !bIgnorePenetrate)
        return false;
    const tagRECT rect = GetAbsoluteRect();
    // Right and bottom are exclusive: a window at 100 with width 50 is hit from 100 to 149, so
    // neighbours that touch never share a pixel.
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

bool KWndWindow::TakesTouchAt(host::Vec2 worldPoint) const
{
    // HasStyle is true when either of the two bits is set, so one alone is enough to refuse the
    // touch.
    return HasStyle(WND_S_VISIBLE) && !HasStyle(WND_S_DUMMY | WND_S_PENETRATE) && CanBeSeen() &&
           ContainsWorldPoint(worldPoint) && !IsClippedAt(worldPoint);
}

KWndWindow* KWndWindow::TopChildFromPoint(int x, int y)
{
    if (!PtInWindow(x, y, false))
        return nullptr;
    // Paint goes from first to last, so the search runs backwards to meet the topmost window
    // first. A disabled child is passed over, and the point falls to a sibling behind it or to
    // this window.
    KWndWindow* pChild = m_pFirstChild ? &m_pFirstChild->LastSibling() : nullptr;
    for (; pChild; pChild = pChild->m_pPreviousWnd) {
        if (!pChild->IsDisabled() && pChild->PtInWindow(x, y, false))
            return pChild->TopChildFromPoint(x, y);
    }
    return this;
}

void KWndWindow::OnLBtnDown(int x, int y)
{
    if (!HasStyle(WND_S_MOVEABLE))
        return;
    m_LastMouseHoldPos = {x, y};
    Wnd_SetCapture(this);
}

void KWndWindow::OnMoveWnd()
{
    const tagPOINT cursor = Wnd_GetCursorPos();
    if (cursor == m_LastMouseHoldPos)
        return;
    const int dx = cursor.x - m_LastMouseHoldPos.x;
    const int dy = cursor.y - m_LastMouseHoldPos.y;
    SetPosition(m_Left + dx, m_Top + dy);
    // The next step is measured from here; otherwise each call would add the whole distance again.
    m_LastMouseHoldPos = cursor;
    // The low 16 bits hold dx and the rest dy: dx -3 and dy 2 give 0x2FFFD. Without the mask a
    // negative dx would overwrite dy with ones. The receiver must read the low half as signed.
    NotifyParent(WND_N_WND_MOVED, dy << 16 | (dx & 0xFFFF));
}

host::Size Wnd_GetVisibleSize()
{
    return host::Engine::Get().GetVisibleSize();
}

std::vector<std::string> split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    // An empty separator would be found at 0 for ever, so it is ruled out first. Cutting "a,,b" at
    // commas gives "a", "" and "b"; the last part is added after the loop.
    for (size_t end; !separator.empty() && (end = text.find(separator)) != std::string_view::npos;) {
        parts.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    parts.emplace_back(text);
    return parts;
}

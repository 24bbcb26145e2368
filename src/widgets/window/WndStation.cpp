/*
 * Holds the station object that the window functions share, and drives the windows through a
 * heartbeat and a paint call. Adding a window links it behind its layer's root, for breathing and
 * painting, and hangs it below the UI node, for the screen and its touches. A destroyed window
 * waits in a queue that the heartbeat frees in batches. The focus, capture, game-space and
 * exclusive roles are bare pointers, so a window has to pass through Wnd_OnWindowDelete before it
 * dies.
 */
#include "widgets/window/WndStation.h"

#include "base/container/NoDestroy.h"
#include "host/device/Log.h"
#include "host/input/Touch.h"
#include "host/render/TextureCache.h"
#include "scene/draw/W9Client.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/object/KMouseOver.h"
#include "widgets/window/KWndWindow.h"
#include "widgets/window/WndShell.h"

namespace {

constexpr size_t kExclusiveDepth = 4;
constexpr size_t kMaxFlushed = 4000;
constexpr int kCursorHeight = 32;

/// Keeps a destroyed window until its turn. One that is a member of another may die with its owner before that.
struct PendingWindow {
    explicit PendingWindow(KWndWindow* pDestroyed) : pWnd(pDestroyed), life(pDestroyed) {}

    KWndWindow* pWnd;
    host::KeepAlive life;
};

struct KWndStation {
    KWndStation()
    {
        for (KWndWindow& root : WndRoot)
            root.SetStyle(WND_S_VISIBLE, false);
    }

    /// A layer's windows are its root's later siblings, so that they have no parent.
    std::array<KWndWindow, WL_LAYER_COUNT> WndRoot;
    std::list<PendingWindow> pendingDestroy;
    host::WeakPtr<host::Node> pUiNode;
    host::WeakPtr<host::Node> pTopNode;
    IWndShell defaultShell;
    IWndShell* pShell = nullptr;

    KWndWindow* pFocusWnd = nullptr;
    KWndWindow* pCaptureMouseWnd = nullptr;
    std::vector<KWndWindow*> exclusiveWnds; ///< The latest is last.
    std::optional<KUiDraggedObject> draggedObj;
    tagPOINT cursor{};
    bool bShowCursor = true;
    tagSIZE ScreenSize{};

    KWndWindow* pGameSpaceWnd = nullptr;
    bool bGameSpaceHandlesInput = false;
    bool bPaintGameSpace = false;
};

/// Never destroyed: windows that are globals still leave it when the program ends.
KWndStation& Station()
{
    static NoDestroy<KWndStation> s_WndStation;
    return s_WndStation.value;
}

host::Node* UiNode()
{
    // An attached node wins while it lives, and the client's node takes over after that. With
    // neither the result is null, which callers have to expect.
    return Station().pUiNode || !g_W9Client ? Station().pUiNode.Get() : g_W9Client->m_UiNode;
}

/// Larger for a longer queue, so that closing many windows neither stalls a frame nor takes for ever.
size_t BatchSize(size_t queued)
{
    // With 100 queued, one heartbeat takes 80; the next finds 20 and takes 3.
    if (queued > 80)
        return 80;
    return queued > 20 ? 16 : 3;
}

void FreeOldestPending()
{
    // Taken out first, as the window's destructor may destroy others.
    std::list<PendingWindow> oldest;
    // Needs a queue that is not empty; FreePending checks that. Splicing moves the entry itself,
    // so windows queued meanwhile cannot disturb it.
    oldest.splice(oldest.end(), Station().pendingDestroy, Station().pendingDestroy.begin());
    // The owner has already taken this window along, so pWnd no longer points to anything and the
    // entry is just dropped.
    if (!oldest.front().life.IsAlive())
        return;
    Wnd_OnWindowDelete(oldest.front().pWnd);
    oldest.front().pWnd->RemoveFromParent();
}

enum class TextureRelease { WhenDrained, WhenAnyFreed };

void FreePending(size_t limit, TextureRelease release)
{
    const auto& queue = Station().pendingDestroy;
    if (queue.empty())
        return;
    // The limit counts entries, including those whose window is already dead and those added while
    // the loop runs.
    for (size_t freed = 0; freed < limit && !queue.empty(); ++freed)
        FreeOldestPending();
    // In the heartbeat the cache is swept once, after the last batch, and not for every batch of a
    // long queue. A flush sweeps even if its limit leaves some entries behind.
    if (queue.empty() || release == TextureRelease::WhenAnyFreed)
        host::TextureCache::Get().RemoveUnused();
}

void RestoreSavedPositions(KWndWindow* pFirst)
{
    // Restores a window before its children. A null first child ends the recursion.
    for (KWndWindow* pWnd = pFirst; pWnd; pWnd = pWnd->GetNextWnd()) {
        pWnd->ForceRestoreSavedPos();
        RestoreSavedPositions(pWnd->GetFirstChild());
    }
}

constexpr std::string_view kShieldName = "TouchShield";

/// Behind everything in the window, so that its controls and its own listeners hear first, and in front of what lies
/// below it: no window lets a touch on itself through to the HUD or the world under it, whatever its scheme says.
void ShieldTouches(KWndWindow& wnd)
{
    // The name marks a window that has its shield, so adding the window again does not give it a
    // second one.
    if (wnd.FindChild(kShieldName))
        return;
    auto* pShield = wnd.CreateChild<host::Node>();
    pShield->SetName(kShieldName);
    pShield->SetZOrder(-1);
    host::TouchListener* pListener = pShield->AddTouchListener();
    pListener->SetSwallow(true);
    pListener->onBegan = [pShield](const host::Touch& touch) {
        // The parent is looked up at each touch, so a shield that hangs below no window, or below
        // one being destroyed, refuses the touch.
        const auto* pWnd = dynamic_cast<const KWndWindow*>(pShield->GetParent());
        return pWnd && !pWnd->IsDestroying() && pWnd->TakesTouchAt(touch.location);
    };
}

/// The top-level windows, from the back of the screen to the front.
std::vector<host::WeakPtr<KWndWindow>> TopLevelWindowsByDepth()
{
    // Weak, because callers go on to call into the windows, and one of those calls may destroy
    // another window in the list.
    std::vector<host::WeakPtr<KWndWindow>> windows;
    if (host::Node* pUiNode = UiNode()) {
        for (host::Node* pNode : pUiNode->GetChildren()) {
            if (auto* pWnd = dynamic_cast<KWndWindow*>(pNode); pWnd && !pWnd->IsDestroying())
                windows.emplace_back(pWnd);
        }
    }
    return windows;
}

int KeepOnScreen(int nStart, int nLength, int nScreen)
{
    // The lower bound is applied last, so it wins for a box longer than the screen. On a screen of
    // 800, a length of 200 at 700 moves to 600, while a length of 900 starts at 0.
    return std::max(std::min(nStart, nScreen - nLength), 0);
}

} // namespace

void Wnd_SetShell(IWndShell* pShell)
{
    // Only the pointer is kept, so a shell has to be removed before it is destroyed.
    Station().pShell = pShell;
}

IWndShell& Wnd_Shell()
{
    return Station().pShell ? *Station().pShell : Station().defaultShell;
}

void Wnd_AttachScene(host::Node* pUiNode, host::Node* pTopNode)
{
    Station().pUiNode = pUiNode;
    Station().pTopNode = pTopNode;
}

host::Node* Wnd_GetTopNode()
{
    return Station().pTopNode || !g_W9Client ? Station().pTopNode.Get() : g_W9Client->m_UiTopLoad;
}

void Wnd_SetScreenSize(int nWidth, int nHeight)
{
    Station().ScreenSize = {nWidth, nHeight};
}

tagSIZE Wnd_GetScreenSize()
{
    return Station().ScreenSize;
}

void Wnd_AddWindow(KWndWindow* pWnd, WND_LAYER_LIST eLayer)
{
    // The cast turns a negative layer into a huge number, so one comparison rejects both ends of
    // the range.
    if (!pWnd || static_cast<unsigned>(eLayer) >= WL_LAYER_COUNT)
        return;
    Station().WndRoot[eLayer].AddBrother(pWnd);
    ShieldTouches(*pWnd);
    if (host::Node* pUiNode = UiNode())
        pUiNode->AttachChild(pWnd, pWnd->GetZOrder());
    else
        host::ShowMessageBox("Dont g_RunScene", "Error");
}

void Wnd_FollowScreenSize()
{
    for (const host::WeakPtr<KWndWindow>& pWnd : TopLevelWindowsByDepth()) {
        if (pWnd && !pWnd->IsDestroying())
            pWnd->FollowScreenResize();
    }
}

WndStackingOrder::WndStackingOrder()
{
    // Braces evaluate from left to right, so the address is read before the weak pointer is moved
    // from.
    for (host::WeakPtr<KWndWindow>& pWnd : TopLevelWindowsByDepth())
        m_Order.push_back({pWnd.Get(), std::move(pWnd)});
}

void WndStackingOrder::Replace(const KWndWindow* pFormer, KWndWindow* pSuccessor)
{
    // pNoted stays as it was, so a second replacement must again name the window first noted, not
    // its successor.
    for (Place& place : m_Order) {
        if (place.pNoted == pFormer)
            place.pWnd = pSuccessor;
    }
}

void WndStackingOrder::Restore() const
{
    // Runs from back to front: noted as A, B, C, the windows are raised in that order and C ends
    // in front.
    for (const Place& place : m_Order) {
        if (place.pWnd && !place.pWnd->IsDestroying())
            place.pWnd->BringToTop();
    }
}

bool Wnd_IsTopLevelWindow(const KWndWindow* pWnd)
{
    // Without the test for a parent, a detached window would count as top-level whenever there is
    // no UI node.
    return pWnd && pWnd->GetParent() && pWnd->GetParent() == UiNode();
}

void Wnd_Heartbeat()
{
    KWndStation& station = Station();
    for (KWndWindow& root : station.WndRoot)
        root.LetMeBreathe();
    if (!station.exclusiveWnds.empty())
        station.exclusiveWnds.back()->BringToTop();
    FreePending(BatchSize(station.pendingDestroy.size()), TextureRelease::WhenDrained);
}

void Wnd_RenderWindows()
{
    KWndStation& station = Station();
    if (station.pGameSpaceWnd && station.bPaintGameSpace)
        station.pGameSpaceWnd->Paint();
    for (KWndWindow& root : station.WndRoot)
        root.Paint();
    KPopupMenu::PaintMenu();
    g_MouseOver.PaintMouseHoverInfo();
    g_MouseOver.DrawItemMaskPreview();
    Wnd_Shell().DrawLinkedItemPreview();
}

void Wnd_FlushPendingDestroyAll()
{
    FreePending(kMaxFlushed, TextureRelease::WhenAnyFreed);
}

void Wnd_DestroyAllWindows()
{
    for (const KWndWindow& root : Station().WndRoot) {
        // Starts again from the root each time, since Destroy may unlink the window at hand.
        for (KWndWindow* pWnd = root.GetNextWnd(); pWnd && !pWnd->IsDestroying(); pWnd = root.GetNextWnd())
            pWnd->Destroy();
    }
    Wnd_FlushPendingDestroyAll();
}

void Wnd_Cleanup()
{
    // Comes before the roles are dropped, as breathing and raising still use them. The roles then
    // go without any message to their holders.
    Wnd_Heartbeat();
    KWndStation& station = Station();
    station.pGameSpaceWnd = station.pFocusWnd = station.pCaptureMouseWnd = nullptr;
    station.exclusiveWnds.clear();
    station.draggedObj.reset();
}

void Wnd_FlushAllCustomPosNow()
{
    for (const KWndWindow& root : Station().WndRoot) {
        for (KWndWindow* pWnd = root.GetNextWnd(); pWnd; pWnd = pWnd->GetNextWnd())
            pWnd->FlushCustomPosNow(true);
    }
}

void Wnd_ReapplyAllSavedCustomPos()
{
    for (const KWndWindow& root : Station().WndRoot)
        RestoreSavedPositions(root.GetNextWnd());
}

// Sends no messages, and does nothing for a window without a role, so it may run both at Destroy
// and again when the window is freed.
void Wnd_OnWindowDelete(KWndWindow* pWnd)
{
    if (!pWnd)
        return;
    KWndStation& station = Station();
    for (KWndWindow** ppRole : {&station.pFocusWnd, &station.pCaptureMouseWnd, &station.pGameSpaceWnd}) {
        if (*ppRole == pWnd)
            *ppRole = nullptr;
    }
    Wnd_ReleaseExclusive(pWnd);
    KPopupMenu::OnWndDelete(pWnd);
}

void Wnd_MarkPendingDestroy(KWndWindow* pWnd)
{
    auto& queue = Station().pendingDestroy;
    // A new window may get the address of one that died in the queue. Only a live entry counts as
    // a duplicate, or the new window would never be queued.
    const auto isIt = [pWnd](const PendingWindow& pending) { return pending.pWnd == pWnd && pending.life.IsAlive(); };
    if (pWnd && std::ranges::none_of(queue, isIt))
        queue.emplace_back(pWnd);
}

void Wnd_RemoveWindow(KWndWindow* pWnd)
{
    // Its node leaves the scene by itself, as it is about to be destroyed.
    Wnd_OnWindowDelete(pWnd);
}

void Wnd_SetGameSpaceWnd(KWndWindow* pWnd)
{
    Station().pGameSpaceWnd = pWnd;
}

void Wnd_GameSpaceHandleInput(bool bHandle)
{
    Station().bGameSpaceHandlesInput = bHandle;
}

bool Wnd_IsReceiveInput()
{
    return Station().bGameSpaceHandlesInput;
}

void Wnd_ShowHideGameSpace(bool bShow)
{
    Station().bPaintGameSpace = bShow;
}

bool Wnd_TransmitInputToGameSpace(uint32_t uMsg, uintptr_t uParam, intptr_t nParam)
{
    KWndWindow* pGameSpace = Station().pGameSpaceWnd;
    return Wnd_IsReceiveInput() && pGameSpace && pGameSpace->WndMsgEntry(uMsg, uParam, nParam) != 0;
}

KWndWindow* Wnd_GetFocusWnd()
{
    return Station().pFocusWnd;
}

void Wnd_SetFocusWnd(KWndWindow* pWnd, int nParam)
{
    KWndWindow* pFormer = Station().pFocusWnd;
    if (pWnd == pFormer)
        return;
    // Set before the messages go out, so that a handler may hide or destroy either window.
    Station().pFocusWnd = pWnd;
    if (pFormer)
        pFormer->WndMsgEntry(WND_M_KILLFOCUS, ToParam(pWnd), nParam);
    // The first handler may have moved the focus on. If focus goes from A to B and A's handler
    // gives it to C, the inner call has already told B and C, so B must not hear WND_M_SETFOCUS
    // now.
    if (pWnd && pWnd == Station().pFocusWnd)
        pWnd->WndMsgEntry(WND_M_SETFOCUS, ToParam(pFormer), 0);
}

void Wnd_SetCapture(KWndWindow* pWnd)
{
    if (pWnd == Station().pCaptureMouseWnd)
        return;
    Wnd_ReleaseCapture(nullptr);
    Station().pCaptureMouseWnd = pWnd;
}

void Wnd_ReleaseCapture(KWndWindow* pWnd)
{
    KWndWindow*& pHolder = Station().pCaptureMouseWnd;
    if (pHolder && (!pWnd || pWnd == pHolder))
        std::exchange(pHolder, nullptr)->WndMsgEntry(WND_M_CAPTURE_CHANGED, 0, 0);
}

void Wnd_SetExclusive(KWndWindow* pWnd)
{
    if (!pWnd)
        return;
    // The focus survives only if its window has the same owner as the new exclusive one.
    if (KWndWindow* pFocus = Wnd_GetFocusWnd(); pFocus && pFocus->GetOwner() != pWnd->GetOwner())
        Wnd_SetFocusWnd(nullptr);
    auto& stack = Station().exclusiveWnds;
    // Erased before the size is checked, so raising B in a full A, B, C, D gives A, C, D, B and
    // pushes nobody out. A new E would push out A.
    std::erase(stack, pWnd);
    if (stack.size() == kExclusiveDepth)
        stack.erase(stack.begin());
    stack.push_back(pWnd);
}

void Wnd_ReleaseExclusive(KWndWindow* pWnd)
{
    std::erase(Station().exclusiveWnds, pWnd);
}

bool Wnd_DragBegin(const KUiDraggedObject& object)
{
    if (Station().draggedObj || object.uGenre == 0)
        return false;
    Station().draggedObj = object;
    return true;
}

std::optional<KUiDraggedObject> Wnd_GetDragObj()
{
    // A copy, which the caller can still use after Wnd_DragFinished.
    return Station().draggedObj;
}

void Wnd_DragFinished()
{
    Station().draggedObj.reset();
}

void Wnd_SetCursorPos(int x, int y)
{
    Station().cursor = {x, y};
}

tagPOINT Wnd_GetCursorPos()
{
    return Station().cursor;
}

void Wnd_ShowCursor(bool bShow)
{
    Station().bShowCursor = bShow;
}

bool Wnd_IsCursorShown()
{
    return Station().bShowCursor;
}

KWndWindow* Wnd_GetMouseOverWnd(int x, int y, KWndWindow* pActiveGroup)
{
    return pActiveGroup && !pActiveGroup->IsDisabled() ? pActiveGroup->TopChildFromPoint(x, y) : nullptr;
}

tagPOINT ALW_GetWndPosition(tagSIZE size, tagPOINT near, bool bIgnoreCursorPos)
{
    const tagSIZE screen = Wnd_GetScreenSize();
    const int nGap = bIgnoreCursorPos ? 0 : kCursorHeight;
    // Picks the side with more room, counting the cursor's height as taken below. On a screen 800
    // high with a gap of 32 the limit is 384: for a box 100 high, a point at 400 puts its top at
    // 300, and a point at 300 puts it at 332.
    const int nTop = near.y > (screen.cy - nGap) / 2 ? near.y - size.cy : near.y + nGap;
    return {KeepOnScreen(near.x - size.cx / 2, size.cx, screen.cx), KeepOnScreen(nTop, size.cy, screen.cy)};
}

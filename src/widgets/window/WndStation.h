// The window station: keeps the top-level windows in four layers, breathes and paints them, frees those that were
// destroyed, and remembers the focus, the capture, the exclusive windows, the dragged object and the cursor.
// Touches do not pass through it; each window hears its own, and keeps those on it from what lies below. Engine thread
// only.
#pragma once

#include "base/math/Geometry.h"
#include "host/scene/Ref.h"
#include "widgets/window/KUiDraggedObject.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace host {
class Node;
}
class KWndWindow;

/// Orders breathing and painting. What lies on top on the screen is decided by KWndWindow::BringToTop.
enum WND_LAYER_LIST { WL_LOWEST, WL_NORMAL, WL_TOPMOST, WL_SUPPERTOP, WL_LAYER_COUNT };

// ---- Scene

/// The top-level windows hang below the client scene's UI node, and menus and descriptions below its top node. This
/// names two others in their place, of the visible size and with their origin at the lower left, while they live.
void Wnd_AttachScene(host::Node* pUiNode, host::Node* pTopNode);
host::Node* Wnd_GetTopNode();
void Wnd_SetScreenSize(int nWidth, int nHeight);
tagSIZE Wnd_GetScreenSize();

// ---- Windows

/// The window swallows the touches that land on it (KWndWindow::TakesTouchAt), after its own controls heard them.
void Wnd_AddWindow(KWndWindow* pWnd, WND_LAYER_LIST eLayer);
/// Has every top-level window follow a new screen size (KWndWindow::FollowScreenResize).
void Wnd_FollowScreenSize();
bool Wnd_IsTopLevelWindow(const KWndWindow* pWnd);
/// Breathes the layers, raises the exclusive window and frees a batch of destroyed windows.
void Wnd_Heartbeat();
void Wnd_RenderWindows();
/// Frees all destroyed windows now. Not to be called from a window's own callback.
void Wnd_FlushPendingDestroyAll();
/// Destroys and frees every top-level window that is left, for the end of the program.
void Wnd_DestroyAllWindows();
void Wnd_Cleanup();
void Wnd_FlushAllCustomPosNow();
void Wnd_ReapplyAllSavedCustomPos();

/// For KWndWindow's Destroy and destructor.
void Wnd_OnWindowDelete(KWndWindow* pWnd);
void Wnd_MarkPendingDestroy(KWndWindow* pWnd);
void Wnd_RemoveWindow(KWndWindow* pWnd);

/// The order of the top-level windows on the screen, noted so that windows that are rebuilt come back in the places
/// of those they replace, behind what was in front of them, instead of in front of everything.
class WndStackingOrder {
public:
    WndStackingOrder();
    /// `pSuccessor` takes the place of the noted window `pFormer`, which may have been destroyed since.
    void Replace(const KWndWindow* pFormer, KWndWindow* pSuccessor);
    /// Raises the noted windows, or their successors, in their noted order, above any that were not noted.
    void Restore() const;

private:
    struct Place {
        const KWndWindow* pNoted; ///< Only compared.
        host::WeakPtr<KWndWindow> pWnd;
    };
    std::vector<Place> m_Order;
};

// ---- The window that stands for the world

void Wnd_SetGameSpaceWnd(KWndWindow* pWnd);
void Wnd_GameSpaceHandleInput(bool bHandle);
bool Wnd_IsReceiveInput();
void Wnd_ShowHideGameSpace(bool bShow);
bool Wnd_TransmitInputToGameSpace(uint32_t uMsg, uintptr_t uParam, intptr_t nParam);

// ---- Focus, capture and exclusive windows

KWndWindow* Wnd_GetFocusWnd();
/// `nParam` goes to the former focus with WND_M_KILLFOCUS.
void Wnd_SetFocusWnd(KWndWindow* pWnd, int nParam = 0);
void Wnd_SetCapture(KWndWindow* pWnd);
/// Null releases whoever holds it.
void Wnd_ReleaseCapture(KWndWindow* pWnd);
/// The latest of up to four exclusive windows is raised in every heartbeat. It blocks no touch by itself.
void Wnd_SetExclusive(KWndWindow* pWnd);
void Wnd_ReleaseExclusive(KWndWindow* pWnd);

// ---- The dragged object

/// False while another is dragged, and for an object without a genre.
bool Wnd_DragBegin(const KUiDraggedObject& object);
std::optional<KUiDraggedObject> Wnd_GetDragObj();
void Wnd_DragFinished();

// ---- The cursor, which is a remembered position and is never drawn

void Wnd_SetCursorPos(int x, int y);
tagPOINT Wnd_GetCursorPos();
void Wnd_ShowCursor(bool bShow);
bool Wnd_IsCursorShown();
KWndWindow* Wnd_GetMouseOverWnd(int x, int y, KWndWindow* pActiveGroup);
/// Where a box of this size goes so that it lies on the screen, beside `near`. Unless `bIgnoreCursorPos`, a box
/// below the point leaves room for the cursor.
tagPOINT ALW_GetWndPosition(tagSIZE size, tagPOINT near = Wnd_GetCursorPos(), bool bIgnoreCursorPos = false);

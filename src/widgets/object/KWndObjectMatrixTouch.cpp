// Taps and drags in an object grid.
#include "widgets/object/KWndObjectMatrix.h"

#include "core/shell/CoreShell.h"
#include "widgets/object/KMouseOver.h"
#include "widgets/object/ObjectSource.h"
#include "widgets/window/WndPicture.h"
#include "widgets/window/WndShell.h"
#include "widgets/window/WndStation.h"

namespace {

constexpr float kDragDistance = 30;
constexpr host::Vec2 kLightOffset{30, 30};

/// The visible window that stands in front of the others of the layer that holds this one.
const KWndWindow* FrontOfLayer(KWndWindow& window)
{
    // The walk starts at the owner, and each later visible window replaces the one before, so the
    // last one wins. Null when none is visible.
    const KWndWindow* pFront = nullptr;
    for (const KWndWindow* pWnd = window.GetOwner(); pWnd; pWnd = pWnd->GetNextWnd()) {
        if (pWnd->IsVisible())
            pFront = pWnd;
    }
    return pFront;
}

} // namespace

void KWndObjectMatrix::EnableTraceClick(bool bEnable)
{
    if (pTouchListener)
        pTouchListener->SetEnabled(bEnable);
    // Ends a drag under way, or its picture, the cell light and the extra boxes would stay on
    // screen.
    if (!bEnable)
        EndDrag();
}

std::optional<tagPOINT> KWndObjectMatrix::FindCellAt(host::Vec2 point) const
{
    for (int nRow = 0; nRow < m_nNumUnitVert; ++nRow) {
        for (int nColumn = 0; nColumn < m_nNumUnitHori; ++nColumn) {
            if (GetCellRect(nColumn, nRow).Contains(point))
                return tagPOINT{nColumn, nRow};
        }
    }
    return std::nullopt;
}

void KWndObjectMatrix::CancelDescription(int nIndex) const
{
    if (g_MouseOver.IsMoseHoverWndObj(GetParentWnd(), nIndex))
        g_MouseOver.CancelMouseHoverInfo();
}

bool KWndObjectMatrix::onTouchBegan(const host::Touch& touch)
{
    if (!GetVisibleHolder(*this) || !CanBeSeen())
        return false;
    // This is still the object of the touch before, as the index is replaced only further down. A
    // touch that misses the cells clears the description too.
    CancelDescription(m_nMouseOverObj);
    const host::Vec2 point = ToNodeSpace(touch.location);
    const auto cell = FindCellAt(point);
    if (!cell)
        return false;
    // A second finger starts afresh, so that the first cannot drop what the second has touched.
    EndDrag();
    m_nTouchId = touch.id;
    m_TouchStartPoint = point;
    // A negative index means no object. The touch is taken even so, but FollowDrag then makes no
    // picture and onTouchEnded stops after EndDrag.
    m_nMouseOverObj = GetObjectAt(cell->x, cell->y);
    return true;
}

void KWndObjectMatrix::onTouchMoved(const host::Touch& touch)
{
    if (touch.id != m_nTouchId || Wnd_Shell().IsSignetOpen())
        return;
    const host::Vec2 point = ToNodeSpace(touch.location);
    if (m_nContainerId == UOC_ITEM_TAKE_WITH && Wnd_Shell().GetStatus() == UIS_S_IDLE)
        ShowExtraBoxes(!host::Rect({}, GetWndSize()).Contains(point));

    // In these containers no drag starts, so lifting the finger counts as a tap however far it
    // moved.
    const bool bFixed =
        m_nContainerId == UOC_TO_BE_TRADE || m_nContainerId == UOC_OTHER_TO_BE_TRADE || m_nContainerId == UOC_NPC_SHOP;
    // The straight distance from the start counts, not the path: (100, 100) to (118, 124) is
    // exactly 30, which is enough. Back inside that range the picture stops following, but the
    // drag goes on.
    if (!bFixed && point.DistanceTo(m_TouchStartPoint) >= kDragDistance)
        FollowDrag(point);
}

void KWndObjectMatrix::ShowExtraBoxes(bool bShow)
{
    for (KWndImage& box : m_ExtraBox) {
        // The style too, or whatever shows the grid again would show them.
        box.SetStyle(WND_S_VISIBLE, bShow && box.GetParent());
        box.SetVisible(box.HasStyle(WND_S_VISIBLE));
    }
}

void KWndObjectMatrix::FollowDrag(host::Vec2 point)
{
    // The first call makes the picture, and later calls centre it on the finger. Truncation keeps
    // it on whole points: 41 wide with the finger at 100 gives 79.5, so 79.
    if (m_pDragImage) {
        const host::Size size = m_pDragImage->GetContentSize();
        m_pDragImage->SetPosition(std::trunc(point.x - size.width / 2), std::trunc(point.y - size.height / 2));
    } else if (m_nMouseOverObj >= 0 && g_pCoreShell) {
        CreateDragImage();
    }
    // Outside the cells the light stays where it last was.
    if (const auto cell = FindCellAt(point); cell && m_BGLight) {
        m_BGLight->SetPosition(GetCellRect(cell->x, cell->y).GetOrigin() + kLightOffset);
        m_BGLight->SetVisible(true);
        m_BGLight->ResumeActions();
    }
}

// Relies on FollowDrag having checked that there is a core and that the index is not negative.
void KWndObjectMatrix::CreateDragImage()
{
    std::string image;
    g_pCoreShell->GetGameData(GDI_CHAT_ITEM_IMAGE, ParamOf(image), m_Objects[m_nMouseOverObj].uId);
    const KWndFrame frame = Wnd_LoadFrame(image);
    // Each side is capped by itself: with a box size of 50, a frame of 80 by 40 becomes 50 by 40.
    const auto limit = [this](float side) { return std::min(side, static_cast<float>(m_nBoxSize)); };
    m_pDragImage = CreateChild<host::Sprite>(frame);
    m_pDragImage->SetName("SHORTCUT");
    m_pDragImage->SetAnchor({});
    m_pDragImage->SetContentSize({limit(frame.GetSize().width), limit(frame.GetSize().height)});
    m_pDragImage->SetPosition(m_TouchStartPoint);
}

// Also runs when nothing is dragged, for one at the start of a touch. Afterwards the picture
// pointer is null, which onTouchEnded reads as no drag.
void KWndObjectMatrix::EndDrag()
{
    if (m_BGLight) {
        m_BGLight->SetVisible(false);
        m_BGLight->PauseActions();
    }
    ShowExtraBoxes(false);
    RemoveChild(std::exchange(m_pDragImage, nullptr));
}

void KWndObjectMatrix::onTouchEnded(const host::Touch& touch)
{
    if (touch.id != m_nTouchId)
        return;
    const host::Vec2 point = ToNodeSpace(touch.location);
    // The box and the drag flag must be taken before EndDrag, which hides the boxes and clears the
    // picture. After it every drop would look like a tap.
    const auto target = std::ranges::find_if(
        m_ExtraBox, [point](const KWndImage& box) { return box.IsVisible() && box.GetBoundingBox().Contains(point); });
    const bool bDragged = m_pDragImage != nullptr;
    EndDrag();
    if (m_nMouseOverObj < 0 || !CanBeSeen())
        return;

    const KUiDraggedObject object = m_Objects[m_nMouseOverObj];
    // The place of the drop decides for a dragged object. The first extra box discards it; the
    // others pass their position less one, so the second gives 0 and the third 1.
    if (!bDragged)
        OnTap(object, m_nMouseOverObj);
    else if (target == m_ExtraBox.begin())
        ThrowAwayBagItem(object.DataX, object.DataY);
    else if (target != m_ExtraBox.end())
        Wnd_Shell().SetImmediItem({this, object.DataX, object.DataY},
                                  static_cast<int>(target - m_ExtraBox.begin()) - 1);
    else if (const auto cell = FindCellAt(point))
        // Another cell of this grid: its owner asks the server for the move. DropObject refuses the item's own cell.
        DropObject(cell->x, cell->y);
}

void KWndObjectMatrix::OnTap(const KUiDraggedObject& object, int nIndex)
{
    IWndShell& shell = Wnd_Shell();
    if (shell.IsSignetOpen() && GetItemFacts(object.uId).bEngravable)
        shell.EngraveItem(object);
    // A second tap only activates: the tap and operate messages and the description are left out.
    if (m_Taps.IsSecondTap()) {
        SendObjectMessage(*this, WND_N_OBJECT_ACTIVATE, object);
        g_MouseOver.CancelMouseHoverInfo();
        return;
    }

    m_Taps.NoteFirstTap();
    // Noted before the messages below go out, so that Describe can tell whether a handler put
    // another window in front.
    const KWndWindow* pFront = FrontOfLayer(*this);
    if (m_nContainerId == UOC_ITEM_TAKE_WITH)
        SendObjectMessage(*this, WND_N_OBJECT_TAP, object);
    g_MouseOver.CancelMouseHoverInfo();
    // Read after the tap message, whose handler may have changed it, and kept so that both tests
    // below use one value.
    const UISYS_STATUS eStatus = shell.GetStatus();
    if (eStatus != UIS_S_IDLE)
        SendObjectMessage(*this, WND_N_OBJECT_OPERATE, object);
    if (eStatus != UIS_S_LOCK_ITEM && eStatus != UIS_S_UNLOCK_ITEM)
        Describe(object, nIndex, pFront);
}

void KWndObjectMatrix::Describe(const KUiDraggedObject& object, int nIndex, const KWndWindow* pFront)
{
    // The messages may have closed the window, or opened one in front of it, a dialog about the object that the
    // description and the actions would cover.
    KWndWindow* pHolder = GetVisibleHolder(*this);
    if (!pHolder)
        return;
    // A changed front window stops the description, unless it is the owner itself.
    if (const KWndWindow* pNowFront = FrontOfLayer(*this); pNowFront != pFront && pNowFront != GetOwner())
        return;
    Wnd_Shell().OpenItemActions(*pHolder, object, m_nContainerId);

    const host::Vec2 cell = GetCellRect(object.DataX, object.DataY).GetOrigin();
    host::Vec2 point = GetNodePosition() + cell;
    if (m_nContainerId >= UOC_EXPAND_STORE_BOX && m_nContainerId <= UOC_EXPAND_STORE_BOX3)
        point.y -= m_Height;
    if (m_nContainerId == UOC_NPC_SHOP)
        Wnd_SetCursorPos(pHolder->m_Left + static_cast<int>(cell.x), pHolder->m_Top + static_cast<int>(cell.y));
    SetMouseHoverObjectDesc(pHolder, nIndex, {object.uGenre, object.uId, m_nContainerId}, static_cast<int>(point.x),
                            static_cast<int>(point.y), true);
}

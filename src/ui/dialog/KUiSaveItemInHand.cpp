/*
 * Keeps a small window in step with the item in the player's hand, which is read anew from the
 * item list at each use and never stored here. Breathe decides: an empty hand closes the window, a
 * full one refreshes or opens it. UpdateHandItemState makes the same decision at once when the
 * hand has changed. The two buttons alter nothing themselves; they send a request, and the window
 * follows when the hand does.
 */
#include "ui/dialog/KUiSaveItemInHand.h"

#include "core/item/KItem.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "widgets/object/KMouseOver.h"

namespace {

constexpr int kSaveRequest = 11;
constexpr int kThrowRequest = 12;

// An index into Item; the callers take 0 or less as an empty hand.
int HandIndex()
{
    return LocalPlayer().m_ItemList.Hand();
}

void SendRequest(int nRequest)
{
    if (g_pCoreShell)
        g_pCoreShell->Send4Dword2Server(nRequest, 0, 0, 0, 0, 0);
}

/// Enabling again would take the pressed look from a button that is held.
void KeepEnabled(KWndButton& button, bool bEnable)
{
    if (button.IsDisabled() == bEnable)
        button.Enable(bEnable);
}

} // namespace

KUiSaveItemInHand::KUiSaveItemInHand() : KGameWindow({.file = "UiSaveItemInHand.ini", .bSchemeFirst = true})
{
    AddControl(m_ItemBox, "ItemBox");
    AddButton(m_ThrowBtn, "ThrowBtn", OnThrowItem);
    AddButton(m_SaveBtn, "SaveBtn", OnSaveItem);
    AddControl(m_TitleText, "TitleText");
    m_ItemBox.SetContainerId(UOC_IN_HAND);
    On(WND_N_OBJECT_OPERATE,
       [this](uintptr_t uParam, intptr_t, int) { OnClickItem(FromParam<const KUiDraggedObject>(uParam)); });
    m_bBreathe = true;
}

void KUiSaveItemInHand::Initialize()
{
    m_ItemBox.EnablePickPut(false);
    Hide();
}

void KUiSaveItemInHand::UpdateHandItemState()
{
    if (!g_pCoreShell)
        return;
    if (KUiSaveItemInHand* pSelf = GetIfVisible())
        pSelf->Breathe();
    else if (HandIndex() > 0)
        OpenWindow();
}

void KUiSaveItemInHand::CloseWindow(bool bDestroy)
{
    // Comes before the base closes the window, since OnClickItem raises the hover description on
    // this window's behalf.
    if (m_pSelf)
        g_MouseOver.CancelMouseHoverInfo();
    KGameWindow::CloseWindow(bDestroy);
}

void KUiSaveItemInHand::Breathe()
{
    if (HandIndex() <= 0) {
        if (IsVisible())
            CloseWindow();
    } else if (IsVisible()) {
        RefreshHandItem();
    } else {
        OpenWindow();
    }
}

void KUiSaveItemInHand::RefreshHandItem()
{
    const int nHand = HandIndex();
    if (nHand <= 0)
        return m_ItemBox.HoldObject(CGOG_NOTHING, 0);
    m_ItemBox.HoldObject(CGOG_ITEM, nHand, Item[nHand].GetWidth(), Item[nHand].GetHeight());
    UpdateStatusBtn();
}

void KUiSaveItemInHand::UpdateStatusBtn()
{
    const int nHand = HandIndex();
    if (nHand <= 0)
        return;
    // A locked item, or one with unlock time still remaining, cannot be thrown away, but it can
    // still be put away.
    KeepEnabled(m_ThrowBtn, !Item[nHand].m_bLock && Item[nHand].m_RemainUnlockTime == 0);
    KeepEnabled(m_SaveBtn, true);
}

void KUiSaveItemInHand::OnSaveItem()
{
    SendRequest(kSaveRequest);
}

void KUiSaveItemInHand::OnThrowItem()
{
    SendRequest(kThrowRequest);
}

void KUiSaveItemInHand::OnClickItem(const KUiDraggedObject* pItem)
{
    if (pItem && pItem->uGenre != CGOG_NOTHING) {
        SetMouseHoverObjectDesc(this, 0, KHoverObject{pItem->uGenre, pItem->uId, UOC_IN_HAND}, m_ItemBox.m_Left,
                                m_ItemBox.m_Top, false);
    }
}

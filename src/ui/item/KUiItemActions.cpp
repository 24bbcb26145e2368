// What a tap, a second tap or a drag on an item of the bag does, the lock dialog of an item and the ring's finger.
#include "base/text/Text.h"
#include "core/item/KItem.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/dialog/UiGive.h"
#include "ui/item/ItemGrid.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiSplitItem.h"
#include "ui/item/UiEquipEx.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/market/KUiChoTroiSell.h"
#include "ui/market/KUiDiBaoSell.h"
#include "ui/shell/KUiBase.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/object/KMouseOver.h"
#include "widgets/window/WndMessage.h"

namespace {

constexpr uint32_t kLockedForGood = 2;
constexpr int kRingMenuFontSize = 27;
constexpr int kRingMenuShift = 160;

std::string BagText(std::string_view key, size_t nSize = 64)
{
    return item::EncodeTextUi("KUiItem", key, nSize);
}

void UseItem(const KUiObjAtContRegion& record)
{
    g_pCoreShell->OperationRequest(GOI_USE_ITEM, ParamOf(record), UOC_ITEM_TAKE_WITH);
    if (KUiMiniMap::GetIfVisible())
        KUiMiniMap::UpdateItemNum();
}

} // namespace

int KUiItem::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    const auto* pObject = FromParam<const KUiDraggedObject>(uParam);
    switch (uMsg) {
    case WND_N_OBJECT_OPERATE:
        if (pObject && g_pCoreShell)
            OnOperate(*pObject);
        return 0;
    case WND_N_OBJECT_ACTIVATE:
        if (pObject && g_pCoreShell)
            OnClickItem(*pObject);
        return 0;
    case WND_N_OBJECT_MOVE:
        if (uParam && nParam && g_pCoreShell)
            OnMove(*FromParam<const ITEM_PICKDROP_PLACE>(uParam),
                   *FromParam<const ITEM_PICKDROP_PLACE>(static_cast<uintptr_t>(nParam)));
        return 0;
    case WND_N_DIALOG_RESULT: OnLockAnswer(uParam, nParam); return 0;
    case WND_N_POPUPMENU_SELECT: OnRingChosen(uParam, nParam); return 0;
    }
    return KGameWindow::WndProc(uMsg, uParam, nParam, nExtra);
}

void KUiItem::OnOperate(const KUiDraggedObject& object)
{
    switch (g_UiBase.GetStatus()) {
    case UIS_S_TRADE_SALE: OnClickItem(object); break;
    case UIS_S_LOCK_ITEM: OnLockItem(object, true); break;
    case UIS_S_UNLOCK_ITEM: OnLockItem(object, false); break;
    case UIS_S_STACK_ITEM: OnSplitItem(object); break;
    case UIS_S_THROW_ITEM: Player[CLIENT_PLAYER_INDEX].ThrowAwayItem(object.DataX, object.DataY); break;
    default: break;
    }
}

void KUiItem::OnClickItem(const KUiDraggedObject& object)
{
    const KUiObjAtContRegion record = item::RecordOf(object, UOC_ITEM_TAKE_WITH);
    const UISYS_STATUS eStatus = g_UiBase.GetStatus();
    if (eStatus == UIS_S_TRADE_NPC || eStatus == UIS_S_TRADE_SALE) {
        g_pCoreShell->OperationRequest(GOI_TRADE_NPC_SELL, ParamOf(record), 0);
        return;
    }
    if (const UiGive* pGive = UiGive::GetIfVisible(); pGive && !pGive->IsPlayingEffect()) {
        UseItem(record);
        return;
    }
    if (KUiChoTroiSell::GetIfVisible())
        return KUiChoTroiSell::SetItem(object.uId);
    if (KUiDiBaoSell::GetIfVisible())
        return KUiDiBaoSell::SetItem(object.uId);
    if (eStatus != UIS_S_IDLE)
        return;
    if (UiEquipEx::GetIfVisible())
        item::SendItemTo(object.uId, item::kBoxEquipEx);
    else
        UseItem(record);
}

void KUiItem::OnMove(const ITEM_PICKDROP_PLACE& pick, const ITEM_PICKDROP_PLACE& drop)
{
    g_pCoreShell->OperationRequest(GOI_SET_CURSOR_SKILL, 1, 0);
    if (!g_pCoreShell->GetGameData(GDI_CHECK_MANYTHING, 0, 0))
        return OnItemPickDrop(pick, drop);
    // The cursor was choosing an item to repair: this one is it.
    g_pCoreShell->OperationRequest(GOI_SET_CURSOR_SKILL, 2, 0);
    KUiDraggedObject object;
    if (pick.pWnd && pick.pWnd->GetObject(object, pick.h, pick.v) && object.uGenre == CGOG_ITEM)
        g_pCoreShell->OperationRequest(GOI_SET_CURSOR_SKILL, 3, object.uId);
}

void KUiItem::OnItemPickDrop(const ITEM_PICKDROP_PLACE& pick, const ITEM_PICKDROP_PLACE& drop)
{
    // Outside the idle status only a window that takes items from the bag allows a move.
    if (g_UiBase.GetStatus() != UIS_S_IDLE && !UiGive::GetIfVisible())
        return;
    item::MoveInRoom(item::kRoomBag, room_equipment, pick, drop);
}

void KUiItem::OnSplitItem(const KUiDraggedObject& object)
{
    KUiObjAtContRegion record = item::RecordOf(object, UOC_ITEM_TAKE_WITH);
    KUiItemBuySelInfo info;
    if (g_pCoreShell->GetGameData(GDI_CAN_SPLIT_ITEM, ParamOf(record), ParamOf(info)))
        KUiSplitItem::OpenWindow(&record, &info);
}

void KUiItem::OnLockItem(const KUiDraggedObject& object, bool bLock)
{
    if (!IsItemSlot(object.uId))
        return;
    _ObjCheck = item::RecordOf(object, UOC_ITEM_TAKE_WITH);
    g_MouseOver.CancelMouseHoverInfo();
    const std::string second = BagText("BtnNo");

    const KItem& target = Item[object.uId];
    KWndWindow* pRequester = this;
    std::string text;
    std::string first;
    if (target.m_bLock & kLockedForGood) {
        text = BagText("LockForever", 1024);
        first = BagText("BtnConfirmLock");
        pRequester = nullptr;
    } else if (target.m_RemainUnlockTime != 0) {
        if (!bLock)
            return;
        text = BagText("WaitUnlock", 1024);
        first = BagText("BtnContinueLock");
    } else {
        text = BagText(bLock ? "LockExplain" : "UnlockWait", 1024);
        first = BagText(bLock ? "BtnConfirmLock" : "BtnUnlock");
    }
    TEncodeText(text);
    UIMessageBox(text, pRequester, first, second, kLockDialogParam);
}

void KUiItem::OnLockAnswer(uintptr_t uParam, intptr_t nParam)
{
    if (nParam != 0 || !g_pCoreShell)
        return;
    const UISYS_STATUS eStatus = g_UiBase.GetStatus();
    if ((eStatus == UIS_S_LOCK_ITEM || eStatus == UIS_S_UNLOCK_ITEM) && uParam == kLockDialogParam) {
        if (_ObjCheck.nContainer == UOC_ITEM_TAKE_WITH)
            g_pCoreShell->OperationRequest(GOI_LOCK_ITEM, ParamOf(_ObjCheck), eStatus == UIS_S_LOCK_ITEM);
    } else if (uParam == kSaleTitleParam) {
        m_ItemBox.EnablePickPut(true);
    }
}

// ---- The ring's finger

void KUiItem::PopupSelRing(int nX, int nY)
{
    if (!m_pSelf)
        return;
    m_pSelf->m_RingX = nX;
    m_pSelf->m_RingY = nY;
    m_pSelf->Popup_RingSelection();
}

void KUiItem::Popup_RingSelection()
{
    constexpr size_t kEntrySize = 128;
    KPopupMenuData menu = KPopupMenu::InitMenuData(2);
    menu.byFontSize = kRingMenuFontSize;
    menu.Items[0].szData = BagText("RingTop", kEntrySize);
    menu.Items[1].szData = BagText("RingBottom", kEntrySize);
    KPopupMenu::Popup(std::move(menu), this, 0);
    KPopupMenu::SetPos(m_Left + m_ItemBox.m_Left - m_ItemBox.m_Width + kRingMenuShift,
                       m_Top - m_ItemBox.m_Top + m_ItemBox.m_Height);
    g_MouseOver.CancelMouseHoverInfo();
}

void KUiItem::OnRingChosen(uintptr_t uCaller, intptr_t nParam)
{
    const KPopupMenuChoice choice(nParam);
    if (FromParam<KWndWindow>(uCaller) != this || choice.uID > 1 || !g_pCoreShell)
        return;
    const std::array<int32_t, 2> cell{m_RingX, m_RingY};
    g_pCoreShell->OperationRequest(GOI_SELECT_RINGEQUIP, choice.uID, ParamOf(cell.data()));
}

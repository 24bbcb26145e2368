// What a tap, a second tap or a drag on an item of the bag does, the lock dialog of an item and the ring's finger.
#include "core/item/KItem.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/craft/KUiEnchase.h"
#include "ui/craft/KUiSmelt.h"
#include "ui/craft/UIAnchemy.h"
#include "ui/dialog/UiGive.h"
#include "ui/item/ItemGrid.h"
#include "ui/item/ItemLockDialog.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiSplitItem.h"
#include "ui/item/UiEquipEx.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/market/KUiChoTroiSell.h"
#include "ui/market/KUiDiBaoSell.h"
#include "ui/shell/KUiBase.h"
#include "ui/trade/KUiExpandWarehouse.h"
#include "ui/trade/KUiPlayerShop.h"
#include "ui/trade/KUiStoreBox.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "ui/trade/TradeSupport.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/object/KMouseOver.h"
#include "widgets/window/WndMessage.h"

namespace {

constexpr int kRingMenuFontSize = 27;
constexpr int kRingMenuShift = 160;

std::string BagText(std::string_view key, size_t nSize = 64)
{
    return item::EncodeTextUi("KUiItem", key, nSize);
}

// Sends the core's use request for a bag record. UseAndCount wraps it for a plain use, while the
// give window's branch in OnClickItem calls it directly.
void UseItem(const KUiObjAtContRegion& record)
{
    g_pCoreShell->OperationRequest(GOI_USE_ITEM, ParamOf(record), UOC_ITEM_TAKE_WITH);
}

} // namespace

// For taps and moves the core shell is tested here, once: OnOperate, OnClickItem, OnMove and what
// they call use g_pCoreShell without a test of their own, so a new caller has to test it first.
// The two answer handlers test it themselves. A message handled here returns 0 even when its
// pointer is null, and does not reach the base.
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
        // Both parameters carry the address of a place, so both must be non-zero before they are
        // dereferenced.
        if (uParam && nParam && g_pCoreShell)
            OnMove(*FromParam<const ITEM_PICKDROP_PLACE>(uParam),
                   *FromParam<const ITEM_PICKDROP_PLACE>(static_cast<uintptr_t>(nParam)));
        return 0;
    case WND_N_DIALOG_RESULT: OnLockAnswer(uParam, nParam); return 0;
    case WND_N_POPUPMENU_SELECT: OnRingChosen(uParam, nParam); return 0;
    }
    return KGameWindow::WndProc(uMsg, uParam, nParam, nExtra);
}

// The interface status alone decides what happens, and a status without a case does nothing.
// Selling to an NPC asks for confirmation here, while OnClickItem sells at once in the same
// status.
void KUiItem::OnOperate(const KUiDraggedObject& object)
{
    switch (g_UiBase.GetStatus()) {
    case UIS_S_TRADE_NPC: OnConfirmTrade(object, GDI_TRADE_ITEM_PRICE, TCA_SALE); break;
    case UIS_S_TRADE_SALE: OnClickItem(object); break;
    case UIS_S_TRADE_REPAIR: OnConfirmTrade(object, GDI_REPAIR_ITEM_PRICE, TCA_REPAIR); break;
    case UIS_S_SET_PRICE: OnSetPrice(object); break;
    case UIS_S_LOCK_ITEM: OnLockItem(object, true); break;
    case UIS_S_UNLOCK_ITEM: OnLockItem(object, false); break;
    case UIS_S_STACK_ITEM: OnSplitItem(object); break;
    case UIS_S_THROW_ITEM: Player[CLIENT_PLAYER_INDEX].ThrowAwayItem(object.DataX, object.DataY); break;
    default: break;
    }
}

// The price query and the action have to match, as the window shows the price of the one and
// carries out the other. The core fills info through its address, and a zero answer opens no
// window.
void KUiItem::OnConfirmTrade(const KUiDraggedObject& object, unsigned uPriceQuery, int nAction)
{
    const KUiObjAtContRegion record = item::RecordOf(object, UOC_ITEM_TAKE_WITH);
    KUiItemBuySelInfo info;
    if (g_pCoreShell->GetGameData(uPriceQuery, ParamOf(record), ParamOf(info)))
        KUiTradeConfirm::OpenWindow(&record, &info, static_cast<TRADE_CONFIRM_ACTION>(nAction));
}

void KUiItem::OnSetPrice(const KUiDraggedObject& object)
{
    // A non-zero answer ends the call before the item's price is asked.
    if (g_pCoreShell->GetGameData(GDI_SALE_IS_ACTIVED, 1, 1))
        return;
    const KUiObjAtContRegion record = item::RecordOf(object, UOC_ITEM_TAKE_WITH);
    KUiItemBuySelInfo info;
    if (g_pCoreShell->GetGameData(GDI_GET_ITEM_PRICED, ParamOf(record), ParamOf(info)))
        KUiSetPrice::OpenWindow(&record, &info);
}

// The tests stand in order of priority and the first match takes the item. With the mail box in
// compose mode and the store box open, for example, the item goes to the mail.
void KUiItem::OnClickItem(const KUiDraggedObject& object)
{
    const KUiObjAtContRegion record = item::RecordOf(object, UOC_ITEM_TAKE_WITH);
    const UISYS_STATUS eStatus = g_UiBase.GetStatus();
    if (eStatus == UIS_S_TRADE_NPC || eStatus == UIS_S_TRADE_SALE) {
        // A confirmation that is still open is closed before the item is sold without one.
        if (KUiTradeConfirm::GetIfVisible())
            KUiTradeConfirm::CloseWindow(false);
        g_pCoreShell->OperationRequest(GOI_TRADE_NPC_SELL, ParamOf(record), 0);
        return;
    }
    // While the give window plays its effect it takes no item, and the tap goes on to the tests
    // below.
    if (const UiGive* pGive = UiGive::GetIfVisible(); pGive && !pGive->IsPlayingEffect()) {
        UseItem(record);
        return;
    }
    if (KUiChoTroiSell::GetIfVisible())
        return KUiChoTroiSell::SetItem(object.uId);
    if (KUiDiBaoSell::GetIfVisible())
        return KUiDiBaoSell::SetItem(object.uId);
    if (KUiMailBox::IsComposeMode())
        return trade::MoveItemTo(object.uId, item::kBoxMail);
    // The windows above accept an item in any status that gets this far. The boxes below and plain
    // use need the idle one.
    if (eStatus != UIS_S_IDLE)
        return;
    // Pages count from 1 and boxes from kBoxWarehouse1, hence the minus one: page 3 gives
    // kBoxWarehouse1 + 2. A page below 1 means that no warehouse page shows, and the next window
    // is tried.
    if (const int nPage = KUiExpandWarehouse::GetCurVisibleBox(); nPage >= 1)
        trade::MoveItemTo(object.uId, item::kBoxWarehouse1 + nPage - 1);
    else if (KUiStoreBox::GetIfVisible())
        trade::MoveItemTo(object.uId, item::kBoxStoreBox);
    else if (UiEquipEx::GetIfVisible())
        trade::MoveItemTo(object.uId, item::kBoxEquipEx);
    else
        UseAndCount(record);
}

void KUiItem::UseAndCount(const KUiObjAtContRegion& record)
{
    UseItem(record);
    if (KUiMiniMap::GetIfVisible())
        KUiMiniMap::UpdateItemNum();
}

void KUiItem::OnMove(const ITEM_PICKDROP_PLACE& pick, const ITEM_PICKDROP_PLACE& drop)
{
    g_pCoreShell->OperationRequest(GOI_SET_CURSOR_SKILL, 1, 0);
    // A zero answer means an ordinary drag. Otherwise the drop place is ignored and only the
    // picked item matters.
    if (!g_pCoreShell->GetGameData(GDI_CHECK_MANYTHING, 0, 0))
        return OnItemPickDrop(pick, drop);
    // The cursor was choosing an item to repair: this one is it.
    g_pCoreShell->OperationRequest(GOI_SET_CURSOR_SKILL, 2, 0);
    KUiDraggedObject object;
    // The pick may have no window, or its cell may hold something that is not an item. Then no id
    // is sent, though the request before it has already gone out.
    if (pick.pWnd && pick.pWnd->GetObject(object, pick.h, pick.v) && object.uGenre == CGOG_ITEM)
        g_pCoreShell->OperationRequest(GOI_SET_CURSOR_SKILL, 3, object.uId);
}

void KUiItem::OnItemPickDrop(const ITEM_PICKDROP_PLACE& pick, const ITEM_PICKDROP_PLACE& drop)
{
    // Outside the idle status only a window that takes items from the bag allows a move, and none while a crafting
    // effect plays.
    const bool bTakesItems = KUiEnchase::GetIfVisible() || UiGive::GetIfVisible() || UIAnchemy::GetIfVisible() ||
                             KUiSmelt::GetIfVisible() || KUiMailBox::IsComposeMode();
    // The effect tests hold in the idle status too: an idle bag refuses a move while the smelting
    // effect plays, and a bag in another status allows one while a mail is composed.
    if ((g_UiBase.GetStatus() != UIS_S_IDLE && !bTakesItems) || KUiEnchase::IsEffect() || UIAnchemy::IsEffect() ||
        KUiSmelt::IsEffect())
        return;
    trade::MoveInRoom(item::kRoomBag, pick, drop);
}

void KUiItem::OnSplitItem(const KUiDraggedObject& object)
{
    KUiObjAtContRegion record = item::RecordOf(object, UOC_ITEM_TAKE_WITH);
    KUiItemBuySelInfo info;
    // The query also fills info, whose nPrice the split window uses as the highest count its plus
    // button reaches.
    if (g_pCoreShell->GetGameData(GDI_CAN_SPLIT_ITEM, ParamOf(record), ParamOf(info)))
        KUiSplitItem::OpenWindow(&record, &info);
}

void KUiItem::OnLockItem(const KUiDraggedObject& object, bool bLock)
{
    // The id indexes the Item array below, so it has to be a valid slot.
    if (!IsItemSlot(object.uId))
        return;
    // The answer comes later as a dialog result that does not name the item, so the record is kept
    // here until OnLockAnswer sends it.
    _ObjCheck = item::RecordOf(object, UOC_ITEM_TAKE_WITH);
    g_MouseOver.CancelMouseHoverInfo();
    item::AskItemLock("KUiItem", {.pending = "BtnContinueLock", .lock = "BtnConfirmLock", .unlock = "BtnUnlock"},
                      Item[object.uId], bLock, this, kLockDialogParam);
}

// An nParam of 0 is the answer that acts, and others change nothing. Whether the item is locked or
// unlocked follows from the status at the time of the answer, not from the bLock given to
// OnLockItem.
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
    // The cell is stored before the menu opens, because the choice arrives in a later message that
    // brings only the menu entry.
    m_pSelf->m_RingX = nX;
    m_pSelf->m_RingY = nY;
    m_pSelf->Popup_RingSelection();
}

void KUiItem::Popup_RingSelection()
{
    constexpr size_t kEntrySize = 128;
    KPopupMenuData menu = KPopupMenu::InitMenuData(2);
    menu.byFontSize = kRingMenuFontSize;
    // The order of the entries is part of the request: OnRingChosen passes the chosen id, 0 or 1,
    // on to the core as it is.
    menu.Items[0].szData = BagText("RingTop", kEntrySize);
    menu.Items[1].szData = BagText("RingBottom", kEntrySize);
    KPopupMenu::Popup(std::move(menu), this, 0);
    // The left edge is the grid's left minus its width plus the shift. With the window at 400, the
    // grid at 20 and a width of 250, the menu starts at 400 + 20 - 250 + 160 = 330.
    KPopupMenu::SetPos(m_Left + m_ItemBox.m_Left - m_ItemBox.m_Width + kRingMenuShift,
                       m_Top - m_ItemBox.m_Top + m_ItemBox.m_Height);
    g_MouseOver.CancelMouseHoverInfo();
}

void KUiItem::OnRingChosen(uintptr_t uCaller, intptr_t nParam)
{
    const KPopupMenuChoice choice(nParam);
    // Choices from another window's menu are dropped, and so are ids other than the two entries.
    if (FromParam<KWndWindow>(uCaller) != this || choice.uID > 1 || !g_pCoreShell)
        return;
    // The core gets the address of this local pair, which is valid only until the method returns.
    const std::array<int32_t, 2> cell{m_RingX, m_RingY};
    g_pCoreShell->OperationRequest(GOI_SELECT_RINGEQUIP, choice.uID, ParamOf(cell.data()));
}

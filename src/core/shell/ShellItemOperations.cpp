// What the bag, storage, trade, shop and crafting windows ask for.
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/item/KBuySell.h"
#include "core/item/KViewShop.h"
#include "core/shell/KCore.h"
#include "core/shell/ShellItems.h"
#include "net/protocol/Send.h"

namespace shell {

namespace {

// Checks item requests from the bag, storage, trade, shop and crafting windows against the local
// player's state, then passes them to the player or sends them to the server. ItemOperation is the
// entry point: it reads two untyped parameters according to the operation code and hands codes it
// does not know to TradeOperation, which answers with no value if it does not know them either.
// Purchases check the player's state, then room, then funds, and send only after the last check.
// Commands without a result of their own answer 1, and yes-or-no results become 1 or 0, though a
// yes does not always mean that something was sent.
constexpr int kMaxMedicines = 100;

using BoxObject = const KUiObjAtContRegion;

void ShowFightNotice()
{
    ShowClickNotice("Đang trong trạng thái chiến đấu không thể mua cửa hàng"_tcvn);
}

void ShowMoneyNotice()
{
    ShowClickNotice("Bạn không mang đủ tiền"_tcvn);
}

void ShowTaskItemNotice()
{
    ShowSystemNotice("Vật phẩm nhiệm vụ không thể trao đổi"_tcvn);
}

// Returns false so that a failed check can show its text and leave in one statement.
bool Refuse(std::string_view key)
{
    ShowSystemNotice(CoreText(key));
    return false;
}

// Only kInBag lets a purchase go on. BuyFromNpc also tells the other two apart, to inform the
// interface when just the hand is free.
enum class Room { kInBag, kOnlyInHand, kNone };

/// Tells the player when only the hand could take the purchase.
Room FindRoomForPurchase(int nWidth, int nHeight)
{
    const auto pos = LocalPlayer().m_ItemList.SearchPosition(nWidth, nHeight);
    // No place at all gives no notice here, unlike a place outside the bag.
    if (!pos)
        return Room::kNone;
    if (pos->nPlace == pos_equiproom)
        return Room::kInBag;
    ShowClickNotice("Khoảng trống trong túi không đủ "_tcvn);
    return Room::kOnlyInHand;
}

// ---- Moving and using

std::optional<ItemPos> PositionOf(BoxObject& object)
{
    const auto at = [&](ITEM_POSITION ePlace) { return ItemPos{ePlace, object.Region.h, object.Region.v}; };
    switch (object.nContainer) {
    case UOC_ITEM_TAKE_WITH: return at(pos_equiproom);
    case UOC_TO_BE_TRADE: return at(pos_traderoom);
    case UOC_STORE_BOX: return at(pos_repositoryroom);
    case UOC_EXPAND_STORE_BOX: return at(pos_expandbox);
    case UOC_EXPAND_STORE_BOX2: return at(pos_expandbox2);
    case UOC_EXPAND_STORE_BOX3: return at(pos_expandbox3);
    case UOC_EQUIPEX: return at(pos_equipex);
    // Both windows show the same crafting room.
    case UOC_COMPOUND:
    case UOC_PUT_ITEM: return at(pos_compound);
    case UOC_MAIL: return at(pos_mail);
    case UOC_EQUIPTMENT:
        // Region.v indexes PartOfEquipPosition below, so its bounds are tested first; column 1 is
        // not accepted. The resulting position holds the body part and 0.
        if (object.Region.h == 1 || object.Region.v < 0 || object.Region.v >= itempart_num)
            return std::nullopt;
        return ItemPos{pos_equip, PartOfEquipPosition[object.Region.v], 0};
    default: return std::nullopt;
    }
}

bool CanMoveItems()
{
    const int nState = MyNpc().m_nState;
    // Relies on the numeric order of the states: those before PLAYER_MENU_STATE_VIEWSHOP allow
    // moves, and later ones only if listed here. A new state's place in that order therefore
    // decides whether items can be moved in it.
    return nState < PLAYER_MENU_STATE_VIEWSHOP || nState == PLAYER_MENU_STATE_GIVE_ITEM ||
           nState == PLAYER_MENU_STATE_SMELT || nState == PLAYER_MENU_STATE_TREMBLE_ITEM ||
           nState == PLAYER_MENU_STATE_MAIL;
}

void SwitchObject(BoxObject* pPicked, BoxObject* pDropped)
{
    if (!CanMoveItems() || (!pPicked && !pDropped))
        return;
    // With only one object given, it serves as both source and destination, so MoveItem gets the
    // same cell twice. A container that PositionOf does not know cancels the move.
    const auto from = PositionOf(pPicked ? *pPicked : *pDropped);
    const auto to = PositionOf(pDropped ? *pDropped : *pPicked);
    if (from && to)
        LocalPlayer().MoveItem(*from, *to);
}

void UseItem(const KUiObjAtRegion* pObject, intptr_t nContainer)
{
    // Only items carried in the bag can be used this way, and the item must still be found.
    if (pObject && nContainer == UOC_ITEM_TAKE_WITH && ItemOf(pObject->Obj))
        LocalPlayer().ApplyUseItem(static_cast<int>(pObject->Obj.uId),
                                   {pos_equiproom, pObject->Region.h, pObject->Region.v});
}

bool UseItemLike(const KItem* pSample)
{
    if (!pSample)
        return false;
    const KItemCommonAttrib& sample = pSample->m_CommonAttrib;
    if (sample.nItemGenre != item_medicine && sample.nItemGenre != item_magicscript)
        return false;
    // The sample gives only the type; the first matching item in the bag is used. True says that
    // the sample is a medicine or magic script, not that a match was found.
    UseFirstInBag([&](const KItem& item) {
        return IsOfType(item, sample.nItemGenre, sample.nDetailType, sample.nParticularType);
    });
    return true;
}

void WearRing(uintptr_t uFinger, std::span<const int> cell)
{
    constexpr uint8_t kFirstFinger = 2;
    // Fingers are 0 and 1. The caller asks for a cell of two numbers, so one that is not empty has
    // both column and row.
    if (uFinger > 1 || cell.empty())
        return;
    // The last byte is the equipment place: finger 0 gives 2 and finger 1 gives 3.
    const uint8_t message[] = {c2s_playereatitem, pos_equiproom, static_cast<uint8_t>(cell[0]),
                               static_cast<uint8_t>(cell[1]), static_cast<uint8_t>(kFirstFinger + uFinger)};
    SendBytesToServer(message);
}

void SplitItem(const KUiObjAtRegion* pObject, const KUiItemSplitInfo* pSplit)
{
    // An item in the hand blocks splitting, as does being busy.
    if (!pObject || !pSplit || pSplit->nNum <= 0 || IsBusy() || HandItem())
        return;
    const KItem* pItem = ItemOf(pObject->Obj);
    // The item must be stackable and hold at least two pieces.
    if (pItem && pItem->m_CommonAttrib.nStack != 0 && pItem->GetCount() >= 2)
        SendClientCmdSplitItem(pSplit->nNum, pSplit->bAuto, pObject->Region.h, pObject->Region.v);
}

// ---- Storage and crafting

void LockStoreBox(uintptr_t uAction, int nPassword)
{
    // Action 0 locks and 1 checks the password; any other number changes it.
    switch (uAction) {
    case 0: LocalPlayer().LockStoreBox(); break;
    case 1: LocalPlayer().CheckPass(nPassword); break;
    default: LocalPlayer().ChangePass(nPassword, 0, true); break;
    }
}

void SetSomeStatus(int nStatus, int nValue)
{
    // These statuses are also kept in fields of the player, narrowed to 16 bits, before the
    // general call that handles each status.
    if (nStatus == STATUS_ENCHASING || nStatus == STATUS_SMELT)
        LocalPlayer().m_shEnchasing = static_cast<int16_t>(nValue);
    else if (nStatus == STATUS_CHANGE_AVATAR)
        LocalPlayer().m_usAvatar = static_cast<uint16_t>(nValue);
    LocalPlayer().SetSomeStatus(nStatus, nValue);
}

void ReturnItem(bool bHand)
{
    if (!LocalPlayer().IsState(PLAYER_MENU_STATE_ENCHASE) && !LocalPlayer().IsState(PLAYER_MENU_STATE_SMELT))
        return;
    // The crafting room keeps its cells until the server's moves take the items out: emptied here, those moves would
    // find nothing and the items would stay listed in a room that no window shows.
    LocalPlayer().ReturnItem(bHand);
}

// ---- NPC shops and the item mall

void ShowShortOfFunds(int nPriceType)
{
    switch (nPriceType) {
    case pricetype_money: ShowMoneyNotice(); break;
    case pricetype_bless: ShowClickNotice("Điểm phúc duyên không đủ"_tcvn); break;
    case pricetype_accumulate: ShowClickNotice("Điểm tích lũy không đủ"_tcvn); break;
    case pricetype_honor: ShowClickNotice("Điểm vinh dự không đủ"_tcvn); break;
    // Other currencies carry their own name in the shop's data, which is put into the notice.
    default: ShowClickNotice(FormatText("%s không đủ"_tcvn, LocalPlayer().m_BuyInfo.m_szPrice)); break;
    }
}

// Informs the interface of the refused trade and returns false for the caller to pass on.
bool RefusePurchase()
{
    CoreDataChanged(GDCNI_NPC_TRADE_ITEM);
    return false;
}

bool BuyFromNpc(BoxObject* pObject, int nCount)
{
    if (IsFighting()) {
        ShowFightNotice();
        return false;
    }
    // A request that names no shop ware answers true although nothing is bought. False is kept for
    // refusals: fighting, lack of room or lack of funds.
    if (!pObject || pObject->Obj.uGenre != CGOG_NPCSELLITEM)
        return true;
    const int nIndex = static_cast<int>(pObject->Obj.uId);
    const KItem* pWare = BuySell.GetItem(nIndex);
    if (!pWare)
        return true;

    const Room room = FindRoomForPurchase(pWare->GetWidth(), pWare->GetHeight());
    // Both outcomes answer false, but only the hand-only case informs the interface.
    if (room != Room::kInBag)
        return room == Room::kOnlyInHand && RefusePurchase();

    const int nPriceType = LocalPlayer().m_BuyInfo.m_btPriceType;
    const auto funds = Funds(nPriceType);
    if (!funds)
        return true;
    int64_t nPrice = BuySell.GetItemPrice(nIndex);
    // For shop wares nContainer holds a surcharge in percent, not a container code. A price of 255
    // with 10 becomes 255 + 2550 / 100 = 280, the fraction being dropped.
    if (nPriceType == pricetype_money)
        nPrice += nPrice * pObject->nContainer / 100;
    if (*funds < nPrice) {
        ShowShortOfFunds(nPriceType);
        return RefusePurchase();
    }

    constexpr int kPharmacies[] = {52, 35};
    const int nShop = LocalPlayer().m_BuyInfo.m_nBuyIdx;
    // These shops only get a reminder of the medicine limit; the purchase is sent all the same.
    if (std::ranges::count(kPharmacies, nShop) != 0)
        ShowSystemNotice(CoreText("MedLimit100"));
    SendClientCmdBuy(nIndex, nCount, nShop);
    return true;
}

bool SellToNpc(BoxObject* pObject)
{
    if (!pObject || pObject->Obj.uGenre != CGOG_ITEM)
        return true;
    const KItem* pItem = ItemOf(pObject->Obj);
    if (!pItem)
        return false;
    // The lock is tested before the sale flags, so a locked item that also cannot be sold gets the
    // notice about the lock.
    if (IsLocked(*pItem)) {
        ShowSystemNotice("Vật phẩm đang trong tình trạng khóa bảo hiểm. Không thể trao đổi."_tcvn);
        return false;
    }
    // Either flag alone is enough to refuse the sale.
    if (!pItem->m_CommonAttrib.bCanSale || pItem->m_CommonAttrib.bNoNpcSale) {
        ShowTaskItemNotice();
        return false;
    }
    SendClientCmdSell(static_cast<int>(pItem->m_dwID));
    return true;
}

bool RepairAtNpc(BoxObject* pObject)
{
    if (!pObject || pObject->Obj.uGenre != CGOG_ITEM)
        return true;
    const KItem* pItem = ItemOf(pObject->Obj);
    // A durability of -1 has to be excluded by itself: it is below any normal maximum and would
    // otherwise pass for worn.
    if (!pItem || !IsEquipment(*pItem) || pItem->m_nCurrentDur == -1 ||
        pItem->m_nCurrentDur >= pItem->GetMaxDurability())
        return false;
    // Only money the player carries counts, not what lies in storage.
    if (CarriedMoney() < pItem->GetRepairPrice()) {
        ShowMoneyNotice();
        return false;
    }
    SendClientCmdRepair(pItem->m_dwID);
    return true;
}

// bLockedCoins picks the balance, the notice and the command together, so a purchase is checked
// against the kind of coin it is sent for.
bool BuyFromMall(uintptr_t uPrice, int nIndex, bool bLockedCoins)
{
    if (IsFighting()) {
        ShowFightNotice();
        return false;
    }
    if (LocalPlayer().m_bIsLock) {
        ShowLockedNotice();
        return false;
    }
    // Room is asked for a single cell, since this request carries no size. A price of 0 is
    // refused.
    if (FindRoomForPurchase(1, 1) != Room::kInBag || uPrice == 0)
        return false;

    // The comparison respects signs; a plain one could turn a negative balance into a huge
    // unsigned number and let the purchase through.
    if (std::cmp_less(LocalPlayer().GetExtPointItem(bLockedCoins), uPrice)) {
        ShowClickNotice(bLockedCoins ? "Tiền vàng  không đủ"_tcvn : "Tiền vàng không đủ"_tcvn);
        return false;
    }
    (bLockedCoins ? SendClientCmdMarketLock : SendClientCmdMarket)(nIndex, static_cast<int>(uPrice));
    return true;
}

// ---- Stalls

bool SetStallPrice(BoxObject* pObject, uintptr_t uPrice)
{
    // While busy the price stays as it was, yet the answer is true.
    if (IsBusy())
        return true;
    KItem* pItem = pObject ? ItemOf(pObject->Obj) : nullptr;
    // The price is compared as an unsigned number, so a negative one from the window becomes huge
    // and fails the limit. A price of 0 passes and makes the item unpriced again.
    if (!pItem || uPrice > static_cast<uintptr_t>(kMaxStallPrice))
        return false;
    pItem->SetPriced(static_cast<int>(uPrice));
    SendClientCmdPriced(pItem->m_dwID, static_cast<uint32_t>(uPrice));
    return true;
}

bool CanSellPricedItems()
{
    for (const OwnedItem& owned : ItemsAt(pos_equiproom)) {
        const KItem& item = owned.Get();
        // Unpriced items are not for sale and so cannot prevent the stall from opening. The first
        // unsuitable priced item ends the check with its own notice.
        if (item.m_Priced == 0)
            continue;
        if (!item.m_CommonAttrib.bCanSale) {
            ShowTaskItemNotice();
            return false;
        }
        if (IsLocked(item))
            return Refuse("SaleLocked");
    }
    return true;
}

bool ToggleStall()
{
    // Stopping comes before the other checks, so a running stall can be closed whatever they would
    // say. The same ActiveSale call opens and closes it, and only opening returns true.
    if (LocalPlayer().IsState(PLAYER_MENU_STATE_ACTIVED_SALE)) {
        ShowSystemNotice(CoreText("SaleStop"));
        LocalPlayer().ActiveSale();
        return false;
    }
    if (IsBusy())
        return Refuse("SaleTradeOpen");
    // A stall without an advertising text is refused without a notice.
    if (LocalPlayer().m_szAdvString.empty())
        return false;
    if (IsFighting())
        return Refuse("SaleFight");
    if (MyNpc().m_bRideHorse)
        return Refuse("SaleHorse");
    // This has to be asked separately, because CanSellPricedItems answers true when nothing is
    // priced.
    if (!LocalPlayer().HaveItemPriced())
        return Refuse("SaleNoPrice");
    if (!CanSellPricedItems())
        return false;
    LocalPlayer().ActiveSale();
    return true;
}

int CountStackedMedicines()
{
    int nCount = 0;
    for (const OwnedItem& owned : ItemsAt(pos_equiproom)) {
        const KItemCommonAttrib& attrib = owned.Get().m_CommonAttrib;
        // Counts pieces, not cells: stacks of 40 and 35 make 75. Medicine that does not stack is
        // left out.
        if (attrib.nItemGenre == item_medicine && attrib.nStack != 0)
            nCount += attrib.nCount;
    }
    return nCount;
}

bool BuyFromStall(BoxObject* pObject, int nMoney)
{
    const KItem* pItem = pObject ? ItemOf(pObject->Obj) : nullptr;
    // Answers true although nothing is bought when the item is gone or no stall is being viewed.
    if (!pItem || !LocalPlayer().IsState(PLAYER_MENU_STATE_VIEWSHOP))
        return true;
    const KItemCommonAttrib& ware = pItem->m_CommonAttrib;
    if (FindRoomForPurchase(ware.nWidth, ware.nHeight) != Room::kInBag)
        return false;
    // Too much medicine buys nothing, and like every refusal that is not about the bag's room it answers 1.
    if (ware.nItemGenre == item_medicine && CountStackedMedicines() + ware.nCount > kMaxMedicines) {
        // With 80 pieces carried, a ware of 20 still passes at exactly 100, while 21 would make
        // 101 and is refused.
        Refuse("MedOver100");
        return true;
    }

    // Without a seller nothing is sent, but the answer stays true.
    if (g_cViewShop.m_nDestId != 0) {
        SendClientCmdClickShop(g_cViewShop.m_nDestId, pObject->Region.h, pObject->Region.v, nMoney, pItem->m_dwID,
                               ware.nCount);
    }
    return true;
}

// A known code answers 1 even if the trade's state kept it from doing anything; an empty answer
// means that the code belongs to no operation here.
Answer TradeOperation(unsigned uOper, uintptr_t uParam, int nValue)
{
    KTrade& trade = LocalPlayer().m_cTrade;
    const bool bTrading = LocalPlayer().IsState(PLAYER_MENU_STATE_TRADING);

    switch (uOper) {
    case GOI_TRADE_INVITE_RESPONSE:
        WithRecord<const KUiPlayerItem>(uParam, [&](auto& player) { trade.ReplyInvite(player.nIndex, nValue != 0); });
        break;
    case GOI_TRADE_WILLING:
        // One button serves both ways: it closes an open offer to trade, and otherwise opens one.
        if (MyNpc().m_nState == PLAYER_MENU_STATE_TRADEOPEN)
            LocalPlayer().TradeApplyClose();
        else
            LocalPlayer().TradeApplyOpen();
        break;
    case GOI_TRADE_LOCK:
        // Once the player's side is locked, a repeated request is ignored.
        if (bTrading && !trade.m_nTradeLock)
            LocalPlayer().TradeApplyLock(nValue);
        break;
    case GOI_TRADE:
        // Confirming needs both sides locked and no earlier confirmation. Cancelling below is
        // possible in any state.
        if (bTrading && trade.m_nTradeLock && trade.m_nTradeDestLock && !trade.m_nTradeState)
            LocalPlayer().TradeDecision(1);
        break;
    case GOI_TRADE_CANCEL: LocalPlayer().TradeDecision(0); break;
    default: return std::nullopt;
    }
    return 1;
}

} // namespace

Answer ItemOperation(unsigned uOper, uintptr_t uParam, intptr_t nParam)
{
    // Each reading of the parameters is prepared before the code is known. For codes whose uParam
    // is a number, this pointer means nothing and must not be followed.
    BoxObject* pObject = ParamAs<BoxObject>(uParam);
    const int u = static_cast<int>(uParam);
    const int n = static_cast<int>(nParam);

    switch (uOper) {
    case GOI_SWITCH_OBJECT: SwitchObject(pObject, ParamAs<BoxObject>(nParam)); break;
    case GOI_USE_ITEM: UseItem(ParamAs<const KUiObjAtRegion>(uParam), nParam); break;
    case GOI_USEITEM_IMEDIA: return UseItemLike(ItemAt(static_cast<intptr_t>(uParam)));
    case GOI_SELECT_RINGEQUIP: WearRing(uParam, ParamArray<const int>(nParam, 2)); break;
    case GOI_SPLIT_ITEM:
        SplitItem(ParamAs<const KUiObjAtRegion>(uParam), ParamAs<const KUiItemSplitInfo>(nParam));
        break;
    case GOI_LOCK_ITEM:
        if (pObject && ItemOf(pObject->Obj))
            LocalPlayer().LockItem(static_cast<int>(pObject->Obj.uId), n);
        break;
    case GOI_MONEY_INOUT_STORE_BOX:
        // A non-zero uParam moves carried money into storage, and zero moves it back out.
        LocalPlayer().m_ItemList.ExchangeMoney(uParam ? room_equipment : room_repository,
                                               uParam ? room_repository : room_equipment, n);
        break;
    case GOI_LOCK_STOREBOX: LockStoreBox(uParam, n); break;
    // Both parameters go to ChangePass here with the flag false, whereas LockStoreBox passes one
    // password, 0 and true.
    case GOI_BOX_CHANGEPASS: LocalPlayer().ChangePass(u, n, false); break;
    case GOI_SET_SOME_STATUS: SetSomeStatus(u, n); break;
    case GOI_RETURN_ITEM: ReturnItem(uParam != 0); break;
    case GOI_TOTAL_ENCHASE_ITEM: LocalPlayer().EnchaseItem(); break;
    case GOI_TRADE_NPC_BUY: return BuyFromNpc(pObject, n);
    case GOI_TRADE_NPC_SELL: return SellToNpc(pObject);
    case GOI_TRADE_NPC_REPAIR: return RepairAtNpc(pObject);
    case GOI_BUY_SUPER_MARKET: return BuyFromMall(uParam, n, false);
    case GOI_BUY_SUPER_MARKET_LOCK: return BuyFromMall(uParam, n, true);
    // The sign is given up on purpose here: SetStallPrice depends on it to reject negative prices.
    case GOI_INPUT_ITEM_PRICED: return SetStallPrice(pObject, static_cast<uintptr_t>(nParam));
    case GOI_ACTIVE_PLAYER_SALE: return ToggleStall();
    case GOI_BUY_ITEM_IN_PLAYER_SHOP: return BuyFromStall(pObject, n);
    default: return TradeOperation(uOper, uParam, n);
    }
    return 1;
}

} // namespace shell

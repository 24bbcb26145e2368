// The player's items, shops and stalls, the store box, and the prizes of games.
#include "core/handler/HandlerSupport.h"
#include "core/item/KBuySell.h"
#include "core/item/KItemSet.h"
#include "core/item/KViewItem.h"
#include "core/item/KViewShop.h"
#include "core/item/TeskMarket.h"
#include "core/player/ScriptAction.h"
#include "core/shell/AutoPlayDef.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/PlayerStateRecords.h"

namespace handler {
namespace {

KItemList& Bag()
{
    return LocalPlayer().m_ItemList;
}

void RemoveItem(uint32_t dwID)
{
    // SearchID gives 0 for an id that is not in the list, so removing an unknown item does
    // nothing.
    if (const int nIdx = Bag().SearchID(dwID))
        Bag().Remove(nIdx);
}

// The walk keeps its position inside the list itself, so the function returns straight after the
// removal instead of asking for the next entry.
void RemoveItemAt(int nPlace, int nX, int nY)
{
    for (const PlayerItem* entry = Bag().GetFirstItem(); entry; entry = Bag().GetNextItem()) {
        if (entry->nPlace == nPlace && entry->nX == nX && entry->nY == nY) {
            Bag().Remove(entry->nIdx);
            return;
        }
    }
}

void s2cSyncItem(const ITEM_SYNC& sync)
{
    // An item that is sent again replaces its earlier copy, and whatever lies in the target cell
    // makes way. Both must happen before the new item is added, or the search by id or by cell
    // could hit the new one.
    RemoveItem(sync.m_ID);
    RemoveItemAt(sync.m_btPlace, sync.m_btX, sync.m_btY);
    const int nIdx = ItemSet.Add(sync);
    if (!IsItemSlot(nIdx))
        return;
    Item[nIdx].m_bJustPick = sync.m_TradeNo.IsJustPicked();
    // A result of 0 means the list did not take the item. Its slot in the global set is then given
    // back, since nothing else would refer to it.
    if (Bag().Add(nIdx, sync.m_btPlace, sync.m_btX, sync.m_btY, sync.m_TradeNo.Low()) == 0)
        ItemSet.Remove(nIdx);
}

void s2cMoveItem(const PLAYER_MOVE_ITEM_SYNC& sync)
{
    Bag().ExchangeItem({sync.m_btDownPos, sync.m_btDownX, sync.m_btDownY},
                       {sync.m_btUpPos, sync.m_btUpX, sync.m_btUpY});
}

void ItemChangeDurability(const ITEM_DURABILITY_CHANGE& sync)
{
    constexpr int kNearlyBroken = 3;
    KItem* item = FindItem(sync.dwItemID);
    if (!item)
        return;
    // The current value is widened before the change is added, and the sum is then narrowed to 16
    // bits. A durability of 5 with a change of -2 becomes 3, which is already low enough for the
    // notice below.
    item->m_nCurrentDur = static_cast<int16_t>(int64_t{item->m_nCurrentDur} + sync.nChange);
    // There is no memory of an earlier notice: it appears again with each change that leaves the
    // durability at 3 or less.
    if (item->m_nCurrentDur <= kNearlyBroken)
        ShowSystemNotice(FormatText("%s sắp hỏng, cần phải sửa chữa"_tcvn, item->GetName()), SMT_NORMAL, SMCT_NONE, 1);
}

void s2cSyncDate(const SYNC_DATE& sync)
{
    // Only type 0 has an effect; other types are ignored. Param5 goes ahead of Param1 to Param4 in
    // the call, so the order of the arguments is not that of the names.
    if (sync.SyncType == 0) {
        LocalPlayer().UpdateItemExpDate(sync.dwID, sync.uGap, sync.Param5, sync.Param1, sync.Param2, sync.Param3,
                                        sync.Param4);
    }
}

// ---- Shops and stalls

void OpenSaleBox(const SALE_BOX_SYNC& sync)
{
    LocalPlayer().m_TempMapRate = sync.btRate;
    BuySell.m_StoneParam = {sync.nGenre, sync.nDetail, sync.nParti};
    BuySell.OpenSale(sync.nShopIndex, sync.btPiceType, sync.btRate, sync.btUiType, sync.wItemCount,
                     FieldText(sync.szPriceName));
}

void s2cSyncQueryItem(const QUERY_ITEM_SYNC& sync, ByteReader rest)
{
    // The receivers get a new reader over the Whole() bytes and not `rest`, which already stands
    // behind the record.
    if (sync.nRoom != 0)
        g_cViewShop.RecvQueryItem(ByteReader(rest.Whole()));
    else
        g_cViewItem.RecvQueryItem(ByteReader(rest.Whole()));
}

void OpenStall(int nTaxRate)
{
    // The automatic route is cleared before the sit command is given.
    OperationRequest(GOI_AUTOPLAY_STEP, AUTO_CLEAR_ROUTE_LINE);
    Me().m_ProcessAI = true;
    CoreDataChanged(GDCNI_SET_UI_STATUS, UI_STATUS_SET_SITDOWN_SALE);
    Me().SendCommand(do_sit);
    ShowSystemNotice(FormatText("Bạn bắt đầu sắp đặt. Thuế suất ở khu vực này là %d%% !"_tcvn, nTaxRate));
    ShowSystemNotice("Quan phủ sẽ tự đến thu thuế sau mỗi lần bạn trao đổi thành công."_tcvn);
}

void EndStall(std::string_view reason, UI_STATUS_REQUEST eStatus)
{
    ShowSystemNotice(reason);
    CoreDataChanged(GDCNI_SET_UI_STATUS, eStatus);
}

void ReportSale(const PLAYER_FINISH_CLICK_SHOP& sync)
{
    // With Dest 0 the cell is passed to the interface as a shop update. Otherwise it is looked up
    // in the player's own equipment room, and a cell without a valid item gives no notice.
    if (sync.Dest == 0) {
        CoreDataChanged(GDCNI_UPDATE_PLAYERSHOP, sync.UpdateX, sync.UpdateY);
    } else if (const int nIdx = Bag().m_Room[room_equipment].FindItem(sync.UpdateX, sync.UpdateY); IsItemSlot(nIdx)) {
        // The buyer may be an NPC the client does not know. The sale is still reported, with an
        // empty name.
        const KNpc* buyer = FindNpc(sync.m_dwNpcID);
        ShowSystemNotice(
            FormatText("<%s> đã mua những thứ bạn bày ra <%s>"_tcvn, buyer ? buyer->Name : "", Item[nIdx].GetName()));
    }
}

void s2cFinishClickShop(const PLAYER_FINISH_CLICK_SHOP& sync)
{
    enum Notice { kSoldOut = 1, kPriceChanged, kClosed, kOpened };
    // Dest changes its meaning with the notice: for kOpened it is the tax rate in percent, while
    // ReportSale uses it to choose between a shop update and a sale. Notice 0 and numbers above 4
    // go to ReportSale.
    switch (sync.Notice) {
    case kSoldOut: EndStall("Những vật phẩm bạn cần bán đã hết, có thể thu xếp rồi."_tcvn, UI_STATUS_SET_IDLE); break;
    case kPriceChanged: EndStall("Đối phương đã thay đổi giá cả, trao  bị hủy!"_tcvn, UI_STATUS_CLOSE_SALE); break;
    case kClosed: CoreDataChanged(GDCNI_SET_UI_STATUS, UI_STATUS_SET_IDLE); break;
    case kOpened: OpenStall(sync.Dest); break;
    default: ReportSale(sync); break;
    }
}

// ---- Boxes and boards

void OpenStoreBox(const OPEN_UI_BOX& sync)
{
    // Kind 0 is the store box itself. Kinds up to UI_INTERFACE_SMELT open the interface of the
    // same number, some after setting a flag first; of the kinds above it, only
    // UI_INTERFACE_ALCHEMY opens anything.
    if (sync.btUiKind == 0) {
        CoreDataChanged(GDCNI_OPEN_STORE_BOX, sync.bIsLock, sync.bHavePass);
        // The number of extra boxes is passed on only when it is not 0, after the box has been
        // opened.
        if (sync.btActive != 0)
            CoreDataChanged(GDCNI_SETTING_FOR_UI, UI_SETTING_EXPAND_BOXES, sync.btActive);
    } else if (sync.btUiKind <= UI_INTERFACE_SMELT) {
        if (sync.btUiKind == UI_INTERFACE_TONG_RATE)
            g_bUISelLastSelCount = 1;
        if (sync.btUiKind == UI_INTERFACE_SMELT)
            LocalPlayer().m_shEnchasing = 1;
        CoreDataChanged(GDCNI_OPEN_INTERFACE, sync.btUiKind);
    } else if (sync.btUiKind == UI_INTERFACE_ALCHEMY) {
        CoreDataChanged(GDCNI_OPEN_INTERFACE, UI_INTERFACE_ALCHEMY, 0);
    }
}

void OpenEnchaseBoard()
{
    LocalPlayer().m_shEnchasing = 1;
    CoreDataChanged(GDCNI_OPEN_ENCHASE_BOARD);
}

void FinishedItemExchange(const ITEM_EXCHANGE_FINISH& sync)
{
    CoreDataChanged(GDCNI_ENCHASE_MESSAGE, sync.btBoard, sync.btWarning);
}

void SetLocked(bool bLocked)
{
    CoreDataChanged(GDCNI_CHECKLOCK, bLocked);
    LocalPlayer().m_bIsLock = bLocked;
}

void SetHavePass(bool bHavePass, std::string_view notice)
{
    LocalPlayer().m_bHavePass = bHavePass;
    ShowSystemNotice(notice);
    CoreDataChanged(GDCNI_SETTING_FOR_UI, UI_SETTING_HAVE_PASS, bHavePass);
}

void ReportPassword(int nAction, bool bOk)
{
    enum Action { kUnlock, kChange, kClear, kSet };
    // Clearing the password lifts the lock whatever bOk says. Unlocking and changing lift it only
    // on success, and setting a password leaves the lock as it is.
    if (nAction == kClear || (bOk && nAction <= kChange))
        SetLocked(false);

    if (nAction == kUnlock)
        ShowSystemNotice(bOk ? "Mở khóa thành công!"_tcvn : "Nhập sai mật khẩu! Không thể mở khóa!"_tcvn);
    else if (nAction == kChange)
        ShowSystemNotice(bOk ? "Đổi mật khẩu thành công!"_tcvn : "Nhập sai mật khẩu cũ. Đổi mật khẩu thất bại!"_tcvn);
    else if (nAction == kClear)
        SetHavePass(false, "Xóa mật khẩu thành công!"_tcvn);
    else if (nAction == kSet && bOk)
        SetHavePass(true, "Đặt mật khẩu thành công!"_tcvn);
    else if (nAction == kSet)
        ShowSystemNotice("Không thể đặt mật khẩu trống!"_tcvn);
}

void SetExpandBoxes(int nCount)
{
    LocalPlayer().m_bExpandBox = nCount;
    CoreDataChanged(GDCNI_SETTING_FOR_UI, UI_SETTING_EXPAND_BOXES, nCount);
    // A count of 0 still updates the player and the interface, but is not announced as an
    // expansion.
    if (nCount != 0)
        ShowSystemNotice(FormatText("Mở rộng thành công. Bạn có thêm %d rương chứa đồ."_tcvn, nCount));
}

void s2cOpenWarehouse(const WH_RESULT_TOCLIENT& sync)
{
    enum Problem { kLocked = 1, kPassword = 2, kExpanded = 5 };
    // WarehouseNo depends on the problem: for kPassword it is the action that ReportPassword tells
    // apart, for kExpanded the number of boxes. Other problem numbers are ignored.
    switch (sync.btProblem) {
    case kLocked: SetLocked(true); break;
    case kPassword: ReportPassword(sync.WarehouseNo, sync.bOk); break;
    case kExpanded: SetExpandBoxes(sync.WarehouseNo); break;
    }
}

// ---- The prizes of games

sTeskDataItem DecodePrize(const sVDataItem& packed)
{
    // Each number is read as ten decimal digits. D4P4G1 = 1001200345 gives detail 12 (digits 1 to
    // 4), part 34 (digits 5 to 8) and genre 5 (digit 9); L2S1 = 103 gives level 10 and series 3.
    // Digit 0 is left out: a positive 32-bit value can hold no more than 2 there, so it could not
    // carry a full digit. A negative number makes all its fields 0.
    return {.genre = static_cast<uint8_t>(DecimalDigits(packed.D4P4G1, 9, 9)),
            .detail = static_cast<int16_t>(DecimalDigits(packed.D4P4G1, 1, 4)),
            .part = static_cast<int16_t>(DecimalDigits(packed.D4P4G1, 5, 8)),
            .level = static_cast<uint8_t>(DecimalDigits(packed.L2S1, 7, 8)),
            .series = static_cast<uint8_t>(DecimalDigits(packed.L2S1, 9, 9))};
}

// The reader is taken by reference, so that a caller can go on with the entries behind the prizes.
void ReadPrizes(ByteReader& entries, std::span<sTeskDataItem> prizes)
{
    for (sTeskDataItem& prize : prizes)
        prize = DecodePrize(entries.ReadPadded<sVDataItem>());
}

void ShowWheelPrizes(int32_t nSample, ByteReader entries)
{
    constexpr size_t kPrizes = 22;
    // The sample comes as one number only. L2S1 stays 0, and of the decoded result just genre,
    // detail and part are used.
    const sTeskDataItem sample = DecodePrize({.D4P4G1 = nSample});
    VDataItem wheel{.sam_g = sample.genre, .sam_d = sample.detail, .sam_p = sample.part, .item = {}};
    // Only the first 22 items are filled from the message; the others keep the empty value from
    // the initializer.
    ReadPrizes(entries, std::span(wheel.item).first(kPrizes));
    CoreDataChanged(GDCNI_ITEM_DATA_ARRIVE, ParamOf(wheel), ITEM_DATA_WHEEL_ITEMS);
}

/// Behind the prizes, the entries carry plain numbers; only the last of them is wider than 16 bits.
void ShowTreasures(ByteReader entries)
{
    constexpr size_t kPrizes = 6;
    constexpr size_t kLastNumber = 10;
    VDataItem treasures;
    ReadPrizes(entries, std::span(treasures.item).first(kPrizes));
    for (size_t i = kPrizes; i <= kLastNumber; ++i) {
        const auto number = entries.ReadPadded<sVDataItem>();
        // The number in D4P4G1 is split into halves of 16 bits. A last number of 0x00020005
        // becomes detail 5 and part 2; for those before it, part is 0 and only the lower half is
        // kept.
        treasures.item[i] = {.genre = number.L2S1,
                             .detail = static_cast<int16_t>(number.D4P4G1),
                             .part = static_cast<int16_t>(i == kLastNumber ? number.D4P4G1 >> 16 : 0)};
    }
    CoreDataChanged(GDCNI_ITEM_DATA_ARRIVE, ParamOf(treasures), ITEM_DATA_TREASURE_ITEMS);
}

void ShowMysteryBox(int32_t nItemID, ByteReader entries)
{
    V3BoxDataItem box;
    ReadPrizes(entries, box.item);
    // One more entry follows the prizes and is not a prize: the low 8 bits of its first number are
    // the type, and its second is the cell. It has to be read after ReadPrizes, which moves the
    // reader up to it.
    const auto numbers = entries.ReadPadded<sVDataItem>();
    box.nType = static_cast<uint8_t>(numbers.D4P4G1);
    box.nCell = numbers.L2S1;
    box.nItemID = nItemID;
    CoreDataChanged(GDCNI_ITEM_DATA_ARRIVE, ParamOf(box), ITEM_DATA_MYSTERY_BOX);
}

void s2cItemDataArrive(const ITEM_DATA_SYNC& sync, ByteReader entries)
{
    enum Game { kWheel, kTreasure, kMysteryBox };
    // `sample` is a packed prize for the wheel but an item id for the mystery box, and the
    // treasure game does not use it. Other types are ignored.
    switch (sync.type) {
    case kWheel: ShowWheelPrizes(sync.sample, entries); break;
    case kTreasure: ShowTreasures(entries); break;
    case kMysteryBox: ShowMysteryBox(sync.sample, entries); break;
    }
}

} // namespace

// The parameter type of each entry picks the Adapt overload and so the smallest message that gets
// through. The entry for s2c_playeritemshop takes the bare reader, so GetData there is called
// without any check against a record.
void AddItemHandlers(HandlerTable& table)
{
    table.On(s2c_viewequip_item, [](const VIEW_EQUIP_SYNC_ITEM& sync) { g_cViewItem.GetData(sync); });
    table.On(s2c_syncitem, s2cSyncItem);
    table.On(s2c_removeitem, [](const ITEM_REMOVE_SYNC& sync) { RemoveItem(sync.m_ID); });
    table.On(s2c_playermoveitem, s2cMoveItem);
    table.On(s2c_opensalebox, OpenSaleBox);
    table.On(s2c_openstorebox, OpenStoreBox);
    table.On(s2c_marketitem, [](const MARKET_ITEM_SYNC& sync) { SuperMarket.ClientInit(sync); });
    table.On(s2c_itemexchangefinish, FinishedItemExchange);
    table.On(s2c_viewequip, [](const VIEW_EQUIP_SYNC& sync) { g_cViewItem.GetData(sync); });
    table.On(s2c_itemdurabilitychange, ItemChangeDurability);
    table.On(s2c_openwh, s2cOpenWarehouse);
    table.On(s2c_openenchaseboard, OpenEnchaseBoard);
    table.On(s2c_playeritemshop, [](ByteReader message) { g_cViewShop.GetData(message); });
    table.On(s2c_finishclickshop, s2cFinishClickShop);
    table.On(s2c_syncdate, s2cSyncDate);
    table.On(s2c_itemdata_arrive, s2cItemDataArrive);
    table.On(s2c_newshop, [](const SALE_BOX_ITEM_SYNC& sync) { BuySell.ClientInit(sync); });
    table.On(s2c_queryitem_sync, s2cSyncQueryItem);
}

} // namespace handler

// The container half of KItemList: entries, rooms, moves and money.
#include "core/item/KItemList.h"

#include "core/item/KItemSet.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreListeners.h"

#include <algorithm>

namespace {

// One row ties together a room's index in the table, the position used in entries and the
// container that the windows know. RoomAt goes from position to index.
struct RoomLayout {
    int nPlace;
    int nWidth;
    int nHeight;
    int nContainer;
};

/// By INVENTORY_ROOM.
constexpr RoomLayout kRooms[room_num] = {
    {pos_equiproom, 5, 6, UOC_ITEM_TAKE_WITH},
    {pos_repositoryroom, 5, 6, UOC_STORE_BOX},
    {pos_expandbox, 5, 6, UOC_EXPAND_STORE_BOX},
    {pos_expandbox2, 5, 6, UOC_EXPAND_STORE_BOX2},
    {pos_expandbox3, 5, 6, UOC_EXPAND_STORE_BOX3},
    {pos_equipex, 5, 6, UOC_EQUIPEX},
    // The crafting pages lay items on cells up to (5, 3), so this room is larger than 5 x 3.
    {pos_compound, 6, 4, UOC_COMPOUND},
    {pos_traderoom, 5, 2, UOC_TO_BE_TRADE},
    {pos_trade1, 5, 2, 0},
    {pos_mail, 5, 6, UOC_MAIL},
};

// Fails IsRoom, so the answer of RoomAt can be tested there before it is used as an index.
constexpr int kNoRoom = -1;

constexpr bool IsRoom(int nRoom)
{
    return nRoom >= 0 && nRoom < room_num;
}

constexpr bool IsPart(int nPart)
{
    return nPart >= 0 && nPart < itempart_num;
}

int RoomAt(int nPlace)
{
    // The hand and the worn equipment are not in the table and answer kNoRoom.
    const auto room = std::ranges::find(kRooms, nPlace, &RoomLayout::nPlace);
    return room != std::end(kRooms) ? static_cast<int>(room - kRooms) : kNoRoom;
}

/// How the windows hear of an item, or of none, at a valid position.
KUiObjAtContRegion DescribeItem(int nIdx, const ItemPos& pos)
{
    KUiObjAtContRegion record;
    if (nIdx != 0) {
        record.Obj = {CGOG_ITEM, static_cast<uint32_t>(nIdx)};
        record.Region.Width = Item[nIdx].GetWidth();
        record.Region.Height = Item[nIdx].GetHeight();
    }
    if (pos.nPlace == pos_hand) {
        record.nContainer = UOC_IN_HAND;
    } else if (pos.nPlace == pos_equip) {
        record.nContainer = UOC_EQUIPTMENT;
        record.Region.v = PartConvert[pos.nX];
    } else {
        record.nContainer = kRooms[RoomAt(pos.nPlace)].nContainer;
        record.Region.h = pos.nX;
        record.Region.v = pos.nY;
    }
    return record;
}

unsigned ChangeNotification(int nPlace)
{
    return nPlace == pos_trade1 ? GDCNI_TRADE_DESIRE_ITEM : GDCNI_OBJECT_CHANGED;
}

bool IsCrafting(int nMenuState)
{
    return nMenuState == PLAYER_MENU_STATE_ENCHASE || nMenuState == PLAYER_MENU_STATE_SMELT;
}

bool UsesCraftingRoom(int nMenuState)
{
    return IsCrafting(nMenuState) || nMenuState == PLAYER_MENU_STATE_GIVE_ITEM ||
           nMenuState == PLAYER_MENU_STATE_TREMBLE_ITEM;
}

/// Whether items may be moved at one of the player's own places.
bool IsPlaceOpen(int nPlace, int nMenuState)
{
    // The comparisons with <= depend on the order of the menu states. The worn equipment and the
    // storage boxes fall under the default case.
    switch (nPlace) {
    case pos_equiproom:
        return nMenuState <= PLAYER_MENU_STATE_IDLE || UsesCraftingRoom(nMenuState) ||
               nMenuState == PLAYER_MENU_STATE_MAIL;
    case pos_compound: return UsesCraftingRoom(nMenuState);
    case pos_traderoom: return nMenuState == PLAYER_MENU_STATE_TRADING;
    case pos_mail: return nMenuState == PLAYER_MENU_STATE_MAIL;
    default: return nMenuState <= PLAYER_MENU_STATE_TRADEOPEN;
    }
}

} // namespace

void KItemList::Init(int nPlayerIdx)
{
    m_PlayerIdx = nPlayerIdx;
    m_Hand = 0;
    m_EquipItem = {};
    m_Items = {};
    m_nListCurIdx = 0;
    for (int nRoom = 0; nRoom < room_num; ++nRoom)
        m_Room[nRoom].Init(kRooms[nRoom].nWidth, kRooms[nRoom].nHeight);
    // Each usable entry is in one of the two lists: Add moves it from free to used, and FreeEntry
    // moves it back.
    m_FreeIdx.InitFull(MAX_PLAYER_ITEM);
    m_UseIdx.Init(MAX_PLAYER_ITEM);
}

KPlayer& KItemList::Owner() const
{
    return Player[m_PlayerIdx];
}

KNpc* KItemList::OwnerNpc() const
{
    return m_PlayerIdx > 0 && IsNpcSlot(Owner().m_nIndex) ? &Npc[Owner().m_nIndex] : nullptr;
}

int KItemList::MenuState() const
{
    return Owner().GetMenuState();
}

void KItemList::StandUp() const
{
    if (KNpc* pNpc = OwnerNpc(); pNpc && pNpc->m_Doing == do_sit)
        pNpc->SendCommand(do_stand);
}

// ---- Adding and removing

bool KItemList::Occupy(PlayerItem& entry, uint8_t nTradeNo)
{
    if (entry.nPlace == pos_hand) {
        if (m_Hand != 0)
            return false;
        m_Hand = entry.nIdx;
        entry.nX = entry.nY = 0;
        return true;
    }
    if (entry.nPlace == pos_equip) {
        entry.nY = 0;
        // The part is only checked here; Add fills it through Equip once the entry exists.
        return IsPart(entry.nX) && m_EquipItem[entry.nX] == 0;
    }
    const int nRoom = RoomAt(entry.nPlace);
    if (nRoom == room_trade1 && nTradeNo != 0) {
        // Removal finds the items by their cells, so it has to come before ClearRoom wipes them.
        RemoveAllInOneRoom(nRoom);
        ClearRoom(nRoom);
    }
    const KItem& item = Item[entry.nIdx];
    return IsRoom(nRoom) && m_Room[nRoom].PlaceItem(entry.nX, entry.nY, entry.nIdx, item.GetWidth(), item.GetHeight());
}

int KItemList::Add(int nIdx, int nPlace, int nX, int nY, uint8_t nTradeNo)
{
    PlayerItem entry{nIdx, nPlace, nX, nY};
    // Occupy stands last because it alone changes something: an invalid slot, an item without a
    // server id or a full list is turned away before it.
    if (!IsItemSlot(nIdx) || Item[nIdx].m_dwID == 0 || FindFree() == 0 || !Occupy(entry, nTradeNo))
        return 0;

    // Asked again, since Occupy may just have freed the partner's entries and so changed which
    // entry comes first in the free list.
    const int nEntry = FindFree();
    m_Items[nEntry] = entry;
    m_FreeIdx.Remove(nEntry);
    m_UseIdx.Insert(nEntry);
    if (nPlace == pos_equip)
        Equip(nIdx, nX);

    KUiObjAtContRegion record = DescribeItem(nIdx, {nPlace, nX, nY});
    if (nPlace == pos_equiproom) {
        if (MenuState() == PLAYER_MENU_STATE_TRADING)
            record.nContainer = UOC_ITEM_TRADE_TEMP;
        else
            CoreDataChanged(GDCNI_COUNTING_ITEM);
    }
    CoreDataChanged(ChangeNotification(nPlace), ParamOf(record), 1);
    return nEntry;
}

// Gives up the place and leaves the entry alone. The size is read from the item, so this has to
// run before FreeEntry returns the slot to the pool. The one refusal is a partner's item outside a
// trade, whose cells stay as they are.
bool KItemList::Vacate(const PlayerItem& entry)
{
    const KItem& item = Item[entry.nIdx];
    if (entry.nPlace == pos_hand)
        m_Hand = 0;
    else if (entry.nPlace == pos_equip)
        UnEquip(entry.nIdx);
    else if (entry.nPlace != pos_trade1 || MenuState() == PLAYER_MENU_STATE_TRADING)
        m_Room[RoomAt(entry.nPlace)].PickUpItem(entry.nIdx, entry.nX, entry.nY, item.GetWidth(), item.GetHeight());
    else
        return false;
    return true;
}

void KItemList::FreeEntry(int nEntry)
{
    ItemSet.Remove(m_Items[nEntry].nIdx);
    m_Items[nEntry] = {};
    m_UseIdx.Remove(nEntry);
    m_FreeIdx.Insert(nEntry);
}

bool KItemList::Remove(int nGameIdx, bool bCount)
{
    const int nEntry = FindSame(nGameIdx);
    // A copy, because the place is still needed after FreeEntry has cleared the entry. When
    // nothing was found this reads entry 0, and the check below ends the call.
    const PlayerItem entry = m_Items[nEntry];
    if (nEntry == 0 || !Vacate(entry))
        return false;

    // Built while the slot still holds the item, whose size goes into the record.
    KUiObjAtContRegion record = DescribeItem(nGameIdx, {entry.nPlace, entry.nX, entry.nY});
    if (entry.nPlace == pos_hand)
        record.Obj.uGenre = CGOG_NOTHING;
    FreeEntry(nEntry);

    if (bCount && (entry.nPlace == pos_hand || entry.nPlace == pos_equiproom))
        CoreDataChanged(GDCNI_COUNTING_ITEM);
    CoreDataChanged(ChangeNotification(entry.nPlace), ParamOf(record), 0);
    return true;
}

void KItemList::RemoveAll()
{
    // Starts from the head each time, since the entry just handled has left the list. Remove
    // refuses a partner's item outside a trade; freeing its entry directly keeps the loop from
    // meeting it forever.
    while (const int nEntry = m_UseIdx.GetNext(0)) {
        if (!Remove(m_Items[nEntry].nIdx, false))
            FreeEntry(nEntry);
    }
    // The partner's items were freed without leaving their cells.
    ClearRoom(room_trade1);
}

void KItemList::RemoveAllInOneRoom(int nRoom)
{
    if (!IsRoom(nRoom))
        return;
    const KInventory& room = m_Room[nRoom];
    for (int x = 0; x < room.GetWidth(); ++x) {
        for (int y = 0; y < room.GetHeight(); ++y) {
            // An item of 2 x 2 cells is met at its first cell; once it is removed, its other three
            // cells read as empty.
            if (const int nIdx = room.FindItem(x, y); nIdx > 0)
                Remove(nIdx);
        }
    }
}

void KItemList::ClearRoom(int nRoom)
{
    if (IsRoom(nRoom))
        m_Room[nRoom].Clear();
}

// ---- Moving

void KItemList::SetEntryPos(int nIdx, const ItemPos& pos)
{
    // An index without an entry changes nothing, so ExchangeInRoom can pass an empty hand.
    if (const int nEntry = FindSame(nIdx))
        m_Items[nEntry] = {nIdx, pos.nPlace, pos.nX, pos.nY};
}

void KItemList::ExchangeItem(const ItemPos& SrcPos, const ItemPos& DesPos)
{
    const int nPlace = SrcPos.nPlace;
    if (nPlace != DesPos.nPlace || nPlace == pos_hand)
        return;
    if (nPlace < pos_hand || nPlace > pos_mail) {
        StandUp();
        return;
    }
    if (!IsPlaceOpen(nPlace, MenuState()))
        return;

    const int nDropped = m_Hand;
    const auto nTaken = nPlace == pos_equip ? ExchangeEquipment(SrcPos.nX, DesPos.nX) : ExchangeInRoom(SrcPos, DesPos);
    if (!nTaken)
        return;
    // With 7 in the hand and 9 at the source the answer is 9, and 7 now lies at the destination.
    // If 7 does not fit, the answer is 7 and the windows hear nothing. An empty hand over an empty
    // source also compares equal.
    if (*nTaken != nDropped) {
        m_Hand = *nTaken;
        SetEntryPos(m_Hand, {pos_hand, 0, 0});
        NotifyExchange(nDropped, m_Hand, SrcPos, DesPos);
    }
    StandUp();
}

std::optional<int> KItemList::ExchangeEquipment(int nSrcPart, int nDesPart)
{
    if (!IsPart(nSrcPart) || !IsPart(nDesPart))
        return std::nullopt;
    const int nOld = m_EquipItem[nSrcPart];
    // The old item comes off first, so that the destination can be free when both parts are the
    // same.
    if (nOld != 0 && !UnEquip(nOld, nSrcPart))
        return std::nullopt;
    // Nothing is worn over another item, which would drop out of the list of worn ones.
    if (m_Hand == 0 || (m_EquipItem[nDesPart] == 0 && CanEquip(m_Hand, nDesPart) && Equip(m_Hand, nDesPart)))
        return nOld;
    // The held item could not be worn, so the old one goes back on and the hand keeps what it has.
    Equip(nOld, nSrcPart);
    return m_Hand;
}

std::optional<int> KItemList::ExchangeInRoom(const ItemPos& SrcPos, const ItemPos& DesPos)
{
    KInventory& room = m_Room[RoomAt(SrcPos.nPlace)];
    const int nFound = room.FindItem(SrcPos.nX, SrcPos.nY);
    // A negative answer ends the exchange, while 0 is an empty cell and goes on: the held item may
    // still be put down.
    if (nFound < 0)
        return std::nullopt;
    const KItem& found = Item[nFound];
    // Lifted before the held item is placed, so that the destination may overlap the cells it
    // covered.
    if (nFound != 0 && !room.PickUpItem(nFound, SrcPos.nX, SrcPos.nY, found.GetWidth(), found.GetHeight()))
        return std::nullopt;

    const KItem& held = Item[m_Hand];
    if (m_Hand == 0 || room.PlaceItem(DesPos.nX, DesPos.nY, m_Hand, held.GetWidth(), held.GetHeight())) {
        // m_Hand is still the item just put down; ExchangeItem replaces it afterwards and sets the
        // entry of the one taken up.
        SetEntryPos(m_Hand, DesPos);
        return nFound;
    }
    // The placement failed, so the lifted item returns to the cells it came from.
    room.PlaceItem(SrcPos.nX, SrcPos.nY, nFound, found.GetWidth(), found.GetHeight());
    return m_Hand;
}

void KItemList::NotifyExchange(int nDropped, int nTaken, const ItemPos& SrcPos, const ItemPos& DesPos) const
{
    KUiObjAtContRegion dropped = DescribeItem(nDropped, DesPos);
    KUiObjAtContRegion taken = DescribeItem(nTaken, SrcPos);
    const bool bInBag = SrcPos.nPlace == pos_equiproom;
    if (bInBag && MenuState() == PLAYER_MENU_STATE_TRADING)
        dropped.nContainer = taken.nContainer = UOC_ITEM_TRADE_TEMP;
    else if (SrcPos.nPlace == pos_compound && !IsCrafting(MenuState()))
        dropped.nContainer = taken.nContainer = UOC_PUT_ITEM;
    // Slot 0 reads as equipment, so an empty hand asks for no count.
    const bool bRecount = bInBag && (Item[nDropped].GetGenre() != item_equip || Item[nTaken].GetGenre() != item_equip);

    // The closing 0 or 1 tells leaving from arriving. The taken item leaves the source and the
    // dropped one leaves the hand before either arrives, so the two are never reported in the hand
    // together.
    CoreDataChanged(GDCNI_OBJECT_CHANGED, ParamOf(taken), 0);
    CoreDataChanged(GDCNI_HOLD_OBJECT, ParamOf(dropped), 0);
    CoreDataChanged(GDCNI_HOLD_OBJECT, ParamOf(taken), 1);
    CoreDataChanged(GDCNI_OBJECT_CHANGED, ParamOf(dropped), 1);
    if (bRecount)
        CoreDataChanged(GDCNI_COUNTING_ITEM);
}

// ---- Searches

int KItemList::GetEquipment(int nPart) const
{
    return IsPart(nPart) ? m_EquipItem[nPart] : 0;
}

std::optional<ItemPos> KItemList::SearchPosition(int nWidth, int nHeight) const
{
    // Without this a size below one cell could still be answered with the empty hand.
    if (nWidth < 1 || nHeight < 1)
        return std::nullopt;
    if (const auto cell = m_Room[room_equipment].FindRoom(nWidth, nHeight))
        return ItemPos{pos_equiproom, cell->x, cell->y};
    return m_Hand == 0 ? std::optional(ItemPos{pos_hand, 0, 0}) : std::nullopt;
}

int KItemList::SearchID(uint32_t dwID, ItemPos* pPos) const
{
    if (m_PlayerIdx <= 0)
        return 0;
    for (int nEntry = m_UseIdx.GetNext(0); nEntry != 0; nEntry = m_UseIdx.GetNext(nEntry)) {
        const PlayerItem& entry = m_Items[nEntry];
        if (Item[entry.nIdx].m_dwID != dwID)
            continue;
        if (pPos)
            *pPos = {entry.nPlace, entry.nX, entry.nY};
        return entry.nIdx;
    }
    return 0;
}

PlayerItem* KItemList::GetFirstItem()
{
    m_nListCurIdx = m_UseIdx.GetNext(0);
    return m_nListCurIdx != 0 ? &m_Items[m_nListCurIdx] : nullptr;
}

PlayerItem* KItemList::GetNextItem()
{
    // At the end the cursor stays 0. Without the check GetNext(0) would start over at the first
    // entry.
    if (m_nListCurIdx != 0)
        m_nListCurIdx = m_UseIdx.GetNext(m_nListCurIdx);
    return m_nListCurIdx != 0 ? &m_Items[m_nListCurIdx] : nullptr;
}

std::vector<PlayerItem> KItemList::Entries() const
{
    std::vector<PlayerItem> entries;
    entries.reserve(static_cast<size_t>(m_UseIdx.GetCount()));
    for (int nEntry = m_UseIdx.GetNext(0); nEntry != 0; nEntry = m_UseIdx.GetNext(nEntry))
        entries.push_back(m_Items[nEntry]);
    return entries;
}

int KItemList::FindSame(int nGameIdx) const
{
    int nEntry = m_UseIdx.GetNext(0);
    while (nEntry != 0 && m_Items[nEntry].nIdx != nGameIdx)
        nEntry = m_UseIdx.GetNext(nEntry);
    return nEntry;
}

int KItemList::GetItemCount(int nDetailType, int nGenre, int nParti, int nLevel, int nPos, int nCheckLock) const
{
    if (nGenre != item_medicine && nGenre != item_task && nGenre != item_magicscript)
        return 0;
    int nCount = 0;
    // The walk includes unused entries. They point at slot 0, which reads as equipment, and the
    // check above has ruled that genre out.
    for (const PlayerItem& entry : m_Items) {
        const KItem& item = Item[entry.nIdx];
        if (entry.nPlace != nPos || item.GetGenre() != nGenre || item.GetDetailType() != nDetailType)
            continue;
        // A permanently locked item is skipped in the mode ITEM_COUNT_UNLOCKED, an item without
        // that lock in ITEM_COUNT_LOCKED. ITEM_COUNT_ALL equals neither, so it skips nothing.
        if (nCheckLock == (item.m_bLock & ITEM_LOCK_FOREVER ? ITEM_COUNT_UNLOCKED : ITEM_COUNT_LOCKED))
            continue;
        // Task items match by detail type alone. For the others the particular type counts too;
        // with a level of 0, stacks of 3 at level 1 and 5 at level 2 add up to 8.
        if (nGenre == item_task || (item.GetParticular() == nParti && (nLevel < 1 || item.GetLevel() == nLevel)))
            nCount += item.GetCount();
    }
    return nCount;
}

std::optional<tagPOINT> KItemList::CheckCanPlaceInEquipment(int nWidth, int nHeight, int nRoom) const
{
    return m_Room[nRoom >= 0 && nRoom <= room_trade ? nRoom : room_equipment].FindRoomByRows(nWidth, nHeight);
}

int KItemList::CalcFreeItemCellCount(int nRoom) const
{
    // The limit is lower than in CheckCanPlaceInEquipment: room_trade lies past room_compound and
    // so answers for the bag.
    return m_Room[nRoom >= 0 && nRoom <= room_compound ? nRoom : room_equipment].CalcFreeCellCount();
}

std::optional<RoomItem> KItemList::FindSameDetailTypeInEquipment(int nGenre, int nDetail) const
{
    return m_Room[room_equipment].FindSameDetailType(nGenre, nDetail);
}

int KItemList::Room2Pos(int nRoom)
{
    return IsRoom(nRoom) && nRoom != room_trade1 ? kRooms[nRoom].nPlace : pos_equiproom;
}

int KItemList::Pos2Room(int nPos)
{
    const int nRoom = RoomAt(nPos);
    // The hand and the worn equipment have no room, so they answer the bag as well.
    return IsRoom(nRoom) && nRoom != room_trade1 ? nRoom : room_equipment;
}

// ---- Money

void KItemList::SetMoney(int nMoney1, int nMoney2, int nMoney3)
{
    SetRoomMoney(room_equipment, nMoney1);
    SetRoomMoney(room_repository, nMoney2);
    SetRoomMoney(room_trade, nMoney3);

    // One record serves both windows: the storage reads the id, the bag the row.
    KUiObjAtContRegion record;
    record.Obj = {CGOG_MONEY, static_cast<uint32_t>(nMoney2)};
    record.Region.v = nMoney1;
    for (const int nContainer : {UOC_STORE_BOX, UOC_ITEM_TAKE_WITH}) {
        record.nContainer = nContainer;
        CoreDataChanged(GDCNI_OBJECT_CHANGED, ParamOf(record), 1);
    }
}

int KItemList::GetMoney(int nRoom) const
{
    return IsRoom(nRoom) ? m_Room[nRoom].GetMoney() : 0;
}

bool KItemList::AddMoney(int nRoom, int nMoney)
{
    return IsRoom(nRoom) && m_Room[nRoom].AddMoney(nMoney);
}

void KItemList::SetRoomMoney(int nRoom, int nMoney)
{
    // A negative amount is dropped here, which is what lets SetMoney leave one of its three rooms
    // as it is.
    if (IsRoom(nRoom) && nMoney >= 0)
        m_Room[nRoom].SetMoney(nMoney);
}

void KItemList::ExchangeMoney(int pos1, int pos2, int nMoney) const
{
    // A locked player sends nothing. Otherwise 0 asks for a deposit and 1 for a withdrawal; any
    // other pair of rooms is ignored, and the amounts held here do not change.
    if (Owner().m_bIsLock)
        return;
    if (pos1 == room_equipment && pos2 == room_repository)
        SendClientCmdStoreMoney(0, nMoney);
    else if (pos1 == room_repository && pos2 == room_equipment)
        SendClientCmdStoreMoney(1, nMoney);
}

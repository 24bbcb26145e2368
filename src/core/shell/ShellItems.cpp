/*
 * Turns slot numbers and interface objects into items, sorts items by type, and finds, counts and
 * moves what the local player owns. Lookups go through ItemAt, which gives null for an invalid
 * slot, so the lookups built on it can be tested the same way. Searches by place work on the
 * snapshot that ItemsAt takes of the player's item list. Moves check for free cells first and then
 * pass the request on.
 */
#include "core/shell/ShellItems.h"

#include "core/item/KBuySell.h"

namespace shell {

namespace {

constexpr int kNoPortalText = 1688;
constexpr uint8_t kMoveItemCode = 10;

bool Contains(std::initializer_list<int> values, int nValue)
{
    return std::ranges::find(values, nValue) != values.end();
}

} // namespace

KItem* ItemAt(intptr_t nSlot)
{
    return IsItemSlot(nSlot) ? &Item[nSlot] : nullptr;
}

KItem* ItemOf(const KUiGameObject& object)
{
    return object.uGenre == CGOG_ITEM ? ItemAt(object.uId) : nullptr;
}

KItem* Equipped(ITEM_PART ePart)
{
    return ItemAt(LocalPlayer().m_ItemList.GetEquipment(ePart));
}

KItem* HandItem()
{
    return ItemAt(LocalPlayer().m_ItemList.Hand());
}

bool IsOfDetail(const KItem& item, ITEMGENRE eGenre, std::initializer_list<int> details)
{
    return item.GetGenre() == eGenre && Contains(details, item.GetDetailType());
}

bool IsScriptItem(const KItem& item, int nDetail, std::initializer_list<int> particulars)
{
    return IsOfDetail(item, item_magicscript, {nDetail}) && Contains(particulars, item.GetParticular());
}

bool IsOfType(const KItem& item, int nGenre, int nDetail, int nParticular)
{
    const KItemCommonAttrib& attrib = item.m_CommonAttrib;
    return attrib.nItemGenre == nGenre && attrib.nDetailType == nDetail && attrib.nParticularType == nParticular;
}

bool IsPotion(const KItem& item)
{
    return IsOfDetail(item, item_medicine, {medicine_blood, medicine_mana, medicine_both, kGreatMedicine});
}

bool IsTownPortal(const KItem& item)
{
    return IsScriptItem(item, 1, {1266});
}

bool IsWorn(const KItem& item)
{
    // With a maximum of 40, a durability of 30 counts as worn, while 0 and 40 do not.
    return item.m_nCurrentDur >= 1 && item.m_nCurrentDur < item.GetMaxDurability();
}

// GetNextItem takes no argument, so the place in the walk is kept outside this loop. Copying the
// entries first lets the caller start another walk while it goes through them. Entries beyond the
// array's size are left out.
ItemsAt::ItemsAt(ITEM_POSITION ePlace)
{
    KItemList& list = LocalPlayer().m_ItemList;
    for (const PlayerItem* pEntry = list.GetFirstItem(); pEntry; pEntry = list.GetNextItem()) {
        if (pEntry->nPlace == ePlace && m_nCount < m_Items.size())
            m_Items[m_nCount++] = {pEntry->nIdx, {ePlace, pEntry->nX, pEntry->nY}};
    }
}

int RequireTownPortal()
{
    if (const auto portal = FindInBag(IsTownPortal))
        return portal->nSlot;
    LocalPlayer().Msg2Player(kNoPortalText, "");
    return 0;
}

std::optional<tagPOINT> FindFreeCells(int nWidth, int nHeight, INVENTORY_ROOM eRoom)
{
    return LocalPlayer().m_ItemList.CheckCanPlaceInEquipment(nWidth, nHeight, eRoom);
}

bool Fits(const KItem& item, INVENTORY_ROOM eRoom)
{
    return FindFreeCells(item.GetWidth(), item.GetHeight(), eRoom).has_value();
}

// The item only supplies the size to search for; it isn't passed to MoveItem. The caller must
// therefore hand in the item that is in the hand.
bool MoveHandItemTo(const KItem& item, INVENTORY_ROOM eRoom, ITEM_POSITION ePlace)
{
    const auto cell = FindFreeCells(item.GetWidth(), item.GetHeight(), eRoom);
    if (!cell)
        return false;
    const ItemPos pos{ePlace, cell->x, cell->y};
    LocalPlayer().MoveItem(pos, pos);
    return true;
}

void AskToMoveItem(const KItem& item, int nDestination)
{
    g_CoreShell.Send2Dword2Server(kMoveItemCode, item.m_dwID, static_cast<uint32_t>(nDestination));
}

int CarriedMoney()
{
    return LocalPlayer().m_ItemList.GetEquipmentMoney();
}

// An empty result means an unknown price type, which differs from owning 0 of a known one. Stones
// aren't a balance but items, counted in the bag by the type in BuySell.
std::optional<int64_t> Funds(intptr_t nPriceType)
{
    const auto& stone = BuySell.m_StoneParam;
    switch (nPriceType) {
    case pricetype_money: return CarriedMoney();
    case pricetype_bless: return LocalPlayer().m_nBless;
    case pricetype_accumulate: return LocalPlayer().m_nAccumulate;
    case pricetype_honor: return LocalPlayer().m_nHonor;
    case pricetype_newpoint: return LocalPlayer().m_nPlusPoint;
    case pricetype_stone: return CountInBag(stone.nGenre, stone.nDetail, stone.nParti);
    default: return std::nullopt;
    }
}

int CountInBag(int nGenre, int nDetail, int nParticular, int nLevel)
{
    // GetItemCount takes the detail type before the genre, the reverse of this function's own
    // order.
    return LocalPlayer().m_ItemList.GetItemCount(nDetail, nGenre, nParticular, nLevel, pos_equiproom);
}

} // namespace shell

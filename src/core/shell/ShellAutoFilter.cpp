// The auto-play's rules for items, and the steps that only search.
#include "core/shell/ShellAutoFilter.h"

#include "base/text/FixedField.h"
#include "core/item/KBuySell.h"
#include "core/item/KViewShop.h"
#include "core/shell/ShellItems.h"

namespace shell {

namespace {

// Judges items for auto-play and answers the steps that look for one. AutoSearchStep picks a
// predicate and runs it over one container or over the viewed stall; a hit comes back as the
// item's slot, with 0 for none, and the searches that take a KAutoItemSearch also fill its Found.
// MatchesFilter, IsSortable and IsWorthKeeping judge a single item for the caller. Both halves
// rest on HasAttribute and IsWanted, so a change to either alters what is found as well as what is
// kept.
bool IsJewellery(const KItem& item)
{
    return IsOfDetail(item, item_equip, {equip_ring, equip_amulet, equip_pendant});
}

// Both bounds are inclusive, and only the attribute's first value is compared. A type of 0 or less
// matches nothing, so an unset search type cannot hit an attribute slot that holds 0.
bool HasAttribute(const KItem& item, int nType, int nMin, int nMax)
{
    return nType > 0 && std::ranges::any_of(item.m_aryMagicAttrib, [&](const KMagicAttrib& attrib) {
               return attrib.nAttribType == nType && attrib.nValue[0] >= nMin && attrib.nValue[0] <= nMax;
           });
}

// Genre, level, series and count of the search play no part here.
bool HasWantedAttribute(const KItem& item, const KAutoItemSearch& search)
{
    return IsEquipment(item) && HasAttribute(item, search.nMagic, search.nMagicMin, search.nMagicMax);
}

/// Some scrolls come under two numbers.
bool IsTwinOf(const KItem& item, const KAutoItemSearch& search)
{
    // The item may carry either number, whichever was asked for: a search for detail 1, particular
    // 440 also accepts 2514.
    const auto isPair = [&](int nDetail, int nFirst, int nSecond) {
        return search.nDetail == nDetail && (search.nParticular == nFirst || search.nParticular == nSecond) &&
               IsScriptItem(item, nDetail, {nFirst, nSecond});
    };
    return search.nGenre == item_magicscript && (isPair(1, 440, 2514) || isPair(1, 123, 124) || isPair(2, 123, 124));
}

// An unset criterion lets everything through: a level or attribute below 1, or kAnySeries. The
// count is a minimum here, while IsStack wants it exact.
bool IsWanted(const KItem& item, const KAutoItemSearch& search)
{
    const KItemCommonAttrib& attrib = item.m_CommonAttrib;
    return (IsOfType(item, search.nGenre, search.nDetail, search.nParticular) || IsTwinOf(item, search)) &&
           (search.nLevel < 1 || attrib.nLevel == search.nLevel) &&
           (search.nSeries == KAutoItemSearch::kAnySeries || attrib.nSeries == search.nSeries) &&
           attrib.nCount >= search.nCount &&
           (search.nMagic < 1 || HasAttribute(item, search.nMagic, search.nMagicMin, search.nMagicMax));
}

bool IsWantedFromStall(const KItem& item, const KAutoItemSearch& search)
{
    return IsNormal(item) && IsWanted(item, search);
}

bool IsStack(const KItem& item, const KAutoItemSearch& search)
{
    return IsOfType(item, search.nGenre, search.nDetail, search.nParticular) && item.GetCount() == search.nCount;
}

bool IsNormalStack(const KItem& item, const KAutoItemSearch& search)
{
    return IsNormal(item) && IsStack(item, search);
}

bool IsExactly(const KItem& item, const KAutoItemSearch& search)
{
    return IsStack(item, search) && item.GetLevel() == search.nLevel && item.GetSeries() == search.nSeries;
}

bool IsWantedByErrand(const KItem& item, const KAutoKeepRules& rules)
{
    // The values go in by position, so their order must follow the fields of KAutoItemSearch.
    const KAutoItemSearch wanted{rules.nGenre, rules.nDetail, rules.nParticular, rules.nLevel,   rules.nSeries,
                                 rules.nCount, rules.nMagic,  rules.nMagicMin,   rules.nMagicMax};
    // The genre doubles as a switch: kAttributeWanted is no real genre but asks for a match by
    // attribute alone.
    return rules.nGenre == KAutoKeepRules::kAttributeWanted ? HasWantedAttribute(item, wanted) : IsWanted(item, wanted);
}

// ---- Searching

using Matcher = bool (*)(const KItem&, const KAutoItemSearch&);

// Codes outside the box range fall back to the bag. Inside it the offset carries over, so
// AUTO_PLACE_BOX1 + 1 becomes pos_expandbox + 1; both enums must keep their boxes in the same
// order.
ITEM_POSITION PositionOfPlace(intptr_t nPlace)
{
    const bool bBox = nPlace >= AUTO_PLACE_BOX1 && nPlace <= AUTO_PLACE_EXTRA_ROOM;
    return bBox ? static_cast<ITEM_POSITION>(pos_expandbox + (nPlace - AUTO_PLACE_BOX1)) : pos_equiproom;
}

// Runs only on a hit, so after a failed search Found still holds what it held before and the
// caller must go by the returned slot.
int Report(KAutoItemSearch& search, int nSlot, int nX, int nY)
{
    const KItem& item = Item[nSlot];
    search.Found = {item.m_dwID, item.GetWidth(), item.GetHeight(), static_cast<int32_t>(item.m_Priced), nX, nY};
    return nSlot;
}

int SearchOwned(KAutoItemSearch& search, ITEM_POSITION ePlace, Matcher matches)
{
    const auto found = FindAt(ePlace, [&](const KItem& item) { return matches(item, search); });
    return found ? Report(search, found->nSlot, found->Pos.nX, found->Pos.nY) : 0;
}

int SearchStall(KAutoItemSearch& search, Matcher matches)
{
    for (const auto& entry : g_cViewShop.m_ItemId) {
        const KItem* pItem = ItemAt(entry.nIdx);
        // The limit is given in units of kAutoMoneyUnit, the price in single coins. A price equal
        // to the limit passes, and the first match in stall order wins, not the cheapest.
        if (pItem && pItem->m_Priced <= search.nMaxPrice * kAutoMoneyUnit && matches(*pItem, search))
            return Report(search, entry.nIdx, entry.nX, entry.nY);
    }
    return 0;
}

int Search(uintptr_t uStep, KAutoItemSearch& search)
{
    const ITEM_POSITION ePlace = PositionOfPlace(search.nPlace);
    const bool bInStall = search.nPlace == AUTO_PLACE_VIEWED_SHOP;
    switch (uStep) {
    case AUTO_FIND_EXACT_ITEM: return SearchOwned(search, ePlace, IsExactly);
    // Looks in the bag whatever place the search names.
    case AUTO_FIND_BAG_STACK: return SearchOwned(search, pos_equiproom, IsNormalStack);
    case AUTO_FIND_BY_ATTRIBUTE:
        return bInStall ? SearchStall(search, HasWantedAttribute) : SearchOwned(search, ePlace, HasWantedAttribute);
    default: return bInStall ? SearchStall(search, IsWantedFromStall) : SearchOwned(search, ePlace, IsWanted);
    }
}

bool IsErrandToken(const KItem& item)
{
    return IsOfDetail(item, item_task, {1326});
}

bool IsErrandPiece(const KItem& item)
{
    return IsOfDetail(item, item_task, {353});
}

int FindSlot(intptr_t nPlace, bool (*matches)(const KItem&))
{
    const auto found = FindAt(PositionOfPlace(nPlace), matches);
    return found ? found->nSlot : 0;
}

int ListBagNames(TeskPickName& list)
{
    const std::span names(list.szName);
    size_t nCount = 0;
    for (const OwnedItem& owned : ItemsAt(pos_equiproom)) {
        const KItemCommonAttrib& attrib = owned.Get().m_CommonAttrib;
        const std::string_view name = attrib.szItemName;
        const bool bListable = attrib.nItemGenre == item_medicine || attrib.nItemGenre == item_task ||
                               attrib.nItemGenre == item_magicscript;
        // Several stacks of one name give one entry. Once the array is full, further names are
        // dropped; entries past the returned count are not written.
        if (bListable && nCount < names.size() &&
            std::ranges::none_of(names.first(nCount), [&](auto& listed) { return FieldText(listed) == name; }))
            SetField(names[nCount++], name);
    }
    return static_cast<int>(nCount);
}

// pValues is both input and output: its first int is the ware's index and is overwritten by the
// answer. The caller needs room for two ints for the size, five for the other step.
bool DescribeWare(uintptr_t uStep, int* pValues)
{
    const KItem* pWare = pValues ? BuySell.GetItem(*pValues) : nullptr;
    if (!pWare)
        return false;
    const KItemCommonAttrib& ware = pWare->m_CommonAttrib;
    const auto answer = [&](std::initializer_list<int> values) { std::ranges::copy(values, pValues); };
    if (uStep == AUTO_SHOP_ITEM_SIZE)
        answer({ware.nWidth, ware.nHeight});
    else
        answer({ware.nItemGenre, ware.nDetailType, ware.nParticularType, ware.nLevel, ware.nSeries});
    return true;
}

// Only the ware at index 0 is looked at, so a horse further down the list does not count.
bool ShopSellsHorses()
{
    const KItem* pFirst = BuySell.GetItem(0);
    return pFirst && IsNormal(*pFirst) && IsOfDetail(*pFirst, item_equip, {equip_horse});
}

} // namespace

bool MatchesFilter(const KItem& item, std::span<const TeskAutoFilterList> filters)
{
    constexpr int kLeast = std::numeric_limits<int>::min(), kMost = std::numeric_limits<int>::max();
    for (const TeskAutoFilterList& filter : filters) {
        // The first entry with attribute 0 ends the list. It must not return, because the check
        // after the loop applies even to an empty list.
        if (filter.nMagic == 0)
            break;
        // The value must exceed the filter's, and HasAttribute includes its lower bound, hence the
        // + 1: a filter value of 10 accepts 11 and up.
        if (HasAttribute(item, filter.nMagic, filter.nValue + 1, kMost))
            return true;
    }
    return HasAttribute(item, magic_allskill_v, kLeast, kMost);
}

bool IsSortable(const KItem& item, const KAutoSortRules& rules)
{
    return IsEquipment(item) && IsNormal(item) && item.GetDetailType() < equip_horse && !IsLocked(item) &&
           item.m_dwID != rules.dwSparedID && !(rules.bKeepJewellery && IsJewellery(item));
}

bool IsWorthKeeping(const KItem& item, const KAutoKeepRules& rules)
{
    // The division by 4 drops the remainder before the percentage is taken: price 1003 at rate 50
    // gives 250, then 125. A limit of 125 does not keep that item, since the value must exceed it.
    // The 64-bit type keeps the product from overflowing.
    const int64_t nSaleValue = int64_t{item.m_CommonAttrib.nPrice / 4} * ItemSet.m_sRepairParam.nSaleRate / 100;
    // One reason is enough to keep the item. The limits count only when their flag is set, but a
    // lock, a filter match or the errand's wish always does.
    return (rules.bKeepJewellery && IsJewellery(item)) || (rules.bCheckPrice && nSaleValue > rules.nPriceLimit) ||
           (rules.bCheckLevel && item.GetLevel() > rules.nLevelLimit) || IsLocked(item) ||
           MatchesFilter(item, rules.aFilter) || IsWantedByErrand(item, rules);
}

bool IsErrandGift(const KItem& item)
{
    return IsOfDetail(item, item_task, {238, 239, 240});
}

// An empty answer means the step is not one of these, which differs from 0, a step that ran and
// found nothing. Depending on the step, nParam is a place code or a pointer; a null pointer gives
// 0.
Answer AutoSearchStep(uintptr_t uStep, intptr_t nParam)
{
    switch (uStep) {
    case AUTO_LIST_BAG_NAMES: return nParam ? ListBagNames(ParamRef<TeskPickName>(nParam)) : 0;
    case AUTO_FIND_ERRAND_TOKEN: return FindSlot(nParam, IsErrandToken);
    case AUTO_FIND_ERRAND_PIECE: return FindSlot(nParam, IsErrandPiece);
    case AUTO_FIND_ERRAND_GIFT: return FindSlot(nParam, IsErrandGift);
    case AUTO_COUNT_ERRAND_PIECES:
        return std::ranges::count_if(ItemsAt(PositionOfPlace(nParam)), IsErrandPiece, &OwnedItem::Get);
    case AUTO_SHOP_ITEM_INFO:
    case AUTO_SHOP_ITEM_SIZE: return DescribeWare(uStep, ParamAs<int>(nParam));
    case AUTO_SHOP_SELLS_HORSES: return ShopSellsHorses();
    case AUTO_FIND_EXACT_ITEM:
    case AUTO_FIND_BY_ATTRIBUTE:
    case AUTO_FIND_WANTED_ITEM:
    case AUTO_FIND_BAG_STACK: return nParam ? Search(uStep, ParamRef<KAutoItemSearch>(nParam)) : 0;
    default: return std::nullopt;
    }
}

} // namespace shell

// What the windows read of items, shops and their descriptions.
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/item/KBuySell.h"
#include "core/item/KViewItem.h"
#include "core/item/KViewShop.h"
#include "core/item/TeskMarket.h"
#include "core/player/PlayerShop.h"
#include "core/shell/CompanionItems.h"
#include "core/shell/ItemLink.h"
#include "core/shell/ShellItems.h"
#include "core/skill/KSkill.h"
#include "core/skill/KSkillManager.h"
#include "core/skill/KThiefSkill.h"

namespace shell {

namespace {

using BoxObject = const KUiObjAtContRegion;

// ---- Descriptions

std::string Describe(const KItem* pItem, KItemDescOptions options = {})
{
    // The options come in by value, so filling in the default currency name leaves the caller's
    // copy unchanged. A caller that names its own currency keeps it.
    if (options.szPriceName.empty())
        options.szPriceName = "lượng"_tcvn;
    return pItem ? pItem->GetDesc(options) : std::string();
}

// The skill's style picks the source of the text. Styles from SKILL_SS_Missles to
// SKILL_SS_PassivityNpcState are described at the player's own level. Other styles yield text only
// if the skill object turns out to be a KThiefSkill, and an empty string otherwise.
std::string DescribeSkill(int nSkillID, bool bWithNextLevel)
{
    if (!IsSkillId(nSkillID))
        return {};
    const int nStyle = g_SkillManager.GetSkillStyle(nSkillID);
    // The range test relies on the order of the style enumerators: one placed between these two is
    // described by KSkill::GetDesc as well. A negative level from the skill list is raised to 0.
    if (nStyle >= SKILL_SS_Missles && nStyle <= SKILL_SS_PassivityNpcState)
        return KSkill::GetDesc(nSkillID, std::max(MyNpc().m_SkillList.GetLevel(nSkillID), 0), MyIndex(),
                               bWithNextLevel);
    // The cast gives null both for a missing skill and for one of another class, so a single test
    // covers both.
    const auto* pThiefSkill = dynamic_cast<const KThiefSkill*>(g_SkillManager.GetSkill(nSkillID, 1));
    return pThiefSkill ? pThiefSkill->GetDesc() : std::string();
}

bool KeepsStall()
{
    return MyNpc().m_nState == PLAYER_MENU_STATE_ACTIVED_SALE;
}

// The container the item lies in decides which options its text gets. An item carried in the bag
// counts as priced while the player's stall is active, or whenever it has a price of its own.
std::string DescribeItem(int nSlot, int nContainer)
{
    const KItem* pItem = ItemAt(nSlot);
    if (!pItem)
        return {};
    switch (nContainer) {
    case UOC_ITEM_TAKE_WITH: return Describe(pItem, {.bPriced = KeepsStall() || pItem->m_Priced != 0});
    case UOC_EQUIPTMENT:
        return Describe(pItem, {.nPrice = 1, .nActiveAttrib = LocalPlayer().m_ItemList.GetActiveAttribNum(nSlot)});
    case UOC_PLAYER_SHOP: return Describe(pItem, {.bPriced = true});
    default: return Describe(pItem);
    }
}

// The genre settles what uId means: a skill id for the skill genres, a slot for CGOG_ITEM, an
// index into the shop's wares for CGOG_NPCSELLITEM. The same number under another genre names
// something else.
std::string DescribeObject(BoxObject& object)
{
    const int nId = static_cast<int>(object.Obj.uId);
    switch (object.Obj.uGenre) {
    case CGOG_SKILL:
    case CGOG_SKILL_FIGHT:
    case CGOG_SKILL_LIVE:
    // A skill on the shortcut bar is described without its next level; the other skill genres
    // include it.
    case CGOG_SKILL_SHORTCUT: return DescribeSkill(nId, object.Obj.uGenre != CGOG_SKILL_SHORTCUT);
    case CGOG_ITEM: return DescribeItem(nId, object.nContainer);
    case CGOG_NPCSELLITEM: return Describe(BuySell.GetItem(nId));
    default: return {};
    }
}

// Builds the text of a shop ware with the price the player would see. Prices in money rise by the
// map's rate in percent: 1000 at a rate of 10 becomes 1000 + 1000 * 10 / 100 = 1100. Prices of
// another type stay as they are.
std::string DescribeWare(int nIndex)
{
    // Held in 64 bits because the product with the rate can leave the range of an int before it is
    // divided by 100. The result is capped at INT32_MAX when it goes into the options.
    int64_t nPrice = BuySell.GetItemPrice(nIndex);
    if (LocalPlayer().m_BuyInfo.m_btPriceType == pricetype_money)
        nPrice += nPrice * LocalPlayer().m_TempMapRate / 100;
    const KItem* pWare = BuySell.GetItem(nIndex);
    return !pWare ? std::string()
                  : pWare->GetDesc({.bShowPrice = true,
                                    .nPrice = static_cast<int>(std::min<int64_t>(nPrice, INT32_MAX)),
                                    .szPriceName = LocalPlayer().m_BuyInfo.m_szPrice,
                                    .nMarketDate = BuySell.GetMinTime(nIndex),
                                    .bNpcShop = true});
}

// An index without a ware gives an empty text, since Describe checks the pointer. The currency is
// named here, so the default name doesn't apply.
std::string DescribeMallWare(int nIndex, int nTab)
{
    return Describe(SuperMarket.GetItem(nIndex, nTab),
                    {.bShowPrice = true,
                     .nPrice = SuperMarket.GetItemPrice(nIndex, nTab),
                     .szPriceName = "Xu",
                     .nMarketDate = static_cast<int>(SuperMarket.GetItemDate(nIndex, nTab)),
                     .bNpcShop = true});
}

std::string DescribeCompanionItem(int nSlot)
{
    // A negative answer from CpnItemActive counts as no active attributes. The hint is then added
    // to the finished text in place, so it must come after the description.
    std::string text = Describe(ItemAt(nSlot), {.nActiveAttrib = std::max(CpnItemActive(nSlot), 0)});
    CpnAppendActiveHint(nSlot, text);
    return text;
}

// Starts from the options of an ordinary sale and lets the container adjust them. Some containers
// leave early with a text that drops the sale price altogether.
std::string DescribeItemForSale(int nSlot, int nContainer)
{
    const KItem* pItem = ItemAt(nSlot);
    if (!pItem)
        return {};

    // The sale price is a quarter of the base price, rounded down: 1000 gives 250, and 7 gives 1.
    KItemDescOptions sale{.bShowPrice = true, .nPrice = pItem->m_CommonAttrib.nPrice / 4};
    switch (nContainer) {
    case UOC_ITEM_TAKE_WITH:
        // While the player is giving items away, the sale price is shown only if the interface
        // answers that it is setting prices. The state is tested first, so the interface isn't
        // called in other states.
        if (LocalPlayer().IsState(PLAYER_MENU_STATE_GIVE_ITEM) &&
            CoreDataChanged(GDCNI_SET_UI_STATUS, 0, 1) != UIS_S_SET_PRICE)
            return Describe(pItem);
        sale.bPriced = true;
        break;
    case UOC_EQUIPTMENT: sale.nActiveAttrib = LocalPlayer().m_ItemList.GetActiveAttribNum(nSlot); break;
    case UOC_PLAYER_SHOP: return Describe(pItem, {.bPriced = true});
    case UOC_ORTHER: return DescribeCompanionItem(nSlot);
    default: break;
    }
    return Describe(pItem, sale);
}

// Wares and plain items take separate paths to a price; every other genre falls back to the text
// without one. For the super shop Region.h is read as the tab number, not as a cell.
std::string DescribeWithPrice(BoxObject& object)
{
    const int nId = static_cast<int>(object.Obj.uId);
    if (object.Obj.uGenre == CGOG_NPCSELLITEM)
        return DescribeWare(nId);
    if (object.Obj.uGenre != CGOG_ITEM)
        return DescribeObject(object);
    return object.nContainer == UOC_SUPER_SHOP ? DescribeMallWare(nId, object.Region.h)
                                               : DescribeItemForSale(nId, object.nContainer);
}

// ---- Lists

/// Fills a caller's array as far as it reaches; without an array it only counts.
class ObjectList {
public:
    // The flag is kept beside the span because an empty span alone can't tell a missing array from
    // one with no capacity. The first must count on, the second must not.
    ObjectList(uintptr_t uParam, intptr_t nCapacity)
        : m_Entries(ParamArray<KUiObjAtRegion>(uParam, nCapacity)), m_bOnlyCounts(uParam == 0)
    {
    }

    // Once a given array is full, further objects are dropped and the count stays put. Four calls
    // on an array of three leave a count of 3; without an array they leave 4.
    void Add(CORE_GAME_OBJ_GENRE eGenre, uint32_t uId, KUiRegion region)
    {
        if (m_nCount < m_Entries.size()) {
            m_Entries[m_nCount].Obj.uGenre = eGenre;
            m_Entries[m_nCount].Obj.uId = uId;
            m_Entries[m_nCount++].Region = region;
        } else if (m_bOnlyCounts) {
            ++m_nCount;
        }
    }

    // Item is indexed without a check, so nSlot has to be a valid slot number by the time it gets
    // here.
    void AddItem(int nSlot, int h, int v)
    {
        Add(CGOG_ITEM, static_cast<uint32_t>(nSlot), {h, v, Item[nSlot].GetWidth(), Item[nSlot].GetHeight()});
    }

    intptr_t Count() const { return static_cast<intptr_t>(m_nCount); }

private:
    std::span<KUiObjAtRegion> m_Entries;
    bool m_bOnlyCounts;
    size_t m_nCount = 0;
};

intptr_t ListItems(ITEM_POSITION ePlace, ObjectList list)
{
    // For the store room the first entry is the money, with the amount in uId. It takes up an
    // entry like an item does: a room with 5 items counts as 6.
    if (ePlace == pos_repositoryroom)
        list.Add(CGOG_MONEY, static_cast<uint32_t>(LocalPlayer().m_ItemList.GetMoney(room_repository)), {});
    for (const OwnedItem& owned : ItemsAt(ePlace))
        list.AddItem(owned.nSlot, owned.Pos.nX, owned.Pos.nY);
    return list.Count();
}

// Writes one entry per part, in part order, so the caller's array must have itempart_num entries;
// no capacity is passed in to check against. Without an array the answer is 0, not a count.
intptr_t ListEquipment(std::span<const int, itempart_num> slots, uintptr_t uParam)
{
    if (uParam == 0)
        return 0;
    ObjectList list(uParam, itempart_num);
    for (int nPart = 0; nPart < itempart_num; ++nPart) {
        // Empty parts are listed too, as CGOG_NOTHING, so entry i belongs to slots[i]. Region.v
        // carries the part's number as converted by PartConvert.
        if (IsItemSlot(slots[nPart]))
            list.AddItem(slots[nPart], 0, PartConvert[nPart]);
        else
            list.Add(CGOG_NOTHING, 0, {.v = PartConvert[nPart]});
    }
    return list.Count();
}

intptr_t ListViewedShop(uintptr_t uParam, intptr_t nParam)
{
    // With no array, a non-zero nParam is the address of a text buffer that receives the shop's
    // name. In the other cases it is the capacity, and two zeros ask for the count.
    if (uParam == 0 && nParam != 0) {
        SetText(nParam, g_cViewShop.m_szName);
        return 0;
    }
    ObjectList list(uParam, nParam);
    for (const PlayerShItem& entry : g_cViewShop.m_ItemId) {
        if (IsItemSlot(entry.nIdx))
            list.AddItem(entry.nIdx, entry.nX, entry.nY);
    }
    return list.Count();
}

// Packs the wares into pages in index order, using the room as a scratch grid. A ware that finds
// no place starts a new page, and earlier pages aren't revisited even if a smaller ware would
// still fit there. Afterwards the room holds the last page. The answer is the number of wares.
int LayOutWares(uintptr_t uParam, KInventory& room)
{
    room.Clear();
    int nPage = 0;
    int nIndex = 0;
    for (KUiObjAtContRegion& entry : ParamArray<KUiObjAtContRegion>(uParam, BuySell.GetMaxItem())) {
        const KItem& ware = *BuySell.GetItem(nIndex);
        auto cell = room.FindRoom(ware.GetWidth(), ware.GetHeight());
        // The cleared room isn't searched again: the ware goes straight to the top left cell. This
        // presumes that it fits into an empty room.
        if (!cell) {
            room.Clear();
            ++nPage;
            cell = tagPOINT{};
        }
        // A room takes 0 for an empty cell.
        room.PlaceItem(cell->x, cell->y, nIndex + 1, ware.GetWidth(), ware.GetHeight());
        entry.Obj.uGenre = CGOG_NPCSELLITEM;
        // The object's id is the index counted from 0, while the room was given the index plus
        // one: the first ware is 0 here and 1 in the room. The increment has to stay after
        // PlaceItem.
        entry.Obj.uId = static_cast<uint32_t>(nIndex++);
        entry.Region = {cell->x, cell->y, ware.GetWidth(), ware.GetHeight()};
        entry.nContainer = nPage;
    }
    return BuySell.GetMaxItem();
}

// Without an array the answer is the number of wares in the tab; after filling one it is 0. A
// caller therefore has to ask for the count in a call of its own.
int ListMallWares(uintptr_t uParam, int nTab)
{
    int nIndex = 0;
    for (KUiObjAtContRegion& entry : ParamArray<KUiObjAtContRegion>(uParam, SuperMarket.GetCount(nTab))) {
        entry.Obj.uGenre = CGOG_ITEM;
        entry.Obj.uId = static_cast<uint32_t>(nIndex);
        // Region holds no rectangle here but the market index, the price and the tab. The old
        // price travels in nContainer below, whose line also moves nIndex on and so must come
        // last.
        entry.Region = {SuperMarket.GetMarketIdx(nIndex, nTab), SuperMarket.GetItemPrice(nIndex, nTab), nTab, 0};
        entry.nContainer = SuperMarket.GetOldPrice(nIndex++, nTab);
    }
    return uParam == 0 ? SuperMarket.GetCount(nTab) : 0;
}

// Gathers the bag's potions into one entry per detail type, particular type and level, and answers
// how many entries it filled. Stacks of 5 and 3 of the same potion become one entry with a count
// of 8.
intptr_t ListPotions(std::span<KCpnPotionInfo> groups)
{
    // Marks the end of the filled entries. The search stops here, because what lies beyond is
    // still the caller's old data.
    auto end = groups.begin();
    for (const OwnedItem& owned : ItemsAt(pos_equiproom)) {
        const KItem& item = owned.Get();
        if (!IsPotion(item))
            continue;
        const auto group = std::find_if(groups.begin(), end, [&](const KCpnPotionInfo& known) {
            return IsOfType(item, item_medicine, known.nDetail, known.nParticular) && item.GetLevel() == known.nLevel;
        });
        // Reached when the potion is of a new kind and the array is full. The loop goes on, since
        // later items may still belong to a kind already listed.
        if (group == groups.end())
            continue;
        // The members left out of the braces are reset, so nCount starts afresh. Only end moves
        // on; group still points at the new entry, which gets its name and count below.
        if (group == end) {
            *end++ = {owned.nSlot, item.GetDetailType(), item.GetParticular(), item.GetLevel()};
            SetField(group->szName, item.GetName());
        }
        // An item that reports a count below 1 is still one item.
        group->nCount += std::max(item.GetCount(), 1);
    }
    return end - groups.begin();
}

// nParam packs two numbers: the capacity in the low 16 bits and the equipment part in the 8 bits
// above them. 0x00030020 means 32 entries for part 3.
intptr_t ListEquipCandidates(uintptr_t uParam, intptr_t nParam)
{
    const auto candidates = ParamArray<KCpnEquipCand>(uParam, nParam & 0xFFFF);
    const int nPart = nParam >> 16 & 0xFF;
    // Candidates for the second ring are looked up under the first, because GetEquipPlace is
    // compared with a single place for each detail type.
    const int nPlace = nPart == itempart_ring2 ? itempart_ring1 : nPart;

    auto end = candidates.begin();
    for (const OwnedItem& owned : ItemsAt(pos_equiproom)) {
        const KItem& item = owned.Get();
        // The test for a full array comes first, so end is not written through once it has reached
        // the last entry.
        if (end != candidates.end() && IsEquipment(item) && KItemList::GetEquipPlace(item.GetDetailType()) == nPlace) {
            end->nItemIdx = owned.nSlot;
            SetField(end++->szName, item.GetName());
        }
    }
    return end - candidates.begin();
}

// ---- Prices

void Quote(KUiItemBuySelInfo& info, const KItem& item, int64_t nPrice)
{
    SetField(info.szItemName, item.GetName());
    info.nPrice = static_cast<int32_t>(std::min<int64_t>(nPrice, INT32_MAX));
}

const KItem* ItemOrWare(const KUiGameObject& object)
{
    return object.uGenre == CGOG_NPCSELLITEM ? BuySell.GetItem(static_cast<int>(object.uId)) : ItemOf(object);
}

// Fills in the name and price and answers whether the trade can go ahead. An item in a player's
// shop is quoted even when it has no price, but the answer is then false.
bool QuoteTrade(BoxObject& object, KUiItemBuySelInfo& info)
{
    const KItem* pItem = ItemOrWare(object.Obj);
    if (!pItem)
        return false;
    if (object.nContainer == UOC_PLAYER_SHOP) {
        Quote(info, *pItem, pItem->m_Priced);
        return pItem->m_Priced != 0;
    }
    // The quarter is rounded down per piece, before the count comes in. Ten pieces with a base
    // price of 103 at a sale rate of 50 give 10 * 25 = 250, then 250 * 50 / 100 = 125. The clamp
    // on the rate keeps the payment between nothing and the full value.
    const int64_t nFullValue = int64_t{pItem->GetCount()} * (pItem->m_CommonAttrib.nPrice / 4);
    Quote(info, *pItem,
          object.nContainer == UOC_NPC_SHOP ? BuySell.GetItemPrice(static_cast<int>(object.Obj.uId))
                                            : nFullValue * std::clamp(ItemSet.m_sRepairParam.nSaleRate, 0, 100) / 100);
    return true;
}

// Splitting needs an empty hand, a stackable item of one of these three genres, and at least two
// pieces.
bool CanSplit(const KItem& item)
{
    const int nGenre = item.GetGenre();
    return !HandItem() && (nGenre == item_medicine || nGenre == item_task || nGenre == item_magicscript) &&
           item.m_CommonAttrib.nStack != 0 && item.GetCount() > 1;
}

bool QuoteOwnItem(unsigned uDataId, BoxObject& object, KUiItemBuySelInfo& info)
{
    const KItem* pItem = ItemOf(object.Obj);
    if (!pItem || object.nContainer == UOC_NPC_SHOP)
        return false;

    switch (uDataId) {
    // The price is written even if the item can't be repaired, so the caller must go by the answer
    // and not by the price.
    case GDI_REPAIR_ITEM_PRICE: Quote(info, *pItem, pItem->GetRepairPrice()); return pItem->CanBeRepaired();
    case GDI_GET_ITEM_PRICED: Quote(info, *pItem, pItem->m_Priced); return true;
    default:
        if (!CanSplit(*pItem))
            return false;
        // For the split query nPrice carries the number of pieces rather than money: a stack of 7
        // is reported as 7.
        Quote(info, *pItem, pItem->GetCount());
        return true;
    }
}

// ---- Single items

int SuitsPlayer(BoxObject& object)
{
    if (object.Obj.uGenre != CGOG_ITEM && object.Obj.uGenre != CGOG_NPCSELLITEM)
        return IIEP_NORMAL;
    const KItem* pItem = ItemOrWare(object.Obj);
    // Something that isn't equipment answers -1, apart from the two IIEP values. SuitsPosition
    // answers IIEP_NORMAL in the same case.
    if (!pItem || !IsEquipment(*pItem))
        return -1;
    return LocalPlayer().m_ItemList.CanEquip(*pItem, -1) ? IIEP_NORMAL : IIEP_NOT_USEABLE;
}

// Here nContainer is a position in the equipment window, which the table turns into a part. The
// range check guards the table's index; positions outside it count as normal.
int SuitsPosition(BoxObject& object)
{
    const KItem* pItem = ItemOf(object.Obj);
    if (!pItem || !IsEquipment(*pItem) || object.nContainer < 0 || object.nContainer >= itempart_num)
        return IIEP_NORMAL;
    return LocalPlayer().m_ItemList.CanEquip(*pItem, PartOfEquipPosition[object.nContainer]) ? IIEP_NORMAL
                                                                                             : IIEP_NOT_USEABLE;
}

// The item must fit a single cell. Medicines then qualify by genre, while script items also need
// their bShortKey mark.
bool FitsQuickSlot(const KItem* pItem)
{
    return pItem && pItem->GetWidth() <= 1 && pItem->GetHeight() <= 1 &&
           (pItem->GetGenre() == item_medicine ||
            (pItem->GetGenre() == item_magicscript && pItem->m_CommonAttrib.bShortKey));
}

// Compares addresses, so it finds this very item and not another of the same type. An invalid slot
// gives null, which no item in the bag can match.
bool IsInBag(const KUiGameObject& object)
{
    const KItem* pSought = ItemAt(object.uId);
    return FindInBag([&](const KItem& item) { return &item == pSought; }).has_value();
}

// The flag decides what nParam is: the address of an item record when adding, a slot number when
// freeing. A number that isn't a slot is ignored.
int AddOrFreeTemporary(bool bAdd, intptr_t nParam)
{
    if (bAdd)
        return nParam ? AddLinkedItem(ParamRef<const PostMsgItem>(nParam)) : 0;
    if (IsItemSlot(nParam))
        ItemSet.Remove(static_cast<int>(nParam));
    return 0;
}

/// The queries whose N is an item.
bool ReadItem(unsigned uDataId, uintptr_t uParam, const KItem* pItem)
{
    if (!pItem || uParam == 0)
        return false;
    switch (uDataId) {
    case GDI_ITEM_NAME: SetText(uParam, pItem->GetName()); return false;
    case GDI_CHAT_ITEM_IMAGE:
        SetText(uParam, pItem->m_CommonAttrib.szImageName);
        return !pItem->m_CommonAttrib.szImageName.empty();
    // The link is written before the genre is tested, so the record is filled even when the answer
    // is false.
    default: ParamRef<PostMsgItem>(uParam) = MakeItemLink(*pItem); return pItem->GetGenre() != item_number;
    }
}

void ReadMallName(uintptr_t uParam, std::span<const int> tabAndIndex)
{
    // The pair holds the tab first and the index second, while GetItem takes them the other way
    // round.
    if (const KItem* pWare = tabAndIndex.empty() ? nullptr : SuperMarket.GetItem(tabAndIndex[1], tabAndIndex[0]))
        SetText(uParam, pWare->GetName());
}

int CopyMallWare(int nTab, int nIndex)
{
    const KItem* pWare = SuperMarket.GetItem(nIndex, nTab);
    return pWare ? ItemSet.Add(*pWare) : 0;
}

// bCoins outweighs nKind. GetExtPointItem gets true only for the locked coins, which are asked for
// with bCoins off and kind 6. Other kinds go to Funds, and an unknown one counts as 0.
int64_t HeldMoney(bool bCoins, intptr_t nKind)
{
    constexpr int kLockedCoins = 6;
    if (bCoins || nKind == kLockedCoins)
        return LocalPlayer().GetExtPointItem(!bCoins);
    return Funds(nKind).value_or(0);
}

/// The queries whose U is an object.
Answer ObjectQuery(unsigned uDataId, BoxObject* pObject, intptr_t nParam)
{
    // Most queries here need both the object and an address to write to. GDI_ITEM_IN_ENVIRO_PROP
    // is the exception: it reads nParam as a mere switch between position and player.
    const bool bGiven = pObject && nParam;
    switch (uDataId) {
    case GDI_GAME_OBJ_DESC:
    case GDI_GAME_OBJ_DESC_INCLUDE_TRADEINFO:
    case GDI_GAME_OBJ_DESC_INCLUDE_REPAIRINFO:
        if (bGiven)
            SetText(nParam, uDataId == GDI_GAME_OBJ_DESC ? DescribeObject(*pObject) : DescribeWithPrice(*pObject));
        return 0;
    case GDI_TRADE_ITEM_PRICE: return bGiven && QuoteTrade(*pObject, ParamRef<KUiItemBuySelInfo>(nParam));
    case GDI_REPAIR_ITEM_PRICE:
    case GDI_GET_ITEM_PRICED:
    case GDI_CAN_SPLIT_ITEM: return bGiven && QuoteOwnItem(uDataId, *pObject, ParamRef<KUiItemBuySelInfo>(nParam));
    case GDI_ITEM_IN_ENVIRO_PROP: return !pObject ? 0 : nParam ? SuitsPosition(*pObject) : SuitsPlayer(*pObject);
    default: return std::nullopt;
    }
}

// Second link in the chain that starts at ItemQuery; what it doesn't know goes on to ObjectQuery,
// whose empty answer means that no query of this number exists here.
Answer ShopQuery(unsigned uDataId, uintptr_t uParam, intptr_t nParam)
{
    // These narrowed copies hold good only where the query passes a number. Cases that receive an
    // address must use the full parameters.
    const int u = static_cast<int>(uParam);
    const int n = static_cast<int>(nParam);

    switch (uDataId) {
    case GDI_TRADE_NPC_ITEM: return LayOutWares(uParam, nParam ? BuySell.m_pShopRoomNew : BuySell.m_pShopRoom);
    case GDI_GET_SHOP_MONEY_TYPE:
        SetText(uParam, LocalPlayer().m_BuyInfo.m_szPrice);
        return LocalPlayer().m_BuyInfo.m_btPriceType;
    case GDI_SUPER_MARKET_ITEM: return ListMallWares(uParam, n);
    case GDI_ITEM_NAME_MARKET: ReadMallName(uParam, ParamArray<const int>(nParam, 2)); return 0;
    case GDI_ADDITEM_CF_MARKET: return CopyMallWare(u, n);
    case GDI_PLAYER_SHOP: return ListViewedShop(uParam, nParam);
    case GDI_ADV_STRING: SetText(uParam, LocalPlayer().m_szAdvString); return 0;
    case GDI_PSHOP_PLACING: return PShopIsPlacing();
    case GDI_PSHOP_PLACESTATE: return PShopPlaceState();
    case GDI_PSHOP_OWNER: return PShopGetOwner(ParamAs<KPShopOwnerInfo>(uParam));
    case GDI_PSHOP_ITEMXU: return PShopIsItemXu(u);
    case GDI_PSHOP_VIEWING: return g_cViewShop.m_nDestId < 0;
    default: return ObjectQuery(uDataId, ParamAs<BoxObject>(uParam), nParam);
    }
}

} // namespace

// Entry to the item queries. The number decides whether uParam is an array, a text buffer, a slot
// or a flag, so each case must unpack the parameters in its own way.
Answer ItemQuery(unsigned uDataId, uintptr_t uParam, intptr_t nParam)
{
    const int u = static_cast<int>(uParam);
    // Made for every query, though uParam is often no address at all. Only GDI_GET_ITEM_COUNT may
    // read through it.
    const auto* pSample = ParamAs<const VSampleItem>(uParam);

    switch (uDataId) {
    case GDI_PLAYER_HOLD_MONEY: return HeldMoney(uParam != 0, nParam);
    case GDI_ITEM_TAKEN_WITH: return ListItems(pos_equiproom, {uParam, nParam});
    case GDI_ITEM_IN_STORE_BOX: return ListItems(pos_repositoryroom, {uParam, nParam});
    case GDI_ITEM_WIDE_EXPAND_STORE_BOX: return ListItems(pos_expandbox, {uParam, nParam});
    case GDI_ITEM_WIDE_EXPAND_STORE_BOX2: return ListItems(pos_expandbox2, {uParam, nParam});
    case GDI_ITEM_WIDE_EXPAND_STORE_BOX3: return ListItems(pos_expandbox3, {uParam, nParam});
    case GDI_ITEM_EQUIP_EX: return ListItems(pos_equipex, {uParam, nParam});
    // An nParam of 1 is answered with 0 and leaves the caller's array untouched; the parade
    // equipment below does the same.
    case GDI_EQUIPMENT: return nParam == 1 ? 0 : ListEquipment(LocalPlayer().m_ItemList.m_EquipItem, uParam);
    case GDI_PARADE_EQUIPMENT: return nParam == 1 ? 0 : ListEquipment(g_cViewItem.m_sItem, uParam);
    case GDI_CPN_POTIONS: return ListPotions(ParamArray<KCpnPotionInfo>(uParam, nParam));
    case GDI_CPN_EQUIP_ITEMS: return ListEquipCandidates(uParam, nParam);
    case GDI_IMMEDIATEITEM_NUM: return nParam ? FitsQuickSlot(ItemAt(u)) : LocalPlayer().GetSameItemNum(u);
    case GDI_ADDITEM_TEMP: return AddOrFreeTemporary(uParam != 0, nParam);
    case GDI_ITEM_NAME:
    case GDI_CHAT_ITEM_IMAGE:
    case GDI_GET_ITEM_PARAM: return ReadItem(uDataId, uParam, ItemAt(nParam));
    case GDI_CHAT_ITEM_DESC: SetText(nParam, Describe(ItemAt(u))); return 0;
    case GDI_GET_ITEM_COUNT: return pSample ? CountInBag(pSample->genre, pSample->detail, pSample->part) : 0;
    case GDI_CANPLACE_EQUIPROOM: return FindFreeCells(u, static_cast<int>(nParam), room_equipment).has_value();
    case GDI_FIND_ITEM: return uParam && IsInBag(ParamRef<const KUiGameObject>(uParam));
    default: return ShopQuery(uDataId, uParam, nParam);
    }
}

} // namespace shell

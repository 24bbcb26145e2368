// The auto-play steps that use, sort, buy and repair items, and move money.
// The numbers of script items are those of the game's data.
#include "core/item/KBuySell.h"
#include "core/shell/ShellAutoFilter.h"
#include "core/shell/ShellItems.h"
#include "core/world/KSubWorld.h"

namespace shell {

namespace {

constexpr int kNoPortalInTownText = 1545;
// Has to match the length of the town table behind AUTO_GO_TO_TOWN. If it were larger, a number
// past that table would lead to a random town instead of the first one.
constexpr int kTowns = 7;

// The states that the boosts give.
constexpr int kExpState = 440;
constexpr int kSecondExpState = 1485;
constexpr int kFightBuffState = 799;
constexpr int kProtectionState = 450;

bool HasState(int nState)
{
    return MyNpc().IsNpcStateGraphics(nState);
}

// The order of the numbers gives no preference, since the search goes through the bag and takes
// the first item that matches one of them. Callers that prefer one item make two calls.
bool UseScriptItem(int nDetail, std::initializer_list<int> particulars)
{
    return UseFirstInBag([&](const KItem& item) { return IsScriptItem(item, nDetail, particulars); });
}

bool UseNormalScriptItem(int nDetail, std::initializer_list<int> particulars)
{
    return UseFirstInBag([&](const KItem& item) { return IsNormal(item) && IsScriptItem(item, nDetail, particulars); });
}

template <typename Predicate>
void UseAllInBag(Predicate matches)
{
    for (const OwnedItem& owned : ItemsAt(pos_equiproom)) {
        if (matches(owned.Get()))
            LocalPlayer().ApplyUseItem(owned.nSlot, owned.Pos);
    }
}

// ---- Potions

bool IsElixir(const KItem& item)
{
    return IsScriptItem(item, 2, {217});
}

// Elixirs, medicine for both and the great medicine count whatever is asked for. Asking for
// medicine_both therefore leaves out plain life potions and plain mana potions.
bool Restores(const KItem& item, MEDICINEDETAILTYPE eWhat)
{
    return IsElixir(item) || IsOfDetail(item, item_medicine, {eWhat, medicine_both, kGreatMedicine});
}

/// The battlefields have potions of their own.
bool RestoresOnThisMap(const KItem& item, MEDICINEDETAILTYPE eWhat)
{
    if (item.GetParticular() != 4970)
        return false;
    const int nMap = SubWorld.m_SubWorldID;
    if (nMap >= 950 && nMap <= 956)
        return IsOfDetail(item, item_magicscript, {15});
    if (nMap < 378 || nMap > 386)
        return false;
    return eWhat == medicine_blood ? IsOfDetail(item, item_magicscript, {8, 10, 11, 13})
                                   : IsOfDetail(item, item_magicscript, {9, 10, 12, 13});
}

bool UsePotion(MEDICINEDETAILTYPE eWhat)
{
    return UseFirstInBag([&](const KItem& item) { return Restores(item, eWhat) || RestoresOnThisMap(item, eWhat); });
}

// Does not count the battlefield potions, although UsePotion takes them, so a bag with nothing
// else is without potions for the way home.
bool HasPotion(MEDICINEDETAILTYPE eWhat)
{
    return FindInBag([&](const KItem& item) { return Restores(item, eWhat); }).has_value();
}

bool IsAntidote(const KItem& item)
{
    return IsOfDetail(item, item_medicine, {medicine_antipoison});
}

bool IsAnyMedicine(const KItem& item)
{
    return IsPotion(item) || IsAntidote(item) || IsElixir(item);
}

bool UseExpBoosts()
{
    // Uses up all matching items at once, when the state is missing or the enhancement has run
    // out. The answer does not tell of it; it speaks for the second boost alone.
    if (!HasState(kExpState) || LocalPlayer().m_ExpEnhance < 1)
        UseAllInBag([](const KItem& item) { return IsScriptItem(item, 1, {1181, 71}); });
    return !HasState(kSecondExpState) && UseScriptItem(2, {4970});
}

// The three numbers are the slot of the item and then the cell it lies in.
void DropMedicine(std::span<const int> slotAndCell)
{
    const KItem* pItem = slotAndCell.empty() ? nullptr : ItemAt(slotAndCell[0]);
    // With no item, item_number stands in as a genre that matches neither of the two below.
    const int nGenre = pItem ? pItem->GetGenre() : item_number;
    if (nGenre == item_medicine || nGenre == item_magicscript)
        LocalPlayer().ThrowAwayMedicine(slotAndCell[1], slotAndCell[2]);
}

void UseItemInPlace(intptr_t nSlot)
{
    KItemList& list = LocalPlayer().m_ItemList;
    // The caller knows the slot but not the place, which ApplyUseItem needs, so the list is walked
    // to find it. The list itself holds the position of the walk, and returning right after the
    // use keeps it from going on over a list that may have changed.
    for (const PlayerItem* pEntry = list.GetFirstItem(); pEntry; pEntry = list.GetNextItem()) {
        if (pEntry->nIdx == nSlot) {
            LocalPlayer().ApplyUseItem(pEntry->nIdx, {pEntry->nPlace, pEntry->nX, pEntry->nY});
            return;
        }
    }
}

// ---- Going home

bool GoToErrandTown()
{
    const intptr_t nTown = CoreDataChanged(GDCNI_SET_UI_STATUS, UI_STATUS_GET_ERRAND_TOWN);
    if (nTown < 0 || !FindInBag(IsTownPortal))
        return false;
    AutoPlayStep(AUTO_GO_TO_TOWN, nTown < kTowns ? nTown : 0);
    return true;
}

bool UseHomeScroll()
{
    return UseFirstInBag([](const KItem& item) {
        return IsScriptItem(item, 1, {1082, 1083, 438}) || IsScriptItem(item, 0, {0});
    });
}

bool GoHomeWithout(MEDICINEDETAILTYPE eWhat)
{
    if (HasPotion(eWhat))
        return false;
    if (GoToErrandTown())
        return true;
    // The auto-play is not told of this way home: it notices the town when it gets there.
    UseHomeScroll();
    return false;
}

// Pieces at 0 do not count: with a limit of 10, a durability of 9 answers true, while 10 and 0 do
// not.
bool IsAnyEquipmentBelow(intptr_t nDurability)
{
    return FindAt(pos_equip,
                  [&](const KItem& item) { return item.m_nCurrentDur >= 1 && item.m_nCurrentDur < nDurability; })
        .has_value();
}

// The mode can carry a number on top of its base. AUTO_HOME_IS_WORN + 10 asks for a durability
// below 10, and AUTO_HOME_IS_BAG_FULL + 2 asks for fewer than 4 free cells. These two kinds merely
// answer a question; the modes in the switch set out for home. The worn test accepts everything
// from its base upwards, so that base must stay the highest.
bool GoHome(intptr_t nMode)
{
    constexpr int kFreeCellLimits[] = {1, 2, 4, 6, 8};

    if (nMode >= AUTO_HOME_IS_WORN)
        return IsAnyEquipmentBelow(nMode - AUTO_HOME_IS_WORN);
    if (nMode >= AUTO_HOME_IS_BAG_FULL && nMode - AUTO_HOME_IS_BAG_FULL < std::ssize(kFreeCellLimits))
        return LocalPlayer().m_ItemList.CalcFreeItemCellCount(room_equipment) <
               kFreeCellLimits[nMode - AUTO_HOME_IS_BAG_FULL];

    switch (nMode) {
    case AUTO_HOME_NOW: return GoToErrandTown() || UseHomeScroll();
    case AUTO_HOME_WITHOUT_LIFE_POTIONS: return GoHomeWithout(medicine_blood);
    case AUTO_HOME_WITHOUT_MANA_POTIONS: return GoHomeWithout(medicine_mana);
    default: return false;
    }
}

bool UseTownPortal()
{
    if (UseFirstInBag(IsTownPortal))
        return true;
    LocalPlayer().MsgSystemBox(kNoPortalInTownText, "");
    return false;
}

// ---- Errands in town

void RepairEquipment()
{
    for (const ITEM_PART ePart :
         {itempart_head, itempart_body, itempart_belt, itempart_weapon, itempart_foot, itempart_cuff}) {
        // A piece that costs more than the money carried is skipped, and the cheaper ones after it
        // still get their turn.
        if (const KItem* pItem = Equipped(ePart); pItem && IsWorn(*pItem) && CarriedMoney() >= pItem->GetRepairPrice())
            SendClientCmdRepair(pItem->m_dwID);
    }
}

// Moves one item per call. An item on the hand is put down first, because the hand must be free
// for the next one. With the lock on it can go back to the bag but not into the storage, and
// nothing new is taken up.
bool StoreWanted(const KAutoSortRules& rules)
{
    const bool bLocked = LocalPlayer().m_bIsLock;
    if (const KItem* pHeld = HandItem()) {
        return (!bLocked && MoveHandItemTo(*pHeld, room_repository, pos_repositoryroom)) ||
               MoveHandItemTo(*pHeld, room_equipment, pos_equiproom);
    }
    if (bLocked)
        return false;

    const auto wanted =
        FindInBag([&](const KItem& item) { return IsSortable(item, rules) && MatchesFilter(item, rules.aFilter); });
    // The first wanted item decides. If it does not fit, the answer is false and no smaller one is
    // tried.
    if (!wanted || !Fits(wanted->Get(), room_repository))
        return false;
    AskToMoveItem(wanted->Get(), pos_repositoryroom);
    return true;
}

// The counterpart of StoreWanted: under the same rules, sortable items that match the list are
// stored, and those that do not match are sold, one per call.
bool SellUnwanted(const KAutoSortRules& rules)
{
    const auto unwanted =
        FindInBag([&](const KItem& item) { return IsSortable(item, rules) && !MatchesFilter(item, rules.aFilter); });
    if (unwanted)
        SendClientCmdSell(static_cast<int>(unwanted->Get().m_dwID));
    return unwanted.has_value();
}

bool StoreOrSell(const KAutoStoreRequest& request)
{
    const auto found = FindInBag([&](const KItem& item) { return item.m_dwID == request.dwID; });
    if (!found)
        return false;

    const KItem& item = found->Get();
    // The number of a box is added to room_expand and to pos_expandbox alike, so both enumerations
    // must list the boxes in the order of bAllowed.
    for (int nBox = 0; nBox < std::ssize(request.bAllowed); ++nBox) {
        const auto eRoom = static_cast<INVENTORY_ROOM>(room_expand + nBox);
        // The boxes are owned from the first up: a count of 2 means boxes 0 and 1. The equipment
        // box is apart from that count and is owned while its time is not 0.
        const bool bOwned =
            eRoom == room_equipex ? LocalPlayer().m_EquipExTime != 0 : nBox < LocalPlayer().m_bExpandBox;
        if (request.bAllowed[nBox] && bOwned && Fits(item, eRoom)) {
            AskToMoveItem(item, pos_expandbox + nBox);
            return true;
        }
    }
    // With no box to take it, a normal item is sold. Others stay in the bag, and the answer is
    // false.
    if (IsNormal(item))
        SendClientCmdSell(static_cast<int>(item.m_dwID));
    return IsNormal(item);
}

// Answers true when enough is already carried, and otherwise requests the rest and answers false,
// so the caller asks again. With 30,000 carried, 100,000 wanted and 50,000 stored, it requests
// 50,000, because no more than the stored amount can be taken.
bool TakeMoney(int64_t nWanted)
{
    if (CarriedMoney() >= nWanted)
        return true;
    const int64_t nStored = LocalPlayer().m_ItemList.GetMoney(room_repository);
    OperationRequest(GOI_MONEY_INOUT_STORE_BOX, 0, std::min(nWanted - CarriedMoney(), nStored));
    return false;
}

// A negative amount to keep turns the step off, while 0 stores everything. Carrying 120,000 and
// keeping 100,000 stores 20,000.
void StoreMoney(int64_t nKept)
{
    if (nKept >= 0 && CarriedMoney() > nKept)
        OperationRequest(GOI_MONEY_INOUT_STORE_BOX, 1, CarriedMoney() - nKept);
}

bool BuyUpTo(const KAutoItemSample& sample)
{
    // The message has one byte for the count; the next step buys the rest.
    constexpr int64_t kMaxAtOnce = 255;
    // The sample's count is the stock wanted in the bag, not the amount to buy. With 300 wanted
    // and 20 there, 280 are missing: 255 are bought now and 25 by a later step.
    const int64_t nMissing =
        int64_t{sample.nCount} - CountInBag(sample.nGenre, sample.nDetail, sample.nParticular, sample.nLevel);
    if (nMissing <= 0)
        return false;

    // The position among the wares is what the purchase command sends, so it is counted over all
    // of them, not just the matching ones. A null entry ends the list.
    for (int nIndex = 0; const KItem* pWare = BuySell.GetItem(nIndex); ++nIndex) {
        if (IsOfType(*pWare, sample.nGenre, sample.nDetail, sample.nParticular) && pWare->GetLevel() == sample.nLevel) {
            SendClientCmdBuy(nIndex, static_cast<int>(std::min(nMissing, kMaxAtOnce)),
                             LocalPlayer().m_BuyInfo.m_nBuyIdx);
            return true;
        }
    }
    return false;
}

// ---- Loot

void Discard(const KItem& item, ItemPos cell = {})
{
    constexpr int kLeftAloneTicks = 1080;
    constexpr int kDiscarded = 3;

    // The second entry counts as a failed try, which keeps the pick-up from fetching it again.
    LocalPlayer().AddAutoCancelItem(item.m_dwID, kLeftAloneTicks, kDiscarded);
    LocalPlayer().AddAutoCancelItem(item.m_dwID, kLeftAloneTicks, kDiscarded);
    LocalPlayer().ThrowAwayItem(cell.nX, cell.nY);
}

void JudgePicked(const KAutoKeepRules& rules)
{
    const auto isJunk = [&](const KItem& item) { return IsEquipment(item) && !IsWorthKeeping(item, rules); };

    // Held equipment that is worth keeping goes to the bag. If it finds no room there, it is
    // discarded when just picked up, but otherwise stays on the hand, and anything that is not
    // equipment is left alone.
    if (const KItem* pHeld = HandItem()) {
        if (!IsEquipment(*pHeld))
            return;
        if (isJunk(*pHeld) || (!MoveHandItemTo(*pHeld, room_equipment, pos_equiproom) && pHeld->m_bJustPick))
            Discard(*pHeld);
    } else if (LocalPlayer().m_ObjAutoID == 0) {
        if (const auto junk = FindInBag(isJunk))
            Discard(junk->Get(), junk->Pos);
    }
}

/// The steps that run only in fight mode.
Answer FieldStep(uintptr_t uStep, intptr_t nParam)
{
    const bool bFighting = IsFighting();
    switch (uStep) {
    case AUTO_GO_HOME: return bFighting && GoHome(nParam);
    case AUTO_USE_EXP_BOOSTS: return bFighting && UseExpBoosts();
    case AUTO_USE_FIGHT_BUFF:
        // Two calls instead of one list make 1182 come first, wherever the items lie in the bag.
        return bFighting && !HasState(kFightBuffState) && (UseScriptItem(2, {1182}) || UseScriptItem(2, {1372}));
    case AUTO_USE_PROTECTION:
        if (bFighting && !HasState(kProtectionState))
            UseScriptItem(1, {125});
        return 0;
    case AUTO_JUDGE_PICKED:
        if (bFighting)
            WithRecord<const KAutoKeepRules>(nParam, JudgePicked);
        return 0;
    case AUTO_DISCARD_PICKED:
        // Drops whatever was just picked up, without weighing it by the keeping rules as
        // AUTO_JUDGE_PICKED does.
        if (const KItem* pHeld = HandItem(); bFighting && pHeld && pHeld->m_bJustPick)
            Discard(*pHeld);
        return 0;
    case AUTO_OPEN_POTION_BOX:
        // Potions run out in the field, where the recovery page asks for this.
        if (bFighting && !HasPotion(medicine_both))
            UseScriptItem(1, {3073});
        return 0;
    default: return std::nullopt;
    }
}

/// The steps that run only outside it.
Answer TownStep(uintptr_t uStep, intptr_t nParam)
{
    const bool bInTown = !IsFighting();
    // The money steps pass their amount in units of 10,000, so 25 means 250,000. The product is
    // made in 64 bits and so cannot overflow. For the other steps the value has no meaning and is
    // not read.
    const int64_t nMoney = static_cast<int>(nParam) * kAutoMoneyUnit;
    switch (uStep) {
    case AUTO_STORE_WANTED: return bInTown && nParam && StoreWanted(ParamRef<const KAutoSortRules>(nParam));
    case AUTO_SELL_UNWANTED: return bInTown && nParam && SellUnwanted(ParamRef<const KAutoSortRules>(nParam));
    case AUTO_BUY_UP_TO: return bInTown && nParam && BuyUpTo(ParamRef<const KAutoItemSample>(nParam));
    case AUTO_TAKE_MONEY: return bInTown && !LocalPlayer().m_bIsLock && TakeMoney(nMoney);
    case AUTO_USE_TOWN_PORTAL: return bInTown && UseTownPortal();
    case AUTO_STORE_MONEY:
        if (bInTown)
            StoreMoney(nMoney);
        return 0;
    // Steps unknown here pass on to the field steps, whose missing value in turn sends
    // AutoPlayStep to its next group.
    default: return FieldStep(uStep, nParam);
    }
}

} // namespace

// The steps named here run in either mode; the others fall through to TownStep and FieldStep,
// which check the mode. Those that end in a plain 0 do not report whether anything was done.
Answer AutoItemStep(uintptr_t uStep, intptr_t nParam)
{
    switch (uStep) {
    case AUTO_USE_LIFE_POTION: return UsePotion(medicine_blood);
    case AUTO_USE_MANA_POTION: return UsePotion(medicine_mana);
    case AUTO_USE_ANY_POTION: return UseFirstInBag(IsAnyMedicine);
    case AUTO_CURE_POISON: return MyNpc().m_PoisonState.nTime >= 1 && UseFirstInBag(IsAntidote);
    case AUTO_USE_LIFE_MANA_SCROLL: return UseNormalScriptItem(2, {123, 124});
    // The detail and the particular number identify an item together: 123 and 124 under detail 1
    // are not the items of the same numbers under detail 2.
    case AUTO_USE_RECOVERY_SCROLL: return UseNormalScriptItem(1, {122, 123, 124});
    case AUTO_USE_REVIVAL_ITEM: return UseNormalScriptItem(1, {2514, 440});
    case AUTO_USE_ERRAND_GIFT: return UseFirstInBag(IsErrandGift);
    case AUTO_FIND_TOWN_PORTAL: return RequireTownPortal();
    case AUTO_STORE_OR_SELL: return nParam && StoreOrSell(ParamRef<const KAutoStoreRequest>(nParam));
    case AUTO_USE_ITEM_IN_PLACE: UseItemInPlace(nParam); return 0;
    case AUTO_DROP_MEDICINE: DropMedicine(ParamArray<const int>(nParam, 3)); return 0;
    case AUTO_REPAIR_EQUIPMENT: RepairEquipment(); return 0;
    case AUTO_DRINK_FOR_ROOM:
        // Potions are drunk for room only when no free block of 2 by 3 cells is left, and then all
        // of them in the bag are used, not just enough to make the space.
        if (!FindFreeCells(2, 3, room_equipment))
            UseAllInBag(IsPotion);
        return 0;
    default: return TownStep(uStep, nParam);
    }
}

} // namespace shell

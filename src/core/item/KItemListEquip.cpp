// The equipment half of KItemList: requirements, wearing, the activation by elements and sets, and using items.
#include "base/text/KStrBase.h"
#include "base/text/Literals.h"
#include "core/item/KItemChangeRes.h"
#include "core/item/KItemList.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreListeners.h"

#include <algorithm>

namespace {

// Decides what the character may wear, puts items on and takes them off, and answers what using an
// item leads to. UseItem only gives an answer for equipment; Equip and UnEquip do the change, in
// m_EquipItem, where 0 is an empty part, and on the character's attributes. The activation passed
// along with those attributes comes from GetEquipEnhance, which reads the worn parts and
// m_bAllInfect, so both methods change these two in a fixed order around that call. While
// m_bAllInfect is on, because a worn set is complete, the counting by elements is bypassed.
constexpr int kNoPart = -1;
/// The parts before the horse activate each other and count towards sets.
constexpr int kElementParts = itempart_horse;
constexpr int kMaxCarriedMedicines = 100;
/// The script item that counts as a medicine.
constexpr int kScriptMedicine = 4970;

/// By EQUIPDETAILTYPE.
constexpr ITEM_PART kPartOfType[equip_detailnum] = {
    itempart_weapon, itempart_weapon, itempart_body, itempart_ring1,  itempart_amulet,
    itempart_foot,   itempart_belt,   itempart_head, itempart_cuff,   itempart_pendant,
    itempart_horse,  itempart_mask,   itempart_gown, itempart_signet, itempart_jewelry,
};

/// The two parts that each part activates.
constexpr ITEM_PART ms_ActiveEquip[kElementParts][2] = {
    {itempart_foot, itempart_ring1},   // head
    {itempart_weapon, itempart_head},  // body
    {itempart_body, itempart_amulet},  // belt
    {itempart_ring1, itempart_foot},   // weapon
    {itempart_cuff, itempart_pendant}, // foot
    {itempart_belt, itempart_ring2},   // cuff
    {itempart_head, itempart_weapon},  // amulet
    {itempart_cuff, itempart_pendant}, // ring1
    {itempart_amulet, itempart_body},  // ring2
    {itempart_belt, itempart_ring2},   // pendant
};

constexpr bool IsElementPart(int nPart)
{
    return nPart >= 0 && nPart < kElementParts;
}

// nSeries is the side that activates and the item is the side that gains, so the two can't be
// swapped. GetEquipEnhance adds the results up as 0 or 1.
bool Generates(int nSeries, const KItem& item)
{
    return g_InternalIsAccrueConquer(g_nAccrueSeries, nSeries, item.GetSeries());
}

/// Without a leading "[...]" mark, in lower case and cut to 79 characters.
std::string ComparisonName(std::string_view name)
{
    constexpr size_t kMaxCompared = 79;
    // The space after the bracket stays: "[A] Jade Ring" becomes " jade ring". DoNamesOverlap
    // still matches it with "jade ring", because it searches in both directions.
    if (const size_t mark = name.find("] "); mark != std::string_view::npos)
        name.remove_prefix(mark + 1);
    // The cut comes after the mark is dropped, so the mark doesn't use up any of the compared
    // characters.
    std::string result(name.substr(0, kMaxCompared));
    return g_StrLower(result);
}

// One name has to contain the other as a whole; sharing a word is not enough. An empty name is
// contained in every name.
bool DoNamesOverlap(std::string_view firstName, std::string_view secondName)
{
    const std::string first = ComparisonName(firstName);
    const std::string second = ComparisonName(secondName);
    return first.find(second) != std::string::npos || second.find(first) != std::string::npos;
}

// Changes the look only, and only for the weapon and the horse; other parts leave the character as
// it is.
void ShowOn(KNpc& npc, const KItem& item, int nPart)
{
    if (nPart == itempart_weapon) {
        npc.m_WeaponType =
            item.GetKind() >= ITEM_GOLD
                ? g_ItemChangeRes.GetGoldRes(item.m_GeneratorParam.nRowNum)
                : g_ItemChangeRes.GetWeaponRes(item.GetDetailType(), item.GetParticular(), item.GetLevel());
    } else if (nPart == itempart_horse) {
        npc.m_HorseType = g_ItemChangeRes.GetHorseRes(item.GetParticular(), item.GetLevel());
        // Without a figure for the horse the character is not put into the riding state, which
        // UnEquip later reads.
        if (npc.m_HorseType >= 0)
            npc.m_bRideHorse = true;
    }
}

// Both callers have already changed m_EquipItem, so GetWeaponDamage answers for the new weapon, or
// for bare fists after a removal.
void OnWeaponChanged(KPlayer& player)
{
    player.UpdateWeaponSkill();
    player.SetNpcPhysicsDamage();
}

} // namespace

// ---- What may be worn

int KItemList::GetEquipPlace(int nType)
{
    // Rings answer itempart_ring1 here; the second finger is known only to Fit and ChangeEquip.
    return nType >= 0 && nType < equip_detailnum ? kPartOfType[nType] : kNoPart;
}

// A type without a part fits nowhere, not even kNoPart. A ring fits both fingers, although
// GetEquipPlace names just the first.
bool KItemList::Fit(const KItem& item, int nPlace)
{
    const int nPart = GetEquipPlace(item.GetDetailType());
    return nPart != kNoPart && (nPlace == nPart || (nPart == itempart_ring1 && nPlace == itempart_ring2));
}

// Damaged equipment has a genre of its own and is refused here, whatever its requirements.
bool KItemList::CanEquip(int nIdx, int nPlace, bool bPassStrDx) const
{
    return IsItemSlot(nIdx) && Item[nIdx].GetGenre() == item_equip && MeetsRequirements(Item[nIdx], nPlace, bPassStrDx);
}

bool KItemList::CanEquip(const KItem& item, int nPlace) const
{
    return MeetsRequirements(item, nPlace, false);
}

// With kNoPart the place is not compared and the requirements alone decide. An item that lists no
// requirements passes, as all_of is true for an empty range.
bool KItemList::MeetsRequirements(const KItem& item, int nPlace, bool bPassStrDx) const
{
    const KNpc* pNpc = OwnerNpc();
    if (!pNpc || (nPlace != kNoPart && !Fit(item, nPlace)) || pNpc->m_TransLife < item.m_ReqTransLife)
        return false;
    return std::ranges::all_of(item.m_aryRequireAttrib,
                               [&](const KMagicAttrib& attrib) { return EnoughAttrib(attrib, bPassStrDx); });
}

// bPassStrDx waives vitality and energy too, not just strength and dexterity. Level, series, sex
// and the rest are still compared.
bool KItemList::EnoughAttrib(const KMagicAttrib& requirement, bool bPassStrDx) const
{
    const KPlayer& player = Owner();
    const KNpc* pNpc = OwnerNpc();
    const int nValue = requirement.nValue[0];
    switch (requirement.nAttribType) {
    case magic_requirestr: return bPassStrDx || player.m_nCurStrength >= nValue;
    case magic_requiredex: return bPassStrDx || player.m_nCurDexterity >= nValue;
    case magic_requirevit: return bPassStrDx || player.m_nCurVitality >= nValue;
    case magic_requireeng: return bPassStrDx || player.m_nCurEngergy >= nValue;
    case magic_requirelevel: return pNpc && pNpc->m_Level >= nValue;
    case magic_requireseries: return pNpc && pNpc->m_Series == nValue;
    case magic_requiresex: return pNpc && pNpc->m_nSex == nValue;
    case magic_requiremenpai: return player.m_cFaction.m_nCurFaction == nValue;
    case magic_require_translife: return pNpc && pNpc->m_TransLife >= nValue;
    // Sums what is worn now, so the item being tested adds nothing to its own requirement unless
    // it is already on.
    case magic_require_fortune_value: return GetEquipRichValue() >= nValue;
    // Attributes that state no known requirement don't block wearing.
    default: return true;
    }
}

ITEM_USE_RESULT KItemList::ChangeEquip(int nIdx, int nPlace) const
{
    // With the first finger taken the answer is about the finger alone, and requirements are not
    // tested. A free first finger goes on to CanEquip below, even if the second is taken.
    if (nPlace == itempart_ring1 && m_EquipItem[itempart_ring1] != 0)
        return m_EquipItem[itempart_ring2] == 0 ? ITEM_USE_SECOND_RING : ITEM_USE_CHOOSE_RING;
    return nPlace >= 0 && CanEquip(nIdx, nPlace) ? ITEM_USE_WEAR : ITEM_USE_REFUSED;
}

// ---- Using

ITEM_USE_RESULT KItemList::UseItem(int nIdx)
{
    // The item has to be in this list; a valid slot of Item that belongs elsewhere is refused.
    if (m_PlayerIdx <= 0 || FindSame(nIdx) == 0)
        return ITEM_USE_REFUSED;
    switch (Item[nIdx].GetGenre()) {
    case item_medicine:
    case item_task:
    case item_magicscript: return EatMecidine(nIdx) ? ITEM_USE_CONSUMED : ITEM_USE_REFUSED;
    case item_equip:
    case item_damaged:
        // While items are being given away the use counts as done, and nothing is worn or changed
        // here.
        if (MenuState() == PLAYER_MENU_STATE_GIVE_ITEM)
            return ITEM_USE_CONSUMED;
        if (Item[nIdx].GetDetailType() == equip_ring)
            return ChangeEquip(nIdx, itempart_ring1);
        // A kind without a part here is checked for its requirements only; the server knows where it goes.
        return CanEquip(nIdx, GetEquipPlace(Item[nIdx].GetDetailType())) ? ITEM_USE_WEAR : ITEM_USE_REFUSED;
    default: return ITEM_USE_REFUSED;
    }
}

// Counts pieces, not stacks. Medicine counts in pos_equiproom and pos_equipex, the script item in
// pos_equiproom only, and items with an nStack of 0 are left out.
int KItemList::CountCarriedMedicines() const
{
    int nCount = 0;
    for (const PlayerItem& entry : m_Items) {
        const KItem& item = Item[entry.nIdx];
        const bool bInBag = entry.nPlace == pos_equiproom;
        const bool bCounts = item.GetGenre() == item_medicine ? bInBag || entry.nPlace == pos_equipex
                                                              : bInBag && item.GetGenre() == item_magicscript &&
                                                                    item.GetParticular() == kScriptMedicine;
        if (bCounts && item.m_CommonAttrib.nStack != 0)
            nCount += item.GetCount();
    }
    return nCount;
}

bool KItemList::EatMecidine(int nIdx)
{
    KNpc* pNpc = OwnerNpc();
    if (!IsItemSlot(nIdx) || !pNpc)
        return false;
    KItem& item = Item[nIdx];
    if (item.GetGenre() == item_medicine) {
        // Exactly 100 may still be used; 101 is refused. Only medicine is held to this, though the
        // script item adds to the count.
        if (CountCarriedMedicines() > kMaxCarriedMedicines) {
            ShowSystemNotice("Dược phẩm trong người nhiều hơn <color=Yellow>100<color> bình, không thể dùng!!!"_tcvn);
            return false;
        }
        item.ApplyMagicAttribToNPC(*pNpc, ITEM_HIDDEN_ATTRIBS);
    }
    // The last of a stack waits for the server to remove it.
    if (item.GetCount() >= 2 && item.m_CommonAttrib.bRemove)
        item.SetCount(item.GetCount() - 1);
    StandUp();
    return true;
}

// ---- Wearing

int KItemList::FindWornPart(int nIdx) const
{
    // Empty parts hold 0, so a search for 0 would find the first empty part; the test of nIdx
    // below rules that out.
    const auto part = std::ranges::find(m_EquipItem, nIdx);
    return nIdx > 0 && part != m_EquipItem.end() ? static_cast<int>(part - m_EquipItem.begin()) : kNoPart;
}

// The part should be empty: an item already there is overwritten without losing its effect on the
// character, so UnEquip has to come first.
bool KItemList::Equip(int nIdx, int nPlace)
{
    KNpc* pNpc = OwnerNpc();
    if (!pNpc || FindSame(nIdx) == 0 || Item[nIdx].GetGenre() != item_equip)
        return false;
    KItem& item = Item[nIdx];
    const int nPart = nPlace == kNoPart ? GetEquipPlace(item.GetDetailType()) : nPlace;
    // Also stops kNoPart, so m_EquipItem is indexed with a real part from here on.
    if (!Fit(item, nPart))
        return false;

    ShowOn(*pNpc, item, nPart);
    // Has to precede GetEquipEnhance, which looks the item up through its part, and
    // InfectionNextEquip, which counts the new item as a source for its neighbours.
    m_EquipItem[nPart] = nIdx;
    SetEntryPos(nIdx, {pos_equip, nPart, 0});
    item.m_Place = static_cast<int16_t>(nPart);
    item.ApplyMagicAttribToNPC(*pNpc, GetEquipEnhance(nPart));
    if (!m_bAllInfect)
        InfectionNextEquip(nPart, true);
    if (nPart == itempart_weapon)
        OnWeaponChanged(Owner());

    // A set that was already complete only needs the new item's expand attributes. If this item
    // completes one, the flag goes up first and UpdataCurData then works on the character as a
    // whole, since the activation of all worn parts changes at once.
    if (m_bAllInfect) {
        item.ApplyExpandAttribToNPC(*pNpc);
    } else if (IsFullActiveAdd(nPart)) {
        m_bAllInfect = true;
        Owner().UpdataCurData();
    }
    return true;
}

bool KItemList::UnEquip(int nIdx, int nPos)
{
    // Part 0 is looked up as well, as it can't be told from a call that names no part; an item
    // worn there is found all the same.
    const int nPart = nPos < 1 ? FindWornPart(nIdx) : nPos;
    if (m_PlayerIdx <= 0 || nIdx <= 0 || GetEquipment(nPart) != nIdx)
        return false;
    KItem& item = Item[nIdx];
    item.m_Place = -1;

    // The character is gone before its items when the world closes. A horse counts only while it is ridden.
    KNpc* pNpc = OwnerNpc();
    const bool bInEffect = pNpc && (nPart != itempart_horse || pNpc->m_bRideHorse);
    if (bInEffect) {
        // Everything down to the clearing of m_EquipItem relies on the part still being filled and
        // on m_bAllInfect being unchanged, so that GetEquipEnhance gives the value for the state
        // in which the item was worn.
        item.RemoveMagicAttribFromNPC(*pNpc, GetEquipEnhance(nPart));
        if (!m_bAllInfect)
            InfectionNextEquip(nPart, false);
    }
    // Cleared before the weapon and set updates, which must see the character without this item.
    m_EquipItem[nPart] = 0;
    if (bInEffect && nPart == itempart_weapon) {
        pNpc->m_WeaponType = g_ItemChangeRes.GetWeaponRes(0, 0, 0);
        OnWeaponChanged(Owner());
    }

    if (m_bAllInfect) {
        // Another complete set may keep the flag on, and then only this item's expand attributes
        // go. Otherwise every worn part falls back to counting by elements, which is left to
        // UpdataCurData.
        m_bAllInfect = IsFullActiveRemove();
        if (pNpc && m_bAllInfect)
            item.RemoveExpandAttribFromNPC(*pNpc);
        else if (pNpc)
            Owner().UpdataCurData();
    }
    return true;
}

// ---- Activation by the five elements

int KItemList::GetEquipEnhance(int nPlace) const
{
    const KNpc* pNpc = OwnerNpc();
    if (!pNpc)
        return 0;
    // The horse and the parts after it take no part in the counting and get the full value, as do
    // all parts while a set is complete.
    if (m_bAllInfect || (nPlace >= kElementParts && nPlace < itempart_num))
        return ITEM_HIDDEN_ATTRIBS;
    if (!IsElementPart(nPlace))
        return 0;

    const KItem& item = Item[m_EquipItem[nPlace]];
    int nCount = Generates(pNpc->m_Series, item);
    for (int nSource = 0; nSource < kElementParts; ++nSource) {
        if (m_EquipItem[nSource] != 0 && std::ranges::count(ms_ActiveEquip[nSource], nPlace) > 0)
            nCount += Generates(Item[m_EquipItem[nSource]].GetSeries(), item);
    }
    return nCount;
}

int KItemList::GetActiveAttribNum(int nIdx) const
{
    const int nPart = FindWornPart(nIdx);
    return nPart != kNoPart ? GetEquipEnhance(nPart) : 0;
}

// Passes a change of one part on to the two parts it activates. The part must be filled in both
// directions: Equip calls this after filling it and UnEquip before clearing it. So if a new head
// raises the foot from 1 to 2, its removal is also done with 2, matching what was applied.
void KItemList::InfectionNextEquip(int nEquipPlace, bool bEquip)
{
    KNpc* pNpc = OwnerNpc();
    if (!pNpc || !IsElementPart(nEquipPlace) || m_EquipItem[nEquipPlace] == 0)
        return;
    for (const ITEM_PART eTarget : ms_ActiveEquip[nEquipPlace]) {
        const KItem& target = Item[m_EquipItem[eTarget]];
        if (m_EquipItem[eTarget] == 0 || !Generates(Item[m_EquipItem[nEquipPlace]].GetSeries(), target))
            continue;
        if (bEquip)
            target.ApplyHiddenMagicAttribToNPC(*pNpc, GetEquipEnhance(eTarget));
        else
            target.RemoveHiddenMagicAttribFromNPC(*pNpc, GetEquipEnhance(eTarget));
    }
}

// ---- Sets

bool KItemList::IsRingOfSet(int nPart, int nGroup, int nNoSeri, int nRow, std::string_view name) const
{
    const KItem& ring = Item[m_EquipItem[nPart]];
    if (m_EquipItem[nPart] == 0 || ring.m_CommonAttrib.nGroup != nGroup)
        return false;
    if (nNoSeri != 0)
        return ring.m_CommonAttrib.nNumberSeri == nNoSeri;
    return ring.m_GeneratorParam.nRowNum == nRow || DoNamesOverlap(ring.GetName(), name);
}

// Two rings that are the same set piece count once: five worn members that include such a pair
// give 5 - 1 = 4. Different rings of one set count separately.
int KItemList::CountSetMembers(int nGroup) const
{
    const auto nWorn = std::ranges::count_if(std::span(m_EquipItem).first(kElementParts), [&](int nIdx) {
        return nIdx != 0 && Item[nIdx].m_CommonAttrib.nGroup == nGroup;
    });
    const KItem& ring = Item[m_EquipItem[itempart_ring1]];
    const bool bTwinRings =
        ring.m_CommonAttrib.nGroup == nGroup && IsRingOfSet(itempart_ring2, nGroup, ring.m_CommonAttrib.nNumberSeri,
                                                            ring.m_GeneratorParam.nRowNum, ring.GetName());
    return static_cast<int>(nWorn) - bTwinRings;
}

// Items without a set have a group below 1 and never complete anything. The number needed comes
// from the item at this part.
bool KItemList::IsFullActiveAdd(int nEquipPlace) const
{
    const KItemCommonAttrib& worn = Item[GetEquipment(nEquipPlace)].m_CommonAttrib;
    return worn.nGroup >= 1 && CountSetMembers(worn.nGroup) >= worn.nGroupActive;
}

// Looks at each element part, not just at the set of the item that went, because any complete set
// keeps the activation on.
bool KItemList::IsFullActiveRemove() const
{
    for (int nPart = 0; nPart < kElementParts; ++nPart) {
        if (IsFullActiveAdd(nPart))
            return true;
    }
    return false;
}

// Rings are compared by serial number, row or name, on either finger; for other types the group
// alone decides.
bool KItemList::IsLight(int nDetail, int nGroup, int nNoSeri, int nRow, std::string_view name) const
{
    if (nDetail == equip_ring) {
        return IsRingOfSet(itempart_ring1, nGroup, nNoSeri, nRow, name) ||
               IsRingOfSet(itempart_ring2, nGroup, nNoSeri, nRow, name);
    }
    const int nIdx = GetEquipment(GetEquipPlace(nDetail));
    return nIdx != 0 && Item[nIdx].m_CommonAttrib.nGroup == nGroup;
}

// ---- Figures

int KItemList::GetEquipRichValue() const
{
    // Empty parts read slot 0 of Item, so the sum relies on that slot carrying no value. Adding in
    // 64 bits keeps the sum itself from overflowing.
    int64_t nSum = 0;
    for (const int nIdx : m_EquipItem)
        nSum += Item[nIdx].m_RichValue;
    return static_cast<int>(nSum);
}

int KItemList::GetWeaponType() const
{
    const int nIdx = m_EquipItem[itempart_weapon];
    return nIdx != 0 ? Item[nIdx].GetDetailType() : -1;
}

int KItemList::GetWeaponParticular() const
{
    const int nIdx = m_EquipItem[itempart_weapon];
    return nIdx != 0 ? Item[nIdx].GetParticular() : -1;
}

WeaponDamage KItemList::GetWeaponDamage() const
{
    if (m_EquipItem[itempart_weapon] == 0) {
        // Minimum and maximum are the same without a weapon: a strength of 27 gives 27 / 5 + 1 =
        // 6.
        const int nFists = Owner().m_nCurStrength / 5 + 1;
        return {nFists, nFists};
    }
    const KItem& weapon = Item[m_EquipItem[itempart_weapon]];
    const auto sumWith = [&](int64_t nBase, MAGIC_ATTRIB eType) {
        for (const KMagicAttrib& attrib : weapon.m_aryMagicAttrib)
            nBase += attrib.nAttribType == eType ? attrib.nValue[0] : 0;
        // Each sum is brought down to 32 bits, so the product of two of them below always fits in
        // 64.
        return int64_t{static_cast<int32_t>(nBase)};
    };
    // Percentages add up before they are applied, and flat bonuses are added to the base first:
    // base 40, +10 and 20 percent give 50 * 120 / 100 = 60. Fractions are dropped.
    const int64_t nPercent = sumWith(100, magic_weapondamageenhance_p);
    return {static_cast<int>(sumWith(weapon.m_aryBaseAttrib[0].nValue[0], magic_weapondamagemin_v) * nPercent / 100),
            static_cast<int>(sumWith(weapon.m_aryBaseAttrib[1].nValue[0], magic_weapondamagemax_v) * nPercent / 100)};
}

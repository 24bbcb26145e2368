/*
 * Fills items, unpacks the numbers the server sends for them, and works out what wearing and
 * repairing them does. A table record is assigned first, because SetCommonAttrib clears every
 * attribute array; rolled, magic, expand and smelt attributes are then laid over it. The Apply and
 * Remove methods pass those attributes to a KNpc, plain or negated. Durability links the parts:
 * the base roll sets it, an indestructible attribute switches it off, and the repair methods
 * compare it with the rolled maximum.
 */
#include "core/item/KItem.h"

#include "base/math/KRandom.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "base/time/KDate.h"
#include "core/item/GoldSet.h"
#include "core/item/ItemText.h"
#include "core/item/KBasPropTbl.h"
#include "core/item/KItemSet.h"
#include "core/npc/KNpc.h"

#include <algorithm>

// With constinit the build fails if this needs a constructor at run time, so no other static
// object can meet it before it is initialised.
constinit LateArray<KItem, MAX_ITEM> Item;

namespace {

constexpr int kIntroLineLength = 40;
constexpr size_t kMaxIntroLength = 299;
constexpr int kPlaceholderObject = 41;
constexpr int kEmptySlot = -1;

// A skill word is time * 10,000,000 + id * 1000 + level: time 5, id 123 and level 7 make
// 50,123,007. The largest valid word, 2,002,499,999, still fits an int.
constexpr int kSkillWordTime = 10'000'000;
constexpr int kSkillWordId = 1000;
constexpr int kMaxSkillWordId = 2499;
constexpr int kMaxSkillWordLevel = 999;
constexpr int kMaxSkillWordTime = 200;

enum class Direction { Apply, Remove };

// Removal sends the negated attribute through the same call as wearing does, so both must see the
// same values. Changing an item while it is worn would leave a remainder on the npc.
void Modify(KNpc& npc, const KMagicAttrib& attrib, Direction direction)
{
    if (attrib.nAttribType != kEmptySlot)
        npc.ModifyAttrib(direction == Direction::Apply ? attrib : attrib.Negated());
}

void ModifyByItem(KNpc& npc, const KItem& item, int nMagicActive, Direction direction)
{
    for (const KMagicAttrib& attrib : item.m_aryBaseAttrib)
        Modify(npc, attrib, direction);
    for (int i = 0; i < ITEM_MAGIC_ATTRIBS; ++i) {
        const KMagicAttrib& attrib = item.m_aryMagicAttrib[i];
        // Slots 0, 2, 4 and so on always work, while the odd ones need activation. An empty odd
        // slot does not use up the count: with nMagicActive 1 and slot 1 empty, slot 3 is the one
        // that works. Removal must be given the same count as application.
        if (i % 2 == 1) {
            if (attrib.nAttribType == kEmptySlot || nMagicActive <= 0)
                continue;
            --nMagicActive;
        }
        Modify(npc, attrib, direction);
    }
}

void ModifyByHidden(KNpc& npc, const KItem& item, int n, Direction direction)
{
    // n counts the odd slots from 1, so 1 means index 1 and 3 means index 5. Any n out of range
    // does nothing.
    if (n >= 1 && n <= ITEM_HIDDEN_ATTRIBS)
        Modify(npc, item.m_aryMagicAttrib[2 * n - 1], direction);
}

/// Keeps the low 32 bits of every step, as the server does when it charges.
int32_t Scale32(int32_t nValue, int64_t nFactor, int32_t nDivisor)
{
    // The product is cut before the division: 30,000,000 times 100 becomes -1,294,967,296, and
    // dividing by 100 gives -12,949,672. The divisor must not be 0.
    return static_cast<int32_t>(int64_t{static_cast<int32_t>(nValue * nFactor)} / nDivisor);
}

int CountUsedSlots(std::span<const KMagicAttrib> attribs)
{
    return static_cast<int>(std::ranges::count_if(attribs, [](const auto& attrib) { return attrib.nAttribType != 0; }));
}

} // namespace

KMagicAttrib ItemAttribFromServer(int nType, int nValue)
{
    constexpr int kAllWeapons = 6;
    // The third value is set for magic_addphysicsdamage_p alone; other types get 0 there.
    return {nType, {nValue, -1, nType == magic_addphysicsdamage_p ? kAllWeapons : 0}};
}

// ---- Filling from the property tables

void KItem::SetIcon(std::string_view imageName)
{
    m_CommonAttrib.szImageName = imageName;
    SetField(m_Image.szImage, imageName);
    m_Image.Color.Color_b.a = 255;
    m_Image.nType = ISI_T_SPR;
    m_Image.uImage = 0;
    m_Image.nISPosition = -1;
}

// The shared first step of the four record assignments. They override some of these defaults
// afterwards, so their own lines must stay below the call.
void KItem::SetCommonAttrib(const KBASICPROP_ITEM& record)
{
    KItemCommonAttrib& common = m_CommonAttrib;
    common.nItemGenre = static_cast<int16_t>(record.m_nItemGenre);
    common.nDetailType = record.m_nDetailType;
    common.nParticularType = static_cast<int16_t>(record.m_nParticularType);
    common.nObjIdx = static_cast<int16_t>(record.m_nObjIdx);
    common.nStack = static_cast<int16_t>(record.m_nStack);
    common.nWidth = static_cast<uint8_t>(record.m_nWidth);
    common.nHeight = static_cast<uint8_t>(record.m_nHeight);
    common.nPrice = record.m_nPrice;
    common.nLevel = static_cast<uint8_t>(record.m_nLevel);
    common.nSeries = series_num;
    common.szItemName = record.m_szName;
    // The limit applies to the text after line breaking, so whatever BreakItemText adds counts
    // towards it.
    common.szIntro = BreakItemText(record.m_szIntro, kIntroLineLength).substr(0, kMaxIntroLength);
    common.bShortKey = false;
    common.bCanSale = true;
    common.bRemove = false;
    common.nItemKind = ITEM_NORMAL;
    common.nGroup = 0;
    common.nNumberSeri = 0;
    common.nGroupActive = 0;
    SetIcon(record.m_szImageName);

    m_aryBaseAttrib = {};
    m_aryRequireAttrib = {};
    m_aryMagicAttrib = {};
    m_aryExpandAttrib = {};
    m_arySmeltAttrib = {};
    // A zero word has level 0, which UnpackEquipSkill rejects, so this clears every skill.
    UnpackEquipSkill({});
}

KItem& KItem::operator=(const KBASICPROP_EQUIPMENT& record)
{
    SetCommonAttrib(record);
    // A stack of 0 makes SetCount ignore any count for equipment.
    m_CommonAttrib.nStack = 0;
    m_CommonAttrib.nSeries = static_cast<uint8_t>(record.m_nSeries);
    return *this;
}

KItem& KItem::operator=(const KBASICPROP_MEDICINE& record)
{
    SetCommonAttrib(record);
    m_CommonAttrib.bRemove = true;
    m_CommonAttrib.bShortKey = true;
    std::ranges::transform(record.m_aryAttrib, m_aryBaseAttrib.begin(), [](const KMEDATTRIB& effect) {
        // The effect's duration goes into the second value, behind its strength.
        return KMagicAttrib{effect.nAttrib, {effect.nValue, effect.nTime, 0}};
    });
    return *this;
}

KItem& KItem::operator=(const KBASICPROP_QUEST& record)
{
    SetCommonAttrib(record);
    m_CommonAttrib.bCanSale = record.m_bSale != KBASICPROP_QUEST::kNotForSale;
    m_CommonAttrib.bNoNpcSale = record.m_bSale == KBASICPROP_QUEST::kNotToNpcs;
    return *this;
}

KItem& KItem::operator=(const KBASICPROP_MAGICSCRIPT& record)
{
    SetCommonAttrib(record);
    m_CommonAttrib.nLevel = 0;
    // The stack limit of a script item comes from m_nCount, so this replaces what SetCommonAttrib
    // took from m_nStack.
    m_CommonAttrib.nStack = static_cast<int16_t>(record.m_nCount);
    m_CommonAttrib.bNoNpcSale = record.m_bNoSale != 0;
    m_CommonAttrib.bShortKey = record.m_nValue5 != 0;
    return *this;
}

bool KItem::SetAttrib_CBR(const KBASICPROP_EQUIPMENT* pRecord)
{
    if (!pRecord)
        return false;
    *this = *pRecord;
    // The assignment above clears both arrays, so these calls must follow it.
    SetAttrib_Base(pRecord->m_aryPropBasic);
    SetAttrib_Req(pRecord->m_aryPropReq);
    return true;
}

void KItem::SetAttrib_Base(const std::array<KEQCP_BASIC, ITEM_BASE_ATTRIBS>& basics)
{
    // Empty slots draw too, so that the sequence of random numbers does not depend on the row.
    for (int i = 0; i < ITEM_BASE_ATTRIBS; ++i) {
        const auto uMin = static_cast<uint32_t>(basics[i].sRange.nMin);
        const auto uMax = static_cast<uint32_t>(basics[i].sRange.nMax);
        // Unsigned arithmetic keeps negative ends well defined: -5 to -1 asks g_Random for a span
        // of 5, and 10 to 20 for 11. Both ends are meant to be included, hence the + 1.
        const auto nValue = static_cast<int32_t>(uMin + g_Random(uMax - uMin + 1));
        m_aryBaseAttrib[i] = {basics[i].nType, {nValue, 0, 0}};
        // A new item starts at its full rolled durability, the same value that GetMaxDurability
        // later reads from the slot.
        if (basics[i].nType == magic_durability_v)
            m_nCurrentDur = static_cast<int16_t>(nValue);
    }
    // A durability still 0 here becomes NO_DURABILITY, which CanBeRepaired refuses.
    if (m_nCurrentDur == 0)
        m_nCurrentDur = NO_DURABILITY;
}

void KItem::SetAttrib_Req(const std::array<KEQCP_REQ, ITEM_REQUIRE_ATTRIBS>& requirements)
{
    std::ranges::transform(requirements, m_aryRequireAttrib.begin(), [](const KEQCP_REQ& requirement) {
        return KMagicAttrib{requirement.nType, {requirement.nPara, 0, 0}};
    });
}

void KItem::SetAttrib_MA(const std::array<KMagicAttrib, ITEM_MAGIC_ATTRIBS>& attribs)
{
    m_aryMagicAttrib = attribs;
    // This must run after SetAttrib_Base, which would otherwise write the rolled durability over
    // the mark.
    if (std::ranges::count(attribs, magic_indestructible_b, &KMagicAttrib::nAttribType) > 0)
        m_nCurrentDur = NO_DURABILITY;
}

void KItem::SetGoldGroup(int nGroup, int nNumberSeri)
{
    m_CommonAttrib.nGroup = static_cast<int16_t>(nGroup);
    m_CommonAttrib.nNumberSeri = static_cast<uint8_t>(nNumberSeri);
    // The group and number are stored first because CountGoldSetMembers is handed this item.
    m_CommonAttrib.nGroupActive = static_cast<uint8_t>(CountGoldSetMembers(*this));
}

void KItem::CreateUnAvailableItem()
{
    m_CommonAttrib.nItemGenre = item_number;
    m_CommonAttrib.nObjIdx = kPlaceholderObject;
    m_CommonAttrib.nWidth = 1;
    m_CommonAttrib.nHeight = 1;
    m_CommonAttrib.nSeries = series_num;
    m_CommonAttrib.szItemName = "Bất minh đạo cụ"_tcvn;
    m_CommonAttrib.szIntro = ItemSet.m_szUnavailable;
    SetIcon(R"(\spr\item\unknownitem.spr)");
    m_Image.nFrame = 0;
}

// ---- Completing from the server's numbers

void KItem::SetDamaged()
{
    // Without the genre item_equip the item can no longer be repaired. The new size is set on the
    // item alone; cells already filled in a KInventory stay as they are.
    m_CommonAttrib.nItemGenre = item_damaged;
    m_CommonAttrib.nWidth = 1;
    m_CommonAttrib.nHeight = 1;
    SetIcon(R"(\spr\item\equip\brokenequip.spr)");
}

void KItem::SetCount(int nCount)
{
    // Counts of 0 or less are ignored, and larger ones are cut to the stack: 50 with a stack of 20
    // becomes 20.
    if (nCount > 0 && m_CommonAttrib.nStack != 0)
        m_CommonAttrib.nCount = static_cast<int16_t>(std::min<int>(nCount, m_CommonAttrib.nStack));
}

void KItem::SetPackedRichValue(int32_t nPacked)
{
    // The decimal digits hold two for the mask level, two for the days and five for the value:
    // 120,512,345 gives level 12, 5 days and 12,345. A negative number reads as all zeros.
    const int nDigits = std::max(nPacked, 0);
    m_nMaskLevel = static_cast<uint8_t>(nDigits / 10'000'000 % 100);
    m_nMaskRemainDay = nDigits / 100'000 % 100;
    m_RichValue = nDigits % 100'000;
}

void KItem::SetPackedExpandAttribs(const ItemExpandNumbers& numbers)
{
    std::ranges::transform(numbers, m_aryExpandAttrib.begin(), [](int nNumber) {
        // Each number is type * ITEM_EXPAND_TYPE_STEP + value, so a value must stay below the
        // step.
        return ItemAttribFromServer(nNumber / ITEM_EXPAND_TYPE_STEP, nNumber % ITEM_EXPAND_TYPE_STEP);
    });
}

void KItem::SetSmeltAttribs(const ItemSmeltNumbers& numbers, bool bSplitSkill)
{
    for (int i = 0; i < ITEM_SMELT_ATTRIBS; ++i) {
        // The first half of the numbers holds the types and the second half their values, in the
        // same order.
        const int nValue = numbers[ITEM_SMELT_ATTRIBS + i];
        KMagicAttrib& attrib = m_arySmeltAttrib[i] = ItemAttribFromServer(numbers[i], nValue);
        // For magic_allskill_v a large value carries two numbers: the remainder stays first and
        // the quotient moves to the third value. Below the step there is nothing to split.
        if (bSplitSkill && attrib.nAttribType == magic_allskill_v && nValue >= ITEM_SMELT_SKILL_STEP) {
            attrib.nValue[0] = nValue % ITEM_SMELT_SKILL_STEP;
            attrib.nValue[2] = nValue / ITEM_SMELT_SKILL_STEP;
        }
    }
}

void KItem::SetExpiry(const std::array<int, 5>& start, uint32_t nGapMinutes)
{
    m_shExpDate = {};
    // A start year of 0 means no expiry, and the date stays cleared.
    if (start[0] == 0)
        return;
    const auto field = [&](size_t i) { return static_cast<uint16_t>(start[i]); };
    const KDate end = g_CalcGapDate(nGapMinutes, {field(0), field(1), field(2), field(3), field(4)});
    std::ranges::copy(std::array{end.uYear, end.uMonth, end.uDay, end.uHour, end.uMin}, m_shExpDate.begin());
}

ItemSkillWords KItem::PackEquipSkill() const
{
    ItemSkillWords words{};
    for (int i = 0; i < ITEM_EQUIP_SKILLS; ++i) {
        // A slot without a skill keeps the word 0, which unpacks to no skill again.
        if (m_nEquipSkillID[i] < 1)
            continue;
        // The level is raised to at least 1, because UnpackEquipSkill drops a word whose level is
        // 0.
        words[i] = std::clamp(m_nEquipSkillTime[i], 0, kMaxSkillWordTime) * kSkillWordTime +
                   m_nEquipSkillID[i] * kSkillWordId + std::clamp(m_nEquipSkillLevel[i], 1, kMaxSkillWordLevel);
    }
    return words;
}

void KItem::UnpackEquipSkill(const ItemSkillWords& words)
{
    for (int i = 0; i < ITEM_EQUIP_SKILLS; ++i) {
        const int nTime = words[i] / kSkillWordTime;
        const int nId = words[i] % kSkillWordTime / kSkillWordId;
        const int nLevel = words[i] % kSkillWordId;
        // One bad part clears all three fields, so no half-read skill remains. Negative words fail
        // too, as their remainder is never above 0.
        const bool bValid = nLevel > 0 && nId >= 1 && nId <= kMaxSkillWordId && nTime <= kMaxSkillWordTime;
        m_nEquipSkillID[i] = bValid ? nId : 0;
        m_nEquipSkillLevel[i] = bValid ? nLevel : 0;
        m_nEquipSkillTime[i] = bValid ? nTime : 0;
    }
}

// ---- What wearing does

void KItem::ApplyMagicAttribToNPC(KNpc& npc, int nMagicActive) const
{
    ModifyByItem(npc, *this, nMagicActive, Direction::Apply);
}

void KItem::RemoveMagicAttribFromNPC(KNpc& npc, int nMagicActive) const
{
    ModifyByItem(npc, *this, nMagicActive, Direction::Remove);
}

void KItem::ApplyExpandAttribToNPC(KNpc& npc) const
{
    for (const KMagicAttrib& attrib : m_aryExpandAttrib)
        Modify(npc, attrib, Direction::Apply);
}

void KItem::RemoveExpandAttribFromNPC(KNpc& npc) const
{
    for (const KMagicAttrib& attrib : m_aryExpandAttrib)
        Modify(npc, attrib, Direction::Remove);
}

void KItem::ApplyHiddenMagicAttribToNPC(KNpc& npc, int n) const
{
    ModifyByHidden(npc, *this, n, Direction::Apply);
}

void KItem::RemoveHiddenMagicAttribFromNPC(KNpc& npc, int n) const
{
    ModifyByHidden(npc, *this, n, Direction::Remove);
}

const KMagicAttrib* KItem::GetRequirement(int i) const
{
    return i >= 0 && i < ITEM_REQUIRE_ATTRIBS ? &m_aryRequireAttrib[i] : nullptr;
}

// ---- Wear

int KItem::GetMaxDurability() const
{
    const auto slot = std::ranges::find(m_aryBaseAttrib, magic_durability_v, &KMagicAttrib::nAttribType);
    // This is the value rolled for this very item, not the upper end of the table's range.
    return slot != m_aryBaseAttrib.end() ? slot->nValue[0] : NO_DURABILITY;
}

bool KItem::CanBeRepaired() const
{
    const int nMax = GetMaxDurability();
    // The test for a positive maximum also protects GetRepairPrice, which divides by it.
    return GetGenre() == item_equip && m_nCurrentDur != NO_DURABILITY && nMax > 0 && m_nCurrentDur < nMax;
}

int KItem::GetRepairPrice() const
{
    const REPAIR_ITEM_PARAM& rates = ItemSet.m_sRepairParam;
    if (rates.nMagicScale == 0 || !CanBeRepaired())
        return 0;

    const int nMax = GetMaxDurability();
    const int64_t nLevels = GetLevel() * (CountUsedSlots(m_aryMagicAttrib) + CountUsedSlots(m_aryExpandAttrib));
    // Each step truncates, so their order affects the price. Take price 1000, price scale 50,
    // durability 40 of 100, magic scale 10, level 2 and three used slots: 500, then 300 for the
    // wear, then 300 * 16 / 10 = 480. A violet item adds a fifth for 576, and a repair rate of 50
    // halves that to 288.
    int32_t nPrice = Scale32(m_CommonAttrib.nPrice, rates.nPriceScale, 100);
    nPrice = Scale32(nPrice, int64_t{nMax} - m_nCurrentDur, nMax);
    nPrice = Scale32(nPrice, rates.nMagicScale + nLevels, rates.nMagicScale);
    if (GetKind() == ITEM_VIOLET)
        nPrice = static_cast<int32_t>(int64_t{nPrice} + nPrice / 5);
    // The rate can only lower the price; 100 or more leaves it alone.
    if (rates.nRepairRate < 100)
        nPrice = Scale32(nPrice, rates.nRepairRate, 100);
    // A price that truncates to 0 or wraps below it still costs 1.
    return std::max(nPrice, 1);
}

void KItem::Paint(int x, int y)
{
    // Nothing is drawn here; the position and style are only stored in m_Image.
    m_Image.oPosition.nX = x;
    m_Image.oPosition.nY = y;
    m_Image.bRenderStyle = IMAGE_RENDER_STYLE_ALPHA;
}

/*
 * Holds what one NPC has learned in a fixed table of slots and answers questions about it by skill
 * id. Lookups go through FindSame, whose answer of 0 leads readers to the blank slot, while
 * writers treat it as "not learned" and stop. Level changes of a learned skill end in
 * IncreaseLevel, which also resets training and, on a loss, renews the passive state on the owner.
 * Bonus levels are not stored in the slots: they are added on reading, and only when the owner is
 * the local player. The window lists are built afresh on each call through ListFiller.
 */
#include "core/skill/KSkillList.h"

#include "base/text/FixedField.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/GameDataDef.h"
#include "core/shell/KCore.h"
#include "core/skill/KSkillManager.h"
#include "core/world/KSubWorldSet.h"

namespace {

// SetLevel refuses anything above this, which is one below the highest level that GetSkill
// accepts.
constexpr int kMaxLearnedLevel = MAX_SKILLLEVEL - 1;
/// A passive skill that requires exactly this level does nothing for a character below it.
constexpr int kMasterLevel = 120;

constexpr size_t kWindowEntries = 50;
constexpr size_t kHandEntries = 65;
// In the hand lists an entry's level field carries its row: entries 0 to 7 get row 0, entry 8 gets
// 8 / 8 = 1.
constexpr int kHandRowLength = 8;
constexpr size_t kAutoEntries = 10;
constexpr size_t kAutoAttackEntries = 24;

// Slot 0 is refused, so a change by index cannot disturb the zeros that stand for "not learned".
constexpr bool IsSkillSlot(int nIndex)
{
    return nIndex > 0 && nIndex < MAX_NPCSKILL;
}

bool IsThief(int nSkillID)
{
    return g_SkillManager.GetSkillStyle(nSkillID) == SKILL_SS_Thief;
}

/// The experience that leads from a level to the next; 0 when the skill does not train there.
int GetLevelExp(int nSkillID, int nLevel)
{
    // Null here covers level 0, a level out of range, an unknown id and a thief's skill, so none
    // of these trains.
    const KSkill* pSkill = g_SkillManager.GetOrdinSkill(nSkillID, nLevel);
    return pSkill ? std::max(pSkill->m_nSkillExp, 0) : 0;
}

/// Clears a list for the windows, and fills it as far as it has room.
template <class Record>
class ListFiller {
public:
    // Only the part of the caller's list that may be filled is cleared; records past nMax keep
    // their contents.
    ListFiller(std::span<Record> list, size_t nMax) : m_List(list.first(std::min(list.size(), nMax)))
    {
        std::ranges::fill(list, Record{});
    }

    void Add(const Record& record)
    {
        // A record that finds no room is dropped silently, so the count never exceeds the cleared
        // part.
        if (m_nCount < m_List.size())
            m_List[m_nCount++] = record;
    }
    int GetCount() const { return static_cast<int>(m_nCount); }

private:
    std::span<Record> m_List;
    size_t m_nCount = 0;
};

KUiSkillData MakeUiSkill(uint32_t uGenre, int nSkillID, int nLevel)
{
    KUiSkillData data;
    data.uGenre = uGenre;
    data.uId = static_cast<uint32_t>(nSkillID);
    data.nLevel = nLevel;
    return data;
}

} // namespace

int g_GetSkillBonusLevel(int nSkillID)
{
    const KPlayer& player = LocalPlayer();
    // The sum is taken in 64 bits, so it cannot overflow before it is bounded.
    return BoundSkillLevel(int64_t{player.m_AllSkillPoint} + player.GetFactionPoint(nSkillID));
}

bool KSkillList::IsOfPlayer() const
{
    return IsNpcSlot(m_nNpcIndex) && Npc[m_nNpcIndex].IsPlayer();
}

int KSkillList::GetEffectiveLevel(int nSkillID, int nLevel) const
{
    return BoundSkillLevel(int64_t{nLevel} + (IsOfPlayer() ? g_GetSkillBonusLevel(nSkillID) : 0));
}

// ---- Learning

int KSkillList::Add(int nSkillID, int nLevel)
{
    if (nSkillID <= 0 || nLevel < 0)
        return 0;
    // A known skill keeps its slot and cool-down and moves by the difference: learned at 5 and
    // added at 8, it rises by 3.
    if (const int nSlot = FindSame(nSkillID)) {
        IncreaseLevel(nSlot, nLevel - m_Skills[nSlot].SkillLevel);
        return nSlot;
    }

    // The search for a free slot starts at 1 to keep slot 0 blank. The skill is looked up at level
    // 1, whatever nLevel is, because level 0 has no object; an unknown skill thus takes no slot.
    const auto free = std::ranges::find(m_Skills.begin() + 1, m_Skills.end(), 0, &NPCSKILL::SkillId);
    const ISkill* pSkill = g_SkillManager.GetSkill(nSkillID, 1);
    if (free == m_Skills.end() || !pSkill)
        return 0;

    *free = {.SkillId = nSkillID, .SkillLevel = nLevel, .CurrentSkillLevel = nLevel};
    // A thief's skill starts in its cool-down: learned at loop 5000 with a delay of 100, it can
    // first be cast at loop 5100.
    if (IsThief(nSkillID)) {
        free->TotalDelay = pSkill->GetDelayPerCast(false);
        free->NextCastTime = static_cast<uint32_t>(g_SubWorldSet.m_nLoopRate) + static_cast<uint32_t>(free->TotalDelay);
    } else if (GetLevelExp(nSkillID, 1) > 0 && nLevel < g_SkillManager.GetSkillMaxLevel(nSkillID)) {
        free->SkillExp = GetLevelExp(nSkillID, nLevel);
    }
    return static_cast<int>(free - m_Skills.begin());
}

void KSkillList::SetSkillLevel(int nSkillID, int nLevel)
{
    if (const int nSlot = FindSame(nSkillID))
        SetLevel(nSlot, nLevel);
    else
        Add(nSkillID, nLevel);
}

bool KSkillList::SetLevel(int nIndex, int nLevel)
{
    if (!IsSkillSlot(nIndex) || nLevel < 0 || nLevel > kMaxLearnedLevel)
        return false;
    // The answer of IncreaseLevel is not passed on, since it is false for a difference of 0, and
    // setting the level a skill already has counts as success here.
    IncreaseLevel(nIndex, nLevel - m_Skills[nIndex].SkillLevel);
    return true;
}

bool KSkillList::IncreaseLevel(int nIndex, int nDelta)
{
    // A change of 0 stops here, so setting the same level again does not wipe the experience
    // gathered so far.
    if (!IsSkillSlot(nIndex) || nDelta == 0)
        return false;
    NPCSKILL& skill = m_Skills[nIndex];
    // The learned level and the level in effect move by the same amount. Both results are worked
    // out before either is stored, so a refusal leaves the slot as it was.
    const int nLearned = BoundSkillLevel(int64_t{skill.SkillLevel} + nDelta);
    const int nCurrent = BoundSkillLevel(int64_t{skill.CurrentSkillLevel} + nDelta);
    if (nLearned < 0 || nCurrent < 0)
        return false;
    skill.SkillLevel = nLearned;
    skill.CurrentSkillLevel = nCurrent;

    const int nExp = GetLevelExp(skill.SkillId, nCurrent);
    const int nExtraLevels = LocalPlayer().GetSkillLimitLevel(nExp, skill.SkillId);
    // The levels from GetSkillLimitLevel do not count against the table's maximum. With a maximum
    // of 20 and 2 such levels, a current level of 22 still trains (22 - 2 = 20), but 23 does not.
    const bool bTrains = nExp > 0 && nCurrent - nExtraLevels <= g_SkillManager.GetSkillMaxLevel(skill.SkillId);
    skill.SkillExp = bTrains ? nExp : 0;
    if (bTrains)
        skill.SkillCurExp = 0;

    // A stronger state comes from the server, but a weaker one would not replace the one in effect.
    if (nDelta < 0)
        RenewPassiveState(skill.SkillId, nCurrent);
    return true;
}

void KSkillList::RenewPassiveState(int nSkillID, int nLevel) const
{
    // Style, attribute class and required level are read from the level 1 object, because nLevel
    // may have dropped to 0, which has none.
    const KSkill* pFirst = g_SkillManager.GetOrdinSkill(nSkillID, 1);
    if (!IsNpcSlot(m_nNpcIndex) || !pFirst || pFirst->m_eSkillStyle != SKILL_SS_PassivityNpcState ||
        pFirst->m_nAttrib < skillattrib_weapon)
        return;

    KNpc& owner = Npc[m_nNpcIndex];
    // The old state goes before the level is tested, so a skill that fell to 0 leaves nothing
    // behind on the owner.
    owner.ClearStateSkill(nSkillID);
    if (nLevel <= 0 || (IsOfPlayer() && pFirst->m_usReqLevel == kMasterLevel && owner.m_Level < kMasterLevel))
        return;
    // The state is applied at the level with the bonus, while the test above looks at the level
    // without it; a bonus alone does not keep a state alive.
    const KSkill* pSkill = g_SkillManager.GetOrdinSkill(nSkillID, GetEffectiveLevel(nSkillID, nLevel));
    if (pSkill && !pSkill->StateAttribs().empty())
        owner.SetStateSkillEffect(nSkillID, pSkill->m_ulLevel, pSkill->StateAttribs(), -1);
}

void KSkillList::ClearPassiveState(int nSkillID) const
{
    // An empty slot has id 0, whose style is not the passive one, so Clear can pass every slot
    // through here.
    if (IsNpcSlot(m_nNpcIndex) && g_SkillManager.GetSkillStyle(nSkillID) == SKILL_SS_PassivityNpcState)
        Npc[m_nNpcIndex].ClearStateSkill(nSkillID);
}

bool KSkillList::Remove(int nSkillID)
{
    const int nSlot = FindSame(nSkillID);
    if (nSlot == 0)
        return false;
    // Blanking the slot frees it for Add and drops its cool-down and training too. The other
    // skills stay where they are, so their slot numbers remain good.
    ClearPassiveState(nSkillID);
    m_Skills[nSlot] = {};
    return true;
}

void KSkillList::Clear(bool bClearState)
{
    if (bClearState) {
        // The states must come off first, because the ids that name them are lost when the table
        // is blanked.
        for (const NPCSKILL& skill : m_Skills)
            ClearPassiveState(skill.SkillId);
    }
    m_Skills.fill({});
}

// ---- Levels and training. A skill that is not learned reads as slot 0, which stays all zeros.

int KSkillList::FindSame(int nSkillID) const
{
    // Slot 0 is searched as well, so id 0 answers 0, just as an id that is not learned does. The
    // result is therefore always a valid index.
    const auto found = std::ranges::find(m_Skills, nSkillID, &NPCSKILL::SkillId);
    return found == m_Skills.end() ? 0 : static_cast<int>(found - m_Skills.begin());
}

int KSkillList::GetLevel(int nSkillID) const
{
    const int nSlot = FindSame(nSkillID);
    // The -1 tells a skill that is not learned from one held at level 0, which GetCurrentLevel
    // cannot do.
    return nSlot == 0 ? -1 : m_Skills[nSlot].SkillLevel;
}

int KSkillList::GetCurrentLevel(int nSkillID) const
{
    return m_Skills[FindSame(nSkillID)].CurrentSkillLevel;
}

void KSkillList::SetSkillCurExp(int nSkillID, int nCurExp)
{
    // Only the number is stored; reaching SkillExp does not raise the level here.
    if (const int nSlot = FindSame(nSkillID); nSlot != 0 && nCurExp >= 0)
        m_Skills[nSlot].SkillCurExp = nCurExp;
}

// Adds up what the owner's learned skills lend to nSkillID. An attribute names the supported skill
// in nValue[0] and the percent in nValue[2]; two that give 10 and 15 make 25.
int KSkillList::GetSupportPercent(int nSkillID) const
{
    if (nSkillID == 0 || !IsOfPlayer())
        return 0;
    int64_t nPercent = 0;
    for (const NPCSKILL& learned : m_Skills) {
        // Tested on the learned level, since the bonus could otherwise lift a skill at level 0 to
        // one that lends support.
        if (learned.SkillLevel <= 0)
            continue;
        const KSkill* pSkill =
            g_SkillManager.GetOrdinSkill(learned.SkillId, GetEffectiveLevel(learned.SkillId, learned.SkillLevel));
        if (!pSkill)
            continue;
        for (const KMagicAttrib& attrib : pSkill->ImmediateAttribs()) {
            if (IsSkillSupport(attrib) && attrib.nValue[0] == nSkillID)
                nPercent += attrib.nValue[2];
        }
    }
    return static_cast<int>(nPercent);
}

// ---- Cool-downs

bool KSkillList::CanCast(int nSkillID, uint32_t dwTime) const
{
    // A skill that is not learned reads level 0 from the blank slot and fails the first test. The
    // end of the cool-down is inclusive: with NextCastTime 5100, loop 5099 is refused and 5100
    // allowed.
    const NPCSKILL& skill = m_Skills[FindSame(nSkillID)];
    return skill.CurrentSkillLevel >= 1 && dwTime >= skill.NextCastTime;
}

void KSkillList::SetNextCastTime(int nSkillID, uint32_t dwTime, int nTotal)
{
    // The slot must be tested before writing: a time stored in slot 0 would show up for every
    // skill that is not learned.
    if (const int nSlot = FindSame(nSkillID)) {
        m_Skills[nSlot].NextCastTime = dwTime;
        m_Skills[nSlot].TotalDelay = std::max(nTotal, 0);
    }
}

uint32_t KSkillList::GetNextTime(int nSkillID) const
{
    return m_Skills[FindSame(nSkillID)].NextCastTime;
}

int KSkillList::GetTotalDelay(int nSkillID) const
{
    return m_Skills[FindSame(nSkillID)].TotalDelay;
}

void KSkillList::ClearNextCastTime()
{
    // TotalDelay keeps its value; a NextCastTime of 0 is enough for CanCast to let any time pass.
    for (NPCSKILL& skill : m_Skills)
        skill.NextCastTime = 0;
}

// ---- Lists for the windows

int KSkillList::GetSkillSortList(std::span<KUiSkillData> list) const
{
    ListFiller filler(list, kWindowEntries);
    for (const NPCSKILL& learned : m_Skills) {
        const int nId = learned.SkillId;
        const int nLevel = learned.SkillLevel;
        // A skill at level 0 is looked up at level 1 so that it still gets its entry; an empty
        // slot yields null through its id 0.
        const ISkill* pSkill = g_SkillManager.GetSkill(nId, std::max(nLevel, 1));
        // The thief test has to come first, as a thief's object is no KSkill and must not reach
        // the cast. Level 0 is shown without the bonus: with a bonus of 3, a learned 5 shows as 8,
        // but 0 stays 0.
        if (pSkill && (IsThief(nId) || static_cast<const KSkill*>(pSkill)->m_nAttrib >= skillattrib_listed))
            filler.Add(MakeUiSkill(CGOG_SKILL_LIVE, nId, nLevel < 1 ? nLevel : GetEffectiveLevel(nId, nLevel)));
    }
    return filler.GetCount();
}

int KSkillList::GetHandList(std::span<KUiSkillData> list, bool bRight) const
{
    const auto fitsHand = [bRight](const ISkill& any) {
        // Thief skills go to the right hand only, and are settled here before the cast to KSkill.
        if (any.GetSkillStyle() == SKILL_SS_Thief)
            return bRight;
        const auto& skill = static_cast<const KSkill&>(any);
        return skill.m_nAttrib != skillattrib_weapon &&
               (skill.m_eLRSkillInfo == BothSkill || skill.m_eLRSkillInfo == (bRight ? RightOnlySkill : leftOnlySkill));
    };

    ListFiller filler(list, kHandEntries);
    const auto add = [&filler](int nSkillID) {
        filler.Add(MakeUiSkill(CGOG_SKILL_SHORTCUT, nSkillID, filler.GetCount() / kHandRowLength));
    };
    // The active weapon skill takes the first place without passing fitsHand, which turns away
    // skills of the weapon class.
    if (const int nWeaponSkill = IsNpcSlot(m_nNpcIndex) ? Npc[m_nNpcIndex].GetCurActiveWeaponSkill() : 0)
        add(nWeaponSkill);
    for (const NPCSKILL& learned : m_Skills) {
        // The learned level is passed as it is, so unlike in GetSkillSortList a skill at level 0
        // is left out.
        const ISkill* pSkill = g_SkillManager.GetSkill(learned.SkillId, learned.SkillLevel);
        if (pSkill && fitsHand(*pSkill))
            add(learned.SkillId);
    }
    return filler.GetCount();
}

int KSkillList::GetLeftSkillSortList(std::span<KUiSkillData> list) const
{
    return GetHandList(list, false);
}

int KSkillList::GetRightSkillSortList(std::span<KUiSkillData> list) const
{
    return GetHandList(list, true);
}

int KSkillList::GetAutoList(std::span<TeskUiSkillData> list, size_t nMax, bool (*keeps)(const KSkill&)) const
{
    ListFiller filler(list, nMax);
    for (const NPCSKILL& learned : m_Skills) {
        // Empty slots, skills at level 0 and thief skills all come back null, so `keeps` sees only
        // real KSkill objects.
        const KSkill* pSkill = g_SkillManager.GetOrdinSkill(learned.SkillId, learned.SkillLevel);
        if (!pSkill || !keeps(*pSkill))
            continue;
        TeskUiSkillData data{.SkillId = static_cast<int16_t>(learned.SkillId)};
        // This takes it for granted that skill n lies in row n + 1.
        SetField(data.SkillName, g_OrdinSkillsSetting.GetCell(learned.SkillId + 1, 1));
        filler.Add(data);
    }
    return filler.GetCount();
}

int KSkillList::GetRightInitiativeList(std::span<TeskUiSkillData> list) const
{
    return GetAutoList(list, kAutoEntries, [](const KSkill& skill) {
        return (skill.m_eSkillStyle == SKILL_SS_Missles || skill.m_eSkillStyle == SKILL_SS_InitiativeNpcState) &&
               skill.m_bTargetSelf && !skill.m_bIsAura;
    });
}

int KSkillList::GetAuraAutoList(std::span<TeskUiSkillData> list) const
{
    return GetAutoList(list, kAutoEntries, [](const KSkill& skill) { return skill.m_bIsAura; });
}

int KSkillList::GetLeftAutoList(std::span<TeskUiSkillData> list) const
{
    // Attacks on enemies that carry no state id. Missile skills with a positive one go to
    // GetRightStateEnemyList, so no skill appears in both.
    return GetAutoList(list, kAutoAttackEntries, [](const KSkill& skill) {
        return (skill.m_eSkillStyle == SKILL_SS_Missles || skill.m_eSkillStyle == SKILL_SS_Melee) &&
               skill.m_nAttrib >= skillattrib_graded && skill.m_bTargetEnemy && skill.m_nStateSpecialId == 0 &&
               !skill.m_bIsAura;
    });
}

int KSkillList::GetRightStateEnemyList(std::span<TeskUiSkillData> list) const
{
    return GetAutoList(list, kAutoEntries, [](const KSkill& skill) {
        return skill.m_eSkillStyle == SKILL_SS_Missles && skill.m_nStateSpecialId > 0 && skill.m_bTargetEnemy &&
               !skill.m_bIsAura;
    });
}

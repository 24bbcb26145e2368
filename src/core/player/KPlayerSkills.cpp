/*
 * Keeps the player's skill slots, skill points and skill bonuses in step with the skill list and
 * the lasting states on the player's body. Bonuses are held as totals, one for all skills and one
 * for each listed skill. A change is added to its total first, and the affected skills are then
 * worked out again from the new total. Passive skills act through states set by SetPassive, so
 * lowering one means clearing its state before setting the weaker one. UndoSkillBonuses takes the
 * effects off the body but leaves the totals as they are.
 */
#include "core/player/PlayerSupport.h"
#include "core/shell/KCore.h"
#include "core/skill/KSkillManager.h"
#include "core/world/KSubWorldSet.h"

using player::kMasterLevel;

namespace {

/// What all levels of a skill share; null for a thief's skill and for an unknown one.
const KSkill* Settings(int nSkillID)
{
    return g_SkillManager.GetOrdinSkill(nSkillID, 1);
}

// Null counts as not passive, so a lookup result can be passed straight in, and a true answer also
// proves that the pointer may be used.
bool IsPassive(const KSkill* pSkill)
{
    return pSkill && pSkill->GetSkillStyle() == SKILL_SS_PassivityNpcState;
}

/// Nobody learns such a skill: only a bonus gives it.
bool IsGranted(const KSkill& skill)
{
    // Relies on the order of the skillattrib values: what lies below skillattrib_weapon is
    // granted. The tests against skillattrib_graded depend on that order too.
    return skill.m_nAttrib < skillattrib_weapon;
}

// A granted skill is left out even if it asks for kMasterLevel, so SetPassive does not hold it
// back on a body of lower level.
bool IsMasterSkill(const KSkill& skill)
{
    return !IsGranted(skill) && skill.m_usReqLevel == kMasterLevel;
}

bool IsLearned(const KNpc& body, int nSkillID)
{
    return body.m_SkillList.GetCurrentLevel(nSkillID) >= 1;
}

/// Gives the body the lasting effect of one level of a passive skill. A weaker one does not replace a stronger one
/// unless that is cleared first.
void SetPassive(KNpc& body, int nSkillID, int nLevel, bool bClearFirst)
{
    constexpr int kForGood = -1;
    // Clearing comes before the lookup, so a level without settings, or a master skill on a body
    // below kMasterLevel, ends with no state instead of the old strong one.
    if (bClearFirst)
        body.ClearStateSkill(nSkillID);
    const KSkill* pSkill = g_SkillManager.GetOrdinSkill(nSkillID, nLevel);
    if (pSkill && !pSkill->StateAttribs().empty() && !(IsMasterSkill(*pSkill) && body.m_Level < kMasterLevel))
        body.SetStateSkillEffect(nSkillID, nLevel, pSkill->StateAttribs(), kForGood);
}

void NotifySlot(int nSkillID, int nSlot, int nMode = 0)
{
    const KUiGameObject skill{CGOG_SKILL_SHORTCUT, static_cast<uint32_t>(nSkillID), static_cast<uint32_t>(nMode)};
    CoreDataChanged(GDCNI_PLAYER_IMMED_ITEMSKILL, ParamOf(skill), nSlot);
}

} // namespace

void KPlayer::SetLeftSkill(int nSkillID)
{
    if (!IsLearned(Body(), nSkillID))
        return;
    m_nLeftSkillID = nSkillID;
    NotifySlot(nSkillID, button_left);
}

void KPlayer::SetRightSkill(int nSkillID)
{
    if (!IsLearned(Body(), nSkillID))
        return;
    m_nRightSkillID = nSkillID;
    if (const ISkill* pSkill = g_SkillManager.GetSkill(nSkillID, 1)) {
        // An aura starts as soon as it is put on the right button; any other skill passes 0 in its
        // place.
        Body().SetAuraSkill(pSkill->IsAura() ? nSkillID : 0);
        NotifySlot(nSkillID, button_right);
    }
}

void KPlayer::SetCustomSkill(int nSkillID, int nSlot, int nMode)
{
    if (nSlot < 0 || nSlot >= MAX_CUSTOM_SKILL)
        return;
    // The former id is needed below: if the active aura came from this slot and the new skill is
    // no aura, the aura must end. An aura with another id is left running.
    const int nPrevious = std::exchange(m_nCustomSkillID[nSlot], nSkillID);
    if (const KSkill* pSkill = Settings(nSkillID); pSkill && pSkill->IsAura())
        Body().SetAuraSkill(nSkillID);
    else if (nPrevious != 0 && nPrevious == Body().m_ActiveAuraID)
        Body().SetAuraSkill(0);
    NotifySlot(nSkillID, nSlot, nMode);
}

void KPlayer::SetCursorSkill(int nSkillID)
{
    const KSkill* pSkill = Settings(nSkillID);
    // A state skill that the player casts counts as aimed unless it has a child skill. A refused
    // skill stores 0, so the previous cursor skill is dropped, not kept.
    const bool bAimed = pSkill && !IsPassive(pSkill) &&
                        !(pSkill->GetSkillStyle() == SKILL_SS_InitiativeNpcState && pSkill->m_nChildSkillId != 0);
    m_nCursorSkillId = bAimed && !m_ItemList.Hand() && IsLearned(Body(), nSkillID) ? nSkillID : 0;
}

int KPlayer::GetDefaultImmedSkill() const
{
    return g_GetWeaponSkill(m_ItemList.GetWeaponType(), m_ItemList.GetWeaponParticular());
}

void KPlayer::SetDefaultImmedSkill()
{
    // Both calls go through the setters, so a button keeps its old skill if the weapon's skill is
    // not learned.
    SetLeftSkill(GetDefaultImmedSkill());
    SetRightSkill(GetDefaultImmedSkill());
}

void KPlayer::UpdateWeaponSkill()
{
    // Tests for exactly skillattrib_weapon, so a change of weapon replaces a plain attack but
    // leaves a skill the player chose on its button.
    const auto isPlainAttack = [](int nSkillID) {
        const KSkill* pSkill = Settings(nSkillID);
        return pSkill && pSkill->m_nAttrib == skillattrib_weapon;
    };
    if (isPlainAttack(m_nLeftSkillID))
        SetLeftSkill(Body().GetCurActiveWeaponSkill());
    if (isPlainAttack(m_nRightSkillID))
        SetRightSkill(Body().GetCurActiveWeaponSkill());
}

int KPlayer::ResetSkillPoint(int nRemainPoint)
{
    // Sums the levels taken back, for the caller alone: with levels 3 and 5 the answer is 8, while
    // m_nSkillPoint becomes nRemainPoint whatever the sum.
    int nLevels = 0;
    for (NPCSKILL& entry : Body().m_SkillList.m_Skills) {
        const KSkill* pSkill = entry.SkillLevel > 0 ? Settings(entry.SkillId) : nullptr;
        if (!pSkill || pSkill->m_nSkillExp != 0 || pSkill->m_nAttrib < skillattrib_graded)
            continue;
        if (IsPassive(pSkill))
            Body().ClearStateSkill(entry.SkillId);
        AddWrapping(nLevels, entry.SkillLevel);
        // The id stays, so the skill remains in the list at level 0.
        entry = {.SkillId = entry.SkillId};
    }
    m_nSkillPoint = nRemainPoint;
    return nLevels;
}

int KPlayer::GetFactionPoint(int nSkillID) const
{
    const auto entry = std::ranges::find(m_FactionPoint, nSkillID, &FACTIONPOINT::nSkillIdx);
    return entry != m_FactionPoint.end() ? entry->nPoint : 0;
}

// Adds both totals: level 10 with 2 for all skills and 3 for this one gives 15. It does not ask
// whether the skill is learned, so callers must check that first.
int KPlayer::GetBonusLevel(int nSkillID, int nLevel) const
{
    AddWrapping(nLevel, m_AllSkillPoint + GetFactionPoint(nSkillID));
    return nLevel;
}

int KPlayer::GetSkillLimitLevel(int nSkillExp, int nSkillId) const
{
    // The skill is looked up only if it has experience and a limit is set. If both required levels
    // are the same, the first limit wins.
    const KSkill* pSkill = nSkillExp >= 1 && (m_SkillLimitLv1 || m_SkillLimitLv2) ? Settings(nSkillId) : nullptr;
    if (!pSkill)
        return 0;
    if (pSkill->m_usReqLevel == m_SkillReqLevelLimit1)
        return m_SkillLimitLv1;
    return pSkill->m_usReqLevel == m_SkillReqLevelLimit2 ? m_SkillLimitLv2 : 0;
}

void KPlayer::AddAllSkill(int nPoint)
{
    if (nPoint == 0)
        return;
    // Must come before the loop, because GetBonusLevel reads this total. If it falls from 3 to 1,
    // a passive skill of level 5 goes from 8 to 6, and the negative nPoint makes SetPassive clear
    // the 8 first.
    AddWrapping(m_AllSkillPoint, nPoint);
    for (const NPCSKILL& entry : Body().m_SkillList.m_Skills) {
        if (entry.SkillLevel <= 0)
            continue;
        const int nLevel = GetBonusLevel(entry.SkillId, entry.SkillLevel);
        const KSkill* pSkill = g_SkillManager.GetOrdinSkill(entry.SkillId, nLevel);
        if (IsPassive(pSkill) && pSkill->m_nAttrib >= skillattrib_graded)
            SetPassive(Body(), entry.SkillId, nLevel, nPoint < 0);
    }
}

void KPlayer::AddFactionSkill(int nPoint, int nSkillID)
{
    // The sign of the id is dropped, so -120 and 120 name the same skill. Widening first keeps the
    // absolute value of the lowest int from overflowing.
    const int64_t nId = std::abs(int64_t{nSkillID});
    // An entry keeps the id in 16 bits; a larger one would be stored as another skill's.
    if (nPoint == 0 || nId == 0 || nId > INT16_MAX)
        return;

    auto entry = std::ranges::find(m_FactionPoint, nId, &FACTIONPOINT::nSkillIdx);
    const bool bNew = entry == m_FactionPoint.end();
    if (bNew) {
        // An id of 0 marks a free entry. Taking points from a skill that has no entry is ignored,
        // and so is a gain when the table is full.
        entry = std::ranges::find(m_FactionPoint, 0, &FACTIONPOINT::nSkillIdx);
        if (nPoint < 0 || entry == m_FactionPoint.end())
            return;
    }
    AddWrapping(entry->nPoint, nPoint);
    // A total of 0 frees the entry, as when 3 points are added and later taken away.
    // ApplySkillBonus comes last because it reads the total back through GetFactionPoint.
    entry->nSkillIdx = static_cast<int16_t>(entry->nPoint != 0 ? nId : 0);
    ApplySkillBonus(static_cast<int>(nId), nPoint < 0, bNew);
}

// A skill that can be learned is refreshed at its learned level plus bonuses, and only if it is
// learned and passive. A granted skill has the bonus itself as its level: a passive one becomes a
// state, another one sits in the list while the bonus is at least 1.
void KPlayer::ApplySkillBonus(int nSkillID, bool bLowered, bool bNew)
{
    const KSkill* pSkill = Settings(nSkillID);
    if (!pSkill)
        return;
    KNpc& body = Body();
    KSkillList& skills = body.m_SkillList;
    const int nBonus = GetFactionPoint(nSkillID);

    if (!IsGranted(*pSkill)) {
        const int nLearned = skills.GetLevel(nSkillID);
        const int nLevel = GetBonusLevel(nSkillID, nLearned);
        if (nLearned >= 1 && IsPassive(g_SkillManager.GetOrdinSkill(nSkillID, nLevel)))
            SetPassive(body, nSkillID, nLevel, bLowered);
    } else if (IsPassive(pSkill)) {
        SetPassive(body, nSkillID, nBonus, bLowered);
    } else if (nBonus < 1) {
        skills.Remove(nSkillID);
    } else {
        skills.Add(nSkillID, nBonus);
        // Putting the item on again must not cut the cool-down short.
        const int nDelay = pSkill->GetDelayPerCast(body.m_bRideHorse);
        // With m_nLoopRate at 1000 and a delay of 90, the skill can next be cast at 1090. A change
        // to a bonus that was already there does not restart the wait.
        if (bNew)
            skills.SetNextCastTime(nSkillID, static_cast<uint32_t>(int64_t{g_SubWorldSet.m_nLoopRate} + nDelay),
                                   nDelay);
    }
}

void KPlayer::UndoSkillBonuses()
{
    KNpc& body = Body();
    if (m_AllSkillPoint > 0) {
        for (const NPCSKILL& entry : body.m_SkillList.m_Skills) {
            if (IsPassive(g_SkillManager.GetOrdinSkill(entry.SkillId, entry.SkillLevel)))
                SetPassive(body, entry.SkillId, entry.SkillLevel, true);
        }
    }
    // Walks the bonus table and not the skill list, since Remove changes that list. Passive skills
    // go back to the level in the list, and the state must be cleared first because that level may
    // be weaker.
    for (const FACTIONPOINT bonus : m_FactionPoint) {
        const KSkill* pSkill = Settings(bonus.nSkillIdx);
        if (IsPassive(pSkill))
            SetPassive(body, bonus.nSkillIdx, body.m_SkillList.GetLevel(bonus.nSkillIdx), true);
        else if (pSkill && IsGranted(*pSkill))
            body.m_SkillList.Remove(bonus.nSkillIdx);
    }
}

// Ends the states but keeps the learned levels. s2cLevelUp calls it when the level drops below
// kMasterLevel, since SetPassive merely refuses new states and leaves running ones alone.
void KPlayer::ClearMasterPassives()
{
    for (const NPCSKILL& entry : Body().m_SkillList.m_Skills) {
        const KSkill* pSkill = entry.SkillLevel > 0 ? Settings(entry.SkillId) : nullptr;
        if (IsPassive(pSkill) && IsMasterSkill(*pSkill))
            Body().ClearStateSkill(entry.SkillId);
    }
}

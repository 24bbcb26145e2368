// Timed states. Applying an attribute may change the list (a bonus level renews the passive skills), so no reference
// into the list is held across it.
#include "base/math/KRandom.h"
#include "base/text/FixedField.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcAttribModify.h"
#include "core/npc/KNpcSet.h"
#include "core/npc/Wrapping.h"
#include "core/player/KPlayer.h"
#include "core/shell/GameDataDef.h"
#include "core/skill/KSkill.h"
#include "core/skill/KSkillManager.h"
#include "core/world/KSubWorld.h"

namespace {

/// An id above this that names no skill stands for a state picture alone.
constexpr int kPictureIdBase = 3000;
constexpr int kConfusionTurnTicks = 5;
constexpr int kConfusionRadius = 65;
constexpr int kConfusionStrides = 32;
constexpr size_t kMostSkillBonuses = 10;
constexpr size_t kMostStatesListed = 20;

// An id of 3007 that names no skill gives picture 7; an unknown id of 2999 gives 0, not a negative
// number.
int StatePicture(int skillId, int level)
{
    if (const KSkill* skill = g_SkillManager.GetOrdinSkill(skillId, level))
        return skill->m_nStateSpecialId;
    return std::max(skillId - kPictureIdBase, 0);
}

bool IsCurable(const KStateNode& state)
{
    const KSkill* skill = g_SkillManager.GetOrdinSkill(state.m_SkillID, state.m_Level);
    // Permanent states have a negative time and are kept, as are those whose skill is not found or
    // has no picture.
    return state.m_LeftTime >= 0 && skill && skill->IsTargetEnemy() && skill->m_nStateSpecialId > 0;
}

void ListTeamMates(std::span<VTeamInfo> list)
{
    const KTeam& team = g_Team;
    auto next = list.begin();
    // Seat 0 is the captain and seat n is m_nMember[n - 1], while levels and names are indexed by
    // seat. Skipped seats leave no gap in the list.
    for (size_t seat = 0; seat <= std::size(team.m_nMember) && next != list.end(); ++seat) {
        const KNpc& mate = Npc[NpcSet.SearchID(seat == 0 ? team.m_nCaptain : team.m_nMember[seat - 1])];
        if (mate.m_Index == 0 || mate.IsPlayer())
            continue;
        *next = {.nMaxLife = mate.m_CurrentLifeMax,
                 .nMaxMana = mate.m_CurrentManaMax,
                 .nLife = mate.m_CurrentLife,
                 .nMana = mate.m_CurrentMana,
                 .bCaptain = seat == 0,
                 .nLevel = static_cast<uint8_t>(team.m_nMemLevel[seat]),
                 .nFaction = mate.m_FactionNo};
        SetField(next->szName, team.m_szMemName[seat]);
        ++next;
    }
}

} // namespace

void KNpc::ModifyAttrib(const KMagicAttrib& attrib)
{
    KNpcAttribModify::ModifyAttrib(*this, attrib);
}

void KNpc::ApplyAttribs(std::span<const KMagicAttrib> attribs)
{
    for (const KMagicAttrib& attrib : attribs)
        ModifyAttrib(attrib);
}

// Keeps one node per skill. A lower level changes nothing, an equal one renews only time and type,
// a higher one swaps the attributes: from +30 at level 3 to +50 at level 5, it stores -50, then
// applies -30 and +50.
void KNpc::SetStateSkillEffect(int nSkillID, int nLevel, std::span<const KMagicAttrib> attribs, int nTime,
                               int nStateType)
{
    if (nSkillID < 1 || nLevel < 1)
        return;
    auto state = std::ranges::find(m_StateSkillList, nSkillID, &KStateNode::m_SkillID);
    // A new node has level 0 and no records, so it counts as weaker than any valid level and has
    // nothing to undo.
    if (state == m_StateSkillList.end())
        state =
            m_StateSkillList.insert(state, {.m_SkillID = nSkillID, .m_StateGraphics = StatePicture(nSkillID, nLevel)});
    if (state->m_Level > nLevel)
        return;
    state->m_LeftTime = nTime;
    state->m_bStateType = static_cast<uint8_t>(nStateType);
    if (state->m_Level == nLevel)
        return;

    // The node is finished before the first attribute is applied, since that may change the list;
    // after that only this copy and the caller's span are used.
    const KStateNode weaker = *state;
    // Cut before both storing and applying, so that all that is applied can be undone.
    attribs = attribs.first(std::min(attribs.size(), MAX_SKILL_STATE));
    state->m_Level = nLevel;
    state->m_DataNum = attribs.size();
    std::ranges::transform(attribs, state->m_State.begin(), &KMagicAttrib::Negated);
    ApplyAttribs(weaker.UndoRecords());
    ApplyAttribs(attribs);
}

bool KNpc::RemoveFirstState(const StateFilter& matches)
{
    const auto found = std::ranges::find_if(m_StateSkillList, matches);
    if (found == m_StateSkillList.end())
        return false;
    // Copied and erased before the undoing, which may change the list and would otherwise find the
    // state still in it.
    const KStateNode state = *found;
    m_StateSkillList.erase(found);
    ApplyAttribs(state.UndoRecords());
    return true;
}

void KNpc::RemoveStates(const StateFilter& matches)
{
    // Searches from the start after each removal, because undoing a state may invalidate an
    // iterator.
    while (RemoveFirstState(matches)) {
    }
}

bool KNpc::ClearStateSkill(int nSkillID)
{
    return RemoveFirstState([nSkillID](const KStateNode& state) { return state.m_SkillID == nSkillID; });
}

void KNpc::ClearStateSkillEffect()
{
    RemoveStates([](const KStateNode& state) { return state.m_LeftTime > 0 && state.m_bStateType == 0; });
}

void KNpc::ClearStateSkillEffect2()
{
    RemoveStates([](const KStateNode& state) { return state.m_LeftTime > 0; });
}

bool KNpc::IsNpcStateGraphics(int nSkillID) const
{
    return std::ranges::find(m_StateSkillList, nSkillID, &KStateNode::m_SkillID) != m_StateSkillList.end();
}

void KNpc::ClearHindrances()
{
    m_FreezeState = m_ConfuseState = m_StunState = {};
    m_nFrozenTime = 0;
}

void KNpc::ClearFixedStates()
{
    ClearHindrances();
    m_PoisonState = m_LifeState = m_ManaState = m_ImmuneState = m_Poison120State = {};
}

void KNpc::ClearStun_Hurt()
{
    ClearHindrances();
    FinishMelee();
    m_ProcessState = true;
    m_Height = 0;
}

// Answers whether the creature is held this tick. Immunity goes first, so that a hindrance it
// cleanses no longer confuses or holds in the same tick.
bool KNpc::ProcessState()
{
    if (!IsInWorld())
        return false;
    if (m_ImmuneState.nTime > 0)
        ProcessImmunity();
    if (m_ConfuseState.nTime > 0 && IsPlayer())
        ProcessConfusion();

    const bool frozen = m_FreezeState.nTime > 0;
    // Read before the countdown, so a stun with 1 tick left still holds for this tick.
    const bool stunned = m_StunState.nTime > 0;
    if (stunned)
        --m_StunState.nTime;
    // The frozen act at half rate.
    const bool held = stunned || m_nFrozenTime > 0 || (frozen && SubWorld.m_dwCurrentTime % 2 != 0);
    if (m_PoisonState.nTime > 0)
        m_DataRes.m_ulAdjustColorId = adjustcolor_poison;
    else
        m_DataRes.m_ulAdjustColorId = frozen ? adjustcolor_freeze : adjustcolor_physics;
    AgeStates();
    return held;
}

void KNpc::ProcessImmunity()
{
    // The cleansing is done on the first tick of immunity; the flag leaves only the countdown to
    // the later ones.
    if (m_ImmuneState.nMagicAttrib == 0) {
        // ProcessConfusion keeps the AI off until its last tick, which will not come once the
        // state is wiped below, so the AI is switched on here.
        if (m_ConfuseState.nTime > 0)
            m_ProcessAI = true;
        m_PoisonState = {};
        ClearHindrances();
        RemoveStates(IsCurable);
        m_ImmuneState.nMagicAttrib = 1;
    }
    --m_ImmuneState.nTime;
}

// With 12 ticks to go, the creature is moved when 10 and 5 are left; at 0 it heads for the centre
// and gets its AI back.
void KNpc::ProcessConfusion()
{
    const tagPOINT centre{m_ConfuseState.nValue[0], m_ConfuseState.nValue[1]};
    const int timeLeft = --m_ConfuseState.nTime;
    m_ProcessAI = timeLeft == 0;
    if (timeLeft == 0) {
        Goto(centre.x, centre.y);
        return EndAfterimage();
    }
    if (timeLeft % kConfusionTurnTicks != 0)
        return;
    const tagPOINT position = GetMpsPos();
    if (g_GetDistance(position, centre) >= kConfusionRadius)
        return Goto(centre.x, centre.y);
    const auto dir = static_cast<int>(g_Random(MAX_NPC_DIR));
    SetDestination(g_StepPoint(position, dir, ScaleBy(GetWalkSpeed(), kConfusionStrides, 1)));
    SendCommand(do_walk, m_DesX, m_DesY);
}

// Ageing and removal are separate passes, since undoing a state may change the list under the
// loop. A state with 1 tick left is removed in this same call.
void KNpc::AgeStates()
{
    for (KStateNode& state : m_StateSkillList) {
        if (state.m_LeftTime > 0)
            --state.m_LeftTime;
    }
    RemoveStates([](const KStateNode& state) { return state.m_LeftTime == 0; });
}

void KNpc::ReCalcStateEffect()
{
    // Bonus levels renew the passive states, so they wait until every state has been applied once.
    int allSkillPoints = 0;
    std::vector<KMagicAttrib> skillBonuses;
    for (const KStateNode& state : std::vector(m_StateSkillList)) {
        if (state.m_LeftTime == 0)
            continue;
        for (const KMagicAttrib& undo : state.UndoRecords()) {
            // The nodes keep only the undoing values, so negating again gives back what was
            // applied: -50 becomes +50.
            const KMagicAttrib attrib = undo.Negated();
            if (attrib.nAttribType != magic_allskill_v)
                ModifyAttrib(attrib);
            else if (attrib.nValue[2] == 0)
                AddWrapping(allSkillPoints, attrib.nValue[0]);
            else if (skillBonuses.size() < kMostSkillBonuses)
                skillBonuses.push_back(attrib);
        }
    }
    if (m_nPlayerIdx != CLIENT_PLAYER_INDEX)
        return;
    KPlayer& player = LocalPlayer();
    player.AddAllSkill(allSkillPoints);
    for (const KMagicAttrib& bonus : skillBonuses)
        player.AddFactionSkill(bonus.nValue[0], bonus.nValue[2]);
}

// Lists running states, not permanent ones, up to 20 or the size of the span. The answer counts
// states, not team mates; unused entries of both spans stay blank.
int KNpc::GetStateSkill(std::span<TeskGetStateSkill> states, std::span<VTeamInfo> team) const
{
    std::ranges::fill(states, TeskGetStateSkill{});
    std::ranges::fill(team, VTeamInfo{});
    size_t count = 0;
    for (const KStateNode& state : m_StateSkillList) {
        if (state.m_LeftTime > 0 && count < std::min(states.size(), kMostStatesListed))
            states[count++] = {state.m_SkillID, state.m_LeftTime};
    }
    if (LocalPlayer().m_cTeam.m_nFlag)
        ListTeamMates(team);
    return static_cast<int>(count);
}

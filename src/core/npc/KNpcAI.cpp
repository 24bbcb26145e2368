/*
 * Decides what the local player's character and the scenery's animals do next, and issues it as
 * commands that KNpc carries out in the same tick. The player follows, attacks or talks to the NPC
 * in m_nPeopleIdx, and each such move or skill is also sent to the server. Animals alternate
 * between waiting and deciding: the wait counters in m_AiParam persist between ticks, because a
 * KNpcAI is made anew for each one.
 */
#include "core/npc/KNpcAI.h"

#include "base/math/KRandom.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/npc/Wrapping.h"
#include "core/object/KObj.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorldSet.h"
#include "net/protocol/ClientCommands.h"

namespace {

constexpr int kPickUpRange = 100;
constexpr int kShortestRun = 100;
constexpr int kPauseTicks = 5;
/// A walking player is noticed at this fraction of the distance of a running one.
constexpr int kWalkingStealth = 4;

/// From `lowest` to `highest`, both included.
int RandomBetween(int64_t lowest, int64_t highest)
{
    // The range (0, 9) asks g_Random for one of 10 values. The count is worked out in 64 bits, and
    // a reversed range gives 0 instead of a huge unsigned number.
    return static_cast<int>(lowest + g_Random(static_cast<uint32_t>(std::max<int64_t>(highest - lowest + 1, 0))));
}

} // namespace

void KNpcAI::Activate()
{
    // The order matters: the local player is singled out before kinds are compared. Whatever
    // matches no branch, such as another player or a monster, gets no decision here.
    if (m_Npc.IsPlayer())
        ProcessPlayer();
    else if (m_Npc.m_Kind == kind_dialoger)
        m_Npc.SendCommand(do_stand);
    else if (m_Npc.m_Kind > kind_dialoger && m_Npc.m_AiMode >= ai_fly)
        ProcessAnimal();
}

// ---- The local player

void KNpcAI::ProcessPlayer()
{
    if (IsNpcSlot(m_Npc.m_nPeopleIdx))
        FollowPeople(m_Npc.m_nPeopleIdx);
    const int object = m_Npc.m_nObjectIdx;
    if (IsObjectSlot(object) && g_GetDistance(m_Npc.GetMpsPos(), Object[object].GetMpsPos()) < kPickUpRange)
        LocalPlayer().CheckObject(object);
}

void KNpcAI::FollowPeople(int nTarget)
{
    KNpc& target = Npc[nTarget];
    const int distance = KNpcSet::GetDistance(m_Npc.m_Index, nTarget);
    // Clearing the slot ends the pursuit, so the next tick does not take it up again. A negative
    // distance is treated like a target that is gone.
    if (target.m_dwID == 0 || target.IsDead() || distance < 0 || m_Npc.GetMenuState() >= PLAYER_MENU_STATE_TRADING) {
        m_Npc.m_nPeopleIdx = 0;
        return;
    }
    const bool withinEarshot = distance <= target.m_DialogRadius;
    if (target.m_Kind == kind_dialoger && withinEarshot)
        return Talk(target);
    if (KNpcSet::GetRelation(m_Npc.m_Index, nTarget) == relation_enemy)
        return Attack(target, distance);
    // Only players are followed without hostility. A dialogue NPC out of earshot is not walked to
    // from here, yet it stays the target and is answered once it is within its dialogue radius.
    if (target.m_Kind != kind_player)
        return;
    if (withinEarshot && m_Npc.m_bGotoShop)
        return Talk(target);
    // From 100 pixels on the player may run; at 99 it walks.
    Approach(target, distance >= kShortestRun);
}

void KNpcAI::Approach(const KNpc& target, bool bMayRun)
{
    const auto [x, y] = target.GetMpsPos();
    if (bMayRun && LocalPlayer().m_RunStatus) {
        // The command moves the character here and the message tells the server; both must carry
        // the same point, or the two positions drift apart.
        m_Npc.SendCommand(do_run, x, y);
        SendClientCmdRun(x, y);
    } else {
        m_Npc.SendCommand(do_walk, x, y);
        SendClientCmdWalk(x, y);
    }
}

void KNpcAI::Attack(const KNpc& target, int nDistance)
{
    if (nDistance > m_Npc.m_CurrentAttackRadius)
        return Approach(target, true);
    // When the skill cannot be cast yet nothing is sent, and the target is kept, so the next tick
    // tries again.
    if (!m_Npc.m_SkillList.CanCast(m_Npc.m_ActiveSkillID, g_SubWorldSet.m_nLoopRate))
        return;
    m_Npc.SendCommand(do_skill, m_Npc.m_ActiveSkillID, -1, target.m_Index);
    // The server gets the target's id, because slot numbers are this client's own; the local
    // command above takes the slot.
    SendClientCmdSkill(m_Npc.m_ActiveSkillID, -1, static_cast<int>(target.m_dwID));
}

void KNpcAI::Talk(KNpc& target)
{
    // A walk to where it stands stops it, here and at the server.
    Approach(m_Npc, false);
    LocalPlayer().DialogNpc(target.m_Index);
    // Forgetting the target makes the dialogue open once and not in every tick spent within
    // earshot.
    m_Npc.m_nPeopleIdx = 0;
    target.TurnTo(m_Npc.m_Index);
}

// ---- Animals

void KNpcAI::ProcessAnimal()
{
    int& waited = m_Npc.m_AiParam[aiparam_waited];
    // Compared before the counter is raised: a wait of 5 skips the ticks that find 0 to 4, and the
    // sixth decides.
    const bool waiting = waited < m_Npc.m_AiParam[aiparam_wait];
    AddWrapping(waited, 1);
    if (waiting)
        return;
    // Half of the decisions are a pause of 5 / 1 = 5 ticks; the range is checked only in the other
    // half.
    if (g_Random(2) != 0)
        SetWait(kPauseTicks, 1);
    else if (!KeepActiveRange())
        Wander();
}

void KNpcAI::Wander()
{
    const int step = ChooseStep();
    switch (m_Npc.m_AiMode) {
    case ai_fly:
    case ai_flutter:
    case ai_circle:
        ChooseHeight();
        Turn();
        if (m_Npc.m_AiMode == ai_fly && m_Npc.m_CurrentWalkSpeed <= 0)
            return Walk(step);
        break;
    case ai_scurry:
    case ai_dart:
        if (FleeFromPlayer())
            return;
        break;
    case ai_graze:
        // Three rolls in ten make it stand. No wait is set, so it decides again in the next tick.
        if (const int roll = RandomBetween(0, 9); roll >= 3 && roll <= 5)
            return m_Npc.SendCommand(do_stand);
        Turn();
        break;
    case ai_veer:
        if (FleeFromPlayer())
            return;
        // Turns one way only, by up to 6 steps; 62 + 5 = 67 wraps to 3.
        m_Npc.m_Dir = g_WrapDir(m_Npc.m_Dir + RandomBetween(0, 6));
        break;
    default: return;
    }
    SetWait(step, m_Npc.m_CurrentWalkSpeed);
    Walk(step);
}

bool KNpcAI::KeepActiveRange()
{
    // One that has strayed walks back until it is within half its range.
    const int distance = g_GetDistance(m_Npc.GetMpsPos(), {m_Npc.m_OriginX, m_Npc.m_OriginY});
    // With a range of 400, going beyond 400 lowers the limit to 200. It is then sent home until it
    // is within 200, which restores 400; without the two limits it would turn back and forth at
    // the edge.
    if (distance > m_Npc.m_ActiveRadius) {
        m_Npc.m_CurrentActiveRadius = m_Npc.m_ActiveRadius / 2;
    } else if (distance <= m_Npc.m_CurrentActiveRadius) {
        m_Npc.m_CurrentActiveRadius = m_Npc.m_ActiveRadius;
        return false;
    }
    m_Npc.SendCommand(do_walk, m_Npc.m_OriginX, m_Npc.m_OriginY);
    return true;
}

int KNpcAI::ChooseStep() const
{
    const int64_t longest = m_Npc.m_AiParam[aiparam_step];
    // A step of 80 with a spread of 20 gives 60 to 80.
    return RandomBetween(longest - m_Npc.m_AiParam[aiparam_step_spread], longest);
}

void KNpcAI::ChooseHeight()
{
    const int64_t highest = m_Npc.m_AiParam[aiparam_height];
    m_Npc.m_Height = RandomBetween(highest - 4, highest);
}

void KNpcAI::Turn()
{
    const int smallest = m_Npc.m_AiParam[aiparam_smallest_turn];
    const int largest = m_Npc.m_AiParam[aiparam_largest_turn];
    // Without a positive smallest turn the turn is always the largest one; a coin toss then picks
    // the side.
    const int turn = g_WrapDir(smallest > 0 ? RandomBetween(smallest, largest) : largest);
    m_Npc.m_Dir = g_WrapDir(m_Npc.m_Dir + (g_Random(2) != 0 ? -turn : turn));
}

void KNpcAI::SetWait(int nDistance, int nSpeed)
{
    // The wait lasts about as long as the walk: 60 at speed 4 gives 15 ticks. A speed of 0 or less
    // gives no wait and avoids a division by zero.
    m_Npc.m_AiParam[aiparam_wait] = nSpeed > 0 ? nDistance / nSpeed : 0;
    m_Npc.m_AiParam[aiparam_waited] = 0;
}

void KNpcAI::Walk(int nDistance)
{
    // The tables are used unscaled and crossed, and the animals' settings are tuned to that: the point only gives a
    // heading, which holds until the next decision.
    tagPOINT goal = m_Npc.GetMpsPos();
    const int dir = g_WrapDir(m_Npc.m_Dir);
    // Distance 10 in direction 0 puts the goal 10 * 1024 = 10240 pixels to the left and leaves y
    // unchanged.
    AddWrapping(goal.x, -int64_t{nDistance} * g_nSin[dir]);
    AddWrapping(goal.y, -int64_t{nDistance} * g_nCos[dir]);
    m_Npc.SendCommand(do_walk, goal.x, goal.y);
}

bool KNpcAI::FleeFromPlayer()
{
    const KPlayer& player = LocalPlayer();
    const int distance = KNpcSet::GetDistance(player.m_nIndex, m_Npc.m_Index);
    if (distance < 0 || distance >= m_Npc.m_VisionRadius)
        return false;
    // With both vision radii at 400, a running player is noticed below 400 pixels and a walking
    // one below 100.
    if (!player.m_RunStatus && kWalkingStealth * distance >= m_Npc.m_CurrentVisionRadius)
        return false;
    const int flight = m_Npc.m_AiParam[aiparam_flee_distance];
    // It takes over the player's facing, not the direction away from the player. The wait uses the
    // base walking speed, unlike the one in Wander.
    m_Npc.m_Dir = Npc[player.m_nIndex].m_Dir;
    SetWait(flight, m_Npc.m_WalkSpeed);
    Walk(flight);
    return true;
}

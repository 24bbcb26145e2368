// What NPCs do.
#include "core/handler/HandlerSupport.h"
#include "core/npc/KNpcSet.h"
#include "core/skill/KSkill.h"
#include "core/skill/KSkillManager.h"
#include "core/world/KSubWorld.h"
#include "net/protocol/NpcRecords.h"

namespace handler {
namespace {

// Sends GWM_NPC_DEL with the slot and the id, where NetCommandRemoveNpc calls NpcSet.Remove at
// once.
void RemoveAfterTick(const KNpc& npc)
{
    SubWorld.m_WorldMessage.Send(GWM_NPC_DEL, npc.m_Index, static_cast<int>(npc.m_dwID));
}

// Commands for an unknown NPC or for the local player are dropped, and the NPC is stamped only
// when it got the command.
void CommandOtherNpc(uint32_t dwID, NPCCMD command, int x = 0, int y = 0)
{
    if (KNpc* npc = FindOtherNpc(dwID)) {
        npc->SendCommand(command, x, y);
        npc->Stamp();
    }
}

template <NPCCMD Command>
void NetCommandMove(const NPC_RUN_SYNC& sync)
{
    CommandOtherNpc(sync.ID, Command, sync.nMpsX, sync.nMpsY);
}

void NetCommandRemoveNpc(const NPC_ID_SYNC& sync)
{
    if (const KNpc* npc = FindOtherNpc(sync.ID))
        NpcSet.Remove(npc->m_Index);
}

void NetCommandHurt(const NPC_HURT_SYNC& sync)
{
    // FindNpc lets the local player through, unlike the movement commands: being hurt is not
    // something the client predicts for itself. NetCommandDeath does the same.
    if (KNpc* npc = FindNpc(sync.ID)) {
        npc->ProcNetCommand(do_hurt, sync.nFrames, sync.nX, sync.nY);
        npc->Stamp();
    }
}

void NetCommandDeath(const NPC_ID_SYNC& sync)
{
    if (KNpc* npc = FindNpc(sync.ID)) {
        npc->ProcNetCommand(do_death);
        npc->Stamp();
    }
}

void PlayerRevive(const NPC_REVIVE_SYNC& sync)
{
    KNpc* npc = FindNpc(sync.ID);
    if (!npc)
        return;
    // An NPC that is no player and comes with type 0 is removed here instead of being revived.
    if (!npc->IsPlayer() && sync.Type == 0)
        return RemoveAfterTick(*npc);
    npc->m_SkillList.ClearNextCastTime();
    npc->ProcNetCommand(do_revive);
    npc->Stamp();
    if (npc->IsPlayer())
        CoreDataChanged(GDCNI_SET_UI_STATUS, UI_STATUS_PLAYER_REVIVED);
}

void NpcSleepSync(const NPC_SLEEP_SYNC& sync)
{
    if (KNpc* npc = FindNpc(sync.NpcID)) {
        npc->m_nSleepFlag = sync.bSleep;
        npc->m_DataRes.SetSleepState(sync.bSleep);
        npc->Stamp();
    }
}

void NpcChangePosition(const NPC_POSITION_SYNC& sync)
{
    KNpc* npc = FindNpc(sync.ID);
    // Types above NPC_MOVED are ignored. Those below it carry no move, so the coordinates are not
    // used to place anyone.
    if (!npc || sync.Type > NPC_MOVED)
        return;
    const bool bMoved = sync.Type == NPC_MOVED;

    if (npc == &Me()) {
        // The stun is kept in one case only: a move that arrives while the player is following
        // another NPC.
        if (!bMoved || LocalPlayer().m_dwFollowNpcID == 0)
            npc->ClearStun_Hurt();
        npc->m_UPcount = KNOCK_BACK_STEPS;
        if (bMoved)
            npc->UpdatePlayerPos(sync.MapX, sync.MapY);
    } else if (const MapPos at = SubWorld.Mps2Map(sync.MapX, sync.MapY); !bMoved || at.nRegion < 0) {
        return RemoveAfterTick(*npc);
    } else if (npc->IsInWorld()) {
        PutNpcAt(*npc, at);
        npc->Stamp();
        npc->ClearStun_Hurt();
    }
    if (bMoved && sync.Distance > 0)
        npc->ActiveBlurSpecial(sync.Dir, sync.MapX, sync.MapY, sync.Distance, sync.SkillID);
}

// ---- Skills

/// A point, or -1 and the target's slot. Nothing when the target is not in the world.
std::optional<tagPOINT> SkillTarget(const NPC_SKILL_SYNC& sync)
{
    // An x of -1 marks a target, and y is then its id; an x below that or a negative y is refused.
    // If the NPC with id 42 sits in slot 7, (-1, 42) becomes (-1, 7), while (300, 200) stays a
    // point.
    if (sync.nMpsX < -1 || sync.nMpsY < 0)
        return std::nullopt;
    if (sync.nMpsX >= 0)
        return tagPOINT{sync.nMpsX, sync.nMpsY};
    const KNpc* target = FindNpc(static_cast<uint32_t>(sync.nMpsY));
    return target && target->IsInWorld() ? std::optional(tagPOINT{-1, target->m_Index}) : std::nullopt;
}

void NetCommandSkill(const NPC_SKILL_SYNC& sync)
{
    // The local player is left out here, but not in s2cDirectlyCastSkill, which casts for any NPC
    // it finds.
    KNpc* npc = FindOtherNpc(sync.ID);
    const auto target = SkillTarget(sync);
    if (!npc || !target)
        return;
    npc->m_ProcessAI = true;
    npc->m_SkillList.SetSkillLevel(sync.nSkillID, sync.nSkillLevel);
    npc->SendCommand(do_skill, sync.nSkillID, target->x, target->y);
    // These two values stay on the NPC after the handler ends, whereas s2cDirectlyCastSkill puts
    // the former ones back.
    npc->m_nChildNum = sync.wMap;
    npc->m_nChildID = static_cast<uint16_t>(sync.nSkillID);
    npc->Stamp();
}

void s2cDirectlyCastSkill(const NPC_SKILL_SYNC& sync)
{
    KNpc* npc = FindNpc(sync.ID);
    const auto target = SkillTarget(sync);
    if (!npc || !target)
        return;
    // Stamped before the skill is looked up, so a cast of an unknown skill still counts as news of
    // the NPC.
    npc->Stamp();
    const KSkill* skill = g_SkillManager.GetOrdinSkill(sync.nSkillID, sync.nSkillLevel);
    if (!skill)
        return;
    // The two fields hold this cast's values only while Cast runs. The former ones are restored
    // afterwards, so that what NetCommandSkill stored for a commanded skill is not lost.
    const uint16_t nChildNum = std::exchange(npc->m_nChildNum, uint16_t{sync.wMap});
    const uint16_t nChildID = std::exchange(npc->m_nChildID, static_cast<uint16_t>(sync.nSkillID));
    skill->Cast(npc->m_Index, target->x, target->y);
    npc->m_nChildNum = nChildNum;
    npc->m_nChildID = nChildID;
}

} // namespace

void AddNpcCommandHandlers(HandlerTable& table)
{
    table.On(s2c_npcremove, NetCommandRemoveNpc);
    // The same handler serves all three ways of moving; the template argument is the command
    // passed on.
    table.On(s2c_npcwalk, NetCommandMove<do_walk>);
    table.On(s2c_npcrun, NetCommandMove<do_run>);
    table.On(s2c_npcjump, NetCommandMove<do_jump>);
    table.On(s2c_npchurt, NetCommandHurt);
    table.On(s2c_npcdeath, NetCommandDeath);
    table.On(s2c_skillcast, NetCommandSkill);
    table.On(s2c_npcsit, [](const NPC_ID_SYNC& sync) { CommandOtherNpc(sync.ID, do_sit); });
    table.On(s2c_castskilldirectly, s2cDirectlyCastSkill);
    table.On(s2c_playerrevive, PlayerRevive);
    table.On(s2c_npcsleepmode, NpcSleepSync);
    table.On(s2c_npcstand, [](const NPC_ID_SYNC& sync) { CommandOtherNpc(sync.ID, do_stand); });
    table.On(s2c_position, NpcChangePosition);
    table.Ignore(s2c_endskill);
}

} // namespace handler

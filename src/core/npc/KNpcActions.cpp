// The command mailbox, and the actions that neither move nor cast.
#include "base/math/KRandom.h"
#include "core/npc/KNpc.h"
#include "core/npc/Wrapping.h"
#include "core/object/KObjSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreListeners.h"
#include "core/world/KSubWorld.h"

namespace {

constexpr uint32_t kIdleAnimationOdds = 6;

} // namespace

// The mailbox holds one command, so a later one replaces any that has not been obeyed yet.
void KNpc::SendCommand(NPCCMD cmd, int x, int y, int z)
{
    // With a forced skill pending, a run must not push the waiting skill out of the mailbox.
    if (m_nForceSkillId != 0 && cmd == do_run && m_Command.CmdKind == do_skill)
        return;
    m_Command = {cmd, x, y, z};
    m_bDoneAskCost = false;
}

// Obeys the waiting command once. While m_ProcessAI is off only a confused walk and a hurt get
// through; other commands are dropped, since the mailbox is emptied below. Outside the world with
// m_ProcessAI on, the early return leaves the command waiting.
void KNpc::ProcCommand()
{
    const NPC_COMMAND command = m_Command;
    if (command.CmdKind == do_none || (m_ProcessAI && !IsInWorld()))
        return;
    if (m_ProcessAI)
        ObeyCommand(command);
    else if (command.CmdKind == do_walk && m_ConfuseState.nTime > 0)
        DoWalk(); // to where the confusion leads, not to where it was told
    else if (command.CmdKind == do_hurt)
        DoHurt(command.Param_X, command.Param_Y, command.Param_Z);
    // Emptied last, so a command sent while this one is being obeyed is lost too.
    m_Command.CmdKind = do_none;
}

void KNpc::ObeyCommand(const NPC_COMMAND& command)
{
    const auto [kind, x, y, z] = command;
    switch (kind) {
    case do_stand: return DoStand();
    case do_walk: return Goto(x, y);
    case do_run: SetDestination({x, y}); return DoRun();
    case do_jump: return JumpTo(x, y);
    case do_skill:
        // Here x names the skill and y and z go on to DoSkill. Slot 0 means that the skill was not
        // found, and the creature stands instead.
        if (const int slot = m_SkillList.FindSame(x)) {
            SetActiveSkill(slot);
            return DoSkill(y, z);
        }
        return DoStand();
    case do_sit: return DoSit();
    case do_hurt: return DoHurt(x, y, z);
    // The action itself goes on; commands are shut out until something such as FinishAction sets
    // m_ProcessAI again.
    case do_defense: m_ProcessAI = false; return;
    case do_idle: m_Doing = do_idle; return;
    default: return;
    }
}

// One tick of the current action: the Do methods set m_Doing, and the On methods called here carry
// it on and end it.
void KNpc::ProcStatus()
{
    switch (m_Doing) {
    case do_stand: return OnStand();
    case do_walk: return OnWalk();
    case do_run: return OnRun();
    case do_jump: OnJump(); return;
    case do_magic:
    case do_attack: return OnSkill();
    case do_sit:
    case do_revive:
        // WaitForFrame rewinds to frame 0 at the end, so the last frame is put back. With 10
        // frames the count goes from 9 to 10, to 0 and back to 9, on each later tick as well.
        if (WaitForFrame())
            HoldLastFrame();
        return;
    case do_hurt: return OnHurt();
    case do_death: return OnDeath();
    case do_special1: return OnSpecial1();
    case do_special2: return OnSpecial2();
    case do_runattack: return OnRunAttack();
    case do_manyattack: return OnManyAttack();
    case do_jumpattack: return OnJumpAttack();
    case do_lightmove: return FinishMelee(); // the new position comes from the server
    default: return;
    }
}

// Acts at once, past the mailbox and whatever m_ProcessAI says.
void KNpc::ProcNetCommand(NPCCMD cmd, int x, int y, int z)
{
    switch (cmd) {
    case do_hurt: return DoHurt(x, y, z);
    case do_death: return DoDeath();
    case do_revive:
        SetInstantSpr(enumINSTANT_STATE_REVIVE);
        m_nPeopleIdx = 0;
        [[fallthrough]];
    case do_stand:
        FinishAction();
        // DoDeath and DoRevive switch off both flags, and FinishAction gives back only
        // m_ProcessAI.
        m_ProcessState = true;
        return;
    default: return;
    }
}

// True on the tick that completes the animation, which then starts over. With 3 frames the third
// call from frame 0 returns true; with a total of 0 or 1 every such call does.
bool KNpc::WaitForFrame()
{
    if (++m_Frames.nCurrentFrame < m_Frames.nTotalFrame)
        return false;
    m_Frames.nCurrentFrame = 0;
    return true;
}

void KNpc::HoldLastFrame()
{
    m_Frames.nCurrentFrame = std::max(m_Frames.nTotalFrame, 1) - 1;
}

void KNpc::EndAfterimage()
{
    if (!m_bRunShadow)
        m_DataRes.SetBlur(false);
}

void KNpc::ChooseStandAnimation()
{
    if (m_FightMode)
        m_ClientDoing = cdo_fightstand;
    else
        m_ClientDoing = g_Random(kIdleAnimationOdds) == 1 ? cdo_stand1 : cdo_stand;
}

void KNpc::DoStand()
{
    // Set before the early return, so a changed m_StandFrame also reaches a creature that already
    // stands, without restarting its animation.
    m_Frames.nTotalFrame = m_StandFrame;
    if (m_Doing == do_stand)
        return;
    m_Doing = do_stand;
    m_Frames.nCurrentFrame = 0;
    SetDestination(GetMpsPos());
    ChooseStandAnimation();
    EndAfterimage();
}

void KNpc::FinishAction()
{
    DoStand();
    m_ProcessAI = true;
}

// Resets even a creature that already stands, but leaves its destination and m_ClientDoing as they
// are.
void KNpc::ForceDoStand()
{
    m_Doing = do_stand;
    m_Frames = {m_StandFrame, 0};
    m_ProcessAI = m_ProcessState = true;
    m_SpecialSkillStep = 0;
    m_Height = 0;
}

void KNpc::OnStand()
{
    if (WaitForFrame())
        ChooseStandAnimation();
}

void KNpc::DoSit()
{
    if (m_Doing == do_sit)
        return;
    m_Doing = do_sit;
    m_ClientDoing = cdo_sit;
    m_Frames = {m_SitFrame, 0};
}

void KNpc::DoHurt(int nHurtFrames, int nX, int nY)
{
    // A second hurt does not restart the one that is running.
    if (!IsInWorld() || m_Doing == do_hurt || IsDead())
        return;
    m_SpecialSkillStep = 0;
    m_Doing = do_hurt;
    m_ClientDoing = cdo_hurt;
    m_ProcessAI = false;
    EndAfterimage();
    if (IsPlayer() && !IsKnockedBack())
        QueueKnockBack({nX, nY});
    m_nHurtHeight = std::max(m_Height, 0);
    // OnHurt scales by this total, so it must be at least 1.
    m_Frames = {std::max(nHurtFrames, 1), 0};
}

void KNpc::OnHurt()
{
    if (!IsInWorld())
        return;
    // The height sinks evenly to the ground: from 40 with 4 frames it goes 30, 20, 10, 0.
    const int framesLeft = m_Frames.nTotalFrame - m_Frames.nCurrentFrame - 1;
    m_Height = ScaleBy(m_nHurtHeight, framesLeft, m_Frames.nTotalFrame);
    if (WaitForFrame()) {
        m_Height = 0;
        FinishAction();
    }
}

void KNpc::DoDeath()
{
    if (!IsInWorld() || IsDead())
        return;
    if (m_Kind == kind_player) {
        EndAfterimage();
    } else if (m_Kind == kind_normal) {
        int nFinal = m_BloodTemp;
        AddWrapping(nFinal, m_CurrentLife);
        SetBlood(nFinal, true);
    }
    KPlayer& player = LocalPlayer();
    if (IsPlayer()) {
        player.m_nFollowNpcIdx = 0;
        player.m_dwFollowNpcID = 0;
        // Nothing else asks a fallen player whether to revive, and the server waits to be asked.
        ShowSystemNotice({}, SMT_SYSTEM, SMCT_UI_RENASCENCE, 0);
    }
    m_ProcessAI = m_ProcessState = false;
    m_Doing = do_death;
    m_ClientDoing = cdo_death;
    m_Frames = {m_DeathFrame, 0};
    m_Height = 0;
    m_bCorpseDropped = false;
    // The local player lets go of a target that has died.
    if (int& target = Npc[player.m_nIndex].m_nPeopleIdx; target == m_Index)
        target = 0;
}

void KNpc::OnDeath()
{
    if (!WaitForFrame())
        return;
    HoldLastFrame();
    // A companion stays in this action, and so comes here on every tick.
    if (!std::exchange(m_bCorpseDropped, true) && !m_DataRes.m_bMesh)
        DropCorpse();
    // This lasts only for a companion, as DoRevive switches it off again for the others.
    m_ProcessAI = true;
    if (m_Kind == kind_partner)
        return;
    DoRevive();
    if (m_Kind != kind_player)
        SubWorld.m_WorldMessage.Send(GWM_NPC_DEL, m_Index, m_dwID, 0);
}

void KNpc::DropCorpse()
{
    const tagPOINT position = GetMpsPos();
    ObjSet.ClientAdd(0, m_CorpseSettingIdx, 0, m_Dir, 0, position.x, position.y, KObjItemInfo{}, false);
}

void KNpc::DoRevive()
{
    if (!IsInWorld() || m_Doing == do_revive)
        return;
    m_Doing = do_revive;
    m_ProcessAI = m_ProcessState = false;
    ClearStateSkillEffect();
    ClearFixedStates();
    // The current frame is left alone, so the body stays on the last frame of its death, where
    // OnDeath held it.
    m_Frames.nTotalFrame = m_DeathFrame;
    m_ClientDoing = cdo_death;
}

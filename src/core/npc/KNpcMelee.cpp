// The six special attacks of melee skills. m_SpecialSkillStep holds the phase of the one in progress.
#include "base/math/KRandom.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/npc/Wrapping.h"
#include "core/skill/KSkill.h"
#include "core/skill/KSkillManager.h"

namespace {

/// The phases of the jump attack and the run attack.
constexpr int kApproach = 0;
constexpr int kStrike = 1;

// The skill's m_nValue1 is added to it for each move of the dash.
constexpr int kBaseDashSpeed = 20;
constexpr int kShortestLightningMove = 32;

// The child is looked up at the level of its parent. Null stands for both no skill and no child
// found.
const KSkill* ChildOf(const KSkill* skill)
{
    return skill ? g_SkillManager.GetOrdinSkill(skill->m_nChildSkillId, skill->m_ulLevel) : nullptr;
}

} // namespace

// Starts the attack that fits the skill's form and tells whether one began. The point aimed at is
// in world pixels.
bool KNpc::CastMeleeSkill(const KSkill& skill, tagPOINT aim)
{
    switch (skill.m_eMisslesForm) {
    case Melee_AttackWithBlur: return DoSpecial1();
    case Melee_Jump:
        // Toward the point aimed at: a target NPC is a slot, not a point.
        if (!NewJump(aim.x, aim.y))
            return false;
        // NewJump has just planned the direction and the number of steps that this uses.
        DoJump();
        return true;
    case Melee_JumpAndAttack: return DoJumpAttack(aim);
    case Melee_RunAndAttack: DoRunAttack(skill, aim); return true;
    // DoManyAttack also continues a running series from the current step, so a new series has to
    // start at 0.
    case Melee_ManyAttack: m_SpecialSkillStep = 0; return DoManyAttack();
    case Melee_LightningMove: return DoLightningMove(skill, aim);
    default: return false;
    }
}

// Casts the child only when it is a missile skill, with the parameters saved from the parent's
// cast.
void KNpc::CastChildMissles(const KSkill* skill)
{
    if (const KSkill* child = ChildOf(skill); child && child->GetSkillStyle() == SKILL_SS_Missles)
        child->Cast(m_Index, m_SkillParam1, m_SkillParam2);
}

// Begins the striking phase with the AI held back and one of two attack animations picked at
// random. The caller passes its own action, so the same handler goes on to finish the strike.
void KNpc::StartStrike(NPCCMD action, int nLength)
{
    m_ProcessAI = false;
    m_Doing = action;
    m_ClientDoing = g_Random(2) == 0 ? cdo_attack1 : cdo_attack;
    m_Frames = {nLength, 0};
}

void KNpc::FinishMelee()
{
    FinishAction();
    m_SpecialSkillStep = 0;
}

// ---- A strike with an afterimage

bool KNpc::DoSpecial1()
{
    // A second cast during the strike is refused and does not restart it.
    if (m_Doing == do_special1)
        return false;
    // The animation stays the one the cast chose: an action id past the table would show no body at all.
    m_DataRes.SetBlur(true);
    m_Doing = do_special1;
    m_Frames.nTotalFrame = GetAttackLength();
    return true;
}

void KNpc::OnSpecial1()
{
    if (!WaitForCastFrame())
        return;
    if (const KSkill* child = ChildOf(GetActiveOrdinSkill()))
        child->Cast(m_Index, m_SkillParam1, m_SkillParam2);
}

// ---- A jump and a strike

bool KNpc::DoJumpAttack(tagPOINT aim)
{
    // Beside an NPC, not onto it.
    if (m_DesX < 0)
        ++aim.x;
    // Overwrites m_DesX, so the test above for a target slot has to come first. NewJump may then
    // move the destination closer.
    SetDestination(aim);
    if (!NewJump(aim.x, aim.y)) {
        // No jump is possible. Already standing on the point is a failure; a point too near or
        // behind a barrier is struck at from here.
        if (aim == GetMpsPos())
            return false;
        StrikeAfterJump();
        return true;
    }
    DoJump();
    m_DataRes.SetBlur(true);
    m_SpecialSkillStep = kApproach;
    // Replaces the do_jump that DoJump has just set, once the frames, direction and first speed
    // are in place.
    m_Doing = do_jumpattack;
    m_ClientDoing = cdo_jump;
    return true;
}

void KNpc::StrikeAfterJump()
{
    m_SpecialSkillStep = kStrike;
    StartStrike(do_jumpattack, GetAttackLength());
    // The target may be gone by the time of landing, and then the direction of the jump is kept.
    if (const auto target = FindTargetPoint(m_SkillParam1, m_SkillParam2))
        Face(*target);
}

void KNpc::OnJumpAttack()
{
    if (m_SpecialSkillStep == kApproach) {
        if (!OnJump()) {
            m_nCurrentMeleeTime = 0;
            // OnJump has ended the action on landing, so the strike sets the action and frames
            // anew.
            StrikeAfterJump();
        }
    } else if (WaitForFrame() || IsCastFrame()) {
        // Reached at the cast frame or at the end of the strike, whichever is first. FinishMelee
        // follows at once, so the child is cast once.
        CastChildMissles(GetActiveOrdinSkill());
        FinishMelee();
    }
}

// ---- A dash and a strike

void KNpc::DoRunAttack(const KSkill& skill, tagPOINT aim)
{
    const tagPOINT from = GetMpsPos();
    // A point beyond the skill's reach is pulled in along the same direction: with a reach of 200,
    // an aim 500 away becomes a point 200 away.
    if (const int reach = skill.GetAttackRadius(); g_GetDistance(from, aim) > reach)
        aim = g_StepPoint(from, g_GetDirIndex(from, aim), reach);
    SetDestination(aim);
    Face(aim);
    // Kept as a pointer until the strike is over, so the skill must outlive the whole attack.
    m_pActiveSkillRun = &skill;
    m_SpecialSkillStep = kApproach;
    m_nCurrentMeleeTime = 0;
    m_DataRes.SetBlur(true);
    m_Doing = do_runattack;
    m_Frames = {m_RunSpeed, 0};
    ChooseRunAnimation();
}

void KNpc::OnRunAttack()
{
    const bool completed = WaitForFrame();
    if (m_SpecialSkillStep != kApproach) {
        if (completed) {
            CastChildMissles(m_pActiveSkillRun);
            FinishMelee();
        }
        return;
    }
    // With an m_nValue1 of 10 the dash moves at 30, which ServeMove then limits to less than a
    // cell.
    int speed = kBaseDashSpeed;
    AddWrapping(speed, m_pActiveSkillRun->m_nValue1);
    ServeMove(speed);
    // ServeMove stands the NPC still on arrival or when blocked, which changes m_Doing and so
    // starts the strike. The time limit ends a dash that gets nowhere: a generate time of 5 lets
    // six calls pass and strikes on the seventh.
    if (m_Doing == do_runattack && m_nCurrentMeleeTime <= m_pActiveSkillRun->GetMissleGenerateTime(0)) {
        ++m_nCurrentMeleeTime;
        return;
    }
    m_nCurrentMeleeTime = 0;
    m_SpecialSkillStep = kStrike;
    StartStrike(do_runattack, 1);
}

// ---- A series of strikes

bool KNpc::DoManyAttack()
{
    const KSkill* skill = GetActiveOrdinSkill();
    if (!skill)
        return false;
    // The server's count holds only for the skill it was sent with. A count of 3 allows steps 0, 1
    // and 2.
    const bool countFromServer = m_nChildNum != 0 && m_nChildID == skill->GetSkillId();
    if (m_SpecialSkillStep >= (countFromServer ? m_nChildNum : skill->m_nChildSkillNum))
        return false;
    const int length = skill->GetMissleGenerateTime(m_SpecialSkillStep);
    if (m_nPlayerIdx > 0)
        PlayPreCastSound(*skill);
    StartStrike(do_manyattack, length);
    return true;
}

void KNpc::OnManyAttack()
{
    const bool completed = WaitForFrame();
    // The child is cast one frame before the end, at frame 9 of 10. A strike of one frame or less
    // has no such frame, so it casts on whatever tick it gets.
    if (m_Frames.nTotalFrame <= 1 || m_Frames.nCurrentFrame == m_Frames.nTotalFrame - 1)
        CastChildMissles(GetActiveOrdinSkill());
    if (!completed)
        return;
    ++m_SpecialSkillStep;
    // False means that the series is complete or that the active skill is gone, and both end the
    // attack.
    if (!DoManyAttack())
        FinishMelee();
}

// ---- A move in an instant

bool KNpc::DoLightningMove(const KSkill& skill, tagPOINT aim)
{
    SetDestination(aim);
    // The skill's value caps the distance: a value of 300 and a point 100 away give 100. The
    // destination has already been changed if the move is then refused.
    const int length = std::min(skill.m_nValue1, g_GetDistance(GetMpsPos(), aim));
    if (length < kShortestLightningMove)
        return false;
    // Here the field carries the length of the move, not a phase.
    m_SpecialSkillStep = length;
    m_Doing = do_lightmove;
    m_Frames.nTotalFrame = 1;
    ChooseRunAnimation();
    return true;
}

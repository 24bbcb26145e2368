// What a skill stick casts when the finger lifts.
#include "ui/hud/KJoystickSkillControl.h"

#include "core/shell/UiGlobals.h"
#include "core/world/KSubWorldSet.h"
#include "host/scene/Action.h"
#include "ui/hud/HudSupport.h"
#include "ui/hud/KJoystickMove.h"
#include "ui/hud/SkillStickRules.h"
#include "ui/hud/TargetSearch.h"

using namespace hud;

namespace {

// In map pixels.
constexpr int kLongestMeleeRange = 128;
// AttackNearestEnemy searches this far whatever the skill's own range, so a skill that reaches 100
// can still lock an enemy 700 away.
constexpr int kLeastLockRadius = 750;

} // namespace

// Halting is not enough while the move stick is held: its next frame would ask for another run, so
// the stick is blocked too. EndWithCast or EndWithoutCast must follow to lift the block.
void hud::StopToCastAt(int nTarget)
{
    LocalPlayer().m_nPeapleIdx = nTarget;
    g_pCoreShell->SetNpcCurPos();
    g_bIsForceUseCustomSkill = false;
    KJoystickMove::SetBlockedBySkill(true);
}

void KJoystickSkillControl::CastOnRelease()
{
    if (m_bIsAuraSkill) {
        KJoystickMove::SetBlockedBySkill(true);
        Me().SetAuraSkill(m_nSkillID);
        EndWithCast();
    } else if (IsDirectional()) {
        ReleaseDirectional();
    } else {
        ReleaseNormal();
    }
}

void KJoystickSkillControl::ReleaseDirectional()
{
    // A lift without an aim falls back to the character's own spot. The test for the charge skill
    // below relies on this having been done first.
    if (m_MoveEndPoint == host::Vec2())
        m_MoveEndPoint = m_RolePoint;
    KJoystickMove::SetBlockedBySkill(true);
    // Only the charge skill looks for an enemy, and only when not aimed. If none is found, it is
    // cast at the point like the others.
    const bool bSeeks = m_nSkillID == kChargeSkill && m_MoveEndPoint == m_RolePoint;
    if (const int nTarget = bSeeks ? FindNearestEnemy(m_nAttackRadius, true, false) : 0)
        CastSkillTo(nTarget, true);
    else
        CastSkillTo(m_MoveEndPoint);
    EndWithCast();
}

void KJoystickSkillControl::ReleaseNormal()
{
    const bool bWalking = IsMoveHeld();
    const bool bSpent = bWalking ? m_bContPausedByMove : m_bDamageContinuous && !m_touchMovedBeyondThreshold;
    const ISkill* pSkill = GetLearnedSkill(m_nSkillID);
    if (bSpent || !pSkill) {
        // A spent touch or a skill that is not learned ends here, before pSkill is used.
        EndWithoutCast();
    } else if (pSkill->IsTargetSelf() || pSkill->IsTargetAlly() || m_nAttackRadius < 1) {
        // Skills for oneself or an ally, and those with no range, need no enemy and skip the
        // search.
        KJoystickMove::SetBlockedBySkill(true);
        CastSkillTo(m_MoveEndPoint);
        EndWithCast();
    } else {
        bWalking ? ReleaseAtEnemyWhileWalking() : ReleaseAtEnemy();
    }
}

void KJoystickSkillControl::ReleaseAtEnemyWhileWalking()
{
    // The walk is interrupted only once there is a target and the skill is ready; otherwise the
    // character runs on undisturbed.
    if (const int nTarget = SelectNearEnemy(m_nAttackRadius); nTarget != 0 && CanCastNow()) {
        StopToCastAt(nTarget);
        if (CastSkillTo(nTarget, true)) {
            EndWithCast();
            return;
        }
        // StopToCastAt cleared this flag. As the move stick is still held, a refused cast has to
        // set it again; EndWithoutCast then lifts the block.
        g_bIsForceUseCustomSkill = true;
    }
    EndWithoutCast();
}

void KJoystickSkillControl::ReleaseAtEnemy()
{
    KJoystickMove::SetBlockedBySkill(true);
    // A range of 129 casts once at the nearest enemy within it; 128 or less takes a lock on the
    // enemy instead.
    if (m_nAttackRadius > kLongestMeleeRange) {
        CastSkillTo(FindNearestEnemy(m_nAttackRadius, false, false), true);
    } else {
        m_bOneShotLock = true;
        AttackNearestEnemy();
    }
    EndWithCast();
}

void KJoystickSkillControl::EndWithCast()
{
    g_bIsForceUseCustomSkill = true;
    // A directional cast made on the run adds no pause here. The step below still lifts the block
    // in either case.
    if (!(IsDirectional() && IsMoveHeld())) {
        KJoystickMove::SetBlockedBySkill(true);
        KJoystickMove::PauseMoveForMs(kCastBlockMs);
    }
    RunLater(kAfterCastTag, kCastBlockSeconds, [] {
        // Whether the move stick is held is asked again when the wait is over, since the finger
        // may have come or gone meanwhile. A held stick drops the target lock; otherwise auto-play
        // may go on.
        KJoystickMove::SetBlockedBySkill(false);
        g_bIsForceUseCustomSkill = IsMoveHeld();
        if (IsMoveHeld())
            g_pCoreShell->LockSomeoneAction(0);
        else
            HoldOffAutoPlay(0);
    });
}

void KJoystickSkillControl::EndWithoutCast()
{
    KJoystickMove::SetBlockedBySkill(false);
    if (!IsMoveHeld())
        g_bIsForceUseCustomSkill = false;
    HoldOffAutoPlay(0);
}

void KJoystickSkillControl::RunLater(int nTag, float seconds, std::function<void()> step)
{
    // A waiting step with the same tag is dropped unrun. A second cast thus restarts the wait, and
    // the first one's step cannot lift the block too early.
    StopAction(nTag);
    RunAction(host::action::Sequence({host::action::Delay(seconds), host::action::Call(std::move(step))}), nTag);
}

bool KJoystickSkillControl::CanCastNow() const
{
    return m_nSkillID >= 1 && Me().m_ProcessAI && Me().m_SkillList.CanCast(m_nSkillID, g_SubWorldSet.m_nLoopRate);
}

bool KJoystickSkillControl::MayCast() const
{
    if (!g_pCoreShell || m_nSkillID == 0)
        return false;
    // The core writes its answer through the pointer; the initial false stands if it writes
    // nothing. A forced run forbids casting unless skill input is active.
    bool bDriven = false;
    g_pCoreShell->GetGameData(GDI_PLAYER_FORCE_RUN, ParamOf(bDriven));
    return !bDriven || s_skillInputActive;
}

bool KJoystickSkillControl::CastSkillTo(int nNpcIdx, bool autoApproach)
{
    if (!IsNpcSlot(nNpcIdx) || nNpcIdx == LocalPlayer().m_nIndex || !MayCast())
        return false;
    // Set before the request, and it stays set even when the core refuses the skill. The cooldown
    // starts only on acceptance.
    LocalPlayer().m_nPeapleIdx = nNpcIdx;
    const tagPOINT spot = Npc[nNpcIdx].GetMpsPos();
    if (!g_pCoreShell->UseSkill(spot.x, spot.y, m_nSkillID, autoApproach ? SKILL_AIM_SELECTION : 0))
        return false;
    BeginCastCooldown();
    return true;
}

void KJoystickSkillControl::CastSkillTo(host::Vec2 desPoint)
{
    // A skill's range comes from a table, and may put the aim anywhere.
    const auto toPixel = [](float value) { return static_cast<int>(std::clamp(value, -1e6f, 1e6f)); };
    // Converting a float beyond the range of int is undefined, hence the limit of a million either
    // way. The overload above sends a map position; this one sends a screen point with y down.
    const host::Vec2 point = ToViewPort(desPoint);
    if (MayCast() && g_pCoreShell->UseSkill(toPixel(point.x), toPixel(point.y), m_nSkillID, SKILL_AIM_TOUCH))
        BeginCastCooldown();
}

void KJoystickSkillControl::AttackNearestEnemy()
{
    const int nTarget = FindNearestEnemy(kLeastLockRadius, false, false);
    // With no enemy, or a lock that the core refuses, any earlier target is let go rather than
    // attacked in its place.
    if (nTarget == 0 || !g_pCoreShell->LockSomeoneUseSkill(nTarget, m_nSkillID))
        g_pCoreShell->LockSomeoneAction(0);
}

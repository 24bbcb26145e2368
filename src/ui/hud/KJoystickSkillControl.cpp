// A skill stick's skill and its touches.
#include "ui/hud/KJoystickSkillControl.h"

#include "core/npc/KNpcSet.h"
#include "core/shell/UiGlobals.h"
#include "core/world/KSubWorldSet.h"
#include "host/app/Clock.h"
#include "scene/draw/W9Client.h"
#include "ui/hud/HudSupport.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/hud/SkillStickRules.h"
#include "ui/hud/TargetSearch.h"
#include "ui/item/KUiSkills.h"
#include "ui/shell/KUiBase.h"

using namespace hud;
using host::Vec2;

namespace {

constexpr float kKnobScale = 0.9f;
constexpr float kTapSlop = 24;
constexpr int kTapMs = 200;
constexpr float kAimDeadZone = 0.05f; ///< Of the knob's travel.
constexpr float kRoleJump = 50;
constexpr int kLastStickSlot = 7;
constexpr int kRangeShownMs = 1500;

// For a main skill that has no range of its own, in map pixels.
constexpr int kDefaultSearchRadius = 30;
constexpr int kDefaultReach = 200;

enum Order { kBaseOrder, kKnobOrder, kSectorOrder };

} // namespace

// The sprites are held by reference, so both must live as long as the stick. m_nSeenCastSerial
// starts at the present serial, so that a cast made before the stick existed does not start a
// cool-down on it.
KJoystickSkillControl::KJoystickSkillControl(host::Size layerSize, float radius, host::Sprite& knob, host::Sprite& base)
    : KJoystick(radius), m_Knob(knob), m_Base(base), m_nSeenCastSerial(g_nPlayerCastSerial)
{
    constexpr Vec2 kMiddle{0.5f, 0.5f};
    SetContentSize(layerSize);
    SetAnchor(kMiddle);
    SetIgnoreAnchor(true);
    m_CenterPoint = m_CurrentPoint = {layerSize.width / 2, layerSize.height / 2};

    m_Base.SetAnchor(kMiddle);
    m_Base.SetPosition(m_CenterPoint);
    m_Base.SetVisible(false);
    AttachChild(&m_Base, kBaseOrder);

    // The knob stays at the origin of its holder. Moving the stick moves the holder, while the
    // press bounce scales the knob itself, so neither disturbs the other or the holder's own
    // scale.
    m_Knob.SetAnchor(kMiddle);
    m_Knob.SetPosition({});
    m_KnobHolder.AttachChild(&m_Knob);
    m_KnobHolder.SetScale(kKnobScale);
    AttachChild(&m_KnobHolder, kKnobOrder);
    syncKnobPositionToCurrentPoint();

    m_CooldownSector.SetVisible(false);
    AttachChild(&m_CooldownSector, kSectorOrder);

    BindTouches(*AddTouchListener());
    Schedule("UpdateByFrame", 1.0f / GAME_FPS, [this](float) { UpdateByFrame(); });
}

void KJoystickSkillControl::SetSkillIndex(int nSkillID)
{
    if (nSkillID == m_nSkillID)
        return;
    // For a removal the lookup is of the skill held now, because its IsAura decides whether the
    // character's aura must be switched off too.
    const ISkill* pSkill = GetLearnedSkill(nSkillID == kRemoveSkill ? m_nSkillID : nSkillID);
    if (!pSkill)
        return;

    if (nSkillID == kRemoveSkill) {
        m_nSkillID = 0;
        if (pSkill->IsAura()) {
            m_bIsAuraSkill = false;
            Me().SetAuraSkill(0);
        }
        return;
    }
    m_nSkillID = nSkillID;
    m_bIsAuraSkill = pSkill->IsAura();
    if (m_bIsAuraSkill) {
        Me().SetAuraSkill(nSkillID);
        return;
    }
    // Only a skill that is cast gets here. The aim, the repeated cast and the cool-down of the
    // former skill must not carry over to it.
    m_nAttackRadius = pSkill->GetAttackRadius();
    m_bDamageContinuous = false;
    EndCooldown();
}

bool KJoystickSkillControl::IsDirectional() const
{
    return std::ranges::count(kDirectionalSkills, m_nSkillID) != 0;
}

bool KJoystickSkillControl::IsMoveHeld()
{
    return KUiSkillControl::IsMoveJoystickHeld() || KUiSkillControl::IsMoveJoystickRunning();
}

void KJoystickSkillControl::setRolePoint(Vec2 point)
{
    // The jump is measured against the old point, so this has to come before the assignment.
    if (point.DistanceTo(m_RolePoint) > kRoleJump)
        ForgetLostFinger();
    m_RolePoint = point;
}

void KJoystickSkillControl::ForgetLostFinger()
{
    // A stick that still has a touch id while the shared s_skillInputActive is down counts as
    // having lost its finger. The test runs on every tick as well as after a jump; slot 0 is left
    // out.
    if (m_nSlotIndex < 1 || m_nSlotIndex > kLastStickSlot || s_skillInputActive || m_currentTouchID == kNoTouch)
        return;
    // Its release will go unheard, so nothing else would end its aim.
    m_currentTouchID = kNoTouch;
    m_bDamageContinuous = false;
    ReturnKnob();
}

bool KJoystickSkillControl::IsTouchInSkillArea(Vec2 glPoint) const
{
    return m_bActiveJoystick && m_bActive && isGlPointInSkillTouchLayer(glPoint);
}

bool KJoystickSkillControl::AcceptsTouches() const
{
    if (!CanBeSeen() || g_UiBase.m_bCustomPos || !g_pCoreShell)
        return false;
    // A cool-down refuses new touches, except on slot 0 during an automatic attack, whose casts
    // keep starting cool-downs: a press must get through between them.
    if (m_bIsActivateSkill && !(m_nSlotIndex == 0 && m_nMainSkillAutoTarget != 0))
        return false;
    return !IsOptionsShown() && !KUiSkills::GetIfVisible() && Me().m_FightMode;
}

bool KJoystickSkillControl::onTouchBegan(const host::Touch& touch)
{
    if (!IsTouchInSkillArea(touch.location) || !AcceptsTouches())
        return false;

    m_touchStartMs = host::SteadyMilliseconds();
    // These flags describe one touch only. One left over from the last touch could swallow this
    // one's release or let go of its target.
    m_touchMovedBeyondThreshold = m_bInstantTapHandled = m_bContPausedByMove = m_bOneShotLock = false;
    m_currentTouchID = touch.id;
    s_skillInputActive = true;
    KUiSkillControl::NotifySkillJoystickInteractionStarted(m_nSlotIndex);
    ShowPressed(true);

    m_CurrentPoint = m_CenterPoint;
    m_MoveEndPoint = m_RolePoint;
    syncKnobPositionToCurrentPoint();
    m_Base.SetVisible(true);
    // A stick that aims only prepares here and casts later, from the tick or the release. The
    // other kind acts at once in PressMainSkill.
    if (CanAim()) {
        g_W9Client->setAttackSprPosition(m_RolePoint);
        HoldOffAutoPlay(kHoldOffWhileSteering);
        m_bDamageContinuous = false;
    } else {
        ShowSkillKnob();
        PressMainSkill();
    }
    return true;
}

void KJoystickSkillControl::PressMainSkill()
{
    const bool bWalking = IsMoveHeld();
    int nTarget = bWalking ? SelectNearEnemy(m_nAttackRadius > 0 ? m_nAttackRadius : kDefaultSearchRadius) : 0;
    if (nTarget == 0)
        nTarget = FindNearestEnemy(bWalking ? 0 : m_nAttackRadius, bWalking, false);
    if (nTarget == 0) {
        // Without a target, a standing player's press is used up and the release casts nothing.
        // While walking the flag stays down, so the release still goes to CastOnRelease.
        m_bInstantTapHandled = !bWalking;
        return;
    }

    ShowAttackRange();
    RunLater(kHideRangeTag, kRangeShownMs / 1000.0f, [] { g_W9Client->setAttackSprVisible(false); });
    KJoystickMove::ForceMoveArrowMs(kRangeShownMs);
    HoldOffAutoPlay(kHoldOffWhileSteering);
    bWalking ? CastWhileWalking(nTarget) : StartAutoAttack(nTarget);
}

void KJoystickSkillControl::CastWhileWalking(int nTarget)
{
    const int nReach = m_nAttackRadius > 0 ? m_nAttackRadius : kDefaultReach;
    // Leaving here keeps m_bInstantTapHandled down, so the release may still cast. With no range
    // of the skill's own the reach is 200: a target 250 away is left for the release.
    if (KNpcSet::GetDistance(LocalPlayer().m_nIndex, nTarget) > nReach || !CanCastNow())
        return;

    m_nMainSkillAutoTarget = 0;
    StopToCastAt(nTarget);
    // The unblocking is scheduled before the cast is tried. A refused cast, or one that first has
    // to run to its target, cancels it and frees the move stick at once instead of after
    // kCastBlockSeconds.
    RunLater(kResumeWalkTag, kCastBlockSeconds, [] {
        KJoystickMove::SetBlockedBySkill(false);
        if (IsMoveHeld())
            g_bIsForceUseCustomSkill = true;
    });
    if (!CastSkillTo(nTarget, true)) {
        StopAction(kResumeWalkTag);
        KJoystickMove::SetBlockedBySkill(false);
        g_bIsForceUseCustomSkill = true;
    }
    m_bDamageContinuous = false;
    // Set whether or not the cast went out, so that the release does not try a second time.
    m_bInstantTapHandled = true;
}

void KJoystickSkillControl::StartAutoAttack(int nTarget)
{
    // The attack itself is left to the core, which locks the target together with the skill. The
    // stick only remembers the target, and KeepUpAutoAttack checks it on each tick.
    m_nMainSkillAutoTarget = nTarget;
    LocalPlayer().m_nPeapleIdx = nTarget;
    if (!g_pCoreShell->LockSomeoneUseSkill(nTarget, m_nSkillID))
        g_pCoreShell->LockSomeoneAction(0);
    m_bInstantTapHandled = true;
}

void KJoystickSkillControl::CancelMainSkillAutoAttack()
{
    // The core's lock on the target is not let go here; KeepUpAutoAttack does that itself after
    // this call.
    m_nMainSkillAutoTarget = 0;
    g_W9Client->setAttackSprVisible(false);
}

void KJoystickSkillControl::ShowAttackRange() const
{
    g_W9Client->m_CurrentAuxiliarySkillRadius = static_cast<float>(m_nAttackRadius);
    g_W9Client->setAttackSprPosition(m_RolePoint);
    g_W9Client->setAttackSprVisible(true);
}

void KJoystickSkillControl::onTouchMoved(const host::Touch& touch)
{
    if (touch.id != m_currentTouchID || !g_pCoreShell || !CanAim() || m_bIsAuraSkill)
        return;
    if (!m_touchMovedBeyondThreshold) {
        // Once the finger has gone 24 away the flag stays up, so coming back near the start goes
        // on aiming. A move of 10 after 150 ms is still a tap; the same move after 250 ms aims.
        m_touchMovedBeyondThreshold = touch.location.DistanceTo(touch.start) >= kTapSlop;
        if (!m_touchMovedBeyondThreshold && host::SteadyMilliseconds() - m_touchStartMs <= kTapMs)
            return;
    }
    Aim(ToNodeSpace(touch.location));
}

void KJoystickSkillControl::Aim(Vec2 localPoint)
{
    // Inside the dead zone the aim still follows the finger, but the flag is not raised. With a
    // travel of 100 the zone is 5 wide.
    if (localPoint.DistanceTo(m_CenterPoint) >= kAimDeadZone * m_Radius)
        g_bIsForceUseCustomSkill = true;
    m_CurrentPoint = clampStickLocal(localPoint);
    syncKnobPositionToCurrentPoint();
    ShowSkillKnob();
    m_Base.SetVisible(true);

    // A full deflection reaches the skill's range, which looks half as long up and down.
    const Vec2 share = m_Radius > 0 ? GetDeflection() / m_Radius : Vec2();
    // With a range of 200, a share of (1, 0) aims 200 to the right of the character, and (0, 1)
    // only 100 above it.
    m_MoveEndPoint = m_RolePoint + Vec2(share.x, share.y / 2) * static_cast<float>(m_nAttackRadius);
    ShowAttackRange();
    g_W9Client->m_SkillJoystickRatioCoord = share;
    g_W9Client->setAttackSprPosition(m_MoveEndPoint);

    g_pCoreShell->LockSomeoneAction(0);
    g_pCoreShell->LockObjectAction(0);
    // A directional skill is not repeated while the finger is down; it waits for the release.
    if (!IsDirectional())
        m_bDamageContinuous = true;
    HoldOffAutoPlay(kHoldOffWhileSteering);
}

void KJoystickSkillControl::onTouchEnded(const host::Touch& touch)
{
    if (touch.id != m_currentTouchID)
        return;
    m_currentTouchID = kNoTouch;
    s_skillInputActive = false;

    // Judged afresh from where and when the finger lifts. A quick stroke out and back counts as a
    // tap, even if it aimed on the way, and that aim is dropped.
    if (host::SteadyMilliseconds() - m_touchStartMs <= kTapMs && touch.location.DistanceTo(touch.start) < kTapSlop) {
        m_touchMovedBeyondThreshold = m_bDamageContinuous = false;
        m_MoveEndPoint = m_RolePoint;
    }
    // This leaves m_MoveEndPoint and m_bDamageContinuous alone, so CastOnRelease can still use the
    // aim. The latter is lowered only after the cast.
    ReturnKnob();
    if (std::exchange(m_bInstantTapHandled, false) || m_nSkillID == 0)
        EndWithoutCast();
    else
        CastOnRelease();
    m_bDamageContinuous = false;
}

void KJoystickSkillControl::onTouchCancelled(const host::Touch& touch)
{
    ShowPressed(false);
    // A cancelled touch takes the whole release path, so it can cast too.
    onTouchEnded(touch);
}

void KJoystickSkillControl::ReturnKnob()
{
    ShowPressed(false);
    m_CurrentPoint = m_CenterPoint;
    syncKnobPositionToCurrentPoint();
    ShowSkillKnob();
    m_Base.SetVisible(false);
    g_W9Client->setAttackSprVisible(false);
    g_W9Client->setAttackSprPosition(m_RolePoint);
}

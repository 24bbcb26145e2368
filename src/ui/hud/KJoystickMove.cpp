/*
 * Turns the drag of one finger into steady movement. The touch handlers record the knob's place
 * and work out a goal on the screen; a timer, 60 times a second, then drives the shop marker, the
 * preview model or the character from it. Skill code holds the run back through a pause deadline
 * and a block flag, which affect the character alone and leave the finger's hold intact.
 */
#include "ui/hud/KJoystickMove.h"

#include "core/shell/UiGlobals.h"
#include "host/app/Clock.h"
#include "host/input/Input.h"
#include "host/scene/Action.h"
#include "scene/draw/SceneView.h"
#include "ui/craft/KUiItemChangeRes.h"
#include "ui/hud/HudSupport.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/shell/KUiBase.h"

using host::Vec2;

namespace {

constexpr int kTouchPriority = 20000;
constexpr std::string_view kUpdateTimer = "updatePos";
constexpr float kUpdateInterval = 1.0f / 60;
constexpr float kAreaMargin = 20;
constexpr float kReachPerDeflection = 3;
constexpr float kGlideSeconds = 0.12f;
constexpr uint8_t kUnusedOpacity = 100, kHeldOpacity = 255, kReleasedOpacity = 50;

constexpr float PSHOP_STICK_SPEED = 320; ///< Map pixels a second, across.
constexpr float kShopDeadZone = 4;
constexpr uintptr_t kMoveShopMarker = 3;

int64_t s_movePauseUntilMs = 0;
int64_t s_forceArrowUntilMs = 0;
bool s_blockedBySkill = false;

// With 300 ms still to go, a request for 100 changes nothing. Zero and negative times are ignored.
void RaiseDeadline(int64_t& deadline, int ms)
{
    if (ms > 0)
        deadline = std::max(deadline, host::SteadyMilliseconds() + ms);
}

/// The appearance changer takes the UI status and lends the stick to its preview.
bool IsPreviewShown()
{
    return KUiItemChangeRes::GetIfVisible() != nullptr;
}

// True also implies that the core exists, so code that has passed this check uses g_pCoreShell
// without a test of its own.
bool MayMove()
{
    const UISYS_STATUS eStatus = g_UiBase.GetStatus();
    return g_pCoreShell && (eStatus == UIS_S_IDLE || (eStatus == UIS_S_OTHER && IsPreviewShown())) &&
           !hud::IsNpcDialogShown() && !hud::IsOptionsShown();
}

// Drops whatever else could steer the character: the locked target, the locked skill, the
// automatic way and the main skill's repeated attack. Left in place, they would compete with the
// finger.
void TakeOverCharacter()
{
    g_bIsForceUseCustomSkill = true;
    g_pCoreShell->LockSomeoneAction(0);
    g_pCoreShell->LockSomeoneUseSkill(0, 0);
    g_pCoreShell->OperationRequest(GOI_AUTOPLAY_STEP, AUTO_CANCEL_WAY, 0);
    KUiSkillControl::CancelMainSkillAutoAttack();
    hud::HoldOffAutoPlay(hud::kHoldOffOnTouch);
    LocalPlayer().m_nPeapleIdx = 0;
}

} // namespace

KJoystickMove::KJoystickMove(Vec2 point, float radius, host::Sprite& knob, host::Sprite& base)
    : KJoystick(radius), m_pTouchArea(CreateChild<host::Node>()), m_Knob(knob), m_Base(base),
      m_pTouchListener(host::Input::Get().AddTouchListener(kTouchPriority))
{
    // The area is cut to the screen. For a point at x 200 and a radius of 100 it is 320 wide, and
    // the pictures rest at x 160.
    const host::Size area(std::min(point.x + radius + kAreaMargin, g_cVisibleSize.width),
                          std::min(point.y + radius + kAreaMargin, g_cVisibleSize.height));
    SetContentSize(g_cVisibleSize);
    m_pTouchArea->SetContentSize(area);
    for (host::Sprite* pPicture : {&m_Base, &m_Knob}) {
        pPicture->SetAnchor({0.5f, 0.5f});
        m_pTouchArea->AttachChild(pPicture);
    }
    m_RestPoint = {area.width / 2, area.height / 2};
    PlacePictures(m_RestPoint, kUnusedOpacity);
    BindTouches(*m_pTouchListener);
    Active();
}

KJoystickMove::~KJoystickMove()
{
    // The listener's callbacks point at this object and must not outlive it.
    m_pTouchListener->Remove();
}

void KJoystickMove::Active()
{
    // The exchange makes a second call harmless: the timer is scheduled once, however often this
    // is called.
    if (!std::exchange(m_bActive, true))
        Schedule(kUpdateTimer, kUpdateInterval, [this](float dt) { updatePos(dt); });
}

void KJoystickMove::Inactive()
{
    if (std::exchange(m_bActive, false))
        Unschedule(kUpdateTimer);
}

void KJoystickMove::PlacePictures(Vec2 centre, uint8_t opacity)
{
    // Centre and knob coincide, so the deflection starts at zero wherever the finger lands and
    // nothing moves until it is dragged.
    m_CenterPoint = m_CurrentPoint = centre;
    for (host::Sprite* pPicture : {&m_Base, &m_Knob}) {
        // A glide that is still under way would carry the picture off from under the finger.
        pPicture->StopAllActions();
        pPicture->SetPosition(centre);
        pPicture->SetOpacity(opacity);
    }
}

bool KJoystickMove::onTouchBegan(const host::Touch& touch)
{
    // A second finger is refused while one is held. Touches on a skill stick are left to that
    // stick, even where the areas overlap.
    if (!MayMove() || !m_bActive || m_bDown || KUiSkillControl::IsTouchOnSkillJoystick(touch.location) ||
        !IsTouchInMoveArea(touch.location))
        return false;

    m_currentTouchID = touch.id;
    PlacePictures(m_pTouchArea->ToNodeSpace(touch.location), kHeldOpacity);
    SetVisible(true);
    m_bDown = m_bRun = true;
    s_blockedBySkill = false;
    s_movePauseUntilMs = 0;
    if (!IsPreviewShown())
        TakeOverCharacter();
    return true;
}

void KJoystickMove::onTouchMoved(const host::Touch& touch)
{
    if (!MayMove() || touch.id != m_currentTouchID || !m_bDown)
        return;
    m_CurrentPoint = clampStickLocal(m_pTouchArea->ToNodeSpace(touch.location));
    m_Knob.SetPosition(m_CurrentPoint);
    m_Knob.SetRotation(-getAngleSigned());
    // A fresh goal from the finger also gives up the object being fetched, which would otherwise
    // pull the character elsewhere.
    if (UpdateMoveEndPointFromStick()) {
        g_pCoreShell->LockObjectAction(0);
        m_bRun = true;
    }
}

// Unlike the other handlers it does not ask MayMove: a dialog may have opened during the drag, and
// the finger must still be released, or m_bDown would stay set and refuse the next touch.
void KJoystickMove::onTouchEnded(const host::Touch& touch)
{
    if (touch.id != m_currentTouchID)
        return;
    // The logical centre jumps to rest at once; the glide is for the eye alone.
    m_CenterPoint = m_CurrentPoint = m_RestPoint;
    for (host::Sprite* pPicture : {&m_Base, &m_Knob}) {
        pPicture->StopAllActions();
        pPicture->RunAction(host::action::MoveTo(kGlideSeconds, m_RestPoint));
        pPicture->SetOpacity(kReleasedOpacity);
    }
    if (IsPreviewShown()) {
        KUiItemChangeRes::PreviewStopMove();
    } else if (g_pCoreShell) {
        g_pCoreShell->SetNpcCurPos();
        hud::HoldOffAutoPlay(0);
    }
    LetGo();
    g_bIsForceUseCustomSkill = false;
}

void KJoystickMove::LetGo()
{
    m_currentTouchID = kNoTouch;
    m_bDown = m_bRun = false;
    m_MoveEndPoint = {};
}

void KJoystickMove::ForceStopMovement()
{
    // Clearing the touch id makes the later moves and the lift of the same finger pass unheeded,
    // so a new touch is needed to steer again.
    LetGo();
    if (g_pCoreShell)
        g_pCoreShell->SetNpcCurPos();
}

bool KJoystickMove::UpdateMoveEndPointFromStick()
{
    Vec2 reach = GetDeflection() * kReachPerDeflection;
    if (reach == Vec2())
        return false;

    // Eight sectors, anticlockwise from the right, each closed at its end. The four straight ones go exactly straight.
    constexpr float kSectorDegrees = 45;
    // 22.5 degrees gives 0 and stays straight right, 23 gives 1, a diagonal; 90 gives 2, straight
    // up. 350 gives 8, which the remainder by 4 also treats as straight right.
    const int nSector = static_cast<int>(std::ceil(getAngleSigned() / kSectorDegrees - 0.5f));
    if (nSector % 4 == 0)
        reach.y = 0;
    else if (nSector % 4 == 2)
        reach.x = 0;
    // The sum is made with y up and flipped last. A knob 50 to the right asks for a point 150
    // pixels right of the character.
    m_MoveEndPoint = hud::ToViewPort(m_RolePoint + reach);
    return true;
}

// Placing a shop comes before the preview, and the character is driven when neither claims the
// stick.
void KJoystickMove::updatePos(float dt)
{
    if (!m_bRun || !m_bDown || !MayMove())
        return;
    m_Knob.SetPosition(m_CurrentPoint);
    if (g_pCoreShell->GetGameData(GDI_PSHOP_PLACING))
        DriveShopMarker(dt);
    else if (IsPreviewShown())
        KUiItemChangeRes::PreviewDriveMove(GetDeflection().x, GetDeflection().y);
    else
        DriveCharacter();
}

void KJoystickMove::DriveShopMarker(float dt)
{
    const float length = getVelocity();
    if (length <= kShopDeadZone)
        return;
    // Speed grows with the deflection: half the radius gives half speed, and the rim gives full
    // speed.
    const float push = length < m_Radius && m_Radius > 1 ? length / m_Radius : 1;
    const Vec2 step = GetDeflection() / length * push * PSHOP_STICK_SPEED * dt;
    // The map's y runs down, and is drawn at half its size.
    m_ShopRemainder += {step.x, step.y * -2};

    // The casts cut toward zero and the rest is carried over. At full push a frame of 1/60 s
    // covers 5.33 pixels across: 5 are sent and 0.33 waits. Without the carry, slow pushes would
    // never move the marker.
    const int nDX = static_cast<int>(m_ShopRemainder.x);
    const int nDY = static_cast<int>(m_ShopRemainder.y);
    if (nDX == 0 && nDY == 0)
        return;
    m_ShopRemainder -= {nDX, nDY};
    // Two signed 16-bit steps share one parameter, y in the upper half. The mask keeps the sign
    // bits of a negative x out of y: (-1, 2) packs as 0x2FFFF.
    g_pCoreShell->OperationRequest(GOI_PSHOP_PLACE, kMoveShopMarker, nDY << 16 | (nDX & 0xFFFF));
}

void KJoystickMove::DriveCharacter()
{
    // The finger stays held meanwhile, so the run resumes by itself once the pause and the block
    // are over.
    if (host::SteadyMilliseconds() < s_movePauseUntilMs || s_blockedBySkill)
        return;
    // An empty goal is worked out again from the present knob and role point, which is how
    // ResetMoveEndPointForRecalc takes effect without a new drag.
    if (m_MoveEndPoint == Vec2() && !UpdateMoveEndPointFromStick())
        return;
    if (!hud::Me().m_ProcessAI || m_MoveEndPoint.x == 0 || m_MoveEndPoint.y == 0)
        return;
    // Asked in every frame; the core lets one move a tick through.
    g_pCoreShell->GotoWhere(static_cast<int>(m_MoveEndPoint.x), static_cast<int>(m_MoveEndPoint.y), MOVE_BY_RUN_SWITCH);
    // Renewed with each request, so auto-play stays off for as long as the character is being
    // steered.
    hud::HoldOffAutoPlay(hud::kHoldOffWhileSteering);
}

void KJoystickMove::PauseMoveForMs(int ms)
{
    RaiseDeadline(s_movePauseUntilMs, ms);
}

void KJoystickMove::ForceMoveArrowMs(int ms)
{
    RaiseDeadline(s_forceArrowUntilMs, ms);
}

bool KJoystickMove::IsMoveArrowForced()
{
    return host::SteadyMilliseconds() < s_forceArrowUntilMs;
}

void KJoystickMove::SetBlockedBySkill(bool blocked)
{
    s_blockedBySkill = blocked;
}

bool KJoystickMove::IsBlockedBySkill()
{
    return s_blockedBySkill;
}

// What a skill stick does between touches, and how it looks.
#include "ui/hud/KJoystickSkillControl.h"

#include "core/world/KSubWorldSet.h"
#include "host/scene/Action.h"
#include "ui/hud/HudSupport.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/hud/SkillStickRules.h"
#include "ui/hud/TargetSearch.h"
#include "widgets/control/KWndText.h"

#include <numbers>

using namespace hud;
using host::Vec2;

namespace {

constexpr int kSectorSegments = 48;
// Below the first no slice is drawn. The second stops short of a full circle, so that the last
// point of the rim does not fall on the first.
constexpr float kLeastDegrees = 0.5f, kMostDegrees = 359.5f;
constexpr int kTextFont = 16;
constexpr uint32_t kTextColor = 0xFFFFFF00;
constexpr float kTextHeightShare = 0.42f;
// Continues the stick's child orders, which end at 2 with the sector, so that the text lies over
// the slice.
constexpr int kTextOrder = 3;

/// Cuts the circle out of the sprite's own frame, wherever that lies in its texture.
constexpr std::string_view kCircleShader = R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_tex0;
uniform vec4 u_uvRect;
void main()
{
    vec4 color = texture2D(u_tex0, v_texCoord) * v_fragmentColor;
    vec2 d = (v_texCoord - u_uvRect.xy) / max(u_uvRect.zw, 0.0001) - 0.5;
    gl_FragColor = vec4(color.rgb, color.a * (1.0 - smoothstep(0.22, 0.25, dot(d, d))));
}
)";

/// The program and where its frame goes, looked up once for each program.
struct CircleShader {
    host::RefPtr<host::Shader> pShader;
    int nUvRect = -1;

    void Make()
    {
        pShader = host::Shader::Create(kCircleShader);
        nUvRect = pShader ? pShader->GetUniformLocation("u_uvRect") : -1;
    }
};

/// Its program is null when it does not compile, which is tried only once.
const CircleShader& GetCircleShader()
{
    static CircleShader s_knobCircle = [] {
        CircleShader circle;
        circle.Make();
        return circle;
    }();
    // A program that was built but can no longer be used is made again in place, and its uniform
    // is looked up again with it. The object stays the same, so references to it hold.
    if (s_knobCircle.pShader && !s_knobCircle.pShader->IsUsable())
        s_knobCircle.Make();
    return s_knobCircle;
}

std::array<float, 4> GetUvRect(const host::Sprite& sprite)
{
    constexpr float kLeastSide = 0.0001f;
    const host::Quad quad = sprite.GetQuad();
    // Taking the least and greatest over all four corners gives the same frame for a flipped or
    // turned sprite. Corners at u 0.25 to 0.5 and v 0 to 0.5 give {0.25, 0, 0.25, 0.5}; a frame
    // without area gives the whole texture.
    const auto [left, right] = std::ranges::minmax(quad, {}, &host::Vertex::u);
    const auto [top, bottom] = std::ranges::minmax(quad, {}, &host::Vertex::v);
    if (right.u - left.u < kLeastSide || bottom.v - top.v < kLeastSide)
        return {0, 0, 1, 1};
    return {left.u, top.v, right.u - left.u, bottom.v - top.v};
}

void PlayPressEffect(host::Sprite& sprite)
{
    namespace action = host::action;
    constexpr float kShrink = 0.9f, kInSeconds = 0.06f, kOutSeconds = 0.08f;

    // The scale of the first press is kept, as a later one may come in the middle of a bounce.
    if (!sprite.GetUserData().has_value())
        sprite.SetUserData(Vec2(sprite.GetScaleX(), sprite.GetScaleY()));
    const auto scale = std::any_cast<Vec2>(sprite.GetUserData());
    const auto step = [](float seconds, Vec2 to, host::Color tint) {
        return action::Parallel({action::ScaleTo(seconds, to.x, to.y), action::TintTo(seconds, tint)});
    };
    // A bounce still running is stopped and the full scale put back first, so that two never pull
    // at one sprite. A scale of 1 goes to 0.9 in 0.06 seconds and back in 0.08.
    sprite.StopAction(kPressEffectTag);
    sprite.SetScale(scale.x, scale.y);
    sprite.RunAction(action::Sequence({step(kInSeconds, scale * kShrink, host::kWhite),
                                       step(kOutSeconds, scale, sprite.GetColor())}),
                     kPressEffectTag);
}

} // namespace

// ---- The tick

void KJoystickSkillControl::UpdateByFrame()
{
    // This comes first, so that a cast made since the last tick has its cool-down running before
    // the slice is hidden or drawn below.
    NoticeCasts();
    if (!m_bIsActivateSkill)
        HideCooldown();
    ForgetLostFinger();
    if (m_bIsActivateSkill && m_nSlotIndex >= 1 && m_nDelayCastTimes <= 0 && !IsMoveHeld())
        EndCooldown();

    if (m_nMainSkillAutoTarget != 0)
        KeepUpAutoAttack();
    if (m_bIsActivateSkill)
        UpdateCooldown();
    if (m_bDamageContinuous)
        RepeatCast();
}

void KJoystickSkillControl::NoticeCasts()
{
    // The serial is marked as seen even when the cast was of another skill. Each stick keeps its
    // own mark, so one cast starts the cool-down on every stick that holds the skill.
    if (std::exchange(m_nSeenCastSerial, g_nPlayerCastSerial) == g_nPlayerCastSerial)
        return;
    if (m_nSkillID == 0 || m_nSkillID != g_nPlayerCastSkillId || m_bIsAuraSkill)
        return;
    BeginCastCooldown();
    if (std::exchange(m_bOneShotLock, false))
        g_pCoreShell->LockSomeoneAction(0);
}

void KJoystickSkillControl::KeepUpAutoAttack()
{
    if (IsValidFocus(m_nMainSkillAutoTarget) && !IsMoveHeld()) {
        // Drawn anew on each tick, so the range follows the character and outlasts the hiding that
        // PressMainSkill has scheduled.
        ShowAttackRange();
        return;
    }
    CancelMainSkillAutoAttack();
    g_pCoreShell->LockSomeoneAction(0);
}

void KJoystickSkillControl::RepeatCast()
{
    // m_bDamageContinuous stays up, so the casts go on once the move stick is let go with the
    // finger still down.
    if (KUiSkillControl::IsMoveJoystickHeld())
        m_bContPausedByMove = true;
    else if (!IsDirectional())
        CastSkillTo(m_MoveEndPoint);
}

// ---- The cool-down

int KJoystickSkillControl::GetDelayPerCast() const
{
    const ISkill* pSkill = GetLearnedSkill(m_nSkillID);
    return pSkill ? pSkill->GetDelayPerCast(Me().m_bRideHorse) : 0;
}

int KJoystickSkillControl::GetTicksLeft() const
{
    // The unsigned difference is read as signed, so it stays right when the tick counter wraps: a
    // next time of 5 at tick 0xFFFFFFFE gives 7. A time already past gives a negative number.
    return static_cast<int32_t>(Me().m_SkillList.GetNextTime(m_nSkillID) -
                                static_cast<uint32_t>(g_SubWorldSet.m_nLoopRate));
}

void KJoystickSkillControl::BeginCastCooldown()
{
    // The larger of the two counts, so the slice starts from at least one full delay: with 4 ticks
    // left and a delay of 18, the total is 18.
    m_nDelayTotal = m_nDelayCastTimes = m_nSkillID != 0 ? std::max(GetTicksLeft(), GetDelayPerCast()) : 0;
    m_bIsActivateSkill = m_nDelayTotal > 0;
    if (!m_bIsActivateSkill)
        HideCooldown();
}

void KJoystickSkillControl::UpdateCooldown()
{
    const int nLeft = GetLearnedSkill(m_nSkillID) ? GetTicksLeft() : 0;
    if (nLeft < 1) {
        EndCooldown();
        return;
    }
    m_nDelayCastTimes = nLeft;
    // The total grows with a longer wait, so the slice never passes 360 degrees. With 9 ticks left
    // of 18 it covers 180.
    m_nDelayTotal = std::max(m_nDelayTotal, nLeft);
    drawSector(360.0f * nLeft / m_nDelayTotal);
    // Rounded up, so that a cool-down still running never reads 0.0. As many ticks as GAME_FPS
    // give 10 tenths, shown as 1.0; the wide type keeps the product from overflowing.
    UpdateCdText(static_cast<int>((int64_t{nLeft} * 10 + GAME_FPS - 1) / GAME_FPS));
}

void KJoystickSkillControl::EndCooldown()
{
    m_bIsActivateSkill = false;
    // The count goes back to a full delay, not to 0. Whether a cool-down runs is told by
    // m_bIsActivateSkill alone.
    m_nDelayCastTimes = GetDelayPerCast();
    HideCooldown();
}

void KJoystickSkillControl::HideCooldown()
{
    m_CooldownSector.SetVisible(false);
    if (m_pCooldownText)
        m_pCooldownText->SetVisible(false);
}

void KJoystickSkillControl::drawSector(float degrees)
{
    m_CooldownSector.SetVisible(true);
    m_CooldownSector.Clear();
    if (degrees < kLeastDegrees)
        return;

    const double step = std::min(degrees, kMostDegrees) * std::numbers::pi / 180 / kSectorSegments;
    // The middle comes first, then 49 points along the rim from the right-hand side, which close
    // 48 thin triangles. A slice of 180 degrees advances 3.75 at each step.
    std::array<Vec2, kSectorSegments + 2> points{m_CenterPoint};
    for (int i = 0; i <= kSectorSegments; ++i)
        points[i + 1] = m_CenterPoint + Vec2(std::cos(i * step), std::sin(i * step)) * (GetContentSize().width / 2);
    m_CooldownSector.FillPolygon(points, host::Color::FromFloats(0.5f, 0.5f, 0.5f, 0.7f));
}

void KJoystickSkillControl::UpdateCdText(int nTenths)
{
    // The tick comes here more often than the digits change, so a text node is built only for a
    // new number.
    if (m_pCooldownText && nTenths == m_nCdTextSec) {
        m_pCooldownText->SetVisible(true);
        return;
    }
    const auto pText = Wnd_CreateTextNode(fmt::format("{}.{}", nTenths / 10, nTenths % 10), kTextFont, kTextColor);
    if (!pText)
        return;
    const float height = pText->GetContentSize().height;
    // A text 20 high on a stick 100 high is scaled by 0.42 * 100 / 20 = 2.1. One with no real
    // height keeps its size, which also avoids dividing by zero.
    pText->SetScale(height > 1 ? kTextHeightShare * GetContentSize().height / height : 1);
    pText->SetAnchor({0.5f, 0.5f});
    pText->SetPosition(m_CenterPoint);
    AttachChild(pText, kTextOrder);
    RemoveChild(m_pCooldownText);
    m_pCooldownText = pText;
    m_nCdTextSec = nTenths;
}

// ---- The look

void KJoystickSkillControl::Visit(host::Renderer& renderer, const host::Affine& parentToWorld)
{
    // Has to come before the children are drawn, or the knob would be cut with the frame of
    // whichever knob was drawn last.
    ensureKnobCircleMask();
    Node::Visit(renderer, parentToWorld);
}

void KJoystickSkillControl::ensureKnobCircleMask()
{
    if (!m_Knob.GetTexture() || !m_Knob.IsVisible())
        return;
    const CircleShader& circle = GetCircleShader();
    m_Knob.SetShader(circle.pShader);
    // All knobs share the program, so each sets its own frame just before it is drawn.
    if (circle.pShader)
        circle.pShader->SetUniform(circle.nUvRect, GetUvRect(m_Knob));
}

void KJoystickSkillControl::ShowPressed(bool bPressed)
{
    // The tint must be taken back at the release, so both calls matter here. A bounce returns by
    // itself, so without this node a release does nothing.
    if (m_pressEffectNode) {
        m_pressEffectNode->SetColor(bPressed ? host::kGray : host::kWhite);
        m_pressEffectNode->SetOpacity(255);
    } else if (bPressed) {
        PlayPressEffect(m_Base);
        PlayPressEffect(m_Knob);
    }
}

void KJoystickSkillControl::SetVisibleSpritesOpacity(uint8_t opacity)
{
    for (host::Node* pNode : std::initializer_list<host::Node*>{&m_KnobHolder, &m_Base, &m_CooldownSector}) {
        // The holder stands for the knob, which takes the opacity from it only while cascading is
        // on.
        pNode->SetCascadeOpacity(true);
        pNode->SetOpacity(opacity);
    }
}

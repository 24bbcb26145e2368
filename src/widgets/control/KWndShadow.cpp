/*
 * Covers the window with a colour layer and swallows the touches on it, except where a hole lets
 * them through. AddHole records each hole twice: in the stencil, which decides what is drawn, and
 * in m_penetrationHoles, which decides about touches and outlines. Cutting holes moves the colour
 * layer from the window into an inverted clip node, and ClearPenetrationArea moves it back.
 * Changes to the holes end in GuideEffectOnHolesChanged, which starts, redraws or stops the
 * pulsing outline.
 */
#include "widgets/control/KWndShadow.h"

#include "base/settings/KIniFile.h"

#include <numbers>

namespace {

constexpr int kDefaultOpacity = 128;
// Negative, so the dimming lies below children of order 0 and up, while the outline lies above
// those under 50.
constexpr int kDimOrder = -1;
constexpr int kOutlineOrder = 50;
constexpr int kHoleSegments = 1080;
constexpr int kRingSegments = 72;
constexpr std::string_view kPulseTimer = "kWndShadowGuide";
constexpr float kPulseInterval = 1.0f / 45;
constexpr float kPulseSpeed = 3.2f;
constexpr float kRingTurnSpeed = 0.35f;

} // namespace

bool KWndShadow::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndWindow::Init(ini, section))
        return false;
    // Has to come first: it brings the colour layer back from the clip node to the window, from
    // which the next line removes it.
    ClearPenetrationArea();
    RemoveChild(std::exchange(m_pLayerColor, nullptr));

    if (const std::string color = ini.GetString(section, "ShadowColor", "202,230,171"); !color.empty()) {
        m_uColor = ::GetColor(color) & kRgbMask;
        // Held to a byte rather than cut to one, so that 300 is opaque and not nearly clear.
        const auto opacity =
            static_cast<uint8_t>(std::clamp(ini.GetInteger(section, "ShadowColorAlpha", kDefaultOpacity), 0, 255));
        const host::Size content = GetContentSize();
        const host::Size size(content.width > 0 ? content.width : m_Width,
                              content.height > 0 ? content.height : m_Height);
        m_pLayerColor = host::MakeRef<host::ColorLayer>(GetColor3B(m_uColor).WithAlpha(opacity), size);
        m_pLayerColor->SetAnchor({});
        AttachChild(m_pLayerColor, kDimOrder);
    }
    // Also done with an empty colour, so a shadow that dims nothing still swallows touches.
    InstallTouchListener();
    return true;
}

bool KWndShadow::PtInWindow(int x, int y, bool bIgnorePenetrate)
{
    return m_bExactWnd && KWndWindow::PtInWindow(x, y, bIgnorePenetrate);
}

void KWndShadow::SetSize(int nWidth, int nHeight)
{
    KWndWindow::SetSize(nWidth, nHeight);
    SyncDimLayerToContentSize();
}

void KWndShadow::SetSize(host::Size size)
{
    SetContentSize(size);
    SyncDimLayerToContentSize();
}

void KWndShadow::SyncDimLayerToContentSize()
{
    // An empty size is passed over, and the layer keeps the one it had.
    if (GetContentSize().IsEmpty())
        return;
    if (m_pLayerColor)
        m_pLayerColor->SetContentSize(GetContentSize());
    if (m_pClipNode)
        m_pClipNode->SetContentSize(GetContentSize());
}

// Of this class's state only the colour is copied. Layer and touch listener come with the copy's
// own Init, and holes are not taken over.
void KWndShadow::Clone(KWndShadow& copy) const
{
    KWndWindow::Clone(copy);
    copy.m_uColor = m_uColor;
}

// Callers make sure that m_pLayerColor exists. Inverting the clip node draws the layer where the
// stencil is empty, so each shape in the stencil becomes a hole. While the content size is empty
// no node is made and m_pStencil stays null, which callers have to check.
void KWndShadow::PrepareClipping()
{
    if (!m_pClipNode && !GetContentSize().IsEmpty()) {
        m_pStencil = host::MakeRef<host::DrawNode>();
        m_pClipNode = host::MakeRef<host::ClipNode>(m_pStencil);
        m_pClipNode->SetInverted(true);
        m_pClipNode->AttachChild(m_pLayerColor);
        AttachChild(m_pClipNode, kDimOrder);
    }
    SyncDimLayerToContentSize();
}

void KWndShadow::PenetrationBegin()
{
    if (!m_pLayerColor)
        return;
    m_penetrationHoles.clear();
    PrepareClipping();
    // The clip node is kept for the next holes. With an empty stencil the whole window is dimmed
    // again.
    if (m_pStencil)
        m_pStencil->Clear();
    GuideEffectOnHolesChanged();
}

void KWndShadow::PenetrationAdd(bool bCircle, float size, host::Vec2 centre, bool touchThrough)
{
    AddHole({bCircle, {size / 2, size / 2}, centre, touchThrough});
}

void KWndShadow::PenetrationAddRect(float width, float height, host::Vec2 centre, bool touchThrough)
{
    AddHole({false, {width / 2, height / 2}, centre, touchThrough});
}

void KWndShadow::AddHole(const PenetrationRec& hole)
{
    // A hole without size is dropped. PenetrationArea with a size of 0 therefore leaves no hole,
    // since PenetrationBegin has already cleared the old ones.
    if (hole.halfSize.x <= 0 || hole.halfSize.y <= 0 || !m_pLayerColor)
        return;
    PrepareClipping();
    if (!m_pStencil)
        return;
    if (hole.bCircle)
        m_pStencil->FillCircle(hole.centerLocal, hole.halfSize.x, kHoleSegments, host::kWhite);
    else
        m_pStencil->FillRect(hole.centerLocal - hole.halfSize, hole.centerLocal + hole.halfSize, host::kWhite);
    // Recorded only once it is in the stencil, so the touch test knows no hole that is not drawn.
    m_penetrationHoles.push_back(hole);
    GuideEffectOnHolesChanged();
}

void KWndShadow::PenetrationArea(bool bCircle, float size, host::Vec2 centre, bool touchThrough)
{
    PenetrationBegin();
    PenetrationAdd(bCircle, size, centre, touchThrough);
}

void KWndShadow::PenetrationAreaRect(float width, float height, host::Vec2 centre, bool touchThrough)
{
    PenetrationBegin();
    PenetrationAddRect(width, height, centre, touchThrough);
}

void KWndShadow::PenetrationAroundWnd(const KWndWindow* pControl, KWndShadowPenShape shape, bool touchThrough)
{
    if (!pControl || pControl->m_Width <= 0 || pControl->m_Height <= 0)
        return;
    const host::Vec2 size(pControl->m_Width, pControl->m_Height);
    // Goes through world space because the control may sit under another parent than the shadow.
    const host::Vec2 centre = ToNodeSpace(pControl->ToWorldSpace(size / 2));
    if (shape == KSHADOW_PEN_CIRCLE)
        PenetrationArea(true, size.Length(), centre, touchThrough);
    else
        PenetrationAreaRect(size.x, size.y, centre, touchThrough);
}

void KWndShadow::ClearPenetrationArea()
{
    // Without a clip node there are no holes either, since AddHole needs its stencil.
    if (!m_pClipNode)
        return;
    m_penetrationHoles.clear();
    // Without this step the layer would go away with the clip node and nothing would be dimmed.
    AttachChild(m_pLayerColor, kDimOrder);
    RemoveChild(std::exchange(m_pClipNode, nullptr));
    m_pStencil = nullptr;
    SyncDimLayerToContentSize();
    GuideEffectOnHolesChanged();
}

bool KWndShadow::IsLocalInAnyPenetrationHole(host::Vec2 local) const
{
    return std::ranges::any_of(m_penetrationHoles, [local](const PenetrationRec& hole) {
        const host::Vec2 away = local - hole.centerLocal;
        // Comparing squares saves the root, and the edge counts as inside: with a radius of 50, a
        // point 30 and 40 away gives 2500 on both sides.
        const bool bInside = hole.bCircle ? away.x * away.x + away.y * away.y <= hole.halfSize.x * hole.halfSize.x
                                          : std::abs(away.x) <= hole.halfSize.x && std::abs(away.y) <= hole.halfSize.y;
        return hole.touchThrough && bInside;
    });
}

std::optional<host::Vec2> KWndShadow::GetPenetrationHoleCenterLocal(size_t index) const
{
    return index < m_penetrationHoles.size() ? std::optional(m_penetrationHoles[index].centerLocal) : std::nullopt;
}

void KWndShadow::SetGuidelineEffectEnabled(bool enable)
{
    m_bGuideEffectEnabled = enable;
    enable ? GuideEffectOnHolesChanged() : StopGuideEffect();
}

// The timer and the node go together, because the timer's redraw uses m_pGuideEffect without
// checking it for null.
void KWndShadow::StopGuideEffect()
{
    Unschedule(kPulseTimer);
    RemoveChild(std::exchange(m_pGuideEffect, nullptr));
}

void KWndShadow::GuideEffectOnHolesChanged()
{
    if (!m_bGuideEffectEnabled || m_penetrationHoles.empty()) {
        StopGuideEffect();
    } else {
        if (!m_pGuideEffect) {
            m_pGuideEffect = host::MakeRef<host::DrawNode>();
            AttachChild(m_pGuideEffect, kOutlineOrder);
            Schedule(kPulseTimer, kPulseInterval, [this](float seconds) {
                m_guidePulsePhase += seconds * kPulseSpeed;
                RedrawGuideEffectLayer();
            });
        }
        RedrawGuideEffectLayer();
    }
    // Called with the effect switched off too. PenetrationArea gets here twice, first with no
    // holes and then with the new one, so an override must cope with an empty list.
    OnPenetrationGuideHandLayoutChanged();
}

void KWndShadow::RedrawGuideEffectLayer()
{
    const auto wave = [this](float middle, float swing, float speed, float shift = 0) {
        return middle + swing * std::sin(speed * m_guidePulsePhase + shift);
    };
    // Swings between 0.6 and 5.0 pixels. The three opacities have speeds of their own, so the
    // rings do not pulse in step, and their swings stay within 0 and 1: the outer one runs from
    // 0.04 to 0.40.
    const float grow = wave(2.8f, 2.2f, 2.15f);
    const auto outer = host::Color::FromFloats(1, 0.48f, 0.02f, wave(0.22f, 0.18f, 2.6f));
    const auto middle = host::Color::FromFloats(1, 0.78f, 0.12f, wave(0.42f, 0.28f, 3.1f, 0.9f));
    const auto inner = host::Color::FromFloats(1, 0.97f, 0.65f, wave(0.72f, 0.22f, 3.8f, 1.4f));

    m_pGuideEffect->Clear();
    for (const PenetrationRec& hole : m_penetrationHoles) {
        DrawRing(hole, grow, 7.5f, outer);
        DrawRing(hole, 0.52f * grow, 4.2f, middle);
        DrawRing(hole, std::max(0.8f, 0.2f * grow), 2.8f, inner);
    }
}

void KWndShadow::DrawRing(const PenetrationRec& hole, float offset, float radius, host::Color color)
{
    const host::Vec2 reach = hole.halfSize + host::Vec2(offset, offset);
    const auto corner = [&](int i) {
        // Steps 0 to 3 visit lower right, upper right, upper left and lower left, and step 4 is
        // step 0 again, which closes the outline.
        if (!hole.bCircle)
            return host::Vec2(i % 4 < 2 ? reach.x : -reach.x, (i + 1) % 4 < 2 ? -reach.y : reach.y);
        // Each of the 72 steps is 5 degrees, and the growing phase slowly turns the whole ring.
        const float angle = kRingTurnSpeed * m_guidePulsePhase + 2 * std::numbers::pi_v<float> * i / kRingSegments;
        return host::Vec2(std::cos(angle), std::sin(angle)) * reach.x;
    };
    for (int i = 0; i < (hole.bCircle ? kRingSegments : 4); ++i)
        m_pGuideEffect->DrawSegment(hole.centerLocal + corner(i), hole.centerLocal + corner(i + 1), radius, color);
}

void KWndShadow::InstallTouchListener()
{
    // Lets Init run again without adding a second listener. RemoveTouchListener clears the pointer
    // so that a later call can install a new one.
    if (m_pTouchListener)
        return;
    m_pTouchListener = AddTouchListener();
    m_pTouchListener->SetSwallow(true);
    m_pTouchListener->onBegan = [this](const host::Touch& touch) { return onTouchBegan(touch); };
}

void KWndShadow::RemoveTouchListener()
{
    if (m_pTouchListener)
        m_pTouchListener->Remove();
    m_pTouchListener = nullptr;
}

bool KWndShadow::onTouchBegan(const host::Touch& touch)
{
    // True takes the touch, and the listener then swallows it. The location is turned into node
    // space for the last test, as holes are stored there.
    return HasStyle(WND_S_VISIBLE) && CanBeSeen() && !GetContentSize().IsEmpty() &&
           ContainsWorldPoint(touch.location) && !IsLocalInAnyPenetrationHole(ToNodeSpace(touch.location));
}

bool KWndShadowWithBorder::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndWindow::Init(ini, section))
        return false;
    // Here the opacity becomes part of the stored colour, whereas KWndShadow keeps plain RGB in
    // m_uColor and gives the opacity to its layer.
    m_uColor = WithAlphaByte(::GetColor(ini.GetString(section, "ShadowColor")),
                             ToTransparencyBits(ini.GetInteger(section, "ShadowColorAlpha", kDefaultOpacity)));
    m_uBorderColor = ::GetColor(ini.GetString(section, "BorderColor"));
    return true;
}

void KWndShadowWithBorder::Clone(KWndShadowWithBorder& copy) const
{
    KWndWindow::Clone(copy);
    copy.m_uColor = m_uColor;
    copy.m_uBorderColor = m_uBorderColor;
}

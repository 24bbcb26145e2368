/*
 * Scales a chosen window with two bars and ends the layout editing. ChangeConfig picks the window
 * and records its scale; each bar move then snaps to one of 20 steps and scales one axis from that
 * record, so moves do not add up. Finish saves the positions, while Recover deletes the saved
 * settings and goes back to the login. Closing starts a countdown that PaintWindow carries on, and
 * the skill panel is closed and opened again during it.
 */
#include "ui/hud/KUiCustomPos.h"

#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/login/KUiInit.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"

namespace {

constexpr int kLastStep = 19;
constexpr int kFullSizeStep = 9;
constexpr int kBarLength = 100;
constexpr float kLeastScale = 0.1f;

// Counting down.
constexpr int kFinishPaints = 50, kClosePanelPaint = 25, kOpenPanelPaint = 23;

int PositionOf(int nStep)
{
    // Rounds down, and StepAt rounds to the nearest, so a step always survives the way there and
    // back: step 9 gives 47, and 47 gives (893 + 50) / 100 = 9.
    return nStep * kBarLength / kLastStep;
}

int StepAt(int nPos)
{
    return (std::clamp(nPos, 0, kBarLength) * kLastStep + kBarLength / 2) / kBarLength;
}

int PercentOf(int nStep)
{
    // Step 0 is 10%, step 9 is 100% and step 19 is 200%.
    return 10 * (nStep + 1);
}

/// A clipping button is scaled through its inner button, so that it keeps its middle.
QV_ClippingButton* AsClippingButton(KWndWindow& wnd)
{
    auto* pButton = dynamic_cast<QV_ClippingButton*>(&wnd);
    return pButton && pButton->m_pButton ? pButton : nullptr;
}

host::Vec2 ScaleOf(KWndWindow& wnd)
{
    if (const QV_ClippingButton* pButton = AsClippingButton(wnd))
        return {pButton->m_ScaleSize.width, pButton->m_ScaleSize.height};
    return {wnd.GetScaleX(), wnd.GetScaleY()};
}

void Rescale(KWndWindow& wnd, host::Vec2 scale)
{
    if (QV_ClippingButton* pButton = AsClippingButton(wnd)) {
        pButton->m_pButton->SetScale(scale.x, scale.y);
        // A zero is recorded as 0.1. ChangeConfig takes this record as its base, and from a base
        // of 0 every step would give 0 again.
        pButton->m_ScaleSize = {scale.x != 0 ? scale.x : kLeastScale, scale.y != 0 ? scale.y : kLeastScale};
    } else {
        wnd.SetScale(scale.x, scale.y);
    }
}

} // namespace

KUiCustomPos::KUiCustomPos() : KGameWindow({.file = "UiCustomPos.ini"})
{
    AddControl(m_sliderHorizontal, "Horizontal");
    AddControl(m_sliderVertical, "Vertical");
    AddButton(m_FinishBtn, "FinishBtn", Finish);
    AddButton(m_RecoverBtn, "RecoverBtn", Recover);
    for (Axis& axis : m_Axes) {
        On(WND_N_SCROLL_CHANGE, axis.bar,
           [this, &axis](intptr_t nPos) { OnScrollBarPosChanged(axis, static_cast<int>(nPos)); });
    }
}

KUiCustomPos* KUiCustomPos::OpenWindow()
{
    KUiCustomPos* pSelf = KGameWindow::OpenWindow();
    // Stops a countdown left by an earlier close, which would otherwise destroy the window that
    // has just been opened.
    pSelf->m_nCountCheck = 0;
    if (const KHelpTut guide = KHelpTut::AtStep(kHelpStep_CustomPosPhaseA)) {
        guide->NextSteepInfo(kHelpStep_CustomPosPhaseB);
        guide->SetupTutorialFrameMaskAndInnerClick(pSelf, &pSelf->m_FinishBtn, nullptr);
    }
    return pSelf;
}

void KUiCustomPos::CloseWindow(bool bDestroy)
{
    if (m_pSelf)
        m_pSelf->m_nCountCheck = kFinishPaints;
    KGameWindow::CloseWindow(bDestroy);
}

void KUiCustomPos::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    for (Axis& axis : m_Axes)
        axis.bar.SetNextPreCtmPos();
    m_FinishBtn.SetName(kLayoutEditorButton);
    m_RecoverBtn.SetName(kLayoutEditorButton);
    ResetBars();
}

void KUiCustomPos::ChangeConfig(KWndWindow* pTarget)
{
    if (!pTarget || !m_pSelf)
        return;
    m_pSelf->m_pTarget = pTarget;
    m_pSelf->m_BaseScale = ScaleOf(*pTarget);
    // Every bar starts at 100% of the scale the window has now, a clipping button too. Put at its recorded scale
    // instead (80 for 0.8), a bar would show a percentage that its first move reads as a step of the bar: one
    // press of a side button would make it 160% of its size.
    m_pSelf->ResetBars();
}

void KUiCustomPos::ResetBars()
{
    for (Axis& axis : m_Axes)
        ShowStep(axis, kFullSizeStep);
}

void KUiCustomPos::ShowStep(Axis& axis, int nStep)
{
    axis.nLastPos = PositionOf(nStep);
    axis.bar.SetScrollPos(axis.nLastPos, false);
    axis.bar.SetValueText(fmt::format("{}%", PercentOf(nStep)));
}

void KUiCustomPos::OnScrollBarPosChanged(Axis& axis, int nPos)
{
    // A side button moves the bar by one, which stands for a whole step.
    const bool bNudged = axis.nLastPos >= 0 && (nPos == axis.nLastPos + 1 || nPos == axis.nLastPos - 1);
    // From 47, a press to 48 means step 9 + 1 = 10, so 110% and a bar at 52. Read as a plain
    // position, 48 would round back to step 9 and the button would do nothing.
    const int nStep = bNudged ? std::clamp(StepAt(axis.nLastPos) + nPos - axis.nLastPos, 0, kLastStep) : StepAt(nPos);
    ShowStep(axis, nStep);

    KWndWindow* pTarget = m_pTarget.Get();
    if (!pTarget || pTarget->IsDestroying())
        return;
    host::Vec2 scale = ScaleOf(*pTarget);
    // Worked out from the recorded scale, not the present one: a base of 0.8 at 110% gives 0.88,
    // however often the bar has moved. The other axis keeps its value.
    scale.*axis.pScale = m_BaseScale.*axis.pScale * PercentOf(nStep) / 100;
    Rescale(*pTarget, scale);
}

void KUiCustomPos::Finish()
{
    Wnd_FlushAllCustomPosNow();
    g_UiBase.m_bCustomPos = false;
    CloseWindow(false);
}

void KUiCustomPos::OnRecover()
{
    if (m_pSelf)
        g_UiBase.DeletePrivateDataFile("UiBtnSettings.ini");
}

void KUiCustomPos::Recover()
{
    // Does nothing without an open window, so it has to come before CloseWindow(true).
    OnRecover();
    g_UiBase.m_bCustomPos = false;
    UiReturnToLogin();
    CloseWindow(true);
}

void KUiCustomPos::PaintWindow()
{
    if (m_nCountCheck == 0)
        return;
    // The count only advances when the window is painted. From 50, the 25th paint closes the skill
    // panel, the 27th opens it again, and the 50th destroys this window.
    switch (--m_nCountCheck) {
    case kClosePanelPaint: KUiSkillControl::CloseWindow(true); break;
    case kOpenPanelPaint: KUiSkillControl::OpenWindow(); break;
    case 0: Destroy(); break;
    }
}

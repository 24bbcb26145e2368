/*
 * Passes slider and toggle changes straight on to SceneOptions, and keeps the sliders' levels in
 * the common settings file. Loading the scheme reads the levels and applies them; a slider that
 * moves applies its new level and marks it as changed, and only marked levels are written when the
 * window is destroyed. The toggles are not stored, so they begin unticked with each new window.
 */
#include "ui/dialog/UiMoreOption.h"

#include "ui/dialog/SceneOptions.h"
#include "ui/shell/KUiBase.h"

using namespace SceneOptions;

UiMoreOption::UiMoreOption() : KGameWindow({.file = "OptionMore.ini", .bSound = true, .bSchemeFirst = true})
{
    AddButton(m_CloseBtn, "CloseBtn", [this] { Hide(); });
    AddControl(m_NpcOriginal, "NpcResDirSetLabel");
    AddControl(m_NpcOriginalCheck, "NpcResDirSetImage");
    AddControl(m_VisibleShadow, "VisibleShadow");
    AddControl(m_TotalScrollShadow, "TotalScrollShadow");
    AddControl(m_Scroll, "VisibleScroll");
    AddControl(m_Scroll2, "TotalScroll");
    // All four read the same section and so start out alike; OnSchemeLoaded spreads them out.
    for (int i = 0; i < kToggleCount; ++i)
        AddButton(m_HideOptionBtn[i], "HideOptionBtn", [this, i] { Toggle(i); });
    On(WND_N_SCROLL_CHANGE, [this](uintptr_t uParam, intptr_t nParam, int) {
        OnScrollBarPosChanged(FromParam<KWndWindow>(uParam), static_cast<int>(nParam));
    });
}

UiMoreOption* UiMoreOption::OpenWindow(bool bShow)
{
    if (bShow)
        return KGameWindow::OpenWindow();
    Create()->Hide();
    return m_pSelf;
}

void UiMoreOption::CloseWindow(bool bDestroy)
{
    // Has to run before the base's CloseWindow, as it reads the positions from the sliders. Merely
    // hiding the window saves nothing.
    if (m_pSelf && bDestroy)
        m_pSelf->SaveChangedLevels();
    KGameWindow::CloseWindow(bDestroy);
}

void UiMoreOption::OnSchemeLoaded(const KIniFile&)
{
    constexpr int kTickedFrame = 1;
    constexpr tagSIZE kGap{20, 40};
    m_NpcOriginal.Enable(false);
    m_NpcOriginalCheck.SetFrame(kTickedFrame);

    const KWndButton& first = m_HideOptionBtn[0];
    for (int i = 1; i < kToggleCount; ++i) {
        // Two columns, filled row by row. With the first button at (10, 100) and 80 x 20 in size,
        // button 3 is in column 1 and row 1, at (10 + 100, 100 + 60) = (110, 160).
        m_HideOptionBtn[i].SetPosition(first.m_Left + i % 2 * (first.m_Width + kGap.cx),
                                       first.m_Top + i / 2 * (first.m_Height + kGap.cy), true);
    }
    // Before the two calls below, which send what the sliders hold. Without a settings file they
    // send the positions that the sliders already have.
    LoadLevels();
    SetPlayerLevel(m_Scroll.GetScrollPos());
    SetImageLevel(m_Scroll2.GetScrollPos());
    SetHidden(Hideable::Npcs, false);
}

void UiMoreOption::LoadLevels()
{
    const KIniFile* pIni = g_UiBase.GetCommSettingFile();
    if (!pIni)
        return;
    m_Scroll.SetScrollPos(pIni->GetInteger(kSection, kPlayerKey, kMaxLevel), false);
    m_Scroll2.SetScrollPos(std::clamp(pIni->GetInteger(kSection, kImageKey, kMaxLevel), 0, kMaxLevel), false);
    m_bPlayerChanged = m_bImageChanged = false;
    g_UiBase.CloseCommSettingFile(false);
}

void UiMoreOption::SaveChangedLevels() const
{
    // The options window saves the same keys, and may have done so since they were read here.
    KIniFile* pIni = m_bPlayerChanged || m_bImageChanged ? g_UiBase.GetCommSettingFile() : nullptr;
    if (!pIni)
        return;
    if (m_bPlayerChanged)
        pIni->WriteInteger(kSection, kPlayerKey, m_Scroll.GetScrollPos());
    if (m_bImageChanged)
        pIni->WriteInteger(kSection, kImageKey, m_Scroll2.GetScrollPos());
    g_UiBase.CloseCommSettingFile(true);
}

void UiMoreOption::OnScrollBarPosChanged(const KWndWindow* pBar, int nPosition)
{
    // A position outside 0 to 3 is neither applied nor marked for saving.
    if (nPosition < 0 || nPosition > kMaxLevel)
        return;
    if (pBar == &m_Scroll) {
        m_bPlayerChanged = true;
        SetPlayerLevel(nPosition);
    } else if (pBar == &m_Scroll2) {
        m_bImageChanged = true;
        SetImageLevel(nPosition);
    }
}

void UiMoreOption::Toggle(int nToggle)
{
    // Flipped before HideMore, which applies the stored state and takes the index as a Hideable: 0
    // is Npcs, 3 is PlayerNames.
    m_bHideOptionState[nToggle] = !m_bHideOptionState[nToggle];
    m_HideOptionBtn[nToggle].CheckButton(m_bHideOptionState[nToggle]);
    HideMore(nToggle);
}

void UiMoreOption::HideMore(int nToggle) const
{
    if (nToggle >= 0 && nToggle < kToggleCount)
        SetHidden(static_cast<Hideable>(nToggle), m_bHideOptionState[nToggle]);
}

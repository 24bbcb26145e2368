/*
 * Counts the beats of Breathe up to a given duration, shows how many have passed, and hides itself
 * at the end.
 */
#include "ui/dialog/KUiProcess.h"

KUiProcess::KUiProcess() : KGameWindow({.file = "UiRunTime.ini", .bSound = true, .bSchemeFirst = true})
{
    AddButton(m_TimeImg, "Time_Image", [] {});
    AddControl(m_Title, "Content");
}

void KUiProcess::OnSchemeLoaded(const KIniFile&)
{
    m_TimeImg.m_pButtonImage->SetTouchEnabled(false);
}

KUiProcess* KUiProcess::OpenWindow(std::string_view title, uint32_t uDuration)
{
    KUiProcess* pSelf = KGameWindow::OpenWindow();
    // Capped, because ShowProgress passes both numbers as int.
    pSelf->m_nTimeMax = pSelf->m_nTime = std::min<uint32_t>(uDuration, INT32_MAX);
    pSelf->m_Title.SetText(title);
    // At once, so that the first beat does not show what the last run counted.
    pSelf->ShowProgress();
    return pSelf;
}

void KUiProcess::Breathe()
{
    // A duration of 3 shows 1 and 2 and hides on the third beat; 0 hides on the first, without
    // wrapping round.
    if (m_nTime == 0 || --m_nTime == 0)
        Hide();
    else
        ShowProgress();
}

void KUiProcess::ShowProgress()
{
    m_TimeImg.Set2IntValue(static_cast<int>(m_nTimeMax - m_nTime), static_cast<int>(m_nTimeMax));
}

#include "ui/hud/KUiToolsControlBar.h"

void KUiToolsControlBar::GetPos(int* x, int* y)
{
    const tagPOINT position = m_pSelf ? m_pSelf->GetPosition() : tagPOINT{};
    if (x)
        *x = position.x;
    if (y)
        *y = position.y;
}

void KUiToolsControlBar::Pause()
{
    if (m_pSelf)
        m_pSelf->PauseRec();
}

void KUiToolsControlBar::Save()
{
    if (m_pSelf)
        m_pSelf->SaveRec();
}

void KUiToolsControlBar::Rec()
{
    if (m_pSelf)
        m_pSelf->RecRec();
}

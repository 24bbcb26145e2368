/*
 * Creates the slider on the first successful Init and keeps it for later ones, which only refit it
 * to the window's current size and centre, so a repeated Init never attaches a second.
 */
#include "widgets/control/KWndSlideButton.h"

#include "widgets/window/WndPicture.h"

bool KWndSlideButton::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndWindow::Init(ini, section))
        return false;
    if (!m_pSlideBtn) {
        m_pSlideBtn = Wnd_CreateSlider();
        AttachChild(m_pSlideBtn);
    }
    m_pSlideBtn->SetContentSize(GetWndSize());
    m_pSlideBtn->SetPosition({m_Width / 2, m_Height / 2});
    return true;
}

host::RefPtr<host::Slider> Wnd_CreateSlider()
{
    auto pSlider = host::MakeRef<host::Slider>();
    pSlider->GetBall().SetFrame(Wnd_LoadAsset("YellowPoint.png"));
    return pSlider;
}

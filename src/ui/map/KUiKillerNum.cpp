#include "ui/map/KUiKillerNum.h"

#include "ui/shell/UiSound.h"

namespace {

constexpr int kDigitZ = 10;
constexpr int kFirstDigitX = 220;
constexpr int kFirstDigitGap = 2;
constexpr int kBaselineDrop = 10;
constexpr int kBgFramePeriod = 3;
constexpr size_t kMaxPath = 255;

} // namespace

KUiKillerNum::KUiKillerNum() : KGameWindow({.file = "UiKillerNum.ini", .layer = WL_TOPMOST}) {}

void KUiKillerNum::OnSchemeLoaded(const KIniFile& ini)
{
    m_szBgSpr = ini.GetString("NumList", "bg", "", kMaxPath + 1);
    m_szNumberSpr = ini.GetString("NumList", "number", "", kMaxPath + 1);
}

void KUiKillerNum::Initialize()
{
    SetCascadeOpacity(true);
    AddChild(&m_Bg);
    m_Bg.Hide();
    m_Bg.SetCascadeOpacity(true);
    for (KWndImage& digit : m_Digit) {
        AddChild(&digit, kDigitZ);
        digit.Hide();
        digit.SetCascadeOpacity(true);
    }
}

KUiKillerNum* KUiKillerNum::OpenWindow(int nNumber)
{
    KUiKillerNum* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_POPUP_OUTGAME_WND);
    pSelf->Show();
    pSelf->BringToTop();
    pSelf->ShowNumber(nNumber);
    return pSelf;
}

void KUiKillerNum::CloseWindow()
{
    KGameWindow::CloseWindow(true);
}

void KUiKillerNum::ShowNumber(int nNumber)
{
    const std::string text = std::to_string(std::max(nNumber, 0));
    if (!m_szBgSpr.empty() && m_Bg.SetImage(m_szBgSpr)) {
        m_Bg.SetFrame(0, true);
        m_Bg.Show();
        m_Bg.SetPosition(std::max((m_Width - m_Bg.m_Width) / 2, 0), std::max((m_Height - m_Bg.m_Height) / 2, 0));
        m_nBgFrameCount = m_Bg.GetMaxFrame();
        m_nBgFrameCur = m_nBgAnimTick = 0;
    }

    std::array<int, kMaxDigits> widths{};
    int nTallest = 0;
    for (size_t i = 0; i < m_Digit.size(); ++i) {
        KWndImage& digit = m_Digit[i];
        const bool bDigit = i < text.size() && text[i] >= '0' && text[i] <= '9' && !m_szNumberSpr.empty();
        if (bDigit && digit.SetImage(m_szNumberSpr)) {
            digit.SetFrame(text[i] - '0', true);
            digit.Show();
            widths[i] = digit.m_Width;
            nTallest = std::max(nTallest, digit.m_Height);
        } else {
            digit.Hide();
        }
    }

    const int nBaseline = nTallest + std::max((m_Height - nTallest) / 2, -kBaselineDrop) + kBaselineDrop;
    int x = kFirstDigitX;
    for (size_t i = 0; i < m_Digit.size(); ++i) {
        if (widths[i] == 0)
            continue;
        m_Digit[i].SetPosition(x, nBaseline - m_Digit[i].m_Height);
        x += widths[i] + (i == 0 ? kFirstDigitGap : 0);
    }
    SetOpacity(255);
    m_nCountdownTicksLeft = kCountdownTicks;
}

void KUiKillerNum::Breathe()
{
    if (m_nCountdownTicksLeft <= 0)
        return;
    if (m_nCountdownTicksLeft-- == 1) {
        Destroy();
        return;
    }
    if (m_nBgFrameCount > 1 && ++m_nBgAnimTick % kBgFramePeriod == 0) {
        m_nBgFrameCur = (m_nBgFrameCur + 1) % m_nBgFrameCount;
        m_Bg.SetFrame(m_nBgFrameCur);
    }
    const double opacity = static_cast<double>(m_nCountdownTicksLeft) / kCountdownTicks * 255 + 0.5;
    SetOpacity(static_cast<uint8_t>(std::clamp(static_cast<int>(opacity), 0, 255)));
}

int KUiKillerNum::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    if (uMsg == WND_N_BUTTON_CLICK || uMsg == WND_N_EDIT_CHANGE || uMsg == WND_N_LIST_SELECT)
        return 1;
    return KGameWindow::WndProc(uMsg, uParam, nParam, nExtra);
}

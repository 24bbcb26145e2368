// A kill count in large digits over an animated background, which fades out over 270 heartbeats (15 seconds) and then
// destroys itself. A new number restarts it. Engine thread only.
//
// "UiKillerNum.ini" of the scheme folder: [Main] the window; [NumList] "bg", the background's sprite, and "number",
// the digits' sprite, whose frame n shows the digit n.
#pragma once

#include "widgets/control/KWndImage.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/window/KGameWindow.h"

class KUiKillerNum : public KGameWindow<KUiKillerNum, KWndShowAnimate> {
public:
    static constexpr int kMaxDigits = 16;
    static constexpr int kCountdownTicks = 270;

    KUiKillerNum();

    static KUiKillerNum* OpenWindow(int nNumber);
    /// Nothing else closes it before its time but the end of the game.
    static void CloseWindow();

    void ShowNumber(int nNumber);
    void Breathe() override;
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;

    KWndImage m_Bg;
    std::array<KWndImage, kMaxDigits> m_Digit;
    std::string m_szBgSpr;
    std::string m_szNumberSpr;
    int m_nCountdownTicksLeft = 0;
    int m_nBgFrameCount = 0;
    int m_nBgFrameCur = 0;
    int m_nBgAnimTick = 0;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;
};

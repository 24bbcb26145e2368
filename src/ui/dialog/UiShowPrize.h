// Lets the player pick one of the three rewards that a server script offers. Engine thread only.
//
// An answer's text is "caption/kind", with the kind a KIND_REWARD.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"

enum KIND_REWARD {
    REWARD_NONE,
    REWARD_MONEY,
    REWARD_EXP,
    REWARD_RANDOM,
    REWARD_STONE,
    REWARD_MEDICINE,
    REWARD_EQUIP,
    REWARD_VIOLET,
    REWARD_GOLD,
    REWARD_CLOUD,
    REWARD_NUM,
};

class UiShowPrize : public KGameWindow<UiShowPrize, KWndShowAnimate> {
public:
    static constexpr int kRewardCount = 3;

    UiShowPrize();

    /// Null, and closed, unless there are exactly three answers.
    static UiShowPrize* OpenWindow(const KUiQuestionAndAnswer* pContent);
    static void CloseWindow() { KGameWindow::CloseWindow(true); }
    /// The first button that shows this KIND_REWARD; -1 when none does or the window is closed.
    static int GetPrizeIndex(int nType);

    /// Sends the choice and destroys the window.
    void OnReceive(int nSelIndex);

    std::array<KWndButton, kRewardCount> m_BtnReward;
    std::array<KWndText, kRewardCount> m_TextReward;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void ShowInfo(const KUiQuestionAndAnswer* pContent);
    void ShowReward(int nIndex, std::string_view answer);
    void LayoutInfoText(std::string_view text);
    void LayoutRewardText(int nIndex, std::string_view caption);
    void FitDesignFrame(int designW, int designH);

    KWndText m_InfoText;
    std::array<std::string, REWARD_NUM> m_Images;
    std::array<KIND_REWARD, kRewardCount> m_ImgIndex{};
};

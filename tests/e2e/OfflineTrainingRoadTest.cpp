// Offline training from the game menu, as a player hands his character over: the game first says what the hand-over
// does, then the console takes him and the client goes back to the server list; back in the game the same day, the
// game tells him that the day's hand-over is used, asks the console nothing, and the player stays. Each stage leaves a
// picture.
#include "base/text/Literals.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/hud/KUiESCDlg.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/shell/UiShell.h"
#include "widgets/list/KWndMessageButton.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using UI = FrontEndFixture;

class OfflineTrainingRoad : public ClientFixture {
protected:
    OfflineTrainingRoad() : ClientFixture(1280, 720) {}

    void Shoot(std::string_view stage)
    {
        StepFor(1200ms);
        SaveScreenshot(fmt::format("e2e-training-{:02}-{}", ++m_nStage, stage));
    }
    /// The game menu's "Ủy thác".
    static void HandOver()
    {
        KWndWindow* pMenuButton = UI::ToolsBarButton("Tool_Player_Option");
        ASSERT_NE(pMenuButton, nullptr);
        Tap(*pMenuButton);
        ASSERT_TRUE(StepUntil([] { return KUiESCDlg::GetIfVisible() != nullptr; }));
        Tap(KUiESCDlg::GetIfVisible()->m_OffLineBtn);
    }
    /// The game's word on the hand-over, and its answer tapped.
    void Answer(std::string_view questionTcvn, std::string_view answerTcvn, std::string_view stage)
    {
        ASSERT_TRUE(StepUntil([&] { return ShownDialogue::FindQuestionString(questionTcvn); }));
        Shoot(stage);
        const int nAnswer = ShownDialogue::FindSelAnswerStr(answerTcvn);
        ASSERT_GE(nAnswer, 0);
        Tap(*ShownDialogue::Answers().FindLabelBtn(nAnswer));
    }

    int m_nStage = 0;
};

TEST_F(OfflineTrainingRoad, TheConsoleTakesTheCharacterOnceAndTheClientGoesBackToTheServerList)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("trainee", "by-the-console", "Luyện Công"));
    const std::string role = m_servers.login.accounts.Roles("trainee").at(0).Name;
    StepFor(1s);

    ASSERT_NO_FATAL_FAILURE(HandOver());
    ASSERT_NO_FATAL_FAILURE(Answer("trở về màn chọn máy chủ."_tcvn, "Bắt đầu ủy thác"_tcvn, "told-what-happens"));
    ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr && !UiIsInGame(); }))
        << g_UiInformation2.GetInformation();
    EXPECT_TRUE(m_servers.console.Trainees().contains(role));
    Shoot("back-at-the-server-list");

    ASSERT_TRUE(LogInAgain());
    ASSERT_TRUE(StepUntil([] { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); }));
    StepFor(1s);
    ASSERT_NO_FATAL_FAILURE(HandOver());
    ASSERT_NO_FATAL_FAILURE(
        Answer("Hôm nay nhân vật này đã được ủy thác rồi."_tcvn, "Đã hiểu"_tcvn, "the-days-hand-over-used"));
    StepFor(2s);
    EXPECT_TRUE(UiIsInGame());
    EXPECT_EQ(ShownDialogue::GetIfVisible(), nullptr);
    EXPECT_FALSE(g_UiInformation2.IsVisible()) << g_UiInformation2.GetInformation();
}

} // namespace

// What a newcomer sees over the heads of the world's people, and that the choice of the options window is the one the
// world keeps, also after another start of the game.
#include "core/npc/KNpcSet.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/dialog/KUiOptions.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"

#include <gmock/gmock.h>

namespace {

using UI = FrontEndFixture;

constexpr int kNamesToggle = 4; ///< checked hides the names

class NamesOverHeads : public ClientFixture {
protected:
    static bool InWorld() { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); }

    static bool OptionShowsNames() { return !KUiOptions::GetSelf()->m_HideOptionBtn[kNamesToggle].IsButtonChecked(); }

    static int StoredShowName()
    {
        KIniFile* pFile = g_UiBase.GetPrivateSettingFile();
        const int nValue = pFile ? pFile->GetInteger("Player", "ShowName", -1) : -2;
        g_UiBase.ClosePrivateSettingFile(false);
        return nValue;
    }

    void LogInAgain()
    {
        Shutdown();
        Launch();
        ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr; }));
        UI::TapOn(KUiSelectServer::GetIfVisible(), "OKBtn");
        UI::TapOn(KUiLoginEx::GetIfVisible(), "LoginBtn");
        ASSERT_TRUE(StepUntil(InWorld));
        StepFor(std::chrono::seconds(1));
    }
};

TEST_F(NamesOverHeads, ShowByDefaultAndKeepThePlayersChoice)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("names", "secret", "Tên Hiện"));
    StepFor(std::chrono::seconds(1));
    EXPECT_TRUE(OptionShowsNames());
    EXPECT_TRUE(NpcSet.CheckShowName());
    EXPECT_EQ(StoredShowName(), 1);
    SaveScreenshot("names-default");

    LogInAgain();
    EXPECT_TRUE(OptionShowsNames());
    EXPECT_TRUE(NpcSet.CheckShowName());

    // The player hides them; the next start keeps his choice, in the window and in the world.
    ASSERT_NE(KUiOptions::OpenWindow(true), nullptr);
    Tap(KUiOptions::GetSelf()->m_HideOptionBtn[kNamesToggle]);
    EXPECT_FALSE(OptionShowsNames());
    EXPECT_FALSE(NpcSet.CheckShowName());
    SaveScreenshot("names-hidden-option");
    Tap(KUiOptions::GetSelf()->m_CloseBtn);
    ASSERT_EQ(KUiOptions::GetIfVisible(), nullptr);

    LogInAgain();
    EXPECT_FALSE(OptionShowsNames());
    EXPECT_FALSE(NpcSet.CheckShowName());
    EXPECT_EQ(StoredShowName(), 0);
    SaveScreenshot("names-hidden-again");
}

} // namespace

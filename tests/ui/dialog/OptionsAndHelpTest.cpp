/*
 * Checks that settings survive closing, reopening and a restart of the interface, and that the
 * help windows, the guide, the tutorial and the progress bar open, advance and close as they
 * should. The options tests change a control, close the window, and then read the settings file
 * through Stored or look at a newly built window, so that they see what was saved and not what a
 * control still holds. The help tests mostly watch what a window does to others: which it hides,
 * what comes back after it, and how many beats that takes.
 */
#include "scene/draw/SceneView.h"
#include "tests/ui/dialog/DialogFixture.h"
#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/dialog/KUiHelper.h"
#include "ui/dialog/KUiHelper2.h"
#include "ui/dialog/KUiOptions.h"
#include "ui/dialog/KUiProcess.h"
#include "ui/dialog/TutorialLayer.h"
#include "ui/dialog/UiMoreOption.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/social/KUiChatCentre.h"

namespace {

// Reads one number of the "Options" section and closes the file again. A missing key gives -1,
// which differs from the 0, 1 and 2 that the tests expect, so a value that was never saved cannot
// pass.
int Stored(std::string_view key)
{
    const int nValue = g_UiBase.GetCommSettingFile()->GetInteger("Options", key, -1);
    g_UiBase.CloseCommSettingFile(false);
    return nValue;
}

using Options = DialogFixture;

TEST_F(Options, SnapAndSurviveTheWindow)
{
    KUiOptions* pOptions = KUiOptions::OpenWindow();
    KWndScrollBar& players = pOptions->m_ScrollBars[SCROLL_PLAYER];
    players.SetScrollPos(40);
    // The player bar rests only at certain stops: 40 drops to 33, and one press of the next button
    // goes on to 66. The music bar keeps its 25 as it is.
    EXPECT_EQ(players.GetScrollPos(), 33);
    Tap(players.m_NextBtn);
    EXPECT_EQ(players.GetScrollPos(), 66);
    pOptions->m_ScrollBars[SCROLL_MUSIC].SetScrollPos(25);
    Tap(pOptions->m_HideOptionBtn[4]);
    Tap(pOptions->m_CloseBtn);
    EXPECT_EQ(KUiOptions::GetIfVisible(), nullptr);
    EXPECT_EQ(Stored("Optimal"), 2);

    // Destroyed, not just hidden, so the positions checked below can only come from what was
    // saved.
    pOptions->Destroy();
    pOptions = KUiOptions::OpenWindow(false);
    EXPECT_EQ(pOptions->m_ScrollBars[SCROLL_PLAYER].GetScrollPos(), 66);
    EXPECT_EQ(pOptions->m_ScrollBars[SCROLL_MUSIC].m_Text.GetText(), "25%");
    EXPECT_TRUE(pOptions->m_HideOptionBtn[4].IsButtonChecked());
}

TEST_F(Options, AreAppliedAgainAfterARestart)
{
    KUiOptions* pOptions = KUiOptions::OpenWindow();
    Tap(pOptions->m_ScrollBars[SCROLL_ZOOM].m_NextBtn);
    const int nZoom = pOptions->m_ScrollBars[SCROLL_ZOOM].GetScrollPos();
    // At 0 the expected factor would be 1, the very value set by hand below, and the test would
    // prove nothing.
    ASSERT_GT(nZoom, 0);
    Tap(pOptions->m_HideOptionBtn[0]);
    Tap(pOptions->m_CloseBtn);

    UiEndGame();
    UiExit();
    // Reset between shutdown and start, so that only the saved option can change it. A bar at 25,
    // for example, must bring back (25 + 100) / 100 = 1.25.
    g_ZoomScene = 1;
    StartUi();
    EnterGame();
    EXPECT_FLOAT_EQ(g_ZoomScene, (nZoom + 100) / 100.0f);
    pOptions = KUiOptions::GetSelf();
    ASSERT_NE(pOptions, nullptr);
    EXPECT_EQ(pOptions->m_ScrollBars[SCROLL_ZOOM].GetScrollPos(), nZoom);
    // One tap leaves this button off, while in the test above one tap leaves button 4 on: the two
    // start from opposite states.
    EXPECT_FALSE(pOptions->m_HideOptionBtn[0].IsButtonChecked());
}

TEST_F(Options, NeitherWindowUndoesWhatTheOtherSaved)
{
    KUiOptions::OpenWindow()->m_ScrollBars[SCROLL_PLAYER].SetScrollPos(0);
    KUiOptions::CloseWindow();
    UiMoreOption::OpenWindow(true)->m_Scroll2.SetScrollPos(1);

    // Both groups are closed before the file is read, so anything that either window writes on its
    // way out is already there. The 0 saved by the first must outlast the second's save.
    UiCloseWndsInGame(true);
    UiCloseWndsOutGame(true);
    EXPECT_EQ(Stored("Player"), 0);
    EXPECT_EQ(Stored("Optimal"), 1);
}

using Help = DialogFixture;

TEST_F(Help, IndexIgnoresAMissingTopicAndThePictureHidesTheOthersAndGivesTheCommandsBack)
{
    KUiHelper2* pIndex = KUiHelper2::OpenWindow();
    // The sample's first topic, moving, has four lines.
    EXPECT_EQ(pIndex->m_MessageList[0].GetMsgCount(), 4);
    // Every topic's lines break at blanks.
    for (int i = 0; i < pIndex->m_IndexList.GetMsgCount(); ++i) {
        pIndex->UpdateData(i);
        for (const LayoutFault& fault : FindCutWords(*pIndex))
            ADD_FAILURE() << "topic " << i << ": " << fault.text;
    }
    pIndex->UpdateData(0);
    // One past the last possible topic: the call must change nothing, so the list of topic 0 stays
    // in view.
    pIndex->UpdateData(KUiHelper2::kMaxTopics);
    EXPECT_TRUE(pIndex->m_MessageList[0].IsVisible());

    KUiChatCentre::OpenWindow(true);
    KUiHelper::OpenWindow(true);
    EXPECT_EQ(KUiHelper2::GetIfVisible(), nullptr);
    EXPECT_EQ(KUiChatCentre::GetIfVisible(), nullptr);
    EXPECT_NE(KUiChatCentre::GetSelf(), nullptr) << "the friend lists live in it";
    // The script does nothing of note; its result tells whether commands are accepted. They are
    // refused while the picture shows and accepted once it is closed.
    EXPECT_FALSE(KShortcutKeyCentre::ExcuteScript("x = 1"));
    EXPECT_TRUE(UiCloseWndsInGame(false));
    EXPECT_TRUE(KShortcutKeyCentre::ExcuteScript("x = 1"));
}

TEST_F(Help, ThePictureLeavesTheBarsOfTheHudWhereTheirSchemesPlaceThem)
{
    const KWndWindow* bars[] = {KUiHeaderControlBar::GetSelf(), KUiToolsControlBar::GetSelf()};
    std::vector<tagPOINT> before;
    for (const KWndWindow* pBar : bars) {
        ASSERT_NE(pBar, nullptr);
        // Kept in the order of bars, so that before[i] belongs to bars[i] in the comparison after
        // the picture has closed.
        before.push_back(pBar->GetPosition());
    }
    KUiHelper::OpenWindow(true);
    UiCloseWndsInGame(false);
    for (size_t i = 0; i < std::size(bars); ++i) {
        EXPECT_EQ(bars[i]->GetPosition().x, before[i].x) << bars[i]->m_szWndName;
        EXPECT_EQ(bars[i]->GetPosition().y, before[i].y) << bars[i]->m_szWndName;
    }
}

TEST_F(Help, ThePictureOpenedFromTheIndexGivesTheSkillPanelBackAsItCloses)
{
    // The panel has to show beforehand, or finding it at the end would not mean that it was given
    // back.
    ASSERT_NE(KUiSkillControl::GetIfVisible(), nullptr);
    KUiHelper2::OpenWindow();
    KUiHelper::OpenWindow(true);
    EXPECT_EQ(KUiHelper2::GetIfVisible(), nullptr);
    KUiHelper::CloseWindow(false);
    // The panel is looked for one beat after the close, not straight after it.
    Beat();
    EXPECT_NE(KUiSkillControl::GetIfVisible(), nullptr);
}

TEST_F(Help, GuideKeepsARunningCountdownAndClosesByItself)
{
    KUiHelpNewMem* pGuide = KUiHelpNewMem::OpenWindow(kHelpStep_IntroNpc);
    Tap(pGuide->m_Next);
    EXPECT_EQ(pGuide->GetTaskSteep(), kHelpStep_JoystickGuide);

    pGuide->NextSteepInfo(kHelpStep_StatusUp40level, 10);
    Beat(9);
    // Asking for the same step again after nine of the ten beats must not restart the count. One
    // more beat then reaches the step; a restarted count would need ten.
    pGuide->NextSteepInfo(kHelpStep_StatusUp40level, 10);
    Beat();
    EXPECT_TRUE(KHelpTut::AtStep(kHelpStep_StatusUp40level));
    for (int i = 0; i < 540; ++i)
        Wnd_Heartbeat();
    EXPECT_EQ(KUiHelpNewMem::GetSelf(), nullptr);
}

TEST_F(Help, GuideFollowsTheOptionsWindowThroughItsHole)
{
    KUiHelpNewMem::OpenWindow(kHelpStep_OptionsOpenedLayout);
    KUiOptions* pOptions = KUiOptions::OpenWindow();
    // A control of the options window other than the one the guide wants pressed is held back,
    // while the tap on the close button goes through and moves the guide on.
    EXPECT_TRUE(KUiHelpNewMem::ShouldSuppressTutorialButtonInteraction(&pOptions->m_ShortcutSetView));
    Tap(pOptions->m_CloseBtn);
    EXPECT_TRUE(KHelpTut::AtStep(kHelpStep_PostOptionsEscAgain));
}

TEST_F(Help, TutorialWaitsForATouchOnItsTarget)
{
    KUiOptions* pOptions = KUiOptions::OpenWindow();
    TutorialLayer* pLayer = TutorialLayer::getInstance();
    // The highest order there is, so the layer lies over the options window and sees touches
    // first.
    Scene().AttachChild(pLayer, INT32_MAX);
    pLayer->setTutorialSequence({TutorialLayer::createStep("First", {}, &pOptions->m_CloseBtn),
                                 TutorialLayer::createStep("Last", {}, nullptr)});
    pLayer->startTutorialSequence();
    SaveUiScreenshot("dialog_tutorial");

    // Away from the first step's target, so it must not advance. The same touch ends the last
    // step, which has no target.
    Tap({5, 5});
    EXPECT_EQ(pLayer->GetDescription(), "First");
    Tap(pOptions->m_CloseBtn);
    EXPECT_EQ(pLayer->GetDescription(), "Last");
    Tap({5, 5});
    EXPECT_FALSE(pLayer->IsActive());
    // The layer is a single shared instance, so it is removed here and does not reach into the
    // next test.
    TutorialLayer::destroyInstance();
}

TEST_F(Help, ProgressBarLastsItsDuration)
{
    for (const uint32_t uDuration : {0, 1, 5}) {
        KUiProcess::OpenWindow("Digging", uDuration);
        uint32_t uBeats = 0;
        // The limit of ten beats turns a bar that never closes into a failed check instead of an
        // endless loop. A duration of 0 still shows for one beat, 1 for one and 5 for five.
        for (; KUiProcess::GetIfVisible() && uBeats < 10; ++uBeats)
            Beat();
        EXPECT_EQ(uBeats, std::max(uDuration, 1u));
    }
}

} // namespace

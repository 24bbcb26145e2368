#include "tests/ui/autoplay/AutoPlayFixture.h"
#include "ui/autoplay/AutoTexts.h"
#include "ui/autoplay/StoragePassword.h"
#include "ui/autoplay/UiAutoCoord.h"
#include "ui/autoplay/UiAutoDTask.h"
#include "ui/autoplay/UiAutoSeries.h"
#include "ui/script/ScriptActions.h"
#include "ui/shell/UiWindowLists.h"
#include "widgets/list/KWndMessageButton.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using AutoPlayWindow = AutoPlayFixture;

TEST_F(AutoPlayWindow, LivesHiddenFromTheStartOfTheGameAndHidesWithTheOtherWindows)
{
    ASSERT_NE(KUiAutoPlay::GetSelf(), nullptr);
    EXPECT_EQ(KUiAutoPlay::GetIfVisible(), nullptr);
    EXPECT_NE(UiAutoDTask::GetSelf(), nullptr);
    EXPECT_NE(UiAutoSeries::GetSelf(), nullptr);

    ScriptActions::ToggleWindow("auto");
    ASSERT_NE(KUiAutoPlay::GetIfVisible(), nullptr);
    EXPECT_TRUE(Window().m_RecoverPad.IsVisible());
    EXPECT_TRUE(Window().m_RecoverBtn.IsButtonChecked());
    EXPECT_TRUE(UiCloseWndsInGame(false));
    EXPECT_EQ(KUiAutoPlay::GetIfVisible(), nullptr);
    EXPECT_NE(KUiAutoPlay::GetSelf(), nullptr);

    UiEndGame();
    EXPECT_EQ(KUiAutoPlay::GetSelf(), nullptr);
    EXPECT_EQ(UiAutoDTask::GetSelf(), nullptr);
}

TEST_F(AutoPlayWindow, OneTapIsOneToggleAndOnlyTheScriptTellsThePlayer)
{
    KUiAutoPlay::OpenWindow(false);
    Beat(10);
    TickingCore core;
    Tap(Window().m_StartBtn);
    EXPECT_TRUE(KUiAutoPlay::IsRunning());
    EXPECT_THAT(core.operations, IsEmpty());

    Tap(Window().m_StartBtn);
    EXPECT_FALSE(KUiAutoPlay::IsRunning());
    EXPECT_EQ(core.operations, (std::vector<CoreCall>{{GOI_AUTOPLAY_STEP, AUTO_STOP, AUTO_STOP_FIGHT},
                                                      {GOI_AUTOPLAY_STEP, AUTO_STOP, AUTO_STOP_MOVE}}));

    core.operations.clear();
    KUiAutoPlay::ActiveAutoByScript();
    EXPECT_TRUE(KUiAutoPlay::IsRunning());
    EXPECT_EQ(core.operations, (std::vector<CoreCall>{{GOI_MSG2PLAYER, 0, 1409}}));
    KUiAutoPlay::ActiveAutoByScript();
    EXPECT_EQ(core.operations.at(1), (CoreCall{GOI_MSG2PLAYER, 0, 1410}));
}

TEST_F(AutoPlayWindow, StartingListsThePlacesOfTheErrandSettings)
{
    UiAutoDTask& task = *UiAutoDTask::GetSelf();
    for (KWndButton& box : task.m_DGoPlaceCK)
        box.CheckButton(true);
    KUiAutoPlay::StartAuto();
    EXPECT_EQ(Window().m_nGoPlaceCount, 15);
    EXPECT_EQ(Window().m_nPlace2Go[14], 14);
    EXPECT_TRUE(Window().m_OtherPad.m_DTSettingBtn.IsDisabled());
    KUiAutoPlay::StartAuto();
    EXPECT_FALSE(Window().m_OtherPad.m_DTSettingBtn.IsDisabled());
}

TEST_F(AutoPlayWindow, TalkTextGoesInOnlyWhileStopped)
{
    KUiAutoPlay::InsertTalkText("Hi");
    KUiAutoPlay::StartAuto();
    KUiAutoPlay::InsertTalkText("There");
    EXPECT_EQ(Window().m_RecoverPad.m_TalkEdit.GetText(), "Hi");
}

TEST_F(AutoPlayWindow, SettingsSurviveSavingAndLoading)
{
    KUiAutoPlay& wnd = Window();
    wnd.m_RecoverPad.m_LifeEdit[0].SetIntText(321);
    wnd.m_FightPad.m_RadiusEdit.SetIntText(5000);
    wnd.m_MovePad.m_FollowRange.SetIntText(20);
    wnd.m_OtherPad.m_DTChecker.CheckButton(true);
    UiAutoDTask::GetSelf()->m_PTDTrainCK.CheckButton(true);
    const uint8_t order[5] = {4, 3, 2, 1, 0};
    UiAutoSeries::SetSeriesList(order);
    KIniFile saved = SavedSettings();
    EXPECT_EQ(saved.GetInteger("AutoPlayer", "M11"), 100);
    EXPECT_EQ(saved.GetInteger("AutoPlayer", "F2"), 5000);

    KUiAutoPlay::SaveSetting(nullptr);
    wnd.RestoreDefaultSettings();
    EXPECT_EQ(wnd.m_RecoverPad.m_LifeEdit[0].GetIntNumber(), 50);
    KUiAutoPlay::LoadConfig(&saved);
    EXPECT_EQ(wnd.m_RecoverPad.m_LifeEdit[0].GetIntNumber(), 321);
    EXPECT_TRUE(wnd.m_OtherPad.m_DTChecker.IsButtonChecked());
    EXPECT_TRUE(UiAutoDTask::GetSelf()->m_PTDTrainCK.IsButtonChecked());
    uint8_t loaded[5] = {};
    UiAutoSeries::GetSeriesList(loaded);
    EXPECT_THAT(loaded, ElementsAre(4, 3, 2, 1, 0));
}

TEST_F(AutoPlayWindow, AMissingSeriesKeyGivesTheDefaultOrderAndBadValuesTheirPlace)
{
    LoadSettings("S_0=4\nS_1=3\nS_2=2\nS_3=1");
    uint8_t order[5] = {};
    UiAutoSeries::GetSeriesList(order);
    EXPECT_THAT(order, ElementsAre(0, 1, 2, 3, 4));
    LoadSettings("S_0=9\nS_1=2\nS_2=2\nS_3=9\nS_4=2");
    UiAutoSeries::GetSeriesList(order);
    EXPECT_THAT(order, ElementsAre(0, 2, 2, 3, 2));
}

TEST_F(AutoPlayWindow, AHostileSettingsFileLoadsWithinItsLists)
{
    std::string keys = "P12=55\nO5=25\nM2=99\nM12=1\nR19=4\nF1=3\nDT0=3\nDT1=-1\nDT9_0=7\nDT9_1=0\nDT11_2=-5\nH12=20\n";
    for (int i = 0; i < 55; ++i)
        keys += fmt::format("P14_{}={}\nP15_{}={}\n", i, i % 2 ? 85 + i : 89, i, 40000 + i);
    for (int i = 0; i < 25; ++i)
        keys += fmt::format("O6_{}=Name{}\n", i, i);
    LoadSettings(keys);

    KUiAutoPlay& wnd = Window();
    EXPECT_EQ(wnd.m_OtherPad.NameCount(), 10);
    EXPECT_EQ(wnd.m_MovePad.m_CoordCount, 15);
    EXPECT_EQ(wnd.m_RecoverPad.m_TPFullRoomSel, 0);
    EXPECT_EQ(wnd.m_FightPad.m_DownUpHorseSel, 0);
    EXPECT_EQ(wnd.m_HomePad.m_GoSel, 0);
    // Of the first 40 entries those of ids that the filter does not offer stay out; values fit 16 bits.
    const UiPickUp& pick = wnd.m_PickPad;
    EXPECT_LE(pick.m_FCount, 40);
    EXPECT_EQ(pick.m_FilterList.GetMsgCount(), pick.m_FCount);
    for (int i = 0; i < pick.m_FCount; ++i) {
        EXPECT_NE(pick.m_MagicList[i].nMagic, 0);
        EXPECT_EQ(pick.m_MagicList[i].nValue, INT16_MAX);
    }
    const UiAutoDTask& task = *UiAutoDTask::GetSelf();
    EXPECT_EQ(task.m_PrizeTypeSel, 0);
    EXPECT_EQ(task.m_AfterStopSel, 0);
    for (int k = 0; k <= 4; ++k)
        EXPECT_EQ(task.Pri_IsSettingActive(0, k), k);
    EXPECT_EQ(task.Pri_IsSettingActive(1, 2), 2);
}

TEST_F(AutoPlayWindow, ThePasswordIsSealedOutsideTheSettings)
{
    LoadSettings("H19=123456");
    EXPECT_EQ(StoragePassword::Load(), 123456u);
    KIniFile* pPrivate = g_UiBase.GetPrivateSettingFile();
    ASSERT_NE(pPrivate, nullptr);
    EXPECT_EQ(pPrivate->GetString("AutoPlayer", "H19", "unset"), "");
    g_UiBase.ClosePrivateSettingFile(false);

    UiHome& home = Window().m_HomePad;
    EXPECT_EQ(home.m_PassEdit.GetText(), "123456");
    home.m_PassEdit.SetText("4294967295");
    home.m_PassEdit.NotifyParent(WND_N_EDIT_CHANGE, 0);
    ASSERT_TRUE(g_UiBase.SavePrivateConfig());
    EXPECT_EQ(StoragePassword::Load(), 4294967295u);
    pPrivate = g_UiBase.GetPrivateSettingFile();
    const std::string text = pPrivate->ToText();
    g_UiBase.ClosePrivateSettingFile(false);
    EXPECT_EQ(text.find("4294967295"), std::string::npos);
    EXPECT_NE(text.find("H19="), std::string::npos);

    home.m_PassEdit.SetText("4294967296");
    home.m_PassEdit.NotifyParent(WND_N_EDIT_CHANGE, 0);
    EXPECT_EQ(home.m_PassEdit.GetText(), "4294967295");
}

TEST_F(AutoPlayWindow, OfflineTrainingGetsTheSettingsSection)
{
    const auto blob = g_UiBase.BuildTrainOffBlob("127.0.0.1", 1, "S", 0);
    ASSERT_TRUE(blob.has_value());
    EXPECT_NE(blob->find("[AutoPlayer]"), std::string::npos);
    EXPECT_NE(blob->find("F2=800"), std::string::npos);
}

TEST_F(AutoPlayWindow, AnAttributeIsChosenFromItsListAndAddedOnce)
{
    KUiAutoPlay& wnd = *KUiAutoPlay::OpenWindow(false);
    Beat(10);
    Tap(wnd.m_PickUpBtn);
    UiPickUp& pick = wnd.m_PickPad;
    Tap(pick.m_FilterPopupBtn);
    Beat(4);
    ASSERT_TRUE(pick.m_PickIndex.IsVisible());
    KWndMessageButton* pLine = pick.m_PickIndex.FindLabelBtn(5);
    ASSERT_NE(pLine, nullptr);
    Tap(*pLine);
    EXPECT_EQ(pick.m_FilterSel, 5);
    EXPECT_FALSE(pick.m_PickIndex.IsVisible());
    pick.m_FilterNum.SetIntText(12);
    Tap(pick.m_FilterAddBtn);
    Tap(pick.m_FilterAddBtn);
    EXPECT_EQ(pick.m_FCount, 1);
    EXPECT_EQ(pick.m_MagicList[0].nMagic, MAFilterSample[5].nKind);
    EXPECT_EQ(pick.m_FilterList.GetOneMessage(0, true), fmt::format("{} 12", MAFilterSample[5].pName));
}

TEST_F(AutoPlayWindow, ShowsEachPage)
{
    KUiAutoPlay& wnd = *KUiAutoPlay::OpenWindow(false);
    const std::array<KWndButton*, KUiAutoPlay::kPages> tabs = {&wnd.m_RecoverBtn, &wnd.m_PickUpBtn, &wnd.m_FightingBtn,
                                                               &wnd.m_MoveBtn,    &wnd.m_HomeBtn,   &wnd.m_OtherBtn};
    const std::array<std::string_view, KUiAutoPlay::kPages> names = {"recover", "pick", "fight",
                                                                     "move",    "home", "other"};
    Beat(10);
    for (int i = 0; i < KUiAutoPlay::kPages; ++i) {
        Tap(*tabs[i]);
        Beat(2);
        EXPECT_EQ(wnd.m_nAcitvePage, i);
        SaveUiScreenshot(fmt::format("autoplay_{}", names[i]));
    }
    Tap(wnd.m_MoveBtn);
    Beat(2);
    Tap(wnd.m_MovePad.m_CoordGetBtn);
    Beat(4);
    ASSERT_NE(UiAutoCoord::GetIfVisible(), nullptr);
    EXPECT_EQ(KUiAutoPlay::GetIfVisible(), nullptr);
    Tap(UiAutoCoord::GetSelf()->m_CoordGetBtn);
    Tap(UiAutoCoord::GetSelf()->m_CoordGetBtn);
    Beat(2);
    SaveUiScreenshot("autoplay_route");
    Tap(UiAutoCoord::GetSelf()->m_CoordCloseBtn);
    Beat(2);
    EXPECT_EQ(UiAutoCoord::GetSelf(), nullptr);
    ASSERT_NE(KUiAutoPlay::GetIfVisible(), nullptr);
    EXPECT_EQ(wnd.m_MovePad.m_CoordCount, 2);
    UiAutoSeries::OpenWindow(300, 700, false);
    Beat(4);
    SaveUiScreenshot("autoplay_series");
    UiAutoSeries::CloseWindow(false);
    Tap(wnd.m_OtherBtn);
    Beat(2);
    Tap(wnd.m_OtherPad.m_DTSettingBtn);
    Beat(4);
    ASSERT_NE(UiAutoDTask::GetIfVisible(), nullptr);
    SaveUiScreenshot("autoplay_errands");
    UiAutoDTask::GetSelf()->ShowSettings(1);
    Beat(4);
    SaveUiScreenshot("autoplay_errand_options");
}

} // namespace

TEST_F(AutoPlayWindow, TheRouteEditorShowsARowForEveryPointItIsGiven)
{
    const std::array<VAuto_Coord, 3> route = {{{100, 200}, {0, 0}, {300, 400}}};
    UiAutoCoord* pEditor = UiAutoCoord::OpenWindow(800, 100, route);
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(pEditor->m_CoordList.GetMsgCount(), 3) << "a row stands for each index of the route";
    UiAutoCoord::CloseWindow(true);
}

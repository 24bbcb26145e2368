/*
 * Drives the auto-play window and its route, series and errand editors by taps, direct calls and
 * settings text, then reads back widgets, saved keys and the operations that a recording core
 * received. Settings travel as keys of the AutoPlayer section whose letters follow the page or
 * editor, such as F for fighting, M for moving, S for the series order and DT for the errands. The
 * windows are reached through static functions, so steps within a test build on the same window
 * objects and their order matters. A core declared in a test records from its declaration on,
 * which decides what the exact comparisons of its lists see.
 */
#include "base/file/KFilePath.h"
#include "base/text/CodePage.h"
#include "base/text/Literals.h"
#include "graphics/font/AsfMeasure.h"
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

// GetSelf tells whether the window object exists, GetIfVisible whether it is also on screen. The
// pair separates three states here: created but hidden, shown, and destroyed at the end of the
// game.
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
    // Closing the in-game windows only hides this one: the object must still be there afterwards,
    // since settings and running state are reached through GetSelf without the window being open.
    EXPECT_TRUE(UiCloseWndsInGame(false));
    EXPECT_EQ(KUiAutoPlay::GetIfVisible(), nullptr);
    EXPECT_NE(KUiAutoPlay::GetSelf(), nullptr);

    UiEndGame();
    EXPECT_EQ(KUiAutoPlay::GetSelf(), nullptr);
    EXPECT_EQ(UiAutoDTask::GetSelf(), nullptr);
}

// Both ways of toggling change the same running state. A tap to start sends the core nothing,
// while the script's toggle also posts a player message, 1409 for on and 1410 for off.
TEST_F(AutoPlayWindow, OneTapIsOneToggleAndOnlyTheScriptTellsThePlayer)
{
    KUiAutoPlay::OpenWindow(false);
    Beat(10);
    // Declared after the window has opened and settled, so that the list of operations starts
    // without anything the opening may have sent.
    TickingCore core;
    Tap(Window().m_StartBtn);
    EXPECT_TRUE(KUiAutoPlay::IsRunning());
    EXPECT_THAT(core.operations, IsEmpty());

    Tap(Window().m_StartBtn);
    EXPECT_FALSE(KUiAutoPlay::IsRunning());
    // Stopping ends fighting first and moving second. The vectors are compared whole, so an extra
    // call or the reverse order fails.
    EXPECT_EQ(core.operations, (std::vector<CoreCall>{{GOI_AUTOPLAY_STEP, AUTO_STOP, AUTO_STOP_FIGHT},
                                                      {GOI_AUTOPLAY_STEP, AUTO_STOP, AUTO_STOP_MOVE}}));

    core.operations.clear();
    KUiAutoPlay::ActiveAutoByScript();
    EXPECT_TRUE(KUiAutoPlay::IsRunning());
    EXPECT_EQ(core.operations, (std::vector<CoreCall>{{GOI_MSG2PLAYER, 0, 1409}}));
    KUiAutoPlay::ActiveAutoByScript();
    // Entry 0 is still the 1409 of the start, so 1410 at entry 1 means that the message goes out
    // before anything else that the script's stop sends.
    EXPECT_EQ(core.operations.at(1), (CoreCall{GOI_MSG2PLAYER, 0, 1410}));
}

// The places are gathered from the errand check boxes at the moment of starting. With all boxes
// checked the list holds 15 entries, and the last, index 14, names place 14.
TEST_F(AutoPlayWindow, StartingListsThePlacesOfTheErrandSettings)
{
    UiAutoDTask& task = *UiAutoDTask::GetSelf();
    for (KWndButton& box : task.m_DGoPlaceCK)
        box.CheckButton(true);
    KUiAutoPlay::StartAuto();
    EXPECT_EQ(Window().m_nGoPlaceCount, 15);
    EXPECT_EQ(Window().m_nPlace2Go[14], 14);
    // The button to the errand settings is locked during the run, because the list of places was
    // taken at the start. StartAuto is itself a toggle, so the second call stops the run and
    // unlocks the button.
    EXPECT_TRUE(Window().m_OtherPad.m_DTSettingBtn.IsDisabled());
    KUiAutoPlay::StartAuto();
    EXPECT_FALSE(Window().m_OtherPad.m_DTSettingBtn.IsDisabled());
}

// Inserted text reaches the edit while the run is stopped and is dropped, not queued or appended,
// once it has started: "Hi" stays alone.
TEST_F(AutoPlayWindow, TalkTextGoesInOnlyWhileStopped)
{
    KUiAutoPlay::InsertTalkText("Hi");
    KUiAutoPlay::StartAuto();
    KUiAutoPlay::InsertTalkText("There");
    EXPECT_EQ(Window().m_RecoverPad.m_TalkEdit.GetText(), "Hi");
}

// Values from four pages and both the errand and series editors make the round trip. The ini is
// taken before the defaults are restored, so what comes back at the end can only come from the
// loaded file.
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
    // The follow range typed as 20 is written as 100, whereas the radius of 5000 goes out as
    // typed. A saved value therefore need not equal the text in its edit.
    EXPECT_EQ(saved.GetInteger("AutoPlayer", "M11"), 100);
    EXPECT_EQ(saved.GetInteger("AutoPlayer", "F2"), 5000);

    KUiAutoPlay::SaveSetting(nullptr);
    // Going through the defaults proves that loading does the work: the life edit drops from 321
    // to 50 and must climb back to 321.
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

// Each box is put in a known state before the reset, so a box the reset forgets shows up as still
// checked. The index in the failure text is the position in the list, as the pointers themselves
// say nothing.
TEST_F(AutoPlayWindow, TheRecoveryDefaultsUncheckAllButPotionsRepairAndTheLuckItem)
{
    UiRecover& page = Window().m_RecoverPad;
    const std::vector<KWndButton*> kept = {&page.m_LifeChecker, &page.m_ManaChecker, &page.m_RepairChecker,
                                           &page.m_TalkChannelCK[0], &page.m_OtherLuckyChecker};
    const std::vector<KWndButton*> unchecked = {
        &page.m_TPLifeLessChecker,      &page.m_TPManaLessChecker,   &page.m_TPLifeNoLongerChecker,
        &page.m_TPManaNoLongerChecker,  &page.m_TPMoneyChecker,      &page.m_TPEquipDurChecker,
        &page.m_TPRoomChecker,          &page.m_OtherPoisonChecker,  &page.m_OtherExpX2Checker,
        &page.m_OtherBackHomeChecker,   &page.m_OtherEatLifeChecker, &page.m_OtherNgamyCK,
        &page.m_OtherTellWhenRevengeCK, &page.m_OpenLifeCK,          &page.m_TalkCK,
        &page.m_OtherConLonCK,          &page.m_EatSkillChecker,     &page.m_TalkChannelCK[1],
        &page.m_TalkChannelCK[2]};
    for (const auto* pBoxes : {&kept, &unchecked}) {
        for (KWndButton* pBox : *pBoxes)
            pBox->CheckButton(true);
    }
    // The life box is turned off again after the loop, so the expectation below holds only if the
    // reset checks it itself.
    page.m_LifeChecker.CheckButton(false);
    for (KWndEdit32* pEdit : {&page.m_LifeEdit[1], &page.m_ManaEdit[2], &page.m_TPMoneyEdit, &page.m_OtherNgamyEdit})
        pEdit->SetIntText(77);
    page.m_TalkEdit.SetText("hello");
    page.m_uLifeTime2 = page.m_uManaTime1 = 9;
    page.m_CLBuffLoop = 2;
    page.m_bAuraAct = true;

    page.ResetDefaultSettings();
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(kept[i]->IsButtonChecked()) << "checked box " << i;
    for (size_t i = 0; i < unchecked.size(); ++i)
        EXPECT_FALSE(unchecked[i]->IsButtonChecked()) << "unchecked box " << i;
    // The defaults differ by row: the second life edit goes back to 0 but the third mana edit to
    // 3000, so the two groups cannot be cleared with one value.
    EXPECT_EQ(page.m_LifeEdit[1].GetIntNumber(), 0);
    EXPECT_EQ(page.m_ManaEdit[2].GetIntNumber(), 3000);
    EXPECT_EQ(page.m_TPMoneyEdit.GetIntNumber(), 0);
    EXPECT_EQ(page.m_OtherNgamyEdit.GetIntNumber(), 0);
    EXPECT_EQ(page.m_TalkEdit.GetText(), "");
    EXPECT_EQ(std::tie(page.m_uLifeTime2, page.m_uManaTime1, page.m_CLBuffLoop, page.m_bAuraAct),
              std::tuple(0u, 0u, 0, false));

    // The first half ran with the luck box checked, which a reset that checks it would also pass.
    // Starting again from unchecked shows that the reset does not touch it.
    page.m_OtherLuckyChecker.CheckButton(false);
    page.ResetDefaultSettings();
    EXPECT_FALSE(page.m_OtherLuckyChecker.IsButtonChecked()) << "the reset leaves the luck item as it is";
}

// Two kinds of damage are told apart. If one of the five keys is missing, the whole order is
// discarded; if all are present, only values outside 0 to 4 are replaced, each by its own index.
TEST_F(AutoPlayWindow, AMissingSeriesKeyGivesTheDefaultOrderAndBadValuesTheirPlace)
{
    LoadSettings("S_0=4\nS_1=3\nS_2=2\nS_3=1");
    uint8_t order[5] = {};
    UiAutoSeries::GetSeriesList(order);
    EXPECT_THAT(order, ElementsAre(0, 1, 2, 3, 4));
    LoadSettings("S_0=9\nS_1=2\nS_2=2\nS_3=9\nS_4=2");
    UiAutoSeries::GetSeriesList(order);
    // Indexes 0 and 3 held 9 and become 0 and 3. The three 2s are in range and stay, so a loaded
    // order may hold duplicates and need not be a permutation.
    EXPECT_THAT(order, ElementsAre(0, 2, 2, 3, 2));
}

// Counts in the file are larger than the lists they fill, and selections lie outside their
// choices. Loading must cut the counts to capacity and put the selections back to 0, since both
// are later used as indexes.
TEST_F(AutoPlayWindow, AHostileSettingsFileLoadsWithinItsLists)
{
    std::string keys = "P12=55\nO5=25\nM2=99\nM12=1\nR19=4\nF1=3\nDT0=3\nDT1=-1\nDT9_0=7\nDT9_1=0\nDT11_2=-5\nH12=20\n";
    // Even entries all carry id 89 and odd ones run from 86 up to 139, which mixes offered ids
    // with others. The values start at 40000, above the 32767 that 16 signed bits can hold.
    for (int i = 0; i < 55; ++i)
        keys += fmt::format("P14_{}={}\nP15_{}={}\n", i, i % 2 ? 85 + i : 89, i, 40000 + i);
    for (int i = 0; i < 25; ++i)
        keys += fmt::format("O6_{}=Name{}\n", i, i);
    LoadSettings(keys);

    KUiAutoPlay& wnd = Window();
    // 25 names are cut to 10. The route count of 99 is cut to 15 although the text gives no
    // coordinates for it.
    EXPECT_EQ(wnd.m_OtherPad.NameCount(), 10);
    EXPECT_EQ(wnd.m_MovePad.m_CoordCount, 15);
    EXPECT_EQ(wnd.m_RecoverPad.m_TPFullRoomSel, 0);
    EXPECT_EQ(wnd.m_FightPad.m_DownUpHorseSel, 0);
    EXPECT_EQ(wnd.m_HomePad.m_GoSel, 0);
    // Of the first 40 entries those of ids that the filter does not offer stay out; values fit 16 bits.
    const UiPickUp& pick = wnd.m_PickPad;
    EXPECT_LE(pick.m_FCount, 40);
    // Rows and stored entries must stay in step, because an entry that is filtered out must leave
    // neither a blank row nor a gap in m_MagicList.
    EXPECT_EQ(pick.m_FilterList.GetMsgCount(), pick.m_FCount);
    for (int i = 0; i < pick.m_FCount; ++i) {
        EXPECT_NE(pick.m_MagicList[i].nMagic, 0);
        // Too large a value saturates: 40000 becomes 32767 and does not wrap to a negative number.
        EXPECT_EQ(pick.m_MagicList[i].nValue, INT16_MAX);
    }
    const UiAutoDTask& task = *UiAutoDTask::GetSelf();
    EXPECT_EQ(task.m_PrizeTypeSel, 0);
    EXPECT_EQ(task.m_AfterStopSel, 0);
    // DT9_0=7 is no option of type 0, so its list falls back to the plain order in which row k
    // holds option k. The -5 given for type 1 has the same effect there.
    for (int k = 0; k <= 4; ++k)
        EXPECT_EQ(task.Pri_IsSettingActive(0, k), k);
    EXPECT_EQ(task.Pri_IsSettingActive(1, 2), 2);
}

// A password given under H19 in the settings moves to StoragePassword, and the private file must
// not show its digits. The limits are those of a 32-bit unsigned number.
TEST_F(AutoPlayWindow, ThePasswordIsSealedOutsideTheSettings)
{
    LoadSettings("H19=123456");
    EXPECT_EQ(StoragePassword::Load(), 123456u);
    KIniFile* pPrivate = g_UiBase.GetPrivateSettingFile();
    ASSERT_NE(pPrivate, nullptr);
    EXPECT_EQ(pPrivate->GetString("AutoPlayer", "H19", "unset"), "");
    // Each GetPrivateSettingFile is paired with a close, and nothing reads pPrivate after it. That
    // is why the second round copies the file's text into a string first.
    g_UiBase.ClosePrivateSettingFile(false);

    UiHome& home = Window().m_HomePad;
    EXPECT_EQ(home.m_PassEdit.GetText(), "123456");
    home.m_PassEdit.SetText("4294967295");
    // The change notice is sent by hand after SetText, in the place of a player's typing, and the
    // page takes over the number from there.
    home.m_PassEdit.NotifyParent(WND_N_EDIT_CHANGE, 0);
    ASSERT_TRUE(g_UiBase.SavePrivateConfig());
    // 4294967295 is the largest 32-bit value and must come back whole, so neither the edit nor the
    // storage may pass it through a signed int.
    EXPECT_EQ(StoragePassword::Load(), 4294967295u);
    pPrivate = g_UiBase.GetPrivateSettingFile();
    const std::string text = pPrivate->ToText();
    g_UiBase.ClosePrivateSettingFile(false);
    EXPECT_EQ(text.find("4294967295"), std::string::npos);
    // The key itself must be present; without this line a password that was never written would
    // pass the search for its digits too.
    EXPECT_NE(text.find("H19="), std::string::npos);

    // One above the limit would wrap to 0 in 32 bits. The edit is set back to the last accepted
    // number instead.
    home.m_PassEdit.SetText("4294967296");
    home.m_PassEdit.NotifyParent(WND_N_EDIT_CHANGE, 0);
    EXPECT_EQ(home.m_PassEdit.GetText(), "4294967295");
}

// The notice carries the row first and the line's tag second. Row 2 with tag 7 must give 7, which
// an implementation that stores the row would turn into 2.
TEST_F(AutoPlayWindow, TheGoHomePlaceIsTheChosenLinesTagNotItsRow)
{
    KUiAutoPlay::OpenWindow(false);
    Beat(4);
    UiHome& home = Window().m_HomePad;
    home.m_GoIndex.Show();
    home.m_GoIndex.NotifyParent(WND_N_LIST_SELECT, 2, 7);
    EXPECT_EQ(home.m_GoSel, 7);
    EXPECT_FALSE(home.m_GoIndex.IsVisible());

    home.m_GoIndex.Show();
    // Tag 13 is not accepted as a place, so the choice stays 7, yet the list closes as it does
    // after a good choice.
    home.m_GoIndex.NotifyParent(WND_N_LIST_SELECT, 3, 13);
    EXPECT_EQ(home.m_GoSel, 7);
    EXPECT_FALSE(home.m_GoIndex.IsVisible());
}

// The blob for offline training must carry the auto-play section even when nothing was changed;
// F2=800 is the radius a fresh window holds.
TEST_F(AutoPlayWindow, OfflineTrainingGetsTheSettingsSection)
{
    const auto blob = g_UiBase.BuildTrainOffBlob("127.0.0.1", 1, "S", 0);
    ASSERT_TRUE(blob.has_value());
    EXPECT_NE(blob->find("[AutoPlayer]"), std::string::npos);
    EXPECT_NE(blob->find("F2=800"), std::string::npos);
}

// Follows the whole path of a choice: the popup offers lines, the line's tag becomes m_FilterSel,
// and adding joins that selection with the typed number into one entry of m_MagicList and one row.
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
    // The second tap repeats the same attribute with the same value, and the count must remain 1.
    Tap(pick.m_FilterAddBtn);
    EXPECT_EQ(pick.m_FCount, 1);
    // The tag is an index into MAFilterSample, not the attribute's id, so the stored entry takes
    // nKind from the table while its row takes pName.
    EXPECT_EQ(pick.m_MagicList[0].nMagic, MAFilterSample[5].nKind);
    EXPECT_EQ(pick.m_FilterList.GetOneMessage(0, true), fmt::format("{} 12", MAFilterSample[5].pName));
}

// Taps through the pages and each child editor and keeps a screenshot of every stage. The tabs and
// names arrays stand in page order, since the loop index serves as the expected page number.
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
    // The route editor takes the place of the main window, which is hidden but not destroyed: wnd
    // is used again further down.
    EXPECT_EQ(KUiAutoPlay::GetIfVisible(), nullptr);
    Tap(UiAutoCoord::GetSelf()->m_CoordGetBtn);
    Tap(UiAutoCoord::GetSelf()->m_CoordGetBtn);
    Beat(2);
    SaveUiScreenshot("autoplay_route");
    Tap(UiAutoCoord::GetSelf()->m_CoordCloseBtn);
    Beat(2);
    // Closing by its button destroys the route editor, shows the main window again and hands the
    // route back. The two taps on the editor's get button arrive as a count of 2.
    EXPECT_EQ(UiAutoCoord::GetSelf(), nullptr);
    ASSERT_NE(KUiAutoPlay::GetIfVisible(), nullptr);
    EXPECT_EQ(wnd.m_MovePad.m_CoordCount, 2);
    Tap(wnd.m_FightingBtn);
    Beat(2);
    Tap(wnd.m_FightPad.m_SeriesBtn);
    Beat(4);
    ASSERT_NE(UiAutoSeries::GetIfVisible(), nullptr);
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

// The middle point is {0, 0}, which could be mistaken for an empty slot. It still needs its row,
// because the editor uses the selected row directly as an index into the route.
TEST_F(AutoPlayWindow, TheRouteEditorShowsARowForEveryPointItIsGiven)
{
    const std::array<VAuto_Coord, 3> route = {{{100, 200}, {0, 0}, {300, 400}}};
    UiAutoCoord* pEditor = UiAutoCoord::OpenWindow(800, 100, route);
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(pEditor->m_CoordList.GetMsgCount(), 3) << "a row stands for each index of the route";
    UiAutoCoord::CloseWindow(true);
}

namespace {

/// A core that reports the player standing at (10 n, 10 n + 1) on its n-th position query, n from 1.
class WalkingCore : public RecordingCoreShell {
public:
    // One int serves as both question and answer: 0 on entry asks for x, anything else for y, and
    // the result overwrites it. Only the x question advances nPlace, so a caller must ask for x
    // first. The third position, for example, yields 30 and then 31.
    WalkingCore()
    {
        OnOperation(GOI_AUTOPLAY_STEP, [this](uintptr_t uStep, intptr_t nParam) -> intptr_t {
            if (uStep == AUTO_OWN_POSITION) {
                int* pValue = reinterpret_cast<int*>(nParam);
                if (*pValue == 0)
                    ++nPlace;
                *pValue = *pValue == 0 ? 10 * nPlace : 10 * nPlace + 1;
            }
            return 0;
        });
    }

    // Number of positions given out so far; 0 until the first x question.
    int nPlace = 0;
};

// The x values alone identify the points, as WalkingCore never repeats one.
std::vector<int> RouteXs(const UiAutoCoord& editor)
{
    std::vector<int> xs;
    for (const VAuto_Coord& point : editor.Route())
        xs.push_back(point.nX);
    return xs;
}

// Sixteen positions go into a route of 15. The first, (10, 11), falls out at the front, so the
// route runs from (20, 21) to (160, 161) and the last row reads 160/161.
TEST_F(AutoPlayWindow, TheRouteEditorDropsItsOldestPointAndLeavesItsEndsAlone)
{
    WalkingCore core;
    UiAutoCoord& editor = *UiAutoCoord::OpenWindow(800, 100, {});
    for (int i = 0; i < 16; ++i)
        editor.GetCoord();
    ASSERT_EQ(editor.m_CoordCount, 15);
    EXPECT_EQ(editor.Route().front().nX, 20) << "the first point went";
    EXPECT_EQ(editor.Route().back().nY, 161);
    EXPECT_EQ(editor.m_CoordList.GetMsgCount(), 15);
    EXPECT_EQ(editor.m_CoordList.GetOneMessage(14, true), "160/161");

    const std::vector<int> before = RouteXs(editor);
    struct Move {
        int nSel;
        bool bUp;
    };
    // The four cases in which a move has nowhere to go: the top row up, the bottom row down, and
    // either direction without a selection, where -1 must not be used as an index.
    for (const Move move : {Move{0, true}, Move{14, false}, Move{-1, false}, Move{-1, true}}) {
        editor.m_CoordList.SetCurSel(move.nSel);
        move.bUp ? editor.UpCoord() : editor.DownCoord();
        EXPECT_EQ(RouteXs(editor), before) << "row " << move.nSel << (move.bUp ? " up" : " down");
    }
    // Rows 0 and 1 trade places: 20 goes to index 1 and 30/31 takes the top row. The selection
    // travels with the point, so repeated calls keep moving the same one.
    editor.m_CoordList.SetCurSel(0);
    editor.DownCoord();
    EXPECT_EQ(editor.Route()[1].nX, 20);
    EXPECT_EQ(editor.m_CoordList.GetCurSel(), 1) << "the moved point stays selected";
    EXPECT_EQ(editor.m_CoordList.GetOneMessage(0, true), "30/31");

    // Given again, a shorter route brings the cursor back into it; its only point deleted leaves nothing.
    editor.m_CurCoordSel = 9;
    const std::array<VAuto_Coord, 1> one = {{{500, 600}}};
    // Opening again with a route reloads the existing editor, so the reference taken above still
    // reads it. The cursor, left at 9, must not point beyond a route of one.
    UiAutoCoord::OpenWindow(800, 100, one);
    EXPECT_EQ(editor.m_CurCoordSel, 0);
    editor.m_CoordList.SetCurSel(0);
    editor.DelCoord();
    EXPECT_EQ(editor.m_CoordCount, 0);
    EXPECT_EQ(editor.m_CoordList.GetMsgCount(), 0);
    UiAutoCoord::CloseWindow(true);
}

// Covers the setter's repair of bad values and the up and down moves, with the stored order as the
// yardstick in both.
TEST_F(AutoPlayWindow, TheSeriesOrderMovesTheSelectedSeriesAndNothingWithoutASelection)
{
    const auto order = [] {
        std::array<uint8_t, 5> list{};
        UiAutoSeries::GetSeriesList(list.data());
        return list;
    };
    using Order = std::array<uint8_t, 5>;
    // Out-of-range values become their own index and all others are kept, repeats included: in the
    // last row the 5 at index 1 turns into 1 and the 255 at index 3 into 3.
    for (const auto& [given, expected] : std::vector<std::pair<Order, Order>>{{{9, 9, 9, 9, 9}, {0, 1, 2, 3, 4}},
                                                                              {{2, 2, 2, 2, 2}, {2, 2, 2, 2, 2}},
                                                                              {{4, 5, 0, 255, 1}, {4, 1, 0, 3, 1}}}) {
        UiAutoSeries::SetSeriesList(given.data());
        EXPECT_EQ(order(), expected);
    }

    UiAutoSeries& series = *UiAutoSeries::GetSelf();
    UiAutoSeries::SetSeriesList(Order{0, 1, 2, 3, 4}.data());
    // Series 2 starts in row 2 and climbs twice: 0,2,1,3,4 and then 2,0,1,3,4. The second step
    // works without a new selection because the selection follows the series.
    series.m_SeriesList.SetCurSel(2);
    series.SeriesUp();
    series.SeriesUp();
    EXPECT_EQ(order(), (Order{2, 0, 1, 3, 4}));
    // Each row's text begins with its position counted from 1, so rows have to be rewritten after
    // a move; the name is in the TCVN3 encoding.
    EXPECT_EQ(series.m_SeriesList.GetOneMessage(0, true), std::string("1.") + "Thủy"_tcvn);
    // From here on nothing may move: up from the top, down from the bottom, and both directions
    // without a selection. One comparison at the end covers all four.
    series.SeriesUp();
    series.m_SeriesList.SetCurSel(4);
    series.SeriesDown();
    series.m_SeriesList.SetCurSel(-1);
    series.SeriesDown();
    series.SeriesUp();
    EXPECT_EQ(order(), (Order{2, 0, 1, 3, 4}));
}

// For each editor the same tab is tapped twice, first with the editor open and then with it
// hidden. The second tap is the control: it shows that the first was swallowed and did not simply
// miss.
TEST_F(AutoPlayWindow, EachModalEditorSwallowsTapsOnWhatLiesBehindIt)
{
    const std::array<VAuto_Coord, 1> route = {{{100, 200}}};
    const std::vector<std::pair<std::string_view, std::function<KWndWindow*()>>> editors = {
        {"series", [] { return UiAutoSeries::OpenWindow(300, 700, false); }},
        {"route", [&] { return UiAutoCoord::OpenWindow(800, 100, route); }},
        {"errands", [] { return UiAutoDTask::OpenWindow(600, 0, false); }},
    };
    KUiAutoPlay& wnd = *KUiAutoPlay::OpenWindow(false);
    const std::array<KWndButton*, KUiAutoPlay::kPages> tabs = {&wnd.m_RecoverBtn, &wnd.m_PickUpBtn, &wnd.m_FightingBtn,
                                                               &wnd.m_MoveBtn,    &wnd.m_HomeBtn,   &wnd.m_OtherBtn};
    Beat(10);
    for (const auto& [name, open] : editors) {
        SCOPED_TRACE(name);
        Tap(*tabs[0]);
        Beat(2);
        KWndWindow* pEditor = open();
        ASSERT_NE(pEditor, nullptr);
        Beat(4);
        // The search skips tab 0, whose page is already active, as a tap there would change
        // nothing either way. A tab qualifies when its centre, the spot being tapped, lies outside
        // the editor, so that only modality can stop the tap.
        const auto outside = std::ranges::find_if(tabs.begin() + 1, tabs.end(), [&](KWndButton* pTab) {
            return !pEditor->ContainsWorldPoint(CenterOf(*pTab));
        });
        ASSERT_NE(outside, tabs.end()) << "a tab that the editor leaves uncovered";
        const int nTab = static_cast<int>(outside - tabs.begin());
        Tap(**outside);
        Beat(2);
        EXPECT_EQ(wnd.m_nAcitvePage, 0);
        pEditor->Hide();
        Beat(2);
        Tap(**outside);
        Beat(2);
        EXPECT_EQ(wnd.m_nAcitvePage, nTab) << "the tap reaches the tab once the editor is gone";
    }
    UiAutoCoord::CloseWindow(true);
}

// A saved option list counts only as a full arrangement, each value exactly once. A bad list
// resets its own type, on and off flags included, and must not disturb the other type.
TEST_F(AutoPlayWindow, AnOptionListThatIsNoArrangementLoadsAsNewWhileTheOtherTypesKeepTheirs)
{
    const UiAutoDTask& task = *UiAutoDTask::GetSelf();
    // Type 0 is kept reversed with its first row off; type 1 gets each bad order of its seven values in turn.
    const std::string kept = "DT8_0=0\nDT9_0=3\nDT9_1=2\nDT9_2=1\nDT9_3=0\nDT9_4=4\n";
    using Values = std::array<int, 7>;
    // The first three lists repeat a value and lack another: 5, 5 and 6 are the missing ones. The
    // last holds 256, whose low byte is 0, so it would look complete if values were cut to a byte
    // before the check.
    for (const Values& bad : {Values{0, 0, 1, 2, 3, 4, 6}, Values{0, 1, 2, 3, 4, 6, 6}, Values{5, 4, 3, 2, 1, 0, 5},
                              Values{256, 1, 2, 3, 4, 5, 6}}) {
        SCOPED_TRACE(fmt::format("{}", fmt::join(bad, ",")));
        // This turns the first row of type 1 off. Since row 0 is expected to answer 0 below, the
        // fallback has to switch the rows on again as well.
        std::string keys = kept + "DT10_0=0\n";
        for (int k = 0; k < 7; ++k)
            keys += fmt::format("DT11_{}={}\n", k, bad[k]);
        LoadSettings(keys);
        for (int row = 0; row <= 6; ++row)
            EXPECT_EQ(task.Pri_IsSettingActive(1, row), row);
        // A row that is off answers -1, otherwise the option it holds. The kept order 3,2,1,0,4
        // therefore gives -1 for row 0, then 2 for row 1 and 4 for row 4.
        EXPECT_EQ(task.Pri_IsSettingActive(0, 0), -1);
        EXPECT_EQ(task.Pri_IsSettingActive(0, 1), 2);
        EXPECT_EQ(task.Pri_IsSettingActive(0, 4), 4);
    }
}

// The crystal box belongs to the cancel option and the price edit to the buy option, so both must
// follow when the order changes, though neither is a line of its own in the list.
TEST_F(AutoPlayWindow, TheCrystalBoxAndThePriceEditMoveWithTheirOptions)
{
    UiAutoDTask& task = *UiAutoDTask::GetSelf();
    UiAutoDTask::Panel& panel = task.m_Panels[1];
    const int nTop = panel.boxes[0].m_Top;
    // Box 6 is the crystal box. It starts level with row 5, where the cancel option stands, and
    // not in a row 6.
    EXPECT_EQ(panel.boxes[6].m_Top, nTop + 5 * panel.nOffsetY);
    ASSERT_GT(panel.nOffsetY, 0);
    // The cancel option goes from row 5 up to row 2, which pushes the buy option from row 3 to row 4.
    panel.list.SetCurSel(5);
    task.UpSelMsg(1);
    task.UpSelMsg(1);
    task.UpSelMsg(1);
    // After three steps from row 5 the order is 0,1,5,2,3,4. One selection is enough for all three
    // calls, as it moves along with the option.
    EXPECT_EQ(panel.values[2], 5);
    EXPECT_EQ(panel.boxes[6].m_Top, nTop + 2 * panel.nOffsetY);
    EXPECT_EQ(panel.boxes[6].m_Left, panel.boxes[0].m_Left + panel.nOffsetX);
    // The price edit is placed with its own row step, nOffsetYBuy, where the check boxes use
    // nOffsetY.
    EXPECT_EQ(task.m_PriceEdit[0].m_Top, nTop + 4 * panel.nOffsetYBuy);
    EXPECT_EQ(panel.list.GetOneMessage(2, true), std::string("3.") + "Hủy bỏ SHXT   Thủy Tinh"_tcvn);
}

// The crystal box and the price box stand in the blanks that the lines of their options leave for them, on every page
// and in every row, as the options move.
TEST_F(AutoPlayWindow, TheCrystalBoxAndThePriceEditStandInTheBlanksOfTheirLines)
{
    UiAutoDTask& task = *UiAutoDTask::GetSelf();
    static_cast<KWndWindow&>(task).Show();
    for (int t = 0; t < UiAutoDTask::kTypes; ++t) {
        UiAutoDTask::Panel& panel = task.m_Panels[t];
        task.ShowSettings(t);
        Beat(2);
        // Every line starts where the list draws its first glyph.
        const host::Rect list = WindowBox(panel.list);
        // Ratio between the list's width on screen and its width in its own units. The text
        // measurements below are in the latter and need it to be compared with WindowBox.
        const float scale = list.width / static_cast<float>(panel.list.m_Width);
        // Starts at the right edge and shrinks to the leftmost text whose centre lies in the list;
        // the search covers the whole window, so other texts must be left out.
        float left = list.MaxX();
        for (const DrawnText& text : FindDrawnTexts(task)) {
            if (list.Contains(text.rect.GetCenter()))
                left = std::min(left, text.rect.x);
        }
        const int nCancel = UiAutoDTask::kOptionCount[t] - 1;
        // nRow is the row the cancel option stands in during this pass. It starts at the bottom
        // and goes up one row per pass; the last pass measures it at row 0, where the closing move
        // has no effect.
        for (int nRow = nCancel; nRow >= 0; --nRow) {
            for (int k = 0; k < panel.list.GetMsgCount(); ++k) {
                const std::string line = panel.list.GetOneMessage(k, true).value_or("");
                // A blank at the end of a line holds nothing.
                const size_t nBlank = line.find("   ");
                // Without a blank nBlank is npos, and a search from there also yields npos, so
                // both results can be tested together afterwards.
                const size_t nAfter = line.find_first_not_of(' ', nBlank);
                if (nBlank == std::string::npos || nAfter == std::string::npos)
                    continue;
                // The line's ending decides which control fills its blank: the crystal box, found
                // just after the cancel option's own, or else the price edit, which a page with
                // such a line must have.
                const bool bCrystal = line.ends_with("Thủy Tinh"_tcvn);
                ASSERT_TRUE(bCrystal || panel.pPrice) << Tcvn3ToUtf8(line);
                const host::Rect box = WindowBox(bCrystal ? static_cast<KWndWindow&>(panel.boxes[nCancel + 1])
                                                          : static_cast<KWndWindow&>(*panel.pPrice));
                const std::string_view text = line;
                // The blank reaches from the end of the text before it to the start of the text
                // after it. Both are measured from the start of the line, so the row number counts
                // in each.
                const float from = left + scale * MeasureAsfTextWidth(text.substr(0, nBlank), panel.list.m_nFontSize);
                const float to = left + scale * MeasureAsfTextWidth(text.substr(0, nAfter), panel.list.m_nFontSize);
                // The row's number moves the blank by a pixel or two.
                const float slack = 2 * scale;
                EXPECT_TRUE(box.x >= from - slack && box.MaxX() <= to + slack)
                    << "page " << t << ", \"" << Tcvn3ToUtf8(line) << "\": the box at " << box.x << ".." << box.MaxX()
                    << ", the blank at " << from << ".." << to;
            }
            // The cancel option goes up a row.
            panel.list.SetCurSel(nRow);
            task.UpSelMsg(t);
        }
        task.HideSettings(t);
    }
}

// The flags keep the number they were loaded with: O1=2 acts as on and is saved as 2, not as 1.
// Syncing sends flags 0 to 3, the friend's name, the list, and flag 7 last.
TEST_F(AutoPlayWindow, TheOtherPageKeepsItsFlagsAsSavedAndSyncsInItsOrder)
{
    TickingCore core;
    LoadSettings("O0=1\nO1=2\nO2=1\nO3=0\nO4=Friend\nO5=3\nO6_0=A\nO6_2=B\nO7=1");
    const UiOther& other = Window().m_OtherPad;
    EXPECT_EQ(other.m_PTEdit.GetText(), AutoStr("InviteAll"));
    EXPECT_EQ(other.m_PTList.GetMsgCount(), 3) << "a name that is missing keeps its line";
    EXPECT_EQ(SavedSettings().GetInteger("AutoPlayer", "O1"), 2);
    other.SyncSetting();
    const auto id = [](std::string_view name) { return g_FileName2Id(name); };
    // Names go out as ids made by g_FileName2Id. O6_1 is absent but still has its turn at index 1,
    // so B keeps index 2. As the whole list is compared, loading alone must have recorded no sync.
    EXPECT_EQ(core.syncs, (std::vector<std::array<uint32_t, 4>>{{5, 5, 0, 1},
                                                                {5, 5, 1, 2},
                                                                {5, 5, 2, 1},
                                                                {5, 5, 3, 0},
                                                                {5, 5, 4, id("Friend")},
                                                                {5, 11, 0, id("A")},
                                                                {5, 11, 1, id("")},
                                                                {5, 11, 2, id("B")},
                                                                {5, 5, 7, 1}}));
    // 256 is 0x100 with a low byte of 0, so the flag ends up off and the edit shows the text for
    // inviting from the list.
    LoadSettings("O1=256");
    EXPECT_EQ(other.m_bTeamAll, 0) << "only the low byte counts";
    EXPECT_EQ(other.m_PTEdit.GetText(), AutoStr("InviteList"));
}

// With these flags a running auto-play sends team invitations itself, and an incoming one is
// answered with a nonzero result and no step to the core.
TEST_F(AutoPlayWindow, WithInvitingAndJoiningBothOnEveryBeatInvitesAndInvitationsAreLeftToThePlayer)
{
    TickingCore core;
    LoadSettings("O0=1\nO1=0\nO2=1\nO3=1");
    KUiAutoPlay::StartAuto();
    // Drops what starting the run recorded, so that the steps compared below come only from the
    // invitation and the beats.
    core.operations.clear();
    EXPECT_NE(KUiAutoPlay::AddTeamInviteList(4, "Someone"), 0);
    UiOther& other = Window().m_OtherPad;
    std::vector<int> counts;
    core.OnOperation(GOI_AUTOPLAY_STEP, [&](uintptr_t uStep, intptr_t nParam) -> intptr_t {
        // Dist carries the number of names here. The -1 marks a null argument, which keeps "no
        // list at all" distinct from "a list with 0 names"; the latter is expected.
        if (uStep == AUTO_FORM_TEAM)
            counts.push_back(nParam ? reinterpret_cast<const TeskNearNpcData*>(nParam)->Dist : -1);
        return 0;
    });
    // Of 96 beats only two lead to a step, so the page counts beats between its invitations.
    for (int i = 0; i < 96; ++i)
        other.SBreathe();
    EXPECT_EQ(core.Steps(), (std::vector<unsigned>{AUTO_FORM_TEAM, AUTO_FORM_TEAM}));
    EXPECT_EQ(counts, (std::vector<int>{0, 0})) << "an empty list goes as a list of no names";
}

} // namespace

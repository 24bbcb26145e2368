// The task guide, the daily activities, the rules and the handbook, with the real shell and a recording core.
#include "base/settings/KIniFile.h"
#include "base/text/CodePage.h"
#include "base/text/Literals.h"
#include "core/shell/CoreListeners.h"
#include "core/shell/NotifyIds.h"
#include "core/shell/OperationIds.h"
#include "host/app/Clock.h"
#include "tests/support/RecordingCoreShell.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/script/ScriptActions.h"
#include "ui/task/KUiActivityDaily.h"
#include "ui/task/KUiRules.h"
#include "ui/task/UiCamNangHK.h"
#include "ui/task/UiTask.h"

using ::testing::ElementsAre;

namespace {

class TaskGuide : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
    }
    void TearDown() override
    {
        // A hidden guide keeps its entries, so it is closed for good here; otherwise the next test
        // could begin with tasks of this one.
        UiTask::CloseWindow(true);
        KUiActivityDaily::CloseWindow();
        KUiRules::CloseWindow();
        UiCamNangHK::CloseWindow(true);
        UiFixture::TearDown();
    }

    // Builds an entry without sending it, so that a test can still change fields such as nMap or
    // nContentLen. The text is cut to the size of szContent, while nContentLen keeps the full
    // length.
    static VTaskGuide Entry(uint8_t nTab, uint8_t nCell, uint16_t nId, bool bDone, std::string_view text,
                            int nMoveType = 1)
    {
        VTaskGuide entry{.nTabNum = nTab,
                         .nTaskCell = nCell,
                         .nTaskID = nId,
                         .bDone = bDone,
                         .nContentLen = static_cast<int32_t>(text.size()),
                         .nMoveType = nMoveType};
        text.copy(entry.szContent, sizeof entry.szContent);
        return entry;
    }
    static void Send(const VTaskGuide& entry)
    {
        ::CoreDataChanged(GDCNI_ITEM_DATA_ARRIVE, reinterpret_cast<uintptr_t>(&entry), ITEM_DATA_TASK_GUIDE);
    }
    // Copies the lines from top to bottom, so that a test compares their order together with their
    // texts.
    static std::vector<std::string> Lines(const KWndMessageListBox& list)
    {
        std::vector<std::string> lines;
        for (int n = 0; n < list.GetMsgCount(); ++n)
            lines.push_back(*list.GetOneMessage(n));
        return lines;
    }
};

TEST_F(TaskGuide, EntriesMergeIntoTheirCells)
{
    Send(Entry(1, 1, 10, false, "open"));
    UiTask* pGuide = UiTask::GetSelf();
    ASSERT_NE(pGuide, nullptr) << "made hidden by the first entry";
    EXPECT_EQ(UiTask::GetIfVisible(), nullptr);
    // Cell 1 of tab 1. The reference is kept across the entries below, which change the list in
    // place.
    const KWndMessageListBox& cell = pGuide->m_TabGold.MsgBox[0];

    Send(Entry(1, 1, 11, true, "done"));
    // Neither another cell nor tab 3 may touch the watched list. In that list the finished entry
    // stands above the open one, though it came later.
    Send(Entry(1, 5, 12, false, "cell 5"));
    Send(Entry(3, 1, 13, false, "tab 3"));
    EXPECT_THAT(Lines(cell), ElementsAre("done", "open"));
    // Finished: moves to the end of the finished lines, with its first text.
    Send(Entry(1, 1, 10, true, "other text"));
    EXPECT_THAT(Lines(cell), ElementsAre("done", "open"));
    // An entry that is finished already ignores a second report: its text stays "done" and its
    // place stays the first.
    Send(Entry(1, 1, 11, true, "changed"));
    EXPECT_THAT(Lines(cell), ElementsAre("done", "open"));
    // An unfinished entry with an empty text takes the line with its number away. For number 99,
    // which the cell does not have, the same message changes nothing.
    Send(Entry(1, 1, 11, false, ""));
    EXPECT_THAT(Lines(cell), ElementsAre("open"));
    Send(Entry(1, 1, 99, false, ""));
    EXPECT_THAT(Lines(cell), ElementsAre("open"));

    VTaskGuide longText = Entry(2, 7, 20, false, "x");
    // Claims 5000 bytes, far more than the field holds. The guide must trust its own field size
    // above the length sent, and so keeps 800. Cell 7 is MsgBox[6].
    longText.nContentLen = 5000;
    Send(longText);
    EXPECT_EQ(pGuide->m_TabTask.MsgBox[6].GetOneMessage(0)->size(), 800u) << "cut at its field";
}

// The picture of the open cell answers no tap, and so stands at the head of the cell's list, not in the column of
// the cell buttons, where it would look like one of them.
TEST_F(TaskGuide, TheOpenCellsPictureHeadsItsListClearOfTheCellButtons)
{
    UiTask* pGuide = UiTask::OpenWindow(true);
    ASSERT_NE(pGuide, nullptr);
    const auto check = [](const auto& tab, std::string_view name) {
        // Finds the right edge of the widest reach of the buttons, x plus width, so that the check
        // holds even if they do not all line up.
        int nButtonsRight = 0;
        for (const KWndButton& button : tab.ChildBtn)
            nButtonsRight = std::max(nButtonsRight, button.GetPosition().x + button.GetSize().cx);
        const tagPOINT picture = tab.ItemImage.GetPosition();
        const tagPOINT list = tab.MsgBox[0].GetPosition();
        EXPECT_GE(picture.x, nButtonsRight) << name;
        EXPECT_LE(picture.y + tab.ItemImage.GetSize().cy, list.y) << name;
        // Together with the two checks above, this puts the picture right of the buttons, wholly
        // above the list, and not left of the list's own edge.
        EXPECT_GE(picture.x, list.x) << name;
    };
    check(pGuide->m_TabGold, "gold");
    check(pGuide->m_TabTask, "task");
}

TEST_F(TaskGuide, ATaskTapAsksTheWayOncePerQuarterSecond)
{
    VTaskGuide entry = Entry(1, 1, 10, false, "go");
    // The positions end at the first 0: of 7, 9, 0, 4, 0 only 7 and 9 count, which gives the
    // nPosNum of 2 expected below. The 4 behind the gap is not reached.
    const int maps[] = {7, 9, 0, 4, 0};
    std::ranges::copy(maps, entry.nMap);
    entry.nMapX[1] = 300;
    Send(entry);
    Send(Entry(1, 1, 11, false, "stay", 0));
    // Set up after the entries are sent, so its list of operations begins empty and holds what the
    // taps cause.
    RecordingCoreShell core;
    VSimpleTaskGuide sent{};
    core.OnOperation(GOI_WAYGUIDE, [&](uintptr_t uParam, intptr_t) {
        // Kept by value, so that the test can look at it after the tap has returned.
        sent = *reinterpret_cast<const VSimpleTaskGuide*>(uParam);
        return 1;
    });
    TabGold& tab = UiTask::GetSelf()->m_TabGold;
    // Moves well past the quarter second, so that the first tap cannot be held back by the pause.
    host::AdvanceClock(std::chrono::seconds(1));
    tab.ClickMsg(0, 1);
    // This tap must not start the pause either: the clock stands still, and the tap right after it
    // has to get through.
    EXPECT_TRUE(core.operations.empty()) << "move type 0 goes nowhere";
    tab.ClickMsg(0, 0);
    // Falls at the same moment as the tap before it and is dropped, which leaves one operation.
    tab.ClickMsg(0, 0);
    ASSERT_EQ(core.operations.size(), 1u);
    EXPECT_EQ(sent.nPosNum, 2);
    EXPECT_EQ(sent.nMap[1], 9);
    EXPECT_EQ(sent.nMapX[1], 300);
    // 300 ms is just over the pause of 250, so the next tap asks again.
    host::AdvanceClock(std::chrono::milliseconds(300));
    tab.ClickMsg(0, 0);
    EXPECT_EQ(core.operations.size(), 2u);
}

TEST_F(TaskGuide, TheScriptAndTheMinimapButtonToggleIt)
{
    ScriptActions::ToggleWindow("taskguide");
    ASSERT_NE(UiTask::GetIfVisible(), nullptr);
    // Sent while the guide is shown; both entries must still be there after it is hidden and
    // brought back by the other way of toggling.
    Send(Entry(1, 1, 10, false, "Tìm Lão Bộc ở Ba Lăng Huyện"_tcvn));
    Send(Entry(1, 1, 11, true, "Nói chuyện với trưởng thôn"_tcvn));
    ScriptActions::ToggleWindow("taskguide");
    EXPECT_EQ(UiTask::GetIfVisible(), nullptr);
    ASSERT_NE(UiTask::GetSelf(), nullptr) << "hidden, with its tasks";
    UiTask_Toggle();
    EXPECT_EQ(UiTask::GetSelf()->m_TabGold.MsgBox[0].GetMsgCount(), 2);
    ShootWindow("task_guide", UiTask::GetIfVisible());
}

TEST_F(TaskGuide, ActivitiesRunningFirstThenUpcomingAndNoneThatAreOver)
{
    const auto at = [](std::string_view name, std::string_view start, std::string_view end) {
        return KActivityInfo{.szName = std::string(name),
                             .nStartMin = KUiActivityDaily::TimeToMinutes(start),
                             .nEndMin = KUiActivityDaily::TimeToMinutes(end)};
    };
    std::vector<KActivityInfo> list = {at("late", "12:00", "13:00"), at("over", "8:00", "9:30"),
                                       at("now", "9:00", "11:00"),   at("soon", "10:30", "11:00"),
                                       at("b", "10:30", "11:00"),    at("never", "9:00", "9:00"),
                                       at("ends", "8:00", "10:00"),  at("starts", "10:00", "10:05")};
    // The time is 600, or 10:00. "ends" stops at 600 and is dropped, while "starts" begins at 600
    // and runs, so the start counts and the end does not. "over" and the empty span of "never" go
    // too. Running ones get state 0 and upcoming ones 1, each group by start; "b" and "soon" both
    // start at 630 and fall back on their names.
    KUiActivityDaily::SortActivityList(list, 600);
    std::vector<std::string> names;
    for (const auto& info : list)
        names.push_back(info.szName + std::to_string(info.nState));
    EXPECT_THAT(names, ElementsAre("now0", "starts0", "b1", "soon1", "late1"));
    EXPECT_EQ(KUiActivityDaily::TimeToMinutes("x:y"), 0);
    // 7 * 60 + 5 = 425. A text without numbers gives 0 and no error.
    EXPECT_EQ(KUiActivityDaily::TimeToMinutes("7:05"), 425);

    KUiActivityDaily* pDaily = KUiActivityDaily::OpenWindow();
    ASSERT_NE(pDaily, nullptr);
    EXPECT_FALSE(pDaily->Activities().empty());
    EXPECT_EQ(pDaily->m_ContentList.GetMsgCount(), 1) << "the first is shown";
    ShootWindow("activity_daily", pDaily);
}

TEST_F(TaskGuide, TheSamplesActivitiesTakePlaceInItsOwnPlacesAtEveryHour)
{
    KIniFile schedule;
    ASSERT_TRUE(schedule.Load(KUiActivityDaily::kScheduleFile));
    const int nCount = schedule.GetInteger("Main", "Count", 0);
    // Without this, an empty schedule would run the loop no times and the test would pass without
    // checking anything.
    ASSERT_GT(nCount, 0);
    for (int i = 1; i <= nCount; ++i) {
        const std::string section = fmt::format("Activity_{}", i);
        const std::string text = schedule.GetString(section, "Content");
        // The sample's activities last the whole day: a player finds them at any hour, also in its last minute.
        const KActivityInfo info{.nStartMin = KUiActivityDaily::TimeToMinutes(schedule.GetString(section, "StartTime")),
                                 .nEndMin = KUiActivityDaily::TimeToMinutes(schedule.GetString(section, "EndTime"))};
        // The minutes 0, 720 and 1439. As the end itself no longer counts as running, an activity
        // passes at 23:59 only if its EndTime gives at least 1440.
        for (const int nNow : {0, 12 * 60, 23 * 60 + 59}) {
            // A fresh list for each time, because sorting also removes what is over.
            std::vector<KActivityInfo> list = {info};
            KUiActivityDaily::SortActivityList(list, nNow);
            EXPECT_EQ(list.size(), 1u) << section << " is over at minute " << nNow;
        }
        EXPECT_FALSE(schedule.GetString(section, "NameActivity").empty()) << section;
        // The names are compared byte by byte in the TCVN3 encoding of the file's text; it is
        // turned into UTF-8 only for the message.
        EXPECT_TRUE(std::ranges::any_of(std::array{"Làng Tre"_tcvn, "Rừng Trúc"_tcvn, "Lâm An"_tcvn},
                                        [&](std::string_view place) { return text.find(place) != std::string::npos; }))
            << section << ": " << Tcvn3ToUtf8(text);
    }
}

TEST_F(TaskGuide, RulesListTheirLinesAndSkipEmptyOnes)
{
    KUiRules* pRules = KUiRules::OpenWindow();
    ASSERT_NE(pRules, nullptr);
    EXPECT_EQ(pRules->m_RulesList.GetMsgCount(), 4) << "five lines, one empty";
    ShootWindow("rules", pRules);
    KUiRules::CloseWindow();
    EXPECT_EQ(KUiRules::GetSelf(), nullptr);
}

TEST_F(TaskGuide, TheHandbookOpensFromTheCoreAndItsPictureClosesFirst)
{
    ::CoreDataChanged(GNID_OPENCAMNANG_GUI);
    UiCamNangHK* pBook = UiCamNangHK::GetIfVisible();
    ASSERT_NE(pBook, nullptr);
    EXPECT_EQ(pBook->GetIndexCount(), 4);
    EXPECT_EQ(pBook->m_MessageList.GetMsgCount(), 3) << "topic 0";
    pBook->UpdateData(1);
    EXPECT_EQ(pBook->m_MessageList.GetMsgCount(), 2);
    ShootWindow("handbook", pBook);
    UiCamNangHK::OpenWindow(true);

    Tap(pBook->m_BtnPic);
    EXPECT_TRUE(pBook->m_bPicOverlayVisible);
    ShootWindow("handbook_picture", pBook);
    UiCamNangHK::OpenWindow(true);
    Tap(pBook->m_BtnPic);
    // With the picture up, the first tap on the close button takes away the picture alone and
    // leaves the book open; the second one closes the book.
    Tap(pBook->m_BtnClose);
    EXPECT_FALSE(pBook->m_bPicOverlayVisible);
    EXPECT_NE(UiCamNangHK::GetIfVisible(), nullptr);
    Tap(pBook->m_BtnClose);
    EXPECT_EQ(UiCamNangHK::GetIfVisible(), nullptr);
}

} // namespace

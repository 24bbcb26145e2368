/*
 * Tests the errand runner of the auto-play window and its trip home, against a TickingCore that
 * takes the global shell's place and answers by step. A test sets the runner's step and fields
 * directly, moves the clock through TickAt, and then reads the new step and the recorded
 * operations. The core has to exist before the first tick, or the tick would reach the real one.
 * The trip home is driven through its own SBreathe, without the runner.
 */
#include "base/text/CodePage.h"
#include "base/text/FixedField.h"
#include "testbed/server/SampleErrands.h"
#include "tests/ui/autoplay/AutoPlayFixture.h"
#include "ui/autoplay/UiAutoDTask.h"
#include "ui/dialog/KUiMsgSel.h"

using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

class AutoErrand : public AutoPlayFixture {
protected:
    void SetUp() override
    {
        AutoPlayFixture::SetUp();
        // The errand box is ticked before the start, so the run begins with errands on.
        Window().m_OtherPad.m_DTChecker.CheckButton(true);
        KUiAutoPlay::StartAuto();
    }

    /// One tick with the game clock at `nNow`.
    void TickAt(TickingCore& core, int nNow)
    {
        core.nNow = nNow;
        Window().Breathe();
    }
};

TEST_F(AutoErrand, TheServerRecordDecodesByTypeAndStatus)
{
    // The first number tells the two records apart: -1 for the header, -2 for the details. The
    // digits are packed fields: 120345006 reads as 1, 2, 0, 345, 006 and 7005 as 7, 005.
    const int header[3] = {-1, 120345006, 7005};
    KUiAutoPlay::PriUpdateTaskInfo(header);
    const VAuto_DTStruct& q = Window().m_sDTInfo;
    EXPECT_EQ(q.m_nStatus, 1);
    EXPECT_EQ(q.m_nType, 2);
    EXPECT_EQ(q.m_nFreeCancel, 0);
    EXPECT_EQ(q.m_nValue1, 345);
    EXPECT_EQ(q.m_nGSIdx, 6);
    EXPECT_EQ(q.m_nValue8, 7);
    EXPECT_EQ(q.m_nValue9, 5);
    // 6001147 reads as 6, 001, 147, and 10212003 gives 1, 2, 12 and 3 from left to right.
    // m_nValue1 is shared: the details put 6 over the header's 345.
    const int details[3] = {-2, 6001147, 10212003};
    KUiAutoPlay::PriUpdateTaskInfo(details);
    EXPECT_EQ(q.m_nValue1, 6);
    EXPECT_EQ(q.m_nValue2, 1);
    EXPECT_EQ(q.m_nValue3, 147);
    EXPECT_EQ(q.m_nValue4, 1);
    EXPECT_EQ(q.m_nValue5, 2);
    EXPECT_EQ(q.m_nValue6, 12);
    EXPECT_EQ(q.m_nValue7, 3);

    const int held[3] = {-1, 250000004, 99};
    KUiAutoPlay::PriUpdateTaskInfo(held);
    EXPECT_EQ(q.m_nStatus, 2);
    EXPECT_EQ(q.m_nType, 5);
    EXPECT_EQ(q.m_nGSIdx, 4);
    // Still the 1 from the details above: a new header leaves that field alone.
    EXPECT_EQ(q.m_nValue2, 1);
}

TEST_F(AutoErrand, ADialogueThatNeverComesEndsTheWaitAfter51Loops)
{
    TickingCore core;
    Window().m_nDTStep = 5;
    // The core reports two options, as many as the question below has answers.
    core.OnOperation(GOI_AUTOPLAY_STEP,
                     [](uintptr_t uStep, intptr_t) -> intptr_t { return uStep == AUTO_DIALOG_OPTIONS ? 2 : 0; });
    const KUiQuestionAndAnswer question{.Question = "Errand?", .Answer = {{"Yes"}, {"No"}}};
    KUiMsgSel::OpenWindow(&question);
    TickAt(core, 1000);
    ASSERT_EQ(Window().m_nDTStep, 6);
    EXPECT_THAT(core.operations, Contains(CoreCall{GOI_QUESTION_CHOOSE, 0, 0}));
    // The wait began at 1000. At 1051 it is 51 loops old and still holds; at 1052 it is over.
    for (int nNow = 1008; nNow <= 1051; ++nNow)
        TickAt(core, nNow);
    EXPECT_EQ(Window().m_nDTStep, 6);
    // Cleared so that the cancelled way found below can only come from the last tick.
    core.operations.clear();
    TickAt(core, 1052);
    EXPECT_EQ(Window().m_nDTStep, 0);
    EXPECT_THAT(core.operations, Contains(CoreCall{GOI_AUTOPLAY_STEP, AUTO_CANCEL_WAY, 0}));
}

TEST_F(AutoErrand, WaitingForTheNextActionHoldsTheFightAndTheWayHome)
{
    TickingCore core;
    // 1000 loops ahead of the clock. The core says the player is fighting, so the hold alone keeps
    // the fight step away.
    Window().m_nDNextActTime = 2000;
    TickAt(core, 1000);
    const std::vector<unsigned> steps = core.Steps();
    EXPECT_EQ(std::ranges::count(steps, AUTO_FIGHT), 0);
    EXPECT_EQ(std::ranges::count(steps, AUTO_SET_GOTO), 0);
}

TEST_F(AutoErrand, AnEmptyListStopsTheRunnerAndTheQuitChoiceEndsTheGame)
{
    TickingCore core;
    UiAutoDTask& task = *UiAutoDTask::GetSelf();
    for (KWndButton& box : task.m_Panels[6].boxes)
        box.CheckButton(false);
    // 160000003 is status 1, type 6, so the runner looks into panel 6, where no option is left on.
    const int header[3] = {-1, 160000003, 10};
    KUiAutoPlay::PriUpdateTaskInfo(header);
    Window().m_nDTStep = 7;
    // One position a tick, and the last one stops.
    for (int nNow = 1000; nNow < 1006; ++nNow)
        TickAt(core, nNow);
    EXPECT_TRUE(Window().m_bDTStop);
    EXPECT_THAT(core.operations, Contains(CoreCall{GOI_AUTOPLAY_STEP, AUTO_GO_TO_TOWN, 3}));

    // The choice is read on a later tick, after the stop. That tick also removes the window, so
    // Window() must not be used after it.
    task.m_AfterStopSel = 1;
    TickAt(core, 1007);
    EXPECT_EQ(KUiAutoPlay::GetSelf(), nullptr);
    EXPECT_THAT(core.operations, Contains(CoreCall{GOI_EXIT_GAME, 0, 0}));
}

TEST_F(AutoErrand, OptionRowsMoveWithTheirBoxes)
{
    UiAutoDTask& task = *UiAutoDTask::GetSelf();
    for (int t = 0; t < UiAutoDTask::kTypes; ++t) {
        // The second argument is a position in the list and the result is the option standing
        // there, or -1 if its box is off. Before any move the two numbers are equal.
        for (int k = 0; k <= UiAutoDTask::kOptionCount[t]; ++k)
            EXPECT_EQ(task.Pri_IsSettingActive(t, k), k);
    }
    task.m_Panels[0].boxes[1].CheckButton(false);
    EXPECT_EQ(task.Pri_IsSettingActive(0, 1), -1);
    task.m_Panels[0].list.SetCurSel(1);
    // Swaps positions 0 and 1. The unticked option 1 now stands on top and gives -1, and option 0
    // answers at position 1.
    task.UpSelMsg(0);
    EXPECT_EQ(task.Pri_IsSettingActive(0, 0), -1);
    EXPECT_EQ(task.Pri_IsSettingActive(0, 1), 0);
    // With no row selected, a move changes nothing.
    task.m_Panels[0].list.SetCurSel(-1);
    task.DownSelMsg(0);
    EXPECT_EQ(task.Pri_IsSettingActive(0, 1), 0);
    EXPECT_EQ(task.Pri_IsSettingActive(0, 5), -1);
    EXPECT_EQ(task.Pri_IsSettingActive(7, 0), -1);
    EXPECT_EQ(task.m_Panels[0].list.GetOneMessage(0, true).value_or("").substr(0, 2), "1.");
}

TEST_F(AutoErrand, AStallPointThatCannotBeReachedIsLeftAfterItsDeadline)
{
    TickingCore core;
    core.bFighting = false;
    EXPECT_CALL(core, SceneMapOperation(GSMOI_GET_MAPIDX, ::testing::_, ::testing::_))
        .WillRepeatedly(::testing::Return(78));
    core.Answer(GDI_CANPLACE_EQUIPROOM, 1);
    KUiAutoPlay& wnd = Window();
    // One place to go to, so m_nTempSelect 1 means that the list has been used up.
    wnd.m_nGoPlaceCount = 1;
    wnd.m_nPlace2Go[0] = 0;
    wnd.m_sDTInfo.m_nType = 2;
    wnd.m_nDTStep = 12;
    wnd.m_nDCheckVal = 5;
    TickAt(core, 1000);
    EXPECT_EQ(wnd.m_nTempSelect, 0);
    // 900 loops after the first tick the deadline is past; the runner goes on to the next place
    // and clears the deadline for it.
    TickAt(core, 1900);
    EXPECT_EQ(wnd.m_nTempSelect, 1);
    EXPECT_EQ(wnd.m_nNextDTime, 0);
}

TEST_F(AutoErrand, GemsAndCrystalsFoundInABoxAreMovedIntoTheBag)
{
    struct Case {
        int nMethod;
        int nTempSelect;
        unsigned uFind;
    };
    // Both methods take the same path and differ in the step that finds the item.
    for (const Case c : {Case{2, 2, AUTO_FIND_ERRAND_PIECE}, Case{3, 3, AUTO_FIND_ERRAND_GIFT}}) {
        SCOPED_TRACE(c.nMethod);
        TickingCore core;
        UiAutoDTask& task = *UiAutoDTask::GetSelf();
        for (KWndButton& box : task.m_ItemBoxCK)
            box.CheckButton(false);
        // Leaves one box to search, the one the core answers for as AUTO_PLACE_BOX2.
        task.m_ItemBoxCK[1].CheckButton(true);
        bool bMoved = false;
        core.OnOperation(GOI_AUTOPLAY_STEP, [&](uintptr_t uStep, intptr_t nPlace) -> intptr_t {
            // Plays the item's move: found as 40 in the box until the move command comes, then as
            // 41 in the bag, and nowhere else.
            if (uStep == c.uFind)
                return nPlace == AUTO_PLACE_BOX2 && !bMoved ? 40 : nPlace == AUTO_PLACE_BAG && bMoved ? 41 : 0;
            return uStep == AUTO_COUNT_ERRAND_PIECES && bMoved ? 2 : 0;
        });
        V2ValueInfo move;
        core.OnOperation(GOI_SOME_COMMAND, [&](uintptr_t uCommand, intptr_t nMove) -> intptr_t {
            EXPECT_EQ(uCommand, SOME_COMMAND_MOVE_ITEM);
            move = *reinterpret_cast<const V2ValueInfo*>(nMove);
            bMoved = true;
            return 0;
        });
        KUiAutoPlay& wnd = Window();
        wnd.m_sDTInfo.m_nType = 4;
        wnd.m_nDTStep = 14;
        wnd.m_nDCheckVal = c.nMethod;
        wnd.m_nTempSelect = c.nTempSelect;
        wnd.m_nDCheckType = 3;
        // The window is kept from one case to the next while the clock goes back to 1000, so times
        // left by the first case could hold up the second.
        wnd.m_nNextDTime = 0;
        wnd.m_nDNextActTime = 0;
        TickAt(core, 1000);
        EXPECT_EQ(move.nValue1, 40);
        EXPECT_EQ(move.nValue2, 3);
        // The move takes a tick of its own, and the step stays until the item is found in the bag.
        EXPECT_EQ(wnd.m_nDTStep, 14);
        // In the bag now: the method goes on from its own position.
        TickAt(core, 1008);
        EXPECT_EQ(wnd.m_nDTStep, 0);
        EXPECT_EQ(wnd.m_nDOldChType, 3);
    }
}

} // namespace

namespace {

TEST_F(AutoErrand, AnExactStackIsSplitOffABiggerOneAndThenHandedIn)
{
    TickingCore core;
    bool bSplit = false;
    core.OnOperation(GOI_AUTOPLAY_STEP, [&](uintptr_t uStep, intptr_t nParam) -> intptr_t {
        auto& search = *reinterpret_cast<KAutoItemSearch*>(nParam);
        // No exact stack exists until the split, so the first tick has to fall through to the
        // search for a bigger one.
        if (uStep == AUTO_FIND_BAG_STACK && bSplit) {
            search.Found.dwID = 77;
            return 9;
        }
        if (uStep == AUTO_FIND_WANTED_ITEM) {
            EXPECT_EQ(search.nCount, 3);
            search.Found = {.dwID = 70, .nWidth = 1, .nHeight = 1, .nX = 2, .nY = 3};
            return 5;
        }
        return 0;
    });
    KUiObjAtRegion stack;
    KUiItemSplitInfo split;
    core.OnOperation(GOI_SPLIT_ITEM, [&](uintptr_t uStack, intptr_t nSplit) -> intptr_t {
        stack = *reinterpret_cast<const KUiObjAtRegion*>(uStack);
        split = *reinterpret_cast<const KUiItemSplitInfo*>(nSplit);
        return 0;
    });
    core.Answer(GDI_CANPLACE_EQUIPROOM, 1);
    const int header[3] = {-1, 120000002, 0};
    // The 3 of 3000 lands in m_nValue6, the field that held 12 in the decoding test, and comes
    // back as the search's nCount and the split's nNum.
    const int details[3] = {-2, 6001147, 3000};
    KUiAutoPlay::PriUpdateTaskInfo(header);
    KUiAutoPlay::PriUpdateTaskInfo(details);
    Window().m_nDTStep = 7;
    TickAt(core, 1000);
    // The split takes the number that the search returned, 5, and not the item's dwID of 70; the
    // place comes from Found.
    EXPECT_EQ(stack.Obj.uId, 5u);
    EXPECT_EQ(stack.Region.h, 2);
    EXPECT_EQ(stack.Region.v, 3);
    EXPECT_EQ(split.nNum, 3);
    EXPECT_EQ(split.bAuto, 2);
    EXPECT_EQ(Window().m_nDTStep, 7);

    bSplit = true;
    TickAt(core, 1012);
    // Here it is the dwID that is kept, not the returned 9.
    EXPECT_EQ(Window().m_nDTSaveID, 77);
    EXPECT_EQ(Window().m_nDTStep, 8);
}

using AutoHome = AutoPlayFixture;

TEST_F(AutoHome, InTownItStoresWalksToThePotionSellerAndBuys)
{
    TickingCore core;
    core.bFighting = false;
    EXPECT_CALL(core, SceneMapOperation(GSMOI_GET_MAPIDX, ::testing::_, ::testing::_))
        .WillRepeatedly(::testing::Return(1));
    tagPOINT walkedTo{};
    std::string talkedTo;
    KAutoItemSample bought;
    core.OnOperation(GOI_AUTOPLAY_STEP, [&](uintptr_t uStep, intptr_t nParam) -> intptr_t {
        if (uStep == AUTO_GO_TO_POINT)
            walkedTo = *reinterpret_cast<const tagPOINT*>(nParam);
        if (uStep == AUTO_FIND_DIALOG_NPC)
            talkedTo = reinterpret_cast<const char*>(nParam);
        if (uStep == AUTO_BUY_UP_TO)
            bought = *reinterpret_cast<const KAutoItemSample*>(nParam);
        // The walk is the one step that reports success; the rest answer 0.
        return uStep == AUTO_GO_TO_POINT;
    });
    UiHome& home = Window().m_HomePad;
    home.m_BuyCK[0].CheckButton(true);
    // 72 calls bring the trip as far as waiting for the seller's dialogue.
    for (int i = 0; i < 12 * 6; ++i)
        home.SBreathe();
    const std::vector<unsigned> steps = core.Steps();
    EXPECT_THAT(steps, Contains(AUTO_STORE_WANTED));
    // To where the sample's server has him stand.
    EXPECT_EQ(walkedTo.x, testbed::kPotionSellerSpot.x);
    EXPECT_EQ(walkedTo.y, testbed::kPotionSellerSpot.y);
    EXPECT_EQ(talkedTo, testbed::kPotionSellerName);
    EXPECT_EQ(home.m_StepNo, 7);

    KUiQuestionAndAnswer seller{.Question = "?", .Answer = {{"Bye"}, {}}};
    // The answer has to be in the game's own encoding to be recognised. It stands second, so
    // choosing index 1 shows that the text was matched and not the first answer taken.
    SetField(seller.Answer[1].AnswerText, Utf8ToTcvn3("Giao dịch"));
    seller.Answer[1].AnswerLen = -1;
    KUiMsgSel::OpenWindow(&seller);
    for (int i = 0; i < 24; ++i)
        home.SBreathe();
    EXPECT_THAT(core.operations, Contains(CoreCall{GOI_QUESTION_CHOOSE, 0, 1}));
    EXPECT_EQ(bought.nGenre, 1);
    EXPECT_EQ(bought.nDetail, 0);
    EXPECT_EQ(bought.nLevel, 5);
    EXPECT_EQ(bought.nCount, 10);
}

} // namespace

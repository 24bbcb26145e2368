/*
 * Checks how the core starts with good, odd and absent tables, and how the image helpers step
 * frames and fill bars. Tests on CoreFixture write tables to the store and then call StartCore,
 * while the bare one gets the shell without any tables and releases it itself. The image tests
 * need no core, only a clock moved by hand.
 */
#include "base/text/Literals.h"
#include "core/missile/KMissle.h"
#include "core/shell/KCore.h"
#include "core/shell/UiImageRef.h"
#include "host/app/Clock.h"
#include "host/device/Log.h"
#include "net/login/KLoginLogic.h"
#include "scene/place/KScenePlaceC.h"
#include "tests/support/core/CoreFixture.h"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

using CoreStart = CoreFixture;

TEST_F(CoreStart, TheSampleStartsWithoutComplaint)
{
    // Each message box shown during the start becomes a failure that carries its own text.
    for (const auto& box : host::ShownMessageBoxes())
        ADD_FAILURE() << box.text;
    EXPECT_EQ(g_pCoreShell->GetProtocolSize(250), -1);
    EXPECT_EQ(g_pCoreShell->SceneMapOperation(GSMOI_GET_MAPIDX), -1);
}

TEST_F(CoreStart, TableRowsOutOfRangeAreSkipped)
{
    // The tables have to be in the store before StartCore reads them. The row with skill 0 must
    // not replace 53 for the bare hand, and the rows with particular type 20 and skill 2500 are
    // out of range and leave 0 behind.
    m_store.Put(R"(\settings\武器物理攻击对照表.txt)"_gbk,
                "PhysicsSkillID\tDetailType\tParticularType\n"
                "53\t-1\t0\n0\t-1\t0\n7\t1\t3\n8\t1\t20\n2500\t0\t1\n9\t2\t1\n");
    m_store.Put(R"(\settings\AdjustColor.txt)", "RED\tGREEN\n300\t2\n");
    m_store.Put(R"(\settings\Missles.txt)", "MissleId\n0\n700\n699\n");
    StartCore();

    EXPECT_EQ(g_GetWeaponSkill(-1, -1), 53);
    EXPECT_EQ(g_GetWeaponSkill(1, 3), 7);
    EXPECT_EQ(g_GetWeaponSkill(1, 20), 0);
    EXPECT_EQ(g_GetWeaponSkill(0, 1), 0);
    // Each colour part keeps its low eight bits: 300 becomes 2C. The absent blue column counts as
    // 0.
    EXPECT_THAT(g_pAdjustColorTab, ElementsAre(0xFF2C0200));
    // 699 is the last usable missile id; the row with 700 is skipped without stopping the rows
    // after it.
    EXPECT_EQ(g_MisslesLib[699].m_nMissleId, 699);
}

using BareCore = SceneFixture;

TEST_F(BareCore, SurvivesEveryIdWithoutAnyTable)
{
    iCoreShell& core = *CoreGetShell();
    ASSERT_FALSE(host::ShownMessageBoxes().empty());
    EXPECT_EQ(host::ShownMessageBoxes()[0].text, "[SKILL]CAN NOT LOAD \\settings\\Skills.txt \n");

    // The ids are sent through every entry point, also as the second parameter where that one
    // selects an action. Apart from the two results below, the test is that nothing crashes.
    for (unsigned uId = 0; uId <= 102; ++uId) {
        core.GetGameData(uId);
        core.OperationRequest(uId);
        core.OperationRequest(GOI_AUTOPLAY_STEP, uId);
        core.OperationRequest(GOI_SOME_COMMAND, uId);
        core.SceneMapOperation(uId);
        core.TeamOperation(uId);
        core.TongOperation(uId);
        core.TongOperation(GTOI_TONG_ACTION, 0, uId);
        core.Breathe();
    }
    EXPECT_EQ(core.OperationRequest(0), 0);
    EXPECT_EQ(core.OperationRequest(88), 0);

    core.Release();
    g_ScenePlace.Terminate();
    g_LoginLogic.Shutdown();
}

TEST(UiImageRef, StepsOneFrameACallAndReportsTheEndOfTheCycle)
{
    host::UseManualClock();
    KUiImageRef image;
    IR_InitUiImageRef(image);
    image.nNumFrames = 3;
    image.nInterval = 100;
    image.nFlipTime = IR_GetCurrentTime();

    host::AdvanceClock(250ms);
    EXPECT_EQ(IR_GetRemainTime(1000, image.nFlipTime), 750u);
    // After 250 ms two flips of 100 ms are due. Each call makes one of them, so late frames are
    // caught up and not skipped, and the third call has only 50 ms left and stays on frame 2.
    for (const int nFrame : {1, 2, 2}) {
        EXPECT_FALSE(IR_NextFrame(image));
        EXPECT_EQ(image.nFrame, nFrame);
    }
    // This completes the third interval, so the frame wraps to 0 and the call reports the end of
    // the cycle.
    host::AdvanceClock(50ms);
    IR_UpdateTime();
    EXPECT_TRUE(IR_NextFrame(image));
    EXPECT_EQ(image.nFrame, 0);
}

TEST(UiImageRef, ABarFillsFromItsSide)
{
    // Fashions 0 to 3 fill from the left, right, top and bottom. For 30 of 100 the width of 200
    // gives 60, so from the right the bar starts at 200 - 60 = 140; the height of 20 gives 6. A
    // negative part leaves an empty rectangle.
    const struct {
        int nFashion, nPart;
        std::array<int, 4> rect;
    } cases[] = {{0, 30, {0, 0, 60, 20}},   {1, 30, {140, 0, 200, 20}}, {2, 30, {0, 0, 200, 6}},
                 {3, 30, {0, 14, 200, 20}}, {1, 100, {0, 0, 200, 20}},  {1, -1, {0, 0, 0, 0}}};
    for (const auto& c : cases) {
        KUiImagePartRef bar{{}, 200, 20, c.nFashion};
        IR_UpdateImagePart(bar, c.nPart, 100);
        EXPECT_EQ((std::array{bar.oImgLTPos.nX, bar.oImgLTPos.nY, bar.oImgRBPos.nX, bar.oImgRBPos.nY}), c.rect);
    }
}

} // namespace

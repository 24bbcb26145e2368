/*
 * Plays touches on the move stick and the skill slots and checks the commands, flags and pixels
 * that result. Beat runs the game on between touches, and Sent then reads the recorded commands of
 * one type. ClearRecords starts a fresh count, so where it stands decides which commands a check
 * sees. A finger is named by the last argument of a touch, with 1 for the second one, and it stays
 * down until its own TouchUp.
 */
#include "tests/ui/hud/HudFixture.h"

#include "core/shell/UiGlobals.h"
#include "host/render/TextureCache.h"
#include "scene/draw/W9Client.h"
#include "ui/dialog/KUiOptions.h"

using host::Vec2;
using testbed::kArrival;

namespace {

constexpr uint32_t kBoarId = 77;
// In a skill command this x says that y holds the target's id and not a map coordinate; an aimed
// cast carries a map point in the same two fields.
constexpr int kAtTarget = -1;

using MoveStick = HudFixture;
using SkillStick = HudFixture;

class WideScreen : public HudFixture {
protected:
    WideScreen() : HudFixture(1600, 720) {}
};

TEST_F(MoveStick, AHeldStickSendsOneMoveATickAndAStopOnRelease)
{
    TouchDown(kThumb);
    Beat(2);
    EXPECT_TRUE(Sent<NPC_WALK_COMMAND>().empty()) << "the knob is still at the centre";

    TouchMove(kThumb + Vec2(60, 0));
    Beat(10);
    EXPECT_EQ(Sent<NPC_WALK_COMMAND>().size(), 10u);
    EXPECT_GT(Hero().GetMpsPos().x, kArrival.x);
    EXPECT_TRUE(g_bIsForceUseCustomSkill);

    TouchDown(kThumb + Vec2(0, 50), 1);
    TouchUp(kThumb + Vec2(0, 50), 1);
    EXPECT_TRUE(KUiSkillControl::IsMoveJoystickHeld()) << "a second finger neither takes over nor lets go";

    ClearRecords();
    // Read before the lift, because the stop command must name the place where the hero stood at
    // that moment.
    const tagPOINT stop = Hero().GetMpsPos();
    TouchUp(kThumb);
    Beat(3);
    const auto stops = Sent<NPC_RUN_COMMAND>();
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ((tagPOINT{stops[0].nMpsX, stops[0].nMpsY}), stop);
    EXPECT_TRUE(Sent<NPC_WALK_COMMAND>().empty());
    EXPECT_FALSE(g_bIsForceUseCustomSkill);
}

TEST_F(MoveStick, TheKnobGivesTheDestination)
{
    // Three times the drag; the map's y runs down and counts double. The knob travels 100 at most.
    const std::pair<Vec2, tagPOINT> cases[] = {
        {{10, 2}, {30, 0}},    {{10, -2}, {30, 0}},      {{20, 10}, {60, -60}}, {{3, 20}, {0, -120}},
        {{-30, -5}, {-90, 0}}, {{-20, -20}, {-60, 120}}, {{-4, -30}, {0, 180}}, {{250, 0}, {300, 0}},
    };
    // The smaller part of a drag counts only when it is large enough: (20, 10) gives 20 * 3 = 60
    // and -(10 * 3 * 2) = -60, but (10, 2) gives (30, 0) and not (30, -12). With (250, 0) the knob
    // stops at 100, so the walk is 300.
    for (const auto& [drag, offset] : cases) {
        Beat(4);
        ClearRecords();
        const tagPOINT from = Hero().GetMpsPos();
        TouchDown(kThumb);
        TouchMove(kThumb + drag);
        StepFrames(2);
        TouchUp(kThumb + drag);
        const auto walks = Sent<NPC_WALK_COMMAND>();
        ASSERT_EQ(walks.size(), 1u);
        EXPECT_NEAR(walks[0].nMpsX - from.x, offset.x, 1) << drag.x << "," << drag.y;
        EXPECT_NEAR(walks[0].nMpsY - from.y, offset.y, 2) << drag.x << "," << drag.y;
    }
}

TEST_F(MoveStick, RestsWhilePausedOrBusyAndTakesOnlyItsOwnArea)
{
    EXPECT_TRUE(KUiSkillControl::IsTouchOnMoveJoystick({10, 0}));
    EXPECT_FALSE(KUiSkillControl::IsTouchOnMoveJoystick({9, 0}));
    EXPECT_FALSE(KUiSkillControl::IsTouchOnMoveJoystick({800, 450}));

    TouchDown(kThumb);
    TouchMove(kThumb + Vec2(60, 0));
    // The shorter pause comes second and must not cut the longer one short.
    KJoystickMove::PauseMoveForMs(300);
    KJoystickMove::PauseMoveForMs(10);
    Beat(5);
    g_UiBase.SetStatus(UIS_S_SITDOWN_SALE);
    Beat(5);
    EXPECT_TRUE(Sent<NPC_WALK_COMMAND>().empty());

    g_UiBase.SetStatus(UIS_S_IDLE);
    KUiOptions::GetSelf()->Show();
    Beat(2);
    EXPECT_TRUE(Sent<NPC_WALK_COMMAND>().empty());

    KUiOptions::CloseWindow();
    Beat(2);
    EXPECT_FALSE(Sent<NPC_WALK_COMMAND>().empty());

    // The panel goes while the finger is still on the stick, so closing must itself end the hold.
    KUiSkillControl::CloseWindow(true);
    ClearRecords();
    Beat(2);
    TouchUp(kThumb);
    EXPECT_TRUE(Sent<NPC_WALK_COMMAND>().empty());
    EXPECT_FALSE(g_bIsForceUseCustomSkill) << "or the route follower would never move again";
}

TEST_F(SkillStick, ASecondFingerCastsWhileWalkingAndTheWalkResumes)
{
    Assign(testbed::kFireBall, 1);
    Assign(testbed::kSparkRing, 2);
    Assign(testbed::kIceDarts, 3);
    AddEnemy(kBoarId, 120, 60);
    // The slice starts at the right and opens anticlockwise.
    const Vec2 inSlice = SlotPoint(2) + Vec2(12, 36);
    // Taken before any cast, as the measure for two later looks at the same point, which lies
    // atan(36 / 12), about 72 degrees, round from the right.
    const host::Color ready = PixelAt(inSlice);

    TouchDown(kThumb);
    TouchMove(kThumb + Vec2(40, 0));
    Beat(2);
    TouchDown(SlotPoint(2), 1);
    TouchUp(SlotPoint(2), 1);
    const auto casts = Sent<NPC_SKILL_COMMAND>();
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(std::tuple(int{casts[0].nSkillID}, int{casts[0].nMpsX}, int{casts[0].nMpsY}),
              std::tuple(int{testbed::kSparkRing}, kAtTarget, int{kBoarId}));

    // The cast holds the walk back for at least these two beats; after fifteen more the first
    // finger, still down, is walking the hero again.
    ClearRecords();
    Beat(2);
    EXPECT_TRUE(Sent<NPC_WALK_COMMAND>().empty());
    SaveUiScreenshot("hud-cooldown");
    EXPECT_FALSE(ColorNear(PixelAt(inSlice), ready, 20));
    Beat(15);
    EXPECT_FALSE(Sent<NPC_WALK_COMMAND>().empty());

    TouchDown(SlotPoint(2), 1);
    TouchUp(SlotPoint(2), 1);
    EXPECT_TRUE(Sent<NPC_SKILL_COMMAND>().empty()) << "it is still cooling down";
    TouchUp(kThumb);
    Beat(40);
    EXPECT_FALSE(Panel().GetSlotStick(2)->IsCoolingDown());
    EXPECT_TRUE(ColorNear(PixelAt(inSlice), ready, 20));
}

TEST_F(SkillStick, ADragAimsAndFiresUntilTheFingerLifts)
{
    Assign(testbed::kIceDarts, 2);
    TouchDown(SlotPoint(2));
    TouchMove(SlotPoint(2) + Vec2(30, 40));
    SaveUiScreenshot("hud-aim");
    Beat(30);
    EXPECT_TRUE(g_W9Client->m_IsControlingSkill);

    // The skill reaches 360, and the knob travels 100.
    const auto casts = Sent<NPC_SKILL_COMMAND>();
    ASSERT_GE(casts.size(), 2u);
    EXPECT_LE(casts.size(), 3u);
    // The drag is 30 and 40 of the knob's 100, so the aim is 360 * 0.3 = 108 across and 360 * 0.4
    // = 144 up, negative on the map. Unlike a walk, the y is not doubled here.
    EXPECT_NEAR(casts[0].nMpsX - kArrival.x, 108, 2);
    EXPECT_NEAR(casts[0].nMpsY - kArrival.y, -144, 2);

    TouchUp(SlotPoint(2) + Vec2(30, 40));
    ClearRecords();
    Beat(30);
    EXPECT_TRUE(Sent<NPC_SKILL_COMMAND>().empty());
    EXPECT_FALSE(g_W9Client->m_IsControlingSkill);
    EXPECT_FALSE(KJoystickMove::IsBlockedBySkill());
    EXPECT_FALSE(g_bIsForceUseCustomSkill);
}

TEST_F(SkillStick, TheMainSkillAttacksOnUntilTheMoveStickIsTouched)
{
    // The farther enemy is added first, so the boar is chosen for being nearer and not for coming
    // first.
    AddEnemy(kBoarId + 1, -400, 0);
    const KNpc& boar = AddEnemy(kBoarId, 150, 0);
    Hero().m_FightMode = false;
    Tap(SlotPoint(0));
    EXPECT_EQ(Hero().m_nPeopleIdx, 0);

    Hero().m_FightMode = true;
    Tap(SlotPoint(0));
    EXPECT_EQ(Hero().m_nPeopleIdx, boar.m_Index);
    // No finger is down here: one tap on slot 0 keeps the blows coming.
    Beat(70);
    const auto blows = Sent<NPC_SKILL_COMMAND>();
    ASSERT_GE(blows.size(), 2u);
    EXPECT_EQ(std::pair(int{blows[0].nSkillID}, int{blows[0].nMpsY}), std::pair(kFist, int{kBoarId}));
    EXPECT_TRUE(g_W9Client->m_IsControlingSkill);

    Tap(kThumb);
    ClearRecords();
    Beat(30);
    EXPECT_TRUE(Sent<NPC_SKILL_COMMAND>().empty());
    EXPECT_FALSE(g_W9Client->m_IsControlingSkill);
}

TEST_F(SkillStick, AShortRangeSkillOnAnotherSlotStrikesOnce)
{
    AddEnemy(kBoarId, 50, 0);
    Tap(SlotPoint(1));
    Beat(60);
    EXPECT_EQ(Sent<NPC_SKILL_COMMAND>().size(), 1u);
}

TEST_F(WideScreen, EverySlotIsOnTheScreenAndTheKnobIsRound)
{
    // The box is the 1600 by 720 screen less 52 on each side: 1600 - 104 = 1496 and 720 - 104 =
    // 616.
    for (int nSlot = 0; nSlot < IMMEDIA_SKILL_NUM; ++nSlot)
        EXPECT_TRUE(host::Rect(52, 52, 1496, 616).Contains(SlotPoint(nSlot))) << nSlot;
    SaveUiScreenshot("hud-wide");

    const auto pWhite = host::TextureCache::Get().Load("PWRM_Ui/1x1.png");
    host::Sprite& icon = *Panel().GetSlotButton(0)->m_pImage;
    icon.SetTexture(pWhite);
    icon.SetScale(144);
    // Scaled to 144, the square reaches 72 each way, so both points lie in it. The first is 55
    // from the centre and stays; the second is 55 * 1.414, about 78, away and must be cut off by
    // the round shape.
    EXPECT_TRUE(ColorNear(PixelAt(SlotPoint(0) + Vec2(55, 0)), host::kWhite));
    EXPECT_FALSE(ColorNear(PixelAt(SlotPoint(0) + Vec2(55, 55)), host::kWhite, 30));
}

} // namespace

/*
 * Casts skills around the hero and follows their missiles tick by tick through flight, collision,
 * events, their end and drawing. Missile and skill rows are given as short texts, a cast creates
 * missiles from them, and Tick moves them; places are read as offsets from the arrival spot. Row 1
 * is normally the missile under test and row 2 a motionless child that events leave behind, so the
 * size of MissleSet tells how often an event fired. The last test uses the sample skills of the
 * test data instead of rows.
 */
#include "core/npc/KNpcSet.h"
#include "core/world/KSubWorld.h"
#include "scene/draw/SceneView.h"
#include "scene/place/KScenePlaceC.h"
#include "tests/support/core/SkillFixture.h"

#include <fmt/format.h>

namespace {

class Missile : public SkillFixture {
protected:
    // Casts skill 1 from the hero at a point 200 pixels in +y; a blank row flies 10 pixels a tick.
    // Earlier missiles are removed first, so a reference from a previous call must not be read as
    // that missile any more.
    static KMissle& Launch(const std::string& missle, const std::string& skill = {})
    {
        RemoveMissles();
        UseMissle(1, missle);
        UseSkills({skill, "MisslesForm=6 ChildSkillId=2"});
        UseMissle(2, "MoveKind=0 LifeTime=100");
        CastAt(1, 0, 200);
        return *Missles().at(0);
    }
};

// Eight frames in one direction at one tick each. A missile that ends keeps its slot while this
// plays.
constexpr const char* kBurst = R"( AnimFile3=\spr\skill\burst_fire.spr AnimFileInfo3=8,1,1 )";

} // namespace

TEST_F(Missile, CrossesARegionEdgeHitsFiresItsEventAndFreesItsSlot)
{
    // The hero's region ends 256 pixels to the right.
    UseMissle(1, std::string("Speed=20 CollidRange=1 DmgRange=1 ColVanish=1") + kBurst);
    UseMissle(2, "MoveKind=0 LifeTime=3");
    UseSkills({"CollideEvent=1 CollidSkillId=2 ByMissle=1", "MisslesForm=6 ChildSkillId=2"});
    // The target stands 350 pixels away. At 280 the gap of 70 is still too wide for range 1, at
    // 300 the gap of 50 is a hit.
    ASSERT_TRUE(Skill(1).Cast(Hero().m_Index, SKILL_SPT_TargetIndex, AddEnemy(1, 350, 0).m_Index));
    const KMissle& missle = *Missles().at(0);

    Tick(14);
    EXPECT_EQ(Offset(missle), Point(280, 0));
    EXPECT_NE(missle.m_nRegionId, Hero().m_RegionIndex);
    EXPECT_EQ(SubWorld.m_Region[missle.m_nRegionId].m_MissleList.GetHead(), &missle.m_Node);

    Tick();
    EXPECT_EQ(missle.m_eMissleStatus, MS_DoVanish);
    ASSERT_EQ(MissleSet.GetCount(), 2);
    // ByMissle=1 starts the child where the missile hit and not at its caster.
    EXPECT_EQ(Offset(*Missles()[1]), Point(300, 0));

    Tick(7);
    EXPECT_EQ(MissleSet.GetCount(), 1) << "its burst still plays";
    Tick(3);
    EXPECT_EQ(MissleSet.GetCount(), 0);
    // The reference points into the missile array, so the node can still be looked at once the
    // slot is free.
    EXPECT_FALSE(missle.m_Node.IsLinked());
}

TEST_F(Missile, EachKindMovesItsOwnWay)
{
    // Speed=40 moves only 32 pixels a tick, 160 in 5 ticks. WaitTime=5 leaves two of 7 ticks for
    // flying, 2 * 10 = 20. The curved kinds keep fractions of 1/1024 pixel between ticks and round
    // down: 300 + 915 = 1215 gives 1, where each step alone would give 0, and -6000 - 6039 =
    // -12039 gives -12.
    const struct {
        std::string missle;
        std::string skill;
        int nTicks;
        Point expected;
    } cases[] = {
        {"MoveKind=0", "", 5, {0, 0}},
        {"Speed=40", "", 5, {0, 160}},
        {"", "WaitTime=5", 7, {0, 20}},
        {"", "@missle_speed_v=3", 5, {0, 15}},
        {"MoveKind=100", "", 14, {0, 60}},
        {"MoveKind=8", "MisslesForm=2", 5, {0, 50}},
        // 480 times the chord from step 51 to step 52, (-33, 94), in 1/1024 pixel
        {"MoveKind=3", "", 1, {-16, 44}},
        // 60 times (-100, 5), then 61 times (-99, 15)
        {"MoveKind=4 Param2=1", "", 2, {-12, 1}},
        {"MoveKind=20", "Param1=50", 1, {0, 0}},
    };
    for (const auto& [row, skill, nTicks, expected] : cases) {
        const KMissle& missle = Launch(row, skill);
        Tick(nTicks);
        EXPECT_EQ(Offset(missle), expected) << row << ' ' << skill;
    }
}

TEST_F(Missile, AFollowerTakesAimAtAgeEight)
{
    KNpc& target = AddEnemy(1, 0, 250);
    UseMissle(1, "MoveKind=5");
    UseSkills({""});
    Skill(1).Cast(Hero().m_Index, SKILL_SPT_TargetIndex, target.m_Index);
    // This puts the target level with the missile's place after 8 ticks, so the first aimed step
    // goes straight sideways, from (0, 80) to (-10, 80).
    target.HurtAutoMove(testbed::kArrival.x - 200, testbed::kArrival.y + 80);

    Tick(8);
    EXPECT_EQ(Offset(*Missles()[0]), Point(0, 80));
    Tick();
    EXPECT_EQ(Offset(*Missles()[0]), Point(-10, 80));
}

TEST_F(Missile, AParabolaComesDownOnItsPoint)
{
    // 200 pixels at 10 a tick make 20 ticks of flight. Zacc=2048 is 2 pixels per tick squared in
    // units of 1/1024, so half way up the missile has climbed 2 * 10 * 10 / 2 = 100.
    const KMissle& missle = Launch("MoveKind=7 Zacc=2048 LifeTime=50 MissleHeight=0");
    Tick(10);
    EXPECT_EQ(missle.m_nCurrentMapZ, 100);
    Tick(10);
    EXPECT_EQ(missle.m_eMissleStatus, MS_DoVanish);
    EXPECT_EQ(Offset(missle), Point(0, 200));

    // Without speed there is no flight time to work the climb out from, and it stays 0.
    EXPECT_EQ(Launch("MoveKind=7 Zacc=2048 Speed=0").m_nHeightSpeed, 0);
}

TEST_F(Missile, BarriersStopAllButTheSkillsThatPassWalls)
{
    g_ScenePlace.SetObstacle(testbed::kArrival.x, testbed::kArrival.y + 70, Obstacle_Normal);
    // The burst keeps the stopped missile in its slot, so its place can still be read three ticks
    // after it met the wall.
    const KMissle& stopped = Launch(kBurst);
    Tick(10);
    EXPECT_EQ(stopped.m_eMissleStatus, MS_DoVanish);
    EXPECT_EQ(Offset(stopped), Point(0, 70));

    KMissle& passing = Launch("");
    // The pass through walls depends on the skill's number, so it is set before the first tick.
    passing.m_nSkillId = 1486;
    Tick(10);
    EXPECT_EQ(Offset(passing), Point(0, 100));
}

TEST_F(Missile, EventsFireOnTheirTicks)
{
    // The missile flies for 20 ticks and its children stay for 100, so after 25 ticks only
    // children are counted. A time of 6 fires four times, -1 on each of the 20 ticks and 0 once.
    // In the last row the later FlyEvent=0 overrides the earlier 1.
    const std::pair<std::string, int> cases[] = {
        {"FlyEventTime=6", 4}, {"FlyEventTime=0", 1}, {"FlyEventTime=-1", 20}, {"FlyEvent=0 VanishedEvent=1", 1}};
    for (const auto& [row, nEvents] : cases) {
        Launch("", "ByMissle=1 FlyEvent=1 FlySkillId=2 VanishedSkillId=2 " + row);
        Tick(25);
        EXPECT_EQ(MissleSet.GetCount(), nEvents) << row;
    }
}

TEST_F(Missile, EndsWhenItsLauncherLeaves)
{
    UseSkills({""});
    const int nCaster = AddEnemy(1, 50, 0).m_Index;
    Skill(1).Cast(nCaster, SKILL_SPT_TargetIndex, Hero().m_Index);
    Tick();
    NpcSet.Remove(nCaster);
    // Four ticks in all are far fewer than the 20 a blank row flies, so the missile did not just
    // run out of life.
    Tick(3);
    EXPECT_EQ(MissleSet.GetCount(), 0);
}

TEST_F(Missile, HitRangesAndLimits)
{
    uint32_t dwID = 0;
    // The distances lie close to the limits of the ranges: range 1 takes 40 and 64 but not -65,
    // range 2 also takes -65 and 72 but not -73.
    for (const int dx : {40, 64, -65, 72, -73, 100, -128})
        AddEnemy(++dwID, dx, 0);
    // A dying NPC and one at height 21 stand nearest of all, but neither is hit even with
    // unlimited ranges.
    AddEnemy(++dwID, 0, 10).m_Doing = do_death;
    AddEnemy(++dwID, 0, -10).m_Height = 21;

    const struct {
        int nCollide;
        int nDamage;
        std::string skill;
        int nHits;
    } cases[] = {
        {1, 1, "", 2},
        {2, 2, "", 4},
        {1, 4, "", 6},
        {0, 4, "", 0},
        {4, 0, "", 0},
        {2, 2, "@missle_firsttime2radius=3", 7},
        {2, 2, "@missle_hitcount=3", 3},
        {2, 2, "@missle_missrate=100", 0},
        {2, 2, "ClientSend=1", 0},
        {2, 2, "TargetEnemy=0 TargetSelf=1", 1},
        {INT32_MAX, INT32_MAX, "", 7},
    };
    // The collision range decides whether the missile goes off, the damage range whom it then
    // reaches. {1, 4} is set off by a near NPC and hits six; with either range at 0 nobody is hit.
    for (const auto& [nCollide, nDamage, skill, nHits] : cases) {
        KMissle& missle = Launch(fmt::format("MoveKind=0 CollidRange={} DmgRange={}", nCollide, nDamage), skill);
        EXPECT_EQ(missle.ProcessCollision(), nHits) << nCollide << ' ' << nDamage << ' ' << skill;
    }

    KMissle& narrow = Launch(R"(CollidRange=2 DmgRange=2 ColFollowTarget=1 AnimFile4=\a.spr)");
    narrow.m_nKnockBack = true;
    // With this row and knock-back, two calls together hit 2, where plain ranges of 2 hit four in
    // one call.
    EXPECT_EQ(narrow.ProcessCollision() + narrow.ProcessCollision(), 2);
    EXPECT_EQ(narrow.m_MissleRes.m_SkillSpecialList.size(), 1u) << "effects on one NPC do not stack";
}

TEST_F(Missile, DetonatesItsLaunchersMissilesNearby)
{
    // Template 2, times 256, within 50 pixels
    KMissle& missle = Launch("DmgRange=1", "@candetonate1=512,0,50");
    CastAt(2, 50, 0);
    CastAt(2, 51, 0);
    Skill(2).Cast(AddEnemy(1, 200, 0).m_Index, testbed::kArrival.x, testbed::kArrival.y);
    missle.ProcessCollision();

    // In order of launch: the detonating missile itself, one at 50 pixels that ends, one at 51
    // that is too far, and one that belongs to another launcher.
    std::vector<bool> ended;
    for (const KMissle* pMissle : Missles())
        ended.push_back(pMissle->m_eMissleStatus == MS_DoVanish);
    EXPECT_EQ(ended, (std::vector{false, true, false, false}));
}

TEST_F(Missile, AnEffectFollowsItsNpcOnTheGroundAndKeepsItsOwnHeight)
{
    KNpc& npc = AddEnemy(1, 100, 0);
    // The effect copies the place of its NPC while m_dwMatchID equals that NPC's id; on a mismatch
    // it stays where it was last drawn.
    KSkillSpecial effect{.m_nPX = 1, .m_nPY = 2, .m_nPZ = 7, .m_nNpcIndex = npc.m_Index, .m_dwMatchID = npc.m_dwID};
    effect.m_nEndTime = 100;
    const TMissleRes look{.nTotalFrame = 1, .nDir = 1, .nInterval = 1};
    KMisslePicture picture;

    effect.Draw(look, picture, 0);
    const tagPOINT point = npc.GetMpsPos();
    EXPECT_EQ(std::tuple(effect.m_nPX, effect.m_nPY, effect.m_nPZ), std::tuple(point.x, point.y + 1, 7));
    // The slot now holds somebody else.
    ++effect.m_dwMatchID;
    effect.Draw(look, picture, 1);
    EXPECT_EQ(std::tuple(effect.m_nPX, effect.m_nPY, effect.m_nPZ), std::tuple(point.x, point.y + 1, 7));
}

TEST_F(Missile, DrawsTheFrameOfItsDirectionAndAge)
{
    const std::vector<host::Color> colors{host::kRed, host::kGreen, host::kBlue, host::kWhite};
    PutSprite(R"(\spr\m.spr)", 40, 40, colors);
    const struct {
        std::string row;
        int nDir;
        int nAge;
        size_t nFrame;
    } cases[] = {
        {"AnimFileInfo2=4,2,2 LoopPlay=1", 15, 2, 1},
        {"AnimFileInfo2=4,2,2 LoopPlay=1", 16, 4, 2},
        {"AnimFileInfo2=4,2,2 LoopPlay=1", 62, 0, 0},
        {"AnimFileInfo2=4,1,1", 0, 15, 3},
        {"AnimFileInfo2=4,1,1 LoopPlay=1 SubLoop=1 SubStart=1 SubStop=3", 0, 4, 2},
    };
    // The info reads frames, directions, interval. 4,2,2 leaves two frames for each direction: 16
    // of 64 rounds to the second one, and age 4 / 2 = 2 wraps to its first frame, so frame 2
    // shows. Direction 62 rounds past the end and wraps to the first.
    for (const auto& [row, nDir, nAge, nFrame] : cases) {
        KMissleRes& res = Launch(R"(AnimFile2=\spr\m.spr )" + row).m_MissleRes;
        const KRPosition3 position{testbed::kArrival.x, testbed::kArrival.y, 0, 0, 0};
        g_SceneView.LookAt(position.nX, position.nY, 0);
        PaintUntilLoaded([&, nDir = nDir, nAge = nAge] { res.Draw(MS_DoFly, position, nDir, 20, nAge, false); });
        EXPECT_TRUE(ColorNear(ScreenPixel(810, 460), colors[nFrame])) << row << ' ' << nDir;
    }

    // None of these yields a frame to draw: no directions, more than 64, more directions than
    // frames, no interval, no frames, or negative values.
    for (const std::string info : {"4,0,1", "4,65,1", "130,65,1", "4,8,1", "4,1,0", "0,1,1", "-4,-1,-1"}) {
        KMissle& missle = Launch(fmt::format(
            R"(LoopPlay=1 AnimFile1={0} AnimFile2={0} AnimFileInfo1={1} AnimFileInfo2={1})", R"(\spr\m.spr)", info));
        missle.m_eMissleStatus = MS_DoFly;
        EXPECT_EQ(Paint([&] { missle.Paint(false); }), 0) << info;
    }
}

using SampleSkills = CoreFixture;

TEST_F(SampleSkills, LoadTheirLevelsAndAreDrawn)
{
    const int nHero = EnterWorld().m_Index;
    EXPECT_EQ(g_SkillManager.GetOrdinSkill(testbed::kFireBall, 3)->m_DamageAttribs[damageslot_fire],
              (KMagicAttrib{magic_firedamage_v, {30, 0, 42}}));

    const auto cast = [&](int nSkill, int dx, int dy) {
        g_SkillManager.GetOrdinSkill(nSkill, 1)->Cast(nHero, testbed::kArrival.x + dx, testbed::kArrival.y + dy);
    };
    cast(testbed::kFireBall, 200, 100);
    cast(testbed::kIceDarts, -200, 100);
    cast(testbed::kSparkRing, 0, 100);
    Tick(9);
    // The ball is one missile, the darts are 5 and the ring is 16.
    ASSERT_EQ(MissleSet.GetCount(), 1 + 5 + 16);
    PaintUntilLoaded(
        [] {
            // Index 0 both starts the walk and ends it; it never stands for a missile.
            for (int nIdx = MissleSet.GetNextIdx(0); nIdx != 0; nIdx = MissleSet.GetNextIdx(nIdx))
                Missle[nIdx].Paint(false);
        },
        MissleSet.GetCount());
    SaveScreenshot("sample-missiles");
}

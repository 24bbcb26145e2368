/*
 * Drives taps into the world through a scene and checks which calls reach a recording mock of the
 * core. The fixture registers the tap listener, and a test then stages what the core finds at the
 * tapped point before it sends the touch. Expectations are set ahead of TouchDown because the
 * calls they count are made during the touch. The interface status and the local player are
 * globals that the tap code and the tests share.
 */
#include "app/WorldTaps.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreParam.h"
#include "core/shell/QueryIds.h"
#include "core/shell/UiGlobals.h"
#include "tests/support/RecordingCoreShell.h"
#include "tests/support/SceneFixture.h"
#include "ui/hud/KJoystickMove.h"
#include "ui/shell/KUiBase.h"

namespace {

using testing::_;
using testing::DoAll;
using testing::Return;
using testing::SetArgReferee;

constexpr int kEnemy = 5;
/// Its own number, which the core also knows it by.
constexpr int kEnemyIndex = 1005;
constexpr uint32_t kFirstQuickSkill = 77;
/// (400, 300) up from the bottom left is (400, 600) down from the top left, where the core picks.
constexpr host::Vec2 kTapAt{400, 300};

class WorldTaps : public SceneFixture {
protected:
    WorldTaps() { ListenForWorldTaps(*g_W9Client); }

    /// Someone at the tap, whom the core sees as `relation`.
    void PutSomeoneUnderTheTap(int relation)
    {
        // The slot (5) and the index (1005) differ, so an expectation can tell which of the two a
        // call passes on.
        Npc[kEnemy].m_Index = kEnemyIndex;
        ON_CALL(m_core, FindSelectNPC(400, 600, relation_all, false, _, _))
            .WillByDefault([](int, int, int, bool, KUiPlayerItem* pPlayer, int&) {
                pPlayer->nIndex = kEnemy;
                return true;
            });
        ON_CALL(m_core, GetNPCRelation(kEnemy)).WillByDefault(Return(relation));
    }

    RecordingCoreShell m_core;
};

TEST_F(WorldTaps, ATapOnBareGroundLetsGoOfTheObjectAndHoldsTheAutoPlayButDoesNotWalk)
{
    EXPECT_CALL(m_core, GotoWhere).Times(0);
    EXPECT_CALL(m_core, FindSelectObject(400, 600, false, _, _)).WillOnce(Return(false));
    EXPECT_CALL(m_core, LockObjectAction(0));
    TouchDown(kTapAt);

    // ElementsAre with one entry also fails on any further recorded operation.
    EXPECT_THAT(m_core.operations, testing::ElementsAre(CoreCall{GOI_AUTOPLAY_STEP, AUTO_HOLD_OFF, 33}));
}

TEST_F(WorldTaps, ATapOnAGroundObjectLocksIt)
{
    // Argument 3 counts from zero, so the 12 goes into the first of the two wildcard parameters
    // and must come back in LockObjectAction.
    EXPECT_CALL(m_core, FindSelectObject(400, 600, false, _, _)).WillOnce(DoAll(SetArgReferee<3>(12), Return(true)));
    EXPECT_CALL(m_core, LockObjectAction(12));
    TouchDown(kTapAt);
}

TEST_F(WorldTaps, NothingIsAskedOfTheCoreWhileTheUserInterfaceIsBusy)
{
    g_UiBase.SetStatus(UIS_S_TRADE_PLAYER);
    EXPECT_CALL(m_core, FindSelectNPC).Times(0);
    EXPECT_CALL(m_core, LockObjectAction).Times(0);
    TouchDown(kTapAt);
    EXPECT_THAT(m_core.operations, testing::IsEmpty());
    // The status is global and outlives the fixture, so it is put back for the tests that follow.
    g_UiBase.SetStatus(UIS_S_IDLE);
}

TEST_F(WorldTaps, AnEnemyIsHitWithTheFirstQuickSkillAndTheStickRestsForASecondAfterTheLastTap)
{
    PutSomeoneUnderTheTap(relation_enemy);
    m_core.OnQuery(GDI_PLAYER_IMMED_ITEMSKILL, [](uintptr_t uParam, intptr_t) {
        ParamRef<KUiPlayerImmedItemSkill>(uParam).IMmediaSkill[0].uId = kFirstQuickSkill;
        return 0;
    });
    EXPECT_CALL(m_core, LockSomeoneUseSkill(kEnemy, kFirstQuickSkill)).Times(2).WillRepeatedly(Return(true));

    TouchDown(kTapAt);
    TouchUp(kTapAt);
    EXPECT_TRUE(KJoystickMove::IsBlockedBySkill());
    EXPECT_EQ(LocalPlayer().m_nPeapleIdx, kEnemy);
    // The second tap comes at 0.5 s. At 1.3 s the stick still rests, being 0.8 s after that tap,
    // and at 1.6 s it is free, 1.1 s after it.
    StepSeconds(0.5);
    TouchDown(kTapAt);
    TouchUp(kTapAt);
    StepSeconds(0.8);
    EXPECT_TRUE(KJoystickMove::IsBlockedBySkill());
    StepSeconds(0.3);
    EXPECT_FALSE(KJoystickMove::IsBlockedBySkill());
}

TEST_F(WorldTaps, ARefusedSkillLetsGoOfTheEnemy)
{
    PutSomeoneUnderTheTap(relation_enemy);
    EXPECT_CALL(m_core, LockSomeoneUseSkill(kEnemy, _)).WillOnce(Return(false));
    // No sequence is declared, so the two calls may come in either order.
    EXPECT_CALL(m_core, LockSomeoneAction(0));
    EXPECT_CALL(m_core, LockSomeoneAction(kEnemyIndex));
    TouchDown(kTapAt);
    EXPECT_FALSE(KJoystickMove::IsBlockedBySkill());
}

TEST_F(WorldTaps, SomeoneToTalkToIsLockedAndWalkedTo)
{
    PutSomeoneUnderTheTap(relation_dialog);
    EXPECT_CALL(m_core, LockSomeoneAction(kEnemy));
    // The lock by index is answered with false, and the tap is then expected to walk to the tapped
    // point.
    EXPECT_CALL(m_core, LockSomeoneAction(kEnemyIndex)).WillOnce(Return(false));
    EXPECT_CALL(m_core, GotoWhere(400, 600, 0));
    TouchDown(kTapAt);
    EXPECT_EQ(LocalPlayer().m_nPeapleIdx, kEnemy);
}

} // namespace

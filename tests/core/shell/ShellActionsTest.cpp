/*
 * Calls the core shell the way the windows do, with a started core and the hero standing in a
 * world, and compares the commands sent to the server byte by byte. Movement, skill use, talking,
 * team upkeep and plain requests end in m_sent, while queries fill records handed in by the
 * caller. Helper characters are placed at offsets from the hero, so expected positions are built
 * from kArrival. The notification handler also serves to answer questions the shell puts to the
 * windows, such as whether the storage is open.
 */
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/KCore.h"
#include "core/shell/KCoreShell.h"
#include "core/skill/KSkillManager.h"
#include "core/world/KSubWorld.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/TeamRecords.h"
#include "net/protocol/WindowRequests.h"
#include "tests/support/core/CoreFixture.h"

#include <gmock/gmock.h>

namespace {

using testbed::kArrival;
using testing::ElementsAre;

class ShellActions : public CoreFixture {
protected:
    void SetUp() override
    {
        // The core has to run before the world is entered, and every test relies on both.
        StartCore();
        EnterWorld();
    }

    template <PlainRecord Record>
    static Bytes Wire(const Record& record)
    {
        const ByteSpan bytes = RecordBytes(record);
        return {bytes.begin(), bytes.end()};
    }

    /// Answers its range.
    static int LearnFireBall()
    {
        // Fight mode, mana and the learnt skill are all set up first, so that a cast in the tests
        // is decided by distance.
        Hero().m_FightMode = true;
        Hero().m_CurrentMana = 1000;
        Hero().m_SkillList.Add(testbed::kFireBall, 1);
        return g_SkillManager.GetSkill(testbed::kFireBall, 1)->GetAttackRadius();
    }
};

TEST_F(ShellActions, ATapMovesOnceATickUnlessTheStorageIsOpen)
{
    // The player stands in the middle of the screen, where the ground is drawn at half height.
    EXPECT_TRUE(g_pCoreShell->GotoWhere(900, 500, MOVE_RUN));
    // The second tap falls in the same tick and is refused. Of the first, 100 to the right stays
    // 100, and 50 below the middle becomes 100 in the world because of the half height.
    EXPECT_FALSE(g_pCoreShell->GotoWhere(900, 500, MOVE_RUN));
    EXPECT_THAT(TakeSent(), ElementsAre(Wire(NPC_RUN_COMMAND{.nMpsX = kArrival.x + 100, .nMpsY = kArrival.y + 100})));

    Tick();
    // Answers yes to the question about the storage box, which blocks the tap.
    m_onNotify = [](const Notification& asked) { return asked.uParam == UI_STATUS_IS_STORE_BOX_SHOWN; };
    EXPECT_FALSE(g_pCoreShell->GotoWhere(900, 500, MOVE_WALK));
    m_onNotify = {};
    EXPECT_FALSE(g_pCoreShell->GotoWhere(900, 500, 3));
    // Neither refusal above used up the tick, so a valid tap still goes through.
    EXPECT_TRUE(g_pCoreShell->GotoWhere(900, 500, MOVE_WALK));
}

TEST_F(ShellActions, ATapWalksForAModeBelowZeroWhereAStepRefusesIt)
{
    m_sent.clear();
    EXPECT_TRUE(g_pCoreShell->GotoWhere(900, 500, -1));
    EXPECT_THAT(TakeSent(), ElementsAre(Wire(NPC_WALK_COMMAND{.nMpsX = kArrival.x + 100, .nMpsY = kArrival.y + 100})));
    // No tick passes between the tap and these steps, so Goto is not held back by the tap before
    // it.
    EXPECT_FALSE(g_pCoreShell->Goto(0, -1));
    EXPECT_TRUE(g_pCoreShell->Goto(0, MOVE_WALK));
}

TEST(ClampSkillAim, PullsAFarPointOntoItsLineAndLeavesANearOne)
{
    struct Case {
        int x, y, nRange, nWantX, nWantY;
    };
    // From (100, 100): 600 to the right, a 3-4-5 diagonal of 500, and the untouched cases.
    for (const Case c : {Case{700, 100, 300, 400, 100}, Case{400, 500, 250, 250, 300}, Case{-200, -300, 250, -50, -100},
                         Case{700, 100, 600, 700, 100}, Case{700, 100, 0, 700, 100}, Case{700, 100, -5, 700, 100}}) {
        int x = c.x, y = c.y;
        g_ClampSkillAimToRange(x, y, 100, 100, c.nRange);
        EXPECT_EQ(x, c.nWantX) << c.x << "," << c.y << " in " << c.nRange;
        EXPECT_EQ(y, c.nWantY) << c.x << "," << c.y << " in " << c.nRange;
    }
}

TEST_F(ShellActions, ACastAtAPointIsPulledIntoRange)
{
    const int nRange = LearnFireBall();
    // The cast at 700 shows pulling only if the skill's range is clearly shorter than that.
    ASSERT_LT(nRange, 690);

    // Pulling has its own limit: a point 701 away is refused outright, while one at 700 is pulled
    // back to nRange and sent.
    EXPECT_FALSE(g_pCoreShell->UseSkill(kArrival.x + 701, kArrival.y, testbed::kFireBall, SKILL_AIM_SELECTION));
    EXPECT_TRUE(g_pCoreShell->UseSkill(kArrival.x + 700, kArrival.y, testbed::kFireBall, SKILL_AIM_SELECTION));
    EXPECT_THAT(m_sent, ElementsAre(Wire(NPC_SKILL_COMMAND{
                            .nSkillID = testbed::kFireBall, .nMpsX = kArrival.x + nRange, .nMpsY = kArrival.y})));
}

TEST_F(ShellActions, ASelectedEnemyIsApproachedAndThenNamedByItsId)
{
    const int nRange = LearnFireBall();
    // The first enemy is one unit out of range, so the hero runs to where it stands; the second is
    // exactly in range and is cast at. The point (0, 0) plays no part while an enemy is selected.
    for (const auto& [dwID, nDistance] : {std::pair{7u, nRange + 1}, {8u, nRange}}) {
        LocalPlayer().m_nPeapleIdx = AddNpc(testbed::kBoar, dwID, nDistance, 0).m_Index;
        g_pCoreShell->UseSkill(0, 0, testbed::kFireBall, SKILL_AIM_SELECTION);
    }
    // A cast at a character is marked by -1 in nMpsX, and nMpsY then carries its id instead of a
    // coordinate.
    EXPECT_THAT(m_sent, ElementsAre(Wire(NPC_RUN_COMMAND{.nMpsX = kArrival.x + nRange + 1, .nMpsY = kArrival.y}),
                                    Wire(NPC_SKILL_COMMAND{.nSkillID = testbed::kFireBall, .nMpsX = -1, .nMpsY = 8})));
}

TEST_F(ShellActions, TheNearestDialogueNpcIsFoundAndTalkedTo)
{
    // The boar is nearer but is no dialogue character, and the elder on the hero's own spot is
    // passed over. That leaves two at the same distance of 150, where the lower index wins.
    AddNpc(testbed::kBoar, 5, 40, 0);
    AddNpc(testbed::kElder, 6, 0, 0);
    const int nFirst = AddNpc(testbed::kElder, 7, 150, 0).m_Index;
    const int nSecond = AddNpc(testbed::kElder, 8, -150, 0).m_Index;

    KUiPlayerItem found;
    int nKind = -1;
    ASSERT_TRUE(g_pCoreShell->FindSelectNPCEx(0, 0, 0, true, &found, nKind));
    EXPECT_EQ(found.nIndex, std::min(nFirst, nSecond));
    EXPECT_EQ(nKind, kind_dialoger);

    // The request takes the index, but the message carries the id, 7, in four bytes.
    OperationRequest(GOI_AUTOPLAY_STEP, AUTO_TALK_TO_NPC, nFirst);
    EXPECT_THAT(m_sent, ElementsAre(Bytes{117, 7, 0, 0, 0, 1, 0, 0, 0}));
}

TEST_F(ShellActions, ANoticeNeverTrustsItsFormat)
{
    // Only the first %s takes the text; every other sign in the line is shown as written. Notice
    // 24 has no entry, so nothing is shown for it.
    m_store.Put(R"(\Settings\EncodeTextUi.ini)", "[CoreShell]\nNotice20=%s met %s%n\nNotice0=100%d\n");
    OperationRequest(GOI_NOTICE_TO_PLAYER, 20, TextParam("An"));
    OperationRequest(GOI_NOTICE_TO_PLAYER, 0);
    OperationRequest(GOI_NOTICE_TO_PLAYER, 24);
    EXPECT_THAT(m_notices, ElementsAre("An met %s%n", "100%d"));
}

TEST_F(ShellActions, RequestsHaveTheirBytes)
{
    // Resizing fills the rest with zeros, which gives the fixed size of these messages.
    const auto padded = [](Bytes head, size_t size) {
        head.resize(size);
        return head;
    };
    OperationRequest(GOI_CHAT_FRIEND_ADD, TextParam("An"));
    // The name is ten a's and five b's, and the message keeps the first ten letters.
    OperationRequest(GOI_CHATROOM_CREATE, TextParam("aaaaaaaaaabbbbb"), 5);
    OperationRequest(GOI_SOME_COMMAND, SOME_COMMAND_DUEL_INVITE, TextParam("An"));
    // The mail id needs more than 32 bits, so the 2 in its fifth byte shows that the upper half is
    // sent as well.
    OperationRequest(GOI_MAIL_ACTION, ParamOf(KUiMailActionReq{mail_ui_act_compose, 0x0200000001}));

    EXPECT_THAT(m_sent, ElementsAre(padded({252, 38, 0, 7, 0, 0, 255, 'A', 'n'}, 39),
                                    padded({112, 0, 5, 0, 0, 0, 97, 97, 97, 97, 97, 97, 97, 97, 97, 97}, 38),
                                    Bytes{91, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 'n'},
                                    padded({106, 20, 6, 0, 0, 0, 1, 0, 0, 0, 2}, 34)));
    EXPECT_EQ(Hero().m_nState, PLAYER_MENU_STATE_MAIL);

    MAIL_UI_COMPOSE_C2S mail{.ProtocolType = 0};
    OperationRequest(GOI_MAIL_COMPOSE, ParamOf(mail));
    // The shell writes the message type into the caller's own record before sending, so the record
    // can be compared with the sent bytes.
    EXPECT_EQ(mail.ProtocolType, c2s_mailcompose);
    EXPECT_EQ(m_sent.back(), Wire(mail));
}

TEST_F(ShellActions, AnInvitationIsAnsweredWithTheValueAsItCame)
{
    const KUiPlayerItem inviter{.nIndex = 4};
    m_sent.clear();
    for (const intptr_t nAnswer : {1, 0, 2, -1})
        g_pCoreShell->TeamOperation(TEAM_OI_INVITE_RESPONSE, ParamOf(inviter), nAnswer);
    // Neither 2 nor -1 is an answer: an accept read into them would put the player in a team he did not choose.
    EXPECT_THAT(m_sent, ElementsAre(Wire(TEAM_REPLY_INVITE_COMMAND{.m_btResult = 1, .m_nIndex = 4}),
                                    Wire(TEAM_REPLY_INVITE_COMMAND{.m_btResult = 0, .m_nIndex = 4})));
}

TEST_F(ShellActions, TheCursorSkillIsNamedEvenBeforeItIsLearnt)
{
    const auto name = [] {
        std::string text;
        // The pair binds text by reference and copies it inside its constructor, after the query
        // has filled it, so the order of the two arguments does not matter.
        return std::pair(g_pCoreShell->GetGameData(GDI_LIVE_SKILL_BASE, ParamOf(text)), text);
    };
    LearnFireBall();
    LocalPlayer().m_nCursorSkillId = testbed::kFireBall;
    int nLevel = 0;
    // With 0 as first parameter the same query returns the skill's id and writes its level.
    EXPECT_EQ(g_pCoreShell->GetGameData(GDI_LIVE_SKILL_BASE, 0, ParamOf(nLevel)), testbed::kFireBall);
    EXPECT_EQ(nLevel, 1);
    const auto [nLearnt, learntName] = name();
    EXPECT_EQ(nLearnt, 1);
    EXPECT_FALSE(learntName.empty());

    LocalPlayer().m_nCursorSkillId = testbed::kIceDarts;
    // The name must be asked for before the level: the level query below finds the skill not
    // learnt, returns 0 and clears the cursor skill.
    const auto [nUnlearnt, unlearntName] = name();
    EXPECT_EQ(nUnlearnt, 1);
    EXPECT_FALSE(unlearntName.empty());
    EXPECT_NE(unlearntName, learntName);
    EXPECT_EQ(g_pCoreShell->GetGameData(GDI_LIVE_SKILL_BASE, 0, ParamOf(nLevel)), 0);
    EXPECT_EQ(LocalPlayer().m_nCursorSkillId, 0);
}

TEST_F(ShellActions, QueriesWorkOutWhatTheWindowsShow)
{
    Hero().m_CurrentPhysicsResist = 100;
    Hero().m_CurrentPhysicsResistMax = 50;
    Hero().m_TransLife = 2;
    KUiPlayerAttribute attributes;
    g_pCoreShell->GetGameData(GDI_PLAYER_RT_ATTRIBUTE, ParamOf(attributes));
    // The resistance of 100 is held to its maximum of 50, which two rebirths in m_TransLife raise
    // to 55.
    EXPECT_EQ(attributes.nPhyDef, 55);

    // Time is divided by 100 and rounded down, so 143999 gives 1439 and not 1440.
    SubWorld.m_dwCurrentTime = 143'999;
    KUiSceneTimeInfo scene;
    g_pCoreShell->SceneMapOperation(GSMOI_SCENE_TIME_INFO, ParamOf(scene));
    EXPECT_EQ(std::tuple(scene.nSceneId, scene.nGameSpaceTime), std::tuple(1, 1439));
    EXPECT_EQ(scene.szSceneName, std::string("Làng Tre"_tcvn));
}

TEST_F(ShellActions, ACaptainLeftAloneWaitsAndAMemberLeftAloneLeaves)
{
    constexpr uint32_t kMate = 50, kStranger = 51, kAway = 77, kOtherCaptain = 99;
    // The decision depends on who stands nearby, so the mate and a stranger are real characters in
    // the world.
    Hero().m_FightMode = true;
    KNpc& mate = AddNpc(-1, kMate, 100, 0);
    AddNpc(-1, kStranger, -100, 0);
    LocalPlayer().m_cTeam.m_nFlag = 1;

    // A captain with a mate near invites the stranger, even if an invitation is waiting. Without
    // the mate he does nothing, though others stand around him, unless there is an inviter to
    // accept. A member stays while a mate is near and leaves otherwise.
    const struct {
        bool bCaptain;
        bool bMateNearby;
        int nInviter;
        Bytes sent; ///< The id of each message sent.
    } cases[] = {
        {true, false, 0, {}},
        {true, true, 0, {c2s_teaminviteadd}},
        {false, true, 0, {}},
        {false, false, 0, {c2s_teamapplyleave}},
        {true, false, 7, {c2s_teamreplyinvite}},
        {true, true, 7, {c2s_teaminviteadd}},
    };
    for (const auto& c : cases) {
        // Changing the id makes the mate absent without removing the character, so he then counts
        // as someone outside the team.
        mate.m_dwID = c.bMateNearby ? kMate : kAway;
        g_Team.m_nCaptain = static_cast<int>(c.bCaptain ? Hero().m_dwID : kOtherCaptain);
        // -1 marks an empty place. The captain is kept apart from the members, so the hero is
        // listed here only when someone else leads.
        g_Team.m_nMember.fill(-1);
        g_Team.m_nMember[0] = static_cast<int>(kMate);
        g_Team.m_nMember[1] = c.bCaptain ? -1 : static_cast<int>(Hero().m_dwID);

        OperationRequest(GOI_AUTOPLAY_STEP, AUTO_KEEP_TEAM, c.nInviter);
        Bytes ids;
        // The first byte of a message is its command id, which is all the cases compare.
        for (const Bytes& message : TakeSent())
            ids.push_back(message[0]);
        EXPECT_EQ(ids, c.sent) << c.bCaptain << c.bMateNearby << c.nInviter;
    }
}

} // namespace

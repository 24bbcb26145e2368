/*
 * Drives the windows in which an NPC asks the player something, and checks which answer bytes
 * leave for the server and at what moment. Most tests use DialogFixture: Ask puts up a question, a
 * tap or a direct call picks an answer, and TakeAnswers hands over what was sent and forgets it,
 * so a later check sees new answers only. In the expected three bytes the second is the index of
 * the choice. The last test plays against the sample server, with a RecordingWorld noting each
 * message before the real world handles it.
 */
#include "base/text/Literals.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "testbed/sample/SampleWorld.h"
#include "tests/support/RecordingCoreShell.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "tests/ui/dialog/DialogFixture.h"
#include "ui/dialog/KUiMsgSel.h"
#include "ui/dialog/KUiMsgSel2.h"
#include "ui/dialog/UiGive.h"
#include "ui/dialog/UiShowPrize.h"
#include "ui/dialog/VUiMsgSelItem.h"
#include "widgets/list/KWndMessageButton.h"
#include "widgets/object/KMouseOver.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using NpcDialogue = DialogFixture;

TEST_F(NpcDialogue, AnswerGoesOutATickAfterTheWindowHides)
{
    Ask(UI_SELECTDIALOG, {"Where to?", "The village", "The forest"});
    KUiMsgSel* pDialogue = KUiMsgSel::GetIfVisible();
    ASSERT_NE(pDialogue, nullptr);
    EXPECT_TRUE(KUiMsgSel::FindQuestionString("Where"));
    // The question does not count as an answer: "The forest" is third in the list passed to Ask,
    // yet its index is 1, the same 1 that goes out in the bytes below.
    EXPECT_EQ(KUiMsgSel::FindSelAnswerStr("forest"), 1);

    const host::Vec2 row = CenterOf(*pDialogue->m_MsgScrollList.FindLabelBtn(1));
    TouchDown(row);
    TouchUp(row);
    EXPECT_EQ(KUiMsgSel::GetIfVisible(), nullptr);
    // No frame has been stepped since the release, so the window is already gone while its answer
    // is still waiting to be sent.
    EXPECT_THAT(TakeAnswers(), IsEmpty());
    StepFrames(3);
    EXPECT_THAT(TakeAnswers(), ElementsAre(Bytes{103, 1, 0}));
    // The question is over, so its answers are no longer found, and -1 cannot be mistaken for the
    // first answer, 0.
    EXPECT_EQ(KUiMsgSel::FindSelAnswerStr("forest"), -1);
}

TEST_F(NpcDialogue, ClosingRowSendsNothing)
{
    Ask(UI_SELECTDIALOG, {"Farewell."});
    // A question that brings no answers gets a closing row from the window itself. The text search
    // counts it as row 0, while the tap reaches its button through -1.
    EXPECT_EQ(KUiMsgSel::FindSelAnswerStr("Kết thúc đối thoại"_tcvn), 0);
    Tap(*KUiMsgSel::GetSelf()->m_MsgScrollList.FindLabelBtn(-1));
    EXPECT_EQ(KUiMsgSel::GetIfVisible(), nullptr);

    Ask(UI_SAYNEW, {"Farewell."});
    Tap(*KUiMsgSel2::GetSelf()->m_MsgScrollList.FindLabelBtn(-1));
    EXPECT_EQ(KUiMsgSel2::GetSelf(), nullptr);
    // Answers can leave some frames after a window closes, so the check for silence has to wait
    // for them.
    Settle();
    EXPECT_THAT(TakeAnswers(), IsEmpty());
}

TEST_F(NpcDialogue, LookOnlyAnswerDescribesItsItem)
{
    // Each answer carries its item's numbers after the slash. The "#0" at the end of the first
    // makes it one that can be looked at but not chosen.
    Ask(UI_SAYITEM, {"Pick", "Sword/0,0,0,1,0#0", "Potion/1,0,0,1,0"});
    VUiMsgSelItem* pDialogue = VUiMsgSelItem::GetIfVisible();
    ASSERT_NE(pDialogue, nullptr);
    Tap(*pDialogue->m_MsgScrollList.FindLabelBtn(0));
    Settle();
    EXPECT_TRUE(g_MouseOver.IsMoseHoverWndObj(pDialogue, 0));
    Tap(pDialogue->m_ItemBox[1]);
    Settle();
    EXPECT_TRUE(g_MouseOver.IsMoseHoverWndObj(pDialogue, 1));
    EXPECT_THAT(TakeAnswers(), IsEmpty());

    // Choosing the second row does send its index, whereas the tap on that row's item box above
    // only described the item.
    pDialogue->OnClickMsg(1);
    Settle();
    EXPECT_THAT(TakeAnswers(), ElementsAre(Bytes{103, 1, 0}));
}

TEST_F(NpcDialogue, TemporaryItemsAreBoundedAndAllGoBack)
{
    RecordingCoreShell core;
    std::set<intptr_t> held;
    intptr_t nLast = 0;
    // Plays the core's store of temporary items: a nonzero uMake makes one and returns a fresh id
    // from 1 up, and zero gives nItem back. The erase has to remove exactly one id, so an item
    // returned twice, or one never handed out, fails the test.
    core.OnQuery(GDI_ADDITEM_TEMP, [&](uintptr_t uMake, intptr_t nItem) -> intptr_t {
        if (uMake)
            return *held.insert(++nLast).first;
        EXPECT_EQ(held.erase(nItem), 1u);
        return 0;
    });
    const KUiQuestionAndAnswer many{.Question = "Pick", .Answer = std::vector<KUiAnswer>(40, {"Potion/1,0,0,1,0"})};

    VUiMsgSelItem::OpenWindow(&many);
    // Opened a second time without a close between. The first 16 items must go back as the list is
    // filled anew, or held would have grown to 32.
    EXPECT_EQ(VUiMsgSelItem::OpenWindow(&many)->m_MsgScrollList.GetMsgCount(), 40);
    EXPECT_EQ(held.size(), 16u);
    // Closed by hand while core and held are still alive, so that the returns reach the lambda and
    // can be counted.
    VUiMsgSelItem::CloseWindow(true);
    EXPECT_THAT(held, IsEmpty());
}

TEST_F(NpcDialogue, GiveConfirmsAfterItsAnimationAndCancelsWithTheWindows)
{
    Ask(UI_GIVE, {"Three tusks, please.", "yes"}, kGiveStyle);
    ASSERT_NE(UiGive::GetIfVisible(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_OTHER);
    Tap(UiGive::GetSelf()->m_OkBtn);
    // Sixteen beats after the tap nothing may have been sent; the answer goes with the
    // seventeenth.
    Beat(16);
    EXPECT_THAT(TakeAnswers(), IsEmpty());
    Beat();
    EXPECT_THAT(TakeAnswers(), ElementsAre(Bytes{103, 0, 1}));
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);

    Ask(UI_GIVE, {"Three more?", "yes"}, kGiveStyle);
    // Closing the windows counts as a refusal: index 1 goes out at once, with no beat to wait for.
    EXPECT_TRUE(UiCloseWndsInGame(false));
    EXPECT_THAT(TakeAnswers(), ElementsAre(Bytes{103, 1, 1}));
}

TEST_F(NpcDialogue, PrizeNeedsThreeAnswersAndTakesOddKindsForMoney)
{
    const KUiQuestionAndAnswer two{.Answer = {{"A/1"}, {"B/2"}}};
    EXPECT_EQ(UiShowPrize::OpenWindow(&two), nullptr);

    Ask(UI_SHOWPRIZE, {"Choose", "Stone/4", "Odd/12", "Practice/2"}, kPrizeStyle);
    // The lookup for money finds the "Odd" answer at index 1, and a kind that none of the three
    // brings gives -1.
    EXPECT_EQ(UiShowPrize::GetPrizeIndex(REWARD_MONEY), 1);
    EXPECT_EQ(UiShowPrize::GetPrizeIndex(REWARD_CLOUD), -1);
    ASSERT_NE(UiShowPrize::GetIfVisible(), nullptr);
    // Asked again while it shows, an empty question and an empty caption leave the texts that show.
    Ask(UI_SHOWPRIZE, {"", "Stone/4", "Odd/12", "no slash"}, kPrizeStyle);
    // "no slash" yields an empty caption, so the third prize still reads "Practice" from the
    // question before, and it can still be chosen as index 2.
    EXPECT_EQ(UiShowPrize::GetSelf()->m_TextReward[2].GetText(), "Practice");
    EXPECT_EQ(UiShowPrize::GetPrizeIndex(REWARD_MONEY), 1);
    Tap(UiShowPrize::GetSelf()->m_BtnReward[2]);
    EXPECT_THAT(TakeAnswers(), ElementsAre(Bytes{103, 2, 0}));
    EXPECT_EQ(UiShowPrize::GetSelf(), nullptr);
}

/// Stands between the server and the sample game while it lives, and keeps what the player sent.
class RecordingWorld : public testbed::IGameWorld {
public:
    // Puts itself in the server's place for the world from construction on. Both references are
    // only borrowed, so the server and the wrapped world have to outlive this object.
    RecordingWorld(testbed::GameServer& server, testbed::IGameWorld& world) : m_Server(server), m_World(world)
    {
        m_Server.SetWorld(this);
    }
    // Hands the server its former world back, so that it is not left pointing at a destroyed
    // recorder.
    ~RecordingWorld() override { m_Server.SetWorld(&m_World); }

    void OnEnter(testbed::Session& session, const testbed::Visitor& visitor) override
    {
        m_World.OnEnter(session, visitor);
    }
    void OnMessage(testbed::Session& session, ByteSpan message) override
    {
        {
            // The lock covers only the copy into m_Received and is released before the world
            // handles the message, so the game's own work never runs under it. The bytes are
            // copied because the span is just a view of them.
            const std::lock_guard lock(m_Mutex);
            m_Received.emplace_back(message.begin(), message.end());
        }
        m_World.OnMessage(session, message);
    }
    void OnLeave(testbed::Session& session) override { m_World.OnLeave(session); }
    void OnTick() override { m_World.OnTick(); }

    // Returns copies of the messages whose first byte is id, in order of arrival, so the caller
    // holds nothing that needs the lock. It counts on no recorded message being empty.
    std::vector<Bytes> Received(uint8_t id)
    {
        const std::lock_guard lock(m_Mutex);
        std::vector<Bytes> found;
        std::ranges::copy_if(m_Received, std::back_inserter(found), [id](const Bytes& m) { return m[0] == id; });
        return found;
    }

private:
    testbed::GameServer& m_Server;
    testbed::IGameWorld& m_World;
    std::mutex m_Mutex;
    std::vector<Bytes> m_Received;
};

using ScriptedQuestion = FrontEndFixture;

TEST_F(ScriptedQuestion, TheTappedAnswerReachesTheServerAndTakesThePlayerAway)
{
    constexpr uint8_t kAnswerId = 103;
    // Installed before the login, so the whole session passes through the recorder.
    RecordingWorld world(m_servers.game, m_world);
    LogInAndPlay();
    int nElder = 0;
    ASSERT_TRUE(BeatUntil([&] { return (nElder = NpcSet.SearchName("Trưởng Làng"_tcvn)) > 0; }));
    LocalPlayer().DialogNpc(nElder, false);
    // A villager speaks with his portrait.
    ASSERT_TRUE(BeatUntil([] { return ShownDialogue::GetIfVisible() != nullptr; }));
    EXPECT_TRUE(ShownDialogue::FindQuestionString("Con muốn đi đâu?"_tcvn));
    SaveUiScreenshot("dialog_elder");

    Tap(*ShownDialogue::Answers().FindLabelBtn(0));
    ASSERT_TRUE(BeatUntil([&] { return !world.Received(kAnswerId).empty(); }));
    EXPECT_THAT(world.Received(kAnswerId), ElementsAre(Bytes{kAnswerId, 0, 0}));
    // The recorded bytes prove that the answer arrived; the change of map proves that the server
    // acted on it.
    EXPECT_TRUE(BeatUntil([] { return SubWorld.m_SubWorldID == testbed::kForest.id; }));
}

} // namespace

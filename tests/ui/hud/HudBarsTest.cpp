/*
 * Drives the in-game HUD through taps and server records and checks both what the player sees and
 * what the client sends back. HudBars enters the game and clears the messages sent on the way; a
 * test then acts, lets some beats pass and reads the windows through their class-wide accessors.
 * Time is the host clock moved by hand, so expiry and scrolling are tested without waiting.
 * Further fixtures add a second screen height, an item in the bag, or a header bar with every
 * gauge. Tests that switch global modes put them back themselves.
 */
#include "base/settings/KIniFile.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/item/KItemSet.h"
#include "core/npc/KNpc.h"
#include "core/object/KObjSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreParam.h"
#include "core/shell/UiGlobals.h"
#include "host/app/Clock.h"
#include "net/login/KLoginLogic.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/NpcRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/PlayerStateRecords.h"
#include "net/protocol/ShellRecords.h"
#include "net/protocol/TeamRecords.h"
#include "testbed/sample/SampleItems.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/dialog/KUiInformation3.h"
#include "ui/dialog/UiGive.h"
#include "ui/hud/HudButtons.h"
#include "ui/hud/KUiESCDlg.h"
#include "ui/hud/KUiNewsMessage.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/hud/KUiSysMsgCentre.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/item/KUiSkills.h"
#include "ui/item/KUiStatus.h"
#include "ui/shell/KUiBase.h"
#include "ui/social/KUiNotify.h"
#include "ui/social/UiPlayer_Interract.h"
#include "ui/trade/KUiStoreBox.h"
#include "widgets/control/KWndToolBar.h"

#include <cmath>
#include <cstring>
#include <map>

namespace {

using testing::ElementsAre;

// The base for the HUD tests. It inherits the constructors of UiFixture so that a derived fixture
// can choose the screen size.
class HudBars : public UiFixture {
protected:
    using UiFixture::UiFixture;

    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        Beat(2);
        // Drops what entering the game sent, so that a test can compare the sent messages exactly.
        TakeSent();
    }

    // Finds a button by its section name in the bar's scheme. A missing one throws, which fails
    // the test at once, so the callers can use the reference unchecked.
    static KWndWindow& ToolButton(std::string_view section)
    {
        for (const auto& button : KUiToolsControlBar::GetSelf()->GetButtons()) {
            if (button.szTitle == section)
                return *button.m_pButton;
        }
        throw std::runtime_error("no such button");
    }

    // Valid only while the player is in the game; leaving it destroys the centre.
    static KUiSysMsgCentre& Centre() { return *KUiSysMsgCentre::GetSelf(); }

    // Builds a message as the server would. byParamSize announces the length of the block passed
    // beside it and stays 0 where there is none.
    static KSystemMessage Message(std::string_view text, SYS_MESSAGE_TYPE eType, SYS_MESSAGE_CONFIRM_TYPE eConfirm,
                                  uint8_t byPriority = 0, uint8_t byParamSize = 0)
    {
        KSystemMessage message{.eType = static_cast<uint8_t>(eType),
                               .byConfirmType = static_cast<uint8_t>(eConfirm),
                               .byPriority = byPriority,
                               .byParamSize = byParamSize};
        SetField(message.szMessage, text);
        return message;
    }

    /// Until the arrivals have joined their groups.
    static void Settle() { Beat(3); }

    // Expiry is judged on a beat, so moving the clock alone would change nothing. The whole span
    // passes in one step, without beats in between.
    static void Seconds(int nSeconds)
    {
        host::AdvanceClock(std::chrono::seconds(nSeconds));
        Beat();
    }
};

class HudOnScreen : public HudBars, public testing::WithParamInterface<int> {
protected:
    HudOnScreen() : HudBars(1600, GetParam()) {}
};
// At a width of 1600 these heights give a 16:9 and a 20:9 screen.
INSTANTIATE_TEST_SUITE_P(Heights, HudOnScreen, testing::Values(900, 720));

TEST_P(HudOnScreen, TheMenuButtonOpensTheGameMenuAndTheCentreShowsANotice)
{
    // The scheme names its buttons' classes as text, so a class that is not registered would show
    // up only when the bar is built.
    for (std::string_view name : {"Player_Life", "Player_Select", "Auto_Hold", "Player_ItemChangeRes"})
        EXPECT_NE(gGetComClassFactory()->FindComClass(name), nullptr) << name;
    // A button for each that the scheme lists.
    const auto scheme = g_OpenIniFile(R"(\Ui\Ui3\UiToolsControlBar.ini)");
    ASSERT_TRUE(scheme);
    size_t nListed = 0;
    // Keys count up from Button0, and the first empty one ends the list, so nListed is also the
    // number of buttons.
    while (!scheme->GetString("Main", fmt::format("Button{}", nListed)).empty())
        ++nListed;
    ASSERT_GE(nListed, 10u);
    ASSERT_EQ(KUiToolsControlBar::GetSelf()->GetButtons().size(), nListed);
    EXPECT_NE(KUiHeaderControlBar::GetIfVisible(), nullptr);
    // The ticker exists from the start but stays hidden while it has nothing to show.
    EXPECT_NE(KUiNewsMessage::GetSelf(), nullptr);
    EXPECT_EQ(KUiNewsMessage::GetIfVisible(), nullptr);

    ASSERT_EQ(KUiSysMsgCentre::ShowNotice("Đường đi phía trước không thông"_tcvn), 1);
    Settle();
    ASSERT_EQ(Centre().Group(0).size(), 1u);
    EXPECT_EQ(Centre().Group(0)[0]->message.eType, SMT_SYSTEM);
    SaveUiScreenshot(fmt::format("hud-notice-{}", GetParam()));

    Tap(ToolButton("Tool_Player_Option"));
    KUiESCDlg* pMenu = KUiESCDlg::GetIfVisible();
    ASSERT_NE(pMenu, nullptr);
    SaveUiScreenshot(fmt::format("hud-menu-{}", GetParam()));
    Tap(ToolButton("Tool_Player_Option"));
    EXPECT_EQ(KUiESCDlg::GetIfVisible(), nullptr);
    // Closing the menu only hides it: opening it again gives the same object, so pMenu stays
    // usable.
    EXPECT_EQ(KUiESCDlg::OpenWindow(), pMenu);
    // Choosing the layout editor switches the mode on and closes the menu in one tap.
    Tap(pMenu->m_CustomPostion);
    EXPECT_TRUE(g_UiBase.m_bCustomPos);
    EXPECT_EQ(KUiESCDlg::GetIfVisible(), nullptr);
}

TEST_F(HudBars, TheMenusExitLeadsToTheServerListAndTheBarsAreGone)
{
    // Leaving the game destroys the bars; the checks use GetSelf because GetIfVisible could not
    // tell a destroyed window from a hidden one.
    Tap(KUiESCDlg::OpenWindow()->m_ExitGameBtn);
    EXPECT_FALSE(UiIsInGame());
    EXPECT_EQ(KUiToolsControlBar::GetSelf(), nullptr);
    EXPECT_EQ(KUiSysMsgCentre::GetSelf(), nullptr);
    EXPECT_EQ(KUiESCDlg::GetSelf(), nullptr);
}

TEST_F(HudBars, TheGuideLeadsFromTheMenuButtonToTheOptionsButton)
{
    // Opened at the step before the highlight; the beat moves the guide on to it, and the tap on
    // the real button then takes it to the next step.
    KUiHelpNewMem::OpenWindow(kHelpStep_OpenEscFromOption);
    Beat();
    ASSERT_TRUE(KHelpTut::AtStep(kHelpStep_EscOpenedOptionsHighlight));
    Tap(ToolButton("Tool_Player_Option"));
    ASSERT_NE(KUiESCDlg::GetIfVisible(), nullptr);
    EXPECT_TRUE(KHelpTut::AtStep(kHelpStep_OptionsOpenedLayout));
}

TEST_F(HudBars, TheHideModeHidesMostButtonsButNotRunOrHorse)
{
    Tap(ToolButton("Tool_Player_HidenButton"));
    ASSERT_TRUE(g_bIsModeCustom);
    // A map keeps its keys sorted, so the expected pairs stand in alphabetical order and not in
    // that of the loop.
    std::map<std::string, bool> shown;
    for (const char* name : {"Player_Run", "Player_Horse", "Player_Sit", "Player_Items"}) {
        // Fresh objects from the factory, not the bar's own buttons, so the rule is checked for
        // each class whether or not the scheme lists it.
        const auto pButton = gGetComClassFactory()->CreateComObject(name);
        pButton->UpdateData();
        shown[name] = pButton->IsVisible();
    }
    EXPECT_THAT(shown, ElementsAre(testing::Pair("Player_Horse", true), testing::Pair("Player_Items", false),
                                   testing::Pair("Player_Run", true), testing::Pair("Player_Sit", false)));
    Beat();
    EXPECT_FALSE(ToolButton("Tool_Player_Items").IsVisible());
    // The notice button too, though notices wait; the layout editor is another matter.
    KSystemMessage notice = Message("Có quà"_tcvn, SMT_SYSTEM, SMCT_CLICK);
    // Stores a waiting notice, so that the button has a reason to show and its absence comes from
    // the hide mode.
    ASSERT_EQ(KUiNotify::OnSystemMessageArrival(&notice, nullptr), 1);
    const auto pNotify = gGetComClassFactory()->CreateComObject("Player_Notify");
    pNotify->UpdateData();
    EXPECT_FALSE(pNotify->IsVisible());
    Tap(ToolButton("Tool_Player_HidenButton"));
    Beat();
    EXPECT_FALSE(g_bIsModeCustom);
    EXPECT_TRUE(ToolButton("Tool_Player_Items").IsVisible());
    g_UiBase.m_bCustomPos = true;
    pNotify->UpdateData();
    EXPECT_TRUE(pNotify->IsVisible());
    // The flag is global and would leave later tests in the layout editor.
    g_UiBase.m_bCustomPos = false;
}

TEST_F(HudBars, TheSelectedCharactersPlateLetsGoAt500)
{
    const auto& plates = KUiHeaderControlBar::GetSelf()->GetButtons();
    const auto target = std::ranges::find(plates, "Target", &KWndToolBar::KButtonInfo::szTitle);
    ASSERT_NE(target, plates.end());
    auto& plate = static_cast<KWndImageTextButton&>(*target->m_pButton);

    // The offsets are measured from the hero: 300 and 399 give a distance of about 499.2, just
    // inside the limit.
    KNpc& near = AddNpc(testbed::kBoar, 9001, 300, 399);
    near.Name = "Boar";
    m_SelectPlayer.nIndex = near.m_Index;
    Beat();
    EXPECT_TRUE(plate.IsVisible());
    EXPECT_EQ(plate.GetText(), "Boar");
    EXPECT_EQ(Player_Select::isLastIndex, near.m_Index);
    // A selection that the scene lets go of takes its actions with it.
    Tap(plate);
    ASSERT_NE(UiPlayer_Interract::GetIfVisible(), nullptr);
    m_SelectPlayer.nIndex = 0;
    Beat();
    EXPECT_FALSE(plate.IsVisible());
    EXPECT_EQ(UiPlayer_Interract::GetSelf(), nullptr);
    // Selects the near one again, so that the plate is showing when the far one takes over.
    m_SelectPlayer.nIndex = near.m_Index;
    Beat();

    // 300 and 400 give exactly 500, the first distance at which the selection is dropped.
    KNpc& far = AddNpc(testbed::kBoar, 9002, 300, 400);
    m_SelectPlayer.nIndex = far.m_Index;
    const tagPOINT mine = Hero().GetMpsPos();
    const tagPOINT theirs = far.GetMpsPos();
    ASSERT_EQ(std::hypot(theirs.x - mine.x, theirs.y - mine.y), 500);
    Beat();
    EXPECT_FALSE(plate.IsVisible());
    EXPECT_EQ(m_SelectPlayer.nIndex, 0);
    // With the selection gone the remembered index goes back to -1, which stands for none.
    EXPECT_EQ(Player_Select::isLastIndex, -1);
}

TEST_F(HudBars, TheSelectedCharactersPlateAndRingLetGoOfAFoeThatDiesOrLeavesSight)
{
    const auto& plates = KUiHeaderControlBar::GetSelf()->GetButtons();
    const auto target = std::ranges::find(plates, "Target", &KWndToolBar::KButtonInfo::szTitle);
    ASSERT_NE(target, plates.end());
    const KWndImageTextButton& plate = static_cast<KWndImageTextButton&>(*target->m_pButton);

    // Counts up to 9101 and 9102, while the newcomers get 9201 and 9202, so no id is used twice.
    uint32_t id = 9100;
    for (const auto how : {s2c_npcdeath, s2c_npcremove}) {
        SCOPED_TRACE(how == s2c_npcdeath ? "killed" : "out of sight");
        KNpc& boar = AddNpc(testbed::kBoar, ++id, 200, 100);
        boar.Name = "Heo Rừng"_tcvn;
        // Kept as a number because the slot outlives the boar: after the removal the same index
        // belongs to somebody else.
        const int nSlot = boar.m_Index;
        m_SelectPlayer.nIndex = nSlot;
        m_SelectPlayer.uId = id;
        // The slot is remembered in several places: the selection, the player and the player's own
        // character. Each of them has to let go, or it would point at whoever comes next.
        LocalPlayer().m_nPeapleIdx = nSlot;
        Hero().m_nPeopleIdx = nSlot;
        Beat();
        ASSERT_TRUE(plate.IsVisible());
        FeedRecord(NPC_ID_SYNC{.ProtocolType = how, .ID = id});
        // Waits for the slot to lose the old id, since a death may take more beats than a removal.
        ASSERT_TRUE(BeatUntil([&] { return Npc[nSlot].m_dwID != id; }));
        // The next to come into sight takes the slot, near enough for the plate to name him.
        KNpc& wolf = AddNpc(testbed::kBoar, id + 100, 150, 100);
        wolf.Name = "Sói Xám"_tcvn;
        // The test depends on the slot being reused; with another index a stale reference would go
        // unnoticed.
        ASSERT_EQ(wolf.m_Index, nSlot);
        Beat();
        EXPECT_FALSE(plate.IsVisible()) << plate.GetText();
        EXPECT_EQ(m_SelectPlayer.nIndex, 0);
        EXPECT_EQ(Player_Select::isLastIndex, -1);
        EXPECT_EQ(LocalPlayer().m_nPeapleIdx, 0) << "the ring under the newcomer";
        EXPECT_NE(Hero().m_nPeopleIdx, nSlot) << "the player goes after the newcomer";
    }
}

TEST_F(HudBars, ThePickButtonRunsToTheNearestDrop)
{
    // With nothing on the ground the button must send nothing.
    Tap(ToolButton("Tool_Player_Pick"));
    EXPECT_TRUE(TakeSent().empty());

    // Lies 90 and 60 from where the hero arrives, and the run command is expected to carry this
    // very position.
    const int nDrop = ObjSet.ClientAdd(2000, testbed::kDroppedPotion, 0, -1, 0, testbed::kArrival.x + 90,
                                       testbed::kArrival.y + 60, {.m_Count = 1, .m_szName = "Tonic"}, false);
    ASSERT_GT(nDrop, 0);
    Tap(ToolButton("Tool_Player_Pick"));
    const NPC_RUN_COMMAND run{.nMpsX = testbed::kArrival.x + 90, .nMpsY = testbed::kArrival.y + 60};
    const std::vector<Bytes> sent = TakeSent();
    // Only the first message is compared; others may follow the run.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), Bytes(RecordBytes(run).begin(), RecordBytes(run).end()));
}

TEST_F(HudBars, ATeamInvitationIsAnsweredWithTheInvitersIndex)
{
    KUiPlayerItem inviter;
    SetField(inviter.Name, "Rival");
    inviter.nIndex = 77;
    // The announced size has to cover the whole inviter block, since the answer needs the index at
    // which he is known.
    const KSystemMessage invitation = Message("invite", SMT_TEAM, SMCT_UI_TEAM_INVITE, 0, sizeof(inviter));
    ASSERT_EQ(KUiSysMsgCentre::AMessageArrival(&invitation, &inviter), 1);
    // The same request again is stored once; a block too short to name the inviter is refused.
    ASSERT_EQ(KUiSysMsgCentre::AMessageArrival(&invitation, &inviter), 1);
    // Announces 8 bytes, fewer than a KUiPlayerItem has, so the message is refused although the
    // pointer is good.
    const KSystemMessage shortBlock = Message("invite", SMT_TEAM, SMCT_UI_TEAM_INVITE, 0, 8);
    EXPECT_EQ(KUiSysMsgCentre::AMessageArrival(&shortBlock, &inviter), 0);
    Settle();
    ASSERT_EQ(Centre().Group(0).size(), 1u);

    Tap(Centre().m_MsgIconBtn[0]);
    ASSERT_TRUE(g_UiInformation3.IsVisible());
    EXPECT_EQ(g_UiInformation3.GetInformation(), "Rival gửi lời mời bạn gia nhập tổ đội"_tcvn);
    // The first button accepts: result 1 goes out with index 77, taken from the stored block.
    Tap(g_UiInformation3.m_FirstBtn);
    const TEAM_REPLY_INVITE_COMMAND reply{.m_btResult = 1, .m_nIndex = 77};
    EXPECT_THAT(TakeSent(), ElementsAre(Bytes(RecordBytes(reply).begin(), RecordBytes(reply).end())));
    // An answered request is neither being handled nor kept in its group.
    EXPECT_EQ(Centre().HandlingMsg(), nullptr);
    EXPECT_TRUE(Centre().Group(0).empty());
}

TEST_F(HudBars, GroupsFollowTheTypesAndClickNoticesExpireByPriority)
{
    for (const KSystemMessage& message :
         {Message("one", SMT_SYSTEM, SMCT_CLICK, 2), Message("two", SMT_SYSTEM, SMCT_NONE, 0),
          Message("team", SMT_TEAM, SMCT_CLICK, 0), Message("same text", SMT_SYSTEM, SMCT_NONE, 0),
          Message("same text", SMT_SYSTEM, SMCT_NONE, 1)})
        ASSERT_EQ(KUiSysMsgCentre::AMessageArrival(&message, nullptr), 1);
    // Five arrivals get more beats than the three of Settle.
    Beat(8);
    // The two with the same text differ in priority and so count as two messages. The higher
    // priority stands first: "one" with 2, then "same text" with 1.
    ASSERT_EQ(Centre().Group(0).size(), 4u);
    EXPECT_EQ(FieldText(Centre().Group(0)[0]->message.szMessage), "one");
    EXPECT_EQ(FieldText(Centre().Group(0)[1]->message.szMessage), "same text");
    ASSERT_EQ(Centre().Group(1).size(), 1u);

    // The team notice goes at 30 s; the system notice of priority 2 at 90 s, the others never.
    Seconds(31);
    EXPECT_TRUE(Centre().Group(1).empty());
    // 81 seconds have passed by now, still short of the 90 for priority 2.
    Seconds(50);
    EXPECT_EQ(Centre().Group(0).size(), 4u);
    Seconds(10);
    // At 91 seconds "one" is gone. The three left ask for no click and do not expire.
    ASSERT_EQ(Centre().Group(0).size(), 3u);

    // Tapped, a notice that wants no answer goes to the pool.
    Tap(Centre().m_MsgIconBtn[0]);
    // The pool holds the expired team notice, the expired "one" and the notice just tapped.
    EXPECT_EQ(Centre().PoolSize(), 3u);
    // Twelve more on top of the three would make fifteen; the pool stops at its limit and lets the
    // rest go.
    for (int i = 0; i < 12; ++i)
        Centre().ReleaseToPool(std::make_unique<KUiSysMsgCentre::StoredMessage>());
    EXPECT_EQ(Centre().PoolSize(), KUiSysMsgCentre::kMaxPooled);
}

TEST_F(HudBars, AMessageBoxNoticeShowsItsOwnText)
{
    const KSystemMessage notice = Message("Read me", SMT_SYSTEM, SMCT_MSG_BOX);
    ASSERT_EQ(KUiSysMsgCentre::AMessageArrival(&notice, nullptr), 1);
    Settle();
    Tap(Centre().m_MsgIconBtn[0]);
    // A notice of this kind is stored like the others and opens the box only once its icon is
    // tapped.
    ASSERT_TRUE(g_UiInformation.IsVisible());
    EXPECT_EQ(g_UiInformation.GetInformation(), "Read me");
}

TEST_F(HudBars, ARevivalRequestOpensTheWoundedBoxAndIsNeverStored)
{
    const KSystemMessage revive = Message("", SMT_SYSTEM, SMCT_UI_RENASCENCE);
    // The result 1 says that the message was taken, although it goes straight to the box and into
    // no group.
    ASSERT_EQ(KUiSysMsgCentre::AMessageArrival(&revive, nullptr), 1);
    Settle();
    EXPECT_TRUE(Centre().Group(0).empty());
    ASSERT_TRUE(g_UiInformation.IsVisible());
    EXPECT_EQ(g_UiInformation.GetInformation(), "Bạn đã bị trọng thương!"_tcvn);
    // One button leaves a single way out, and tapping it sends the request.
    EXPECT_FALSE(g_UiInformation.m_SecondBtn.IsVisible());
    Tap(g_UiInformation.m_FirstBtn);
    EXPECT_THAT(TakeSent(), testing::SizeIs(1));
}

KNewsMessage News(std::string_view text, NEWS_MESSAGE_TYPE eType = NEWSMESSAGE_NORMAL)
{
    KNewsMessage news{.nType = eType};
    // The length has to match what the field holds, so it comes from the call that fills the
    // field.
    news.nMsgLen = static_cast<int32_t>(SetField(news.sMsg, text));
    return news;
}

TEST_F(HudBars, ACountingMessageScrollsAsOftenAsItsCountSays)
{
    const KNewsMessage news = News("Boss in 5 minutes", NEWSMESSAGE_COUNTING);
    // For a counting message the time record carries the number of showings in its seconds: here
    // 2.
    const SYSTEMTIME count{.wSecond = 2};
    ::CoreDataChanged(GDCNI_NEWS_MESSAGE, ParamOf(news), ParamOf(count));
    Beat();
    KUiNewsMessage& ticker = *KUiNewsMessage::GetSelf();
    ASSERT_TRUE(ticker.IsShowing());
    EXPECT_NE(KUiNewsMessage::GetIfVisible(), nullptr);
    const int nStart = ticker.TextPosX();
    // The text enters at the right edge of the ticker's area.
    EXPECT_EQ(nStart, 900);
    host::AdvanceClock(std::chrono::milliseconds(1000));
    Beat();
    // One second scrolls four steps to the left.
    EXPECT_EQ(ticker.TextPosX(), nStart - 4 * KUiNewsMessage::kScrollStep);
    host::AdvanceClock(std::chrono::seconds(20));
    Beat();
    SaveUiScreenshot("hud-ticker");

    // A message that ends makes room for the next in the same beat, so a new showing starts at the right edge again.
    int nShowings = 1;
    int nLastX = ticker.TextPosX();
    // The limit of 400 passes ends the loop even if the queue never empties, and the check after
    // it then fails.
    for (int i = 0; i < 400 && !ticker.Queue().empty(); ++i) {
        host::AdvanceClock(std::chrono::seconds(1));
        Beat();
        // Text moves to the left, so x falls during a showing. An x above the last one means that
        // the next showing has begun.
        nShowings += ticker.IsShowing() && ticker.TextPosX() > nLastX;
        nLastX = ticker.TextPosX();
    }
    EXPECT_TRUE(ticker.Queue().empty());
    EXPECT_EQ(nShowings, 2);
    EXPECT_EQ(KUiNewsMessage::GetIfVisible(), nullptr);

    // Without its count a counting message is refused.
    KUiNewsMessage::MessageArrival(&news, nullptr);
    EXPECT_TRUE(ticker.Queue().empty());
}

TEST_F(HudBars, TwoNormalMessagesTakeTurnsNewestFirst)
{
    const KNewsMessage a = News("A");
    const KNewsMessage b = News("B");
    KUiNewsMessage2::MessageArrival(&a, nullptr);
    KUiNewsMessage2::MessageArrival(&b, nullptr);
    KUiNewsMessage2& ticker = *KUiNewsMessage2::GetSelf();
    // Collects the first letter of each showing in turn.
    std::string order;
    int nLastX = INT_MIN;
    for (int i = 0; i < 400 && !ticker.Queue().empty(); ++i) {
        Beat();
        // A new showing is seen by x jumping up. After a pause nLastX is INT_MIN, so any position
        // counts as new.
        if (ticker.IsShowing() && ticker.TextPosX() > nLastX)
            order += ticker.CurrentMsg().sMsg[0];
        nLastX = ticker.IsShowing() ? ticker.TextPosX() : INT_MIN;
        // The clock moves after the look at the ticker, so the first pass still sees the opening
        // position of a message.
        host::AdvanceClock(std::chrono::seconds(5));
    }
    // The message that came last goes first, and each of the two is shown three times.
    EXPECT_EQ(order, "BABABA");
}

TEST_F(HudBars, ATimedMessageShowsUntilItsEndAndIdleLinesFillTheQuiet)
{
    KUiNewsMessage& ticker = *KUiNewsMessage::GetSelf();
    const KNewsMessage timed = News("Until tonight", NEWSMESSAGE_TIMEEND);
    // The end lies two minutes ahead in local time. std::tm counts years from 1900 and months from
    // 0, hence the + 1900 and + 1 below.
    const std::tm end = host::LocalTime(host::UnixTime() + 120);
    const SYSTEMTIME until{.wYear = static_cast<uint16_t>(end.tm_year + 1900),
                           .wMonth = static_cast<uint16_t>(end.tm_mon + 1),
                           .wDay = static_cast<uint16_t>(end.tm_mday),
                           .wHour = static_cast<uint16_t>(end.tm_hour),
                           .wMinute = static_cast<uint16_t>(end.tm_min),
                           .wSecond = static_cast<uint16_t>(end.tm_sec)};
    KUiNewsMessage::MessageArrival(&timed, &until);
    ASSERT_EQ(ticker.Queue().size(), 1u);
    EXPECT_EQ(ticker.Queue().front().msg.nType, NEWSMESSAGE_TIMEEND);
    // Without a valid time it is a normal message.
    KUiNewsMessage::MessageArrival(&timed, nullptr);
    // The newest arrival stands at the front, so this looks at the second message and not at the
    // timed one.
    EXPECT_EQ(ticker.Queue().front().msg.nType, NEWSMESSAGE_NORMAL);
    // Up to 600 seconds in steps of one, well past the 120 of the timed message, so both have time
    // to finish.
    for (int i = 0; i < 600 && !ticker.Queue().empty(); ++i) {
        host::AdvanceClock(std::chrono::seconds(1));
        Beat();
    }
    EXPECT_TRUE(ticker.Queue().empty());

    KUiNewsMessage::EnableIdleMsg(true);
    // The idle lines come after a quiet spell, which 61 seconds are enough to fill.
    host::AdvanceClock(std::chrono::seconds(61));
    Beat();
    ASSERT_TRUE(ticker.IsShowing());
    const std::vector<std::string> lines = {"Chào mừng đến với làng Vân Sơn!"_tcvn,
                                            "Hãy nói chuyện với trưởng làng để nhận nhiệm vụ."_tcvn,
                                            "Chạm vào vật phẩm trên mặt đất để nhặt lên."_tcvn};
    // Which of the lines comes first is left open.
    EXPECT_THAT(lines, testing::Contains(std::string(ticker.CurrentMsg().sMsg)));
    // The setting belongs to the class and not to one window, so it is switched off again for the
    // tests that follow.
    KUiNewsMessage::EnableIdleMsg(false);
}

TEST(ExperienceGauge, ShowsTheShareCappedBelowAHundred)
{
    struct Case {
        int64_t nFull, nCurrent;
        int nLevel;
        int nValue;
        std::string_view text;
    };
    // A full value of 0 gives 100% without a division. 1500 of 1000 is held at 99. A loss of 1000
    // puts the bar at 0 while the text says -100%. The cases at levels 85 and 90 show two
    // decimals, so 1 of 3 reads 33.33%.
    for (const Case& c :
         {Case{0, 5, 10, 100, "100%"}, Case{1000, 1500, 50, 99, "99%"}, Case{1000, 250, 85, 25, "25.00%"},
          Case{1000, -1000, 20, 0, "-100%"}, Case{3, 1, 90, 33, "33.33%"}}) {
        const hud::ExpGauge gauge = hud::MakeExpGauge(c.nFull, c.nCurrent, c.nLevel, true);
        EXPECT_EQ(gauge.nValue, c.nValue) << c.text;
        EXPECT_EQ(gauge.text, c.text);
    }
    // Both numbers exceed 32 bits, so a narrower type on the way would change the text. At level 4
    // the tip is empty.
    EXPECT_EQ(hud::ExpToolTip(5000000000, 9000000000, 64), "Kinh nghi?m 5000000000/9000000000");
    EXPECT_EQ(hud::ExpToolTip(5, 9, 4), "");
}

TEST_F(HudBars, TheItemPopupShowsUseChatAndThrowForAPlainBagItem)
{
    KWndWindow& caller = ToolButton("Tool_Player_Items");
    // Opening only tells the popup which object it serves; it shows once DragPostion has placed it
    // beside a panel.
    KUiButtonDesc::OpenWindow(&caller, KUiDraggedObject{.uGenre = CGOG_ITEM, .uId = 0, .DataX = 2, .DataY = 1},
                              UOC_ITEM_TAKE_WITH);
    KUiButtonDesc& popup = *KUiButtonDesc::GetIfVisible();
    EXPECT_FALSE(popup.IsVisible());
    host::Node panel;
    panel.SetContentSize({300, 400});
    KUiButtonDesc::DragPostion(&panel, 100, 100, true);
    ASSERT_TRUE(popup.IsVisible());
    std::vector<int> shown;
    for (int i = 0; i < KUiButtonDesc::kNumButtons; ++i) {
        if (popup.m_pDescBtn[i].IsVisible())
            shown.push_back(i);
    }
    EXPECT_THAT(shown, ElementsAre(0, 1, 2));

    // While trading with an NPC the first button is hidden and the next one moves up into its
    // place at the top.
    g_UiBase.SetStatus(UIS_S_TRADE_NPC);
    KUiButtonDesc::DragPostion(&panel, 100, 100, true);
    EXPECT_FALSE(popup.m_pDescBtn[0].IsVisible());
    EXPECT_EQ(popup.m_pDescBtn[1].m_Top, 0);
    // The status is global, so it goes back to idle before the next case.
    g_UiBase.SetStatus(UIS_S_IDLE);

    // For the skill list the popup has nothing to offer and hides again.
    KUiButtonDesc::OpenWindow(&caller, KUiDraggedObject{.uGenre = CGOG_ITEM, .uId = 3}, UOC_SKILL_LIST);
    KUiButtonDesc::DragPostion(&panel, 100, 100, true);
    EXPECT_FALSE(popup.IsVisible());
}

TEST_F(HudBars, AnItemTappedInTheGiveWindowGetsTheTakeBackAndChatButtons)
{
    KUiQuestionAndAnswer question;
    SetField(question.Question, "Give me a tusk");
    question.QuestionLen = -1;
    UiGive* pGive = UiGive::OpenWindow(&question);
    ASSERT_NE(pGive, nullptr);
    const int nItem = ItemSet.Add(ITEM_SYNC{.m_ID = 1, .m_Level = 1});
    // Puts the item into the first cell of the place that the give window shows, as if the player
    // had laid it there.
    LocalPlayer().m_ItemList.Add(nItem, pos_compound, 0, 0);
    Beat(10);

    const KWndObjectMatrix& grid = pGive->m_ItemBox;
    // The grid's y runs upwards from its bottom edge, so height - 35 is a point 35 below the top,
    // inside the cell at 0, 0.
    Tap(grid.ToWorldSpace({35, grid.GetContentSize().height - 35}));
    Beat(2);
    KUiButtonDesc* pPopup = KUiButtonDesc::GetIfVisible();
    ASSERT_NE(pPopup, nullptr);
    ASSERT_TRUE(pPopup->IsVisible());
    EXPECT_EQ(pPopup->Container(), UOC_PUT_ITEM);
    EXPECT_TRUE(pPopup->m_pDescBtn[KUiButtonDesc::kMain].IsVisible());
    EXPECT_TRUE(pPopup->m_pDescBtn[KUiButtonDesc::kChat].IsVisible());
    EXPECT_FALSE(pPopup->m_pDescBtn[KUiButtonDesc::kThrow].IsVisible());
    SaveUiScreenshot("hud-item-popup");

    // Clears the earlier messages, so the one counted below comes from the tap on the main button.
    TakeSent();
    Tap(pPopup->m_pDescBtn[KUiButtonDesc::kMain]);
    EXPECT_FALSE(pPopup->IsVisible());
    EXPECT_THAT(TakeSent(), testing::SizeIs(1));
}

// Adds one known item to the bag. The server knows it as 4321, the client by m_nItem, its index in
// ItemSet; the popup is given the index and the messages carry the id.
class ItemPopup : public HudBars {
protected:
    void SetUp() override
    {
        HudBars::SetUp();
        m_nItem = ItemSet.Add(ITEM_SYNC{.m_ID = 4321, .m_Level = 1});
        LocalPlayer().m_ItemList.Add(m_nItem, pos_equiproom, 2, 1);
        Beat();
        TakeSent();
    }

    // Opens the popup for the item as if it lay in nContainer; the item itself is not moved. Later
    // calls serve the same popup, so a reference from the first one stays good.
    KUiButtonDesc& OpenFor(int nContainer)
    {
        const KUiDraggedObject object{
            .uGenre = CGOG_ITEM, .uId = static_cast<uint32_t>(m_nItem), .DataX = 2, .DataY = 1};
        KUiButtonDesc::OpenWindow(KUiToolsControlBar::GetSelf(), object, nContainer);
        m_panel.SetContentSize({300, 400});
        KUiButtonDesc::DragPostion(&m_panel, 100, 100, true);
        return *KUiButtonDesc::GetIfVisible();
    }

    /// The item moves that were sent: where each item went.
    std::vector<uint32_t> Moves()
    {
        std::vector<uint32_t> destinations;
        for (const Bytes& message : TakeSent()) {
            // Other messages may be among those sent; just the records of type 10 under this
            // protocol are item moves.
            const auto record = ByteReader(message).Read<DWORD2_SYNC>();
            if (record && record->ProtocolType == c2s_sync_2dword && record->Type == 10) {
                // Checked for each move found, so no test has to ask again which item was meant.
                EXPECT_EQ(+record->dwVar, 4321u);
                destinations.push_back(+record->dwmVar);
            }
        }
        return destinations;
    }

    int m_nItem = 0;
    // A member and not a local, so the panel is still there after OpenFor returns and the popup is
    // tapped.
    host::Node m_panel;
};

TEST_F(ItemPopup, TheMainButtonStoresABagItemInTheOpenStorageAndTakesItBack)
{
    // The open storage changes what the main button does for a bag item: it stores it instead of
    // using it.
    KUiStoreBox::OpenWindow(0, 0);
    Beat();
    KUiButtonDesc& popup = OpenFor(UOC_ITEM_TAKE_WITH);
    EXPECT_FALSE(popup.m_pDescBtn[KUiButtonDesc::kThrow].IsVisible());
    Tap(popup.m_pDescBtn[KUiButtonDesc::kMain]);
    // 4 is the destination for storing and 3, below, the one for taking back into the bag.
    EXPECT_THAT(Moves(), ElementsAre(4u));

    OpenFor(UOC_STORE_BOX);
    Tap(popup.m_pDescBtn[KUiButtonDesc::kMain]);
    EXPECT_THAT(Moves(), ElementsAre(3u));
}

TEST_F(ItemPopup, TheChatButtonLinksTheItemInThePlayerBar)
{
    KUiButtonDesc& popup = OpenFor(UOC_ITEM_TAKE_WITH);
    ASSERT_TRUE(popup.m_pDescBtn[KUiButtonDesc::kChat].IsVisible());
    Tap(popup.m_pDescBtn[KUiButtonDesc::kChat]);
    ASSERT_NE(KUiPlayerBar::GetSelf(), nullptr);
    // The link is put into the input line as markup, recognised here by its opening bracket;
    // nothing has to be sent for it.
    EXPECT_THAT(KUiPlayerBar::GetSelf()->m_InputEdit.GetText(), testing::HasSubstr("<"));
}

TEST_F(ItemPopup, ANoticeForTheStatusAndSkillsOpensBoth)
{
    const KSystemMessage notice = Message("Level up", SMT_SYSTEM, SMCT_UI_ATTRIBUTE_SKILLS);
    ASSERT_EQ(KUiSysMsgCentre::AMessageArrival(&notice, nullptr), 1);
    Settle();
    Tap(Centre().m_MsgIconBtn[0]);
    // One notice opens two windows, so both are checked after the single tap.
    EXPECT_NE(KUiStatus::GetIfVisible(), nullptr);
    EXPECT_NE(KUiSkills::GetIfVisible(), nullptr);
}

/// A header bar with every gauge of the HUD, each of which must follow its value on the bars' heartbeat.
class HudGauges : public HudBars {
protected:
    // The scheme has to be in the store before SetUp enters the game, because the header bar is
    // built from it then.
    HudGauges()
    {
        std::string scheme = "[Main]\nWidth=600\nHeight=300\n";
        for (size_t i = 0; i < std::size(kGauges); ++i) {
            scheme += fmt::format("Button{}={}\n", i, kGauges[i]);
            // Each pass writes a section for the gauge and one for its text, then reopens [Main]
            // so that the next ButtonN key lands there. The tops are 40 apart, from 0 to 160, so
            // the 30 high gauges do not overlap.
            scheme += fmt::format("[{0}]\nClassType=Player_{0}\nLeft=0\nTop={1}\nWidth=300\nHeight=30\n[{0}_Text]\n"
                                  "Width=300\nHeight=30\nFont=16\n[Main]\n",
                                  kGauges[i], 40 * i);
        }
        m_store.Put(R"(\Ui\Ui3\UiHeaderControlBar.ini)", scheme);
    }

    void SetUp() override
    {
        HudBars::SetUp();
        // The player bar keeps its numbers only in the game.
        g_LoginLogic.m_Status = LL_S_IN_GAME;
    }
    void TearDown() override
    {
        // Resets the global login status before the base class takes the game down.
        g_LoginLogic.m_Status = LL_S_IDLE;
        HudBars::TearDown();
    }

    // Each name serves as button section and as the end of the class name: "Life" becomes
    // Player_Life.
    static constexpr std::string_view kGauges[] = {"Level", "Life", "Mana", "Stamina", "Exp"};

    // Gives "none" for a gauge that is not on the bar, so a comparison fails with a readable text.
    // The cast throws if the button is of another kind.
    static std::string GaugeText(std::string_view section)
    {
        for (const auto& button : KUiHeaderControlBar::GetSelf()->GetButtons()) {
            if (button.szTitle == section)
                return dynamic_cast<const KWndImageTextButton&>(*button.m_pButton).GetText();
        }
        return "none";
    }
};

TEST_F(HudGauges, EachGaugeShowsTheValueThatCameAfterTheHeartbeat)
{
    // The maxima are read once and expected in both rounds, although each round brings a level-up
    // record.
    const int nLifeFull = Hero().m_CurrentLifeMax;
    const int nManaFull = Hero().m_CurrentManaMax;
    const int nStaminaFull = Hero().m_CurrentStaminaMax;
    // The maxima have to lie above the first round's values, so that no gauge is tested at its
    // full mark.
    ASSERT_GT(nLifeFull, 80);
    ASSERT_GT(nManaFull, 60);
    ASSERT_GT(nStaminaFull, 50);
    // Two rounds, so that a gauge that took its first value but is not refreshed shows.
    const struct Round {
        int nLevel, nLife, nMana, nStamina;
        int64_t nExp, nNextExp;
        uint32_t uDayShare; ///< Of 100 000 000.
    } rounds[] = {{2, 80, 60, 50, 90, 200, 45'000'000}, {3, 70, 40, 30, 30, 300, 52'000'000}};
    for (const Round& round : rounds) {
        // Brings the level and the experience needed for the next one, the divisor of the share
        // checked below.
        FeedRecord(PLAYER_LEVEL_UP_SYNC{.m_btLevel = static_cast<uint8_t>(round.nLevel), .m_nNextExp = round.nNextExp});
        FeedRecord(PLAYER_EXP_SYNC{.m_nExp = round.nExp});
        FeedRecord(CURPLAYER_NORMAL_SYNC{
            .m_shLife = round.nLife, .m_shStamina = static_cast<uint16_t>(round.nStamina), .m_shMana = round.nMana});
        FeedRecord(
            DWORD2_SYNC{.ProtocolType = s2c_sync_2_dword, .Type = DWORD2_EXP_DAY_LIMIT, .dwVar = round.uDayShare});
        Beat(2);

        EXPECT_EQ(GaugeText("Level"), std::to_string(round.nLevel));
        EXPECT_EQ(GaugeText("Life"), fmt::format("{}/{}", round.nLife, nLifeFull));
        EXPECT_EQ(GaugeText("Mana"), fmt::format("{}/{}", round.nMana, nManaFull));
        EXPECT_EQ(GaugeText("Stamina"), fmt::format("{}/{}", round.nStamina, nStaminaFull));
        // The first round gives 90 * 100 / 200 = 45%, the second 30 * 100 / 300 = 10%. The share
        // falls between rounds, so a gauge that could only grow would fail.
        EXPECT_EQ(GaugeText("Exp"), fmt::format("{}%", round.nExp * 100 / round.nNextExp));
        // The day's share comes in parts of 100 million, so 45 000 000 shows as 45% and 52 000 000
        // as 52%.
        EXPECT_EQ(KUiPlayerBar::GetSelf()->m_ProgressExpDay.GetText(), fmt::format("{}%", round.uDayShare / 1'000'000));
    }
}

} // namespace

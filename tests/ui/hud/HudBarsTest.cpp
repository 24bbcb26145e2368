#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/shell/CoreParam.h"
#include "host/app/Clock.h"
#include "net/protocol/TeamRecords.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/dialog/KUiInformation3.h"
#include "ui/hud/HudButtons.h"
#include "ui/hud/KUiESCDlg.h"
#include "ui/hud/KUiNewsMessage.h"
#include "ui/hud/KUiSysMsgCentre.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "widgets/control/KWndToolBar.h"

#include <cstring>

namespace {

using testing::ElementsAre;

class HudBars : public UiFixture {
protected:
    using UiFixture::UiFixture;

    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        Beat(2);
        TakeSent();
    }

    static KWndWindow& ToolButton(std::string_view section)
    {
        for (const auto& button : KUiToolsControlBar::GetSelf()->GetButtons()) {
            if (button.szTitle == section)
                return *button.m_pButton;
        }
        throw std::runtime_error("no such button");
    }

    static KUiSysMsgCentre& Centre() { return *KUiSysMsgCentre::GetSelf(); }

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
INSTANTIATE_TEST_SUITE_P(Heights, HudOnScreen, testing::Values(900, 720));

TEST_P(HudOnScreen, TheMenuButtonOpensTheGameMenuAndTheCentreShowsANotice)
{
    for (std::string_view name : {"Player_Life", "Player_Select", "Auto_Hold", "Player_ItemChangeRes"})
        EXPECT_NE(gGetComClassFactory()->FindComClass(name), nullptr) << name;
    ASSERT_EQ(KUiToolsControlBar::GetSelf()->GetButtons().size(), 10u);
    EXPECT_NE(KUiHeaderControlBar::GetIfVisible(), nullptr);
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
    EXPECT_EQ(KUiESCDlg::OpenWindow(), pMenu);
    Tap(pMenu->m_CustomPostion);
    EXPECT_TRUE(g_UiBase.m_bCustomPos);
    EXPECT_EQ(KUiESCDlg::GetIfVisible(), nullptr);
}

TEST_F(HudBars, TheMenusExitLeadsToTheServerListAndTheBarsAreGone)
{
    Tap(KUiESCDlg::OpenWindow()->m_ExitGameBtn);
    EXPECT_FALSE(UiIsInGame());
    EXPECT_EQ(KUiToolsControlBar::GetSelf(), nullptr);
    EXPECT_EQ(KUiSysMsgCentre::GetSelf(), nullptr);
    EXPECT_EQ(KUiESCDlg::GetSelf(), nullptr);
}

TEST_F(HudBars, ATeamInvitationIsAnsweredWithTheInvitersIndex)
{
    KUiPlayerItem inviter;
    SetField(inviter.Name, "Rival");
    inviter.nIndex = 77;
    const KSystemMessage invitation = Message("invite", SMT_TEAM, SMCT_UI_TEAM_INVITE, 0, sizeof(inviter));
    ASSERT_EQ(KUiSysMsgCentre::AMessageArrival(&invitation, &inviter), 1);
    // The same request again is stored once; a block too short to name the inviter is refused.
    ASSERT_EQ(KUiSysMsgCentre::AMessageArrival(&invitation, &inviter), 1);
    const KSystemMessage shortBlock = Message("invite", SMT_TEAM, SMCT_UI_TEAM_INVITE, 0, 8);
    EXPECT_EQ(KUiSysMsgCentre::AMessageArrival(&shortBlock, &inviter), 0);
    Settle();
    ASSERT_EQ(Centre().Group(0).size(), 1u);

    Tap(Centre().m_MsgIconBtn[0]);
    ASSERT_TRUE(g_UiInformation3.IsVisible());
    EXPECT_EQ(g_UiInformation3.GetInformation(), "Rival gửi lời mời bạn gia nhập tổ đội"_tcvn);
    Tap(g_UiInformation3.m_FirstBtn);
    const TEAM_REPLY_INVITE_COMMAND reply{.m_btResult = 1, .m_nIndex = 77};
    EXPECT_THAT(TakeSent(), ElementsAre(Bytes(RecordBytes(reply).begin(), RecordBytes(reply).end())));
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
    Beat(8);
    ASSERT_EQ(Centre().Group(0).size(), 4u);
    EXPECT_EQ(FieldText(Centre().Group(0)[0]->message.szMessage), "one");
    EXPECT_EQ(FieldText(Centre().Group(0)[1]->message.szMessage), "same text");
    ASSERT_EQ(Centre().Group(1).size(), 1u);

    // The team notice goes at 30 s; the system notice of priority 2 at 90 s, the others never.
    Seconds(31);
    EXPECT_TRUE(Centre().Group(1).empty());
    Seconds(50);
    EXPECT_EQ(Centre().Group(0).size(), 4u);
    Seconds(10);
    ASSERT_EQ(Centre().Group(0).size(), 3u);

    // Tapped, a notice that wants no answer goes to the pool.
    Tap(Centre().m_MsgIconBtn[0]);
    EXPECT_EQ(Centre().PoolSize(), 3u);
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
    ASSERT_TRUE(g_UiInformation.IsVisible());
    EXPECT_EQ(g_UiInformation.GetInformation(), "Read me");
}

KNewsMessage News(std::string_view text, NEWS_MESSAGE_TYPE eType = NEWSMESSAGE_NORMAL)
{
    KNewsMessage news{.nType = eType};
    news.nMsgLen = static_cast<int32_t>(SetField(news.sMsg, text));
    return news;
}

TEST_F(HudBars, ACountingMessageScrollsAsOftenAsItsCountSays)
{
    const KNewsMessage news = News("Boss in 5 minutes", NEWSMESSAGE_COUNTING);
    const SYSTEMTIME count{.wSecond = 2};
    ::CoreDataChanged(GDCNI_NEWS_MESSAGE, ParamOf(news), ParamOf(count));
    Beat();
    KUiNewsMessage& ticker = *KUiNewsMessage::GetSelf();
    ASSERT_TRUE(ticker.IsShowing());
    EXPECT_NE(KUiNewsMessage::GetIfVisible(), nullptr);
    const int nStart = ticker.TextPosX();
    EXPECT_EQ(nStart, 900);
    host::AdvanceClock(std::chrono::milliseconds(1000));
    Beat();
    EXPECT_EQ(ticker.TextPosX(), nStart - 4 * KUiNewsMessage::kScrollStep);

    // A message that ends makes room for the next in the same beat, so a new showing starts at the right edge again.
    int nShowings = 1;
    int nLastX = ticker.TextPosX();
    for (int i = 0; i < 400 && !ticker.Queue().empty(); ++i) {
        host::AdvanceClock(std::chrono::seconds(1));
        Beat();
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
    std::string order;
    int nLastX = INT_MIN;
    for (int i = 0; i < 400 && !ticker.Queue().empty(); ++i) {
        Beat();
        if (ticker.IsShowing() && ticker.TextPosX() > nLastX)
            order += ticker.CurrentMsg().sMsg[0];
        nLastX = ticker.IsShowing() ? ticker.TextPosX() : INT_MIN;
        host::AdvanceClock(std::chrono::seconds(5));
    }
    EXPECT_EQ(order, "BABABA");
}

TEST(ExperienceGauge, ShowsTheShareCappedBelowAHundred)
{
    struct Case {
        int64_t nFull, nCurrent;
        int nLevel;
        int nValue;
        std::string_view text;
    };
    for (const Case& c :
         {Case{0, 5, 10, 100, "100%"}, Case{1000, 1500, 50, 99, "99%"}, Case{1000, 250, 85, 25, "25.00%"},
          Case{1000, -1000, 20, 0, "-100%"}, Case{3, 1, 90, 33, "33.33%"}}) {
        const hud::ExpGauge gauge = hud::MakeExpGauge(c.nFull, c.nCurrent, c.nLevel, true);
        EXPECT_EQ(gauge.nValue, c.nValue) << c.text;
        EXPECT_EQ(gauge.text, c.text);
    }
    EXPECT_EQ(hud::ExpToolTip(5000000000, 9000000000, 64), "Kinh nghi?m 5000000000/9000000000");
    EXPECT_EQ(hud::ExpToolTip(5, 9, 4), "");
}

TEST_F(HudBars, TheItemPopupShowsUseChatAndThrowForAPlainBagItem)
{
    KWndWindow& caller = ToolButton("Tool_Player_Items");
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

    g_UiBase.SetStatus(UIS_S_TRADE_NPC);
    KUiButtonDesc::DragPostion(&panel, 100, 100, true);
    EXPECT_FALSE(popup.m_pDescBtn[0].IsVisible());
    EXPECT_EQ(popup.m_pDescBtn[1].m_Top, 0);
    g_UiBase.SetStatus(UIS_S_IDLE);

    KUiButtonDesc::OpenWindow(&caller, KUiDraggedObject{.uGenre = CGOG_ITEM, .uId = 3}, UOC_SKILL_LIST);
    KUiButtonDesc::DragPostion(&panel, 100, 100, true);
    EXPECT_FALSE(popup.IsVisible());
}

} // namespace

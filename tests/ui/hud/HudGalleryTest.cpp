// The world's HUD, with the chat pad full of lines, the minimap and, in the forest, the battle panel, and the bar that
// places a stall, on every screen: no HUD window may lie on another's text. Then the chat bar's faces and the news
// tickers, as the server's scripts fill them.
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "host/app/Clock.h"
#include "host/widget/ListView.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "testbed/sample/SampleWorld.h"
#include "testbed/server/WorldMessages.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/LayoutCheck.h"
#include "tests/support/ui/Screens.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/hud/KUiNewsMessage.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/market/KUiPShopOwner.h"
#include "ui/social/KUiChatPhrase.h"
#include "ui/social/KUiFaceSelector.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "widgets/list/KMessageRow.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KWndWindow.h"

namespace {

class HudGallery : public OnScreens<UiFixture> {
protected:
    /// The chat centre as a while of play fills it: its room and its system strip full, and a line long enough to
    /// carry.
    static void FillTheChat()
    {
        KUiMsgCentrePad::OpenChannel("NEARBY", 5, 0);
        for (int i = 1; i <= 6; ++i) {
            const std::string line = i == 6 ? "Ai đi Rừng Trúc săn heo rừng với ta không, đi thì đợi ở giếng"_tcvn
                                            : "Dòng thứ "_tcvn + std::to_string(i);
            KUiMsgCentrePad::NewChannelMessageArrival(5, "Hiệp Khách"_tcvn, line.data(), line.size(), 0);
        }
        for (int i = 1; i <= 3; ++i) {
            const std::string line = "Thông báo "_tcvn + std::to_string(i);
            KUiMsgCentrePad::SystemMessageArrival(line.c_str(), static_cast<unsigned short>(line.size() + 1));
        }
    }

    void Check(std::string_view name, int nMapId, bool bPlacingStall = false)
    {
        KNpc& hero = EnterGame(nMapId);
        hero.m_FightMode = true;
        if (bPlacingStall)
            KUiPShopOwner::OnSync(2);
        FillTheChat();
        AwaitPictures();
        SaveUiScreenshot(Named(name));
        ExpectNoTextCovered();
    }
};
GALLERY_ON_SCREENS(HudGallery);

TEST_P(HudGallery, TheVillage)
{
    Check("hud_village", testbed::kVillage.id);
}
TEST_P(HudGallery, TheForest)
{
    Check("hud_forest", testbed::kForest.id);
}
// The bar that a stall's owner places it with stands at the screen's right, halfway down.
TEST_P(HudGallery, PlacingAStall)
{
    Check("hud_stall_placing", testbed::kVillage.id, true);
    EXPECT_NE(KUiPShopPlace::GetIfVisible(), nullptr);
}

TEST_P(HudGallery, TheNoticesButton)
{
    EnterGame(testbed::kVillage.id);
    Beat(10);
    FeedRecord(PLAYER_LEVEL_UP_SYNC{.m_btLevel = 2, .m_nAttributePoint = 5, .m_nSkillPoint = 1, .m_nNextExp = 200});
    Beat(2);
    AwaitPictures();
    SaveUiScreenshot(Named("hud_notices"));
    ExpectNoTextCovered();
}

TEST_P(HudGallery, TheFacesOfTheChatBarAndTheNewsTickers)
{
    EnterGame(testbed::kVillage.id);
    AwaitPictures();
    Tap(KUiPlayerBar::GetSelf()->m_Face);
    ASSERT_NE(KUiFaceSelector::GetIfVisible(), nullptr);
    AwaitPictures();
    ShootWindow(Named("hud_faces"), KUiFaceSelector::GetSelf());

    // "Câu" lists the ready phrases that the interface's start script sets, each row with its text; a row goes into
    // the chat input.
    Tap(KUiPlayerBar::GetSelf()->m_Face);
    ASSERT_NE(KUiFaceSelector::GetIfVisible(), nullptr);
    Tap(FrontEndFixture::Control(KUiFaceSelector::GetSelf(), "TextChatLabel"));
    auto& phrases =
        dynamic_cast<KWndMessageListBox&>(FrontEndFixture::Control(KUiFaceSelector::GetSelf(), "ChatListBox"));
    ASSERT_TRUE(phrases.IsVisible());
    ASSERT_EQ(phrases.GetMsgCount(), KUiChatPhrase::kNumPhrases);
    for (int i = 0; i < KUiChatPhrase::kNumPhrases; ++i) {
        const std::string row = phrases.GetOneMessage(i).value_or("");
        EXPECT_NE(row.find_first_not_of(' '), std::string::npos) << "row " << i << " of the phrases is blank";
    }
    AwaitPictures();
    SaveUiScreenshot(Named("hud_phrases"));
    KUiFaceSelector::GetSelf()->WndProc(WND_N_LIST_SELECT, ToParam(&phrases), 0, 0);
    EXPECT_EQ(KUiPlayerBar::GetSelf()->m_InputEdit.GetText(), phrases.GetOneMessage(0).value_or("-"));
    EXPECT_EQ(KUiFaceSelector::GetIfVisible(), nullptr);

    // A script's news, on the first ticker and then on the second (the first digit of the parameter).
    const auto news = [](std::string_view text, int32_t nTicker) {
        Feed(testbed::Message(PLAYER_SCRIPTACTION_SYNC{.m_bUIId = UI_NEWSINFO,
                                                       .m_bOptionNum = NEWSMESSAGE_NORMAL,
                                                       .m_nParam = nTicker * 100'000'000,
                                                       .m_nBufferLen = static_cast<int32_t>(text.size())},
                              AsBytes(text)));
        // Some way across.
        for (int nSecond = 0; nSecond < 8; ++nSecond) {
            host::AdvanceClock(std::chrono::seconds(1));
            Beat();
        }
        AwaitPictures();
    };
    news("Sói Vương vừa xuất hiện ở Rừng Trúc, các hiệp sĩ hãy mau đến!"_tcvn, 0);
    ASSERT_NE(KUiNewsMessage::GetIfVisible(), nullptr);
    // It runs over the world and under none of the HUD.
    ExpectNoTextCovered();
    ShootWindow(Named("hud_news"), KUiNewsMessage::GetSelf(), {.moving = {"ScrollText"}});
    news("Chợ Trời mở cửa đến giờ Tý đêm nay"_tcvn, 1);
    ASSERT_NE(KUiNewsMessage2::GetIfVisible(), nullptr);
    ExpectNoTextCovered();
    ShootWindow(Named("hud_news2"), KUiNewsMessage2::GetSelf(), {.moving = {"ScrollText"}});
}

// Folded, the chat centre moves to the top of the screen at its own x; there it meets none of the HUD's bars, whose
// buttons all keep clear of it, those that show only at times too. Unfolded, its room shows five lines at least, so
// that a line that wraps shows whole under the tabs, with the lines before it.
class ChatCentre : public HudGallery {};
INSTANTIATE_TEST_SUITE_P(Screens, ChatCentre, testing::Values(Screen{1024, 600}, Screen{1280, 720}, Screen{1600, 900}),
                         ScreenName);

TEST_P(ChatCentre, FoldedItMeetsNoButtonOfTheBars)
{
    EnterGame(testbed::kVillage.id);
    FillTheChat();
    KUiMsgCentrePad& pad = *KUiMsgCentrePad::GetSelf();
    FrontEndFixture::TapOn(&pad, "Mode");
    Beat();
    ASSERT_EQ(pad.GetMode(), 1);
    AwaitPictures();
    SaveUiScreenshot(Named("hud_chat_folded"));
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    KUiMsgCentrePad::GetVisualExtent(minX, minY, maxX, maxY);
    const host::Vec2 low = pad.ToWorldSpace({minX, minY}), high = pad.ToWorldSpace({maxX, maxY});
    const host::Rect folded(low.x, low.y, high.x - low.x, high.y - low.y);
    ASSERT_GE(folded.MaxY(), static_cast<float>(Wnd_GetVisibleSize().height) - 1) << "at the screen's top";
    for (const KWndToolBar* pBar :
         std::initializer_list<const KWndToolBar*>{KUiHeaderControlBar::GetSelf(), KUiToolsControlBar::GetSelf()}) {
        ASSERT_NE(pBar, nullptr);
        for (const KWndToolBar::KButtonInfo& button : pBar->GetButtons()) {
            const host::Rect box = WindowBox(*button.m_pButton);
            const host::Rect common = box.Intersection(folded);
            EXPECT_FALSE(common.width > 0 && common.height > 0)
                << button.szTitle << " at (" << box.x << ", " << box.y << ") " << box.width << " x " << box.height
                << " lies under the folded chat centre, up to x " << folded.MaxX() << " and down to y " << folded.y;
        }
    }
}

TEST_P(ChatCentre, UnfoldedItsRoomShowsFiveLines)
{
    EnterGame(testbed::kVillage.id);
    FillTheChat();
    AwaitPictures();
    SaveUiScreenshot(Named("hud_chat_room"));
    const KWndMessageListBox& room = KUiMsgCentrePad::GetSelf()->m_ChatRoom;
    const host::ListView& view = *room.GetListView();
    const host::Rect clip = view.ClipArea();
    const float fKeptBottom = view.ToWorldSpace({0, clip.y}).y, fKeptTop = view.ToWorldSpace({0, clip.MaxY()}).y;
    // The lines that show whole, from the last one up.
    int nWhole = 0;
    for (int nRow = view.GetItemCount() - 1; nRow >= 0; --nRow) {
        const auto& row = dynamic_cast<const KMessageRow&>(*view.GetItem(nRow));
        const std::vector<int>& tops = row.LineTops();
        for (size_t i = tops.size() - 1; i-- > 0;) {
            const float fBottom = row.ToWorldSpace({0, static_cast<float>(tops[i + 1])}).y;
            const float fTop = row.ToWorldSpace({0, static_cast<float>(tops[i])}).y;
            if (fBottom >= fKeptBottom - 1 && fTop <= fKeptTop + 1)
                ++nWhole;
        }
    }
    EXPECT_GE(nWhole, 5);
    const auto& last = dynamic_cast<const KMessageRow&>(*view.GetItem(view.GetItemCount() - 1));
    ASSERT_GE(last.LineTops().size(), 3u) << "the last line wraps";
    EXPECT_LE(last.ToWorldSpace({0, static_cast<float>(last.LineTops().front())}).y, fKeptTop + 1)
        << "the head of the wrapped line shows";
}

} // namespace

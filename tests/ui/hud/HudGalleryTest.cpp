// The world's HUD, with the chat pad full of lines, the minimap and, in the forest, the battle panel, and the bar that
// places a stall, on every screen: no HUD window may lie on another's text. Then the chat bar's faces and the news
// tickers, as the server's scripts fill them.
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "host/app/Clock.h"
#include "host/widget/ListView.h"
#include "net/protocol/ScriptRecords.h"
#include "testbed/sample/SampleWorld.h"
#include "testbed/server/WorldMessages.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/LayoutCheck.h"
#include "tests/support/ui/Screens.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/hud/KUiNewsMessage.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/market/KUiPShopOwner.h"
#include "ui/social/KUiFaceSelector.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "widgets/list/KMessageRow.h"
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

TEST_P(HudGallery, TheFacesOfTheChatBarAndTheNewsTickers)
{
    EnterGame(testbed::kVillage.id);
    AwaitPictures();
    Tap(KUiPlayerBar::GetSelf()->m_Face);
    ASSERT_NE(KUiFaceSelector::GetIfVisible(), nullptr);
    AwaitPictures();
    ShootWindow(Named("hud_faces"), KUiFaceSelector::GetSelf());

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
    ShootWindow(Named("hud_news"), KUiNewsMessage::GetSelf());
    news("Chợ Trời mở cửa đến giờ Tý đêm nay"_tcvn, 1);
    ASSERT_NE(KUiNewsMessage2::GetIfVisible(), nullptr);
    ExpectNoTextCovered();
    ShootWindow(Named("hud_news2"), KUiNewsMessage2::GetSelf());
}

// Folded, the chat centre moves to the top of the screen at its own x: the HUD leaves it a strip there, on each screen
// that the sample is played on, and its lines and tabs meet nothing of the HUD's.
class FoldedChat : public HudGallery {};
INSTANTIATE_TEST_SUITE_P(Screens, FoldedChat, testing::Values(Screen{1024, 600}, Screen{1280, 720}, Screen{1600, 900}),
                         ScreenName);

TEST_P(FoldedChat, MeetsNothingOfTheHud)
{
    EnterGame(testbed::kForest.id).m_FightMode = true;
    FillTheChat();
    KUiMsgCentrePad& pad = *KUiMsgCentrePad::GetSelf();
    FrontEndFixture::TapOn(&pad, "Mode");
    Beat();
    ASSERT_EQ(pad.GetMode(), 1);
    AwaitPictures();
    SaveUiScreenshot(Named("hud_chat_folded"));
    std::vector<const KWndWindow*> windows;
    for (const host::Node* pNode : pad.GetParent()->GetChildren()) {
        if (const auto* pWnd = dynamic_cast<const KWndWindow*>(pNode); pWnd && pWnd->IsVisible())
            windows.push_back(pWnd);
    }
    for (const LayoutFault& fault : FindWindowsMet(pad, windows))
        ADD_FAILURE() << fault.text;
}

// Unfolded, the room under the tabs shows a long line whole, with the lines before it: the head of a wrapped line does
// not scroll out under the tabs.
TEST_P(FoldedChat, TheRoomShowsAWrappedLineWholeWithTheLinesBeforeIt)
{
    EnterGame(testbed::kVillage.id);
    FillTheChat();
    AwaitPictures();
    KWndMessageListBox& room = KUiMsgCentrePad::GetSelf()->m_ChatRoom;
    host::ListView& view = *room.GetListView();
    const auto worldY = [](const host::Node& node, float fBottom, float fTop) {
        return std::pair(node.ToWorldSpace({0, fBottom}).y, node.ToWorldSpace({0, fTop}).y);
    };
    const host::Rect clip = view.ClipArea();
    const auto [fKeptBottom, fKeptTop] = worldY(view, clip.y, clip.MaxY());
    ASSERT_GE(view.GetItemCount(), 3);
    for (int nRow = view.GetItemCount() - 3; nRow < view.GetItemCount(); ++nRow) {
        const auto& row = dynamic_cast<const KMessageRow&>(*view.GetItem(nRow));
        const auto [fBottom, fTop] = worldY(row, 0, row.GetContentSize().height);
        EXPECT_GE(fBottom, fKeptBottom - 1) << "row " << nRow;
        EXPECT_LE(fTop, fKeptTop + 1) << "row " << nRow;
    }
    EXPECT_GE(dynamic_cast<const KMessageRow&>(*view.GetItem(view.GetItemCount() - 1)).LineTops().size(), 3u)
        << "the last line wraps";
}

} // namespace

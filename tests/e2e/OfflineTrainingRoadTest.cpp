// Offline training from the game menu, as a player hands his character over: the game first says what the hand-over
// does, then the console takes him and the client goes back to the server list; back in the game he reads that
// nothing trained while he was away, and the same day the game tells him that the day's hand-over is used, asks the
// console nothing, and the player stays. From the auto-play window's own button the client asks the console at once: on
// a second try the same day it tells of an entrust item, which the village's shop sells, and one used from the bag lets
// the console take him again. Each stage leaves a picture.
#include "base/text/Literals.h"
#include "core/item/KItem.h"
#include "core/player/KPlayer.h"
#include "testbed/sample/SampleItems.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/hud/KUiESCDlg.h"
#include "ui/item/KUiItem.h"
#include "ui/login/KUiAutoTrainOff.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/shell/UiShell.h"
#include "ui/trade/KUiShop.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "widgets/list/KWndMessageButton.h"
#include "widgets/object/KWndObjectMatrix.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using UI = FrontEndFixture;

class OfflineTrainingRoad : public ClientFixture {
protected:
    OfflineTrainingRoad() : ClientFixture(1280, 720) {}

    void Shoot(std::string_view stage)
    {
        StepFor(1200ms);
        SaveScreenshot(fmt::format("e2e-{}-{:02}-{}", m_road, ++m_nStage, stage));
    }
    /// The game menu's "Ủy thác".
    static void HandOver()
    {
        KWndWindow* pMenuButton = UI::ToolsBarButton("Tool_Player_Option");
        ASSERT_NE(pMenuButton, nullptr);
        Tap(*pMenuButton);
        ASSERT_TRUE(StepUntil([] { return KUiESCDlg::GetIfVisible() != nullptr; }));
        Tap(KUiESCDlg::GetIfVisible()->m_OffLineBtn);
    }
    /// The game's word on the hand-over, and its answer tapped.
    void Answer(std::string_view questionTcvn, std::string_view answerTcvn, std::string_view stage)
    {
        ASSERT_TRUE(StepUntil([&] { return ShownDialogue::FindQuestionString(questionTcvn); }));
        Shoot(stage);
        const int nAnswer = ShownDialogue::FindSelAnswerStr(answerTcvn);
        ASSERT_GE(nAnswer, 0);
        Tap(*ShownDialogue::Answers().FindLabelBtn(nAnswer));
    }

    /// The auto-play window's own "Ủy thác", and the start of the window that it opens.
    void HandOverFromAutoPlay(std::string_view stage)
    {
        Tap(KUiMiniMap::GetSelf()->m_AutoBtn);
        Tap(KUiMiniMap::GetSelf()->m_AutoSetting);
        ASSERT_TRUE(StepUntil([] { return KUiAutoPlay::GetIfVisible() != nullptr; }));
        Tap(KUiAutoPlay::GetIfVisible()->m_TrainOff);
        ASSERT_TRUE(StepUntil([] { return KUiAutoTrainOff::GetIfVisible() != nullptr; }));
        Shoot(stage);
        UI::TapOn(KUiAutoTrainOff::GetIfVisible(), "StartBtn");
    }
    /// Back from the server list that an accepted hand-over leads to, the player reads what it did.
    void ComeBack()
    {
        ASSERT_TRUE(LogInAgain());
        ASSERT_TRUE(StepUntil([] { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); }));
        ASSERT_NO_FATAL_FAILURE(ReadWhatTheHandOverDid());
    }
    /// The word in front of the windows, touched away.
    void ReadWhatTheHandOverDid()
    {
        ASSERT_TRUE(StepUntil([] {
            return g_UiInformation2.IsVisible() &&
                   g_UiInformation2.GetInformation() ==
                       "Ủy thác đã xong. Trong lúc bạn vắng mặt,\nnhân vật không luyện thêm gì: cấp, kinh\n"
                       "nghiệm và hành trang vẫn như lúc đi."_tcvn;
        })) << g_UiInformation2.GetInformation();
        Shoot("told-what-the-hand-over-did");
        Tap(g_UiInformation2);
        ASSERT_TRUE(StepUntil([] { return !g_UiInformation2.IsVisible(); }));
        StepFor(1s);
    }
    static KWndObjectMatrix& Bag() { return KUiItem::GetSelf()->GetItemBox(); }
    static void TapCell(KWndObjectMatrix& grid, int x, int y)
    {
        Tap(grid.ToWorldSpace(grid.GetCellRect(x, y).GetCenter()));
    }
    /// The cell of the shown page that holds the shop's ware of that index.
    static std::optional<std::pair<int, int>> WareCell(KUiShop& shop, unsigned uWare)
    {
        constexpr int kReach = 16;
        for (int y = 0; y < kReach; ++y)
            for (int x = 0; x < kReach; ++x)
                if (KUiDraggedObject ware; shop.m_ItemsBox.GetObject(ware, x, y) && ware.uId == uWare)
                    return std::pair(x, y);
        return std::nullopt;
    }

    std::string m_road = "training";
    int m_nStage = 0;
};

TEST_F(OfflineTrainingRoad, TheConsoleTakesTheCharacterOnceAndTheClientGoesBackToTheServerList)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("trainee", "by-the-console", "Luyện Công"));
    const std::string role = m_servers.login.accounts.Roles("trainee").at(0).Name;
    StepFor(1s);

    ASSERT_NO_FATAL_FAILURE(HandOver());
    ASSERT_NO_FATAL_FAILURE(Answer("trở về màn chọn máy chủ."_tcvn, "Bắt đầu ủy thác"_tcvn, "told-what-happens"));
    ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr && !UiIsInGame(); }))
        << g_UiInformation2.GetInformation();
    EXPECT_TRUE(m_servers.console.Trainees().contains(role));
    Shoot("back-at-the-server-list");

    ASSERT_TRUE(LogInAgain());
    ASSERT_TRUE(StepUntil([] { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); }));
    // Back in the game, he reads what the hand-over did.
    ASSERT_NO_FATAL_FAILURE(ReadWhatTheHandOverDid());
    ASSERT_NO_FATAL_FAILURE(HandOver());
    ASSERT_NO_FATAL_FAILURE(
        Answer("Hôm nay nhân vật này đã được ủy thác rồi."_tcvn, "Đã hiểu"_tcvn, "the-days-hand-over-used"));
    StepFor(2s);
    EXPECT_TRUE(UiIsInGame());
    EXPECT_EQ(ShownDialogue::GetIfVisible(), nullptr);
    EXPECT_FALSE(g_UiInformation2.IsVisible()) << g_UiInformation2.GetInformation();
}

TEST_F(OfflineTrainingRoad, TheAutoPlayWindowsSecondHandOverOfTheDayTellsOfTheTokenThatTheShopSells)
{
    m_road = "training-token";
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("apprentice", "hands-off", "Gửi Gắm"));
    const std::string role = m_servers.login.accounts.Roles("apprentice").at(0).Name;
    const auto hero = [&](auto look) { return OnServer([&] { return look(*m_servers.world.FindHero(role)); }); };
    StepFor(1s);

    // The day's hand-over: the console takes him at once.
    ASSERT_NO_FATAL_FAILURE(HandOverFromAutoPlay("auto-play-hand-over"));
    ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr && !UiIsInGame(); }))
        << g_UiInformation2.GetInformation();
    EXPECT_TRUE(m_servers.console.Trainees().contains(role));
    ASSERT_NO_FATAL_FAILURE(ComeBack());

    // The second the same day: the client tells of an entrust item.
    ASSERT_NO_FATAL_FAILURE(HandOverFromAutoPlay("second-try"));
    ASSERT_TRUE(StepUntil([] {
        return g_UiInformation2.IsVisible() &&
               g_UiInformation2.GetInformation() ==
                   "Hết thời hạn ủy thác. Dùng vật phẩm ủy thác để gia hạn rồi thử lại."_tcvn;
    })) << g_UiInformation2.GetInformation();
    Shoot("told-of-the-item");
    EXPECT_TRUE(UiIsInGame());
    Tap(g_UiInformation2);
    ASSERT_TRUE(StepUntil([] { return !g_UiInformation2.IsVisible(); }));

    // Takings of a few boars buy the token from the shopkeeper's first page.
    OnServer([&] {
        testbed::Hero& buyer = *m_servers.world.FindHero(role);
        buyer.money = 60;
        buyer.SendPurse();
    });
    ASSERT_TRUE(StepUntil([] { return LocalPlayer().m_ItemList.GetEquipmentMoney() == 60; }));
    const uint32_t shopkeeper = OnServer([this] {
        return std::ranges::find(m_servers.world.Creatures(), testbed::kShopkeeperName, &testbed::Creature::name)->id;
    });
    ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(shopkeeper, "Mua bán"));
    constexpr unsigned kTokenWare = 12;
    ASSERT_TRUE(StepUntil([] { return KUiShop::GetIfVisible() && WareCell(*KUiShop::GetSelf(), kTokenWare); }))
        << "not on the first page";
    KUiShop& shop = *KUiShop::GetSelf();
    const auto cell = WareCell(shop, kTokenWare);
    StepFor(600ms);
    TapCell(shop.m_ItemsBox, cell->first, cell->second);
    ASSERT_TRUE(StepUntil([] { return KUiTradeConfirm2::GetIfVisible() != nullptr; }));
    EXPECT_EQ(KUiTradeConfirm2::GetSelf()->m_PriceInfo.nPrice, 55) << "50 and its surcharge";
    Shoot("token-on-sale");
    Tap(KUiTradeConfirm2::GetSelf()->m_OkBtn);
    const auto tokenIn = [](const testbed::Hero& buyer) {
        const auto found = std::ranges::find_if(buyer.things, [](const testbed::Possession& thing) {
            return thing.type.genre == testbed::kEntrustToken.genre &&
                   thing.type.detail == testbed::kEntrustToken.detail &&
                   thing.type.particular == testbed::kEntrustToken.particular;
        });
        return found != buyer.things.end() ? std::optional(*found) : std::nullopt;
    };
    ASSERT_TRUE(StepUntil([&] { return hero(tokenIn).has_value(); }));
    EXPECT_EQ(hero([](const testbed::Hero& buyer) { return buyer.money; }), 5);
    // The bag's close takes the shop with it, and the bag's taps use things again.
    UI::TapOn(KUiItem::GetSelf(), "CloseBtn");
    ASSERT_TRUE(StepUntil([] { return KUiShop::GetIfVisible() == nullptr && KUiItem::GetIfVisible() == nullptr; }));

    // In the bag, its picture and what it does; used, it gives another hand-over.
    const testbed::Possession token = *hero(tokenIn);
    Tap(*HudButton("Tool_Player_Items"));
    ASSERT_TRUE(StepUntil([&] { return KUiItem::GetIfVisible() && LocalPlayer().m_ItemList.SearchID(token.id); }));
    StepFor(600ms);
    TapCell(Bag(), token.x, token.y);
    ASSERT_TRUE(StepUntil([] {
        const KUiButtonDesc* pPopup = KUiButtonDesc::GetIfVisible();
        return pPopup && pPopup->IsVisible() && pPopup->m_pDescBtn[KUiButtonDesc::kMain].IsVisible();
    }));
    Shoot("token-in-the-bag");
    Tap(KUiButtonDesc::GetSelf()->m_pDescBtn[KUiButtonDesc::kMain]);
    ASSERT_TRUE(StepUntil([&] { return hero([](const testbed::Hero& user) { return user.extraHandOvers; }) == 1; }));
    EXPECT_FALSE(hero(tokenIn).has_value()) << "used up";
    ASSERT_TRUE(StepUntil([&] { return !LocalPlayer().m_ItemList.SearchID(token.id); }));
    UI::TapOn(KUiItem::GetSelf(), "CloseBtn");
    Shoot("token-used");

    // Again from the auto-play window: the console takes him for the token.
    ASSERT_NO_FATAL_FAILURE(HandOverFromAutoPlay("hand-over-again"));
    ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr && !UiIsInGame(); }))
        << g_UiInformation2.GetInformation();
    EXPECT_EQ(hero([](const testbed::Hero& user) { return user.extraHandOvers; }), 0);
    Shoot("back-at-the-server-list");
}

} // namespace

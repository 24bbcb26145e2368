// The player's way to the markets against the loopback servers: the statue offers the open market, the limited-stock
// shop and a stall, and each is used once as a player would.
#include "base/text/Literals.h"
#include "core/item/KItemSet.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/MarketRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/WindowRequests.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/market/KUiChoTroi.h"
#include "ui/market/KUiChoTroiBuy.h"
#include "ui/market/KUiChoTroiSell.h"
#include "ui/market/KUiDiBao.h"
#include "ui/market/KUiPShopOwner.h"
#include "widgets/list/KScrollMessageListBox.h"
#include "widgets/list/KWndMessageButton.h"

#include <mutex>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Field;

namespace {

constexpr uint32_t kPotionsId = 2; ///< As the sample server names the hero's potions.

// Plays through the front end against loopback servers and keeps a copy of what the client sends.
// m_mutex guards m_received, which the interceptor fills and the tests empty.
class MarketRoad : public FrontEndFixture {
protected:
    MarketRoad()
    {
        // Only a copy is kept. Returning false leaves the message to the server, whose answers the
        // tests wait for.
        m_servers.game.Link().SetInterceptor([this](testbed::Session&, ByteSpan message) {
            const std::lock_guard lock(m_mutex);
            m_received.emplace_back(message.begin(), message.end());
            return false;
        });
    }
    // The interceptor holds a pointer to this object, while the servers belong to the base class
    // and outlive its members. It is taken off here, before the mutex and the list are destroyed.
    ~MarketRoad() override { m_servers.game.Link().SetInterceptor({}); }

    void TearDown() override
    {
        KUiChoTroi::CloseWindow(true);
        KUiDiBao::CloseWindow(true);
        KUiPShopOwner::CloseWindow(false);
        KUiPShopPlace::CloseWindow(true);
        FrontEndFixture::TearDown();
    }

    /// The requests of that kind that reached the server since the last call.
    template <class Request>
    std::vector<Request> Received(uint8_t id)
    {
        const std::lock_guard lock(m_mutex);
        std::vector<Request> found;
        // The exchange empties the whole list under the lock, so messages of other kinds are lost
        // too. A test that wants two kinds of request cannot fetch them by two calls in a row.
        for (const Bytes& message : std::exchange(m_received, {})) {
            if (message[0] == id && message.size() == sizeof(Request))
                found.push_back(*ByteReader(message).Peek<Request>());
        }
        return found;
    }
    // Gives the first message of that kind as it was sent and, like Received, drops everything
    // else that was waiting. It returns an empty value when there is none.
    Bytes ReceivedBytes(uint8_t id)
    {
        const std::lock_guard lock(m_mutex);
        for (const Bytes& message : std::exchange(m_received, {})) {
            if (message[0] == id)
                return message;
        }
        return {};
    }

    /// Talks to the statue and takes its answer n.
    static void AskStatue(int nAnswer)
    {
        // The statue is known to the client only some time after the login, so the search is
        // repeated on each beat. The lambda leaves the index found in nStatue for the call that
        // follows.
        int nStatue = 0;
        ASSERT_TRUE(BeatUntil([&] { return (nStatue = NpcSet.SearchName("Tượng Đá"_tcvn)) > 0; }));
        LocalPlayer().DialogNpc(nStatue, false);
        ASSERT_TRUE(BeatUntil([] { return ShownDialogue::GetIfVisible() != nullptr; }));
        Tap(*ShownDialogue::Answers().FindLabelBtn(nAnswer));
    }

    std::mutex m_mutex;
    std::vector<Bytes> m_received;
};

TEST_F(MarketRoad, OpenMarketBuyAResultAReloadAndAListing)
{
    LogInAndPlay();
    // Counted after the login, when the hero's own items are there, and before the market adds its
    // display items.
    const int nPool = ItemSet.GetCount();
    AskStatue(1);
    ASSERT_TRUE(BeatUntil([] { return KUiChoTroi::GetIfVisible() && KUiChoTroi::GetSelf()->RowCount() == 5; }));
    // The first page was asked for with every filter at "any", for all servers: the bare query, byte for byte.
    const MKT_UI_C2S query{.byAct = mkt_ui_act_query};
    EXPECT_EQ(ReceivedBytes(c2s_marketcmd), Bytes(RecordBytes(query).begin(), RecordBytes(query).end()));
    KUiChoTroi& market = *KUiChoTroi::GetSelf();
    EXPECT_EQ(market.Row(0).dwPrice, 1250000u);
    EXPECT_EQ(ItemSet.GetCount(), nPool + 5) << "five rows; the hero has potions, so the statue gives none";
    SaveUiScreenshot("road_market");

    // Buy the first row: the buy dialog, the request, the server's answer and a fresh page.
    Received<MKT_UI_C2S>(c2s_marketcmd);
    market.SelectRow(0);
    TapOn(&market, "BtnBuy");
    KUiChoTroiBuy* pBuy = KUiChoTroiBuy::GetIfVisible();
    ASSERT_NE(pBuy, nullptr);
    SaveUiScreenshot("road_market_buy");
    TapOn(pBuy, "BuySubmit");
    ASSERT_TRUE(BeatUntil([] { return g_UiInformation.IsVisible(); }));
    EXPECT_EQ(UIMessageBox_GetString(), "Mua thành công! Vật phẩm đã được gửi vào thư."_tcvn);
    EXPECT_FALSE(pBuy->IsVisible());
    // Five rows alone would not prove a reload, since the old page had five as well. The first
    // price must also have changed from 1250000, as that listing was sold.
    ASSERT_TRUE(BeatUntil([&] { return market.RowCount() == 5 && market.Row(0).dwPrice != 1250000u; }));
    const auto sent = Received<MKT_UI_C2S>(c2s_marketcmd);
    // The buy and the query for a new page must both be there in this order; later queries may
    // follow them.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(+sent[0].byAct, mkt_ui_act_buy);
    EXPECT_EQ(+sent[0].dwPrice, 1250000u);
    EXPECT_EQ(+sent[1].byAct, mkt_ui_act_query);
    // The box must be gone before the sale below, which again waits for it to appear and would
    // otherwise pass on this old one.
    g_UiInformation.Hide(0);

    // The history tab "bought" has it.
    TapOn(&market, "BtnHistory");
    market.SelectHistoryTab(mkt_his_bought);
    ASSERT_TRUE(BeatUntil([&] { return market.IsHistory() && market.RowCount() == 1; }));
    EXPECT_EQ(market.Row(0).byState, mkt_his_bought);
    SaveUiScreenshot("road_market_history");
    // In the history this button leads back to the list and leaves the market open, which is why
    // the sell button can be tapped next.
    TapOn(&market, "BtnClose");
    EXPECT_FALSE(market.IsHistory());

    // The potions in the bag go on sale by their world id. The bag is another window's, so they are handed in here.
    TapOn(&market, "BtnSell");
    KUiChoTroiSell* pSell = KUiChoTroiSell::GetIfVisible();
    ASSERT_NE(pSell, nullptr);
    // SearchID gives the place of the item in the pool, which is what the dialog takes. The
    // request must carry the world id instead, as is checked below.
    const int nPotions = ItemSet.SearchID(kPotionsId);
    ASSERT_GT(nPotions, 0);
    KUiChoTroiSell::SetItem(static_cast<uint32_t>(nPotions));
    TypeInto(pSell, "SellPrice", "3");
    SaveUiScreenshot("road_market_sell");
    // Drops the queries of the history and the reload, so that listed[0] is the new listing.
    Received<MKT_UI_C2S>(c2s_marketcmd);
    TapOn(pSell, "SellSubmit");
    ASSERT_TRUE(BeatUntil([] { return g_UiInformation.IsVisible(); }));
    EXPECT_EQ(UIMessageBox_GetString(), "Đã đăng bán vật phẩm lên Chợ Trời."_tcvn);
    const auto listed = Received<MKT_UI_C2S>(c2s_marketcmd);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(+listed[0].byAct, mkt_ui_act_list);
    EXPECT_EQ(+listed[0].dwItemId, kPotionsId);
    EXPECT_EQ(+listed[0].dwPrice, 3u);
    g_UiInformation.Hide(0);

    // Closed, the market gives back every display item it made.
    ASSERT_TRUE(BeatUntil([&] { return ItemSet.SearchID(kPotionsId) <= 0 && market.RowCount() > 0; }));
    KUiChoTroi::CloseWindow(false);
    // The display items are all returned, and the listed potions no longer count either, so the
    // pool is one below where it started.
    EXPECT_EQ(ItemSet.GetCount(), nPool - 1) << "and the potions that were listed have left the bag";
}

TEST_F(MarketRoad, LimitedStockShopOpensOnlyOnTheServersWordAndSells)
{
    LogInAndPlay();
    AskStatue(2);
    ASSERT_TRUE(BeatUntil([] { return KUiDiBao::GetIfVisible() && KUiDiBao::GetSelf()->Row(0).nListingId != 0; }));
    KUiDiBao& shop = *KUiDiBao::GetSelf();
    SaveUiScreenshot("road_limitshop");
    // The id and stock are copied before the buy, because the answer and the new page change the
    // row in place.
    const int64_t nFirst = shop.Row(0).nListingId;
    const int nStock = shop.Row(0).wStock;
    Received<LGS_UI_C2S>(c2s_limitshopcmd);
    shop.BuySlot(0);
    // No buy is sent until the box is confirmed, so it has to be up before its button is tapped.
    ASSERT_TRUE(g_UiInformation.IsVisible());
    SaveUiScreenshot("road_limitshop_confirm");
    Tap(g_UiInformation.m_FirstBtn);
    // The fresh page is asked for after the sale's answer, so the server may not have that request yet.
    std::vector<LGS_UI_C2S> sent;
    // Received empties its list on each beat. The requests are therefore appended to sent;
    // assigning them would lose the buy when the query arrives a beat later.
    ASSERT_TRUE(BeatUntil([&] {
        std::ranges::copy(Received<LGS_UI_C2S>(c2s_limitshopcmd), std::back_inserter(sent));
        return shop.Row(0).wStock == nStock - 1 && sent.size() >= 2;
    }));
    EXPECT_EQ(+sent[0].byAct, lgs_ui_act_buy);
    EXPECT_EQ(+sent[0].nListingId, nFirst);
    EXPECT_EQ(+sent[1].byAct, lgs_ui_act_query);
}

TEST_F(MarketRoad, StallIsPlacedFilledRepricedAndClosed)
{
    LogInAndPlay();
    // The market's answer is taken first because the statue also sees to it that the hero has
    // potions, which the stall needs. The market itself is then hidden out of the way.
    AskStatue(1);
    ASSERT_TRUE(BeatUntil([] { return ItemSet.SearchID(kPotionsId) > 0; }));
    KUiChoTroi::CloseWindow(false);

    AskStatue(4);
    ASSERT_TRUE(BeatUntil([] { return KUiPShopPlace::GetIfVisible() != nullptr; }));
    SaveUiScreenshot("road_stall_place");
    TapOn(KUiPShopPlace::GetSelf(), "BtnPlace");
    ASSERT_TRUE(BeatUntil([] { return KUiPShopOwner::GetIfVisible() != nullptr; }));
    // Once the stall stands, the placing dialog is destroyed and not merely hidden.
    EXPECT_EQ(KUiPShopPlace::GetSelf(), nullptr);
    KUiPShopOwner& panel = *KUiPShopOwner::GetSelf();

    Received<PSHOP_C2S>(c2s_pshopcmd);
    // The price is typed before the item is added, since the add request takes it along, here as
    // nA = 250.
    TypeInto(&panel, "PriceEdit", "250");
    KUiPShopOwner::AddItem(static_cast<uint32_t>(ItemSet.SearchID(kPotionsId)));
    // One of thirty cells is taken. The text is waited for because the item enters the stall only
    // after the server has agreed.
    ASSERT_TRUE(BeatUntil([&] { return panel.TimeText().GetText().find("1/30") != std::string::npos; }));
    EXPECT_THAT(Received<PSHOP_C2S>(c2s_pshopcmd),
                ElementsAre(AllOf(Field(&PSHOP_C2S::byOp, pshop_c2s_add), Field(&PSHOP_C2S::dwItemID, kPotionsId),
                                  Field(&PSHOP_C2S::nA, 250))));

    // The stall's first cell, repriced in Xu.
    int nCell = -1;
    uint32_t uItem = 0;
    // Looks through item indexes for the one that lies in the stall. After a miss nCell is set
    // back to -1, which keeps the loop going and keeps a failed search from leaving a cell number
    // behind.
    for (uint32_t i = 1; i < 640 && nCell < 0; ++i) {
        if (panel.FindSlotOf(i, nCell))
            uItem = i;
        else
            nCell = -1;
    }
    ASSERT_EQ(nCell, 0);
    KUiPShopOwner::SelectItem({.uGenre = CGOG_ITEM, .uId = uItem, .DataX = 0, .DataY = 0});
    TypeInto(&panel, "PriceEdit", "9");
    // The currency is chosen before the price is sent, as one request carries both: the price 9 in
    // nB, where the add had it in nA, and Xu as 1 in wReserved.
    TapOn(&panel, "CurXu");
    TapOn(&panel, "BtnPrice");
    ASSERT_TRUE(BeatUntil([&] { return panel.SelText().GetText().find("Xu") != std::string::npos; }));
    SaveUiScreenshot("road_stall_owner");
    EXPECT_THAT(Received<PSHOP_C2S>(c2s_pshopcmd),
                Contains(AllOf(Field(&PSHOP_C2S::byOp, pshop_c2s_price), Field(&PSHOP_C2S::nB, 9),
                               Field(&PSHOP_C2S::wReserved, 1))));

    TapOn(&panel, "BtnClose");
    std::vector<PSHOP_C2S> closes;
    // Each look empties the list, so the wait stops at the first beat that brings a request and
    // keeps that result in closes.
    ASSERT_TRUE(BeatUntil([&] {
        closes = Received<PSHOP_C2S>(c2s_pshopcmd);
        return !closes.empty();
    }));
    EXPECT_THAT(closes, ElementsAre(Field(&PSHOP_C2S::byOp, pshop_c2s_closewnd)));
    // Closing destroys the panel at once, and the server is told by a single request.
    EXPECT_EQ(KUiPShopOwner::GetSelf(), nullptr);
}

} // namespace

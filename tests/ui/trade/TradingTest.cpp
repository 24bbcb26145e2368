/*
 * Plays the server to the trade windows and checks what they show and send. A test feeds records
 * or places items, lets Beat run the client, then taps and types through the window controls and
 * compares their text with expected values. TakeSent hands over the messages sent since its last
 * call, so each exact comparison depends on earlier messages having been taken. Three fixtures
 * build on TradeFixture: a trade between two players, a shop that sells for coins, and a player's
 * stall seen from both the selling and the buying side.
 */
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/TeamSyncRecords.h"
#include "net/protocol/TradeRecords.h"
#include "tests/support/WindowFixture.h"
#include "tests/ui/trade/TradeFixture.h"
#include "ui/trade/KUiPlayerShop.h"
#include "ui/trade/KUiShop.h"
#include "ui/trade/KUiTrade.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "ui/trade/UiMarket.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr uint32_t kPartnerId = 2000;

// ---- Player trade

class Trade : public TradeFixture {
protected:
    // The base fixture runs first, then the partner, a purse of 50000 and a ring at bag cell (2,
    // 1) are added. The amounts and the cell used in the Trade tests rest on these values.
    void SetUp() override
    {
        TradeFixture::SetUp();
        AddNpc(-1, kPartnerId, 80, 0).Name = "Bạn Hàng"_tcvn;
        SetPurse(50000);
        GiveItem(7401, testbed::kRing, pos_equiproom, 2, 1);
    }

    // Sets the menu state and feeds the matching record before one Beat lets the window react. The
    // result is null when the trade is turned down, as happens while a shop is open. Calling it
    // during a trade restarts that trade in the same window.
    static KUiTrade* Start()
    {
        SetMenuState(PLAYER_MENU_STATE_TRADING);
        FeedRecord(TRADE_CHANGE_STATE_SYNC{.m_btState = TRADE_STATE_TRADING, .m_dwNpcID = kPartnerId});
        Beat();
        return KUiTrade::GetIfVisible();
    }

    // One record carries the whole state, so a lock reported earlier has to be passed again in the
    // next call or it would read as released.
    static void States(bool bSelfLock, bool bOtherLock, bool bSelfOk, int nOtherMoney)
    {
        FeedRecord(TRADE_STATE_SYNC{.m_btSelfLock = bSelfLock,
                                    .m_btDestLock = bOtherLock,
                                    .m_btSelfOk = bSelfOk,
                                    .m_nTradeMoney = nOtherMoney});
        Beat();
    }

    // Only the lock is expected to carry an amount; confirm and cancel go out with the default of
    // zero.
    static Bytes Decision(uint8_t decision, uint32_t money = 0) { return Join(Bytes{116, decision}, Le32(money)); }
};

TEST_F(Trade, MoneyAndAnItemAreOfferedLockedAndConfirmed)
{
    KUiTrade* pTrade = Start();
    ASSERT_NE(pTrade, nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_TRADE_PLAYER);
    EXPECT_EQ(pTrade->m_OtherName.GetText(), "Bạn Hàng"_tcvn);
    EXPECT_EQ(pTrade->m_OtherMoney.GetText(), "");

    // 70000 is more than the purse holds, so the field falls back to 50000 and 50000 - 50000 = 0
    // is left to carry.
    Type(pTrade->m_SelfMoney, "70000");
    EXPECT_EQ(pTrade->m_SelfMoney.GetText(), "50000");
    EXPECT_EQ(pTrade->m_TakewithMoney.GetText(), "0 lượng"_tcvn);
    // The whole purse is on offer already, so adding more must leave the amount at 50000.
    Click(pTrade->m_AddMoney);
    EXPECT_EQ(pTrade->m_nSelfTradeMoney, 50000);
    // 50000 - 20000 leaves 30000, which the label writes as 3 units of ten thousand.
    Type(pTrade->m_SelfMoney, "20000");
    EXPECT_EQ(pTrade->m_TakewithMoney.GetText(), "3 vạn lượng"_tcvn);

    // An item after the money: a double tap on what the bag holds offers it.
    KUiDraggedObject ring;
    ASSERT_TRUE(pTrade->m_TakewithItemsBox.GetObject(ring, 2, 1));
    pTrade->WndProc(WND_N_OBJECT_ACTIVATE, ToParam(&ring), ToParam(&pTrade->m_TakewithItemsBox), 0);
    // The double tap only asks for the move. GiveItem then acts as the server's answer by placing
    // the same id in the trade room, and only after that can the offer box be expected to hold the
    // ring.
    EXPECT_THAT(TakeSent(), ElementsAre(Join(Bytes{82, 10}, Le32(7401), Le32(pos_traderoom))));
    GiveItem(7401, testbed::kRing, pos_traderoom, 0, 0);
    Beat();
    KUiDraggedObject offered;
    EXPECT_TRUE(pTrade->m_SelfItemsBox.GetObject(offered, 0, 0));
    // Offering an item must not disturb the money typed before it.
    EXPECT_EQ(pTrade->m_nSelfTradeMoney, 20000);

    // The partner locks first, with 1500 and an armour.
    GiveItem(8001, testbed::kArmour, ITEM_POSITION(pos_trade1), 0, 0);
    // One lock is not enough: the trade button stays disabled until the next state record reports
    // both sides locked.
    States(false, true, false, 1500);
    EXPECT_EQ(pTrade->m_Info.GetText(), "Đối phương đã đặt mã khóa"_tcvn);
    EXPECT_EQ(pTrade->m_OtherMoney.GetText(), "1500 lượng"_tcvn);
    EXPECT_TRUE(pTrade->m_Trade.IsDisabled());
    KUiDraggedObject theirs;
    EXPECT_TRUE(pTrade->m_OtherItemsBox.GetObject(theirs, 0, 0));

    // The tap sends the lock, while the checked button and the closed money field are looked at
    // only after the server's state record has confirmed it.
    Click(pTrade->m_Ok);
    States(true, true, false, 1500);
    EXPECT_TRUE(pTrade->m_Ok.IsButtonChecked());
    EXPECT_FALSE(pTrade->m_Trade.IsDisabled());
    EXPECT_TRUE(pTrade->m_SelfMoney.IsDisabled());
    ShootWindow("trade", pTrade);
    pTrade->Show();
    Click(pTrade->m_Trade);
    States(true, true, true, 1500);
    EXPECT_EQ(pTrade->m_Info.GetText(), "Chờ xác nhận"_tcvn);
    // The amount travels with the lock and not with the confirmation, and the lock must come
    // first.
    EXPECT_THAT(TakeSent(), ElementsAre(Decision(TRADE_LOCK, 20000), Decision(TRADE_CONFIRM)));

    FeedRecord(TRADE_DECISION_SYNC{.m_btDecision = TRADE_CONFIRM});
    Beat();
    EXPECT_EQ(KUiTrade::GetSelf(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
}

TEST_F(Trade, OfferNeverExceedsAPurseThatShrinks)
{
    KUiTrade& trade = *Start();
    Type(trade.m_SelfMoney, "20000");
    // The purse drops below the 20000 on offer. The refresh is called directly, and it cuts the
    // offer to 10000, which leaves 10000 - 10000 = 0 to carry.
    SetPurse(10000);
    trade.UpdateTakewithItems();
    EXPECT_EQ(trade.m_nSelfTradeMoney, 10000);
    EXPECT_EQ(trade.m_nTakewithMoney, 0);
    // Negative input becomes zero, and reducing from zero must not take the offer below it.
    Type(trade.m_SelfMoney, "-5");
    EXPECT_EQ(trade.m_SelfMoney.GetText(), "0");
    Click(trade.m_ReduceMoney);
    EXPECT_EQ(trade.m_nSelfTradeMoney, 0);
}

TEST_F(Trade, TradeThatBeginsWhileAShopIsOpenIsCancelledAndARestartStartsAfresh)
{
    FeedRecord(SALE_BOX_SYNC{.nShopIndex = 3, .btRate = 0});
    Beat();
    ASSERT_EQ(g_UiBase.GetStatus(), UIS_S_TRADE_NPC);
    // The open shop keeps its UI status, so no trade window appears and the client answers the
    // server with a cancel by itself.
    EXPECT_EQ(Start(), nullptr);
    EXPECT_THAT(TakeSent(), ElementsAre(Decision(TRADE_CANCEL)));
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_TRADE_NPC);
    // Closing the shop frees the UI status; without this the next Start would be turned down as
    // well.
    KUiShop::CloseWindow(false);

    KUiTrade& trade = *Start();
    Type(trade.m_SelfMoney, "300");
    GiveItem(8001, testbed::kArmour, ITEM_POSITION(pos_trade1), 0, 0);
    Beat();
    // The second start reuses the window, which keeps the reference valid, but the partner's
    // armour and the 300 on offer must be gone.
    ASSERT_EQ(Start(), &trade);
    KUiDraggedObject left;
    EXPECT_FALSE(trade.m_OtherItemsBox.GetObject(left, 0, 0));
    EXPECT_EQ(trade.m_nSelfTradeMoney, 0);
    // No server record is fed after the tap: cancelling closes the window and returns the UI to
    // idle on its own.
    Click(trade.m_Cancel);
    EXPECT_THAT(TakeSent(), ElementsAre(Decision(TRADE_CANCEL)));
    EXPECT_EQ(KUiTrade::GetSelf(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
}

// ---- Coin shop

class CoinShop : public TradeFixture {
protected:
    /// Goods of tab 0, each priced at 10 coins (or `nPrice`), of 15 before.
    static void Arrive(int nCount, int nPrice = 10)
    {
        // Splits the goods over records of at most ITEMS_PER_RECORD entries, the last of which may
        // be partly filled. A count of zero feeds no record at all.
        for (int first = 0; first < nCount; first += ITEMS_PER_RECORD) {
            MARKET_ITEM_SYNC sync;
            const int count = std::min(ITEMS_PER_RECORD, nCount - first);
            sync.nCount = static_cast<uint8_t>(count);
            // The end mark is set only when first + count reaches nCount, so it appears on the
            // final record alone, however many there are.
            sync.nTime = first + count == nCount ? LAST_GOODS_RECORD : 0;
            for (int i = 0; i < count; ++i) {
                // Indexes run on across records from 40, so the good at position 6 has index 46.
                // BuyUnit(40) therefore means the first good on the first page.
                sync.m_Item[i] = {.m_MarketIdx = static_cast<uint16_t>(40 + first + i),
                                  .m_Genre = static_cast<int16_t>(testbed::kLifePotion.genre),
                                  .m_Level = 1,
                                  .m_Price = nPrice,
                                  .m_VPrice = 15};
            }
            FeedRecord(sync);
        }
        Beat();
    }

    // The message for a single unit; buying three means three of these. The fixed 10 equals
    // Arrive's default price, so the helper does not fit goods that arrive at another price.
    static Bytes BuyUnit(uint32_t index, bool bLocked = false)
    {
        return Join(Bytes{143}, Le32(index), Le32(10), Le32(0), Le32(bLocked));
    }
};

TEST_F(CoinShop, SevenGoodsMakeTwoPagesAndALateTabIsIgnored)
{
    UiMarket* pShop = UiMarket::OpenWindow();
    ASSERT_NE(pShop, nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_OTHER);
    Click(pShop->m_SellTypeBtn[0]);
    EXPECT_THAT(TakeSent(), ElementsAre(Bytes{68, 5, 0, 0}));
    Arrive(7);
    EXPECT_EQ(pShop->m_nPageCount, 2);
    EXPECT_EQ(pShop->m_PageInfo.GetText(), "Trang 1/2");
    EXPECT_EQ(pShop->m_PriceNo[0].GetText(), "10 Xu");
    EXPECT_EQ(pShop->m_OriginalPriceNo[0].GetText(), "15 Xu");
    ShootWindow("coinshop", pShop);
    pShop->Show();
    Click(pShop->m_NextBtn);
    // A page shows six goods, so the seventh, at position 6, opens page two, and the cells after
    // it hold -1 for empty.
    EXPECT_EQ(pShop->m_ShopIndex[0], 6);
    EXPECT_EQ(pShop->m_ShopIndex[1], -1);

    // Tab 1 is asked for; what tab 0 then brings is not shown under it.
    Click(pShop->m_SellTypeBtn[1]);
    EXPECT_THAT(TakeSent(), ElementsAre(Bytes{68, 5, 1, 0}));
    UiMarket::UpdateItems(0);
    EXPECT_EQ(pShop->m_nObjCount, 0);
    UiMarket::CloseWindow(false);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
}

TEST_F(CoinShop, PurchaseIsPacedAndStopsWhenTheCoinsRunOut)
{
    // 50 coins at 10 each pay for five units, which is the ceiling the count field meets below.
    GiveItem(7501, testbed::kCoin, pos_equiproom, 4, 5, 50);
    UiMarket& shop = *UiMarket::OpenWindow();
    // Drops what opening the window sent, so that the units gathered later contain purchases only.
    TakeSent();
    Arrive(3);
    // This tap must not open the confirmation, and the purchases that follow still carry a lock
    // flag of zero.
    Click(shop.m_BuyCoinLockBtn[0]);
    EXPECT_EQ(KUiTradeConfirm3::GetIfVisible(), nullptr);

    Click(shop.m_BuyBtn[0]);
    KUiTradeConfirm3* pConfirm = KUiTradeConfirm3::GetIfVisible();
    ASSERT_NE(pConfirm, nullptr);
    // Redraws the page while the confirmation is open. The good being confirmed must stay disabled
    // through the redraw, its neighbour must not, and confirming enables it again.
    shop.SetPage(0);
    EXPECT_TRUE(shop.m_BuyBtn[0].IsDisabled());
    EXPECT_FALSE(shop.m_BuyBtn[1].IsDisabled());
    EXPECT_EQ(pConfirm->GoodsName.GetText(), "Thuốc Đỏ 1"_tcvn);
    // Nine units would cost 90 coins, so the count falls to 50 / 10 = 5 and the total to 50.
    Type(pConfirm->EditCount, "9");
    Beat();
    EXPECT_EQ(pConfirm->EditCount.GetText(), "5");
    EXPECT_EQ(pConfirm->TotalPrice.GetText(), "50");
    ShootWindow("coinconfirm", pConfirm);
    pConfirm->Show();
    Click(pConfirm->m_OkBtn);
    EXPECT_FALSE(shop.m_BuyBtn[0].IsDisabled());

    std::vector<Bytes> units;
    // The units go out spread over beats. The loop stops at three of the five so that two are
    // still due when the coins vanish, and the limit of 60 beats turns a run that never sends into
    // a failed check instead of an endless loop.
    for (int beat = 0; beat < 60 && units.size() < 3; ++beat) {
        Beat();
        for (Bytes& sent : TakeSent())
            units.push_back(std::move(sent));
    }
    EXPECT_THAT(units, ElementsAre(BuyUnit(40), BuyUnit(40), BuyUnit(40)));
    // The server takes the coins away; the rest of the run is refused.
    FeedRecord(ITEM_REMOVE_SYNC{.m_ID = 7501});
    // Two units are still due here. That nothing is sent in thirty beats and m_BuyTime is cleared
    // shows that the run has ended and is not merely waiting.
    Beat(30);
    EXPECT_THAT(TakeSent(), IsEmpty());
    EXPECT_FALSE(shop.m_BuyTime);
}

TEST_F(CoinShop, ConfirmCountStaysWithinOneToTheLongestRun)
{
    // Coins for far more units than a run holds.
    for (int x = 0; x < 4; ++x)
        GiveItem(7601 + x, testbed::kCoin, pos_equiproom, x, 5, 9999);
    // Four stacks of 9999 make 39996 coins. At a price of 1 they would pay for more than 32767
    // units, so the run's own limit decides and not the purse.
    UiMarket& shop = *UiMarket::OpenWindow();
    Arrive(2, 1);
    Click(shop.m_BuyBtn[0]);
    KUiTradeConfirm3& confirm = *KUiTradeConfirm3::GetIfVisible();
    Type(confirm.EditCount, "99999");
    EXPECT_EQ(confirm.EditCount.GetText(), "32767");
    Click(confirm.IncBtn);
    EXPECT_EQ(confirm.EditCount.GetText(), "32767");
    Click(confirm.m_OkBtn);
    // The dialog is read after its OK button was tapped, so the object has to outlive that tap.
    EXPECT_EQ(confirm.m_BuyNum, 32767);
}

TEST_F(CoinShop, FreeOfferDividesNothingAndBuysNothing)
{
    GiveItem(7601, testbed::kCoin, pos_equiproom, 0, 5, 50);
    UiMarket& shop = *UiMarket::OpenWindow();
    // With a price of 0 the usual sum of coins divided by price has no answer, so the dialog has
    // to treat this case apart. The count then stays at 1 even when it is raised.
    Arrive(2, 0);
    TakeSent();
    Click(shop.m_BuyBtn[1]);
    KUiTradeConfirm3& confirm = *KUiTradeConfirm3::GetIfVisible();
    Click(confirm.IncBtn);
    EXPECT_EQ(confirm.EditCount.GetText(), "1");
    Click(confirm.m_OkBtn);
    // The pacing test allows 60 beats for three units, or 20 for each, so a purchase made here
    // should have shown within 25.
    Beat(25);
    EXPECT_THAT(TakeSent(), IsEmpty());
}

TEST_F(CoinShop, ConfirmGivesBackEachDisplayItemOnce)
{
    GiveItem(7501, testbed::kCoin, pos_equiproom, 4, 5, 50);
    UiMarket& shop = *UiMarket::OpenWindow();
    Arrive(2);
    Click(shop.m_BuyBtn[0]);
    // The dialog makes an item just for display, and uId is its slot. If opening it for the second
    // good did not release the first item, the second would land in another slot.
    const uint32_t uFirst = KUiTradeConfirm3::GetSelf()->m_ItemInfo.Obj.uId;
    Click(shop.m_BuyBtn[1]);
    const uint32_t uSecond = KUiTradeConfirm3::GetSelf()->m_ItemInfo.Obj.uId;
    // Rules out that both ids are equal merely because no item was made.
    EXPECT_NE(uFirst, 0u);
    EXPECT_EQ(uSecond, uFirst) << "the first was given back and its slot made anew";
    // Closing the market has to take the confirmation with it, along with the display item that
    // the confirmation owns.
    UiMarket::CloseWindow(true);
    EXPECT_EQ(KUiTradeConfirm3::GetSelf(), nullptr);
    // The slot is free again.
    UiMarket::OpenWindow();
    Arrive(2);
    Click(UiMarket::GetSelf()->m_BuyBtn[1]);
    EXPECT_EQ(KUiTradeConfirm3::GetSelf()->m_ItemInfo.Obj.uId, uFirst);
}

// ---- Stall

class StallSale : public TradeFixture {
protected:
    void SetUp() override
    {
        TradeFixture::SetUp();
        GiveItem(7601, testbed::kSword, pos_equiproom, 0, 0);
    }

    // Refers to the item by its slot, looked up at the time of the call, so the item must be in
    // the bag already. The messages the windows send name the item's id instead.
    static KUiObjAtContRegion BagItem(uint32_t id)
    {
        KUiObjAtContRegion item;
        item.Obj = {CGOG_ITEM, SlotOf(id), 0};
        item.nContainer = UOC_ITEM_TAKE_WITH;
        return item;
    }
};

TEST_F(StallSale, PricedTitledAndStarted)
{
    const KUiObjAtContRegion sword = BagItem(7601);
    KUiItemBuySelInfo info;
    info.nPrice = 0;
    KUiSetPrice* pPrice = KUiSetPrice::OpenWindow(&sword, &info);
    ASSERT_NE(pPrice, nullptr);
    Type(pPrice->m_Priced, "-5");
    EXPECT_EQ(pPrice->m_Priced.GetText(), "0");
    ShootWindow("setprice", pPrice);
    pPrice->Show();
    Type(pPrice->m_Priced, "1500");
    Click(pPrice->m_OkBtn);
    // The info still says 0, so the dialog opens without a price. Cancelling sends a price of 0,
    // and confirming the untouched field does the same, hence the two zeros after the 1500.
    KUiSetPrice::OpenWindow(&sword, &info);
    Click(pPrice->m_CancelBtn);
    KUiSetPrice::OpenWindow(&sword, &info);
    Click(pPrice->m_OkBtn);
    EXPECT_THAT(TakeSent(), ElementsAre(Join(Bytes{134}, Le32(7601), Le32(1500)), Join(Bytes{134}, Le32(7601), Le32(0)),
                                        Join(Bytes{134}, Le32(7601), Le32(0))));
    // The zeros above took the price away, so the sword is priced again before the stall is
    // opened. The message is dropped to leave only the sign for the later check.
    Type(pPrice->m_Priced, "2000");
    Click(pPrice->m_OkBtn);
    TakeSent();

    RecordingWindow bag;
    KUiSaleTitle* pTitle = KUiSaleTitle::OpenWindow(&bag, 1);
    ASSERT_NE(pTitle, nullptr);
    Click(pTitle->m_OkBtn);
    EXPECT_NE(KUiSaleTitle::GetSelf(), nullptr) << "a stall needs its sign";
    ShootWindow("promote", pTitle);
    pTitle->Show();
    Type(pTitle->m_String, "Kiếm tốt giá rẻ lắm đây"_tcvn);
    Click(pTitle->m_OkBtn);
    EXPECT_EQ(KUiSaleTitle::GetSelf(), nullptr);
    EXPECT_THAT(bag.Take(), ElementsAre(RecordingWindow::Message{WND_N_DIALOG_RESULT, 1, -1}));
    // The sign is cut to 17 bytes. The 19 in the message is a length that includes its own two
    // bytes: 17 + 2.
    const std::string sign = std::string("Kiếm tốt giá rẻ lắm đây"_tcvn).substr(0, 17);
    EXPECT_THAT(TakeSent(), ElementsAre(Join(Bytes{135, 19, 0}, sign)));
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_SITDOWN_SALE);
}

TEST_F(StallSale, PriceAboveTheCoresLimitIsHeldAtTheLimitAndSet)
{
    const KUiObjAtContRegion sword = BagItem(7601);
    // The first value does not fit in 32 bits and would wrap if it were parsed carelessly; the
    // second is just one above the limit.
    for (const char* typed : {"99999999999", "2000000001"}) {
        SCOPED_TRACE(typed);
        KUiItemBuySelInfo info;
        info.nPrice = 0;
        KUiSetPrice* pPrice = KUiSetPrice::OpenWindow(&sword, &info);
        ASSERT_NE(pPrice, nullptr);
        Type(pPrice->m_Priced, typed);
        EXPECT_EQ(pPrice->m_Priced.GetText(), "2000000000");
        Click(pPrice->m_OkBtn);
        EXPECT_THAT(TakeSent(), ElementsAre(Join(Bytes{134}, Le32(7601), Le32(2'000'000'000))));

        // Opened again, as the bag opens it, the dialog shows the price that was set.
        KUiItemBuySelInfo priced;
        ASSERT_EQ(g_pCoreShell->GetGameData(GDI_GET_ITEM_PRICED, ToParam(&sword), ToParam(&priced)), 1);
        KUiSetPrice::OpenWindow(&sword, &priced);
        // Uses the pointer from the first opening, so opening the dialog again must reuse the same
        // object.
        EXPECT_EQ(pPrice->m_Priced.GetText(), "2000000000");
        Click(pPrice->m_CancelBtn);
        // Cancelling sends a price of 0. It is dropped here because the next pass expects exactly
        // one message.
        TakeSent();
    }
}

TEST_F(StallSale, AnotherPlayersStallIsViewedAndBoughtFrom)
{
    SetPurse(5000);
    AddNpc(-1, kPartnerId, 80, 0).Name = "Bạn Hàng"_tcvn;
    // The owner's id of 7 comes back in the purchase message, while the NPC id links the stall to
    // the partner whose name the window shows.
    PLAYER_SHOP_ITEM head{.nCount = 2, .m_dwNpcID = kPartnerId, .m_nPID = 7};
    const auto ware = [](uint32_t id, const testbed::SampleItem& item, uint8_t x, int price) {
        return PlayerShopItem{.m_nID = id,
                              .m_btGenre = static_cast<int16_t>(item.genre),
                              .m_btDetail = static_cast<int16_t>(item.detail),
                              .m_btParticur = static_cast<int16_t>(item.particular),
                              .m_btLevel = static_cast<uint8_t>(item.level),
                              .m_Count = 1,
                              .m_Priced = price,
                              .m_Durability = 30,
                              .RegionH = x};
    };
    const Bytes wares =
        Join(RecordBytes(ware(9001, testbed::kHelm, 0, 800)), RecordBytes(ware(9002, testbed::kRing, 1, 90)));
    // The wares follow the head directly, so the length can be filled in only once they are built.
    // It covers head and wares less one byte.
    head.m_wLength = static_cast<uint16_t>(sizeof(head) + wares.size() - 1);
    // The menu state must say that a shop is being viewed before the goods arrive.
    SetMenuState(PLAYER_MENU_STATE_VIEWSHOP);
    Feed(Join(RecordBytes(head), wares));
    Beat(3);
    KUiItemSale* pSale = KUiItemSale::GetIfVisible();
    ASSERT_NE(pSale, nullptr);
    EXPECT_EQ(pSale->m_Name.GetText(), "Bạn Hàng"_tcvn);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_VIEW_SHOP);
    ShootWindow("stallview", pSale);
    pSale->Show();

    KUiDraggedObject helm;
    ASSERT_TRUE(pSale->m_ItemBox.GetObject(helm, 0, 0));
    // Operating on an item in someone else's stall opens a confirmation, and nothing is bought
    // until its OK is tapped. The 800 fits the purse of 5000.
    pSale->WndProc(WND_N_OBJECT_OPERATE, ToParam(&helm), ToParam(&pSale->m_ItemBox), 0);
    KUiTradeConfirm* pConfirm = KUiTradeConfirm::GetIfVisible();
    ASSERT_NE(pConfirm, nullptr);
    EXPECT_EQ(pConfirm->m_Money.GetText(), "800 lượng"_tcvn);
    Click(pConfirm->m_OkBtn);
    // The owner's id, the cell, the price, the item's id and one of it.
    EXPECT_THAT(TakeSent(), ElementsAre(Join(Bytes{136}, Le32(7), Bytes{0, 0}, Le32(800), Le32(9001), Bytes{1, 0})));

    KUiItemSale::CloseWindow();
    EXPECT_EQ(KUiItemSale::GetSelf(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
}

} // namespace

/*
 * Plays the server's side of an NPC shop and the player's side of its windows, and checks the
 * requests that come out. OpenShop feeds the sample shop's messages and lets the game beat,
 * TapWare and the fixture's Click and Type send the windows their notifications, and TakeSent
 * hands over the bytes to compare with Buy. The purse and the things carried are set before a ware
 * is tapped, because they bound the count that the dialog accepts.
 */
#include "base/text/Literals.h"
#include "core/item/KBuySell.h"
#include "net/protocol/ObjectRecords.h"
#include "testbed/server/SampleTrading.h"
#include "tests/ui/trade/TradeFixture.h"
#include "ui/trade/KUiShop.h"
#include "ui/trade/KUiTradeConfirm.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Goes into the shop's messages and must come back as the last byte of a purchase.
constexpr uint8_t kShopId = 3;

using Ware = testbed::ShopWare;

class Shop : public TradeFixture {
protected:
    // The rate is a surcharge in percent. A failed check here is an EXPECT, since ASSERT cannot be
    // used in a function that returns a value.
    static KUiShop& OpenShop(std::vector<Ware> wares, uint8_t rate = 10, bool bWide = false)
    {
        for (const Bytes& message : testbed::ShopMessages(wares, kShopId, rate, bWide))
            Feed(message);
        Beat(2);
        EXPECT_NE(KUiShop::GetIfVisible(), nullptr);
        return *KUiShop::GetSelf();
    }

    // 34 wares, enough for two pages in the narrow layout but one in the wide. The potion has
    // index 0 and the sword index 1.
    static std::vector<Ware> TwoPages()
    {
        std::vector<Ware> wares{{testbed::kLifePotion, 15}, {testbed::kSword, 200}};
        for (int i = 0; i < 32; ++i)
            wares.push_back({testbed::kArmour, 300});
        return wares;
    }

    /// The shop's ware in that cell of the page shown, tapped; its index in the shop.
    static uint8_t TapWare(KUiShop& shop, int x, int y)
    {
        KUiDraggedObject ware;
        EXPECT_TRUE(shop.m_ItemsBox.GetObject(ware, x, y));
        // The shop gets the notification directly, with the object and the box it came from, so no
        // screen position is involved.
        shop.WndProc(WND_N_OBJECT_OPERATE, ToParam(&ware), ToParam(&shop.m_ItemsBox), 0);
        return static_cast<uint8_t>(ware.uId);
    }

    static Bytes Buy(uint8_t index, uint8_t count) { return {101, index, count, kShopId}; }
};

TEST_F(Shop, TwoPagesOfGoodsAndASurchargedCountThatTheMoneyLimits)
{
    SetPurse(100);
    KUiShop& shop = OpenShop(TwoPages());
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_TRADE_NPC);
    EXPECT_EQ(shop.m_nPageCount, 2);
    EXPECT_EQ(shop.m_PageText.GetText(), "1/2");
    // Paging stops at both ends: back from the first page stays at 0, and the second click on next
    // stays at 2/2.
    Click(shop.m_PreBtn);
    EXPECT_EQ(shop.m_nCurrentPage, 0);
    Click(shop.m_NextBtn);
    Click(shop.m_NextBtn);
    EXPECT_EQ(shop.m_PageText.GetText(), "2/2");
    Click(shop.m_PreBtn);
    ShootWindow("shop", &shop);
    shop.Show();

    TapWare(shop, 0, 0);
    KUiTradeConfirm2* pCount = KUiTradeConfirm2::GetIfVisible();
    ASSERT_NE(pCount, nullptr);
    // 15 and 10 percent, truncated.
    EXPECT_EQ(pCount->m_PriceInfo.nPrice, 16);
    // Six at 16 cost 96 and a seventh would need 112 of the 100 in the purse, so 9 is cut to 6 and
    // the increase button adds nothing.
    Type(pCount->m_ItemCount, "9");
    EXPECT_EQ(pCount->m_ItemCount.GetText(), "6");
    Click(pCount->m_IncBtn);
    EXPECT_EQ(pCount->m_ItemCount.GetText(), "6");
    Beat();
    EXPECT_EQ(pCount->m_Money.GetText(), "96");
    ShootWindow("buycount", pCount);
    Click(pCount->m_OkBtn);
    EXPECT_THAT(TakeSent(), ElementsAre(Buy(0, 6)));
}

// The two stacks hold 50 + 45 = 95, which leaves room for 5. The purse is large so that money is
// not what limits the count.
TEST_F(Shop, PotionsStopAtAHundredCarried)
{
    SetPurse(100000);
    GiveItem(7101, testbed::kLifePotion, pos_equiproom, 0, 0, 50);
    GiveItem(7102, testbed::kLifePotion, pos_equiproom, 1, 0, 45);
    KUiShop& shop = OpenShop(TwoPages());
    TapWare(shop, 0, 0);
    // This reference is used again for the second ware, so the test relies on the same window
    // object serving both.
    KUiTradeConfirm2& count = *KUiTradeConfirm2::GetIfVisible();
    Type(count.m_ItemCount, "10");
    EXPECT_EQ(count.m_ItemCount.GetText(), "5");
    Click(count.m_OkBtn);
    EXPECT_THAT(TakeSent(), ElementsAre(Buy(0, 5)));

    // Anything else stops at 100.
    TapWare(shop, 0, 1);
    Type(count.m_ItemCount, "150");
    EXPECT_EQ(count.m_ItemCount.GetText(), "100");
}

TEST_F(Shop, ScriptPotionsCountAsPotionsCarriedAndSold)
{
    // 95 draughts carried: a count of 10 life potions, or of draughts, leaves room for 5.
    SetPurse(100000);
    GiveItem(7103, testbed::kHerbDraught, pos_equiproom, 0, 0, 45);
    GiveItem(7104, testbed::kHerbDraught, pos_equiproom, 1, 0, 50);
    KUiShop& shop = OpenShop({{testbed::kLifePotion, 15}, {testbed::kHerbDraught, 30}});
    // The life potion lies in cell (0, 0) and the draught in (0, 1); both must count the draughts
    // carried.
    for (const int y : {0, 1}) {
        SCOPED_TRACE(y);
        TapWare(shop, 0, y);
        KUiTradeConfirm2& count = *KUiTradeConfirm2::GetIfVisible();
        Type(count.m_ItemCount, "10");
        EXPECT_EQ(count.m_ItemCount.GetText(), "5");
        Click(count.m_CancelBtn);
    }
}

// In buy mode a tap sends the request at once, with count 0 and no count dialog. A second click on
// the repair button leaves that mode for the plain shop status.
TEST_F(Shop, ModesSwitchAndBuyModeBuysWithCountZero)
{
    SetPurse(1000);
    KUiShop& shop = OpenShop(TwoPages());
    Click(shop.m_BuyBtn);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_TRADE_BUY);
    Beat();
    EXPECT_TRUE(shop.m_BuyBtn.IsButtonChecked());
    const uint8_t index = TapWare(shop, 1, 0);
    EXPECT_EQ(KUiTradeConfirm2::GetIfVisible(), nullptr);
    EXPECT_THAT(TakeSent(), ElementsAre(Buy(index, 0)));

    Click(shop.m_SellBtn);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_TRADE_SALE);
    Click(shop.m_RepairBtn);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_TRADE_REPAIR);
    Click(shop.m_RepairBtn);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_TRADE_NPC);
    Beat();
    EXPECT_FALSE(shop.m_RepairBtn.IsButtonChecked());
    Click(shop.m_CloseBtn);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
}

// Breathe is called by hand, so the pace is counted in calls and not in time.
TEST_F(Shop, PacedPurchaseSendsOneUnitEveryTenBreaths)
{
    SetPurse(100000);
    KUiShop& shop = OpenShop(TwoPages());
    KUiObjAtContRegion ware;
    ware.Obj = {CGOG_NPCSELLITEM, 1, 0};
    ware.nContainer = 10;
    // Both counts are out of range and must leave no purchase pending.
    for (const int nRefused : {0, 61}) {
        KUiShop::SetBuyTime(&ware, nRefused);
        EXPECT_EQ(shop.m_BuyTime, 0);
    }
    KUiShop::SetBuyTime(&ware, 3);
    std::vector<int> sentAt;
    // Three units go at breaths 1, 11 and 21. A fourth would fall on breath 31, so running to 35
    // shows that the sending has ended.
    for (int breath = 1; breath <= 35; ++breath) {
        shop.Breathe();
        if (!TakeSent().empty())
            sentAt.push_back(breath);
    }
    EXPECT_THAT(sentAt, ElementsAre(1, 11, 21));
    EXPECT_EQ(shop.m_BuyTime, 0);
}

TEST_F(Shop, OtherLayoutIsMadeAnewAndTheAutoPlayTakesTheLastWare)
{
    SetPurse(1000);
    KUiShop& narrow = OpenShop({{testbed::kLifePotion, 15}, {testbed::kSword, 200}});
    // Starts at a value that is no price, so that the check shows it was written: 200 and 10
    // percent are 220.
    int nPrice = -1;
    EXPECT_EQ(narrow.Pri_GetEndItem(nPrice), 1);
    EXPECT_EQ(nPrice, 220);
    narrow.Pri_BuyItem(1);
    EXPECT_THAT(TakeSent(), ElementsAre(Buy(1, 0)));

    // From here on the test uses wide alone, as the other layout has its own window. The same 34
    // wares now fit one page.
    KUiShop& wide = OpenShop(TwoPages(), 0, true);
    EXPECT_TRUE(KUiShop::m_bNewShop);
    EXPECT_EQ(wide.m_nPageCount, 1);
    EXPECT_EQ(wide.m_Rate, 0);
    ShootWindow("shopwide", &wide);

    wide.Clear();
    // With no wares left the index is -1, and the price is set to 0 instead of keeping the earlier
    // 220.
    EXPECT_EQ(wide.Pri_GetEndItem(nPrice), -1);
    EXPECT_EQ(nPrice, 0);
}

// One confirmation window is opened for a sale, a repair and a purchase in turn, and pConfirm is
// expected to stay valid throughout.
TEST_F(Shop, ConfirmSellsRepairsAndBuysOneItemAndShowsItsPrice)
{
    SetPurse(5000);
    GiveItem(7201, testbed::kSword, pos_equiproom, 0, 0);
    OpenShop(TwoPages());
    KUiObjAtContRegion item;
    // The window is given the item's pool slot, while the requests checked at the end carry the
    // server's id, 7201.
    item.Obj = {CGOG_ITEM, SlotOf(7201), 0};
    item.nContainer = UOC_ITEM_TAKE_WITH;
    KUiItemBuySelInfo info;
    info.nPrice = 12345;

    KUiTradeConfirm* pConfirm = KUiTradeConfirm::OpenWindow(&item, &info, TCA_SALE);
    ASSERT_NE(pConfirm, nullptr);
    // A vạn is 10000, so 12345 reads as 1 vạn 2345; an exact 10000 below drops the zero remainder.
    EXPECT_EQ(pConfirm->m_Money.GetText(), "1 vạn 2345 lượng"_tcvn);
    ShootWindow("tradeconfirm", pConfirm);
    Click(pConfirm->m_OkBtn);

    KUiTradeConfirm::OpenWindow(&item, &info, TCA_REPAIR);
    // The purse holds 5000, so a repair at 12345 cannot be confirmed, though a sale at that price
    // could. At 40 it can.
    EXPECT_TRUE(pConfirm->m_OkBtn.IsDisabled());
    info.nPrice = 10000;
    KUiTradeConfirm::OpenWindow(&item, &info, TCA_REPAIR);
    EXPECT_EQ(pConfirm->m_Money.GetText(), "1 vạn lượng"_tcvn);
    info.nPrice = 40;
    KUiTradeConfirm::OpenWindow(&item, &info, TCA_REPAIR);
    Click(pConfirm->m_OkBtn);

    KUiObjAtContRegion ware;
    ware.Obj = {CGOG_NPCSELLITEM, 0, 0};
    ware.nContainer = 10;
    KUiTradeConfirm::OpenWindow(&ware, &info, TCA_BUY);
    Click(pConfirm->m_OkBtn);
    EXPECT_EQ(KUiTradeConfirm::GetIfVisible(), nullptr);
    // The requests stand in the order of the clicks, and the confirmed purchase carries count 1,
    // unlike the 0 of buy mode.
    EXPECT_THAT(TakeSent(), ElementsAre(Join(Bytes{100}, Le32(7201)), Join(Bytes{131}, Le32(7201)), Buy(0, 1)));
}

} // namespace

/*
 * Feeds hand-built packets to the NPC sale box, the mall, the player stall and the view of another
 * player's gear, and checks the items each makes of them. The views are globals that put their
 * items into one shared pool, ItemSet, and keep their state between calls, so the order of packets
 * within a test matters. Counts in the packets are set far above what is really sent, and the pool
 * must still hold just the entries that could be built.
 */
#include "base/container/ByteWriter.h"
#include "core/item/KBuySell.h"
#include "core/item/KViewItem.h"
#include "core/item/KViewShop.h"
#include "core/item/TeskMarket.h"
#include "core/player/PlayerShop.h"
#include "tests/support/core/ItemFixture.h"

using namespace testbed;
using ShopsTest = ItemFixture;

// OpenSale has to come first; it sets the limit of 3 that the packets then fill. Of the five
// entries only the first and the fourth can be built, so one packet gives 2 items and the next one
// stops at 3.
TEST_F(ShopsTest, AnNpcShopTakesWhatItCanBuildUpToItsCount)
{
    SALE_BOX_ITEM_SYNC sync{.nCount = 255,
                            .m_Item = {{.m_Genre = item_equip, .m_Level = 2, .m_Price = 70},
                                       {.m_Genre = item_mine},
                                       {.m_Genre = GOODS_GENRE_GOLD, .m_Detail = 99},
                                       {.m_Genre = GOODS_GENRE_GOLD, .m_Detail = 1, .m_Price = 900},
                                       {.m_Genre = item_mine}}};
    EXPECT_FALSE(BuySell.ClientInit(sync));

    BuySell.OpenSale(4, pricetype_money, 0, 0, 3, std::string(40, 'x'));
    EXPECT_EQ(LocalPlayer().m_BuyInfo.m_szPrice.size(), 23u);
    EXPECT_TRUE(BuySell.ClientInit(sync));
    ASSERT_EQ(BuySell.GetMaxItem(), 2);
    EXPECT_EQ(BuySell.GetItem(1)->GetKind(), ITEM_GOLD);
    EXPECT_EQ(BuySell.GetItemPrice(1), 900);
    EXPECT_EQ(CountNotifications(GDCNI_NPC_TRADE_ITEM), 0);

    // The UI is told only on the packet marked as the last one.
    sync.nTime = LAST_GOODS_RECORD;
    BuySell.ClientInit(sync);
    EXPECT_EQ(BuySell.GetMaxItem(), 3);
    EXPECT_EQ(CountNotifications(GDCNI_NPC_TRADE_ITEM), 1);
}

TEST_F(ShopsTest, AMallTabLoadsAtMostNinetyFreshEntries)
{
    MARKET_ITEM_SYNC sync{.nCount = 255, .nPageType = 2, .m_Item = {{.m_Genre = item_equip, .m_Level = 1}}};
    EXPECT_TRUE(SuperMarket.BeginSync(2));
    EXPECT_FALSE(SuperMarket.BeginSync(2));
    // A packet adds five entries whatever nCount says, so 18 packets reach the limit of 90.
    for (int i = 1; i <= 18; ++i) {
        EXPECT_TRUE(SuperMarket.ClientInit(sync));
        EXPECT_EQ(SuperMarket.GetCount(2), 5 * i);
    }
    sync.nTime = LAST_GOODS_RECORD;
    // The full tab refuses the packet, yet as the last record it still ends the load and notifies.
    EXPECT_FALSE(SuperMarket.ClientInit(sync));
    EXPECT_EQ(m_notifications.back(), (Notification{GDCNI_SETTING_FOR_UI, 3, 2}));

    // With the earlier load ended the tab can be begun again, and entry 0 then comes from the new
    // packet.
    EXPECT_TRUE(SuperMarket.BeginSync(2));
    sync.m_Item[0] = {.m_Genre = item_mine, .m_Price = 8};
    SuperMarket.ClientInit(sync);
    EXPECT_EQ(SuperMarket.GetItem(0, 2)->GetGenre(), item_number);
    EXPECT_EQ(SuperMarket.GetItem(0, 2)->GetMaxDurability(), NO_DURABILITY);
    EXPECT_EQ(SuperMarket.GetItemPrice(0, 2), 8);
    sync.nPageType = MAX_MARKET_TABS;
    EXPECT_FALSE(SuperMarket.ClientInit(sync));
}

TEST_F(ShopsTest, AStallShowsCoinPricesAndDamagedGoods)
{
    // The sign bit marks a price in Xu and the rest is the amount, so INT32_MIN + 12 reads as 12
    // Xu.
    const PlayerShopItem entry{.m_nID = 9, .m_btGenre = item_damaged, .m_btLevel = 1, .m_Priced = INT32_MIN + 12};
    const auto view = [&](uint32_t dwOwner, int nStall) {
        const PLAYER_SHOP_ITEM head{.nCount = 1, .m_dwNpcID = dwOwner, .m_nPID = nStall};
        g_cViewShop.GetData(ByteReader(ByteWriter().Write(head).Write(entry).View()));
        return g_cViewShop.m_ItemId[0].nIdx;
    };
    const int nIdx = view(kPlayerId, -3);
    EXPECT_EQ(Item[nIdx].GetGenre(), item_damaged);
    EXPECT_TRUE(Item[nIdx].GetDesc({.bPriced = true}).ends_with("12 Xu"));
    // The same entry under stall number 3 instead of -3 does not count as priced in Xu.
    EXPECT_FALSE(PShopIsItemXu(view(kPlayerId, 3)));
    // Nobody here has the id 77, so no item is built and no third notification is sent.
    EXPECT_EQ(view(77, 3), 0);
    EXPECT_EQ(CountNotifications(GDCNI_SHOW_PLAYER_SHOP), 2);
}

TEST_F(ShopsTest, RepeatedOrCutViewsLeaveThePoolAsItWas)
{
    ByteWriter query;
    query.Write(QUERY_ITEM_SYNC{.nCount = 255});
    for (int i = 0; i < 70; ++i) {
        ITEM_SYNC entry = MakeSync(kSword);
        entry.m_btPlace = i % 2 ? itempart_weapon : 200;
        query.Write(entry);
    }
    for (size_t length = 0; length <= query.Size(); length += length < 300 ? 1 : 97) {
        g_cViewShop.RecvQueryItem(ByteReader(query.View().first(length)));
        g_cViewItem.RecvQueryItem(ByteReader(query.View().first(length)));
        // A head of 43 bytes is followed by entries of 114, of which at most 60 whole ones are
        // taken. The shop builds them all; the gear view refuses place 200 and keeps one weapon,
        // first met in the second entry. At 271 bytes that is 2 + 1 = 3 items.
        const int nWhole = std::clamp((static_cast<int>(length) - 43) / 114, 0, 60);
        ASSERT_EQ(ItemSet.GetCount(), nWhole + (nWhole >= 2)) << length;
    }
    g_cViewShop.DeleteAll();

    g_cViewItem.GetData(VIEW_EQUIP_SYNC{});
    const VIEW_EQUIP_SYNC_ITEM part{
        .Times = 5, .m_sInfo = {{.m_nID = 1, .m_btLevel = 1}, {.m_nID = 2, .m_btGenre = item_damaged, .m_btLevel = 1}}};
    g_cViewItem.GetData(part);
    // The same part again refills its slot; a second item here would be a leak in the pool.
    g_cViewItem.GetData(part);
    EXPECT_EQ(ItemSet.GetCount(), 1);
    EXPECT_NE(g_cViewItem.m_sItem[itempart_horse], 0);
    g_cViewItem.DeleteAll();
    EXPECT_EQ(ItemSet.GetCount(), 0);
}

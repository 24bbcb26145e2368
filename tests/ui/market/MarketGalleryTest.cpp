// The market, the limit shop and the stall, filled as the sample server fills them, on every screen.
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "net/protocol/ItemRecords.h"
#include "testbed/sample/SampleItems.h"
#include "tests/support/ui/Screens.h"
#include "tests/ui/market/MarketFixture.h"
#include "ui/market/ChoTroiCells.h"
#include "ui/market/KUiChoTroi.h"
#include "ui/market/KUiChoTroiBuy.h"
#include "ui/market/KUiChoTroiSell.h"
#include "ui/market/KUiDiBao.h"
#include "ui/market/KUiDiBaoSell.h"
#include "ui/market/KUiPShopOwner.h"
#include "ui/market/MarketTexts.h"

namespace {

// Feeds each window what a server would send and takes its picture, once for every screen of the
// gallery. The windows open on server messages or on a direct call, so a test first opens one,
// then fills it, then shoots it.
class MarketGallery : public OnScreens<MarketFixture> {
protected:
    void TearDown() override
    {
        KUiPShopOwner::CloseWindow(false);
        KUiChoTroi::CloseWindow(true);
        KUiDiBao::CloseWindow(true);
        // Puts back the tax and the cancel wait that the market test feeds, so that they do not
        // carry over into a later test.
        ChoTroiResetSetting();
        MarketFixture::TearDown();
    }

    // Puts an item into the bag as the server would, by an item record. The callers then look it
    // up by its world id, since the sell dialogs take the index that SearchID returns and not the
    // id itself.
    static void GiveBagItem(uint32_t uId, const testbed::SampleItem& type, int x)
    {
        FeedRecord(ITEM_SYNC{.m_ID = uId,
                             .m_Genre = static_cast<int16_t>(type.genre),
                             .m_Detail = static_cast<int16_t>(type.detail),
                             .m_Particur = static_cast<int16_t>(type.particular),
                             .m_Level = static_cast<uint8_t>(type.level),
                             .m_btPlace = pos_equiproom,
                             .m_btX = static_cast<uint8_t>(x),
                             .m_Count = 5,
                             .m_Durability = 30});
    }
};
GALLERY_ON_SCREENS(MarketGallery);

TEST_P(MarketGallery, TheLimitShopAndItsSellDialog)
{
    // The shop is opened by this command first; the page that follows fills the window that is
    // already there.
    Say(UI_LIMITSHOP, RecordBytes(LGS_UI_HDR{lgs_ui_cmd_open}));
    // The sample's listings: a price of each kind, with and without an end, and a limit of twenty of which one went.
    struct Listing {
        uint32_t price;
        uint8_t type;
        uint16_t stock, most;
        uint32_t seconds;
    };
    // The columns are price, kind of price, units left, limit and seconds to the end, where 0
    // means no end. The last row has 19 of 20 left, so one was sold, and 2 * 86400 gives it two
    // days.
    const Listing listings[] = {{120, pricetype_bless, 3, 5, 2 * 86400},
                                {50000, pricetype_money, 1, 1, 5 * 3600},
                                {40, pricetype_honor, 9, 10, 0},
                                {8, pricetype_stone, 19, 20, 2 * 86400}};
    ByteWriter message;
    // The count is taken from the array, so a listing added above stays in step with the header.
    message.Write(LGS_UI_PAGE{.wPageCount = 1, .byCount = static_cast<uint8_t>(std::size(listings))});
    int64_t nId = 0;
    for (const Listing& listing : listings) {
        LGS_UI_ROW row{};
        // Ids start at 1, because an id of 0 stands for an empty slot in the shop.
        row.nListingId = ++nId;
        row.dwPrice = listing.price;
        row.byPriceType = listing.type;
        row.wStock = listing.stock;
        // Given apart from the stock, so that the row can show 3 of 5; a row without a limit of
        // its own would show its stock as the limit.
        row.wStockMax = listing.most;
        row.dwSeconds = listing.seconds;
        SetField(row.szSeller, "Dị Bảo Các"_tcvn);
        message.Write(row).Write(Sword(3));
    }
    Say(UI_LIMITSHOP, message.Take());
    KUiDiBao* pShop = KUiDiBao::GetIfVisible();
    ASSERT_NE(pShop, nullptr);
    ShootWindow(Named("limitshop"), pShop);

    // The item has to be in the bag before the dialog is given it, or the lookup by 9001 would
    // find nothing.
    GiveBagItem(9001, testbed::kLifePotion, 0);
    Say(UI_LIMITSHOP, RecordBytes(LGS_UI_HDR{lgs_ui_cmd_open_sell}));
    KUiDiBaoSell::SetItem(static_cast<uint32_t>(ItemSet.SearchID(9001)));
    ShootWindow(Named("limitshop_sell"), KUiDiBaoSell::GetIfVisible());
}

TEST_P(MarketGallery, TheMarketItsBuyAndItsSellDialogs)
{
    // The setting goes before the order to open, in the order in which the server answers the
    // market button.
    Say(UI_CHOTROI, RecordBytes(MKT_UI_SETTING{.byTaxLocal = 5, .byTaxCross = 8, .dwCancelWaitSec = 300}));
    Say(UI_CHOTROI, RecordBytes(MKT_UI_OPEN{}));
    Beat(2);
    // Two days and three hours, to show a time made of two units.
    MKT_UI_ROW fast = Row(1, 1250000, ct_cur_van, 2 * 86400 + 3 * 3600);
    fast.byBadge = 1;
    fast.bySameServer = 1;
    SetField(fast.szPartner, "Tiểu Long"_tcvn);
    MKT_UI_ROW trusted = Row(2, 85000, ct_cur_xu, 40 * 60);
    trusted.byBadge = 4;
    SetField(trusted.szPartner, "Bạch Vân"_tcvn);
    // With 59 seconds left, less than a whole minute, the row shows the text for an ended listing
    // rather than a time.
    MKT_UI_ROW plain = Row(3, 3000000, ct_cur_van, 59);
    SetField(plain.szPartner, "Hắc Hổ"_tcvn);
    // Every badge, the new seller's with the marks that rise highest, in rows one under another.
    MKT_UI_ROW fresh = Row(4, 999, ct_cur_van);
    fresh.byBadge = 3;
    MKT_UI_ROW busy = Row(5, 20000, ct_cur_xu);
    busy.byBadge = 2;
    const std::vector<MKT_UI_ROW> rows{fast, trusted, plain, fresh, busy};
    Say(UI_CHOTROI, MarketPage({.wPageCount = 3, .byCount = static_cast<uint8_t>(rows.size())}, rows));
    Beat();
    KUiChoTroi* pMarket = KUiChoTroi::GetIfVisible();
    ASSERT_NE(pMarket, nullptr);
    // Marks the same row that the buy dialog is opened for, so the two pictures agree.
    pMarket->SelectRow(0);
    ShootWindow(Named("market_buy"),
                KUiChoTroiBuy::OpenWindow(pMarket->Row(0), pMarket->RowRemainSec(pMarket->Row(0))));
    GiveBagItem(9002, testbed::kLifePotion, 0);
    KUiChoTroiSell::OpenWindow();
    KUiChoTroiSell::SetItem(static_cast<uint32_t>(ItemSet.SearchID(9002)));
    ShootWindow(Named("market_sell"), KUiChoTroiSell::GetIfVisible());
    ShootWindow(Named("market"), pMarket);
}

TEST_P(MarketGallery, TheStallOwnersPanel)
{
    constexpr int kShopId = 77;
    // As the sample server opens a stall: its title, then its items.
    PSHOP_S2C_OWNER owner{
        .wSlots = 30, .nShopId = kShopId, .nCash = 1234567, .nMinsLeft = 125, .nTaxPct = 5, .nItemCount = 2};
    SetField(owner.szTitle, "Sạp của Hero"_tcvn);
    Say(UI_PSHOP, RecordBytes(owner));
    ByteWriter entries;
    // Cells are numbered along rows of five. Cell 13 becomes column 13 % 5 = 3 and row 13 / 5 = 2,
    // and cell 0 is the first corner.
    for (const auto& [uId, nCell] : {std::pair(901u, 13), std::pair(902u, 0)}) {
        entries.Write(PlayerShopItem{.m_nID = uId,
                                     .m_btGenre = static_cast<int16_t>(testbed::kLifePotion.genre),
                                     .m_btLevel = 1,
                                     .m_Count = 5,
                                     .m_Priced = 300,
                                     .RegionH = static_cast<uint8_t>(nCell % 5),
                                     .RegionV = static_cast<uint8_t>(nCell / 5)});
    }
    // The entries are finished before the head is written, because the head carries their length.
    const Bytes tail = entries.Take();
    ByteWriter message;
    // The length field counts the head and the entries less one byte. The stall's id goes into
    // m_nPID negated, here -77, and the NPC id is the hero's own.
    message.Write(PLAYER_SHOP_ITEM{.m_wLength = static_cast<uint16_t>(sizeof(PLAYER_SHOP_ITEM) + tail.size() - 1),
                                   .nCount = 2,
                                   .m_dwNpcID = Hero().m_dwID,
                                   .m_nPID = -kShopId});
    message.WriteBytes(tail);
    Feed(message.Take());
    Beat();
    ShootWindow(Named("stall_owner"), KUiPShopOwner::GetIfVisible());
}

} // namespace

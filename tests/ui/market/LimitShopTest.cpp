/*
 * Drives the limited-stock shop by feeding it server messages and reading the requests it sends
 * back. One test reads raw pages without a window; the others open the shop by the server's
 * command, feed a page of rows and then buy, cancel or close. A buy goes through a confirm box, so
 * what arrives between the tap and the confirm matters. The item pool is shared with the core, so
 * its count is compared with the value taken at the start of a test.
 */
#include "base/text/Literals.h"
#include "tests/ui/market/MarketFixture.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/market/KUiDiBao.h"
#include "ui/market/KUiDiBaoSell.h"

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

namespace {

/// A page of `count` rows of one layout, each with a listing id from 1 on.
template <class Listing>
Bytes ShopPage(int count, uint8_t byCount, uint16_t wPageCount = 1)
{
    // The count in the header is given apart from the number of rows written, so that a case can
    // make the two disagree.
    ByteWriter message;
    message.Write(LGS_UI_PAGE{.wPageCount = wPageCount, .byCount = byCount});
    for (int i = 0; i < count; ++i) {
        Listing listing{};
        listing.nListingId = i + 1;
        listing.dwPrice = 100;
        listing.wStock = 5;
        message.Write(listing).Write(PostMsgItem{});
    }
    return message.Take();
}

TEST(LimitShopRows, EachLayoutIsToldByThePagesLength)
{
    struct Case {
        Bytes page;
        size_t rows;
    };
    // The last two cases give a header that disagrees with its rows. Nine rows announced as 12
    // yield the nine that are there, and nine announced as 3 yield three.
    const Case cases[] = {
        {ShopPage<LGS_UI_ROW>(9, 9), 9},          {ShopPage<LGS_UI_ROW_STOCKMAX>(9, 9), 9},
        {ShopPage<LGS_UI_ROW_LEGACY>(9, 9), 9},   {ShopPage<LGS_UI_ROW>(1, 1), 1},
        {ShopPage<LGS_UI_ROW_STOCKMAX>(1, 1), 1}, {ShopPage<LGS_UI_ROW_LEGACY>(1, 1), 1},
        {ShopPage<LGS_UI_ROW>(9, 12), 9},         {ShopPage<LGS_UI_ROW>(9, 3), 3},
    };
    for (const Case& test : cases) {
        const std::vector<KUiDiBaoRow> rows = DiBaoReadRows(test.page);
        ASSERT_EQ(rows.size(), test.rows) << test.page.size();
        // Ids run from 1, so the id of the last row read equals the number of rows. A wrong guess
        // of the layout would read it from the wrong offset.
        EXPECT_EQ(rows.back().nListingId, static_cast<int64_t>(test.rows));
        // A row without a limit of its own shows its stock as the limit.
        EXPECT_EQ(rows.back().wStockMax, 5);
    }
    // One byte short, the single row is dropped as a whole instead of being read in part.
    Bytes cut = ShopPage<LGS_UI_ROW_LEGACY>(1, 1);
    cut.pop_back();
    EXPECT_THAT(DiBaoReadRows(cut), IsEmpty());
    EXPECT_EQ(DiBaoPriceTypeName(6), "?");
}

class LimitShop : public MarketFixture {
protected:
    void TearDown() override
    {
        // Destroys the window, not just hides it, so that its items are back in the pool and the
        // next test starts without a shop.
        KUiDiBao::CloseWindow(true);
        MarketFixture::TearDown();
    }

    static KUiDiBao& Open()
    {
        Say(UI_LIMITSHOP, RecordBytes(LGS_UI_HDR{lgs_ui_cmd_open}));
        KUiDiBao* pShop = KUiDiBao::GetIfVisible();
        EXPECT_NE(pShop, nullptr);
        return *pShop;
    }

    /// Rows with the listing ids given, five left of each, stone and task values that a buy echoes.
    static void ShowPage(std::initializer_list<int64_t> ids, uint16_t wStock = 5)
    {
        ByteWriter message;
        message.Write(LGS_UI_PAGE{.wPageCount = 2, .byCount = static_cast<uint8_t>(ids.size())});
        for (const int64_t id : ids) {
            LGS_UI_ROW row{};
            row.nListingId = id;
            // The price follows from the id, so a request can be traced to its row: listing 12
            // costs 120.
            row.dwPrice = static_cast<uint32_t>(id * 10);
            row.byPriceType = pricetype_bless;
            row.wStock = wStock;
            row.nStoneGenre = 6;
            row.nTaskId = 44;
            message.Write(row).Write(Sword(3));
        }
        Say(UI_LIMITSHOP, message.Take());
    }

    /// The first button of the box that is shown.
    static void Confirm() { g_UiInformation.Hide(0); }
};

TEST_F(LimitShop, OpensOnTheServersWordAsksForItsPageAndGivesItemsBackWhenDestroyed)
{
    const int nBefore = PoolCount();
    Open();
    EXPECT_THAT(TakeShop(), ElementsAre(Field(&LGS_UI_C2S::byAct, lgs_ui_act_query)));
    ShowPage({11, 12, 13});
    EXPECT_EQ(PoolCount(), nBefore + 3);
    // Hidden, it keeps its nine; destroyed, it gives them back.
    KUiDiBao::CloseWindow(false);
    EXPECT_EQ(PoolCount(), nBefore + 3);
    KUiDiBao::CloseWindow(true);
    EXPECT_EQ(PoolCount(), nBefore);
}

TEST_F(LimitShop, BuyAsksThenSendsTheRowAsItWas)
{
    KUiDiBao& shop = Open();
    ShowPage({11, 12});
    // Drops the query that the opening sent, which leaves the buy as the only request to be found
    // below.
    TakeShop();
    shop.BuySlot(1);
    // Only the opening 22 characters, the question itself, are compared; the rest of the box's
    // text is left open.
    EXPECT_EQ(UIMessageBox_GetString().substr(0, 22), "Xac nhan mua vat pham?");
    Confirm();
    const std::vector<LGS_UI_C2S> sent = TakeShop();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(+sent[0].byAct, lgs_ui_act_buy);
    // Slots count from 0, so slot 1 is the second listing, 12, at 12 × 10 = 120.
    EXPECT_EQ(+sent[0].nListingId, 12);
    EXPECT_EQ(+sent[0].dwPrice, 120u);
    EXPECT_EQ(+sent[0].byPriceType, pricetype_bless);
    EXPECT_EQ(+sent[0].nStoneGenre, 6);
    EXPECT_EQ(+sent[0].nTaskId, 44);
}

TEST_F(LimitShop, PageBetweenTheTapAndTheConfirmMakesTheConfirmSendNothing)
{
    KUiDiBao& shop = Open();
    ShowPage({11, 12});
    shop.BuySlot(1);
    // Every result asks again, and the new page puts another listing in slot 1.
    ShowPage({11, 99});
    TakeShop();
    Confirm();
    // The confirm was asked for listing 12, and slot 1 now holds 99. Sending either would buy
    // something other than what the player sees or agreed to, so no request goes out.
    EXPECT_THAT(TakeShop(), IsEmpty());

    ShowPage({11, 12});
    // The rows fed here are not marked as the player's, so taking one back is refused before a
    // request is made.
    shop.CancelMine(0);
    EXPECT_THAT(TakeShop(), IsEmpty()) << "not the player's";
}

TEST_F(LimitShop, BuyingTheLastUnitEmptiesItsSlotAtOnce)
{
    const int nBefore = PoolCount();
    KUiDiBao& shop = Open();
    // A stock of 1 makes the next buy the last one of that listing.
    ShowPage({11, 12}, 1);
    shop.BuySlot(0);
    Confirm();
    TakeShop();
    // The answer to the buy carries no error code. The slot is emptied on this alone, before a new
    // page arrives, and a listing id of 0 marks it as empty.
    Say(UI_LIMITSHOP, RecordBytes(LGS_UI_RESULT{{lgs_ui_cmd_result}, lgs_ui_act_buy, 0, 0}));
    EXPECT_EQ(shop.Row(0).nListingId, 0);
    EXPECT_EQ(shop.Row(1).nListingId, 12);
    // Two rows made two items and the sold one has been given back, which leaves one above the
    // starting count.
    EXPECT_EQ(PoolCount(), nBefore + 1);
    EXPECT_THAT(TakeShop(), ElementsAre(Field(&LGS_UI_C2S::byAct, lgs_ui_act_query)));

    Say(UI_LIMITSHOP, RecordBytes(LGS_UI_RESULT{{lgs_ui_cmd_result}, lgs_ui_act_buy, 1, lgs_err_money}));
    EXPECT_EQ(UIMessageBox_GetString(), "Khong du tien/diem/vat pham de mua.");
    // For a refused listing this code is shown by its number within a general sentence, unlike the
    // refused buy above.
    Say(UI_LIMITSHOP, RecordBytes(LGS_UI_RESULT{{lgs_ui_cmd_result}, lgs_ui_act_list, 1, lgs_err_limit}));
    EXPECT_EQ(UIMessageBox_GetString(), "Di Bao loi 33 (do da tra thu)");
}

TEST_F(LimitShop, CloseIsIgnoredForHalfASecondAfterOpening)
{
    KUiDiBao& shop = Open();
    // Sends the click straight to the window procedure for the first visible button among the
    // children. The test therefore depends on that button being the one that closes the shop.
    const auto close = [&] {
        for (host::Node* pNode : shop.GetChildren()) {
            if (auto* pButton = dynamic_cast<KWndButton*>(pNode); pButton && pButton->IsVisible()) {
                shop.WndProc(WND_N_BUTTON_CLICK, reinterpret_cast<uintptr_t>(pButton), 0, 0);
                return;
            }
        }
    };
    close();
    EXPECT_TRUE(shop.IsVisible());
    // 0.6 seconds is just past the half second in which a close is ignored.
    StepSeconds(0.6);
    close();
    EXPECT_FALSE(shop.IsVisible());
}

class LimitShopPlacedByItsSize : public LimitShop {
protected:
    // The scheme is stored in the constructor, which runs before SetUp, so it is in place before
    // the window is made. It has a size but neither Left nor Top.
    LimitShopPlacedByItsSize() { m_store.Put(R"(\Ui\Ui3\DiBao.ini)", "[Main]\nWidth=900\nHeight=640\n"); }
};

TEST_F(LimitShopPlacedByItsSize, WithoutLeftAndTopItStaysWhereItWas)
{
    KUiDiBao& shop = Open();
    // The window is only hidden between the rounds, so this reference to it stays valid and its
    // position can be compared.
    const tagPOINT first = shop.GetPosition();
    for (int i = 0; i < 2; ++i) {
        KUiDiBao::CloseWindow(false);
        Open();
        EXPECT_EQ(shop.GetPosition().y, first.y) << "opened again " << i + 1;
    }
}

TEST_F(LimitShop, Screen)
{
    Open();
    ShowPage({11, 12, 13, 14});
    ShootWindow("limitshop", KUiDiBao::GetIfVisible());
}

} // namespace

/*
 * Drives the open market by feeding it settings, pages and results, and compares the requests it
 * sends. Requests are paced, so tests let beats pass before they expect a query and clear older
 * ones before they act. Rows and dialogs hold display items from the shared pool, which is counted
 * against an earlier value. Result, price and time texts are also checked on their own; the texts
 * and the setting outlive a single call, so tests that change them put them back.
 */
#include "base/text/CodePage.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/ui/market/MarketFixture.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/market/ChoTroiCells.h"
#include "ui/market/KUiChoTroi.h"
#include "ui/market/KUiChoTroiBuy.h"
#include "ui/market/KUiChoTroiSell.h"
#include "ui/market/MarketTexts.h"

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// Adds the opening, the pacing and the page feeding to the market fixture. Settings are reset
// after each test, because the result texts depend on the cancel wait.
class OpenMarket : public MarketFixture {
protected:
    void TearDown() override
    {
        KUiChoTroi::CloseWindow(true);
        ChoTroiResetSetting();
        MarketFixture::TearDown();
    }

    /// The server's answer to the market button: the setting, then the order to open.
    void Open(uint8_t byScope = 0)
    {
        // The setting goes first, so the tax and the wait are known when the window opens.
        Say(UI_CHOTROI, RecordBytes(MKT_UI_SETTING{.byTaxLocal = 5, .byTaxCross = 8, .dwCancelWaitSec = 300}));
        Say(UI_CHOTROI, RecordBytes(MKT_UI_OPEN{.byScope = byScope}));
        Beat(2);
    }

    static KUiChoTroi& Market()
    {
        KUiChoTroi* pMarket = KUiChoTroi::GetIfVisible();
        EXPECT_NE(pMarket, nullptr);
        return *pMarket;
    }

    /// Past the pacing of requests.
    static void Wait() { Beat(8); }

    static void ShowPage(const std::vector<MKT_UI_ROW>& rows, uint16_t wPage = 0, uint16_t wCount = 1)
    {
        // The count in the header comes from the rows, even when there are more than the window
        // shows.
        Say(UI_CHOTROI,
            MarketPage({.wPage = wPage, .wPageCount = wCount, .byCount = static_cast<uint8_t>(rows.size())}, rows));
        Beat();
    }
};

TEST_F(OpenMarket, OpensOnTheServersWordAndAsksForThePageAtOnce)
{
    Open(1);
    KUiChoTroi& market = Market();
    // The scope given in the order to open is already in the first query, and that query is sent
    // without waiting.
    EXPECT_THAT(TakeMarket(), ElementsAre(Field(&MKT_UI_C2S::byScope, 1)));

    // The filters travel in the query, which waits for its slot.
    market.OnMenuSelected(1, 10);
    EXPECT_THAT(TakeMarket(), IsEmpty());
    Wait();
    // The whole message is compared, so each filter that was not touched must still be 0. The
    // level chosen and the scope from the opening are both kept.
    const MKT_UI_C2S expected{.byAct = mkt_ui_act_query, .byLevel = 10, .byScope = 1};
    EXPECT_THAT(TakeSentOf(c2s_marketcmd),
                ElementsAre(Bytes(RecordBytes(expected).begin(), RecordBytes(expected).end())));

    // Showing it again with the same scope asks for nothing.
    KUiChoTroi::OpenWindow(1);
    Wait();
    EXPECT_THAT(TakeSent(), IsEmpty());
}

TEST_F(OpenMarket, PageShowsFiveRowsAtMostAndGivesItsItemsBackOnClose)
{
    const int nBefore = PoolCount();
    Open();
    ShowPage({Row(1, 125000), Row(2, 125000, ct_cur_xu), Row(3, 9999), Row(4, 1), Row(5, 1), Row(6, 1), Row(7, 1)});
    KUiChoTroi& market = Market();
    EXPECT_EQ(market.RowCount(), 5);
    // Of the seven rows sent, the sixth and seventh are left out before an item is made for them,
    // so the pool grows by five only.
    EXPECT_EQ(PoolCount(), nBefore + 5);
    // The first currency is shown in whole units of 10000, so 125000 becomes 12 and the rest is
    // cut. The second is shown in full.
    EXPECT_EQ(CtPriceText(market.Row(0).dwPrice, market.Row(0).byCurrency), "12 " + std::string("vạn lượng"_tcvn));
    EXPECT_EQ(CtPriceText(market.Row(1).dwPrice, market.Row(1).byCurrency), "125000 xu");

    KUiChoTroi::CloseWindow(false);
    // Hiding is enough to give the items back here, whereas the limit shop keeps its own until it
    // is destroyed.
    EXPECT_EQ(PoolCount(), nBefore);
    // Shown again, the rows of before stay, without their pictures, until the answer comes.
    TakeSent();
    KUiChoTroi::OpenIfAlive();
    EXPECT_EQ(Market().RowCount(), 5);
    EXPECT_EQ(PoolCount(), nBefore);
    Wait();
    EXPECT_THAT(TakeMarket(), ElementsAre(Field(&MKT_UI_C2S::byAct, mkt_ui_act_query)));
    KUiChoTroi::CloseWindow(true);
    // The items went back at the first close, so destroying the window must not return them a
    // second time.
    EXPECT_EQ(PoolCount(), nBefore);
}

TEST_F(OpenMarket, PageReadsNoFurtherThanItsBytes)
{
    Open();
    // The header claims five rows and page 4 of 3, but only two rows follow. The bytes that are
    // there decide, not the count.
    Bytes page = MarketPage({.wPage = 4, .wPageCount = 3, .byCount = 5}, {Row(1, 1), Row(2, 1)});
    Say(UI_CHOTROI, page);
    EXPECT_EQ(Market().RowCount(), 2);
    EXPECT_EQ(Market().Row(1).nListingId, 2);

    // A page cut inside its second row shows the first alone.
    page.resize(page.size() - 1);
    Say(UI_CHOTROI, page);
    EXPECT_EQ(Market().RowCount(), 1);
    // Of the wrong version, or too short for its header: dropped.
    page[1] = 2;
    Say(UI_CHOTROI, page);
    // Four bytes do not even make a header, and the rows shown must not be cleared for them.
    Say(UI_CHOTROI, Bytes{1, 1, 0, 0});
    EXPECT_EQ(Market().RowCount(), 1);
}

TEST_F(OpenMarket, ThreeQuickTabsSendTheFirstAndThenTheLastOnly)
{
    Open();
    Wait();
    TakeSent();
    KUiChoTroi& market = Market();
    // Enough time has passed for this first tab to be sent at once.
    market.SelectTab(1);
    Beat();
    market.SelectTab(2);
    // Tabs 2 and 3 fall into the same waiting time, and the later choice replaces the earlier one,
    // so tab 2 is never asked for.
    market.SelectTab(3);
    EXPECT_THAT(TakeMarket(), ElementsAre(Field(&MKT_UI_C2S::byTab, 1)));
    // Five beats after the first request, counting the one above, are still too few; nine are
    // enough.
    Beat(4);
    EXPECT_THAT(TakeMarket(), IsEmpty());
    Beat(4);
    EXPECT_THAT(TakeMarket(), ElementsAre(Field(&MKT_UI_C2S::byTab, 3)));
}

TEST_F(OpenMarket, HistoryPagesOfAnotherTabOrModeAreDropped)
{
    Open();
    KUiChoTroi& market = Market();
    market.SetHistoryMode(true);
    market.SelectHistoryTab(2);
    // The page matches both the mode and the tab that are open now, so it is taken.
    Say(UI_CHOTROI, MarketPage({.byHistory = 1, .byKind = 2, .byCount = 1}, {Row(1, 1)}));
    EXPECT_EQ(market.RowCount(), 1);
    // The row was sent without a state and takes it from the kind of the page, 2.
    EXPECT_EQ(market.Row(0).byState, 2);

    // The market's page and the page of tab 1 are late answers.
    ShowPage({Row(2, 1)});
    Say(UI_CHOTROI, MarketPage({.byHistory = 1, .byKind = 1, .byCount = 1}, {Row(3, 1)}));
    // An empty message changes nothing either.
    KUiChoTroi::OnSync(nullptr, 0);
    EXPECT_EQ(market.RowCount(), 1);
    EXPECT_EQ(market.Row(0).nListingId, 1);
}

TEST_F(OpenMarket, BusyAnswerToAQueryAsksAgainSilentlyAndToABuySays)
{
    Open();
    Wait();
    TakeSent();
    Say(UI_CHOTROI, RecordBytes(MKT_UI_RESULT{.byAct = mkt_ui_act_query, .wResult = mkt_err_busy}));
    // The repeated query is paced like the others, so it is not there before the wait is over.
    Wait();
    EXPECT_THAT(TakeMarket(), ElementsAre(Field(&MKT_UI_C2S::byAct, mkt_ui_act_query)));
    EXPECT_FALSE(g_UiInformation.IsVisible());

    // A buy is the player's own act, so it is not repeated for him; he is told instead.
    Say(UI_CHOTROI, RecordBytes(MKT_UI_RESULT{.byAct = mkt_ui_act_buy, .wResult = mkt_err_busy}));
    EXPECT_TRUE(g_UiInformation.IsVisible());
    EXPECT_EQ(UIMessageBox_GetString(), CtTx(CtText::ErrBusy));
}

TEST_F(OpenMarket, ResultTextsByCodeReturnAndWait)
{
    const std::string returned = CtTx(CtText::MsgReturned);
    EXPECT_EQ(ChoTroiResultText(mkt_ui_act_buy, 0, 0), CtTx(CtText::MsgBuyOk));
    // A query that succeeds has nothing to say, so its text is empty.
    EXPECT_EQ(ChoTroiResultText(mkt_ui_act_query, 0, 0), "");
    // The last argument tells that something was returned, and adds that sentence to the error's
    // text.
    EXPECT_EQ(ChoTroiResultText(mkt_ui_act_buy, 3, 1), CtTx(CtText::ErrSold) + returned);
    // This code has no text of its own. With a return the sentence about it stands alone, and
    // without one nothing is said.
    EXPECT_EQ(ChoTroiResultText(mkt_ui_act_buy, mkt_err_fee, 1), returned);
    EXPECT_EQ(ChoTroiResultText(mkt_ui_act_buy, mkt_err_fee, 0), "");
    // An unknown code is put by its number into the general sentence, and the note on the return
    // is not added to it.
    EXPECT_EQ(ChoTroiResultText(mkt_ui_act_buy, 77, 1), "Thao tác thất bại (mã 77)."_tcvn);
    // Before any setting the wait is 300 seconds.
    EXPECT_EQ(ChoTroiResultText(mkt_ui_act_cancel, mkt_err_cancelwait, 0),
              "Phải đăng bán đủ 5 phút mới được gỡ bán."_tcvn);
    // Below a minute the wait is told in seconds, above it in whole minutes: 119 / 60 gives 1.
    for (const auto& [uWait, expected] : {std::pair{45u, "45 giây"}, std::pair{119u, "1 phút"}}) {
        const MKT_UI_SETTING setting{.byTaxLocal = 250, .dwCancelWaitSec = uWait};
        KUiChoTroi::OnSync(&setting, sizeof setting);
        EXPECT_EQ(ChoTroiResultText(mkt_ui_act_cancel, mkt_err_cancelwait, 0),
                  "Phải đăng bán đủ "_tcvn + Utf8ToTcvn3(expected) + " mới được gỡ bán."_tcvn);
    }
    int nLocal = 0;
    int nCross = 0;
    EXPECT_TRUE(ChoTroiGetTax(nLocal, nCross));
    // The setting sent a local tax of 250, which is held down to 100 percent.
    EXPECT_EQ(nLocal, 100);
}

TEST_F(OpenMarket, FormatsFromTheSchemeAreBoundedAndCheckedAgainstTheirArguments)
{
    // The text asks for more arguments than the one number the code passes, and its 300 letters
    // make it too long for the result.
    const KIniFile ini = KIniFile::FromText("[Text]\nErrOther=%s%s%n%u" + std::string(300, 'x') + "\n");
    CtLoadTexts(&ini);
    const std::string text = ChoTroiResultText(mkt_ui_act_buy, 77, 0);
    // The texts are shared by the whole program, so the built-in ones are put back before anything
    // is compared.
    CtLoadTexts(nullptr);
    // The result is cut at 159 characters. The specifiers that no argument fits stay in it as
    // plain text and are not carried out.
    EXPECT_EQ(text.size(), 159u);
    EXPECT_TRUE(text.starts_with("%s%s%n")) << text;
}

TEST_F(OpenMarket, OnlyAComposedResultTextIsCut)
{
    // At 180 characters this is longer than the limit of 159 for composed texts.
    const std::string sold(180, 's');
    const KIniFile ini = KIniFile::FromText("[Text]\nErrSold=" + sold + "\n");
    CtLoadTexts(&ini);
    const std::string plain = ChoTroiResultText(mkt_ui_act_buy, mkt_err_sold, 0);
    const std::string returned = ChoTroiResultText(mkt_ui_act_buy, mkt_err_sold, 1);
    CtLoadTexts(nullptr);
    EXPECT_EQ(plain, sold);
    // With the return sentence added the text is composed and so cut at 159. That is inside the
    // 180 letters, and nothing of the added sentence is left.
    EXPECT_EQ(returned, sold.substr(0, 159));
}

TEST_F(OpenMarket, TimeLeftCountsDownAndAnEndedListingShowsEnded)
{
    // The two largest units that are not zero are shown, so minutes and seconds go unmentioned
    // beside a day and two hours. A day and one minute skips the hours.
    EXPECT_EQ(CtTimeText(86400 + 2 * 3600 + 3 * 60 + 4), "1ng 2g");
    EXPECT_EQ(CtTimeText(3600 + 100), "1g 1p");
    EXPECT_EQ(CtTimeText(86400 + 60), "1ng 1p");
    // Less than a whole minute counts as ended, though the seconds have not run out.
    EXPECT_EQ(CtTimeText(59), CtTx(CtText::Expired));

    Open();
    ShowPage({Row(1, 1, ct_cur_van, 100)});
    KUiChoTroi& market = Market();
    StepSeconds(90);
    // The time counts from when the page came: 100 seconds less the 90 that passed.
    EXPECT_EQ(market.RowRemainSec(market.Row(0)), 10u);
    // Long past its end it stays at 0, where an unsigned count would have wrapped to decades.
    StepSeconds(1000);
    EXPECT_EQ(market.RowRemainSec(market.Row(0)), 0u);
}

TEST_F(OpenMarket, BuyDialogBuysTheRowAsReceivedOnceAndGoesWithTheAnswer)
{
    Open();
    ShowPage({Row(41, 150000, ct_cur_van, 7200), Row(42, 10, ct_cur_xu, 59)});
    // Taken with both rows on show, so it already includes their two items.
    const int nListed = PoolCount();
    KUiChoTroi& market = Market();
    market.SelectRow(0);
    KUiChoTroiBuy* pBuy = KUiChoTroiBuy::OpenWindow(market.Row(0), market.RowRemainSec(market.Row(0)));
    ASSERT_NE(pBuy, nullptr);
    // The dialog makes an item of its own and does not borrow the one in the row, so it can
    // outlive a reload of the list.
    EXPECT_EQ(PoolCount(), nListed + 1);
    TakeSent();
    pBuy->Submit();
    // The second submit comes while the first still waits for its answer, and must not buy the
    // listing twice.
    pBuy->Submit();
    MKT_UI_C2S expected{.byAct = mkt_ui_act_buy, .byCurrency = ct_cur_van, .dwPrice = 150000, .nListingId = 41};
    EXPECT_THAT(TakeSent(), ElementsAre(Bytes(RecordBytes(expected).begin(), RecordBytes(expected).end())));

    Say(UI_CHOTROI, RecordBytes(MKT_UI_RESULT{.byAct = mkt_ui_act_buy, .wResult = mkt_err_price}));
    // The dialog goes with any answer to its buy, here a refusal, and the reason is shown in the
    // box.
    EXPECT_FALSE(pBuy->IsVisible());
    EXPECT_EQ(UIMessageBox_GetString(), CtTx(CtText::ErrPrice));
    // The market reloads: its rows and the dialog's item are all given back.
    EXPECT_EQ(PoolCount(), nListed - 2);
    Wait();
    EXPECT_THAT(TakeMarket(), ElementsAre(Field(&MKT_UI_C2S::byAct, mkt_ui_act_query)));

    // Someone else's listing that ends within the minute is refused here.
    KUiChoTroiRow ending;
    ending.nListingId = 42;
    // 59 seconds is under the minute that still allows a buy, so the dialog speaks for itself and
    // nothing is sent.
    KUiChoTroiBuy::OpenWindow(ending, 59)->Submit();
    EXPECT_EQ(UIMessageBox_GetString(), CtTx(CtText::Expired));
    EXPECT_THAT(TakeMarket(), IsEmpty());
    // The player's own is taken back whatever its time.
    ending.byMine = 1;
    // The same dialog sends a cancel instead of a buy when the row is the player's, and the limit
    // of a minute does not apply.
    KUiChoTroiBuy::OpenWindow(ending, 10)->Submit();
    EXPECT_THAT(TakeMarket(), ElementsAre(Field(&MKT_UI_C2S::byAct, mkt_ui_act_cancel)));
}

TEST_F(OpenMarket, RowOfThePlayersOwnNameIsHisAndAloneCanBePushed)
{
    Open();
    MKT_UI_ROW own = Row(7, 1);
    // The seller's name equals the player's, and this alone makes the row his; the message has no
    // mark for it.
    SetField(own.szPartner, "Hero");
    ShowPage({Row(6, 1), own});
    KUiChoTroi& market = Market();
    EXPECT_EQ(market.Row(0).byMine, 0);
    EXPECT_EQ(market.Row(1).byMine, 1);
    Wait();
    TakeSent();
    market.SelectRow(0);
    market.Bump();
    EXPECT_EQ(UIMessageBox_GetString(), CtTx(CtText::MsgBumpOwn));
    market.SelectRow(1);
    market.Bump();
    // One request in all, for listing 7, so the refused push of row 0 sent nothing. The unary plus
    // hands the matcher a value and not a reference to the field.
    EXPECT_THAT(TakeMarket(),
                ElementsAre(testing::ResultOf([](const MKT_UI_C2S& sent) { return +sent.nListingId; }, 7)));
}

} // namespace

namespace {

TEST_F(OpenMarket, ScreensOfTheListTheBuyAndTheSellDialog)
{
    Open();
    MKT_UI_ROW fast = Row(1, 1250000, ct_cur_van, 2 * 86400 + 3 * 3600);
    fast.byBadge = 1;
    fast.bySameServer = 1;
    SetField(fast.szPartner, "Tiểu Long"_tcvn);
    MKT_UI_ROW trusted = Row(2, 85000, ct_cur_xu, 40 * 60);
    trusted.byBadge = 4;
    SetField(trusted.szPartner, "Bạch Vân"_tcvn);
    MKT_UI_ROW plain = Row(3, 3000000, ct_cur_van, 59);
    SetField(plain.szPartner, "Hắc Hổ"_tcvn);
    // Three rows on the first of two pages: a time of days and hours, one of minutes, and one that
    // shows as ended.
    ShowPage({fast, trusted, plain}, 0, 2);
    KUiChoTroi& market = Market();
    market.SelectRow(0);
    SaveUiScreenshot("market_list");

    // The remaining time is worked out at this moment and handed over, because the dialog takes it
    // as a number of its own.
    KUiChoTroiBuy* pBuy = KUiChoTroiBuy::OpenWindow(market.Row(0), market.RowRemainSec(market.Row(0)));
    ShootWindow("market_buy", pBuy);
    ShootWindow("market_sell", KUiChoTroiSell::OpenWindow());
    ShootWindow("market", &market);
}

} // namespace

namespace {

TEST_F(OpenMarket, TabsAnswerWhileAPageLoads)
{
    Open();
    Wait();
    TakeSent();
    KUiChoTroi& market = Market();
    // No page has been fed since the opening, so the list is still loading. The tap goes through
    // the control itself, which must not be disabled meanwhile.
    FrontEndFixture::TapOn(&market, "Tab2");
    Wait();
    EXPECT_THAT(TakeMarket(), ElementsAre(Field(&MKT_UI_C2S::byTab, 2)));
}

TEST_F(OpenMarket, TypingAsksOnceItPauses)
{
    Open();
    Wait();
    TakeSent();
    KUiChoTroi& market = Market();
    KWndWindow& name = FrontEndFixture::Control(&market, "EditName");
    for (const char* text : {"K", "Ki", "Kie", "Kiem", "Kiem "}) {
        // The text is set and the change is then reported by hand to the window procedure, in
        // place of a keyboard.
        dynamic_cast<KWndEdit&>(name).SetText(text);
        market.WndProc(WND_N_EDIT_CHANGE, reinterpret_cast<uintptr_t>(&name), 0, 0);
        // Four beats are shorter than the pause that sends the query, and each change starts the
        // pause anew. Twenty beats therefore pass without a request.
        Beat(4);
    }
    EXPECT_THAT(TakeMarket(), IsEmpty());
    // Eight beats after the last change, the four of the loop and these four, the pause is over.
    Beat(4);
    const std::vector<MKT_UI_C2S> sent = TakeMarket();
    ASSERT_EQ(sent.size(), 1u);
    // Only the last text is asked for, and the space at its end is sent as typed.
    EXPECT_EQ(FieldText(sent[0].szSearch), "Kiem ");
}

} // namespace

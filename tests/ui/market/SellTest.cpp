/*
 * Drives the two sell dialogs, for the market and for the limit shop, from a bag item to the
 * request that reaches the server. Each test starts with potions fed as a server record, puts them
 * into a dialog by pool index, types values and calls Submit, then reads the message box or the
 * captured requests. Two ids run through it: dialogs work with the pool index, requests carry the
 * world id. Pool counts are compared with the count taken before the potions came, which shows
 * whether a dialog gave back the copy it holds.
 */
#include "base/text/Literals.h"
#include "core/shell/GameEnums.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "testbed/sample/SampleItems.h"
#include "tests/ui/market/MarketFixture.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/market/KUiChoTroi.h"
#include "ui/market/KUiChoTroiSell.h"
#include "ui/market/KUiDiBao.h"
#include "ui/market/KUiDiBaoSell.h"
#include "widgets/control/KWndEdit.h"

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

namespace {

constexpr uint32_t kPotionsId = 7001;
constexpr uint32_t kOtherId = 7002;

class SellDialogs : public MarketFixture {
protected:
    void SetUp() override
    {
        MarketFixture::SetUp();
        // Counted before the potions arrive, so the bag item alone makes m_nBefore + 1 and a copy
        // held by a dialog makes m_nBefore + 2.
        m_nBefore = PoolCount();
        m_nPotions = GiveBagItem(kPotionsId, testbed::kLifePotion, 0);
    }

    void TearDown() override
    {
        // Both windows go before the base fixture is torn down, whichever of them the test has
        // opened.
        KUiChoTroi::CloseWindow(true);
        KUiDiBao::CloseWindow(true);
        MarketFixture::TearDown();
    }

    /// As the server puts an item into the bag; answers its pool index.
    static int GiveBagItem(uint32_t uId, const testbed::SampleItem& type, int x)
    {
        // Only the column varies and the row stays 0, so two items given in one test need
        // different x values. uId is the world id; the index returned below is what SetItem
        // expects.
        FeedRecord(ITEM_SYNC{.m_ID = uId,
                             .m_Genre = static_cast<int16_t>(type.genre),
                             .m_Detail = static_cast<int16_t>(type.detail),
                             .m_Particur = static_cast<int16_t>(type.particular),
                             .m_Level = static_cast<uint8_t>(type.level),
                             .m_btPlace = pos_equiproom,
                             .m_btX = static_cast<uint8_t>(x),
                             .m_Count = 5,
                             .m_Durability = 30});
        return ItemSet.SearchID(uId);
    }

    /// Types a price into the dialog's price edit, the first edit among its children.
    static void TypePrice(KWndWindow& dialog, std::string_view text)
    {
        // Relies on the order of the children: a new edit placed before the price would receive
        // the text instead. Without an edit the test is marked as failed but runs on.
        for (host::Node* pNode : dialog.GetChildren()) {
            if (auto* pEdit = dynamic_cast<KWndEdit*>(pNode)) {
                pEdit->SetText(text);
                return;
            }
        }
        ADD_FAILURE() << "no edit";
    }

    int m_nBefore = 0;
    int m_nPotions = 0;
};

TEST_F(SellDialogs, MarketListsABagItemByItsWorldIdAndGivesItsCopyBack)
{
    ASSERT_GT(m_nPotions, 0);
    KUiChoTroiSell* pSell = KUiChoTroiSell::OpenWindow();
    KUiChoTroiSell::SetItem(static_cast<uint32_t>(m_nPotions));
    EXPECT_TRUE(KUiChoTroiSell::IsHoldingItem(static_cast<uint32_t>(m_nPotions)));
    // One for the potions in the bag, one for the copy the dialog made to show them.
    EXPECT_EQ(PoolCount(), m_nBefore + 2);
    TypePrice(*pSell, "3");
    pSell->Submit();

    const std::vector<MKT_UI_C2S> sent = TakeMarket();
    ASSERT_EQ(sent.size(), 1u);
    // The unary plus hands the matcher a value instead of a reference to the record's field, and
    // widens a narrow field so that a failure prints a number.
    EXPECT_EQ(+sent[0].byAct, mkt_ui_act_list);
    EXPECT_EQ(+sent[0].byCurrency, ct_cur_van);
    EXPECT_EQ(+sent[0].dwPrice, 3u);
    EXPECT_EQ(+sent[0].dwItemId, kPotionsId);
    EXPECT_FALSE(pSell->IsVisible());
    // The copy has left the pool, while the bag item stays: listing sends a request and does not
    // itself take the potions away.
    EXPECT_EQ(PoolCount(), m_nBefore + 1);
}

TEST_F(SellDialogs, OverlongOrMalformedPricesAreRefusedAndNothingLeaves)
{
    KUiChoTroiSell* pSell = KUiChoTroiSell::OpenWindow();
    KUiChoTroiSell::SetItem(static_cast<uint32_t>(m_nPotions));
    // 4294967297 is 2^32 + 1 and would pass as a price of 1 if it were cut to 32 bits before the
    // check. 200001 is one above the limit, and "12a" must not be read as 12.
    const std::pair<std::string_view, const char*> cases[] = {
        {"4294967297", "Giá vạn lượng tối đa 200000 vạn."_tcvn},
        {"200001", "Giá vạn lượng tối đa 200000 vạn."_tcvn},
        {"12a", "Hãy nhập giá bán."_tcvn},
        {"0", "Hãy nhập giá bán."_tcvn},
        {"", "Hãy nhập giá bán."_tcvn},
    };
    for (const auto& [price, message] : cases) {
        TypePrice(*pSell, price);
        pSell->Submit();
        EXPECT_EQ(UIMessageBox_GetString(), message) << price;
    }
    pSell->SelectCurrency(ct_cur_xu);
    // In xu the accepted range is 10 to 9999999. The last value is 2^64 + 1: had it wrapped to 1,
    // the message about the minimum would appear instead of the one about the maximum.
    for (const auto& [price, message] :
         {std::pair{"9", "Giá xu tối thiểu 10 xu."_tcvn}, std::pair{"10000000", "Giá xu tối đa 9999999 xu."_tcvn},
          std::pair{"18446744073709551617", "Giá xu tối đa 9999999 xu."_tcvn}}) {
        TypePrice(*pSell, price);
        pSell->Submit();
        EXPECT_EQ(UIMessageBox_GetString(), message) << price;
    }
    // Checked once after all the refusals, so a request sent by any of them would show up here.
    EXPECT_THAT(TakeMarket(), IsEmpty());
    EXPECT_TRUE(pSell->IsVisible());
}

TEST_F(SellDialogs, ItemThatTookTheShownBagSlotIsNotListed)
{
    KUiChoTroiSell* pSell = KUiChoTroiSell::OpenWindow();
    KUiChoTroiSell::SetItem(static_cast<uint32_t>(m_nPotions));
    // The potions go, and a sword comes in their pool slot.
    FeedRecord(ITEM_REMOVE_SYNC{.m_ID = kPotionsId});
    // The removal has to come first so that the pool slot is free for the sword. The assertion
    // makes sure the index really is reused; otherwise the test would not show that a matching
    // index alone is not enough to list an item.
    ASSERT_EQ(GiveBagItem(kOtherId, testbed::kSword, 2), m_nPotions);
    TypePrice(*pSell, "3");
    pSell->Submit();
    EXPECT_THAT(TakeMarket(), IsEmpty());
    EXPECT_EQ(pSell->HeldItem(), 0u);
}

TEST_F(SellDialogs, NetAfterTaxFollowsThePriceAndTheSetting)
{
    const MKT_UI_SETTING setting{.byTaxLocal = 5, .byTaxCross = 5};
    KUiChoTroi::OnSync(&setting, sizeof setting);
    KUiChoTroiSell* pSell = KUiChoTroiSell::OpenWindow();
    // Gathers the visible texts that mention the tax, in child order, so the expectations below
    // check how many lines are shown as well as their wording.
    const auto net = [&](std::string_view price) {
        TypePrice(*pSell, price);
        pSell->RefreshNet();
        std::vector<std::string> shown;
        for (host::Node* pNode : pSell->GetChildren()) {
            const auto* pText = dynamic_cast<const KWndText*>(pNode);
            if (pText && pText->IsVisible() && pText->GetText().find("thuế"_tcvn) != std::string::npos)
                shown.push_back(pText->GetText());
        }
        return shown;
    };
    EXPECT_THAT(net("3"), ElementsAre("Thực nhận: 2.85 vạn (thuế 5%)"_tcvn));
    EXPECT_THAT(net("100"), ElementsAre("Thực nhận: 95 vạn (thuế 5%)"_tcvn));
    // At 200000 vạn the amount in lượng is past 32 bits once multiplied by the tax.
    EXPECT_THAT(net("200000"), ElementsAre("Thực nhận: 190000 vạn (thuế 5%)"_tcvn));
    const MKT_UI_SETTING cross{.byTaxLocal = 3, .byTaxCross = 5};
    // The second sync replaces the rates of the first while the dialog is open. For 1000 xu, 3%
    // leaves 970 and 5% leaves 950.
    KUiChoTroi::OnSync(&cross, sizeof cross);
    pSell->SelectCurrency(ct_cur_xu);
    EXPECT_THAT(net("1000"), ElementsAre("Thực nhận: 970 xu (thuế 3%)"_tcvn, "Liên server: 950 xu (thuế 5%)"_tcvn));
    // The tax lines are shown up to and including 10000000 and vanish one above it.
    EXPECT_THAT(net("10000000"), ::testing::SizeIs(2));
    EXPECT_THAT(net("10000001"), IsEmpty());
}

TEST_F(SellDialogs, LimitShopListingChecksDaysPriceAndLimit)
{
    // The server's record opens this dialog, so there is no OpenWindow call as in the market
    // tests.
    Say(UI_LIMITSHOP, RecordBytes(LGS_UI_HDR{lgs_ui_cmd_open_sell}));
    KUiDiBaoSell* pSell = KUiDiBaoSell::GetIfVisible();
    ASSERT_NE(pSell, nullptr);
    KUiDiBaoSell::SetItem(static_cast<uint32_t>(m_nPotions));
    std::vector<KWndEdit*> edits;
    for (host::Node* pNode : pSell->GetChildren()) {
        if (auto* pEdit = dynamic_cast<KWndEdit*>(pNode))
            edits.push_back(pEdit);
    }
    // The edits are used by position below: days, price, limit. The assertion guards those
    // indexes.
    ASSERT_EQ(edits.size(), 3u);
    const auto submit = [&](std::string_view days, std::string_view price, std::string_view limit) {
        edits[0]->SetText(days);
        edits[1]->SetText(price);
        edits[2]->SetText(limit);
        pSell->Submit();
        return UIMessageBox_GetString();
    };
    EXPECT_EQ(submit("0", "5", "1"), "So ngay ban: 1..90.");
    EXPECT_EQ(submit("91", "5", "1"), "So ngay ban: 1..90.");
    // With a price of 0 and an empty limit, the message is the one about the price.
    EXPECT_EQ(submit("90", "0", ""), "Hay nhap gia ban.");
    EXPECT_EQ(submit("90", "5", "10000"), "Gioi han mua toi da 9999 lan.");
    // 65537 would become 1 in a 16-bit field, so the limit has to be checked before it is
    // narrowed. The price in the next line does the same for 32 bits.
    EXPECT_EQ(submit("90", "5", "65537"), "Gioi han mua toi da 9999 lan.");
    EXPECT_EQ(submit("90", "4294967297", "1"), "Hay nhap gia ban.");
    EXPECT_THAT(TakeShop(), IsEmpty());

    pSell->SelectPriceType(pricetype_honor);
    // Both 90 days and a limit of 9999 are the largest accepted values; the limit travels in
    // wStock.
    submit("90", "120", "9999");
    const std::vector<LGS_UI_C2S> sent = TakeShop();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(+sent[0].byAct, lgs_ui_act_list);
    EXPECT_EQ(+sent[0].byPriceType, pricetype_honor);
    EXPECT_EQ(+sent[0].wDays, 90);
    EXPECT_EQ(+sent[0].wStock, 9999);
    EXPECT_EQ(+sent[0].dwPrice, 120u);
    EXPECT_EQ(+sent[0].dwItemId, kPotionsId);
    EXPECT_FALSE(pSell->IsVisible());
    EXPECT_EQ(PoolCount(), m_nBefore + 1);
}

TEST_F(SellDialogs, Screens)
{
    Say(UI_LIMITSHOP, RecordBytes(LGS_UI_HDR{lgs_ui_cmd_open_sell}));
    KUiDiBaoSell::SetItem(static_cast<uint32_t>(m_nPotions));
    ShootWindow("limitshop_sell", KUiDiBaoSell::GetIfVisible());
    // The limit shop dialog is still open here, and both dialogs are given the same bag item.
    KUiChoTroiSell::OpenWindow();
    KUiChoTroiSell::SetItem(static_cast<uint32_t>(m_nPotions));
    ShootWindow("market_sell_item", KUiChoTroiSell::GetIfVisible());
}

} // namespace

namespace {

/// What the main button of the item actions does for this item, tapped where it lies.
void ActOn(uint32_t uItem, int nContainer, KWndWindow* pCaller = nullptr)
{
    KUiButtonDesc::OpenWindow(pCaller, {.uGenre = CGOG_ITEM, .uId = uItem}, nContainer);
    KUiButtonDesc& actions = *KUiButtonDesc::GetIfVisible();
    // The click goes straight to the window procedure, with the button's address as the parameter
    // that tells which button was pressed. OpenWindow must have shown the window before this.
    actions.WndProc(WND_N_BUTTON_CLICK, reinterpret_cast<uintptr_t>(&actions.m_pDescBtn[KUiButtonDesc::kMain]), 0, 0);
}

TEST_F(SellDialogs, ItemActionsPutABagItemInAndTakeTheHeldCopyOut)
{
    KUiChoTroiSell* pSell = KUiChoTroiSell::OpenWindow();
    // The container decides what the main button does: a bag index with the bag's container puts
    // the item in, the index of the held copy with the other container takes it out. HeldItem and
    // HeldCopy are therefore different pool indexes.
    ActOn(static_cast<uint32_t>(m_nPotions), UOC_ITEM_TAKE_WITH);
    EXPECT_EQ(pSell->HeldItem(), static_cast<uint32_t>(m_nPotions));
    ActOn(static_cast<uint32_t>(pSell->HeldCopy()), UOC_ORTHER);
    EXPECT_EQ(pSell->HeldItem(), 0u);
    EXPECT_EQ(PoolCount(), m_nBefore + 1);
}

} // namespace

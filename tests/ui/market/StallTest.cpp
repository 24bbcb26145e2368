/*
 * Plays the server's side of a player's stall and checks the placement panel, the owner's panel
 * and the requests they send. ShowStall feeds an owner record, then the item list, and lets a beat
 * pass; tests then act on the panel and read what it sent through TakeStall. Cells are numbered
 * row by row, five to a row, and that number ties the fed items to the selection and the requests.
 * Closing takes effect over a beat, so tests wait for one before they expect a window to be gone.
 */
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "net/protocol/ItemRecords.h"
#include "testbed/sample/SampleItems.h"
#include "tests/ui/market/MarketFixture.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/market/KUiChoTroi.h"
#include "ui/market/KUiDiBao.h"
#include "ui/market/KUiPShopOwner.h"
#include "ui/shell/UiShell.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/window/KUiDraggedObject.h"

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

namespace {

constexpr int kShopId = 77;

class Stall : public MarketFixture {
protected:
    void TearDown() override
    {
        // For the owner's panel false closes without a request, while true tells the server first.
        KUiPShopOwner::CloseWindow(false);
        KUiPShopPlace::CloseWindow(true);
        KUiChoTroi::CloseWindow(true);
        KUiDiBao::CloseWindow(true);
        MarketFixture::TearDown();
    }

    /// The owner's record, then the stall's items, which open the panel.
    void ShowStall(std::vector<std::pair<uint32_t, int>> items, int nCash = 1234567)
    {
        PSHOP_S2C_OWNER owner{.wSlots = 30,
                              .nShopId = kShopId,
                              .nCash = nCash,
                              .nMinsLeft = 125,
                              .nTaxPct = 5,
                              .nItemCount = static_cast<int32_t>(items.size()),
                              .nCashXu = -5};
        SetField(owner.szTitle, "Sạp Hero"_tcvn);
        Say(UI_PSHOP, RecordBytes(owner));
        ByteWriter entries;
        for (const auto& [uId, nCell] : items) {
            // A cell number splits into column and row: 13 gives RegionH 3 and RegionV 2, and 0
            // gives the first cell of the first row.
            entries.Write(PlayerShopItem{.m_nID = uId,
                                         .m_btGenre = static_cast<int16_t>(testbed::kLifePotion.genre),
                                         .m_btLevel = 1,
                                         .m_Count = 5,
                                         .m_Priced = 300,
                                         .RegionH = static_cast<uint8_t>(nCell % 5),
                                         .RegionV = static_cast<uint8_t>(nCell / 5)});
        }
        const Bytes tail = entries.Take();
        ByteWriter message;
        // The length is one less than the whole message, header and entries together. The shop is
        // named by its negated id here, whereas the owner record above has it positive.
        message.Write(PLAYER_SHOP_ITEM{.m_wLength = static_cast<uint16_t>(sizeof(PLAYER_SHOP_ITEM) + tail.size() - 1),
                                       .nCount = static_cast<uint8_t>(items.size()),
                                       .m_dwNpcID = Hero().m_dwID,
                                       .m_nPID = -kShopId});
        message.WriteBytes(tail);
        Feed(message.Take());
        Beat();
    }

    // Reading also empties the captured requests, so each check sees only what was sent since the
    // last one. Some tests call it just to discard earlier requests.
    std::vector<PSHOP_C2S> TakeStall() { return TakeRequests<PSHOP_C2S>(c2s_pshopcmd); }

    static KWndEdit& PriceEdit(KUiPShopOwner& panel)
    {
        std::vector<KWndEdit*> edits;
        for (host::Node* pNode : panel.GetChildren()) {
            if (auto* pEdit = dynamic_cast<KWndEdit*>(pNode))
                edits.push_back(pEdit);
        }
        // The price is the second edit among the children; at() throws if the panel has fewer than
        // two.
        return *edits.at(1);
    }
};

TEST(StallText, AmountsHavePointsAndNoSign)
{
    EXPECT_EQ(PShopAmount(0), "0");
    // A negative amount is shown as zero, which the Xu amount of -5 fed by ShowStall relies on.
    EXPECT_EQ(PShopAmount(-5), "0");
    EXPECT_EQ(PShopAmount(1000), "1.000");
    EXPECT_EQ(PShopAmount(1234567), "1.234.567");
}

TEST_F(Stall, PlacementPanelOpensOnTheServersWordAndClaimsTouchesOnItsAreaOnly)
{
    PSHOP_S2C_PLACE place{.nMapID = testbed::kVillage.id};
    SetField(place.szSpr, R"(\spr\ui3\market\slot.spr)");
    Say(UI_PSHOP, RecordBytes(place));
    KUiPShopPlace* pPlace = KUiPShopPlace::GetIfVisible();
    ASSERT_NE(pPlace, nullptr);
    const tagPOINT at = pPlace->GetPosition();
    // Bottom-up on the screen, top-down inside the panel: its corner (408, 88) is its lower right.
    const host::TouchListener& listener = *pPlace->GetTouchListeners().back();
    const auto claims = [&](float x, float y) {
        host::Touch touch;
        // The position is the panel's lower left corner on the screen. Panel point (0, 0) thus
        // becomes at.y + 88, its upper edge, and (408, 88) becomes at.y, its lower edge. Both
        // corners count as inside, and x = 409 is the first column outside.
        touch.location = {static_cast<float>(at.x) + x, static_cast<float>(at.y) + 88 - y};
        return listener.onBegan(touch);
    };
    EXPECT_TRUE(claims(408, 88));
    EXPECT_TRUE(claims(0, 0));
    EXPECT_FALSE(claims(409, 10));
    ShootWindow("stall_place", pPlace);

    // The end of placing is a message of a single byte with no record behind it.
    Say(UI_PSHOP, Bytes{pshop_s2c_endplace});
    Beat();
    EXPECT_EQ(KUiPShopPlace::GetSelf(), nullptr);
}

TEST_F(Stall, OwnerPanelShowsTheStallAndItsRequestsCarryItsId)
{
    ShowStall({{901, 13}, {902, 0}});
    KUiPShopOwner* pPanel = KUiPShopOwner::GetIfVisible();
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->InfoText().GetText(), "Két: 1.234.567 lượng + 0 Xu"_tcvn);
    // 125 minutes are shown as 2 hours and 5 minutes, and 2/30 is the number of items fed against
    // wSlots.
    EXPECT_EQ(pPanel->TimeText().GetText(), "Còn 2g5p - Thuế 5% - 2/30 ô"_tcvn);
    EXPECT_EQ(pPanel->SelText().GetText(), "Chạm 1 món trong sạp để chọn"_tcvn);

    // Taking back the item in row 2, column 3 names cell 13.
    const int nItem = ItemSet.SearchID(901);
    // The caller gives only the pool index; the panel has to find the cell itself.
    KUiPShopOwner::TakeItem(static_cast<uint32_t>(nItem));
    EXPECT_THAT(TakeStall(), ElementsAre(AllOf(Field(&PSHOP_C2S::byOp, pshop_c2s_take), Field(&PSHOP_C2S::nA, 13),
                                               Field(&PSHOP_C2S::nShopId, kShopId))));
    // An empty price goes as 0; a bag item goes by its world id, which the core puts in.
    KUiPShopOwner::AddItem(static_cast<uint32_t>(ItemSet.SearchID(902)));
    EXPECT_THAT(TakeStall(), ElementsAre(AllOf(Field(&PSHOP_C2S::byOp, pshop_c2s_add), Field(&PSHOP_C2S::nA, 0),
                                               Field(&PSHOP_C2S::nB, -1), Field(&PSHOP_C2S::dwItemID, 902u))));

    // Repricing needs a selection and a price of at least 1.
    KWndEdit& price = PriceEdit(*pPanel);
    // Nothing is selected yet, so neither repricing nor taking may send a request, even with a
    // valid price.
    price.SetText("500");
    pPanel->Reprice();
    pPanel->Take();
    // Column 3 and row 2 lead to cell 2 * 5 + 3 = 13 in the price request below.
    KUiPShopOwner::SelectItem({.uGenre = CGOG_ITEM, .uId = static_cast<uint32_t>(nItem), .DataX = 3, .DataY = 2});
    EXPECT_EQ(pPanel->SelectedItem(), static_cast<uint32_t>(nItem));
    price.SetText("0");
    pPanel->Reprice();
    // Covers three refused attempts at once: two without a selection and one with a price of 0.
    EXPECT_THAT(TakeStall(), IsEmpty());
    price.SetText("500");
    // The chosen currency travels in wReserved, next to the price in nB.
    pPanel->SetCur(1);
    pPanel->Reprice();
    EXPECT_THAT(TakeStall(), ElementsAre(AllOf(Field(&PSHOP_C2S::byOp, pshop_c2s_price), Field(&PSHOP_C2S::nA, 13),
                                               Field(&PSHOP_C2S::nB, 500), Field(&PSHOP_C2S::wReserved, 1))));
    ShootWindow("stall_owner", pPanel);
    pPanel->Show();
}

TEST_F(Stall, SelectionStaysWhileItsCellHoldsAnItemAndTheShellClosesWithoutARequest)
{
    ShowStall({{901, 13}});
    KUiPShopOwner* pPanel = KUiPShopOwner::GetIfVisible();
    ASSERT_NE(pPanel, nullptr);
    KUiPShopOwner::SelectItem(
        {.uGenre = CGOG_ITEM, .uId = static_cast<uint32_t>(ItemSet.SearchID(901)), .DataX = 3, .DataY = 2});
    // Sold: the cell is empty after the refresh, and the selection goes with it.
    ShowStall({});
    // The refresh keeps the same panel object, so the pointer taken before it is still good. It
    // must not be used after the CloseWindow below.
    EXPECT_EQ(pPanel->SelectedItem(), 0u);
    // Discards whatever was sent so far, so that the empty result below speaks only for the close.
    TakeStall();
    KUiPShopOwner::CloseWindow(false);
    Beat();
    EXPECT_EQ(KUiPShopOwner::GetSelf(), nullptr);
    EXPECT_THAT(TakeStall(), IsEmpty());

    // The close button tells the server first.
    ShowStall({});
    // The stall was shown again just above, because the earlier close had removed the panel.
    KUiPShopOwner::CloseWindow(true);
    EXPECT_THAT(TakeStall(), ElementsAre(Field(&PSHOP_C2S::byOp, pshop_c2s_closewnd)));
}

} // namespace

namespace {

TEST_F(Stall, ShellClosesTheMarketsAsTheGameDoes)
{
    Say(UI_CHOTROI, RecordBytes(MKT_UI_OPEN{}));
    Say(UI_LIMITSHOP, RecordBytes(LGS_UI_HDR{lgs_ui_cmd_open}));
    ShowStall({});
    PSHOP_S2C_PLACE place{.nMapID = testbed::kVillage.id};
    Say(UI_PSHOP, RecordBytes(place));
    // All four must be visible first, or finding them hidden or gone later would prove nothing.
    ASSERT_TRUE(KUiChoTroi::GetIfVisible() && KUiDiBao::GetIfVisible() && KUiPShopOwner::GetIfVisible() &&
                KUiPShopPlace::GetIfVisible());
    TakeStall();

    // A lesser close hides the market and the shop, and ends the owner's panel without a word to the server.
    UiCloseWndsInGame(false);
    Beat();
    EXPECT_NE(KUiChoTroi::GetSelf(), nullptr);
    EXPECT_EQ(KUiChoTroi::GetIfVisible(), nullptr);
    EXPECT_NE(KUiDiBao::GetSelf(), nullptr);
    EXPECT_EQ(KUiPShopOwner::GetSelf(), nullptr);
    EXPECT_NE(KUiPShopPlace::GetIfVisible(), nullptr) << "placing goes on";
    EXPECT_THAT(TakeStall(), IsEmpty());

    // The full close removes the hidden windows as well, and the placement panel that the lesser
    // one had spared.
    UiCloseWndsInGame(true);
    Beat();
    EXPECT_EQ(KUiChoTroi::GetSelf(), nullptr);
    EXPECT_EQ(KUiDiBao::GetSelf(), nullptr);
    EXPECT_EQ(KUiPShopPlace::GetSelf(), nullptr);
}

} // namespace

// The windows of buying a number of things and of dealing with another player, as the sample server opens them, on
// every screen.
#include "base/text/CodePage.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "core/shell/UiGlobals.h"
#include "net/protocol/TradeRecords.h"
#include "testbed/server/SampleTrading.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/Screens.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/item/KUiItem.h"
#include "ui/item/UiEquipEx.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/shell/UiShell.h"
#include "ui/social/PlayerActions.h"
#include "ui/social/UiPlayer_Interract.h"
#include "ui/trade/KUiShop.h"
#include "ui/trade/KUiTrade.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "ui/trade/UiMarket.h"
#include "widgets/list/KWndMessageButton.h"
#include "widgets/object/KMouseOver.h"

namespace {

class TradeGallery : public OnScreens<FrontEndFixture> {
protected:
    ~TradeGallery() override
    {
        // The server goes on a little longer than what the partner's messages go to.
        m_servers.game.Link().Locked([this] {
            if (m_pPartner)
                m_pPartner->send = [](ByteSpan) {};
        });
    }

    template <class Action>
    auto OnServer(Action action)
    {
        return m_servers.game.Link().Locked(action);
    }

    /// A second player in the village, whose client is the test: what the server sends him is dropped.
    uint32_t JoinPartner()
    {
        return OnServer([this] {
            KRoleChiefInfo role;
            role.Name = Utf8ToTcvn3("Bạn Hàng");
            m_pPartner = &m_world.Join(role, [this](ByteSpan message) { m_partnerHeard.push_back(message[0]); });
            return m_pPartner->id;
        });
    }
    template <class Record>
    void PartnerSends(const Record& record)
    {
        OnServer([&] { m_world.Receive(*m_pPartner, RecordBytes(record)); });
    }
    bool PartnerHeard(uint8_t id)
    {
        return OnServer([&] { return std::ranges::find(m_partnerHeard, id) != m_partnerHeard.end(); });
    }

    /// The partner selected in the scene, and his plate tapped: the player menu.
    static UiPlayer_Interract* OpenPlayerMenu(uint32_t partner)
    {
        int nIndex = 0;
        EXPECT_TRUE(BeatUntil([&] { return (nIndex = NpcSet.SearchID(partner)) > 0; }));
        // As a tap on him in the scene selects him.
        int nKind = 0;
        EXPECT_TRUE(g_pCoreShell->FindSpecialNPC(Npc[nIndex].Name, &m_SelectPlayer, nKind));
        const auto& plates = KUiHeaderControlBar::GetSelf()->GetButtons();
        const auto target = std::ranges::find(plates, "Target", &KWndToolBar::KButtonInfo::szTitle);
        EXPECT_NE(target, plates.end());
        if (target == plates.end() || !BeatUntil([&] { return target->m_pButton->IsVisible(); }))
            return nullptr;
        Tap(*target->m_pButton);
        Beat(4);
        return UiPlayer_Interract::GetIfVisible();
    }
    static void TapAction(UiPlayer_Interract& menu, int nAction)
    {
        ASSERT_TRUE(menu.IsActionShown(nAction));
        KWndWindow* pButton = menu.GetFirstChild();
        for (int i = 0; i < nAction && pButton; ++i)
            pButton = pButton->GetNextWnd();
        ASSERT_NE(pButton, nullptr);
        Tap(*pButton);
    }

    /// Whether the hover description tells of one of the first cells' objects of that window.
    static bool DescribesAny(const KWndWindow* pWnd)
    {
        for (int nObj = 0; nObj < 60; ++nObj) {
            if (g_MouseOver.IsMoseHoverWndObj(pWnd, nObj))
                return true;
        }
        return false;
    }

    testbed::Hero* m_pPartner = nullptr;
    std::vector<uint8_t> m_partnerHeard;
};
GALLERY_ON_SCREENS(TradeGallery);

TEST_P(TradeGallery, TheCountOfAShopsWareAndOfACoinShopsOffer)
{
    ASSERT_NO_FATAL_FAILURE(LogInAndPlay());
    int nKeeper = 0;
    ASSERT_TRUE(BeatUntil([&] { return (nKeeper = NpcSet.SearchName(testbed::kShopkeeperName)) > 0; }));
    LocalPlayer().DialogNpc(nKeeper, false);
    ASSERT_TRUE(BeatUntil([] { return ShownDialogue::GetIfVisible() != nullptr; }));
    Tap(*ShownDialogue::Answers().FindLabelBtn(0));
    // All the wares: two pages.
    ASSERT_TRUE(BeatUntil([] { return KUiShop::GetIfVisible() && KUiShop::GetSelf()->m_nPageCount == 2; }));
    Beat(10);
    KWndObjectMatrix& wares = KUiShop::GetSelf()->m_ItemsBox;
    // It slides in, and a tap close after the answer's would be taken for a double tap.
    StepSeconds(1.0);
    Tap(wares.ToWorldSpace(wares.GetCellRect(0, 0).GetCenter()));
    ASSERT_TRUE(BeatUntil([] { return KUiTradeConfirm2::GetIfVisible() != nullptr; }));
    // The dialog that the tap opened is not hidden under the ware's description and actions.
    EXPECT_FALSE(DescribesAny(KUiShop::GetSelf()));
    EXPECT_EQ(KUiButtonDesc::GetIfVisible(), nullptr);
    ShootWindow(Named("trade_count"), KUiTradeConfirm2::GetSelf());
    Tap(KUiTradeConfirm2::GetSelf()->m_CancelBtn);
    Beat(2);

    // Nor the confirmation of a sale under the description of the thing sold.
    StepSeconds(1.0);
    KWndObjectMatrix& bag = KUiItem::GetSelf()->GetItemBox();
    Tap(bag.ToWorldSpace(bag.GetCellRect(0, 0).GetCenter()));
    ASSERT_TRUE(BeatUntil([] { return KUiTradeConfirm::GetIfVisible() != nullptr; }));
    EXPECT_FALSE(DescribesAny(KUiItem::GetSelf()));
    EXPECT_EQ(KUiButtonDesc::GetIfVisible(), nullptr);
    UiCloseWndsInGame(false);
    Beat(4);

    Tap(KUiMiniMap::GetIfVisible()->m_MarketBtn);
    UiMarket* pMall = UiMarket::GetIfVisible();
    ASSERT_NE(pMall, nullptr);
    ASSERT_TRUE(BeatUntil([&] { return pMall->m_nPageCount > 0; }));
    StepSeconds(0.5);
    Tap(pMall->m_BuyBtn[0]);
    ASSERT_TRUE(BeatUntil([] { return KUiTradeConfirm3::GetIfVisible() != nullptr; }));
    ShootWindow(Named("trade_coin_count"), KUiTradeConfirm3::GetSelf());
}

TEST_P(TradeGallery, ThePlayerMenuTheOthersThingsAndATradeWithHim)
{
    ASSERT_NO_FATAL_FAILURE(LogInAndPlay());
    const uint32_t partner = JoinPartner();
    OnServer([this] { m_world.Receive(*m_pPartner, Bytes{c2s_tradeapplystateopen}); });
    ASSERT_TRUE(BeatUntil([&] {
        const int nIndex = NpcSet.SearchID(partner);
        return nIndex > 0 && Npc[nIndex].GetMenuState() == PLAYER_MENU_STATE_TRADEOPEN;
    }));
    Beat(10);
    // The menu's column lays each button 5 pixels over the one before it.
    ShootWindow(Named("player_menu"), OpenPlayerMenu(partner), {.stacked = {{"Select_*", "Select_*"}}});

    UiPlayer_Interract* pMenu = OpenPlayerMenu(partner);
    ASSERT_NE(pMenu, nullptr);
    ASSERT_NO_FATAL_FAILURE(TapAction(*pMenu, kActViewItems));
    ASSERT_TRUE(BeatUntil([] { return KUiParadeItem::GetIfVisible() != nullptr; }));
    AwaitPictures();
    ShootWindow(Named("player_things"), KUiParadeItem::GetSelf());
    UiCloseWndsInGame(false);
    Beat(4);

    pMenu = OpenPlayerMenu(partner);
    ASSERT_NE(pMenu, nullptr);
    ASSERT_NO_FATAL_FAILURE(TapAction(*pMenu, kActTrade));
    ASSERT_TRUE(BeatUntil([&] { return PartnerHeard(s2c_tradeapplystart); }));
    const uint32_t me = OnServer([this] { return m_world.FindHero("Wanderer")->id; });
    PartnerSends(TRADE_REPLY_START_COMMAND{.m_bDecision = 1, .m_nDestIdx = static_cast<int32_t>(me)});
    ASSERT_TRUE(BeatUntil([] { return KUiTrade::GetIfVisible() != nullptr; }));
    AwaitPictures();
    ShootWindow(Named("player_trade"), KUiTrade::GetSelf());
}

} // namespace

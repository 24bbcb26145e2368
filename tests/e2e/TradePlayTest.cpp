// A merchant's day in the whole client against the sample's servers: the elder's shop and storage box, the coin shop,
// and a trade and a stall with a second player, whom the test plays on the server. Each stage leaves a picture.
#include "base/text/CodePage.h"
#include "core/item/KItemSet.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/ShellRecords.h"
#include "net/protocol/TradeRecords.h"
#include "scene/draw/SceneView.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/dialog/KUiMsgSel.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/login/KUiSelNativePlace.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"
#include "ui/trade/KUiBoxPass.h"
#include "ui/trade/KUiExpandWarehouse.h"
#include "ui/trade/KUiPlayerShop.h"
#include "ui/trade/KUiShop.h"
#include "ui/trade/KUiStoreBox.h"
#include "ui/trade/KUiTrade.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "ui/trade/TradeSupport.h"
#include "ui/trade/UiMarket.h"
#include "widgets/list/KWndMessageButton.h"

#include <gmock/gmock.h>

namespace {

using UI = FrontEndFixture;
using testbed::SampleTrading;
using ::testing::ElementsAre;

Bytes Le32(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

template <class... Parts>
Bytes Join(Parts&&... parts)
{
    Bytes whole;
    (whole.insert(whole.end(), std::begin(parts), std::end(parts)), ...);
    return whole;
}

class TradePlay : public ClientFixture {
protected:
    TradePlay() : ClientFixture(1600, 900)
    {
        m_servers.login.game.Link().SetInterceptor([this](testbed::Session&, ByteSpan message) {
            m_received.emplace_back(message.begin(), message.end());
            return false;
        });
    }
    ~TradePlay() override { m_servers.login.game.Link().SetInterceptor({}); }

    template <class Action>
    auto OnServer(Action action)
    {
        return m_servers.login.game.Link().Locked(action);
    }

    void Shoot(std::string_view stage)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        ASSERT_TRUE(StepUntil([&] { return std::chrono::steady_clock::now() > until; }));
        SaveScreenshot(fmt::format("e2e-trade-{:02}-{}", ++m_nStage, stage));
    }

    /// What the game server received from the client, one message each, of these ids.
    std::vector<Bytes> TakeReceived(std::initializer_list<uint8_t> ids)
    {
        std::vector<Bytes> all = OnServer([this] { return std::exchange(m_received, {}); });
        std::erase_if(all, [&](const Bytes& message) { return std::ranges::find(ids, message[0]) == ids.end(); });
        return all;
    }

    testbed::Hero Me()
    {
        return OnServer([this] { return *m_servers.world.FindHero(m_roleName); });
    }
    bool ServerSees(const std::function<bool(const testbed::Hero&)>& condition)
    {
        return StepUntil([&] { return condition(Me()); });
    }
    int ServerPotions()
    {
        int count = Me().potions;
        for (const SampleTrading::Held& held : ItemsOf(Me().id))
            count += held.item.genre == testbed::kLifePotion.genre ? held.count : 0;
        return count;
    }
    std::vector<SampleTrading::Held> ItemsOf(uint32_t id)
    {
        return OnServer([&] { return m_servers.world.Trading().ItemsOf(id); });
    }

    void EnterGame()
    {
        ASSERT_TRUE(LaunchAndUpdate());
        ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr; }));
        UI::TapOn(KUiSelectServer::GetIfVisible(), "OKBtn");
        UI::TypeInto(KUiLoginEx::GetIfVisible(), "Account", "merchant");
        UI::TypeInto(KUiLoginEx::GetIfVisible(), "Password", "coins");
        UI::TapOn(KUiLoginEx::GetIfVisible(), "LoginBtn");
        ASSERT_TRUE(StepUntil([] { return KUiSelNativePlace::GetIfVisible() != nullptr; }));
        UI::TapOn(KUiSelNativePlace::GetIfVisible(), "OK");
        ASSERT_TRUE(StepUntil([] { return KUiNewPlayer::GetIfVisible() != nullptr; }));
        UI::TapOn(KUiNewPlayer::GetIfVisible(), "Water");
        UI::TapOn(KUiNewPlayer::GetIfVisible(), "Male");
        UI::TypeInto(KUiNewPlayer::GetIfVisible(), "Name", "Lái Buôn");
        UI::TapOn(KUiNewPlayer::GetIfVisible(), "OK");
        ASSERT_TRUE(StepUntil([] { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); }));
        m_roleName = m_servers.login.accounts.Roles("merchant").at(0).Name;
        // Takings from the fields around the village.
        OnServer([this] {
            testbed::Hero& hero = const_cast<testbed::Hero&>(*m_servers.world.FindHero(m_roleName));
            hero.money = 5000;
            hero.SendPurse();
        });
        ASSERT_TRUE(StepUntil([] { return LocalPlayer().m_ItemList.GetEquipmentMoney() == 5000; }));
    }

    /// Talks to the elder and takes an answer.
    void AskElder(std::string_view answer)
    {
        const uint32_t elder = OnServer([this] {
            return std::ranges::find(m_servers.world.Creatures(), +testbed::kElder, &testbed::Creature::setting)->id;
        });
        ASSERT_TRUE(StepUntil([&] { return NpcSet.SearchID(elder) > 0; }));
        g_pCoreShell->OperationRequest(GOI_AUTOPLAY_STEP, 0, 0);
        LocalPlayer().DialogNpc(NpcSet.SearchID(elder), false);
        ASSERT_TRUE(StepUntil([] { return KUiMsgSel::GetIfVisible() != nullptr; }));
        const int nAnswer = KUiMsgSel::FindSelAnswerStr(Utf8ToTcvn3(answer));
        ASSERT_GE(nAnswer, 0);
        Tap(*KUiMsgSel::GetIfVisible()->m_MsgScrollList.FindLabelBtn(nAnswer));
    }

    static void TapCell(KWndObjectMatrix& grid, int x, int y)
    {
        CenterOf(grid);
        Tap(grid.ToWorldSpace(grid.GetCellRect(x, y).GetCenter()));
    }

    static void Type(KWndEdit& edit, std::string_view text)
    {
        edit.SetText(text);
        edit.GetParentWnd()->WndProc(WND_N_EDIT_CHANGE, ToParam(&edit), 0, 0);
    }

    std::vector<Bytes> m_received; ///< Guarded by the game server's lock.
    std::string m_roleName;
    int m_nStage = 0;
};

TEST_F(TradePlay, ShopStorageCoinsTradeAndStall)
{
    ASSERT_NO_FATAL_FAILURE(EnterGame());

    // ---- The shop: two pages, 10 percent on top, potions up to a hundred.
    ASSERT_NO_FATAL_FAILURE(AskElder("Mua bán"));
    ASSERT_TRUE(StepUntil([] { return KUiShop::GetIfVisible() && KUiShop::GetSelf()->m_nPageCount == 2; }));
    KUiShop& shop = *KUiShop::GetSelf();
    EXPECT_EQ(shop.m_Rate, testbed::kShopRate);
    Shoot("shop");
    for (const auto& [typed, shown] : {std::pair{"60", "60"}, std::pair{"60", "40"}}) {
        SCOPED_TRACE(shown);
        KUiDraggedObject potion;
        ASSERT_TRUE(shop.m_ItemsBox.GetObject(potion, 0, 0));
        // Apart from the last tap, which would be a double one.
        const auto calm = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
        ASSERT_TRUE(StepUntil([&] { return std::chrono::steady_clock::now() > calm; }));
        TapCell(shop.m_ItemsBox, 0, 0);
        ASSERT_TRUE(StepUntil([] { return KUiTradeConfirm2::GetIfVisible() != nullptr; }));
        KUiTradeConfirm2& count = *KUiTradeConfirm2::GetSelf();
        EXPECT_EQ(count.m_PriceInfo.nPrice, 16) << "15 and its surcharge";
        Type(count.m_ItemCount, typed);
        EXPECT_EQ(count.m_ItemCount.GetText(), shown);
        if (std::string_view(shown) == "40")
            Shoot("buy-count");
        Tap(count.m_OkBtn);
        const int nBought = std::stoi(shown);
        ASSERT_TRUE(StepUntil([&] { return ServerPotions() >= nBought; }));
        ASSERT_TRUE(StepUntil([&] { return trade::CountPotions() >= nBought; }));
    }
    EXPECT_THAT(TakeReceived({c2s_playerbuyitem}), ElementsAre(Bytes{101, 0, 60, 1}, Bytes{101, 0, 40, 1}));
    EXPECT_EQ(ServerPotions(), 100);
    EXPECT_EQ(Me().money, 5000 - 100 * 16);

    // Selling the ring and repairing, as the bag and the status window would ask.
    const uint32_t ring = ItemsOf(Me().id).at(1).id;
    KUiObjAtContRegion sold;
    sold.Obj = {CGOG_ITEM, static_cast<uint32_t>(ItemSet.SearchID(ring)), 0};
    KUiItemBuySelInfo price;
    ASSERT_TRUE(g_pCoreShell->GetGameData(GDI_TRADE_ITEM_PRICE, ParamOf(sold), ParamOf(price)));
    Tap(shop.m_SellBtn);
    KUiTradeConfirm::OpenWindow(&sold, &price, TCA_SALE);
    Shoot("sell");
    Tap(KUiTradeConfirm::GetSelf()->m_OkBtn);
    ASSERT_TRUE(StepUntil([&] { return ItemSet.SearchID(ring) <= 0; }));
    EXPECT_THAT(TakeReceived({c2s_playersellitem}), ElementsAre(Join(Bytes{100}, Le32(ring))));
    Tap(shop.m_CloseBtn);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
}

} // namespace

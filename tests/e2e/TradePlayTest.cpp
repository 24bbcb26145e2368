// A merchant's day in the whole client against the sample's servers: the shopkeeper's shop and storage box, the coin
// shop, and a trade and a stall with a second player, whom the test plays on the server. Each stage leaves a picture.
#include "base/text/CodePage.h"
#include "core/item/KItemSet.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/UiGlobals.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/ShellRecords.h"
#include "net/protocol/TradeRecords.h"
#include "scene/draw/SceneView.h"
#include "tests/support/TestData.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/dialog/KUiInformation3.h"
#include "ui/dialog/KUiMsgSel.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiSplitItem.h"
#include "ui/item/KUiStatus.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/login/KUiSelNativePlace.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"
#include "ui/social/KUiNotify.h"
#include "ui/social/UiPlayer_Interract.h"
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
#include "widgets/list/KWndMessageListBox.h"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using UI = FrontEndFixture;
using testbed::SampleTrading;
using ::testing::ElementsAre;

/// Longer than a double tap on the client's clock.
constexpr std::chrono::milliseconds kTapsApart{600};

class TradePlay : public ClientFixture {
protected:
    TradePlay() : ClientFixture(1600, 900)
    {
        m_servers.login.game.Link().SetInterceptor([this](testbed::Session&, ByteSpan message) {
            m_received.emplace_back(message.begin(), message.end());
            return false;
        });
    }
    ~TradePlay() override
    {
        // The servers outlive this fixture's members: what they still send the partner, as the client leaves, goes
        // nowhere.
        m_servers.login.game.Link().Locked([this] {
            if (m_pPartner)
                m_pPartner->send = [](ByteSpan) {};
        });
        m_servers.login.game.Link().SetInterceptor({});
    }

    void Shoot(std::string_view stage)
    {
        StepFor(1500ms);
        SaveScreenshot(fmt::format("e2e-trade-{:02}-{}", ++m_nStage, stage));
    }

    /// What the game server received from the client, one message each, of these ids. The others are kept.
    std::vector<Bytes> TakeReceived(std::initializer_list<uint8_t> ids)
    {
        return OnServer([&] {
            std::vector<Bytes> taken;
            std::erase_if(m_received, [&](Bytes& message) {
                if (std::ranges::find(ids, message[0]) == ids.end())
                    return false;
                taken.push_back(std::move(message));
                return true;
            });
            return taken;
        });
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
        int count = 0;
        for (const SampleTrading::Held& held : ItemsOf(Me().id))
            count += held.type.genre == testbed::kLifePotion.genre && held.place == pos_equiproom ? held.count : 0;
        return count;
    }
    std::optional<SampleTrading::Held> FindHeld(uint32_t heroId,
                                                const std::function<bool(const SampleTrading::Held&)>& wanted)
    {
        const std::vector<SampleTrading::Held> items = ItemsOf(heroId);
        const auto found = std::ranges::find_if(items, wanted);
        return found != items.end() ? std::optional(*found) : std::nullopt;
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

    /// Talks to the shopkeeper and takes an answer.
    void AskShopkeeper(std::string_view answer)
    {
        const uint32_t elder = OnServer([this] {
            return std::ranges::find(m_servers.world.Creatures(), testbed::kShopkeeperName, &testbed::Creature::name)
                ->id;
        });
        TalkAndAnswer(elder, answer);
    }

    static void TapCell(KWndObjectMatrix& grid, int x, int y)
    {
        CenterOf(grid);
        Tap(grid.ToWorldSpace(grid.GetCellRect(x, y).GetCenter()));
    }

    /// Two taps close together, as a player double taps.
    static void DoubleTapCell(KWndObjectMatrix& grid, int x, int y)
    {
        TapCell(grid, x, y);
        TapCell(grid, x, y);
    }
    static KWndObjectMatrix& Bag() { return KUiItem::GetSelf()->GetItemBox(); }
    /// Our thing of this type, where the server keeps it.
    SampleTrading::Held Mine(const testbed::SampleItem& type)
    {
        const auto held = FindHeld(Me().id, [&](const SampleTrading::Held& each) {
            return each.type.genre == type.genre && each.type.detail == type.detail && each.type.level == type.level;
        });
        EXPECT_TRUE(held);
        return held.value_or(SampleTrading::Held{});
    }
    template <class Bar>
    static KWndWindow& BarButton(std::string_view section)
    {
        for (const auto& button : Bar::GetSelf()->GetButtons()) {
            if (button.szTitle == section)
                return *button.m_pButton;
        }
        throw std::runtime_error("no such button");
    }

    static void Type(KWndEdit& edit, std::string_view text)
    {
        edit.SetText(text);
        edit.GetParentWnd()->WndProc(WND_N_EDIT_CHANGE, ToParam(&edit), 0, 0);
    }

    /// Plays a second player on the server, near the first, who is told what the server sends it.
    uint32_t JoinPartner()
    {
        return OnServer([this] {
            KRoleChiefInfo role;
            role.Name = Utf8ToTcvn3("Bạn Hàng");
            testbed::Hero& partner = m_servers.world.Join(
                role, [this](ByteSpan message) { m_partnerInbox.emplace_back(message.begin(), message.end()); });
            partner.money = 1000;
            partner.SendPurse();
            m_pPartner = &partner;
            return partner.id;
        });
    }
    /// As the second player's client would send it.
    template <PlainRecord Record>
    void PartnerSends(const Record& record)
    {
        OnServer([&] { m_servers.world.Receive(*m_pPartner, RecordBytes(record)); });
    }
    std::vector<Bytes> PartnerInbox(uint8_t id)
    {
        return OnServer([&] {
            std::vector<Bytes> taken;
            std::erase_if(m_partnerInbox, [&](Bytes& message) {
                if (message[0] != id)
                    return false;
                taken.push_back(std::move(message));
                return true;
            });
            return taken;
        });
    }
    testbed::Hero Partner()
    {
        return OnServer([this] { return *m_pPartner; });
    }
    /// The player taps the partner; the partner then opens himself to trades, and the player taps the plate of the
    /// selection and the menu's trade: the menu offers what the partner is open to when it opens, not at the tap.
    void InviteToTrade(uint32_t partner)
    {
        // He may stand under a window of this screen: the player walks towards him until he can tap him.
        const auto body = [&]() -> std::optional<testbed::Spot> {
            const auto shown = ClientSpot(partner);
            return shown ? std::optional(testbed::Spot{shown->x, shown->y - 40}) : std::nullopt;
        };
        ASSERT_TRUE(StepUntil([&] { return body().has_value(); }));
        ASSERT_TRUE(WalkIntoReach(body));
        Tap(TouchOn(*body()));
        ASSERT_EQ(m_SelectPlayer.uId, partner);
        OnServer([&] { m_servers.world.Receive(*m_pPartner, Bytes{c2s_tradeapplystateopen}); });
        ASSERT_TRUE(StepUntil([&] {
            const int nIndex = NpcSet.SearchID(partner);
            return nIndex > 0 && Npc[nIndex].GetMenuState() == PLAYER_MENU_STATE_TRADEOPEN;
        }));
        KWndWindow& plate = BarButton<KUiHeaderControlBar>("Target");
        ASSERT_TRUE(StepUntil([&] { return plate.IsVisible(); }));
        Tap(plate);
        ASSERT_TRUE(StepUntil([] { return UiPlayer_Interract::GetIfVisible() != nullptr; }));
        UiPlayer_Interract& menu = *UiPlayer_Interract::GetSelf();
        ASSERT_TRUE(menu.IsActionShown(kActTrade));
        KWndWindow* pTrade = menu.GetFirstChild();
        for (int i = 0; i < kActTrade; ++i)
            pTrade = pTrade->GetNextWnd();
        Shoot("player-menu");
        Tap(*pTrade);
        ASSERT_TRUE(StepUntil([&] { return !PartnerInbox(s2c_tradeapplystart).empty(); }));
        EXPECT_THAT(TakeReceived({c2s_tradeapplystart}), ElementsAre(Join(Bytes{c2s_tradeapplystart}, Le32(partner))));
        PartnerSends(TRADE_REPLY_START_COMMAND{.m_bDecision = 1, .m_nDestIdx = static_cast<int32_t>(Me().id)});
    }
    /// The partner asks; the player opens the notices, taps the invitation and accepts it.
    void AcceptInvitation(uint32_t partner)
    {
        PartnerSends(TRADE_APPLY_START_COMMAND{.m_dwID = Me().id});
        KWndWindow& notices = BarButton<KUiHeaderControlBar>("Notify");
        ASSERT_TRUE(StepUntil([&] { return notices.IsVisible(); }));
        Tap(notices);
        ASSERT_NE(KUiNotify::GetIfVisible(), nullptr);
        KWndMessageListBox* pList = nullptr;
        for (KWndWindow* pChild = KUiNotify::GetSelf()->GetFirstChild(); pChild && !pList;
             pChild = pChild->GetNextWnd())
            pList = dynamic_cast<KWndMessageListBox*>(pChild);
        ASSERT_NE(pList, nullptr);
        // The coin shop's notice keeps the button up, so the invitation may come after the tap on it: it is the
        // newest, on top.
        ASSERT_TRUE(StepUntil([&] {
            const std::optional<std::string> row = pList->GetOneMessage(0, true);
            return row && row->find(Utf8ToTcvn3("Bạn Hàng")) != std::string::npos;
        })) << "no invitation in the notices";
        Tap(*pList->FindLabelBtn(0));
        ASSERT_TRUE(StepUntil([] { return g_UiInformation3.IsVisible(); }));
        Shoot("invitation");
        Tap(g_UiInformation3.m_FirstBtn);
        std::vector<Bytes> replies;
        ASSERT_TRUE(StepUntil([&] {
            replies = TakeReceived({c2s_tradereplystart});
            return !replies.empty();
        }));
        EXPECT_THAT(replies, ElementsAre(Join(Bytes{c2s_tradereplystart, 1}, Le32(partner))));
        // The player puts the list away; the other notices wait behind the button.
        UI::TapOn(KUiNotify::GetIfVisible(), "CloseBtn");
        EXPECT_EQ(KUiNotify::GetIfVisible(), nullptr);
    }
    std::vector<Bytes> m_received; ///< Guarded by the game server's lock, as are the next three.
    std::vector<Bytes> m_partnerInbox;
    testbed::Hero* m_pPartner = nullptr;
    std::string m_roleName;
    int m_nStage = 0;
};

TEST_F(TradePlay, ShopStorageAndCoins)
{
    ASSERT_NO_FATAL_FAILURE(EnterGame());

    // ---- The shop: two pages, 10 percent on top, potions up to a hundred.
    ASSERT_NO_FATAL_FAILURE(AskShopkeeper("Mua bán"));
    ASSERT_TRUE(StepUntil([] { return KUiShop::GetIfVisible() && KUiShop::GetSelf()->m_nPageCount == 2; }));
    KUiShop& shop = *KUiShop::GetSelf();
    EXPECT_EQ(shop.m_Rate, testbed::kShopRate);
    Shoot("shop");
    const int nCarried = ServerPotions();
    const std::string rest = std::to_string(trade::kMaxPotions - nCarried - 60);
    int nBought = nCarried;
    for (const auto& [typed, shown] : {std::pair<std::string, std::string>{"60", "60"}, {"60", rest}}) {
        SCOPED_TRACE(shown);
        KUiDraggedObject potion;
        ASSERT_TRUE(shop.m_ItemsBox.GetObject(potion, 0, 0));
        // Taps apart, as two close ones would make a double tap.
        StepFor(kTapsApart);
        TapCell(shop.m_ItemsBox, 0, 0);
        ASSERT_TRUE(StepUntil([] { return KUiTradeConfirm2::GetIfVisible() != nullptr; }));
        KUiTradeConfirm2& count = *KUiTradeConfirm2::GetSelf();
        EXPECT_EQ(count.m_PriceInfo.nPrice, 16) << "15 and its surcharge";
        Type(count.m_ItemCount, typed);
        EXPECT_EQ(count.m_ItemCount.GetText(), shown);
        if (shown == rest)
            Shoot("buy-count");
        Tap(count.m_OkBtn);
        nBought += std::stoi(shown);
        ASSERT_TRUE(StepUntil([&] { return ServerPotions() >= nBought; }));
        ASSERT_TRUE(StepUntil([&] { return KUiItem::CountMedicine() >= nBought; }));
    }
    const auto nRest = static_cast<uint8_t>(std::stoi(rest));
    EXPECT_THAT(TakeReceived({c2s_playerbuyitem}), ElementsAre(Bytes{101, 0, 60, 1}, Bytes{101, 0, nRest, 1}));
    EXPECT_EQ(ServerPotions(), trade::kMaxPotions);
    EXPECT_EQ(Me().money, 5000 - (60 + nRest) * 16);

    // A tap on the stack in the bag, which the shop opened beside it, asks to sell it; another on the armour in the
    // repair mode, to repair it.
    const auto stack = FindHeld(
        Me().id, [](const SampleTrading::Held& held) { return held.type.genre == testbed::kLifePotion.genre; });
    ASSERT_TRUE(stack);
    const uint32_t stackId = stack->id;
    ASSERT_NE(KUiItem::GetIfVisible(), nullptr);
    StepFor(kTapsApart);
    TapCell(Bag(), stack->x, stack->y);
    ASSERT_TRUE(StepUntil([] { return KUiTradeConfirm::GetIfVisible() != nullptr; }));
    Shoot("sell");
    Tap(KUiTradeConfirm::GetSelf()->m_OkBtn);
    ASSERT_TRUE(StepUntil([&] { return ItemSet.SearchID(stackId) <= 0; }));
    EXPECT_THAT(TakeReceived({c2s_playersellitem}), ElementsAre(Join(Bytes{100}, Le32(stackId))));

    Tap(shop.m_RepairBtn);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_TRADE_REPAIR);
    const SampleTrading::Held armour = Mine(testbed::kBigArmour);
    const int moneyBeforeRepair = Me().money;
    StepFor(kTapsApart);
    TapCell(Bag(), armour.x, armour.y);
    ASSERT_TRUE(StepUntil([] { return KUiTradeConfirm::GetIfVisible() != nullptr; }));
    Tap(KUiTradeConfirm::GetSelf()->m_OkBtn);
    ASSERT_TRUE(ServerSees([&](const testbed::Hero& hero) { return hero.money < moneyBeforeRepair; }));
    EXPECT_THAT(TakeReceived({c2s_repairitem}), ElementsAre(Join(Bytes{131}, Le32(armour.id))));
    // The bag's close takes the shop and the status window with it.
    UI::TapOn(KUiItem::GetSelf(), "CloseBtn");
    EXPECT_EQ(KUiShop::GetIfVisible(), nullptr);
    EXPECT_EQ(KUiStatus::GetIfVisible(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);

    // ---- The storage box: a deposit, a move to page 2, and a password.
    ASSERT_NO_FATAL_FAILURE(AskShopkeeper("Rương chứa đồ"));
    ASSERT_TRUE(StepUntil([] { return KUiStoreBox::GetIfVisible() && KUiStoreBox::GetSelf()->m_bActived == 2; }));
    KUiStoreBox& box = *KUiStoreBox::GetSelf();
    const int moneyBefore = Me().money;
    ASSERT_NE(KUiItem::GetIfVisible(), nullptr) << "the box opens the bag beside it";
    Tap(box.m_AddMoneyBtn);
    ASSERT_TRUE(StepUntil([] { return KUiGetMoney::GetIfVisible() != nullptr; }));
    UI::TypeInto(KUiGetMoney::GetSelf(), "MoneyInput", "300");
    UI::TapOn(KUiGetMoney::GetSelf(), "OkBtn");
    ASSERT_TRUE(ServerSees([](const testbed::Hero& hero) { return hero.boxMoney == 300; }));
    EXPECT_EQ(Me().money, moneyBefore - 300);
    ASSERT_TRUE(StepUntil([&] { return box.m_nMoney == 300; }));
    EXPECT_THAT(TakeReceived({c2s_storemoney}), ElementsAre(Join(Bytes{124, 0}, Le32(300))));

    const uint32_t helm =
        FindHeld(Me().id, [](const SampleTrading::Held& held) { return held.place == pos_repositoryroom; })->id;
    KUiDraggedObject stored;
    ASSERT_TRUE(box.m_ItemBox.GetObject(stored, 0, 0));
    EXPECT_EQ(stored.uId, static_cast<uint32_t>(ItemSet.SearchID(helm)));
    // A double tap in the bag puts the armour into the box, and the signet on the warehouse's page 2 once it shows.
    const SampleTrading::Held armour2 = Mine(testbed::kBigArmour);
    DoubleTapCell(Bag(), armour2.x, armour2.y);
    ASSERT_TRUE(
        ServerSees([&](const testbed::Hero&) { return Mine(testbed::kBigArmour).place == pos_repositoryroom; }));
    Tap(box.m_ExpandBtn);
    ASSERT_TRUE(StepUntil([] { return KUiExpandWarehouse::GetIfVisible() != nullptr; }));
    KUiExpandWarehouse& pages = *KUiExpandWarehouse::GetSelf();
    Tap(pages.m_Expand[1]);
    EXPECT_EQ(KUiExpandWarehouse::GetCurVisibleBox(), 2);
    const SampleTrading::Held signet = Mine(testbed::kSignet);
    StepFor(kTapsApart);
    DoubleTapCell(Bag(), signet.x, signet.y);
    ASSERT_TRUE(StepUntil([&] {
        KUiDraggedObject moved;
        return pages.m_WarePad2.m_ExpItemBox.GetObject(moved, 0, 0);
    }));
    const auto toBox = [](uint32_t id, uint32_t box) { return Join(Bytes{82, 10}, Le32(id), Le32(box)); };
    EXPECT_THAT(TakeReceived({c2s_sync_2dword}),
                ElementsAre(toBox(armour2.id, item::kBoxStoreBox), toBox(signet.id, item::kBoxWarehouse1 + 1)));
    Shoot("storage");

    Tap(box.m_PassBtn);
    ASSERT_TRUE(StepUntil([] { return UiCreatePass::GetIfVisible() != nullptr; }));
    Type(UiCreatePass::GetSelf()->m_NewPass, "4242");
    Type(UiCreatePass::GetSelf()->m_RePass, "4242");
    Tap(UiCreatePass::GetSelf()->m_OkBtn);
    ASSERT_TRUE(StepUntil([&] { return box.m_bHavePass; }));
    // Each answer of the box's password comes in the talk box in front of it, which a touch puts away.
    ASSERT_TRUE(PutAwayTalkBox());
    Tap(box.m_BtnLock);
    ASSERT_TRUE(StepUntil([&] { return box.m_bLock; }));
    for (const char* typed : {"1111", "4242"}) {
        ASSERT_TRUE(StepUntil([] { return g_UiInformation2.IsVisible(); }));
        ASSERT_TRUE(PutAwayTalkBox());
        Tap(box.m_BtnLock);
        ASSERT_TRUE(StepUntil([] { return KUiBoxPass::GetIfVisible() != nullptr; }));
        KUiBoxPass& entry = *KUiBoxPass::GetSelf();
        for (const char* digit = typed; *digit; ++digit)
            Tap(entry.m_NumBtn[*digit - '0']);
        if (std::string_view(typed) == "1111")
            Shoot("password");
        Tap(entry.m_OkBtn);
        if (std::string_view(typed) == "4242") {
            ASSERT_TRUE(StepUntil([&] { return !box.m_bLock; }));
        } else {
            StepFor(500ms);
            EXPECT_TRUE(box.m_bLock) << "a wrong password opens nothing";
        }
    }
    const auto wh = [](uint8_t request, uint32_t pass) { return Join(Bytes{133, request, 0}, Le32(pass), Le32(0)); };
    EXPECT_THAT(TakeReceived({c2s_openwh}), ElementsAre(wh(3, 4242), wh(1, 0), wh(2, 1111), wh(2, 4242)));
    // The bag's close takes the box and its pages with it.
    UI::TapOn(KUiItem::GetSelf(), "CloseBtn");
    EXPECT_EQ(KUiStoreBox::GetIfVisible(), nullptr);
    EXPECT_EQ(KUiExpandWarehouse::GetSelf(), nullptr);

    // ---- The coin shop, which the minimap opens: four units paid and bought, one after the other, in the village's
    // peace.
    ASSERT_NE(KUiMiniMap::GetIfVisible(), nullptr);
    Tap(KUiMiniMap::GetSelf()->m_MarketBtn);
    UiMarket* pMall = UiMarket::GetIfVisible();
    ASSERT_NE(pMall, nullptr);
    ASSERT_TRUE(StepUntil([&] { return pMall->m_nPageCount == 2; }));
    ASSERT_TRUE(StepUntil([] { return g_UiInformation2.IsVisible(); })) << "the gift's word";
    ASSERT_TRUE(PutAwayTalkBox());
    Shoot("coin-shop");
    Tap(pMall->m_BuyBtn[0]);
    ASSERT_TRUE(StepUntil([] { return KUiTradeConfirm3::GetIfVisible() != nullptr; }));
    Type(KUiTradeConfirm3::GetSelf()->EditCount, "4");
    Shoot("coin-confirm");
    Tap(KUiTradeConfirm3::GetSelf()->m_OkBtn);
    ASSERT_TRUE(StepUntil([&] { return !pMall->m_BuyTime; }));
    StepFor(1500ms);
    const Bytes unit = Join(Bytes{143}, Le32(100 * 0 + 0), Le32(testbed::kCoinPrice), Le32(0), Le32(0));
    EXPECT_THAT(TakeReceived({c2s_buymarket}), ElementsAre(unit, unit, unit, unit));
    const auto coins = FindHeld(
        Me().id, [](const SampleTrading::Held& held) { return held.type.particular == testbed::kCoin.particular; });
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->count, testbed::kStartingCoins - 4 * testbed::kCoinPrice);
    UiMarket::CloseWindow(false);
}

TEST_F(TradePlay, TradeAndStall)
{
    m_nStage = 7;
    ASSERT_NO_FATAL_FAILURE(EnterGame());

    // ---- A trade with a second player: money, then an item, both locks and the confirmation.
    const uint32_t partner = JoinPartner();
    const auto ringOf = [this](uint32_t hero) {
        return FindHeld(hero,
                        [](const SampleTrading::Held& held) {
                            return held.type.genre == testbed::kRing.genre &&
                                   held.type.detail == testbed::kRing.detail && held.place == pos_equiproom;
                        })
            ->id;
    };
    const uint32_t partnerRing = ringOf(partner);
    const uint32_t myRing = ringOf(Me().id);
    const int myMoney = Me().money;
    ASSERT_NO_FATAL_FAILURE(InviteToTrade(partner));
    ASSERT_TRUE(StepUntil([] { return KUiTrade::GetIfVisible() != nullptr; }));
    KUiTrade& trade = *KUiTrade::GetSelf();
    Type(trade.m_SelfMoney, "200");
    const auto ring = FindHeld(Me().id, [&](const SampleTrading::Held& held) { return held.id == myRing; });
    ASSERT_TRUE(ring);
    KUiDraggedObject offered;
    ASSERT_TRUE(trade.m_TakewithItemsBox.GetObject(offered, ring->x, ring->y));
    DoubleTapCell(trade.m_TakewithItemsBox, ring->x, ring->y);
    ASSERT_TRUE(StepUntil([&] {
        KUiDraggedObject mine;
        return trade.m_SelfItemsBox.GetObject(mine, 0, 0);
    }));
    PartnerSends(DWORD2_SYNC{.Type = 10, .dwVar = partnerRing, .dwmVar = pos_traderoom});
    PartnerSends(TRADE_DECISION_COMMAND{.m_btDecision = TRADE_LOCK, .m_nMoney = 100});
    ASSERT_TRUE(StepUntil([&] { return trade.m_nDesMoney == 100; }));
    Shoot("trade-before-lock");
    Tap(trade.m_Ok);
    StepFor(500ms);
    ASSERT_TRUE(StepUntil([&] { return !trade.m_Trade.IsDisabled(); }));
    Shoot("trade");
    Tap(trade.m_Trade);
    ASSERT_TRUE(StepUntil([&] { return trade.m_Info.GetText() == Utf8ToTcvn3("Chờ xác nhận"); }));
    PartnerSends(TRADE_DECISION_COMMAND{.m_btDecision = TRADE_CONFIRM});
    ASSERT_TRUE(StepUntil([] { return KUiTrade::GetSelf() == nullptr; }));
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_IDLE);
    EXPECT_THAT(TakeReceived({c2s_tradedecision}),
                ElementsAre(Join(Bytes{116, TRADE_LOCK}, Le32(200)), Join(Bytes{116, TRADE_CONFIRM}, Le32(0))));
    EXPECT_EQ(Me().money, myMoney - 200 + 100);
    EXPECT_EQ(Partner().money, 1000 - 100 + 200);
    ASSERT_TRUE(StepUntil([&] { return LocalPlayer().m_ItemList.GetEquipmentMoney() == myMoney - 100; }));
    // Each has the other's ring, under an id of its own.
    const uint32_t ourNewRing = ringOf(Me().id);
    EXPECT_NE(ourNewRing, myRing);
    EXPECT_NE(ringOf(partner), partnerRing);
    ASSERT_TRUE(StepUntil([&] { return ItemSet.SearchID(ourNewRing) > 0; })) << "the partner's ring is ours";
    EXPECT_EQ(ItemSet.SearchID(myRing), 0);

    // ---- A trade that the player accepts while the shop is open is cancelled at once, and the shop stays.
    ASSERT_NO_FATAL_FAILURE(AskShopkeeper("Mua bán"));
    ASSERT_TRUE(StepUntil([] { return KUiShop::GetIfVisible() != nullptr; }));
    PartnerInbox(s2c_tradedecision);
    // The status window, which the shop opened, lies over the notices' button, and its close under the shop: a first
    // tap brings it up.
    KUiStatus& status = *KUiStatus::GetSelf();
    Tap(status.ToWorldSpace(host::Vec2(60, static_cast<float>(status.m_Height - 30))));
    UI::TapOn(&status, "Close");
    ASSERT_EQ(KUiStatus::GetIfVisible(), nullptr);
    EXPECT_NE(KUiShop::GetIfVisible(), nullptr);
    ASSERT_NO_FATAL_FAILURE(AcceptInvitation(partner));
    ASSERT_TRUE(StepUntil([this] { return !PartnerInbox(s2c_tradedecision).empty(); }));
    EXPECT_EQ(KUiTrade::GetSelf(), nullptr);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_TRADE_NPC);
    EXPECT_THAT(TakeReceived({c2s_tradedecision}), ElementsAre(Join(Bytes{116, TRADE_CANCEL}, Le32(0))));
    Tap(KUiShop::GetSelf()->m_CloseBtn);
    // The bag stays; the player closes it, and opens it again from the tool bar.
    UI::TapOn(KUiItem::GetSelf(), "CloseBtn");
    ASSERT_EQ(KUiItem::GetIfVisible(), nullptr);

    // ---- A stall: the partner's ring is priced, the stall titled, and the partner looks at it and buys.
    // The bag's price button, a tap on the ring, and the stall button, which asks for a sign first.
    Tap(BarButton<KUiToolsControlBar>("Tool_Player_Items"));
    ASSERT_TRUE(StepUntil([] { return KUiItem::GetIfVisible() != nullptr; }));
    UI::TapOn(KUiItem::GetSelf(), "MarkPriceBtn");
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_SET_PRICE);
    const auto ringHeld = FindHeld(Me().id, [&](const SampleTrading::Held& held) { return held.id == ourNewRing; });
    ASSERT_TRUE(ringHeld);
    StepFor(kTapsApart);
    TapCell(Bag(), ringHeld->x, ringHeld->y);
    ASSERT_TRUE(StepUntil([] { return KUiSetPrice::GetIfVisible() != nullptr; }));
    KUiSetPrice* pPrice = KUiSetPrice::GetSelf();
    Type(pPrice->m_Priced, "150");
    Shoot("stall-price");
    Tap(pPrice->m_OkBtn);
    UI::TapOn(KUiItem::GetSelf(), "MakeStallBtn");
    KUiSaleTitle* pTitle = KUiSaleTitle::GetIfVisible();
    ASSERT_NE(pTitle, nullptr);
    Type(pTitle->m_String, Utf8ToTcvn3("Nhẫn rẻ đây"));
    Shoot("stall-sign");
    Tap(pTitle->m_OkBtn);
    EXPECT_EQ(g_UiBase.GetStatus(), UIS_S_SITDOWN_SALE);
    ASSERT_TRUE(ServerSees([](const testbed::Hero& hero) { return hero.menuState == PLAYER_MENU_STATE_ACTIVED_SALE; }));
    EXPECT_THAT(TakeReceived({c2s_setitempriced}), ElementsAre(Join(Bytes{134}, Le32(ourNewRing), Le32(150))));
    const std::string sign = Utf8ToTcvn3("Nhẫn rẻ đây");
    EXPECT_THAT(TakeReceived({c2s_starsale}),
                ElementsAre(Join(Bytes{135, static_cast<uint8_t>(2 + sign.size()), 0}, sign)));

    PartnerSends(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = Me().id});
    const auto views = PartnerInbox(s2c_playeritemshop);
    ASSERT_EQ(views.size(), 1u);
    const auto view = ByteReader(views[0]).ReadPadded<PLAYER_SHOP_ITEM>();
    EXPECT_EQ(int{view.nCount}, 1);
    const auto ware = ByteReader(ByteSpan(views[0]).subspan(sizeof(PLAYER_SHOP_ITEM))).ReadPadded<PlayerShopItem>();
    EXPECT_EQ(ware.m_nID, ourNewRing);
    EXPECT_EQ(int{ware.m_Priced}, 150);
    PartnerSends(PLAYER_CLICK_SHOP_COMMAND{.m_DestIdx = static_cast<int32_t>(Me().id),
                                           .m_X = ware.RegionH,
                                           .m_Y = ware.RegionV,
                                           .m_nMoney = 150,
                                           .m_dwItemID = ourNewRing,
                                           .m_btCount = 1});
    ASSERT_TRUE(StepUntil([&] { return ItemSet.SearchID(ourNewRing) <= 0; }));
    EXPECT_EQ(Me().money, myMoney - 100 + 150);
    EXPECT_EQ(Partner().money, 1100 - 150);
    ASSERT_TRUE(StepUntil([] { return g_UiBase.GetStatus() == UIS_S_IDLE; })) << "sold out";
    Shoot("sold");
}

} // namespace

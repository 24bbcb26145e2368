// A newcomer at the village smith in the whole client against the sample's servers: the smith opens the crafting window
// and the alchemy window, each page shows under its tab with its guide and the newcomer's own things that its recipe
// takes, a craft with a box left empty is refused and takes nothing, and the atlas page's recipe, which the starting
// bag holds, is crafted. A second newcomer crafts every kind once from what play gives him. Each page leaves a picture.
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "testbed/server/SampleBag.h"
#include "testbed/server/SampleCrafting.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/craft/KUiEnchase.h"
#include "ui/craft/UIAnchemy.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/item/KUiItem.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "ui/trade/UiMarket.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/list/KWndMessageButton.h"

namespace {

using namespace std::chrono_literals;

class CraftPlay : public ClientFixture {
protected:
    CraftPlay() : ClientFixture(1600, 900) {}

    /// Talks to the smith and takes an answer.
    static void AskSmith(int nAnswer)
    {
        int nSmith = 0;
        ASSERT_TRUE(StepUntil([&] { return (nSmith = NpcSet.SearchName(testbed::kSmithName)) > 0; }));
        LocalPlayer().DialogNpc(nSmith, false);
        ASSERT_TRUE(StepUntil([] { return ShownDialogue::GetIfVisible() != nullptr; }));
        KWndMessageButton* pAnswer = ShownDialogue::Answers().FindLabelBtn(nAnswer);
        ASSERT_NE(pAnswer, nullptr);
        Tap(*pAnswer);
    }

    static bool Holds(const KWndObjectBox& box)
    {
        KUiDraggedObject object;
        return box.GetObject(object);
    }

    /// Once the pictures have been drawn; the window lies whole on the screen.
    void Shoot(std::string_view stage, KWndWindow& window)
    {
        SCOPED_TRACE(stage);
        StepFor(1500ms);
        const host::Rect box = window.GetBoundingBox();
        EXPECT_EQ(box.Intersection({{}, Wnd_GetVisibleSize()}), box);
        SaveScreenshot(fmt::format("e2e-craft-{:02}-{}", ++m_nStage, stage));
    }

    /// How many of the type the hero holds, stacks by their counts.
    int Count(const testbed::SampleItem& type)
    {
        return OnServer([&] {
            int count = 0;
            for (const testbed::Possession& thing : m_servers.world.FindHero(m_roleName)->things) {
                if (thing.type.genre == type.genre && thing.type.detail == type.detail &&
                    thing.type.particular == type.particular && thing.type.level == type.level)
                    count += thing.count;
            }
            return count;
        });
    }

    /// Buys `count` of the coin shop's ware in the slot, one unit after the other.
    void BuyWithCoins(UiMarket& mall, int nSlot, const testbed::SampleItem& type, int count)
    {
        const int before = Count(type);
        // The shop's word of its gift, or of the last purchase, lies over its wares until it is touched away.
        ASSERT_TRUE(PutAwayTalkBox());
        Tap(mall.m_BuyBtn[nSlot]);
        ASSERT_TRUE(StepUntil([] { return KUiTradeConfirm3::GetIfVisible() != nullptr; }));
        for (int more = 1; more < count; ++more)
            Tap(KUiTradeConfirm3::GetSelf()->IncBtn);
        ASSERT_EQ(KUiTradeConfirm3::GetSelf()->EditCount.GetText(), std::to_string(count));
        Tap(KUiTradeConfirm3::GetSelf()->m_OkBtn);
        ASSERT_TRUE(StepUntil([&] { return !mall.m_BuyTime && Count(type) == before + count; }));
        ASSERT_TRUE(PutAwayTalkBox());
    }

    std::string m_roleName;
    int m_nStage = 0;
};

TEST_F(CraftPlay, TheSmithLaysInTheNewcomersOwnThingsRefusesWhatLacksAndCraftsWhatTheBagHolds)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("smith", "anvil", "Thợ Học"));
    m_roleName = m_servers.login.accounts.Roles("smith").at(0).Name;
    const auto mine = [&] { return OnServer([&] { return m_servers.world.FindHero(m_roleName)->things; }); };
    const auto potions = [&] {
        const auto things = mine();
        const auto stack = std::ranges::find(things, testbed::Hero::kPotionsId, &testbed::Possession::id);
        return stack != things.end() ? stack->count : 0;
    };
    const size_t nThings = mine().size();

    AskSmith(0);
    ASSERT_TRUE(StepUntil([] { return KUiEnchase::GetIfVisible() != nullptr; }));
    KUiEnchase& crafting = *KUiEnchase::GetSelf();
    EXPECT_NE(KUiItem::GetIfVisible(), nullptr);
    // The first kind takes the ring and a tusk: the newcomer's ring lies in, the tusk's box stays empty.
    ASSERT_TRUE(StepUntil([&] { return Holds(crafting.m_CompoundPad.m_Box[0]); }));
    EXPECT_FALSE(Holds(crafting.m_CompoundPad.m_Box[1]));
    Shoot("compound", crafting);
    Tap(crafting.m_CompoundPad.m_CompoundBtn);
    EXPECT_TRUE(StepUntil([&] {
        return crafting.m_CompoundPad.m_GuideList.GetOneMessage(-1, true) == std::string("Nguyên liệu chưa đủ."_tcvn);
    }));
    EXPECT_TRUE(Holds(crafting.m_CompoundPad.m_Box[0])) << "the ring stays";
    EXPECT_EQ(mine().size(), nThings);
    // The page says only that something lacks; the talk box in front of it says what.
    EXPECT_TRUE(ReadsOnTop(crafting, "Nguyên liệu chưa đủ. Cần: 1 Nhẫn Đồng, 1 Nanh Heo Rừng."_tcvn));
    Shoot("compound-refused", crafting);
    ASSERT_TRUE(PutAwayTalkBox());

    struct Tab {
        KWndButton& button;
        KCraftPage& page;
        const KWndObjectBox* pFilled; ///< A box that the newcomer's things fill for it; none for the forge's sword.
        std::string_view stage;
    };
    const Tab tabs[] = {
        {crafting.m_DistillBtn, crafting.m_DistillPad, &crafting.m_DistillPad.m_EquipBox, "distill"},
        {crafting.m_ForgeBtn, crafting.m_ForgePad, nullptr, "forge"},
        {crafting.m_EnchaseBtn, crafting.m_EnchasingPad, &crafting.m_EnchasingPad.m_CryoBox, "enchase"},
        {crafting.m_AtlasBtn, crafting.m_AtlasPad, &crafting.m_AtlasPad.m_Box[0], "atlas"},
    };
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.stage);
        Tap(tab.button);
        if (tab.pFilled) {
            ASSERT_TRUE(StepUntil([&] { return Holds(*tab.pFilled); }));
        }
        EXPECT_TRUE(tab.page.IsVisible());
        const auto& guide = static_cast<KWndMessageListBox&>(FrontEndFixture::Control(&tab.page, "GuideList"));
        EXPECT_GT(guide.GetMsgCount(), 0);
        Shoot(tab.stage, crafting);
    }

    // The atlas page's recipe, two red potions, is in the starting bag: the craft takes them and leaves its product.
    Tap(crafting.m_AtlasPad.m_AtlasBtn);
    EXPECT_TRUE(StepUntil([&] {
        return crafting.m_AtlasPad.m_GuideList.GetOneMessage(-1, true) == std::string("Chế tạo thành công!"_tcvn);
    }));
    ASSERT_TRUE(StepUntil([&] { return Holds(crafting.m_AtlasPad.m_Box[0]) && !KUiEnchase::IsEffect(); }));
    Shoot("atlas-crafted", crafting);

    Tap(crafting.m_Close);
    ASSERT_TRUE(StepUntil([] { return !KUiEnchase::GetSelf() && !LocalPlayer().IsState(PLAYER_MENU_STATE_ENCHASE); }));
    EXPECT_EQ(potions(), 3);
    const auto scroll = [&] {
        const auto things = mine();
        return std::ranges::count_if(things, [](const testbed::Possession& thing) {
            return thing.place == pos_equiproom && thing.type.genre == testbed::kTownScroll.genre &&
                   thing.type.detail == testbed::kTownScroll.detail;
        });
    };
    EXPECT_EQ(scroll(), 1) << "the product is in the bag";

    // Brewing wants a tusk beside a red potion, which the newcomer has not hunted yet: the potions stay his.
    AskSmith(1);
    ASSERT_TRUE(StepUntil([] { return UIAnchemy::GetIfVisible() != nullptr; }));
    UIAnchemy& alchemy = *UIAnchemy::GetSelf();
    Tap(alchemy.m_DistillBtn);
    ASSERT_TRUE(StepUntil([&] { return Holds(alchemy.m_DistillPad.m_ItemBox[0]); }));
    EXPECT_FALSE(Holds(alchemy.m_DistillPad.m_CryoBox));
    Tap(alchemy.m_DistillPad.m_CraftBtn);
    ASSERT_TRUE(StepUntil([] { return !UIAnchemy::IsEffect(); }));
    StepFor(500ms);
    EXPECT_TRUE(Holds(alchemy.m_DistillPad.m_ItemBox[0]));
    EXPECT_EQ(potions(), 3);
    Shoot("alchemy-distill-refused", alchemy);
    // Smelting melts a helm, of which the newcomer has none: its box stays empty.
    Tap(alchemy.m_SmeltBtn);
    StepFor(500ms);
    EXPECT_FALSE(Holds(alchemy.m_SmeltPad.m_EquipBox));
    EXPECT_TRUE(alchemy.m_SmeltPad.IsVisible());
    EXPECT_FALSE(alchemy.m_DistillPad.IsVisible());
    Shoot("alchemy-smelt", alchemy);
    Tap(alchemy.m_Close);
    ASSERT_TRUE(StepUntil([] { return !UIAnchemy::GetSelf() && !LocalPlayer().IsState(PLAYER_MENU_STATE_ENCHASE); }));
    const auto things = mine();
    EXPECT_EQ(std::ranges::count(things, pos_compound, &testbed::Possession::place), 0) << "all came home";
    EXPECT_EQ(std::ranges::count_if(things,
                                    [](const testbed::Possession& thing) {
                                        return thing.type.genre == testbed::kRing.genre &&
                                               thing.type.detail == testbed::kRing.detail;
                                    }),
              1);
}

TEST_F(CraftPlay, ANewcomerCraftsEveryKindOnceFromWhatPlayGivesHim)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("forger", "hammer", "Thợ Mới"));
    m_roleName = m_servers.login.accounts.Roles("forger").at(0).Name;

    // ---- The village's gift: a ring in a letter.
    Tap(ToolButton("Tool_Player_Mail"));
    ASSERT_TRUE(StepUntil([] { return KUiMailBox::GetIfVisible() && KUiMailBox::GetSelf()->RowCount() == 2; }));
    KUiMailBox& mail = *KUiMailBox::GetSelf();
    Tap(*mail.m_MailList.FindLabelBtn(0));
    ASSERT_TRUE(StepUntil([&] { return mail.ShownMailId() != 0 && mail.PreviewCount() == 1; }));
    Tap(mail.m_BtnTake);
    ASSERT_TRUE(StepUntil([&] { return Count(testbed::kRing) == 2; }));
    Tap(mail.m_BtnClose);
    ASSERT_TRUE(StepUntil([] { return KUiMailBox::GetIfVisible() == nullptr; }));

    // ---- The coin shop's first coins: two blue potions and a sword.
    ASSERT_NE(KUiMiniMap::GetIfVisible(), nullptr);
    Tap(KUiMiniMap::GetSelf()->m_MarketBtn);
    ASSERT_TRUE(StepUntil([] { return UiMarket::GetIfVisible() && UiMarket::GetSelf()->m_nPageCount == 2; }));
    ASSERT_TRUE(StepUntil([] { return LocalPlayer().GetExtPointItem(false) == testbed::kStartingCoins; }));
    UiMarket& mall = *UiMarket::GetSelf();
    ASSERT_NO_FATAL_FAILURE(BuyWithCoins(mall, 1, testbed::kManaPotion, 2));
    ASSERT_NO_FATAL_FAILURE(BuyWithCoins(mall, 5, testbed::kSword, 1));
    // The bag's new thing and the coins left come in messages of their own.
    EXPECT_TRUE(StepUntil([] { return LocalPlayer().GetExtPointItem(false) == 0; }))
        << LocalPlayer().GetExtPointItem(false) << " coins left";
    UiMarket::CloseWindow(false);

    // ---- Five tusks, as many boars of the forest leave; the hunt itself is not this road's.
    OnServer([this] {
        uint32_t lastId = 800;
        testbed::StackInBag(*m_servers.world.FindHero(m_roleName), testbed::kBoarTusk, 5, lastId);
    });
    StepFor(500ms);

    // ---- Every kind of the crafting window, then brewing and smelting, each once.
    const auto craft = [&](KWndButton& button, int status, std::string_view stage, KWndWindow& window) {
        SCOPED_TRACE(stage);
        const testbed::CraftRecipe& recipe = *testbed::RecipeFor(status);
        const int before = Count(recipe.product);
        ASSERT_TRUE(StepUntil([&] {
            return OnServer([&] {
                       return m_servers.world.Crafting().StatusOf(*m_servers.world.FindHero(m_roleName));
                   }) == status;
        }));
        ASSERT_TRUE(StepUntil([&] {
            return OnServer([&] {
                return m_servers.world.Crafting().RoomOf(*m_servers.world.FindHero(m_roleName)).size() ==
                       recipe.materials.size();
            });
        })) << "the recipe lies in";
        StepFor(300ms);
        Tap(button);
        ASSERT_TRUE(StepUntil([&] { return Count(recipe.product) == before + 1; }));
        Shoot(stage, window);
    };
    AskSmith(0);
    ASSERT_TRUE(StepUntil([] { return KUiEnchase::GetIfVisible() != nullptr; }));
    KUiEnchase& crafting = *KUiEnchase::GetSelf();
    ASSERT_NO_FATAL_FAILURE(
        craft(crafting.m_CompoundPad.m_CompoundBtn, STATUS_COMPOUND_JBSTAR_ORE, "every-compound", crafting));
    for (const auto& [line, status] : {std::pair{1, STATUS_UPGRADE_JBSTAR_ORE}, {2, STATUS_UPGRADE_ATTRIB_ORE}}) {
        Tap(crafting.m_CompoundBtn);
        ASSERT_TRUE(StepUntil([] { return KPopupMenu::GetMenu() != nullptr; }));
        KPopupMenu::SelectItem(line, true);
        ASSERT_NO_FATAL_FAILURE(craft(crafting.m_CompoundPad.m_CompoundBtn, status,
                                      line == 1 ? "every-compound-upgrade" : "every-compound-attribute", crafting));
    }
    const struct {
        KWndButton& tab;
        KWndButton& button;
        int status;
        std::string_view stage;
    } pages[] = {
        {crafting.m_DistillBtn, crafting.m_DistillPad.m_CraftBtn, STATUS_DISTILL, "every-distill"},
        {crafting.m_ForgeBtn, crafting.m_ForgePad.m_ForgeBtn, STATUS_FORGE, "every-forge"},
        {crafting.m_EnchaseBtn, crafting.m_EnchasingPad.m_CraftBtn, STATUS_ENCHASE, "every-enchase"},
        {crafting.m_AtlasBtn, crafting.m_AtlasPad.m_AtlasBtn, STATUS_ATLAS, "every-atlas"},
    };
    for (const auto& page : pages) {
        Tap(page.tab);
        ASSERT_NO_FATAL_FAILURE(craft(page.button, page.status, page.stage, crafting));
    }
    Tap(crafting.m_Close);
    ASSERT_TRUE(StepUntil([] { return !KUiEnchase::GetSelf() && !LocalPlayer().IsState(PLAYER_MENU_STATE_ENCHASE); }));

    AskSmith(1);
    ASSERT_TRUE(StepUntil([] { return UIAnchemy::GetIfVisible() != nullptr; }));
    UIAnchemy& alchemy = *UIAnchemy::GetSelf();
    Tap(alchemy.m_DistillBtn);
    ASSERT_NO_FATAL_FAILURE(craft(alchemy.m_DistillPad.m_CraftBtn, STATUS_ANCHDISTILL, "every-brew", alchemy));
    Tap(alchemy.m_SmeltBtn);
    ASSERT_NO_FATAL_FAILURE(craft(alchemy.m_SmeltPad.m_CraftBtn, STATUS_ANCHSMELT, "every-smelt", alchemy));
    Tap(alchemy.m_Close);
    ASSERT_TRUE(StepUntil([] { return !UIAnchemy::GetSelf() && !LocalPlayer().IsState(PLAYER_MENU_STATE_ENCHASE); }));

    // What play gave is used up, and every product is in the bag.
    EXPECT_EQ(Count(testbed::kBoarTusk), 0);
    EXPECT_EQ(Count(testbed::kManaPotion), 0);
    EXPECT_EQ(Count(testbed::kLifePotion), 0);
    EXPECT_EQ(Count(testbed::kTownScroll), 3);
    EXPECT_EQ(Count(testbed::kHelm), 1) << "two made, one smelted";
    EXPECT_EQ(Count(testbed::kRing), 1);
    const auto things = OnServer([this] { return m_servers.world.FindHero(m_roleName)->things; });
    EXPECT_EQ(std::ranges::count(things, pos_compound, &testbed::Possession::place), 0);
    SaveScreenshot("e2e-craft-every-kind-bag");
}

} // namespace

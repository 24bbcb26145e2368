// A newcomer at the village smith in the whole client against the sample's servers: the smith opens the crafting window
// and the alchemy window, each page shows under its tab with its guide and the newcomer's own things that its recipe
// takes, a craft with a box left empty is refused and takes nothing, and the recipes that the starting bag holds are
// crafted. Each page leaves a picture.
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/craft/KUiEnchase.h"
#include "ui/craft/UIAnchemy.h"
#include "ui/item/KUiItem.h"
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

    int m_nStage = 0;
};

TEST_F(CraftPlay, TheSmithLaysInTheNewcomersOwnThingsRefusesWhatLacksAndCraftsWhatTheBagHolds)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("smith", "anvil", "Thợ Học"));
    const std::string name = m_servers.login.accounts.Roles("smith").at(0).Name;
    const auto mine = [&] { return OnServer([&] { return m_servers.world.FindHero(name)->things; }); };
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
    Shoot("compound-refused", crafting);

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
        {crafting.m_AtlasBtn, crafting.m_AtlasPad, &crafting.m_AtlasPad.m_AtlasBox, "atlas"},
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
    ASSERT_TRUE(StepUntil([&] { return Holds(crafting.m_AtlasPad.m_AtlasBox) && !KUiEnchase::IsEffect(); }));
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

    // Brewing takes the three potions left.
    AskSmith(1);
    ASSERT_TRUE(StepUntil([] { return UIAnchemy::GetIfVisible() != nullptr; }));
    UIAnchemy& alchemy = *UIAnchemy::GetSelf();
    Tap(alchemy.m_DistillBtn);
    ASSERT_TRUE(StepUntil([&] { return Holds(alchemy.m_DistillPad.m_ItemBox[0]); }));
    Shoot("alchemy-distill", alchemy);
    Tap(alchemy.m_DistillPad.m_CraftBtn);
    // The stack goes, and the brew takes its cell.
    ASSERT_TRUE(StepUntil([&] { return potions() == 0 && !UIAnchemy::IsEffect(); }));
    ASSERT_TRUE(StepUntil([&] { return Holds(alchemy.m_DistillPad.m_ItemBox[0]); }));
    Shoot("alchemy-distilled", alchemy);
    // Smelting wants a blue potion beside the ring, which the newcomer has none of: the ring stays his.
    Tap(alchemy.m_SmeltBtn);
    ASSERT_TRUE(StepUntil([&] { return Holds(alchemy.m_SmeltPad.m_EquipBox); }));
    EXPECT_FALSE(Holds(alchemy.m_SmeltPad.m_CryoBox));
    EXPECT_TRUE(alchemy.m_SmeltPad.IsVisible());
    EXPECT_FALSE(alchemy.m_DistillPad.IsVisible());
    Tap(alchemy.m_SmeltPad.m_CraftBtn);
    ASSERT_TRUE(StepUntil([] { return !UIAnchemy::IsEffect(); }));
    StepFor(500ms);
    EXPECT_TRUE(Holds(alchemy.m_SmeltPad.m_EquipBox));
    Shoot("alchemy-smelt-refused", alchemy);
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

} // namespace

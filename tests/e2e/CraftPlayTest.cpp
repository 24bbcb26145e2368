// A player at the village smith in the whole client against the sample's servers: the smith opens the crafting window
// and the alchemy window, and each page shows under its tab with its guide and the materials that the smith lays in
// for it. Each page leaves a picture.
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

TEST_F(CraftPlay, TheSmithOpensEachCraftingAndAlchemyPageWithItsMaterials)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("smith", "anvil", "Thợ Học"));

    AskSmith(0);
    ASSERT_TRUE(StepUntil([] { return KUiEnchase::GetIfVisible() != nullptr; }));
    KUiEnchase& crafting = *KUiEnchase::GetSelf();
    EXPECT_NE(KUiItem::GetIfVisible(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Holds(crafting.m_CompoundPad.m_Box[2]); }));
    Shoot("compound", crafting);

    struct Tab {
        KWndButton& button;
        KCraftPage& page;
        const KWndObjectBox& filled; ///< The last box that the smith fills for it.
        std::string_view stage;
    };
    const Tab tabs[] = {
        {crafting.m_DistillBtn, crafting.m_DistillPad, crafting.m_DistillPad.m_ItemBox[3], "distill"},
        {crafting.m_ForgeBtn, crafting.m_ForgePad, crafting.m_ForgePad.m_SmallBox, "forge"},
        {crafting.m_EnchaseBtn, crafting.m_EnchasingPad, crafting.m_EnchasingPad.m_ItemBox[4], "enchase"},
        {crafting.m_AtlasBtn, crafting.m_AtlasPad, crafting.m_AtlasPad.m_ItemBox[0], "atlas"},
    };
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.stage);
        Tap(tab.button);
        ASSERT_TRUE(StepUntil([&] { return Holds(tab.filled); }));
        EXPECT_TRUE(tab.page.IsVisible());
        const auto& guide = static_cast<KWndMessageListBox&>(FrontEndFixture::Control(&tab.page, "GuideList"));
        EXPECT_GT(guide.GetMsgCount(), 0);
        Shoot(tab.stage, crafting);
    }

    // A craft takes the materials and leaves the product with the smith's message.
    Tap(crafting.m_AtlasPad.m_AtlasBtn);
    ASSERT_TRUE(StepUntil([&] { return !Holds(crafting.m_AtlasPad.m_ItemBox[0]) && !KUiEnchase::IsEffect(); }));
    ASSERT_TRUE(StepUntil([&] { return Holds(crafting.m_AtlasPad.m_AtlasBox); }));
    // The smith's message comes after the product, perhaps a frame later.
    EXPECT_TRUE(StepUntil([&] {
        return crafting.m_AtlasPad.m_GuideList.GetOneMessage(-1, true) == std::string("Chế tạo thành công!"_tcvn);
    }));

    Tap(crafting.m_Close);
    ASSERT_TRUE(StepUntil([] { return !KUiEnchase::GetSelf() && !LocalPlayer().IsState(PLAYER_MENU_STATE_ENCHASE); }));

    AskSmith(1);
    ASSERT_TRUE(StepUntil([] { return UIAnchemy::GetIfVisible() != nullptr; }));
    UIAnchemy& alchemy = *UIAnchemy::GetSelf();
    Tap(alchemy.m_DistillBtn);
    ASSERT_TRUE(StepUntil([&] { return Holds(alchemy.m_DistillPad.m_ItemBox[7]); }));
    Shoot("alchemy-distill", alchemy);
    Tap(alchemy.m_SmeltBtn);
    ASSERT_TRUE(StepUntil([&] { return Holds(alchemy.m_SmeltPad.m_SeriesBox[5]); }));
    EXPECT_TRUE(alchemy.m_SmeltPad.IsVisible());
    EXPECT_FALSE(alchemy.m_DistillPad.IsVisible());
    Shoot("alchemy-smelt", alchemy);
}

} // namespace

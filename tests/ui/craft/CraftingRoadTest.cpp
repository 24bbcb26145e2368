// The player's way to the crafting and alchemy windows against the loopback servers: the village smith opens them, and
// each page is shown under its tab with the materials that the smith lays in for it.
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "testbed/server/SampleCrafting.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/craft/KUiEnchase.h"
#include "ui/craft/UIAnchemy.h"
#include "ui/dialog/KUiMsgSel.h"
#include "ui/item/KUiItem.h"
#include "ui/shell/UiShell.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/list/KWndMessageButton.h"

namespace {

// These tests run against servers that answer in their own time, so each step waits with BeatUntil
// for its result before the next one builds on it.
class CraftingRoad : public FrontEndFixture {
protected:
    void TearDown() override
    {
        UiCloseWndsInGame(true);
        FrontEndFixture::TearDown();
    }

    // The answers count from 0: here 0 leads to crafting and 1 to alchemy. A failed ASSERT leaves
    // only this function, not the test that called it, so the caller waits for its window itself.
    static void AskSmith(int nAnswer)
    {
        int nSmith = 0;
        // The smith is known only once the server has sent him; until then the search gives no
        // positive index.
        ASSERT_TRUE(BeatUntil([&] { return (nSmith = NpcSet.SearchName(testbed::kSmithName)) > 0; }));
        LocalPlayer().DialogNpc(nSmith, false);
        ASSERT_TRUE(BeatUntil([] { return KUiMsgSel::GetIfVisible() != nullptr; }));
        KWndMessageButton* pAnswer = KUiMsgSel::GetSelf()->m_MsgScrollList.FindLabelBtn(nAnswer);
        ASSERT_NE(pAnswer, nullptr);
        Tap(*pAnswer);
        // Without this wait a second question could find the old dialog still in view and tap an
        // answer in it.
        ASSERT_TRUE(BeatUntil([] { return KUiMsgSel::GetIfVisible() == nullptr; }));
    }

    // Tells only whether something lies in the box; which thing it is does not matter here.
    static bool Holds(const KWndObjectBox& box)
    {
        KUiDraggedObject object;
        return box.GetObject(object);
    }

    /// The whole screen, with the window lying whole on it.
    static void Shoot(std::string_view name, KWndWindow& window)
    {
        SCOPED_TRACE(name);
        SaveUiScreenshot(name);
        const host::Rect box = window.GetBoundingBox();
        // Cutting the window to the screen changes nothing only if it lies wholly inside. On a
        // screen 1600 wide, a window from 1500 to 1700 would be cut to 1500 to 1600 and fail.
        EXPECT_EQ(box.Intersection({{}, Wnd_GetVisibleSize()}), box);
    }
};

TEST_F(CraftingRoad, TheSmithOpensEachCraftingAndAlchemyPageWithItsMaterials)
{
    LogInAndPlay();

    AskSmith(0);
    ASSERT_TRUE(BeatUntil([] { return KUiEnchase::GetIfVisible() != nullptr; }));
    KUiEnchase& crafting = *KUiEnchase::GetSelf();
    EXPECT_NE(KUiItem::GetIfVisible(), nullptr);
    // The materials come in messages of their own after the window is open, so the box is awaited,
    // not checked at once.
    ASSERT_TRUE(BeatUntil([&] { return Holds(crafting.m_CompoundPad.m_Box[2]); }));
    Shoot("road_craft_compound", crafting);

    struct Tab {
        KWndButton& button;
        KCraftPage& page;
        const KWndObjectBox& filled; ///< The last box that the smith fills for it.
        std::string_view name;
    };
    // The atlas comes last on purpose: the craft below is made on the page that this loop leaves
    // open, with its materials laid in.
    const Tab tabs[] = {
        {crafting.m_DistillBtn, crafting.m_DistillPad, crafting.m_DistillPad.m_ItemBox[3], "road_craft_distill"},
        {crafting.m_ForgeBtn, crafting.m_ForgePad, crafting.m_ForgePad.m_SmallBox, "road_craft_forge"},
        {crafting.m_EnchaseBtn, crafting.m_EnchasingPad, crafting.m_EnchasingPad.m_ItemBox[4], "road_craft_enchase"},
        {crafting.m_AtlasBtn, crafting.m_AtlasPad, crafting.m_AtlasPad.m_ItemBox[0], "road_craft_atlas"},
    };
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.name);
        Tap(tab.button);
        ASSERT_TRUE(BeatUntil([&] { return Holds(tab.filled); }));
        EXPECT_TRUE(tab.page.IsVisible());
        EXPECT_GT(static_cast<KWndMessageListBox&>(Control(&tab.page, "GuideList")).GetMsgCount(), 0);
        Shoot(tab.name, crafting);
    }

    // A craft takes the materials and leaves the product with the smith's message.
    Tap(crafting.m_AtlasPad.m_AtlasBtn);
    // The used material must be gone and the effect over before the product is looked for.
    ASSERT_TRUE(BeatUntil([&] { return !Holds(crafting.m_AtlasPad.m_ItemBox[0]) && !KUiEnchase::IsEffect(); }));
    ASSERT_TRUE(BeatUntil([&] { return Holds(crafting.m_AtlasPad.m_AtlasBox); }));
    // The index -1 counts from the end, so this is the newest line of the guide.
    EXPECT_EQ(crafting.m_AtlasPad.m_GuideList.GetOneMessage(-1, true), "Chế tạo thành công!"_tcvn);

    Tap(crafting.m_Close);
    // The window must be destroyed, not just hidden, and the player out of state 5, before the
    // smith is asked again.
    ASSERT_TRUE(BeatUntil([] { return KUiEnchase::GetSelf() == nullptr && !LocalPlayer().IsState(5); }));

    AskSmith(1);
    ASSERT_TRUE(BeatUntil([] { return UIAnchemy::GetIfVisible() != nullptr; }));
    UIAnchemy& alchemy = *UIAnchemy::GetSelf();
    Tap(alchemy.m_DistillBtn);
    // Only after the tap on the tab do the boxes fill, although this page is already the visible
    // one.
    ASSERT_TRUE(BeatUntil([&] { return Holds(alchemy.m_DistillPad.m_ItemBox[7]); }));
    Shoot("road_alchemy_distill", alchemy);
    Tap(alchemy.m_SmeltBtn);
    ASSERT_TRUE(BeatUntil([&] { return Holds(alchemy.m_SmeltPad.m_SeriesBox[5]); }));
    EXPECT_TRUE(alchemy.m_SmeltPad.IsVisible());
    EXPECT_FALSE(alchemy.m_DistillPad.IsVisible());
    Shoot("road_alchemy_smelt", alchemy);
}

} // namespace

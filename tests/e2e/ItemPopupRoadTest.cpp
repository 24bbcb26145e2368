// The action popup of a bag item at the bag's right edge, in the whole client against the sample's servers, at the
// two screen sizes that we meet most: every button lies on the screen, and "Ô 1" fills the first quick-use slot,
// which is the top one. Each stage leaves a picture.
#include "core/item/KItem.h"
#include "core/player/KPlayer.h"
#include "testbed/sample/SampleItems.h"
#include "tests/support/app/ClientFixture.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/item/KUiItem.h"
#include "ui/map/KUiMiniMap.h"
#include "widgets/object/KWndObjectMatrix.h"

namespace {

class ItemPopupRoad : public ClientFixture, public ::testing::WithParamInterface<host::Size> {
protected:
    ItemPopupRoad() : ClientFixture(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)) {}

    void Shoot(std::string_view stage)
    {
        Pause(1500);
        SaveScreenshot(fmt::format("e2e-item-popup-{}x{}-{}", GetParam().width, GetParam().height, stage));
    }

    /// The buttons of the popup that lie, whole or in part, off the screen.
    static int ButtonsOffScreen()
    {
        const host::Rect screen({}, Wnd_GetVisibleSize());
        int nOff = 0;
        for (const KWndButton& button : KUiButtonDesc::GetSelf()->m_pDescBtn) {
            const host::Rect box(button.ToWorldSpace({}), button.GetContentSize());
            nOff += button.IsVisible() && box.Intersection(screen) != box;
        }
        return nOff;
    }
};

TEST_P(ItemPopupRoad, ThePopupOfAnItemAtTheRightEdgeStaysOnTheScreenAndItsFirstSlotIsTheTopOne)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("herbalist", "red-root", "Lá Thuốc"));
    const std::string role = m_servers.login.accounts.Roles("herbalist").at(0).Name;

    // The potions lie in the bag's last column, where a player may have put them.
    constexpr int kColumn = 4;
    const uint32_t potions = OnServer([&] {
        testbed::Hero& hero = *m_servers.world.FindHero(role);
        const auto found = std::ranges::find_if(hero.things, [](const testbed::Possession& thing) {
            return thing.type.genre == testbed::kLifePotion.genre && thing.place == pos_equiproom;
        });
        found->x = kColumn;
        found->y = 0;
        hero.SendThing(*found);
        return found->id;
    });
    Tap(*HudButton("Tool_Player_Items"));
    ASSERT_TRUE(StepUntil([&] {
        ItemPos pos{};
        return KUiItem::GetIfVisible() && LocalPlayer().m_ItemList.SearchID(potions, &pos) && pos.nX == kColumn;
    }));
    KWndObjectMatrix& grid = KUiItem::GetSelf()->GetItemBox();
    Tap(grid.ToWorldSpace(grid.GetCellRect(kColumn, 0).GetCenter()));
    ASSERT_TRUE(StepUntil([] {
        const KUiButtonDesc* pPopup = KUiButtonDesc::GetIfVisible();
        return pPopup && pPopup->IsVisible() && pPopup->m_pDescBtn[KUiButtonDesc::kFirstSlot].IsVisible();
    }));
    EXPECT_EQ(ButtonsOffScreen(), 0);
    ASSERT_NO_FATAL_FAILURE(Shoot("popup"));

    Tap(KUiButtonDesc::GetSelf()->m_pDescBtn[KUiButtonDesc::kFirstSlot]);
    const KUiMiniMap* pMap = KUiMiniMap::GetSelf();
    ASSERT_NE(pMap, nullptr);
    ASSERT_TRUE(StepUntil([&] { return pMap->m_ImmediaItem[0].m_nIndex > 0; })) << "\"Ô 1\" filled another slot";
    for (int n = 1; n < 4; ++n) {
        EXPECT_EQ(pMap->m_ImmediaItem[n].m_nIndex, 0) << n;
        EXPECT_GT(CenterOf(pMap->m_ImmediaItem[0]).y, CenterOf(pMap->m_ImmediaItem[n]).y) << "slot " << n;
    }
    // The bag lies over the slots: put away, so that the picture shows them.
    Tap(*HudButton("Tool_Player_Items"));
    ASSERT_TRUE(StepUntil([] { return KUiItem::GetIfVisible() == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(Shoot("first-slot"));
}

INSTANTIATE_TEST_SUITE_P(Screens, ItemPopupRoad, ::testing::Values(host::Size(1024, 600), host::Size(1280, 720)),
                         [](const ::testing::TestParamInfo<host::Size>& info) {
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

} // namespace

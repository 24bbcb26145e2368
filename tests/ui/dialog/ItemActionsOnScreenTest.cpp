// The action popup of a tapped bag item, on the real core and the sample's bag, in windows of the sizes that we meet
// most: whatever cell is tapped, the item's description lies on the screen, and every button of the popup on the
// screen and on the bag, clear of the description.
#include "core/item/KItem.h"
#include "core/player/KPlayer.h"
#include "net/protocol/ItemRecords.h"
#include "testbed/sample/SampleItems.h"
#include "tests/support/ui/LayoutCheck.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/item/KUiItem.h"
#include "widgets/object/KMouseOver.h"

namespace {

class ItemActionsOnScreen : public UiFixture, public ::testing::WithParamInterface<host::Size> {
protected:
    ItemActionsOnScreen() : UiFixture(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)) {}

    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        Beat(2);
    }
    void TearDown() override
    {
        UiCloseWndsInGame(true);
        UiFixture::TearDown();
    }

    /// A stack of potions, which may be split and put on a quick-use slot: the popup shows all its buttons.
    static void Potions(int x, int y)
    {
        const testbed::SampleItem& type = testbed::kLifePotion;
        FeedRecord(ITEM_SYNC{.m_ID = 8800,
                             .m_Genre = static_cast<int16_t>(type.genre),
                             .m_Detail = static_cast<int16_t>(type.detail),
                             .m_Particur = static_cast<int16_t>(type.particular),
                             .m_Level = static_cast<uint8_t>(type.level),
                             .m_btPlace = pos_equiproom,
                             .m_btX = static_cast<uint8_t>(x),
                             .m_btY = static_cast<uint8_t>(y),
                             .m_Count = 5});
    }

    /// The shown buttons of the popup, as the screen has them.
    static std::vector<host::Rect> ShownButtons()
    {
        std::vector<host::Rect> shown;
        const KUiButtonDesc* pPopup = KUiButtonDesc::GetIfVisible();
        if (!pPopup || !pPopup->IsVisible())
            return shown;
        for (const KWndButton& button : pPopup->m_pDescBtn) {
            if (button.IsVisible())
                shown.emplace_back(button.ToWorldSpace({}), button.GetContentSize());
        }
        return shown;
    }
};

TEST_P(ItemActionsOnScreen, EveryButtonLiesOnTheScreenAndTheBagBesideTheDescriptionForAnItemInAnyCell)
{
    ASSERT_NE(KUiItem::OpenWindow(), nullptr);
    Beat(2);
    KWndObjectMatrix& grid = KUiItem::GetSelf()->GetItemBox();
    const host::Rect screen({}, Wnd_GetVisibleSize());
    int nShown = 0;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 5; ++x) {
            Potions(x, y);
            Beat(12); // apart from the last tap, which would make this one a second tap
            Tap(grid.ToWorldSpace(grid.GetCellRect(x, y).GetCenter()));
            Beat(2);
            const std::vector<host::Rect> buttons = ShownButtons();
            const host::Rect bag = WindowBox(*KUiItem::GetSelf());
            ASSERT_EQ(buttons.size(), static_cast<size_t>(KUiButtonDesc::kNumButtons)) << "cell " << x << ", " << y;
            const host::Node* pPanel = g_MouseOver.GetPanel();
            ASSERT_NE(pPanel, nullptr) << "cell " << x << ", " << y << ": no description";
            const host::Rect description(pPanel->ToWorldSpace({}), pPanel->GetContentSize());
            EXPECT_EQ(description.Intersection(screen), description) << "cell " << x << ", " << y;
            for (const host::Rect& button : buttons) {
                const std::string where = fmt::format("cell {}, {}: the button at {}, {}", x, y, button.x, button.y);
                EXPECT_EQ(button.Intersection(screen), button) << where;
                // Across, the column stays on the bag, whose right it takes; how far down it hangs is the
                // description's, which hangs below or stands above the tapped cell.
                EXPECT_GE(button.x, bag.x) << where << " sticks out of the bag";
                EXPECT_LE(button.x + button.width, bag.x + bag.width) << where << " sticks out of the bag";
                EXPECT_FALSE(button.Intersects(description)) << where << " lies on the description";
            }
            nShown += !buttons.empty();
            if (x == 4 && y == 0)
                SaveUiScreenshot(fmt::format("item-actions-right-{}x{}", GetParam().width, GetParam().height));
        }
    }
    EXPECT_EQ(nShown, 30);
}

INSTANTIATE_TEST_SUITE_P(Screens, ItemActionsOnScreen,
                         ::testing::Values(host::Size(1024, 600), host::Size(1280, 720), host::Size(1600, 900)),
                         [](const ::testing::TestParamInfo<host::Size>& info) {
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

} // namespace

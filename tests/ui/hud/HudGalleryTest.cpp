// The world's HUD, with the chat pad, the minimap and, in the forest, the battle panel, and the bar that places a
// stall, on every screen: no HUD window may lie on another's text.
#include "core/npc/KNpc.h"
#include "testbed/sample/SampleWorld.h"
#include "tests/support/ui/LayoutCheck.h"
#include "tests/support/ui/Screens.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/market/KUiPShopOwner.h"
#include "widgets/window/KWndWindow.h"

namespace {

class HudGallery : public OnScreens<UiFixture> {
protected:
    void Check(std::string_view name, int nMapId, bool bPlacingStall = false)
    {
        KNpc& hero = EnterGame(nMapId);
        hero.m_FightMode = true;
        if (bPlacingStall)
            KUiPShopOwner::OnSync(2);
        AwaitPictures();
        SaveUiScreenshot(Named(name));
        const KUiPlayerBar* pBar = KUiPlayerBar::GetSelf();
        ASSERT_NE(pBar, nullptr);
        ASSERT_NE(pBar->GetParent(), nullptr);
        // The top-level windows, in the order they are drawn.
        std::vector<const KWndWindow*> windows;
        for (const host::Node* pNode : pBar->GetParent()->GetChildren()) {
            if (const auto* pWnd = dynamic_cast<const KWndWindow*>(pNode); pWnd && pWnd->IsVisible())
                windows.push_back(pWnd);
        }
        EXPECT_GT(windows.size(), 3u);
        for (const LayoutFault& fault : FindCoveredTexts(windows))
            ADD_FAILURE() << fault.text;
    }
};
GALLERY_ON_SCREENS(HudGallery);

TEST_P(HudGallery, TheVillage)
{
    Check("hud_village", testbed::kVillage.id);
}
// The bar that a stall's owner places it with stands at the screen's right, halfway down.
TEST_P(HudGallery, PlacingAStall)
{
    Check("hud_stall_placing", testbed::kVillage.id, true);
    EXPECT_NE(KUiPShopPlace::GetIfVisible(), nullptr);
}
TEST_P(HudGallery, TheForest)
{
    Check("hud_forest", testbed::kForest.id);
}

} // namespace

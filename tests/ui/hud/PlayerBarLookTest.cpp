/*
 * Shoots the player bar with Vietnamese text in its input line on a screen 1600 wide, once 900 and
 * once 720 high; the height is part of the screenshot's name.
 */
#include "tests/ui/hud/HudFixture.h"

#include "base/text/CodePage.h"
#include "ui/hud/KUiPlayerBar.h"

namespace {

class PlayerBarLook : public HudFixture, public testing::WithParamInterface<int> {
protected:
    PlayerBarLook() : HudFixture(1600, GetParam()) {}
};

TEST_P(PlayerBarLook, LiesAlongTheBottomBetweenTheSticks)
{
    KUiPlayerBar* pBar = KUiPlayerBar::GetIfVisible();
    ASSERT_NE(pBar, nullptr);
    pBar->m_InputEdit.SetText(Utf8ToTcvn3("Xin chào cả làng!"));
    SaveUiScreenshot(fmt::format("hud-playerbar-{}", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayerBarLook, testing::Values(900, 720));

} // namespace

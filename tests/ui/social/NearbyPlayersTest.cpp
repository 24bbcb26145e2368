// The players-around window of the sample as the player sees it.
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/social/KUiSelPlayerNearby.h"

#include <algorithm>

namespace {

class NearbyPlayers : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
    }
    void TearDown() override { KUiSelPlayerNearby::CloseWindow(true); }
};

// Every action asks for the name in the field, chosen from the list or typed: with nobody around the list is empty, and
// an empty field must show where the name goes, or the buttons seem to answer nothing.
TEST_F(NearbyPlayers, TheNameFieldShowsWhereANameIsTypedWhenTheListIsEmpty)
{
    KUiSelPlayerNearby& nearby = *KUiSelPlayerNearby::OpenWindow();
    Beat();
    ASSERT_TRUE(nearby.Players().empty());
    const KWndWindow& field = FrontEndFixture::Control(&nearby, "InputEdit");
    const host::Image screen = Capture();
    const host::Size size = field.GetContentSize();
    // The frame's edge, across the field's left side at its middle.
    int nBrightest = 0;
    for (float x = -3; x <= 3; ++x) {
        const host::Color pixel = PixelAt(screen, field.ToWorldSpace({x, size.height / 2}));
        nBrightest = std::max(nBrightest, pixel.r + pixel.g + pixel.b);
    }
    SaveUiScreenshot("nearby_players_empty");
    EXPECT_GT(nBrightest, 200) << "the field draws no frame of its own, and the panel shows none";
}

} // namespace

// The chat centre folded to the top of the screen and hidden off its left edge, among the sample's HUD.
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/social/KUiMsgCentrePad.h"

namespace {

class ChatCentreModes : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        Beat(10);
    }
};

TEST_F(ChatCentreModes, TheModeButtonStaysWithinReachWhenTheCentreFoldsUnderTheHud)
{
    KUiMsgCentrePad& pad = *KUiMsgCentrePad::GetSelf();
    // Folded, the centre's top meets the screen's, where the character's plate and the top row of buttons are.
    for (const int nMode : {1, 2}) {
        FrontEndFixture::TapOn(&pad, "Mode");
        Beat();
        ASSERT_EQ(pad.GetMode(), nMode);
    }
}

} // namespace

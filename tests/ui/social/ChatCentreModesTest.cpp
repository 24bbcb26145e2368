// The chat centre folded to the top of the screen, hidden off its left edge and brought back, among the sample's HUD.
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

    static KUiMsgCentrePad& Pad() { return *KUiMsgCentrePad::GetSelf(); }

    /// Folds the centre, then hides it, with taps on its mode button.
    static void FoldAndHide()
    {
        for (const int nMode : {1, 2}) {
            FrontEndFixture::TapOn(&Pad(), "Mode");
            Beat();
            ASSERT_EQ(Pad().GetMode(), nMode);
        }
    }

    /// The middle of the control and its four corners, 4 units in, in the world.
    static std::vector<host::Vec2> PointsOn(std::string_view section)
    {
        const KWndWindow& control = FrontEndFixture::Control(&Pad(), section);
        const host::Vec2 middle = CenterOf(control);
        const float dx = control.GetContentSize().width / 2 - 4, dy = control.GetContentSize().height / 2 - 4;
        return {middle, middle + host::Vec2(-dx, -dy), middle + host::Vec2(dx, -dy), middle + host::Vec2(-dx, dy),
                middle + host::Vec2(dx, dy)};
    }
};

// Folded, the centre's top meets the screen's, where the character's plate and the top row of buttons are; hidden, it
// leaves only the restore button at the screen's left edge, beside the plate.
TEST_F(ChatCentreModes, TheModeAndRestoreButtonsStayWithinReachOfTheHud)
{
    const host::Vec2 opened = Pad().GetNodePosition();
    FoldAndHide();
    for (const host::Vec2 point : PointsOn("Restore")) {
        if (Pad().GetMode() != 2)
            FoldAndHide();
        StepSeconds(1);
        Tap(point);
        Beat();
        EXPECT_EQ(Pad().GetMode(), 0) << "a tap at " << point.x << ", " << point.y;
    }
    EXPECT_EQ(Pad().GetNodePosition(), opened);
}

} // namespace

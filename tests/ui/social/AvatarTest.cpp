// The portrait picker, opened from the status window's portrait, with the real core.
#include "core/player/KPlayer.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/item/ItemGrid.h"
#include "ui/item/KUiStatus.h"
#include "ui/social/UiAvatar.h"

namespace {

// Each case starts in the game after ten beats. TearDown closes the picker and the status window
// while the base fixture is still up.
class Avatar : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        Beat(10);
    }
    void TearDown() override
    {
        UiAvatar::CloseWindow(true);
        KUiStatus::CloseWindow(true);
        Beat(2);
        UiFixture::TearDown();
    }
};

TEST_F(Avatar, PortraitOfTheStatusWindowOpensThePickerWhoseChoiceItShows)
{
    KUiStatus::OpenWindow();
    Beat();
    FrontEndFixture::TapOn(KUiStatus::GetIfVisible(), "Face");
    Beat();
    ASSERT_NE(UiAvatar::GetIfVisible(), nullptr);
    UiAvatar& picker = *UiAvatar::GetSelf();

    // The sample has portraits 1 to 12: the other faces are gaps that cannot be chosen.
    int nShown = 0;
    for (const KWndButton& face : picker.m_Face)
        nShown += face.IsVisible() ? 1 : 0;
    EXPECT_EQ(nShown, 12);
    // Index 11 is the second cell of the second row, so it lies right under index 1.
    EXPECT_EQ(picker.m_Face[11].GetPosition().x, picker.m_Face[1].GetPosition().x) << "rows of ten";
    EXPECT_GT(picker.m_Face[11].GetPosition().y, picker.m_Face[1].GetPosition().y);
    // Index 20 is one of the gaps. The click goes to the window procedure directly, and the
    // selection stays at 0, which means none.
    picker.WndProc(WND_N_BUTTON_CLICK, ToParam(&picker.m_Face[20]), 0, 0);
    EXPECT_EQ(picker.SelectedImage(), 0);

    const uint16_t uBefore = LocalPlayer().m_usAvatar;
    picker.OnConfirm();
    EXPECT_NE(UiAvatar::GetIfVisible(), nullptr) << "nothing chosen: it stays";
    EXPECT_EQ(LocalPlayer().m_usAvatar, uBefore);

    Tap(picker.m_Face[2]);
    Tap(picker.m_Face[7]);
    // Portrait numbers start at 1, so index 7 is portrait 8. The second tap replaces the first
    // choice.
    EXPECT_EQ(picker.SelectedImage(), 8);
    EXPECT_TRUE(picker.m_SelectImg.IsVisible());
    // The selection frame starts 4 units left of the face it marks.
    EXPECT_EQ(picker.m_SelectImg.GetPosition().x, picker.m_Face[7].GetPosition().x - 4);
    ShootWindow("avatar_picker", &picker);
    UiAvatar::OpenWindow();
    // Chosen again, so the case does not rest on the choice outliving OpenWindow.
    Tap(picker.m_Face[7]);
    Tap(picker.m_Confirm);
    EXPECT_EQ(UiAvatar::GetIfVisible(), nullptr);
    EXPECT_EQ(LocalPlayer().m_usAvatar, 8);
    // The status window was open all along and must take up the new portrait without being
    // reopened.
    EXPECT_EQ(dynamic_cast<KWndImage&>(FrontEndFixture::Control(KUiStatus::GetIfVisible(), "Face")).GetImageName(),
              item::PortraitImage(8));
}

} // namespace

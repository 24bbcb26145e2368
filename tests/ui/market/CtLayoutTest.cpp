/*
 * Checks the placing of windows, either from an ini section scaled from a design width to a fitted
 * one, or straight from a rectangle. Window positions count y down from the top, while node and
 * screen points count it up from the bottom, so some expectations subtract from the parent's
 * height. Most tests put a window in place, call one placing function and read back position,
 * size, child sprite or the messages that a tap causes. Refused placements must leave the window
 * exactly as it was.
 */
#include "ui/market/CtLayout.h"
#include "host/scene/Sprite.h"
#include "tests/support/WindowFixture.h"
#include "widgets/control/KWndButton.h"

namespace {

class CtLayoutTest : public WindowFixture {};

} // namespace

TEST_F(CtLayoutTest, SectionIsScaledFromDesignToFittedWidth)
{
    const KIniFile ini = Scheme("[Btn] Left=100 Top=50 Width=60 Height=30 [Bare] Note=0");
    KWndWindow wnd;
    m_parent.AddChild(&wnd);

    // 800 design units fitted to 1133: 100 × 1133 / 800 = 141.
    CtPlaceIni(&ini, &wnd, "Btn", 1133, 800);
    // Fractions are cut, not rounded: y is 50 × 1133 / 800 = 70.8 and becomes 70, and the width 60
    // × 1133 / 800 = 84.98 becomes 84.
    EXPECT_EQ(wnd.GetPosition(), (tagPOINT{141, 70}));
    EXPECT_EQ(wnd.GetSize(), (tagSIZE{84, 42}));
    EXPECT_EQ(wnd.GetZOrder(), 6);

    // No fitted width means no scaling; a section without keys is 1 × 1 at the corner.
    CtPlaceIni(&ini, &wnd, "Btn", 0, 800);
    EXPECT_EQ(wnd.GetSize(), (tagSIZE{60, 30}));
    CtPlaceIni(&ini, &wnd, "Bare", 400, 400);
    EXPECT_EQ(wnd.GetPosition(), (tagPOINT{0, 0}));
    EXPECT_EQ(wnd.GetSize(), (tagSIZE{1, 1}));
}

TEST_F(CtLayoutTest, NothingMovesWithoutSectionDesignOrSize)
{
    const KIniFile ini = Scheme("[Btn] Left=100 Top=50 Width=60 Height=30 [Flat] Left=5 Width=60 Height=0");
    KWndWindow wnd;
    Mount(wnd, "Left=7 Top=8 Width=9 Height=10");
    const KIniFile none;

    CtPlaceIni(&ini, &wnd, "Missing", 800, 800);
    CtPlaceIni(&ini, &wnd, "Btn", 800, 0);
    CtPlaceIni(&none, &wnd, "Btn", 800, 800);
    // The height of 0 refuses the whole section, so its Left=5 must not be applied either.
    CtPlaceIni(&ini, &wnd, "Flat", 800, 800);
    CtPlace(&wnd, 1, 1, 0, 40);
    CtPlace(nullptr, 1, 1, 40, 40);
    EXPECT_EQ(wnd.GetPosition(), (tagPOINT{7, 8}));
    EXPECT_EQ(wnd.GetSize(), (tagSIZE{9, 10}));
}

TEST_F(CtLayoutTest, IniIntFallsBackWithoutFileSectionOrKey)
{
    const KIniFile ini = Scheme("[Main] Width=640");
    const KIniFile none;
    EXPECT_EQ(CtIniInt(&ini, "Main", "Width", 3), 640);
    EXPECT_EQ(CtIniInt(&ini, "Main", "Height", 3), 3);
    EXPECT_EQ(CtIniInt(&ini, "Other", "Width", 3), 3);
    EXPECT_EQ(CtIniInt(&none, "Main", "Width", 3), 3);
    EXPECT_EQ(CtIniInt(nullptr, "Main", "Width", 3), 3);
}

TEST_F(CtLayoutTest, PlacedButtonTakesTapsOverItsNewArea)
{
    KWndButton button;
    Mount(button, "Left=0 Top=0 Width=20 Height=20");
    CtPlace(&button, 100, 100, 200, 80);
    // Drops the messages of the mounting and placing, so that the click found below can only come
    // from the tap.
    m_parent.Take();

    // The old 20 × 20 area lies far from here; the top of the screen is y = 1200.
    Tap({280, 1200 - 170});
    // The tap is at x 280 and 170 below the top, inside the new area of 100 to 300 by 100 to 180.
    EXPECT_THAT(m_parent.Take(), ::testing::Contains(::testing::Field(&Message::uMsg, WND_N_BUTTON_CLICK)));
}

TEST_F(CtLayoutTest, PictureIsStretchedOverThePlacedRectangle)
{
    PutSprite(R"(\two.spr)", {host::kRed, host::kBlue}, 16, 16);
    KWndImage image;
    Mount(image, R"(Width=16 Height=16 Image=\two.spr)");
    image.SetFrame(1);

    CtPlace(&image, 40, 60, 160, 32);
    const auto* pPicture = image.FindChild<host::Sprite>("background");
    ASSERT_NE(pPicture, nullptr);
    // The scale is the placed size over the frame size: 160 / 16 = 10 and 32 / 16 = 2.
    EXPECT_FLOAT_EQ(pPicture->GetScaleX(), 10);
    EXPECT_FLOAT_EQ(pPicture->GetScaleY(), 2);
    EXPECT_EQ(pPicture->GetZOrder(), 1);
    EXPECT_EQ(image.GetFrame(), 1);
    // The point is 150 units right of the picture's left edge, where an unstretched frame of 16
    // would not reach. Blue also shows that frame 1 is still the one drawn.
    EXPECT_TRUE(ColorNear(PixelAt({190, 1200 - 70}), host::kBlue));
}

TEST_F(CtLayoutTest, ReflowPutsTheNodeBackUnderANewParent)
{
    KWndWindow holder;
    Mount(holder, "Left=0 Top=0 Width=400 Height=300");
    KWndWindow wnd;
    wnd.SetSize(10, 10);
    wnd.SetPosition(20, 30);
    holder.AddChild(&wnd);
    // Spoils the node position on purpose, so that the reflow has something to restore from the
    // window position.
    wnd.SetNodePosition({0, 0});

    CtReflow(&wnd);
    // The top edge is 30 below the parent's top and the window is 10 high, so its lower edge is at
    // 300 - 30 - 10 = 260 from the bottom.
    EXPECT_EQ(wnd.GetNodePosition(), (host::Vec2{20, 300 - 30 - 10}));
    CtReflow(nullptr);
}

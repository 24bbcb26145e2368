/*
 * Checks pictures, buttons, shadows and clipped shapes by what a user would notice: the colour of
 * a pixel, the effect of a touch and the messages that reach m_parent. Every test can use the
 * sprite \six.spr, whose frames differ in colour, to tell from a pixel which frame shows or
 * whether something covers it. Pixels and touches count upwards from the bottom of a screen 1200
 * high, so a widget mounted at Top=100 begins at 1100. m_shell stands for the layout editor's
 * state and records the calls made to it.
 */
#include "tests/support/WindowFixture.h"
#include "widgets/control/KWndImageTextButton.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/control/QV_Clipping.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ImageTest : public WindowFixture {
protected:
    ImageTest()
    {
        // Frames 0 to 4 are red, green, blue, yellow and white; frame 5 is red again, so red alone
        // does not tell 0 from 5.
        PutSprite(R"(\six.spr)", {host::kRed, host::kGreen, host::kBlue, host::kYellow, host::kWhite, host::kRed});
    }
};

// Logs each callback as a letter, in order. The overrides do not call the base class, and clicks
// reach the parent as messages all the same.
struct WatchedButton : KWndButton {
    void OnButtonMove() override { events += 'm'; }
    void OnButtonDrag(host::Vec2) override { events += 'd'; }
    void OnButtonClick() override { events += 'c'; }
    void OnButtonCancel() override { events += 'x'; }

    std::string events;
};

} // namespace

TEST_F(ImageTest, AnimationPlaysItsRangeAndReportsTheEnd)
{
    KWndImage image;
    Mount(image, R"(Width=200 Height=100 Image=\six.spr)");
    // Frame 2 shows from this call on, so two beats still read it; 3 and 4 then last three beats
    // each. The ninth beat ends the run, sends the message and takes the picture away.
    image.PlayAnimation(false, 3, 2, 99);
    EXPECT_TRUE(ColorNear(PixelAt({190, 1110}), host::kBlue));

    std::string frames;
    for (int i = 0; i < 8; ++i) {
        Beat();
        frames += std::to_string(image.GetFrame());
    }
    EXPECT_EQ(frames, "22333444");
    EXPECT_THAT(m_parent.messages, IsEmpty());
    Beat();
    EXPECT_THAT(m_parent.Take(), ElementsAre(Message{WND_N_ANIMATION_END, ToParam(&image), 0}));
    EXPECT_TRUE(ColorNear(PixelAt({190, 1110}), host::kBlack));
}

TEST_F(ImageTest, MoveableWindowFollowsTheFingerAndGoesHomeWhenHidden)
{
    KWndImage image;
    Wnd_AddWindow(&image, WL_NORMAL);
    image.Init(Scheme("[W] Left=100 Top=100 Width=200 Height=200 Moveable=1"), "W");
    image.Show();
    Drag({150, 150}, {230, 310});
    // The finger went 80 to the right and 160 up, which turns 100, 100 into 180, 260.
    EXPECT_EQ(image.GetPosition(), (tagPOINT{180, 260}));

    image.Hide();
    EXPECT_FALSE(image.IsVisible());
    // Hiding leaves this style set, so the style does not tell whether the window shows; IsVisible
    // does.
    EXPECT_TRUE(image.HasStyle(WND_S_VISIBLE));
    EXPECT_EQ(image.GetNodePosition(), host::Vec2(100, 100));
}

TEST_F(ImageTest, BarrierKeepsTouchesFromWhatLiesBelow)
{
    KWndButton button;
    KWndImage cover;
    Mount(button, "Width=100 Height=100");
    // Mounted after the button, the cover lies on top of it.
    Mount(cover, "Width=100 Height=100 LockTouchThrough=1");
    Tap(button);
    EXPECT_THAT(m_parent.Take(), IsEmpty());
    cover.Hide();
    Tap(button);
    EXPECT_EQ(m_parent.Take().size(), 1u);
}

TEST_F(ImageTest, PictureAndBarrierTakeTheSizeThatANewScreenGivesTheWindow)
{
    KWndButton button;
    KWndImage cover;
    Mount(button, "Left=0 Top=0 Width=200 Height=40");
    Mount(cover, R"(Left=0 Top=80 Width=200 Height=40 Image=\six.spr LockTouchThrough=1)");
    Tap(button);
    EXPECT_EQ(m_parent.Take().size(), 1u) << "the cover lies lower on the screen than the button";

    // Where the screen lets it be taller, it reaches over the button.
    cover.FollowScreenPlacement(Scheme(R"([W] Left=0 Top=0 Width=200 Height=120 Image=\six.spr LockTouchThrough=1)"),
                                "W");
    // The button has no picture of its own, so red at its centre can come from the cover alone.
    EXPECT_TRUE(ColorNear(PixelAt(CenterOf(button)), host::kRed)) << "the picture kept its former height";
    Tap(button);
    EXPECT_THAT(m_parent.Take(), IsEmpty()) << "the barrier kept its former height";

    cover.FollowScreenPlacement(Scheme(R"([W] Left=0 Top=80 Width=200 Height=40 Image=\six.spr LockTouchThrough=1)"),
                                "W");
    EXPECT_FALSE(ColorNear(PixelAt(CenterOf(button)), host::kRed)) << "the picture kept its former height";
    Tap(button);
    EXPECT_EQ(m_parent.Take().size(), 1u);
}

TEST_F(ImageTest, BackdropOrShadowAboveFullOpacityIsOpaque)
{
    KWndImage below;
    KWndImage backdrop;
    KWndShadow shadow;
    Mount(below, R"(Width=100 Height=100 Image=\six.spr)");
    // 300 has to be capped. Cut down to a byte it would be 300 - 256 = 44, and the red picture
    // would shine through.
    const std::pair<KWndWindow*, std::string_view> covers[] = {{&backdrop, "LayerPic=300"},
                                                               {&shadow, "ShadowColor=0,0,0 ShadowColorAlpha=300"}};
    for (const auto& [pCover, keys] : covers) {
        SCOPED_TRACE(keys);
        Mount(*pCover, fmt::format("Width=100 Height=100 {}", keys));
        EXPECT_TRUE(ColorNear(PixelAt({50, 1150}), host::kBlack));
        // Bares the red picture again, or the first cover would make the check of the second one
        // pass.
        pCover->Hide();
    }
}

TEST_F(ImageTest, ShowAnimateAppearsAtTheSamePlaceEveryTime)
{
    KWndShowAnimate wnd;
    Wnd_AddWindow(&wnd, WL_NORMAL);
    wnd.Init(Scheme("[W] Left=100 Top=500 Width=200 Height=80"), "W");
    for (int i = 0; i < 2; ++i) {
        wnd.Show();
        // The window comes to rest its own height above the given Top, 500 - 80 = 420. If Show
        // started from where the last round ended, the second round would land elsewhere.
        EXPECT_EQ(wnd.GetPosition(), (tagPOINT{100, 420}));
        wnd.Hide();
        EXPECT_FALSE(wnd.IsVisible());
    }
}

TEST_F(ImageTest, ValueButtonFillsItsBarFromTheLeft)
{
    KWndImageTextButton button;
    m_parent.AddChild(&button);
    button.Init(Scheme(R"([B] Width=400 Height=40 [B_Image] Width=400 Height=20 Image=\six.spr)"), "B");
    // One of four fills 400 / 4 = 100, hence red at 90 and black at 110. A maximum of 0, tried
    // below, must give an empty bar.
    button.Set2IntValue(1, 4);
    EXPECT_TRUE(ColorNear(PixelAt({90, 1190}), host::kRed));
    EXPECT_TRUE(ColorNear(PixelAt({110, 1190}), host::kBlack));
    button.Set2IntValue(1, 0);
    EXPECT_TRUE(ColorNear(PixelAt({10, 1190}), host::kBlack));
}

TEST_F(ImageTest, ButtonTellsClicksFromDragsAndCancels)
{
    WatchedButton button;
    Mount(button, "Width=200 Height=200");
    const host::Vec2 start = CenterOf(button);
    // The drag starts in the middle of a button 200 wide. 29 still counts as a plain click; 60
    // ends at 160, inside, and clicks after dragging; 300 ends outside and cancels.
    for (const auto& [distance, events] : {std::pair{29, "c"}, {60, "mddc"}, {300, "mddx"}}) {
        Drag(start, start + host::Vec2(distance, 0), 2);
        EXPECT_EQ(std::exchange(button.events, {}), events);
    }
    // One message for each of the two clicks, none for the cancelled drag.
    EXPECT_EQ(m_parent.Take().size(), 2u);

    button.Enable(false);
    Tap(button);
    button.Enable(true);
    // While the layout is being edited a button stays mute, unless it bears the name
    // kLayoutEditorButton.
    m_shell.bEditingLayout = true;
    Tap(button);
    EXPECT_THAT(m_parent.messages, IsEmpty());
    button.SetName(kLayoutEditorButton);
    Tap(button);
    EXPECT_EQ(m_parent.Take().size(), 1u);
}

TEST_F(ImageTest, CheckBoxTogglesAndKeepsItsLookWhenAPressSlidesOff)
{
    KWndButton box;
    Mount(box, R"(Width=100 Height=100 Image=\six.spr CheckBox=1 Up=3 Down=4)");
    Tap(box);
    EXPECT_EQ(box.GetFrame(), 1);
    Tap(box);
    EXPECT_EQ(box.GetFrame(), 0);
    // 0x200 comes with the click that checks the box, 0 with the one that clears it.
    EXPECT_THAT(m_parent.Take(), ElementsAre(Message{WND_N_BUTTON_CLICK, ToParam(&box), 0x200},
                                             Message{WND_N_BUTTON_CLICK, ToParam(&box), 0}));
    box.CheckButton(true);
    Drag(CenterOf(box), {800, 600});
    EXPECT_TRUE(box.IsButtonChecked());
    // White is frame 4, the Down picture: the press that slid off neither cleared the box nor
    // changed its look.
    EXPECT_TRUE(ColorNear(PixelAt(CenterOf(box)), host::kWhite));
}

TEST_F(ImageTest, PressedButtonComesUpOnATapAndStaysPressedWhenAPressSlidesOff)
{
    // A tab or one of a pair: the window that hears the click presses it again; nothing hears a press that slid off.
    KWndButton button;
    Mount(button, R"(Width=100 Height=100 Image=\six.spr Up=3 Down=4)");
    for (const bool bChecked : {true, false}) {
        button.CheckButton(bChecked);
        Tap(button);
        // After a tap the Up frame shows even if the button is still checked. Frame and checked
        // state can differ here, so the loop calls CheckButton again before the drag.
        EXPECT_EQ(button.GetFrame(), 3) << bChecked;
        EXPECT_EQ(button.IsButtonChecked(), bChecked);
        button.CheckButton(bChecked);
        Drag(CenterOf(button), {800, 600});
        EXPECT_EQ(button.GetFrame(), bChecked ? 4 : 3) << bChecked;
    }
    EXPECT_EQ(m_parent.Take().size(), 2u);
}

TEST_F(ImageTest, ClippingButtonCutsItsPictureAndKeepsItsSavedScale)
{
    // The path is written \SIX.spr here and \six.spr where the sprite was put, so case must not
    // matter.
    const auto keys = R"(Left=100 Top=100 Width=200 Height=200 ClippingWidth=200 ClippingHeight=200 )"
                      R"(ClippingImage=\SIX.spr StencilShape=circle CenterX=100 CenterY=100 Radius=100 )"
                      "PosCustom=1 PosCustomSec=Slot";
    QV_ClippingButton button;
    Mount(button, keys);
    // Within the box these two points are (100, 10) and (10, 10). They lie 90 and about 127 from
    // the centre at (100, 100), and the radius is 100.
    EXPECT_TRUE(ColorNear(PixelAt({200, 1090}), host::kRed));
    EXPECT_TRUE(ColorNear(PixelAt({110, 1090}), host::kBlack));
    Tap(button);
    EXPECT_THAT(m_parent.Take(), ElementsAre(Message{WND_N_BUTTON_CLICK, ToParam(&button), 0}));

    m_shell.bEditingLayout = true;
    Drag({200, 1000}, {1590, 1000});
    // The drag of 1390 would lead to 1490, but a button 200 wide stops at the screen's edge, 1600
    // - 200 = 1400.
    EXPECT_EQ(button.m_Left, 1400);
    EXPECT_THAT(m_shell.calls, ElementsAre("OpenLayoutEditor", "SelectInLayoutEditor Control"));

    // The two scales differ so that a mix-up would show: the inner button must take 2 for its
    // height, and the saved 1.5 must outlast the flush.
    m_shell.places["Slot"] = {"Slot", 5, 6, 1.5f, 2};
    QV_ClippingButton slot;
    slot.m_szWndName = "SkillBtnNew_3";
    Mount(slot, keys);
    slot.FlushCustomPosNow(false);
    EXPECT_EQ(slot.m_pButton->GetScaleY(), 2);
    EXPECT_EQ(m_shell.places["Slot"].ScaleX, 1.5f);
    EXPECT_FALSE(slot.Init(Scheme("[S] StencilShape=star"), "S"));
}

TEST_F(ImageTest, HoleInAShadowIsUndimmedAndPassesATouch)
{
    KWndButton open, barred;
    KWndShadow shadow;
    Mount(open, R"(Left=100 Top=100 Width=120 Height=160 Image=\six.spr)");
    Mount(barred, R"(Left=500 Top=100 Width=120 Height=160 Image=\six.spr)");
    Mount(shadow, "Width=1600 Height=1200 ShadowColor=0,0,0 ShadowColorAlpha=128");
    // Black at 128 of 255 leaves 255 - 128 = 127 of the red.
    const host::Color dimmed{127, 0, 0};

    shadow.PenetrationAroundWnd(&open, KSHADOW_PEN_CIRCLE, true);
    // The circle reaches the corners of the button: half the diagonal of 120 by 160 is 100. (99,
    // 0) is inside, while (72, 72) is about 102 away. The shadow fills the screen, so its local
    // points equal screen points.
    EXPECT_TRUE(shadow.IsLocalInAnyPenetrationHole(CenterOf(open) + host::Vec2(99, 0)));
    EXPECT_FALSE(shadow.IsLocalInAnyPenetrationHole(CenterOf(open) + host::Vec2(72, 72)));
    EXPECT_TRUE(ColorNear(PixelAt(CenterOf(open)), host::kRed));
    EXPECT_TRUE(ColorNear(PixelAt(CenterOf(barred)), dimmed));

    // The false opens this hole to the eye but not to the finger: the picture is bright, yet the
    // tap on `barred` brings no message.
    shadow.PenetrationAddRect(60, 60, CenterOf(barred), false);
    StepSeconds(0.5);
    SaveScreenshot("widgets-shadow");
    EXPECT_TRUE(ColorNear(PixelAt(CenterOf(barred)), host::kRed));
    Tap(barred);
    Tap(open);
    EXPECT_THAT(m_parent.Take(), ElementsAre(Message{WND_N_BUTTON_CLICK, ToParam(&open), 0}));

    shadow.ClearPenetrationArea();
    Tap(open);
    EXPECT_THAT(m_parent.Take(), IsEmpty());
    EXPECT_TRUE(ColorNear(PixelAt(CenterOf(open)), dimmed));
}

TEST_F(ImageTest, UnclippedShapeHoldsOnlyAPictureThatExists)
{
    QV_ClippingNode without;
    Mount(without, "Width=50 Height=50 StencilShape=polygon");
    EXPECT_THAT(without.m_pClippingNode->GetChildren(), IsEmpty());

    // Neither scheme names a picture. The first node therefore stays empty, while the second gets
    // one child once a sprite lies under this path.
    PutSprite("\\spr\\Ui\\\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xCD\xBC\xEF\xBF\xBD\xEF\xBF\xBD\\icon_sk_ty_"
              "ap.spr",
              {host::kGreen});
    QV_ClippingNode with;
    Mount(with, "Width=50 Height=50 StencilShape=triangle");
    EXPECT_EQ(with.m_pClippingNode->GetChildren().size(), 1u);
}

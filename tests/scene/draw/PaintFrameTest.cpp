/*
 * Checks when the scene client paints, how its picture is kept, zoomed, rebuilt and given up, and
 * how the rate of shown frames is averaged. Tests paint a red square, change the zoom, the time or
 * the state of the game, and look at single screen pixels to see whether the picture moved, stayed
 * or went. SceneTarget and PresentRate are also tried by themselves.
 */
#include "graphics/sprite/SprManager.h"
#include "host/render/RenderTexture.h"
#include "scene/draw/PresentRate.h"
#include "scene/draw/SceneTarget.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace host;

class PaintFrame : public SceneFixture {
protected:
    /// A red square of 100 pixels with its top left in the middle of the screen.
    void PaintSquare()
    {
        const auto ground = Texture::Create(Image{100, 100, std::vector(10000, kRed)});
        Paint([&] { g_W9Client->DrawGroundCompositeTexture(ground, 800, 900, 100, 100); });
    }
};

TEST_F(PaintFrame, ALongFrameRunsOneTickAndNoneRunsOutOfTheGame)
{
    int firings = 0;
    int ticks = 0;
    g_W9Client->Schedule("paint", W9Client::kPaintInterval, [&](float) {
        ++firings;
        ticks += g_W9Client->BeginPaintFrame();
    });
    StepSeconds(1.02);
    EXPECT_EQ(ticks, 18);

    // At 18 ticks a second, 0.3 seconds would hold five, yet one runs: lost ticks are not made up
    // for. The timer's firings go on regardless, so BeginPaintFrame does the limiting.
    StepLongFrame(0.3);
    EXPECT_GT(firings, 20);
    EXPECT_EQ(ticks, 19);

    m_bIsPlayerInGame = false;
    StepSeconds(1);
    EXPECT_EQ(ticks, 19);
}

TEST_F(PaintFrame, ThePictureOutlastsAnEmptyPaintButNotLeavingTheGame)
{
    PaintSquare();
    Paint([] {});
    EXPECT_EQ(ScreenPixel(850, 500), kRed);

    g_W9Client->CleanupOnExitGame();
    EXPECT_EQ(ScreenPixel(850, 500), kBlack);
}

TEST_F(PaintFrame, ZoomKeepsTheCentreAndTouchesUndoIt)
{
    PaintSquare();
    g_ZoomScene = 2;
    g_W9Client->onScreenResize();

    // Doubled about the middle, the square reaches from 800, 450 to 1000, 650.
    const Image screen = Capture();
    EXPECT_EQ(ScreenPixel(screen, 795, 455), kBlack);
    EXPECT_EQ(ScreenPixel(screen, 995, 645), kRed);
    EXPECT_EQ(ScreenPixel(screen, 1005, 645), kBlack);
    // Touches count y from the bottom, so 250 is row 650. That is 200 right of and below the
    // middle, halved by the zoom to 900, 550. The tiny zoom set next is treated as 1.
    EXPECT_EQ(W9Client::TouchToScreen({1000, 250}), (tagPOINT{900, 550}));
    g_ZoomScene = 0.005f;
    EXPECT_EQ(W9Client::TouchToScreen({1000, 250}), (tagPOINT{1000, 650}));
}

TEST_F(PaintFrame, RecoveryRebuildsAtMostOnceInFourSeconds)
{
    const auto rebuilds = [&] {
        PaintSquare();
        g_W9Client->RecoverAfterGpuStall("enter_foreground");
        return ScreenPixel(850, 500) != kRed;
    };
    EXPECT_TRUE(rebuilds());
    StepLongFrame(3.5);
    EXPECT_FALSE(rebuilds());
    // Four seconds after the first rebuild: the refused call at 3.5 seconds does not start the
    // wait again.
    StepLongFrame(0.5);
    EXPECT_TRUE(rebuilds());
}

TEST_F(PaintFrame, TheSceneTextureIsReducedOnlyForAVeryLargeViewAndBlendedOnlyWhenZoomed)
{
    Node parent;
    SceneTarget target(parent);
    // The wide view shrinks by 0.8 to 1920 across and keeps its shape. The reduction alone does
    // not bring blending.
    for (const auto& [view, zoom, pixels, filter] :
         {std::tuple{Size(2400, 1080), 1.0f, Size(1920, 864), Filter::Nearest},
          {{1600, 1200}, 1.0f, {1600, 1200}, Filter::Nearest},
          {{1600, 1200}, 1.25f, {1600, 1200}, Filter::Linear}}) {
        g_cVisibleSize = view;
        g_ZoomScene = zoom;
        target.CreateOrRecreateSceneRT(false);
        EXPECT_EQ(target.GetRenderTexture()->GetTexture()->GetContentSize(), pixels);
        EXPECT_EQ(target.GetRenderTexture()->GetTexture()->GetFilter(), filter) << zoom;
    }
}

TEST_F(PaintFrame, EndsWithItsSceneAndTakesTheSpriteManagerAlong)
{
    PaintSquare();
    g_W9Client->OutputNotifyAnimated(28, "farewell", 300, 0xFFFFFF, 200);

    Engine::Get().RunScene(MakeRef<Node>());
    StepSeconds(0.2);

    EXPECT_EQ(g_W9Client, nullptr);
    EXPECT_EQ(SprManager::GetIfExists(), nullptr);
}

TEST(PresentRate, IsSmoothedAndIgnoresPauses)
{
    PresentRate rate;
    double now = 10;
    const auto run = [&](int frames, double each) {
        for (int i = 0; i < frames; ++i)
            rate.CountFrame(now += each);
    };
    // The first frame only sets the starting time, so 65 frames give 64 gaps, exactly one second.
    run(65, 1.0 / 64);
    EXPECT_FLOAT_EQ(rate.GetAverage(), 64);
    run(5, 0.5);
    run(32, 1.0 / 32);
    // The half-second gaps leave no trace: one second at 32 then gives 64 * 3/4 + 32 * 1/4 = 56.
    EXPECT_FLOAT_EQ(rate.GetAverage(), 56);
}

} // namespace

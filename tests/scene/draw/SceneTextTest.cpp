/*
 * Checks the text of the scene by measuring red pixels on the screen and by counting the work
 * behind them. World labels are painted for an owner and kept between paints, notices rise and
 * fade as nodes of their own, and the drawing surface turns texts into bitmaps held in a cache.
 * Since each of these keeps something from one frame to the next, the tests repeat the same output
 * and look for stale pictures, needless work and entries that stay too long.
 */
#include "base/text/Literals.h"
#include "graphics/font/AsfGlyphBatchNode.h"
#include "graphics/font/AsfMeasure.h"
#include "scene/draw/TextBitmapCache.h"
#include "scene/draw/W9ClientUi.h"
#include "scene/draw/WorldText.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace host;

constexpr uint32_t kRedText = 0xFF0000;

class SceneText : public SceneFixture {
protected:
    /// The box around the red pixels, measured from the top left; empty when there is none.
    static Rect RedBox()
    {
        const Image screen = Capture();
        // Starts turned inside out, so that the first red pixel sets all four sides. Such a pixel
        // makes right at least 1, so 0 at the end means that none was found.
        int left = screen.width, top = screen.height, right = 0, bottom = 0;
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                if (const Color pixel = screen.pixels[y * screen.width + x]; pixel.r > 128 && pixel.g < 64) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = y + 1;
                }
            }
        }
        return right == 0 ? Rect() : Rect(left, top, right - left, bottom - top);
    }

    static std::vector<AsfGlyphBatchNode*> Notices()
    {
        std::vector<AsfGlyphBatchNode*> notices;
        for (Node* child : g_W9Client->GetChildren()) {
            if (auto* text = dynamic_cast<AsfGlyphBatchNode*>(child))
                notices.push_back(text);
        }
        return notices;
    }
};

TEST_F(SceneText, NamesKeepTheirSizeUnderZoomWhileChatGrowsWithTheScene)
{
    const std::string_view name = "Hiệp khách"_tcvn;
    const auto draw = [&] { g_W9Client->OutputText(22, name, 900, 1000, kRedText, 7, false, true); };
    Paint(draw);
    const Rect plain = RedBox();
    EXPECT_NEAR(plain.GetCenter().x, 900, 3);
    EXPECT_NEAR(plain.width, MeasureAsfTextWidth(name, 22), 6);
    EXPECT_GE(plain.y, 500);
    EXPECT_LE(plain.MaxY(), 500 + MeasureAsfLineHeight(22));

    g_ZoomScene = 2;
    g_W9Client->onScreenResize();
    Paint(draw);
    // The place follows the zoom while the size does not: 100 pixels right of the middle become
    // 200, so the centre moves from 900 to 1000. With the chat flag set below, the width doubles
    // too.
    EXPECT_NEAR(RedBox().GetCenter().x, 1000, 3);
    EXPECT_NEAR(RedBox().width, plain.width, 1);

    g_W9Client->m_bRenderingChat = true;
    Paint(draw);
    EXPECT_NEAR(RedBox().width, 2 * plain.width, 3);
}

TEST_F(SceneText, TheScreenFollowsEveryChangeOfTheLabels)
{
    const auto show = [](std::string_view text, int x, int owner, uint32_t color = kRedText) {
        Paint([&] { g_W9Client->OutputText(22, text, x, 300, color, owner, true); });
        return RedBox();
    };
    const Rect first = show("MMM", 100, 1);
    // Each call changes one thing: the text, the place, the owner or the colour. A label kept for
    // an owner must not hide any of these changes. Green text leaves no red box.
    EXPECT_LT(show("Mii", 100, 1).width, first.width);
    EXPECT_EQ(show("MMM", 101, 1).x, first.x + 1);
    EXPECT_EQ(show("MMM", 600, 2).x, first.x + 500);
    EXPECT_EQ(show("MMM", 101, 1).x, first.x + 1) << "an unchanged label came back as another went";
    EXPECT_EQ(show("MMM", 101, 1, 0x00FF00), Rect());

    show("MMM", 101, 1);
    // Takes the labels off the screen at once; no further paint is needed.
    g_W9Client->ReleaseWorldTextNodeCache();
    EXPECT_EQ(RedBox(), Rect());
}

TEST_F(SceneText, AnUnchangedLabelIsLaidOutOnceEvenBeyondItsOwnersSlots)
{
    WorldText text;
    const auto layoutsFor = [&](int labels) {
        text.BeginWorldTextFrame();
        for (int i = 0; i < labels; ++i) {
            const std::string line = std::to_string(i);
            // Two owners share the labels, ten each when there are 20.
            text.Output({.text = line, .nFontSize = 22, .screenPoint = {100, 30 * i}, .nOwner = i % 2 ? 600 : -1});
        }
        text.EndWorldTextFrame();
        return text.GetLayoutCount();
    };
    EXPECT_EQ(layoutsFor(20), 20);
    EXPECT_EQ(layoutsFor(20), 0);
    EXPECT_EQ(layoutsFor(16), 0);
    // The frame with 16 labels let go of the four it did not show, so just those are laid out
    // again. The count covers one frame, not the object's lifetime.
    EXPECT_EQ(layoutsFor(20), 4);
}

TEST_F(SceneText, NoticesStackRiseAndFade)
{
    for (int i = 0; i < 8; ++i)
        g_W9Client->OutputNotifyAnimated(28, "<color=red>+100<color> exp", 300, 0x00FF00, 200);
    const auto notices = Notices();
    ASSERT_EQ(notices.size(), 8u);
    EXPECT_EQ(notices[0]->m_quads.front().color, kRed);
    EXPECT_EQ(notices[0]->m_quads.back().color, kGreen);

    StepLongFrame(0.1);
    const float early = notices[0]->GetPosition().y;
    // Time now stands at 0.75 seconds: the notices have risen but are not fading yet.
    StepSeconds(0.65);
    EXPECT_EQ(notices[0]->GetOpacity(), 255);
    EXPECT_EQ(notices[0]->GetBoundingBox().GetCenter().x, 800);
    // Each notice stands 40 below the one before, down to six steps; the eighth shares the place
    // of the seventh.
    for (const auto& [index, steps] : {std::pair{1, 1}, {6, 6}, {7, 6}})
        EXPECT_NEAR(notices[index]->GetPosition().y, notices[0]->GetPosition().y - 40 * steps, 0.01) << index;

    StepSeconds(0.65);
    EXPECT_NEAR(notices[0]->GetOpacity(), 128, 8);
    StepSeconds(0.55);
    // The heights fit a rise of 200 from 420 over two seconds that slows towards its end: after
    // 0.1 seconds it is 200 * (1 - 0.95^3) = 28.5, which gives 448.5. At 1.95 seconds the notice
    // has all but reached 620, and just after two it is removed.
    EXPECT_NEAR(early, 448.5, 0.1);
    EXPECT_NEAR(notices[0]->GetPosition().y, 620, 0.1);
    StepSeconds(0.1);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(SceneText, TextBitmapsAreConvertedOnceAndEvictedWhenIdle)
{
    TextBitmapCache& cache = g_W9Client->GetTextBitmaps();
    const std::string key = TextBitmapCache::GenerateTextCacheKey(12, "abc", {1, 2, 3}, 14);
    EXPECT_EQ(key, "text_CECBCE17C903948AFEBA858DF7BD9A0C");
    // Two pixels of 0x12F8 and a transparent one.
    const uint8_t pixels[] = {0xF8, 0x12, 0xF8, 0x12, 0, 0};
    // Formats other than the four-bit one are refused, and nothing is stored for the key.
    EXPECT_EQ(cache.ConvertRGBAtoFrameData(key, PixelFormat::Rgba8888, 3, 1, pixels), nullptr);

    const FrameData* frame = cache.ConvertRGBAtoFrameData(key, PixelFormat::Rgba4444, 3, 1, pixels);
    ASSERT_NE(frame, nullptr);
    // A run is its length, its alpha and then a palette index for each pixel: two pixels with
    // alpha 0x88 and index 0, then one transparent pixel that needs no index.
    EXPECT_EQ(frame->sprPacked, (Bytes{2, 0x88, 0, 0, 1, 0}));
    // Each four-bit part is doubled into a byte, so 1, 2, F, 8 become 0x11, 0x22, 0xFF, 0x88.
    EXPECT_TRUE(std::ranges::equal(frame->palRGBA.first(4), Bytes{0x11, 0x22, 0xFF, 0x88}));

    StepSeconds(1.5);
    // Asking again counts as use and restarts the idle time. The entry is therefore still there
    // 1.5 seconds later and gone after 3; reading the count does not prolong its life.
    EXPECT_EQ(cache.ConvertRGBAtoFrameData(key, PixelFormat::Rgba4444, 3, 1, pixels), frame);
    StepSeconds(1.5);
    EXPECT_EQ(cache.GetCount(), 1u);
    StepSeconds(1.5);
    EXPECT_EQ(cache.GetCount(), 0u);
}

TEST_F(SceneText, TheDrawingSurfaceMakesEachTextBitmapOnce)
{
    TextBitmapCache& cache = g_W9Client->GetTextBitmaps();
    const W9ClientUi& surface = W9ClientUi::getInstance();
    surface.OutputText(12, "", 0, 0, kRedText);
    EXPECT_EQ(cache.GetCount(), 0u);

    surface.OutputText(12, "abc", 10, 20, kRedText);
    // Size, text and colour make up the key but the place does not, so drawing the text elsewhere
    // finds the same bitmap, while another colour adds a second one.
    const std::string key = TextBitmapCache::GenerateTextCacheKey(12, "abc", kRed, 12);
    const FrameData* frame = cache.Find(key);
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(frame->W, 0);
    EXPECT_FALSE(frame->sprPacked.empty());

    // Used again within two seconds of each other, it outlives the clean-ups and is never made again.
    for (int i = 0; i < 3; ++i) {
        StepSeconds(1.5);
        surface.OutputText(12, "abc", 30, 40, kRedText);
    }
    EXPECT_EQ(cache.GetCount(), 1u);
    EXPECT_EQ(cache.Find(key), frame);
    surface.OutputText(12, "abc", 0, 0, 0x00FF00);
    EXPECT_EQ(cache.GetCount(), 2u);
}

} // namespace

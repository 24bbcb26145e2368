/*
 * Draws small scenes and compares single pixels with colours worked out by hand. Most tests fill
 * the fixture's scene and capture the screen; others draw into a render texture between `Begin`
 * and `End` and read it back. Scene points count y upwards, while images read back count rows from
 * the top. Drawing is queued and batched, so several tests change a texture, clear or uniform
 * while something still waits, and others count draw calls and live textures.
 */
#include "host/render/Mesh.h"
#include "host/render/RenderTexture.h"
#include "host/render/Renderer.h"
#include "host/render/TextureCache.h"
#include "host/scene/ClipNode.h"
#include "host/scene/ColorLayer.h"
#include "host/scene/DrawNode.h"
#include "host/scene/Label.h"
#include "host/scene/ProgressBar.h"
#include "tests/support/HostFixture.h"

#include <functional>

using namespace host;

namespace {

class Drawing : public HostFixture {
protected:
    explicit Drawing(int windowWidth = 800, int windowHeight = 600) : HostFixture(windowWidth, windowHeight) {}

    static ColorLayer* AddBox(Node& parent, const Rect& area, Color color, int zOrder = 0)
    {
        auto* box = parent.CreateChild<ColorLayer>(color, area.GetSize());
        box->SetPosition(area.GetOrigin());
        box->SetZOrder(zOrder);
        return box;
    }

    static Sprite* AddSprite(Node& parent, const Rect& area, const SpriteFrame& frame)
    {
        auto* sprite = parent.CreateChild<Sprite>(frame);
        // With a zero anchor the position is the lower left corner, so `area` is exactly what the
        // sprite covers.
        sprite->SetAnchor({});
        sprite->SetPosition(area.GetOrigin());
        sprite->SetContentSize(area.GetSize());
        return sprite;
    }

    static SpriteFrame Whole(const Image& image)
    {
        const auto texture = Texture::Create(image);
        // Nearest filtering keeps each texel a flat block when it is enlarged, so a point well
        // inside a block has its exact colour.
        texture->SetFilter(Filter::Nearest);
        return {texture, {0, 0, image.width, image.height}};
    }

    static void ExpectPixel(const Image& screen, Vec2 point, Color color, int tolerance = 2)
    {
        // The default tolerance leaves room for rounding in blends; tests of exact copies pass 0.
        EXPECT_TRUE(ColorNear(PixelAt(screen, point), color, tolerance)) << "at " << testing::PrintToString(point);
    }
    static void ExpectPixels(std::initializer_list<std::pair<Vec2, Color>> expected)
    {
        // One capture serves all the points, so they are judged on the same frame.
        const Image screen = Capture();
        for (const auto& [point, color] : expected)
            ExpectPixel(screen, point, color);
    }

    // Rows are given from the top: red and green above, blue and yellow below. Drawn at 100 by 100
    // from the origin, red is found at (25, 75) and yellow at (75, 25).
    const Image m_corners{2, 2, {kRed, kGreen, kBlue, kYellow}};
};

/// A world unit is a pixel.
class DrawingOneToOne : public Drawing {
protected:
    DrawingOneToOne() : Drawing(1600, 900) {}
};

} // namespace

TEST_F(Drawing, OrderIsZThenInsertionWithNegativeZBehindTheParent)
{
    Node* parent = AddBox(Scene(), {0, 0, 100, 100}, kWhite);
    // Reaches from x 50 to 150. The white parent hides it up to 100, so (75, 10) is white and
    // (125, 10) is red.
    AddBox(*parent, {50, 0, 100, 20}, kRed, -1);
    AddBox(*parent, {0, 50, 20, 20}, kGreen, 2);
    AddBox(*parent, {0, 50, 40, 20}, kYellow, 1);
    // Has the same z as the yellow box but comes later, so it covers yellow up to x 30 and leaves
    // it visible from 30 to 40. Green, added before both, still wins up to 20 through its higher
    // z.
    AddBox(*parent, {0, 50, 30, 20}, kBlue, 1);
    // Would cover everything in red if it were drawn.
    AddBox(*parent, {0, 0, 100, 100}, kRed, 9)->SetSkipDrawing(true);
    ExpectPixels({{{75, 10}, kWhite}, {{125, 10}, kRed}, {{10, 60}, kGreen}, {{25, 60}, kBlue}, {{35, 60}, kYellow}});
}

TEST_F(Drawing, BlendsAreNormalScreenAndCopy)
{
    AddBox(Scene(), {0, 0, 300, 100}, {100, 200, 0});
    const SpriteFrame frame = Whole({1, 1, {{200, 100, 50, 128}}});
    AddSprite(Scene(), {0, 0, 100, 100}, frame);
    AddSprite(Scene(), {100, 0, 100, 100}, frame)->SetBlend(kBlendScreen);
    AddSprite(Scene(), {200, 0, 100, 100}, frame)->SetBlend(kBlendCopy);
    // With alpha 128, about half, the normal blend gives red 200 / 2 + 100 / 2 = 150. Screen
    // ignores alpha here: 200 + 100 * (1 - 200 / 255) = 222. Copy puts the sprite's colour down as
    // it is.
    ExpectPixels({{{50, 50}, {150, 150, 25}}, {{150, 50}, {222, 222, 50}}, {{250, 50}, {200, 100, 50}}});
}

TEST_F(Drawing, PlainColoursComeOutAsAProgramOfTheirOwnDrawsThem)
{
    // The colour alone, as a program of its own drew it, over the same background.
    const RefPtr<Shader> plain = Shader::Create(R"(
        varying vec4 v_fragmentColor;
        void main() { gl_FragColor = v_fragmentColor; })");
    const SpriteFrame background = Whole({1, 1, {{90, 160, 230, 255}}});
    // An opaque colour, a half transparent one, one that barely shows and a translucent black,
    // chosen so that differences in rounding would appear.
    const std::array<Color, 4> colors{Color{1, 127, 254, 255}, {200, 13, 77, 128}, {255, 255, 255, 3}, {0, 0, 0, 80}};
    // Each colour gets a column 100 wide over the same background: the plain box in the lower
    // half, and in the upper half a white sprite tinted alike and drawn by the separate program.
    for (size_t i = 0; i < colors.size(); ++i) {
        const float x = 100.0f * static_cast<float>(i);
        AddSprite(Scene(), {x, 0, 100, 200}, background);
        AddBox(Scene(), {x, 0, 100, 100}, colors[i]);
        Sprite* reference = AddSprite(Scene(), {x, 100, 100, 100}, Whole({1, 1, {kWhite}}));
        reference->SetColor(colors[i]);
        reference->SetOpacity(colors[i].a);
        reference->SetShader(plain);
    }
    const Image screen = Capture();
    EXPECT_EQ(PixelAt(screen, {50, 50}), (Color{1, 127, 254, 255}));
    for (size_t i = 0; i < colors.size(); ++i) {
        const float x = 100.0f * static_cast<float>(i) + 50;
        // Compared without tolerance, since even a difference of one step would be a visible seam
        // between the two ways of drawing.
        EXPECT_EQ(PixelAt(screen, {x, 50}), PixelAt(screen, {x, 150})) << testing::PrintToString(colors[i]);
    }
}

TEST_F(Drawing, SpritesShowTheTopRowFirstAndFlipTintAndShade)
{
    const SpriteFrame frame = Whole(m_corners);
    AddSprite(Scene(), {0, 0, 100, 100}, frame);
    // Mirrored, so the upper left quarter, at (125, 75), shows the green of the upper right.
    AddSprite(Scene(), {100, 0, 100, 100}, frame)->SetFlippedX(true);
    // A tint multiplies: yellow (255, 255, 0) times green leaves green at (275, 25), and red would
    // turn black.
    AddSprite(Scene(), {200, 0, 100, 100}, frame)->SetColor(kGreen);
    // Given one source only, `Shader::Create` takes it as the fragment program. Swapping red and
    // blue turns the red corner blue, which shows that this program did the drawing.
    AddSprite(Scene(), {300, 0, 100, 100}, frame)->SetShader(Shader::Create(R"(
        varying vec2 v_texCoord;
        uniform sampler2D u_tex0;
        void main() { gl_FragColor = texture2D(u_tex0, v_texCoord).bgra; })"));
    // A sprite without a texture draws nothing, so the background stays black there.
    AddSprite(Scene(), {400, 0, 100, 100}, frame)->SetTexture(nullptr);
    ExpectPixels({{{25, 75}, kRed},
                  {{75, 25}, kYellow},
                  {{125, 75}, kGreen},
                  {{275, 25}, kGreen},
                  {{325, 75}, kBlue},
                  {{450, 50}, kBlack}});
    EXPECT_FALSE(Shader::Create("void main() { nonsense }"));
}

TEST_F(DrawingOneToOne, LinearPicturesShowTheirTexelsWhereTheyLandTexelForTexelAndBlendWhereTheyDoNot)
{
    const auto texture = Texture::Create(m_corners);
    // The filter is left as created; the last check confirms that it is linear and that exact
    // copies have not changed it.
    const SpriteFrame frame{texture, {0, 0, 2, 2}};
    AddSprite(Scene(), {10, 10, 2, 2}, frame);
    AddSprite(Scene(), {20, 10, 2, 2}, frame)->SetFlippedX(true);
    AddSprite(Scene(), {30, 10, 4, 2}, frame);
    // Half a pixel off, and placed between sprites that land exactly, so the choice between
    // copying and blending has to be made for each sprite and not for the texture.
    AddSprite(Scene(), {40.5f, 10, 2, 2}, frame);
    AddSprite(Scene(), {50, 10, 2, 2}, frame);
    AddSprite(Scene(), {60, 10.5f, 2, 2}, frame);

    const Image screen = Capture();
    // No tolerance here: where one texel falls on one pixel, linear filtering must not soften
    // anything.
    for (const auto& [point, color] : {std::pair{Vec2(10.5f, 11.5f), kRed},
                                       {Vec2(11.5f, 11.5f), kGreen},
                                       {Vec2(10.5f, 10.5f), kBlue},
                                       {Vec2(11.5f, 10.5f), kYellow},
                                       {Vec2(20.5f, 11.5f), kGreen},
                                       {Vec2(21.5f, 10.5f), kBlue},
                                       {Vec2(50.5f, 11.5f), kRed},
                                       {Vec2(51.5f, 10.5f), kYellow}})
        ExpectPixel(screen, point, color, 0);
    // Stretched, or between pixels, a pixel blends the texels around it.
    ExpectPixel(screen, {31.5f, 11.5f}, {191, 64, 0});
    // This pixel's centre is exactly 1 texel into the picture, midway between red and green.
    ExpectPixel(screen, {41.5f, 11.5f}, {128, 128, 0});
    // The same half step taken upwards mixes red with the blue below it.
    ExpectPixel(screen, {60.5f, 11.5f}, {128, 0, 128});
    EXPECT_EQ(texture->GetFilter(), Filter::Linear);
}

TEST_F(DrawingOneToOne, ARenderTexturesPictureCopiedTexelForTexelKeepsItsPixelsUprightAndMirrored)
{
    const auto target = RenderTexture::Create(2, 2);
    ASSERT_TRUE(target);
    Sprite picture(Whole(m_corners));
    picture.SetAnchor({});
    // Copying avoids blending with the transparent clear, so the target holds the picture's exact
    // colours.
    picture.SetBlend(kBlendCopy);
    target->Begin(kTransparent);
    picture.Visit(Renderer::Get(), {});
    target->End();

    const SpriteFrame frame{target->GetTexture(), {0, 0, 2, 2}};
    const auto addCopy = [&](float x, bool flipX, bool flipY) {
        Sprite* sprite = AddSprite(Scene(), {x, 10, 2, 2}, frame);
        sprite->SetBlend(kBlendCopy);
        sprite->SetFlippedX(flipX);
        sprite->SetFlippedY(flipY);
    };
    // A render texture stores its rows the other way up, so the copy flipped in y is the upright
    // one. The unflipped copy at 20 shows blue in its upper left corner, and the one at 30 is
    // upright but mirrored, with green there.
    addCopy(10, false, true);
    addCopy(20, false, false);
    addCopy(30, true, true);
    // Scaled, it is drawn and smoothed.
    Sprite* scaled = AddSprite(Scene(), {40, 10, 4, 2}, frame);
    scaled->SetBlend(kBlendCopy);
    scaled->SetFlippedY(true);

    const Image screen = Capture();
    for (const auto& [point, color] : {std::pair{Vec2(10.5f, 11.5f), kRed},
                                       {Vec2(11.5f, 11.5f), kGreen},
                                       {Vec2(10.5f, 10.5f), kBlue},
                                       {Vec2(11.5f, 10.5f), kYellow},
                                       {Vec2(20.5f, 11.5f), kBlue},
                                       {Vec2(21.5f, 10.5f), kGreen},
                                       {Vec2(30.5f, 11.5f), kGreen},
                                       {Vec2(31.5f, 10.5f), kBlue}})
        ExpectPixel(screen, point, color, 0);
    // The same blend as for an ordinary texture: three quarters red and one quarter green.
    ExpectPixel(screen, {41.5f, 11.5f}, {191, 64, 0});
}

TEST_F(DrawingOneToOne, AClearIsMadeBeforeWhatFollowsItUnlessACopyReplacesEveryPixel)
{
    const auto source = RenderTexture::Create(4, 4);
    const auto target = RenderTexture::Create(4, 4);
    ASSERT_TRUE(source && target);
    source->Begin(kGreen);
    source->End();
    Renderer& renderer = Renderer::Get();
    // Each case starts from a target left red, so that a clear that is lost shows.
    const auto paint = [&](Color clear, const std::function<void()>& draw) {
        target->Begin(kRed);
        target->End();
        target->Begin(clear);
        draw();
        target->End();
        return target->ReadPixels();
    };
    const auto copy = [&](const Rect& area) {
        Sprite sprite(SpriteFrame{source->GetTexture(), {0, 0, area.width, area.height}});
        sprite.SetAnchor({});
        sprite.SetPosition(area.GetOrigin());
        sprite.SetBlend(kBlendCopy);
        sprite.Visit(renderer, {});
    };
    const auto rowOf = [](const Image& image, int y) {
        std::vector<Color> row;
        for (int x = 0; x < image.width; ++x)
            row.push_back(image.At(x, y));
        return row;
    };

    // With nothing drawn after it, the clear must still take place.
    EXPECT_EQ(paint(kBlue, [] {}).At(1, 1), kBlue);
    // The copy covers all 4 by 4 pixels, so the blue clear makes no difference and may be left
    // out.
    const Image whole = paint(kBlue, [&] { copy({0, 0, 4, 4}); });
    EXPECT_EQ(whole.At(0, 0), kGreen);
    EXPECT_EQ(whole.At(3, 3), kGreen);
    // Covers only the lower two rows. Rows are read from the top, so row 0 keeps the blue of the
    // clear and row 3 is green.
    const Image part = paint(kBlue, [&] { copy({0, 0, 4, 2}); });
    EXPECT_EQ(rowOf(part, 0), std::vector(4, kBlue));
    EXPECT_EQ(rowOf(part, 3), std::vector(4, kGreen));
    // Clipped, the copy covers less than the clear did.
    const Image clipped = paint(kBlue, [&] {
        // Leaves just the lowest row open, which is row 3 when read back. A full-size copy then
        // must not count as replacing every pixel.
        renderer.PushClipRect({0, 0, 4, 1});
        copy({0, 0, 4, 4});
        renderer.PopClipRect();
    });
    EXPECT_EQ(rowOf(clipped, 0), std::vector(4, kBlue));
    EXPECT_EQ(rowOf(clipped, 3), std::vector(4, kGreen));
    // A clear inside a clip keeps to it; one left waiting while another target is drawn is made first.
    const Image inClip = paint(kBlue, [&] {
        renderer.PushClipRect({0, 0, 4, 1});
        target->Begin(kYellow);
        renderer.PopClipRect();
    });
    EXPECT_EQ(rowOf(inClip, 0), std::vector(4, kBlue));
    EXPECT_EQ(rowOf(inClip, 3), std::vector(4, kYellow));
    // The blue clear is still waiting when `source` is drawn, and it has to reach `target` and not
    // the other texture.
    const Image nested = paint(kBlue, [&] {
        source->Begin(kGreen);
        source->End();
    });
    EXPECT_EQ(nested.At(2, 2), kBlue);
}

TEST_F(Drawing, ARenderTexturesPixelsAreGivenAndReadBackAsRedGreenBlueAlpha)
{
    // However the driver is asked to store them.
    const auto target = RenderTexture::Create(3, 1);
    ASSERT_TRUE(target);
    // All four channels differ, so a swap of red and blue, or a lost alpha, cannot go unnoticed.
    const std::array<Color, 2> pixels{Color{200, 100, 50, 255}, Color{10, 20, 30, 40}};
    target->Begin(kYellow);
    target->End();
    // Writes two pixels from x 1 on, so pixel 0 keeps the yellow of the clear.
    EXPECT_TRUE(target->GetTexture()->Update(1, 0, 2, 1, std::as_bytes(std::span(pixels))));
    const Image read = target->ReadPixels();
    EXPECT_EQ(read.At(0, 0), kYellow);
    EXPECT_EQ(read.At(1, 0), pixels[0]);
    EXPECT_EQ(read.At(2, 0), pixels[1]);
}

TEST_F(Drawing, OddWidthTexturesUploadAndUpdateWithinTheirBounds)
{
    // One hexadecimal digit per channel, with red first and alpha last: 0xF00F is opaque red. A
    // row of three pixels takes 6 bytes, which is no multiple of 4, so an upload that assumed rows
    // padded to 4 bytes would read the second row from the wrong place and run past the end.
    const std::array<uint16_t, 6> pixels{0xF00F, 0xF00F, 0xF00F, 0x0F0F, 0x0F0F, 0x00FF};
    const auto bytes = std::as_bytes(std::span(pixels));
    const auto texture = Texture::Create(PixelFormat::Rgba4444, 3, 2, bytes);
    texture->SetFilter(Filter::Nearest);
    AddSprite(Scene(), {0, 0, 300, 200}, {texture, {0, 0, 3, 2}});
    // The last two bytes are the blue pixel 0x00FF, which goes into the middle of the top row and
    // shows at (150, 150).
    EXPECT_TRUE(texture->Update(1, 0, 1, 1, bytes.last(2)));
    ExpectPixels({{{50, 150}, kRed}, {{150, 150}, kBlue}, {{50, 50}, kGreen}, {{250, 50}, kBlue}});

    // Columns 2 and 3 are asked for, and the texture ends at column 2.
    EXPECT_FALSE(texture->Update(2, 0, 2, 1, bytes));
    // One byte short of the 12 that 3 by 2 pixels need.
    EXPECT_FALSE(texture->Update(0, 0, 3, 2, bytes.first(11)));
    // Four bytes a pixel would take 24 bytes, and only 12 are given.
    EXPECT_FALSE(Texture::Create(PixelFormat::Rgba8888, 3, 2, bytes));
    EXPECT_FALSE(Texture::Create(PixelFormat::Rgba4444, 4097, 1));
}

TEST_F(DrawingOneToOne, ABlankTextureIsTransparentWhereATextureOfTheSameSizeWasFreed)
{
    constexpr int kSide = 64;
    for (const auto& [format, bytesPerPixel] : {std::pair{PixelFormat::Rgba4444, 2}, {PixelFormat::Rgba8888, 4}}) {
        // Freed first, so that storage which the driver hands out again uncleared would show its white.
        const std::vector<std::byte> white(static_cast<size_t>(kSide * kSide * bytesPerPixel), std::byte{0xFF});
        // The white texture is a temporary, so it is freed at the end of this statement, just
        // before the blank one asks for storage of the same size.
        ASSERT_TRUE(Texture::Create(format, kSide, kSide, white));
        const auto blank = Texture::Create(format, kSide, kSide);
        ASSERT_TRUE(blank);
        const auto target = RenderTexture::Create(kSide, kSide);
        ASSERT_TRUE(target);
        Sprite sprite(SpriteFrame{blank, {0, 0, kSide, kSide}});
        sprite.SetAnchor({});
        sprite.SetBlend(kBlendCopy);
        // The copy blend replaces this red even with transparent pixels, so any red or white left
        // over lowers the count below 64 * 64 = 4096.
        target->Begin(kRed);
        sprite.Visit(Renderer::Get(), {});
        target->End();
        const Image pixels = target->ReadPixels();
        EXPECT_EQ(std::ranges::count(pixels.pixels, kTransparent), kSide * kSide);
    }
}

TEST_F(Drawing, ATextureGrownTallerKeepsItsPixelsAndDrawsWhatWasQueuedFromItBefore)
{
    // Red, green and blue over yellow, white and a clear pixel.
    const std::array<uint16_t, 6> pixels{0xF00F, 0x0F0F, 0x00FF, 0xFF0F, 0xFFFF, 0x0000};
    const auto texture = Texture::Create(PixelFormat::Rgba4444, 3, 2, std::as_bytes(std::span(pixels)));
    ASSERT_TRUE(texture);
    texture->SetFilter(Filter::Nearest);
    // Taken after the texture was made, so the later difference holds just its growth and the
    // render target.
    const RenderStats before = Renderer::Get().GetStats();
    const auto target = RenderTexture::Create(3, 8);
    ASSERT_TRUE(target);
    Sprite queued(SpriteFrame{texture, {0, 0, 3, 2}});
    // Asks for 4 rows of a texture that still has 2; it is drawn only after the growth.
    Sprite whole(SpriteFrame{texture, {0, 0, 3, 4}});
    for (Sprite* sprite : {&queued, &whole}) {
        sprite->SetAnchor({});
        sprite->SetBlend(kBlendCopy);
    }
    whole.SetPosition(0, 4);
    target->Begin(kBlue);
    // Still waiting to be drawn when the texture grows: its coordinates are those of the former height.
    queued.Visit(Renderer::Get(), {});
    // What is queued must either be drawn first or have its coordinates adjusted. Otherwise the 2
    // rows it meant would stretch over the 4 rows of the grown texture.
    ASSERT_TRUE(texture->Grow(4));
    whole.Visit(Renderer::Get(), {});
    target->End();

    // Read back top row first: the grown texture over the one drawn before, with blue where nothing was drawn.
    const Image read = target->ReadPixels();
    const std::array<Color, 3> top{kRed, kGreen, kBlue};
    const std::array<Color, 3> second{kYellow, kWhite, kTransparent};
    for (int x = 0; x < 3; ++x) {
        for (const int y : {0, 6})
            EXPECT_EQ(read.At(x, y), top[x]) << x << ", " << y;
        for (const int y : {1, 7})
            EXPECT_EQ(read.At(x, y), second[x]) << x << ", " << y;
        // The rows added by the growth start out transparent, and the copy blend lets that replace
        // the blue.
        for (const int y : {2, 3})
            EXPECT_EQ(read.At(x, y), kTransparent) << x << ", " << y;
        for (const int y : {4, 5})
            EXPECT_EQ(read.At(x, y), kBlue) << x << ", " << y;
    }
    EXPECT_EQ(texture->GetPixelHeight(), 4);
    EXPECT_EQ(texture->GetContentSize(), Size(3, 4));
    // Growing from 2 rows to 4 adds 6 pixels of 2 bytes, so 12 bytes, to those of the target.
    EXPECT_EQ(Renderer::Get().GetStats().liveTextureBytes - before.liveTextureBytes,
              (3 * 4 - 3 * 2) * 2 + target->GetTexture()->GetByteCount());

    // The present height is accepted and changes nothing. A smaller one, one above the limit and
    // any growth of a render texture are refused.
    EXPECT_TRUE(texture->Grow(4));
    EXPECT_FALSE(texture->Grow(3));
    EXPECT_FALSE(texture->Grow(Texture::kMaxSize + 1));
    EXPECT_FALSE(target->GetTexture()->Grow(16));
    EXPECT_EQ(texture->GetPixelHeight(), 4);
}

TEST_F(Drawing, NeighbouringQuadsOfOneTextureShareADrawCall)
{
    const SpriteFrame first = Whole(m_corners);
    const SpriteFrame second = Whole(m_corners);
    // All six lie on the same spot, so their order must be kept: three of the first texture, one
    // of the second and two of the first make three runs and three draw calls.
    for (const SpriteFrame* frame : {&first, &first, &first, &second, &first, &first})
        AddSprite(Scene(), {0, 0, 10, 10}, *frame);
    Engine::Get().SetDrawingEnabled(true);
    const RenderStats before = Renderer::Get().GetStats();
    StepFrames();
    EXPECT_EQ(Renderer::Get().GetStats().drawCalls - before.drawCalls, 3u);
    EXPECT_EQ(Renderer::Get().GetStats().textureUploads, before.textureUploads);
    Scene().RemoveAllChildren();
    // Only `first` itself still refers to the texture; neither the removed sprites nor the
    // finished batches hold on to it.
    EXPECT_EQ(first.texture->GetRefCount(), 1);
}

TEST_F(Drawing, PicturesAndTextsInTurnShareTwoDrawCallsWhereTheyMeetNothingQueuedBetween)
{
    const SpriteFrame picture = Whole({1, 1, {kRed}});
    const SpriteFrame text = Whole({1, 1, {kBlue}});
    // Each text lies within its own picture and touches no other, so all pictures can be drawn
    // together before all texts without changing what is seen.
    for (int i = 0; i < 4; ++i) {
        AddSprite(Scene(), {i * 100.0f, 0, 80, 40}, picture);
        AddSprite(Scene(), {i * 100.0f + 10, 10, 60, 20}, text);
    }
    const auto countDrawCalls = [] {
        Engine::Get().SetDrawingEnabled(true);
        const RenderStats before = Renderer::Get().GetStats();
        StepFrames();
        return Renderer::Get().GetStats().drawCalls - before.drawCalls;
    };
    EXPECT_EQ(countDrawCalls(), 2u);
    ExpectPixels({{{5, 5}, kRed}, {{40, 20}, kBlue}, {{305, 35}, kRed}, {{340, 20}, kBlue}});

    // A picture over the last text waits for the texts; a text after it that meets nothing of it still joins them.
    AddSprite(Scene(), {330, 15, 20, 10}, picture);
    // Lies in the gap between the first picture, which ends at 80, and the second, which starts at
    // 100. It does not meet the picture added just before either, so it may move ahead of it, and
    // one extra draw call is enough.
    AddSprite(Scene(), {80, 0, 10, 40}, text);
    EXPECT_EQ(countDrawCalls(), 3u);
    ExpectPixels({{{340, 20}, kRed}, {{320, 20}, kBlue}, {{85, 20}, kBlue}, {{75, 20}, kRed}});
}

TEST_F(Drawing, LiveTexturesAreCountedUntilTheyGo)
{
    const RenderStats before = Renderer::Get().GetStats();
    auto wide = Texture::Create(PixelFormat::Rgba8888, 8, 4);
    auto small = Texture::Create(PixelFormat::Rgba4444, 2, 2);
    // A refused texture must not be counted.
    EXPECT_FALSE(Texture::Create(PixelFormat::Rgba4444, 4097, 1));
    EXPECT_EQ(Renderer::Get().GetStats().liveTextures, before.liveTextures + 2);
    // 8 * 4 pixels of 4 bytes and 2 * 2 pixels of 2 bytes make 128 + 8 bytes.
    EXPECT_EQ(Renderer::Get().GetStats().liveTextureBytes, before.liveTextureBytes + 8 * 4 * 4 + 2 * 2 * 2);
    wide = nullptr;
    EXPECT_EQ(Renderer::Get().GetStats().liveTextures, before.liveTextures + 1);
    EXPECT_EQ(Renderer::Get().GetStats().liveTextureBytes, before.liveTextureBytes + 8);
}

TEST_F(Drawing, RectangleClipsNest)
{
    auto* outer = Scene().CreateChild<ClipRectNode>(Rect(0, 0, 100, 100));
    // Scales the clip as well: it now covers 200 by 200 scene units.
    outer->SetScale(2);
    // Scaled, the inner clip runs from 100 to 300, and the outer one cuts it at 200. Red therefore
    // shows at (150, 150) but not at 90 or 210.
    AddBox(*outer->CreateChild<ClipRectNode>(Rect(50, 50, 100, 100)), {0, 0, 500, 500}, kRed);
    AddBox(*outer, {0, 0, 500, 20}, kGreen);
    // Drawn after both clips and outside them, so it fails to show if a clip is left on.
    AddBox(Scene(), {300, 300, 50, 50}, kBlue);
    ExpectPixels({{{150, 150}, kRed},
                  {{90, 150}, kBlack},
                  {{210, 150}, kBlack},
                  {{190, 20}, kGreen},
                  {{210, 20}, kBlack},
                  {{320, 320}, kBlue}});
}

TEST_F(Drawing, StencilClipsNestInvertAndLeaveNoTrace)
{
    const auto disc = [](float radius) {
        auto shape = MakeRef<DrawNode>();
        // The shape clips although its colour is fully transparent, since without an alpha
        // threshold only what it covers counts.
        shape->FillCircle({200, 200}, radius, 32, kTransparent);
        return shape;
    };
    auto* hole = Scene().CreateChild<ClipNode>(disc(150))->CreateChild<ClipNode>(disc(50));
    // Inverting the inner clip leaves a ring between the radii 50 and 150. (300, 200) is 100 from
    // the centre and red; (330, 330) is about 184 away and stays black.
    hole->SetInverted(true);
    AddBox(*hole, {0, 0, 1600, 1200}, kRed);

    // Gives the stencil sprite a parent outside the scene, so it is not drawn as a picture in its
    // own right.
    Node holder;
    auto* byAlpha = Scene().CreateChild<ClipNode>(
        AddSprite(holder, {500, 0, 200, 100}, Whole({2, 1, {kWhite.WithAlpha(10), kWhite}})));
    // The left half has alpha 10 / 255, about 0.04, and is cut away; the opaque right half lets
    // the green through.
    byAlpha->SetAlphaThreshold(0.5f);
    AddBox(*byAlpha, {0, 0, 1600, 1200}, kGreen);
    ExpectPixels(
        {{{200, 200}, kBlack}, {{300, 200}, kRed}, {{330, 330}, kBlack}, {{550, 50}, kBlack}, {{650, 50}, kGreen}});
}

TEST_F(Drawing, ARenderTextureIsFilledInsideATimerAndShownUpright)
{
    const auto target = RenderTexture::Create(200, 100);
    target->SetPosition(500, 500);
    Scene().AttachChild(target);
    // Timers run apart from the drawing of the scene, so `Begin` and `End` must work there and
    // leave the later drawing undisturbed.
    Scene().ScheduleOnce("paint", 0, [&](float) {
        target->Begin(kBlue);
        // The sprite and its texture are gone before End.
        AddSprite(*MakeRef<Node>(), {0, 50, 100, 50}, Whole({1, 1, {kRed}}))
            ->Visit(Renderer::Get(), Affine::Translation({100, 0}));
        target->End();
    });
    StepFrames();
    // The sprite is moved to the upper right quarter of the 200 by 100 target, and row 10 from the
    // top lies in that quarter.
    EXPECT_EQ(target->ReadPixels().At(150, 10), kRed);
    ExpectPixels({{{550, 525}, kRed}, {{550, 475}, kBlue}, {{450, 525}, kBlue}, {{390, 500}, kBlack}});
}

TEST_F(Drawing, TriangleCommandsKeepZAndBindSeveralSamplers)
{
    // Carries z over to the fragment program as a texture slot, so a vertex whose z was dropped
    // would pick slot 0.
    const auto shader = Shader::Create(R"(
        attribute vec4 a_position;
        uniform mat4 u_MVPMatrix;
        varying float v_slot;
        void main() { gl_Position = u_MVPMatrix * vec4(a_position.xy, 0.0, 1.0); v_slot = a_position.z; })",
                                       R"(
        varying float v_slot;
        uniform sampler2D u_tex0, u_tex7;
        void main() { gl_FragColor = v_slot < 6.5 ? texture2D(u_tex0, vec2(0.5)) : texture2D(u_tex7, vec2(0.5)); })");
    const SpriteFrame red = Whole({1, 1, {kRed}});
    const SpriteFrame green = Whole({1, 1, {kGreen}});
    // Slots 1 to 6 are empty on purpose: the green texture must still be bound to slot 7 and not
    // moved up.
    const std::array<Texture*, 8> textures{red.texture, {}, {}, {}, {}, {}, {}, green.texture};
    const std::array<Vertex, 6> vertices{{{0, 0, 0}, {20, 0, 0}, {0, 20, 0}, {20, 0, 7}, {40, 0, 7}, {20, 20, 7}}};
    const std::array<uint16_t, 6> indices{0, 1, 2, 3, 4, 5};

    const auto target = RenderTexture::Create(40, 20);
    target->Begin();
    // Queued through the ordinary path first, so the triangles have to come out on top of it. The
    // corner that they do not cover, at (38, 2), stays blue.
    Renderer::Get().DrawQuad(MakeQuad({0, 0, 40, 20}, kBlue), {}, nullptr);
    Renderer::Get().DrawTriangles({.vertices = vertices, .indices = indices, .textures = textures, .shader = shader});
    target->End();
    const Image image = target->ReadPixels();
    // Row 17 from the top is about 2 units above the bottom edge, where both triangles are wide.
    EXPECT_EQ(image.At(2, 17), kRed);
    EXPECT_EQ(image.At(22, 17), kGreen);
    EXPECT_EQ(image.At(38, 2), kBlue);
}

TEST_F(Drawing, AUniformSetByNameOrByItsLocationHoldsForWhatIsDrawnAfterIt)
{
    const auto shader = Shader::Create(R"(
        uniform vec4 u_fill;
        void main() { gl_FragColor = u_fill; })");
    ASSERT_TRUE(shader);
    const int location = shader->GetUniformLocation("u_fill");
    EXPECT_GE(location, 0);
    EXPECT_EQ(shader->GetUniformLocation("u_none"), -1);

    const auto target = RenderTexture::Create(30, 10);
    target->Begin();
    shader->SetUniform("u_fill", std::array{1.0f, 0.0f, 0.0f, 1.0f});
    Renderer::Get().DrawQuad(MakeQuad({0, 0, 10, 10}, kWhite), {}, nullptr, kBlendNormal, shader);
    // The first quad may still be queued at this point, and it must come out red all the same.
    shader->SetUniform(location, std::array{0.0f, 0.0f, 1.0f, 1.0f});
    Renderer::Get().DrawQuad(MakeQuad({10, 0, 10, 10}, kWhite), {}, nullptr, kBlendNormal, shader);
    // One that the program does not have changes nothing.
    shader->SetUniform(-1, std::array{0.0f, 1.0f, 0.0f, 1.0f});
    Renderer::Get().DrawQuad(MakeQuad({20, 0, 10, 10}, kWhite), {}, nullptr, kBlendNormal, shader);
    target->End();
    const Image image = target->ReadPixels();
    EXPECT_EQ(image.At(5, 5), kRed);
    EXPECT_EQ(image.At(15, 5), kBlue);
    EXPECT_EQ(image.At(25, 5), kBlue);
}

TEST_F(Drawing, MeshesAreDepthTestedAndTakeNewVertices)
{
    const auto triangle = [](float z, Color color) {
        // With its corners at 0 and 40 the triangle covers the whole 16 by 16 target, and (8, 8)
        // is well inside it.
        auto mesh = Mesh::Create(std::array{0.0f, 0.0f, z, 0.0f, 40.0f, z, 40.0f, 0.0f, z}, {},
                                 std::array<uint16_t, 3>{0, 1, 2});
        mesh->SetTexture(Whole({1, 1, {color}}).texture);
        return mesh;
    };
    Model model;
    model.AddMesh(triangle(10, kRed));
    // Drawn after the red one but behind it, as the larger z is nearer. Red at 10 therefore beats
    // green at 5.
    model.AddMesh(triangle(5, kGreen));
    const auto target = RenderTexture::Create(16, 16, DepthStencil::Yes);
    const auto render = [&] {
        target->Begin(kTransparent);
        model.Draw(Renderer::Get(), {});
        target->End();
        return target->ReadPixels().At(8, 8);
    };
    EXPECT_EQ(render(), kRed);
    // Moves the red triangle to z 1, behind the green one, so the picture changes only if the new
    // vertices reach the drawing.
    EXPECT_TRUE(model.GetMeshes()[0]->SetVertices(triangle(1, kRed)->GetVertices()));
    EXPECT_EQ(render(), kGreen);
    // Three vertices allow the indices 0 to 2, so index 3 is refused.
    EXPECT_FALSE(Mesh::Create(std::array<float, 9>{}, {}, std::array<uint16_t, 3>{0, 1, 3}));
}

TEST_F(Drawing, ShapesAndProgressBarsCoverWhatTheyShould)
{
    auto* shapes = Scene().CreateChild<DrawNode>(10.0f);
    // Only the outline is drawn, with the width given to the node: (97, 97) lies on the line and
    // (150, 150) in the empty middle.
    shapes->DrawRect({100, 100}, {200, 200}, kRed);
    shapes->DrawCircle({400, 150}, 50, 32, kGreen);
    // The ends are round with radius 30. (675, 150) is 25 past the end and covered, while (675,
    // 175) is about 35 away and not.
    shapes->DrawSegment({550, 150}, {650, 150}, 30, kBlue);
    auto* bar = Scene().CreateChild<ProgressBar>(MakeRef<Sprite>(Whole(m_corners)));
    bar->SetContentSize({400, 100});
    bar->SetPosition(200, 450);
    // The bar spans x 0 to 400 and is filled to 300. The picture is cut off there, not squeezed:
    // its colours still change at 200, so 190 is red and 290 green.
    bar->SetPercent(75);
    ExpectPixels({{{97, 97}, kRed},
                  {{150, 150}, kBlack},
                  {{450, 150}, kGreen},
                  {{400, 150}, kBlack},
                  {{675, 150}, kBlue},
                  {{675, 175}, kBlack},
                  {{190, 475}, kRed},
                  {{290, 475}, kGreen},
                  {{310, 475}, kBlack}});
}

TEST_F(Drawing, LabelsWrapAndShowFillOutlineAndShadow)
{
    auto* label = Scene().CreateChild<Label>("Chào mừng người mới", 60.0f);
    label->SetPosition(800, 600);
    const Size oneLine = label->GetContentSize();
    // Too narrow for one line, so the words wrap onto two. A height of 0 lets the label grow as
    // tall as it needs.
    label->SetDimensions({oneLine.width * 0.6f, 0});
    EXPECT_EQ(label->GetContentSize().height, 2 * oneLine.height);

    label->SetAlignment(HAlign::Center);
    label->SetTextColor(kYellow);
    label->SetOutline(kRed, 4);
    // The shadow keeps its own colour over the yellow and red of the text.
    label->SetShadow(kBlue, {8, -8});
    // Lies behind the text, so that its colours are not judged against the black background.
    AddBox(Scene(), {400, 400, 800, 400}, kGray, -1);
    const Image screen = Capture();
    const auto countInBox = [&](Color color) {
        int count = 0;
        // Samples every second unit inside the box and counts exact matches only, so pixels
        // blended at the edges of letters do not add to a colour's count.
        for (int y = 410; y < 790; y += 2) {
            for (int x = 410; x < 1190; x += 2)
                count += PixelAt(screen, {x, y}) == color;
        }
        return count;
    };
    for (const Color color : {kYellow, kRed, kBlue})
        EXPECT_GT(countInBox(color), 200) << testing::PrintToString(color);
    SaveScreenshot("host-label");
}

TEST_F(Drawing, TheCacheLoadsSheetsAndPurgesWhatNobodyShows)
{
    CreateFolders(m_scratch.Assets() / "ui");
    ASSERT_TRUE(m_corners.SavePng(m_scratch.Assets() / "ui/sheet.png"));
    // The frame is 1 by 2 but lies turned in the sheet, so it takes up the top row, red and green.
    // Turned back, green is on top and red below. The offset of 0.5 in a source 2 wide puts it in
    // the right half, so the left half stays empty.
    m_scratch.WriteAsset("ui/sheet.plist", R"(<plist><dict><key>frames</key><dict><key>turned</key><dict>
        <key>frame</key><string>{{0,0},{1,2}}</string><key>rotated</key><true/>
        <key>offset</key><string>{0.5,0}</string><key>sourceSize</key><string>{2,2}</string>
        </dict></dict></dict></plist>)");
    TextureCache& cache = TextureCache::Get();
    ASSERT_TRUE(cache.LoadSheet("ui/sheet.plist"));
    cache.Find("ui/sheet.png")->SetFilter(Filter::Nearest);
    Sprite* sprite = AddSprite(Scene(), {0, 0, 200, 200}, *cache.FindFrame("turned"));
    ExpectPixels({{{150, 150}, kGreen}, {{150, 50}, kRed}, {{50, 150}, kBlack}});

    const auto countAfterPurge = [&] {
        // Frames go first, because a frame refers to its texture and would keep it in use.
        cache.RemoveUnusedFrames();
        cache.RemoveUnused();
        return cache.GetCount();
    };
    // The sprite still shows the texture, so it survives the purge.
    EXPECT_EQ(countAfterPurge(), 1u);
    sprite->RemoveFromParent();
    EXPECT_EQ(countAfterPurge(), 0u);

    auto bytes = *ReadFile(m_scratch.Assets() / "ui/sheet.png");
    EXPECT_FALSE(cache.AddEncoded("cut", std::span(bytes).first(40)));
    EXPECT_FALSE(cache.Load("missing.png"));

    m_scratch.WriteAsset("ui/empty.plist", "");
    ASSERT_TRUE(m_corners.SavePng(m_scratch.Assets() / "ui/empty.png"));
    EXPECT_FALSE(cache.LoadSheet("ui/empty.plist"));
    // The sheet's picture is there and valid, but a sheet that cannot be read must not leave it in
    // the cache.
    EXPECT_FALSE(cache.Find("ui/empty.png"));
}

TEST_F(DrawingOneToOne, APictureAddedWhileItsDecodingAheadRunsShowsTheSamePixelsAsOneUploadedWhole)
{
    // Large and varied, so that it is still being decoded when it is added, which the texture's making then overlaps.
    Image picture{1600, 900, std::vector<Color>(size_t{1600} * 900)};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            picture.pixels[static_cast<size_t>(y) * picture.width + x] = {
                static_cast<uint8_t>(x * 7 ^ y * 13), static_cast<uint8_t>(x * y), static_cast<uint8_t>(x + y * 3)};
    }
    CreateFolders(m_scratch.Assets() / "ui");
    ASSERT_TRUE(picture.SavePng(m_scratch.Assets() / "ui/large.png"));
    const auto bytes = *ReadFile(m_scratch.Assets() / "ui/large.png");
    // Whole chunks and a header that gives the size, but rows that fail their check.
    auto broken = bytes;
    // Flips the bits of one byte in the middle, among the compressed rows, so the damage comes to
    // light only while the rows are decoded.
    broken[broken.size() / 2] ^= 0xFF;
    TextureCache& cache = TextureCache::Get();

    cache.DecodeAhead("large", bytes);
    cache.DecodeAhead("broken", broken);
    Texture* texture = cache.AddEncoded("large", bytes);
    // The size was readable, so a texture may already have been started; it must not stay in the
    // cache once the rows fail.
    EXPECT_FALSE(cache.AddEncoded("broken", broken));
    EXPECT_FALSE(cache.Find("broken"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(cache.Find("large"), texture);
    texture->SetFilter(Filter::Nearest);
    Sprite* sprite = AddSprite(Scene(), {0, 0, 1600, 900}, {texture, {0, 0, 1600, 900}});
    const Image added = Capture();
    sprite->RemoveFromParent();
    // The same picture uploaded in one go serves as the reference, drawn in the same place at one
    // texel to a pixel.
    AddSprite(Scene(), {0, 0, 1600, 900}, Whole(picture));
    const Image whole = Capture();
    EXPECT_TRUE(added.pixels == whole.pixels);
}

TEST_F(Drawing, APictureDecodedAheadIsUploadedOnlyForTheSameBytes)
{
    CreateFolders(m_scratch.Assets() / "ui");
    ASSERT_TRUE(m_corners.SavePng(m_scratch.Assets() / "ui/corners.png"));
    ASSERT_TRUE(Image(2, 2, {kBlue, kBlue, kBlue, kBlue}).SavePng(m_scratch.Assets() / "ui/blue.png"));
    const auto corners = *ReadFile(m_scratch.Assets() / "ui/corners.png");
    const auto blue = *ReadFile(m_scratch.Assets() / "ui/blue.png");
    TextureCache& cache = TextureCache::Get();

    cache.DecodeAhead("same", corners);
    // Decoded from one picture but added below with the bytes of another, so the decoded pixels
    // must be thrown away and blue shown.
    cache.DecodeAhead("other", corners);
    cache.DecodeAhead("cut", std::vector(corners.begin(), corners.begin() + 40));
    // A missing file is reported at once and not only when the picture is loaded.
    EXPECT_FALSE(cache.LoadAhead("ui/missing.png"));
    EXPECT_TRUE(cache.LoadAhead("ui/blue.png"));
    // Whatever the first bytes were, a key's texture is what the bytes that it is added with show.
    const auto shown = [&](Texture* texture, Rect area) {
        ASSERT_TRUE(texture);
        texture->SetFilter(Filter::Nearest);
        AddSprite(Scene(), area, {texture, {0, 0, 2, 2}});
    };
    shown(cache.AddEncoded("same", corners), {0, 0, 100, 100});
    shown(cache.AddEncoded("other", blue), {100, 0, 100, 100});
    shown(cache.Load("ui/blue.png"), {200, 0, 100, 100});
    // The first 40 bytes are not a whole picture, and having tried to decode them ahead does not
    // make them one.
    EXPECT_FALSE(cache.AddEncoded("cut", std::span(corners).first(40)));
    ExpectPixels({{{25, 75}, kRed}, {{75, 25}, kYellow}, {{125, 75}, kBlue}, {{275, 25}, kBlue}});

    // A decoding that nobody took goes with the cache.
    cache.DecodeAhead("left", corners);
    cache.Clear();
    EXPECT_FALSE(cache.Find("left"));
}

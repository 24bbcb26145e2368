/*
 * Draws small queues of coloured sprites into an off-screen picture and checks pixels, draw calls
 * and vertices, so that merging and reordering sprites cannot change what is seen. A test makes
 * its textures, queues sprites that use them, and lets Compose run the queue through a batcher and
 * read the picture back. The batcher passed in decides how the same sprites reach the renderer,
 * which makes results comparable. Drawing empties the shared queue, so a test that composes more
 * than once must queue its sprites again each time.
 */
#include "host/render/RenderTexture.h"
#include "host/render/Renderer.h"
#include "scene/draw/SceneMultiTexBatch.h"
#include "scene/draw/SceneQueue.h"
#include "scene/draw/SceneView.h"
#include "tests/support/HostFixture.h"

#include <tuple>

namespace {

using host::Color;

/// Makes the queue draw every sprite by itself.
class NoBatcher final : public IQuadBatcher {
    bool begin(host::Renderer&) override { return true; }
    // Refusing the quad leaves it to the queue to draw the sprite itself, which gives the
    // unbatched picture that the real batchers are compared with.
    bool addQuad(host::Texture*, host::Blend, const host::Quad&) override { return false; }
    void flush() override {}
};

class Batching : public HostFixture {
protected:
    static constexpr int kSide = 128;

    /// A texture whose left and right halves differ, so that a wrong rectangle shows.
    host::Texture* AddTexture(Color left, Color right)
    {
        // One texel for each half. The vector holds a reference, so the raw pointer handed out
        // stays valid for the whole test, even when the vector grows.
        host::Texture* texture = m_textures.emplace_back(host::Texture::Create(host::Image{2, 1, {left, right}}));
        // Keeps the border between the halves sharp; blending would spread the two texels' colours
        // across a stretched sprite.
        texture->SetFilter(host::Filter::Nearest);
        return texture;
    }
    host::Texture* AddTexture(Color color) { return AddTexture(color, color); }

    void Queue(host::Texture* texture, const host::Rect& area, bool screen = false, Color color = host::kWhite)
    {
        // The source is two texels by one, so half the width and the whole height as scale fill
        // the area exactly: 28 by 20 needs a scale of 14 by 20.
        m_queue.SetDataTexure({.pTexture = texture,
                               .source = {0, 0, 2, 1},
                               .position = area.GetOrigin(),
                               .scale = {area.width / 2, area.height},
                               .color = color,
                               .bScreenBlend = screen});
    }

    host::Image Compose(IQuadBatcher& batcher)
    {
        const auto target = host::RenderTexture::Create(kSide, kSide);
        EXPECT_TRUE(batcher.begin(host::Renderer::Get()));
        target->Begin(host::kBlack);
        m_queue.Draw(host::Renderer::Get(), batcher);
        target->End();
        return target->ReadPixels();
    }

    // Tests count rows from the top, the picture read back from the bottom, so row 5 is read at
    // 122. Alpha is forced to 255 so that comparisons look at colour alone.
    static Color At(const host::Image& image, int x, int y) { return image.At(x, kSide - 1 - y).WithAlpha(255); }

    std::vector<host::RefPtr<host::Texture>> m_textures;
    SceneQueue m_queue;
    SceneMultiTexBatch m_batcher;
};

TEST_F(Batching, OverlappingSpritesOfBothBlendsLookTheSameHoweverTheyAreDrawn)
{
    for (uint8_t i = 0; i < 11; ++i) {
        const auto step = static_cast<uint8_t>(i * 23);
        AddTexture({step, 200, static_cast<uint8_t>(255 - step), 160}, {90, step, 30, 255});
    }
    // More runs than the fallback has batches.
    const auto compose = [&](IQuadBatcher&& batcher) {
        // Neighbours in the queue never share a texture, so each sprite starts a new run. The
        // positions keep all of them on the target: at most 99 + 28 = 127 across and 99 + 20 = 119
        // down.
        for (int i = 0; i < 260; ++i) {
            Queue(m_textures[i % 11], {i * 7 % 100, i * 13 % 100, 28, 20}, i % 31 < 4,
                  {255, static_cast<uint8_t>(255 - i % 90), 255, static_cast<uint8_t>(120 + i % 130)});
        }
        return Compose(batcher).pixels;
    };

    const auto alone = compose(NoBatcher());
    // Without this, the comparisons below would also pass on pictures that are all black.
    EXPECT_GT(std::ranges::count_if(alone, [](Color pixel) { return pixel.g > 0; }), kSide * kSide / 2);
    EXPECT_TRUE(compose(SceneTriBatch()) == alone);
    // Another shader may round differently.
    const auto batched = compose(SceneMultiTexBatch());
    for (size_t i = 0; i < alone.size(); ++i)
        ASSERT_TRUE(ColorNear(batched[i], alone[i], 2)) << i;
}

TEST_F(Batching, BlendsFollowTheirFormulas)
{
    Queue(AddTexture({128, 0, 200}), {0, 0, 100, 100});
    Queue(AddTexture({128, 100, 0}), {0, 0, 40, 40}, true);
    Queue(AddTexture(host::kGreen), {50, 0, 40, 40}, false, host::kWhite.WithAlpha(64));

    const host::Image image = Compose(m_batcher);
    // Screen blending adds both colours and takes off their product: red is 128 + 128 - 128 * 128
    // / 255 = 192, while green and blue, with 0 on one side, stay at 100 and 200.
    EXPECT_TRUE(ColorNear(At(image, 20, 20), {192, 100, 200}));
    // Alpha 64 keeps 191/255 of what lies below, so 128 becomes 96 and 200 becomes 150, and adds
    // 64 of green.
    EXPECT_TRUE(ColorNear(At(image, 70, 20), {96, 64, 150}));
}

TEST_F(Batching, BreaksOnlyAtANinthTextureABlendChangeTenThousandQuadsOrANewTextureAfterManyPixels)
{
    struct Case {
        int quads, textures;
        bool alternateBlends;
        int side;
        int calls;
        /// Side by side with a gap instead of all on one place.
        bool apart = false;
    };
    for (int i = 0; i < 9; ++i)
        AddTexture(host::kRed);
    constexpr int kLarge = 16;
    // The software count of three depends on this limit. Quads 0 to 3 fill 1024 pixels, so the
    // fifth texture opens a second batch; quads 4 to 7 fill that one, and quad 8, whose texture is
    // new to it, opens the third.
    static_assert(3 * kLarge * kLarge < SceneMultiTexBatch::kSoftwareAreaForAnotherTexture &&
                  4 * kLarge * kLarge >= SceneMultiTexBatch::kSoftwareAreaForAnotherTexture);
    // A GPU takes all five textures into one batch.
    const int nLargeCalls = host::Renderer::Get().IsSoftware() ? 3 : 1;
    // On one place the order must hold: 18 quads of nine textures break at quad 8 and again at
    // quad 16, the ninth texture since then, which makes three calls. Set apart, quads of the same
    // texture can be gathered, so eight textures and then one make two. 25000 quads split into
    // 10000, 10000 and 5000.
    for (const Case& c : {Case{0, 1, false, 1, 0},
                          {80, 8, false, 1, 1},
                          {9, 9, false, 1, 2},
                          {6, 1, true, 1, 6},
                          {25000, 1, false, 1, 3},
                          {12, 1, false, kLarge, 1},
                          {12, 3, false, kLarge, 1},
                          {9, 5, false, kLarge, nLargeCalls},
                          // Quads that share no pixel are drawn by texture and blend.
                          {18, 9, false, 1, 3},
                          {18, 9, false, 1, 2, true},
                          {6, 1, true, 1, 2, true}}) {
        for (int i = 0; i < c.quads; ++i) {
            const int step = c.apart ? c.side + 3 : 0;
            Queue(m_textures[i % c.textures], {i % 3 * step, i / 3 * step, c.side, c.side}, c.alternateBlends && i % 2);
        }
        Compose(m_batcher);
        EXPECT_EQ(m_batcher.flushCount(), c.calls) << c.quads << " quads of " << c.textures << " textures";
    }
}

TEST_F(Batching, AQuadIsDrawnBeforeLaterOnesOnlyWhereItOverlapsNone)
{
    host::Texture* red = AddTexture(host::kRed);
    host::Texture* green = AddTexture(host::kGreen);
    // Each overlaps the one before and no other; the last red may not join the first.
    Queue(red, {0, 0, 40, 40});
    Queue(AddTexture(host::kBlue), {30, 0, 40, 40});
    Queue(green, {60, 0, 40, 40});
    Queue(red, {90, 0, 30, 40});
    // Overlaps nothing, so joins the red before it; the green over it still comes after it.
    Queue(red, {0, 60, 20, 20});
    Queue(green, {10, 70, 20, 20});
    // Drawn by itself between the two reds: the first must be drawn before it and the second after.
    host::Sprite inserted(AddTexture(host::kYellow));
    inserted.SetAnchor({0, 0});
    inserted.SetContentSize({40, 20});
    inserted.SetPosition({50, 100});
    Queue(red, {40, 100, 20, 20});
    m_queue.AddMeshSprite(inserted);
    Queue(red, {80, 100, 20, 20});

    const host::Image image = Compose(m_batcher);
    // Column 35 has blue over red, 65 green over blue and 95 the last red over green; had that red
    // joined the first one, 95 would be green. At 55 yellow covers the first red of its row, and
    // at 85 the second red covers yellow.
    for (const auto& [x, y, color] : {std::tuple{5, 5, host::kRed},
                                      {35, 5, host::kBlue},
                                      {65, 5, host::kGreen},
                                      {95, 5, host::kRed},
                                      {5, 65, host::kRed},
                                      {15, 75, host::kGreen},
                                      {45, 105, host::kRed},
                                      {55, 105, host::kYellow},
                                      {85, 105, host::kRed}})
        EXPECT_EQ(At(image, x, y), color) << x << "," << y;
}

TEST_F(Batching, InsertedSpritesKeepTheirPlaceInTheOrderAndScaleWithTheTarget)
{
    host::Sprite inserted(AddTexture(host::kGreen));
    inserted.SetAnchor({0, 0});
    inserted.SetContentSize({80, 80});
    host::Sprite last(AddTexture(host::kYellow));
    last.SetContentSize({20, 20});

    m_queue.SetTargetScale(0.5f);
    Queue(AddTexture(host::kRed), {0, 0, 120, 120});
    m_queue.AddMeshSprite(inserted);
    Queue(AddTexture(host::kBlue), {0, 0, 40, 40});
    m_queue.AddGroundOverlay(last, {});

    const host::Image image = Compose(m_batcher);
    // At half scale the widths 20, 40, 80 and 120 become 10, 20, 40 and 60, so each coloured point
    // is the last column of its layer, and 60 is the first beyond them all.
    for (const auto& [x, color] :
         {std::pair{9, host::kYellow}, {19, host::kBlue}, {39, host::kGreen}, {59, host::kRed}, {60, host::kBlack}})
        EXPECT_EQ(At(image, x, 5), color) << x;
}

TEST_F(Batching, SpritesWhollyBeyondAnEdgeOfTheTargetReachNoDrawCall)
{
    host::Texture* red = AddTexture(host::kRed);
    host::Texture* green = AddTexture(host::kGreen);
    const auto queue = [&] {
        // Beyond each edge, one just beyond, and one beyond two edges at a corner: none touches the target.
        for (const host::Rect& beyond :
             {host::Rect(kSide + 1, 10, 20, 20), host::Rect(-30, 10, 20, 20), host::Rect(10, kSide + 0.5f, 20, 20),
              host::Rect(10, -21, 20, 20), host::Rect(kSide + 2, kSide + 2, 20, 20)})
            Queue(red, beyond);
        // Across an edge, and across a corner with only one corner of its own inside: both are drawn.
        Queue(green, {kSide - 10, 40, 20, 20});
        Queue(green, {-10, -10, 20, 20});
    };
    NoBatcher alone;
    for (IQuadBatcher* batcher : {static_cast<IQuadBatcher*>(&m_batcher), static_cast<IQuadBatcher*>(&alone)}) {
        queue();
        const uint64_t before = host::Renderer::Get().GetStats().vertices;
        const host::Image image = Compose(*batcher);
        // Two green sprites of four vertices each; the red ones must add none. The renderer's
        // count runs on between compositions, hence the difference.
        EXPECT_EQ(host::Renderer::Get().GetStats().vertices - before, 8u);
        EXPECT_EQ(At(image, kSide - 1, 50), host::kGreen);
        EXPECT_EQ(At(image, 5, 5), host::kGreen);
        EXPECT_EQ(At(image, kSide - 1, 5), host::kBlack);
    }
}

TEST_F(Batching, MapTilesOverlapByAPixelOfAReducedTarget)
{
    m_queue.SetTargetScale(0.5f);
    m_queue.SetDataTexure({AddTexture(host::kRed), {0, 0, 64, 32}, {100, 100}, {1, 1}, host::kWhite, SPR_TYPE_MAP});

    // The tile grows by one scene pixel on each side, from 64 by 32 to 66 by 34. Two neighbours
    // then share two scene pixels, which are one pixel of a target at half scale.
    EXPECT_EQ(m_queue.GetBounds(0), host::Rect(99, 99, 66, 34));
}

TEST_F(Batching, ADyingTextureIsLetGoByEverySlot)
{
    host::Texture* dying = AddTexture(host::kRed);
    Queue(AddTexture(host::kBlue), {0, 0, 10, 10});
    for (int i = 0; i < 300; ++i)
        Queue(dying, {0, 0, 10, 10});

    m_queue.Unbind({&dying, 1});

    // The one reference left is the fixture's own, so none of the 300 slots still holds the
    // texture. The blue sprite queued below them must survive and show.
    EXPECT_EQ(dying->GetRefCount(), 1);
    EXPECT_EQ(At(Compose(m_batcher), 5, 5), host::kBlue);
}

} // namespace

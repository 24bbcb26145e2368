/*
 * Draws sprites, bars, backgrounds and minimap pictures through g_W9Client and checks where they
 * land, how they blend and whether they are queued at all. A test puts sprite or picture files
 * into m_store, draws inside Paint or PaintUntilLoaded, then reads the sprite count, the queued
 * bounds or captured pixels. Sprites arrive with a delay, so the fixture paints its box until it
 * is loaded, and the tests can then expect it in a single paint. World positions reach the screen
 * with y halved, so a unit at y 400 starts at row 200.
 */
#include "graphics/sprite/SprManager.h"
#include "host/render/RenderTexture.h"
#include "host/render/TextureCache.h"
#include "scene/draw/MinimapPicture.h"
#include "scene/draw/SceneListeners.h"
#include "testbed/writer/SpriteWriter.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace host;

constexpr std::string_view kBox = R"(\spr\box.spr)";

class SpriteDrawing : public SceneFixture {
protected:
    SpriteDrawing()
    {
        // Each frame has its own colour, so one pixel tells which frame was drawn. There is no
        // frame 3, which the tests on absent frames rely on.
        PutSprite(kBox, 40, 40, {kRed, kGreen, kWhite});
        PaintUntilLoaded([] { g_W9Client->getIniDataForGame(MakeUnit(kBox, 0, 0)); });
    }

    void PutPicture(std::string_view name, Color color)
    {
        const Path file = *WritableFile("picture.png");
        // The vector has to hold 50 * 50 = 2500 pixels. If the save fails, the method returns here
        // and the store gets no picture.
        ASSERT_TRUE((Image{50, 50, std::vector(2500, color)}.SavePng(file)));
        m_store.Put(name, *ReadFile(file));
    }

    /// Where the one sprite that `draw` queues lands, measured from the top left of the screen.
    static Rect ScreenBoxOf(const std::function<void()>& draw)
    {
        Rect box;
        PaintUntilLoaded([&] {
            draw();
            // Read inside the paint, while the sprite is still in the queue.
            g_W9Client->GetQueuedSpritesBounds(0, box);
        });
        // Queued bounds count y from the bottom of the screen, so the top row is the screen height
        // less MaxY.
        return {box.x, g_cVisibleSize.height - box.MaxY(), box.width, box.height};
    }
};

TEST_F(SpriteDrawing, FramesArePlacedByViewHeightCentreAndOffset)
{
    auto frame = testbed::SpriteImage::Filled(20, 10, {255, 0, 0, 255});
    frame.offsetX = 3;
    frame.offsetY = 4;
    m_store.Put(R"(\spr\centred.spr)", testbed::WriteSprite({.centerX = 30, .centerY = 50}, {frame}));
    m_store.Put(R"(\spr\wide.spr)", testbed::WriteSprite({.width = 161, .height = 200}, {frame}));
    g_SceneView.LookAt(10000, 20000, 0);

    struct Case {
        const char* name;
        int z;
        uint8_t flags;
        Vec2 corner;
    };
    // The point looked at is the screen centre, (800, 450). Without flags the frame offset is
    // added, giving (803, 454). FRAME_DRAW leaves the offset out, and a z of 100 lifts the sprite
    // 86 rows to 364. REF_SPOT takes off the sprite's centre: 803 - 30 and 454 - 50. The wide
    // sprite names no centre and has 160 and 192 taken off instead, giving 643 and 262.
    for (const Case& c : {Case{R"(\spr\centred.spr)", 0, 0, {803, 454}},
                          {R"(\spr\centred.spr)", 100, RUIMAGE_RENDER_FLAG_FRAME_DRAW, {800, 364}},
                          {R"(\spr\centred.spr)", 0, RUIMAGE_RENDER_FLAG_REF_SPOT, {773, 404}},
                          {R"(\spr\wide.spr)", 0, RUIMAGE_RENDER_FLAG_REF_SPOT, {643, 262}}}) {
        KRUImage unit = MakeUnit(c.name, 10000, 20000);
        unit.oPosition.nZ = c.z;
        unit.bRenderFlag = c.flags;
        EXPECT_EQ(ScreenBoxOf([&] { g_W9Client->getIniDataForGame(unit); }), Rect(c.corner, {20, 10}));
    }

    // With true the position is in screen pixels already, so y is not halved. The game call puts
    // the image point (7, 9) on (100, 100), so the frame starts at (93, 91). The chat call puts
    // the frame's corner there and scales 40 by 40 to 80 by 20.
    const KRUImagePart part{MakeUnit(kBox, 100, 100), {7, 9}, {}};
    EXPECT_EQ(ScreenBoxOf([&] { g_W9Client->getIniDataForGame(part, true); }), Rect(93, 91, 40, 40));
    EXPECT_EQ(ScreenBoxOf([&] { g_W9Client->getIniDataForChat(part, true, {2, 0.5f}); }), Rect(100, 100, 80, 20));
}

TEST_F(SpriteDrawing, EachCallReadsTheRenderStyleInItsOwnWay)
{
    // The grey that white at alpha 128 leaves on black; the screen blend ignores the alpha.
    struct Row {
        int game, chat, npc;
    };
    // The index is the render style. 128 means that the alpha was applied, 255 that it was not,
    // and 0 that nothing showed: style 3 is missing from the game call but at full strength in the
    // other two.
    const Row rows[] = {{128, 128, 128}, {255, 255, 128}, {255, 255, 128}, {0, 255, 255},
                        {128, 128, 128}, {128, 128, 128}, {0, 128, 128},   {0, 128, 128}};
    Paint([&] {
        for (uint8_t style = 0; style < std::size(rows); ++style) {
            KRUImage unit = MakeUnit(kBox, 100 + 50 * style, 200, 2);
            unit.bRenderStyle = style;
            unit.Color.Color_b.a = 128;
            g_W9Client->getIniDataForGame(unit, true);
            unit.oPosition.nY = 300;
            g_W9Client->getIniDataForChat(unit, true);
            unit.oPosition.nY = 400;
            g_W9Client->getIniDataForNPC({&unit, 1}, true, SPR_TYPE_NPC, kGreen);
        }
    });

    const Image screen = Capture();
    for (int style = 0; const Row& row : rows) {
        // The boxes are 40 wide and 50 apart, so x is the middle of a column: style 2 is sampled
        // at 220. The increment moves the style on together with the row.
        const int x = 120 + 50 * style++;
        EXPECT_NEAR(ScreenPixel(screen, x, 220).g, row.game, 2) << x;
        EXPECT_NEAR(ScreenPixel(screen, x, 320).g, row.chat, 2) << x;
        EXPECT_TRUE(ColorNear(ScreenPixel(screen, x, 420), {0, static_cast<uint8_t>(row.npc), 0})) << x;
    }
}

TEST_F(SpriteDrawing, ThePartsOfACutWallStandSideBySide)
{
    auto wall = testbed::SpriteImage::Filled(100, 30, {255, 0, 0, 255});
    // Turns columns 50 to 99 blue, row after row: i = 51 gives x = 51 and y = 1.
    for (int i = 0; i < 50 * 30; ++i)
        wall.Set(50 + i % 50, i / 50, {0, 0, 255, 255});
    m_store.Put(R"(\spr\wall.spr)", testbed::WriteSprite({}, {wall}));
    // The position says where the cut's own left top lands, so the piece starting at image column
    // 50 goes to 350 and not to 300.
    const auto half = [](int left) {
        return KRUImage4{{MakeUnit(R"(\spr\wall.spr)", 300 + left, 400), {left, 0}, {left + 50, 30}}};
    };

    PaintUntilLoaded(
        [&] {
            g_W9Client->getIniDataForGame(half(0));
            g_W9Client->getIniDataForGame(half(50));
        },
        2);

    const Image screen = Capture();
    // 349 and 350 are the last column of one piece and the first of the next, so a shift of one
    // pixel would show. 400 is just past the wall.
    for (const auto& [x, color] : {std::pair{300, kRed}, {349, kRed}, {350, kBlue}, {399, kBlue}, {400, kBlack}})
        EXPECT_EQ(ScreenPixel(screen, x, 215), color) << x;
}

TEST_F(SpriteDrawing, OnlySkillsAreQueuedFarOffScreenAndNothingWhileChangingServers)
{
    const auto queuedAt = [](int x) { return Paint([&] { g_W9Client->getIniDataForGame(MakeUnit(kBox, x, 0)); }); };
    // The screen is 1600 wide, and a sprite may start up to 64 pixels beyond it. At half zoom that
    // limit moves out by another 200.
    EXPECT_EQ(queuedAt(1664), 1);
    EXPECT_EQ(queuedAt(1665), 0);
    g_ZoomScene = 0.5f;
    EXPECT_EQ(queuedAt(1864), 1);
    EXPECT_EQ(queuedAt(1865), 0);
    // Skills skip this limit, even at the two ends of the int range.
    EXPECT_EQ(Paint([] { g_W9Client->getIniDataForMissle(MakeUnit(kBox, INT32_MAX, INT32_MIN)); }), 1);
    EXPECT_EQ(Paint([] { g_W9Client->getIniDataForGame(MakeUnit(kBox, 0, 0, 3)); }), 0);

    // Set last, because from here on even a sprite well inside the screen is not queued.
    g_NewGSChange = true;
    EXPECT_EQ(queuedAt(100), 0);
}

TEST_F(SpriteDrawing, AFrameThatCannotExistIsAskedForOnceUnlessItsPathIsTooLongToRemember)
{
    const std::string longName = R"(\spr\)" + std::string(80, 'a') + ".spr";
    PutSprite(longName, 40, 40, {kRed});
    PaintUntilLoaded([&] { g_W9Client->getIniDataForGame(MakeUnit(longName, 300, 400)); });
    const auto drawFourthFrames = [&] {
        g_W9Client->getIniDataForGame(MakeUnit(kBox, 100, 400, 3));
        g_W9Client->getIniDataForGame(MakeUnit(longName, 300, 400, 3));
    };
    // Must run while both files still lack a fourth frame, as this is the request that fails and
    // is remembered for the short name.
    ASSERT_EQ(Paint(drawFourthFrames), 0);

    SprManager::getInstance()->ClearCache();
    PutSprite(kBox, 40, 40, {kRed, kGreen, kWhite, kBlue});
    PutSprite(longName, 40, 40, {kRed, kGreen, kWhite, kBlue});
    PaintUntilLoaded(drawFourthFrames);
    for (int i = 0; i < 10; ++i) {
        StepLongFrame(4);
        // The one sprite counted is the long name's. The short name's failure outlasts both the
        // emptied cache and the new file, and ten rounds rule out a frame that is merely late.
        EXPECT_EQ(Paint(drawFourthFrames), 1) << i;
    }
    EXPECT_EQ(ScreenPixel(310, 210), kBlue);
}

TEST_F(SpriteDrawing, ASpriteInUseStaysLoadedAndComesBackAfterItsTextureHasDied)
{
    const auto draw = [] { g_W9Client->getIniDataForGame(MakeUnit(kBox, 100, 400, 1)); };
    for (int i = 0; i < 20; ++i) {
        StepLongFrame(4);
        // A count of 0 in some round would mean that the sprite was unloaded between two draws.
        ASSERT_EQ(Paint(draw), 1) << i;
    }

    SprManager::getInstance()->ClearCache();
    // Frame 1 changes from green to blue, so a blue pixel proves that the file was read again.
    PutSprite(kBox, 40, 40, {kRed, kBlue});
    PaintUntilLoaded(draw);
    EXPECT_EQ(ScreenPixel(120, 220), kBlue);
}

TEST_F(SpriteDrawing, BackgroundLiesUnderSpritesAndBarsOverThem)
{
    PutPicture(R"(\maps\sky.png)", kBlue);
    KRUImage sky = MakeUnit(R"(\Maps\Sky.png)", 100, 200);
    sky.nType = ISI_T_BITMAP16;
    const KRUShadow bar{{{100, 420}}, {120, 420}, {0x0000FF00}};
    const auto drawBox = [] { g_W9Client->getIniDataForGame(MakeUnit(kBox, 100, 400)); };

    // The calls run in the reverse of the expected stacking, so the result cannot come from call
    // order.
    Paint([&] {
        g_W9Client->DrawPrimitives({&bar, 1});
        drawBox();
        EXPECT_TRUE(g_W9Client->DrawPrimitives(sky));
    });
    const Image screen = Capture();
    EXPECT_EQ(ScreenPixel(screen, 110, 207), kGreen);
    EXPECT_EQ(ScreenPixel(screen, 130, 207), kRed);
    // The box ends at column 140 and row 240, while the sky reaches 150 and 250, so this pixel
    // shows the sky alone.
    EXPECT_EQ(ScreenPixel(screen, 145, 245), kBlue);

    // The sky is not drawn again here, yet it stays until ClearBackground.
    Paint(drawBox);
    EXPECT_EQ(ScreenPixel(145, 245), kBlue);
    g_W9Client->ClearBackground();
    Paint(drawBox);
    EXPECT_EQ(ScreenPixel(145, 245), kBlack);
}

TEST_F(SpriteDrawing, APreviewTakesItsSpritesOffTheScreen)
{
    const auto preview = RenderTexture::Create(64, 64);
    Paint([&] {
        g_W9Client->getIniDataForGame(MakeUnit(kBox, 100, 400));
        // The count before the preview's sprites is the index of the first of them; the box at 100
        // lies below it and stays on screen.
        const int start = g_W9Client->GetQueuedSpriteCount();
        g_W9Client->getIniDataForGame(MakeUnit(kBox, 500, 400, 1));
        g_W9Client->getIniDataForGame(MakeUnit(kBox, 520, 440, 2));
        Rect bounds;
        ASSERT_TRUE(g_W9Client->GetQueuedSpritesBounds(start, bounds));
        EXPECT_EQ(bounds, Rect(500, 640, 60, 60));
        // The pair spans screen rows 200 to 260, which is 900 - 260 = 640 from the bottom.
        // Subtracting the bounds moves it to the target's lower left, where it fills rows 4 to 63
        // counted from the top.
        EXPECT_EQ(g_W9Client->FlushQueuedSpritesToRT(start, preview, -bounds.x, -bounds.y), 2);
    });

    EXPECT_EQ(preview->ReadPixels().At(5, 10), kGreen);
    EXPECT_EQ(preview->ReadPixels().At(55, 60), kWhite);
    EXPECT_EQ(ScreenPixel(110, 210), kRed);
    EXPECT_EQ(ScreenPixel(510, 210), kBlack);
}

TEST_F(SpriteDrawing, TheAttackRingShowsOnlyWhileASkillIsAimed)
{
    PutSprite(R"(\spr\attack_radius.spr)", 100, 100, {kYellow});
    const KRUImage unit{};
    g_W9Client->setAttackSprVisible(true);
    // The unit names no image: for SPR_TYPE_RADIUS the call finds the ring's sprite itself.
    Paint([&] { g_W9Client->getIniDataForNPC({&unit, 1}, false, SPR_TYPE_RADIUS, kWhite, {2, 2}); });
    StepSeconds(0.2);
    // 90 pixels right of the screen centre. The 100 pixel ring reaches that far from its middle
    // only when doubled.
    EXPECT_EQ(ScreenPixel(890, 450), kYellow);

    g_W9Client->setAttackSprVisible(false);
    StepSeconds(0.2);
    EXPECT_EQ(ScreenPixel(890, 450), kBlack);
}

TEST_F(SpriteDrawing, TheMinimapFindsItsPictureWhateverTheCaseOfItsName)
{
    struct Minimap : ISceneWindows {
        void OnMinimapPicture(int, int, int, uint32_t id) override
        {
            picture = TextureCache::Get().Find(fmt::format("{}-0", id));
        }
        Texture* picture = nullptr;
    } minimap;
    ConnectSceneWindows(&minimap);
    // PutPicture stores PNG data even under this .jpg name, so the format cannot be taken from the
    // extension.
    PutPicture(R"(\maps\village24.jpg)", kGreen);

    g_W9Client->DrawPrimitives_minmap({1, 2, 3, 4}, R"(\maps\Village24.jpg)", 0);

    EXPECT_NE(minimap.picture, nullptr);
    EXPECT_EQ(maxMapRc, (tagRECT{1, 2, 3, 4}));
}

} // namespace

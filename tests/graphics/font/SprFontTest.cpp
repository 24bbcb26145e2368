/*
 * Checks a font that cuts its glyphs from a sprite page, using positions and spacing read from a
 * .fnt text file. GetRawText needs both halves loaded first: pixels through decodeSprPacked or
 * LoadSpr, metrics through LoadFnt. LoadSpr relies on the SprManager singleton, which decodes in
 * the background, so the page tests poll it and then destroy the manager.
 */
#include "graphics/font/SprFont.h"
#include "graphics/sprite/SprManager.h"
#include "testbed/writer/SpriteWriter.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ScratchStore.h"

#include <thread>

using SprFontPage = HostFixture;

TEST(SprFont, DrawsTintsAndScalesGlyphsFromItsMetrics)
{
    const ScratchFolder folder;
    // Line endings and doubled spaces are mixed on purpose. The last glyph claims a size far
    // beyond the 2 by 2 page and must add no width.
    folder.WriteAsset("page.fnt", "common lineHeight=10 base=2\r\n"
                                  "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=9\n"
                                  "char id=7853  x=0  y=0 width=2 height=2 xoffset=1 yoffset=0 xadvance=3\n"
                                  "char id=66 x=0 y=0 width=99999999 height=99999999\n");
    const std::vector<uint8_t> palette = {250, 250, 250, 0, 200, 200, 199, 0};
    const std::vector<uint8_t> runs = {2, 255, 0, 1, 2, 255, 0, 0};
    SprFont font;
    ASSERT_TRUE(font.LoadFnt("page.fnt"));
    ASSERT_TRUE(font.decodeSprPacked(runs, palette, 2, 2));
    const auto pixel = [](const RawTextBuffer& image, int x, int y) {
        const uint8_t* p = &image.pixels.at((y * image.width + x) * 4);
        return host::Color{p[0], p[1], p[2], p[3]};
    };

    // The space advances a quarter of the line height. Rounding toward zero sets glyphs one row down.
    const RawTextBuffer plain = font.GetRawText(" ậB", 10, host::kRed);
    ASSERT_EQ(host::Size(plain.width, plain.height), host::Size(3 + 5, 3 + 2));
    EXPECT_EQ(pixel(plain, 3, 1), host::kTransparent);
    // The light grey of palette entry 0 takes the text color, while entry 1 keeps its own.
    EXPECT_EQ(pixel(plain, 4, 1), host::kRed);
    EXPECT_EQ(pixel(plain, 5, 1), (host::Color{200, 200, 199}));

    // Half size averages four pixels into one: red is (3 * 255 + 200) / 4 = 241, green 200 / 4 =
    // 50.
    EXPECT_EQ(pixel(font.GetRawText("ậ", 5, host::kRed), 1, 1), (host::Color{241, 50, 50}));
    EXPECT_EQ(font.GetRawText("ậ", 20, host::kRed).width, 10);
    EXPECT_EQ(font.GetRawText("B", 10, host::kRed).width, 0);
}

TEST_F(SprFontPage, LoadsOnceTheSpriteIsDecoded)
{
    ScratchStore store;
    store.Put(R"(\font\page.spr)", testbed::WriteSolidSprite(2, 2, {{255, 255, 255, 255}}));
    store.WriteAsset("page.fnt", "char id=65 x=0 y=0 width=2 height=2 xoffset=0 yoffset=0 xadvance=2");
    SprManager::getInstance();
    SprFont font;
    for (int tries = 0; tries < 5000 && !font.LoadSpr(R"(\Font\Page.spr)"); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The font must still draw after this, so it cannot lean on the manager's frame.
    SprManager::destroyInstance();

    ASSERT_TRUE(font.LoadFnt("page.fnt"));
    const RawTextBuffer image = font.GetRawText("A", 40, host::kGreen);
    EXPECT_EQ(std::ranges::count(image.pixels, 255), 4 * 2);
}

TEST_F(SprFontPage, ReadsOnlyTheFirst255BytesOfThePath)
{
    ScratchStore store;
    // The prefix has 6 characters and the extension 4, hence 255 - 10 for the filler.
    const std::string path = R"(\font\)" + std::string(255 - 10, 'p') + ".spr";
    ASSERT_EQ(path.size(), 255u);
    store.Put(path, testbed::WriteSolidSprite(2, 2, {{255, 255, 255, 255}}));
    SprManager::getInstance();
    SprFont font;
    bool bLoaded = false;
    for (int tries = 0; tries < 5000 && !(bLoaded = font.LoadSpr(path + "-tail")); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    SprManager::destroyInstance();
    EXPECT_TRUE(bLoaded);
}

/*
 * Checks the bitmap fonts from file bytes to finished text, and the encoded container that outline
 * fonts come in. Small fonts are built in memory, rasterized by asfRasterGlyph and compared as
 * rows of characters, so an expected glyph can be read as a picture. The TextRawFont test goes
 * through files on disk instead, where the requested size selects the font file and its
 * magnification. The container test changes the global g_ClientConfig, which DecodeQombKft takes
 * its key from.
 */
#include "graphics/font/TextRawFont.h"
#include "base/container/ByteWriter.h"
#include "base/settings/ClientConfig.h"
#include "graphics/font/AsfMeasure.h"
#include "graphics/font/AsfTune.h"
#include "graphics/font/KFontEmbed.h"
#include "testbed/writer/FontWriter.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using testbed::GlyphRows;

// Turns pixels into text: a dot is fully transparent, # has some red and counts as body, + is
// visible without red and counts as outline.
GlyphRows RowsOf(const Bytes& rgba, int width)
{
    GlyphRows rows;
    for (size_t i = 0; i < rgba.size() / 4; ++i) {
        if (i % width == 0)
            rows.emplace_back();
        rows.back() += rgba[i * 4 + 3] == 0 ? '.' : rgba[i * 4] != 0 ? '#' : '+';
    }
    return rows;
}

// The cell is 8 pixels wide and as high as the number of rows given, so the blank columns after a
// short row are part of the source.
AsfGlyphBitmap Raster(const GlyphRows& rows, int scale, const AsfTuneParams& tune = {})
{
    KFontData font;
    EXPECT_TRUE(font.Load(testbed::WriteAsfFont({8, static_cast<int>(rows.size()), {{'a', rows}}})));
    return asfRasterGlyph(font, 'a', scale, tune);
}

} // namespace

TEST(AsfFont, RunsEndAtTheRowsEndAtAZeroLengthAndAtTheBlocksEnd)
{
    // The top three bits of a run are its color and the low five its length. Glyph 1 starts at
    // offset 1: 0xFF asks for 31 pixels but stops at the row's 4, 0xE0 has length 0 and leaves its
    // row blank, 0x01 0x61 0xE2 make ".+##", and 0xE1 sets one pixel before the data ends.
    const Bytes runs = {0, 0xFF, 0xE0, 0x01, 0x61, 0xE2, 0xE1};
    ByteWriter file;
    file.WriteText("ASFx").Write(uint32_t{7}).Write(uint32_t{3}).Write(uint16_t{4}).Write(uint16_t{5});
    file.Write(std::array<uint32_t, 3>{0, 1, 7}).WriteBytes(runs);
    KFontData font;
    ASSERT_TRUE(font.Load(file.View()));

    EXPECT_EQ(RowsOf(asfRasterGlyph(font, 1, 1, {}).rgba, 4), (GlyphRows{"####", "....", ".+##", "#...", "...."}));
    // Code 0 holds a lone zero-length run, code 2 starts at the end of the data, and code 3 is
    // past the table of three. They have no pixels but still take up room: half the doubled cell,
    // 4 * 2 / 2 = 4.
    for (const uint8_t absent : {0, 2, 3}) {
        const AsfGlyphBitmap blank = asfRasterGlyph(font, absent, 2, {});
        EXPECT_EQ(std::tuple(blank.width, blank.height, blank.advance), std::tuple(0, 10, 4));
    }
    // A failed load must also leave the font empty, although a good one was loaded just before.
    for (size_t length = 0; length < file.Size(); ++length)
        EXPECT_FALSE(font.Load(file.View().first(length)) || font.GetCount() != 0) << length;
    // Byte 12 comes after the tag and two 32-bit fields, so this sets both cell dimensions to
    // 65535.
    file.Patch(12, 0xFFFFFFFFu);
    EXPECT_FALSE(font.Load(file.View()));
}

TEST(AsfFont, AdvanceEndsAtTheFirstGapOfTwoColumns)
{
    // Columns 5 and 6 are the first two blank ones in a row, so the last stroke is cut off and the
    // advance is 5 + 1 = 6.
    const AsfGlyphBitmap plain = Raster({" +# #  #"}, 1);
    EXPECT_EQ(RowsOf(plain.rgba, plain.width), GlyphRows{".+#.#"});
    EXPECT_EQ(plain.advance, 6);

    // Measured again once magnified, where the inner gap has become wide enough to end the letter.
    const AsfGlyphBitmap doubled = Raster({" +# #  #"}, 2);
    EXPECT_EQ(RowsOf(doubled.rgba, doubled.width), GlyphRows(2, "..++##..##"));
    EXPECT_EQ(doubled.advance, 7);
    EXPECT_EQ(Raster({""}, 2).advance, 8);
}

TEST(AsfFont, TuningGrowsTheOutlineAndTheBody)
{
    const GlyphRows source = {"", " +#"};
    // The outline spreads up and to the left of itself without covering the body, and the new
    // pixels take the given alpha.
    const AsfGlyphBitmap stroked = Raster(source, 2, {.strokeDilate = 1, .strokeAlpha = 90});
    EXPECT_EQ(RowsOf(stroked.rgba, 6), (GlyphRows{"......", "..++..", ".+++##", ".+++##"}));
    EXPECT_EQ(stroked.rgba[(6 + 2) * 4 + 3], 90);
    // With eight neighbours the body also grows diagonally and over the outline. The bitmap stays
    // 6 wide, so nothing is added on the right.
    EXPECT_EQ(RowsOf(Raster(source, 2, {.fillEat = 1, .nhood8 = 1}).rgba, 6),
              (GlyphRows{"......", "...###", "..+###", "..+###"}));
}

TEST(AsfFont, EachSizeHasItsLineHeight)
{
    // Each pair is the last size of a band and its height. Heights do not rise steadily: sizes 15
    // to 19 give 32, but 20 to 26 give 24.
    const int lastSizeAndHeight[][2] = {{11, 12}, {12, 24}, {14, 28}, {19, 32}, {26, 24}, {30, 28},
                                        {33, 32}, {39, 36}, {44, 42}, {52, 48}, {60, 56}, {300, 64}};
    int size = 1;
    for (const auto [last, height] : lastSizeAndHeight) {
        for (; size <= last; ++size)
            EXPECT_EQ(MeasureAsfLineHeight(size), height) << size;
    }
    EXPECT_EQ(asfPickSource(48).cell, 12);
}

TEST(AsfFont, BrighteningSparesGreysAndKeepsTheBrightestChannel)
{
    // The strongest channel and the alpha stay as given while weaker channels sink. The dark color
    // and the one whose channels differ by at most 8 come back unchanged.
    const std::pair<host::Color, host::Color> cases[] = {{{200, 100, 50, 7}, {200, 70, 12, 7}},
                                                         {{100, 200, 100}, {57, 200, 57}},
                                                         {{255, 255, 0}, {255, 255, 0}},
                                                         {{20, 10, 5}, {20, 10, 5}},
                                                         {{120, 125, 128}, {120, 125, 128}}};
    for (const auto& [given, expected] : cases)
        EXPECT_TRUE(AsfBrightenFill(given) == expected) << int{given.r};
}

TEST(TextRawFont, WaitsForItsFilesThenComposesAndBoundsItsCache)
{
    const ScratchFolder folder;
    TextRawFont font;
    // Asking before the files exist must not settle the matter, since the same object has to find
    // them below.
    EXPECT_EQ(font.GetCharWidth("a", kAsfFontPath12, 14), 7);
    EXPECT_EQ(font.CopyGlyph('a', kAsfFontPath12, 14).advance, 14);
    EXPECT_EQ(font.GetRawText("a", kAsfFontPath12, 14, host::kWhite).width, 0);

    folder.WriteAsset(kAsfFontPath12, testbed::WriteAsfFont({4, 1, {{'a', {"+#"}}}}));
    folder.Write(kAsfFontPath14, testbed::WriteAsfFont({6, 1, {{'a', {"+###"}}}}));
    // The literal is split because a following "a" would be read as another digit of the hex
    // escape. Size 8 draws from the 12 file whatever path is passed: "a" advances 2 + 1 = 3 and
    // the absent byte 4 / 2 = 2, so the second letter starts at column 5.
    const RawTextBuffer image = font.GetRawText("a\xD9"
                                                "a",
                                                kAsfFontPath16, 8, {200, 100, 50, 1});
    EXPECT_EQ(RowsOf(image.pixels, image.width), GlyphRows{"+#...+#"});
    EXPECT_EQ(Bytes(&image.pixels[4], &image.pixels[8]), (Bytes{200, 70, 12, 255}));
    // The 14 file's four columns are doubled to 8, and one more makes 9.
    EXPECT_EQ(font.GetCharWidth("a", kAsfFontPath12, 16), 9) << "the missing largest file falls back to the next";
    EXPECT_EQ(font.GetRawText("a", "gbk_fs12.ttf", 8, host::kWhite).width, 0);

    font.ClearGlyphCacheAll();
    // Size is part of the cache key, so these are 514 different entries. Growing past 512 drops
    // 256 of them, which leaves 258 at the end.
    for (int i = 0; i < 514; ++i)
        font.InsertChar(static_cast<uint8_t>(i), kAsfFontPath12, 8 + i / 256);
    EXPECT_EQ(font.GetCachedCount(), 513u - 256 + 1);
}

TEST(FontContainer, DecodesOnlyAnIntactFontUnderTheConfiguredKey)
{
    const std::string font = "OTTO and the rest of a font";
    const Bytes container = testbed::WriteKftContainer(AsBytes(font));
    EXPECT_EQ(AsText(DecodeQombKft(container).value()), font);
    EXPECT_EQ(container[16], 0x78 ^ g_ClientConfig.font.key[0] ^ g_ClientConfig.font.positionAddend);

    // One flipped bit is enough for refusal, whether it lies in the leading fields or further in.
    for (const size_t damaged : {0, 4, 8, 11, 12, 20}) {
        Bytes copy = container;
        copy[damaged] ^= 1;
        EXPECT_FALSE(DecodeQombKft(copy)) << damaged;
    }
    for (size_t length = 0; length < container.size(); ++length)
        EXPECT_FALSE(DecodeQombKft(ByteSpan(container).first(length))) << length;
    EXPECT_FALSE(DecodeQombKft(testbed::WriteKftContainer(AsBytes("some text that is no font"))));

    // This comes last because it replaces the key that the container was written with. Parse gives
    // a true value for the key ending in z, which is no hex digit, and a false one for 64 hex
    // digits.
    EXPECT_TRUE(g_ClientConfig.Parse("[Font]\nKey=" + std::string(63, 'a') + "z"));
    ASSERT_FALSE(g_ClientConfig.Parse("[Font]\nKey=" + std::string(64, 'a')));
    EXPECT_FALSE(DecodeQombKft(container));
}

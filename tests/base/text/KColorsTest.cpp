/*
 * Checks colour lookup by name or by text, packing into 15-bit and 16-bit pixels, and conversion
 * between RGB and hue.
 */
#include "base/text/KColors.h"

#include <gtest/gtest.h>

TEST(Colors, TextsAreParsedOnlyOnceATableIsSet)
{
    // This needs a process in which no table has been set yet.
    EXPECT_EQ(_g_GetColorValue("255,0,0,255", 7), 7u);
    const KCOLORTABLE table[] = {{"_adjust", {0x123}}};
    ASSERT_TRUE(g_SetColorTable(table));

    EXPECT_EQ(_g_GetColorValue("_adjust", 7), 0x123u);
    // Alpha 255 sets the sign bit of the 32-bit value, which then widens to 64 bits.
    EXPECT_EQ(_g_GetColorValue("255,0,0,255", 7), 0xFFFFFFFFFFFF0000);
    EXPECT_EQ(_g_GetColorValue("0xFF00FF00", 7), 0xFF00FF00);
    EXPECT_EQ(_g_GetColorValue("-1", 7), 7u);
    // Each part keeps its low byte: 259 - 256 = 3.
    EXPECT_EQ(g_GetColorArgb("1, 2,259"), 0x00010203u);
    EXPECT_EQ(g_FindColorName({0xFF00FF00}), "0xFF00FF00");
    g_SetDefaultColorTable();
}

TEST(Colors, PixelsAndHuesConvertBothWays)
{
    uint16_t pixel[] = {g_RGB555(255, 128, 8)};
    g_555To565(pixel);
    // 31 << 11, 32 << 5 and 1 add up to 0xFC01.
    EXPECT_EQ(pixel[0], 0xFC01);
    EXPECT_EQ(g_RGB565(255, 128, 8), 0xFC01);
    g_565To555(pixel);
    EXPECT_EQ(pixel[0], 0x7E01);

    EXPECT_EQ(g_ColorToHue(0x0000FF), 240);
    EXPECT_EQ(g_ColorToHue(0xFF00FF), 300);
    for (float hue = 15; hue < 360; hue += 30) {
        float r, g, b, h, s, v;
        g_HSVToRGB(hue + 360, 0.5f, 0.8f, r, g, b);
        g_RGBToHSV(r, g, b, h, s, v);
        EXPECT_NEAR(h, hue, 0.01);
        EXPECT_NEAR(s, 0.5, 0.001);
        EXPECT_NEAR(v, 0.8, 0.001);
    }
}

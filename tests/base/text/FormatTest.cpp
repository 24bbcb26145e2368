/*
 * Checks a printf-like formatter that compares each conversion with the type of its argument and
 * bounds the result.
 */
#include "base/text/Format.h"

#include <gtest/gtest.h>

TEST(Format, ConversionsReadLikePrintf)
{
    EXPECT_EQ(FormatText("%s has %03d%% of %.1f, %x%c", "An", 7, 2.25f, 255, '!'), "An has 007% of 2.2, ff!");
    // Width and precision count bytes: the two-byte character gets two spaces of padding.
    EXPECT_EQ(FormatText("[%-4s|%4.1s]", "\xC2\xA0", std::string("\xCB\xCB")), "[\xC2\xA0  |   \xCB]");
    EXPECT_EQ(FormatText("%d %I64d %u", int64_t{5'000'000'000}, int64_t{-5'000'000'000}, -1),
              "5000000000 -5000000000 4294967295");
    // A flag written many times counts once.
    EXPECT_EQ(FormatText("%00000000000000005d|%--++3d|%00.1f", 1, 2, 0.25), "00001|+2 |0.2");
}

TEST(Format, AMismatchStaysPlainTextAndTheResultIsBounded)
{
    // A mismatched conversion stays as text but uses up its argument, so the third one gets 3.
    EXPECT_EQ(FormatText("%s %d %d %n %*d %s 5%", 1, "two", 3), "%s %d 3 %n %*d %s 5%");
    EXPECT_EQ(FormatTextLimited(4, "ab%s", "cdef"), "abcd");
    EXPECT_LT(FormatText("%99999999999d", 1).size(), 1000u);
}

/*
 * Covers the small text helpers: copies bounded by their field, cursors that move through a
 * string_view, a compact formatter and the conversions between encodings. Most cases sit on an
 * edge, such as a full field, a cut letter or an unfinished escape.
 */
#include "base/text/KStrBase.h"

#include "base/text/KPrint.h"
#include "base/text/Literals.h"
#include "base/text/TextEncoding.h"

#include <gtest/gtest.h>

TEST(Strings, CopiesStayInsideTheirField)
{
    char field[8] = "old";
    g_StrCpyLen(field, "abcdef", 0);
    EXPECT_STREQ(field, "old");
    // The length includes the terminator, so 4 copies "abc" and the 3 below appends "xy".
    g_StrCpyLen(field, "abcdef", 4);
    g_StrCatLen(field, "xyz", 3);
    EXPECT_STREQ(field, "abcxy");
    g_StrCat(field, "12345");
    EXPECT_STREQ(field, "abcxy12");
    // The result is the number of characters stored, not the nine that were wanted.
    EXPECT_EQ(t_sprintf(field, "%d", 123456789), 7);
    EXPECT_STREQ(field, "1234567");
}

TEST(Strings, CursorsStopAtWhatTheyCannotRead)
{
    std::string_view cursor = "  -12,7 - x";
    EXPECT_EQ(DQF_StringGetInt(cursor, 0), -12);
    EXPECT_TRUE(DQF_StringSkipSymbol(cursor, ','));
    EXPECT_EQ(DQF_StringGetInt(cursor, 0), 7);
    EXPECT_FALSE(DQF_StringSkipSymbol(cursor, ','));
    EXPECT_EQ(DQF_StringGetInt(cursor, 99), 99);
    // The failed read still moved past the spaces and the lone minus.
    EXPECT_EQ(cursor, "x");
}

TEST(Strings, SmallHelpersKeepTheirRules)
{
    EXPECT_EQ(g_ToLower("A\xC1Z"), "a\xC1z");
    EXPECT_TRUE(g_StrCmpLen("abc", "abcd", 10));
    EXPECT_EQ(g_HashNoCase("ab"), 'A' * 16777619u ^ 'B');
    EXPECT_EQ(g_Round2Int(-2.5), -3);
    EXPECT_EQ(GetBig5Count("\xA4\xA4\x40"), 2);
    // A segment that is never closed runs to the end of the text, so d is extracted as well.
    const auto [kept, extracted] = g_ExtractChar("a[b]c[d", '[', ']', EXTRACT_SEGMENTS);
    EXPECT_EQ(kept + "|" + extracted, "ac|bd");
    EXPECT_EQ(g_ExtractChar("a=b=c", '=', 0, EXTRACT_SPLIT).extracted, "b=c");

    wchar_t wide[8];
    EXPECT_EQ(std::wstring_view(wide, Utf8ToUtf16("aáậ\xE1", wide)), L"aáậ");
    char narrow[11];
    // The first three letters take 6 bytes and the emoji 4 question marks. The last letter needs
    // two bytes where one is left, so it is dropped whole.
    EXPECT_EQ(std::string_view(narrow, Utf16ToUtf8(L"aáậ\U0001F600á", narrow)), "aáậ????");
}

TEST(Strings, TheSmallFormatterPadsAndSkipsUnknownConversions)
{
    char text[64];
    // An unknown conversion is skipped without using an argument: only the d of "%ld" remains, and
    // 'z' still reaches %c.
    t_snprintf(text, "%05d|%5d|%-5d|%x|%X|%s|%q%ld|%c%%%", -42, -42, 42, 255, 0, static_cast<const char*>(nullptr),
               'z');
    EXPECT_STREQ(text, "-0042|  -42|42   |ff|0|(null)|d|z%");
    EXPECT_EQ(t_printf("%10u", 1u), 10);
}

TEST(TextEncoding, ConvertsDecodesAndReplaces)
{
    EXPECT_EQ(tcvn2utf(std::string("Xác\tnhận"_tcvn) + "\x02"), "Xác\tnhận\x02");
    EXPECT_EQ(ConvertUTF8ToUnicode("à"_tcvn), "à ");
    EXPECT_EQ(ConvertUTF8ToUnicode(""), "");
    EXPECT_EQ(translate2("\xE9"), tcvn2utf("é"));
    EXPECT_EQ(DecodeEscapeString(R"(A\x41B\n\xb8)"), "AAB\\n\xB8");
    EXPECT_EQ(DecodeEscapeString(R"(a\x4)"), "ax4");
    EXPECT_EQ(DecodeEscapeString(R"(a\)"), "a");
    // Replaced text is not searched again, or this would never end.
    EXPECT_EQ(ReplaceText("a-a", "a", "aa"), "aa-aa");
    EXPECT_EQ(ReplaceText("abc", "", "x"), "abc");
}

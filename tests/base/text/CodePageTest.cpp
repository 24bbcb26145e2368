/*
 * Compares two ways from UTF-8 to the game's code pages: literals converted by the compiler, and
 * the converter called at run time. Both must give the same bytes, or a literal would not match
 * text converted while running. The remaining tests cover the special handling of spaces and
 * capitals, and conversions that follow a failed one.
 */
#include "base/text/CodePage.h"
#include "base/text/Literals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(CodePage, LiteralsGiveTheStoredBytes)
{
    // The c is written \x63 because a plain c after \xB8 would be read as another digit of the
    // escape.
    EXPECT_STREQ("Xác nhận"_tcvn, "X\xB8\x63 nh\xCBn");
    EXPECT_STREQ("公共.ini"_gbk, "\xB9\xAB\xB9\xB2.ini");
    EXPECT_STREQ("Huy\uFFFDn"_tcvn, "Huy\xEF\xBF\xBDn");
}

namespace {

// Builds the UTF-8 form by the size of the code: U+1EAD, for example, gives E1 BA AD. Surrogates
// are not checked here, so the caller has to skip them.
std::string Utf8Of(char32_t code)
{
    if (code < 0x80)
        return {static_cast<char>(code)};
    if (code < 0x800)
        return {static_cast<char>(0xC0 | code >> 6), static_cast<char>(0x80 | (code & 0x3F))};
    if (code < 0x10000)
        return {static_cast<char>(0xE0 | code >> 12), static_cast<char>(0x80 | (code >> 6 & 0x3F)),
                static_cast<char>(0x80 | (code & 0x3F))};
    return {static_cast<char>(0xF0 | code >> 18), static_cast<char>(0x80 | (code >> 12 & 0x3F)),
            static_cast<char>(0x80 | (code >> 6 & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
}

/// What a literal of this text compiles to; nothing where it does not compile.
std::optional<std::string> AsLiteral(literal_detail::CodePage page, std::string_view utf8)
{
    // The first call, without a buffer, only measures; the second writes into a string of exactly
    // that size.
    const auto size = literal_detail::Encode(page, utf8);
    if (!size)
        return std::nullopt;
    std::string bytes(*size, '\0');
    literal_detail::Encode(page, utf8, bytes.data());
    return bytes;
}

} // namespace

TEST(CodePage, ALiteralThatItsCodePageCannotHoldDoesNotCompile)
{
    using literal_detail::CodePage;
    // These checks run in the compiler, so a broken rule stops the build rather than failing a
    // test.
    static_assert(!literal_detail::Encode(CodePage::Tcvn3, "a公"));
    static_assert(!literal_detail::Encode(CodePage::Gbk, "ậ"));
    static_assert(!literal_detail::Encode(CodePage::Tcvn3, "a\x01"));
    // A lead byte without its continuation is refused, as are two bytes of a three-byte letter
    // below.
    static_assert(!literal_detail::Encode(CodePage::Tcvn3, "\xC3"));
    static_assert(!literal_detail::Encode(CodePage::Gbk, "\xE5\x85"));
    // U+FFFD lets the control code through that was refused above, and keeps its own three bytes:
    // 1 + 1 + 3 = 5.
    static_assert(literal_detail::Encode(CodePage::Tcvn3, "a\x01\uFFFD") == 5);
}

// Literals are converted by the compiler; every letter must come out as the system's converter gives it at run time.
TEST(CodePage, LiteralsStoreEveryLetterAsTheConverterDoes)
{
    using literal_detail::CodePage;
    int nLeftOut = 0;
    for (char32_t code = 0; code < 0x10000; ++code) {
        if (code >= 0xD800 && code < 0xE000)
            continue;
        const std::string letter = Utf8Of(code);
        const auto literal = AsLiteral(CodePage::Tcvn3, letter);
        // A literal passes U+FFFD through unchanged, so its own bytes are the expected result
        // here.
        const auto converted = code == 0xFFFD ? std::optional(letter) : EncodeTcvn3(letter);
        // A literal may refuse what the converter accepts, which is only counted. Where a literal
        // exists, or the converter refuses, both must agree.
        if (literal || !converted)
            EXPECT_EQ(literal, converted) << "U+" << std::hex << static_cast<uint32_t>(code);
        else
            ++nLeftOut;
    }
    // The combining tone marks, which the converter would join to the letter before them.
    EXPECT_EQ(nLeftOut, 5);
    EXPECT_EQ(AsLiteral(CodePage::Tcvn3, "ÚÝỴ xin chào"), EncodeTcvn3("ÚÝỴ xin chào"));

    for (char32_t code = 0; code < 0x80; ++code)
        EXPECT_EQ(AsLiteral(CodePage::Gbk, Utf8Of(code)), EncodeGbk(Utf8Of(code)));
    for (const literal_detail::Letter& letter : literal_detail::kGbkLetters) {
        const std::string utf8 = Utf8Of(letter.code);
        EXPECT_EQ(AsLiteral(CodePage::Gbk, utf8), EncodeGbk(utf8)) << utf8;
    }
}

TEST(CodePage, SpacesKeepTheirSpecialTreatment)
{
    // A tab turns into two spaces, and both 0xA0 and 0xD9 into a no-break space.
    EXPECT_EQ(Tcvn3ToUtf8("a\tb\xA0\xD9\x02nh\xCB"), "a  b\u00A0\u00A0\x02nhậ");
    // The part before the no-break space is converted; the part after it holds a letter outside
    // the code page and stays UTF-8 as a whole.
    EXPECT_EQ(Utf8ToTcvn3("ậ\u00A0ậ公"), "\xCB\xD9ậ公");
}

TEST(CodePage, TypedCapitalsNeverBecomeControlCodesOrSpaces)
{
    EXPECT_EQ(Tcvn3ToUtf8(Utf8ToTcvn3("ÚỤỪỬỮỨỰỲỶỸÝỴĐÁ")), "úụừửữứựỳỷỹýỵĐÁ");
    // Only the accented capitals come back in lower case; the plain N keeps its case.
    EXPECT_EQ(Tcvn3ToUtf8(Utf8ToTcvn3("ÀN ỄNH")), "àN ễNH");
}

TEST(CodePage, AFailedConversionLeavesTheNextOnesWhole)
{
    // The second round makes the first conversions run after the failures of the round before.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(EncodeTcvn3("nhậ公"));
        EXPECT_EQ(EncodeTcvn3("nhận"), "nh\xCBn");
        EXPECT_FALSE(EncodeGbk("公\xFF"));
        EXPECT_EQ(EncodeGbk("公共"), "\xB9\xAB\xB9\xB2");
        EXPECT_FALSE(DecodeCodePage("GB2312", "\xB9"));
        EXPECT_EQ(DecodeCodePage("GB2312", "\xB9\xAB"), "公");
    }
}

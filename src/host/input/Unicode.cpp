/*
 * Converts between UTF-8 and code points, and merges a vowel with a combining mark by position in
 * one table. Decoding and encoding share the table of length limits. Composition splits a letter
 * into a toneless form and a tone, changes one and keeps the other.
 */
#include "host/input/Unicode.h"

#include <array>
#include <bit>

namespace host {

namespace {

/// The lowest code point that needs 1, 2, 3 and 4 bytes, and the end of the code space.
constexpr std::array<char32_t, 5> kFirstOfLength{0, 0x80, 0x800, 0x10000, 0x110000};

/// Grave, acute, hook above, tilde, dot below: the columns 1 to 5 of kVowels.
constexpr std::u32string_view kToneMarks = U"\u0300\u0301\u0309\u0303\u0323";
// Each group of six is a toneless vowel and its five tones, so index % 6 is the tone and index
// minus that the toneless letter.
constexpr size_t kTonesPerVowel = 6;
constexpr std::u32string_view kVowels = U"aàáảãạăằắẳẵặâầấẩẫậeèéẻẽẹêềếểễệiìíỉĩịoòóỏõọôồốổỗộơờớởỡợuùúủũụưừứửữựyỳýỷỹỵ"
                                        U"AÀÁẢÃẠĂẰẮẲẴẶÂẦẤẨẪẬEÈÉẺẼẸÊỀẾỂỄỆIÌÍỈĨỊOÒÓỎÕỌÔỒỐỔỖỘƠỜỚỞỠỢUÙÚỦŨỤƯỪỨỬỮỰYỲÝỶỸỴ";

// The letter at a position in `plain` takes the mark to become the one at the same position in
// `shaped`.
struct Shaping {
    char32_t mark;
    std::u32string_view plain;
    std::u32string_view shaped;
};

/// Circumflex, breve and horn.
constexpr std::array<Shaping, 3> kShapings{{
    {U'\u0302', U"aeoAEO", U"âêôÂÊÔ"},
    {U'\u0306', U"aA", U"ăĂ"},
    {U'\u031B', U"ouOU", U"ơưƠƯ"},
}};

bool IsContinuation(char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::u32string DecodeUtf8(std::string_view utf8)
{
    std::u32string characters;
    for (size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at++]);
        // The leading one bits give the length: 0 for ASCII, 2 to 4 for a longer sequence. A stray
        // continuation byte has 1 and is skipped.
        const int length = std::countl_one(lead);
        if (length == 0)
            characters.push_back(lead);
        if (length < 2 || length > 4)
            continue;

        // E1 BA A1 has length 3: the lead leaves 1, then 0x7A, then 0x1EA1.
        char32_t code = lead & (0x7F >> length);
        int read = 1;
        // A byte that does not continue the sequence stays unread, so the next round takes it as a
        // lead.
        for (; read < length && at < utf8.size() && IsContinuation(utf8[at]); ++read)
            code = code << 6 | (utf8[at++] & 0x3F);
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        // The lower limit rejects overlong forms: C0 80 yields 0, below the 0x80 that two bytes
        // require.
        if (read == length && code >= kFirstOfLength[length - 1] && code < kFirstOfLength[length] && !surrogate)
            characters.push_back(code);
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters)
{
    constexpr std::array<char32_t, 4> kLeadBits{0, 0xC0, 0xE0, 0xF0};
    std::string utf8;
    for (const char32_t code : characters) {
        // For U+20AC this reaches 2, giving E2 82 AC.
        size_t following = 0;
        while (following < 3 && code >= kFirstOfLength[following + 1])
            ++following;
        utf8.push_back(static_cast<char>(kLeadBits[following] | code >> (6 * following)));
        while (following-- > 0)
            utf8.push_back(static_cast<char>(0x80 | (code >> (6 * following) & 0x3F)));
    }
    return utf8;
}

std::optional<char32_t> ComposeVietnamese(char32_t letter, char32_t mark)
{
    const size_t index = kVowels.find(letter);
    if (index == kVowels.npos)
        return std::nullopt;
    const size_t tone = index % kTonesPerVowel;
    const size_t toneless = index - tone;

    // A new tone replaces the old: á with a dot below becomes ạ.
    if (const size_t newTone = kToneMarks.find(mark); newTone != kToneMarks.npos)
        return kVowels[toneless + 1 + newTone];
    for (const Shaping& shaping : kShapings) {
        const size_t column = shaping.plain.find(kVowels[toneless]);
        // For á and a circumflex, the tone is 2 and the toneless letter a; â stands at 12, so the
        // result is ấ at 14.
        if (shaping.mark == mark && column != shaping.plain.npos)
            return kVowels[kVowels.find(shaping.shaped[column]) + tone];
    }
    return std::nullopt;
}

} // namespace host

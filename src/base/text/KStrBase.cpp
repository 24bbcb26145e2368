/*
 * Compares, copies, parses and converts 8-bit texts without any shared state. The writers of fixed
 * fields all end in g_StrCpy, which does the cutting and terminating; the appending ones first
 * narrow the field to its unused part. The cursor functions shorten the caller's view from the
 * front, so a parser chains them, each starting where the last one stopped.
 */
#include "base/text/KStrBase.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

void SkipWhiteSpace(std::string_view& cursor)
{
    // When all is white space the search gives npos, and the minimum then empties the cursor.
    cursor.remove_prefix(std::min(cursor.find_first_not_of(kWhiteSpace), cursor.size()));
}

bool StartsWithDigit(std::string_view text)
{
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

bool InRange(char c, int low, int high)
{
    // A plain char may be signed, and bytes from 0x80 up would then compare as negative.
    const int byte = static_cast<uint8_t>(c);
    return byte >= low && byte <= high;
}

// Starts at the terminator, so that appended text overwrites it. A field without one gives an
// empty span, and g_StrCpy then writes nothing.
std::span<char> UnusedPart(std::span<char> field)
{
    return field.subspan(static_cast<size_t>(g_StrEnd(field) - field.data()));
}

// Each delimiter flips the side and is dropped: "a(b)c" gives "ac" and "b". An `open` that is
// never closed sends the rest to `extracted`, and a `close` met outside is kept as text. The two
// may be the same character.
ExtractedText ExtractSegments(std::string_view text, char open, char close)
{
    ExtractedText result;
    bool inside = false;
    for (const char c : text) {
        if (c == (inside ? close : open))
            inside = !inside;
        else
            (inside ? result.extracted : result.kept) += c;
    }
    return result;
}

} // namespace

std::string& g_StrLower(std::string& text)
{
    std::ranges::transform(text, text.begin(), g_CharLower);
    return text;
}

std::string& g_StrUpper(std::string& text)
{
    std::ranges::transform(text, text.begin(), g_CharUpper);
    return text;
}

std::string g_ToLower(std::string_view text)
{
    std::string lower(text);
    g_StrLower(lower);
    return lower;
}

bool g_EqualsNoCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, g_CharLower, g_CharLower);
}

// Folds case as it goes, so keys that g_EqualsNoCase calls equal hash alike: "a" and "A" both give
// 65. An empty key gives 0.
uint32_t g_HashNoCase(std::string_view key)
{
    constexpr uint32_t kFnvPrime = 16777619;
    uint32_t hash = 0;
    for (const char c : key)
        hash = (hash * kFnvPrime) ^ static_cast<uint8_t>(g_CharUpper(c));
    return hash;
}

bool g_StrCmp(std::string_view a, std::string_view b)
{
    return a == b;
}

bool g_StrCmpLen(std::string_view a, std::string_view b, int nMaxLen)
{
    // A negative limit counts as 0 and must be raised before the cast, which would make it huge.
    // With nothing to compare, the answer is true.
    const size_t length = std::min({a.size(), b.size(), static_cast<size_t>(std::max(nMaxLen, 0))});
    return a.substr(0, length) == b.substr(0, length);
}

void g_StrRep(std::string& text, std::string_view search, std::string_view replacement)
{
    // An empty `search` is found at 0, so the replacement goes in front of the text.
    if (const size_t at = text.find(search); at != std::string::npos)
        text.replace(at, search.size(), replacement);
}

int g_StrLen(std::string_view text)
{
    return static_cast<int>(text.size());
}

char* g_StrEnd(std::span<char> field)
{
    return std::find(field.data(), field.data() + field.size(), '\0');
}

void g_StrCpy(std::span<char> dest, std::string_view source)
{
    if (dest.empty())
        return;
    const size_t length = std::min(source.size(), dest.size() - 1);
    // A move rather than a copy, since the source may overlap the field. Bytes behind the new
    // terminator keep their old values.
    std::char_traits<char>::move(dest.data(), source.data(), length);
    dest[length] = '\0';
}

void g_StrCpyLen(std::span<char> dest, std::string_view source, int nMaxLen)
{
    // With a limit of 1 the field becomes an empty text.
    if (nMaxLen > 0)
        g_StrCpy(dest, source.substr(0, static_cast<size_t>(nMaxLen - 1)));
}

void g_StrCat(std::span<char> dest, std::string_view source)
{
    g_StrCpy(UnusedPart(dest), source);
}

void g_StrCatLen(std::span<char> dest, std::string_view source, int nMaxLen)
{
    g_StrCpyLen(UnusedPart(dest), source, nMaxLen);
}

// The low 32 bits of the 64-bit result: "4294967295" becomes -1.
int g_Atoi(std::string_view text)
{
    // Wraps, so that data can spell an unsigned 32-bit id or colour in an int.
    return static_cast<int>(g_Atol(text));
}

int64_t g_Atol(std::string_view text)
{
    // strtoll needs a terminator, which a view may lack. A number beyond 64 bits stops at the
    // nearest limit.
    return std::strtoll(std::string(text).c_str(), nullptr, 10);
}

float g_Atof(std::string_view text)
{
    return std::strtof(std::string(text).c_str(), nullptr);
}

uint32_t g_Atoui(std::string_view text)
{
    SkipWhiteSpace(text);
    uint32_t value = 0;
    for (const char c : text)
        value = value * 10 + static_cast<uint32_t>(c - '0');
    return value;
}

int g_Round2Int(double value)
{
    const double rounded = value > 0 ? value + 0.5 : value - 0.5;
    // Written as a negation so that NaN, which fails every comparison, also ends here. Both limits
    // must be applied before the cast, which is undefined outside the range of int.
    if (!(rounded > INT_MIN))
        return INT_MIN;
    // The cast drops the fraction, so 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<int>(std::min<double>(rounded, INT_MAX));
}

float g_Int2Round(int value)
{
    return static_cast<float>(value);
}

// White space may also stand between the '-' and the digits. When no digit follows, the white
// space and the '-' are still gone from the cursor.
int DQF_StringGetInt(std::string_view& cursor, int nDefaultValue)
{
    const bool negative = DQF_StringSkipSymbol(cursor, '-');
    SkipWhiteSpace(cursor);
    if (!StartsWithDigit(cursor))
        return nDefaultValue;
    // Unsigned, so that a long number wraps instead of overflowing; "-2147483648" also comes out
    // exactly.
    uint32_t value = 0;
    for (; StartsWithDigit(cursor); cursor.remove_prefix(1))
        value = value * 10 + static_cast<uint32_t>(cursor.front() - '0');
    return static_cast<int>(negative ? 0 - value : value);
}

// The white space is gone even when the answer is false.
bool DQF_StringSkipSymbol(std::string_view& cursor, char symbol)
{
    SkipWhiteSpace(cursor);
    if (!cursor.starts_with(symbol))
        return false;
    cursor.remove_prefix(1);
    return true;
}

bool s_GoNextLine(std::string_view& cursor)
{
    const size_t at = cursor.find_first_of("\r\n");
    if (at == std::string_view::npos)
        return false;
    cursor.remove_prefix(at);
    // CR LF counts as one line end, so "a\r\nb" leaves "b", while two LFs take two calls.
    cursor.remove_prefix(cursor.starts_with("\r\n") ? 2 : 1);
    return true;
}

ExtractedText g_ExtractChar(std::string_view text, char open, char close, int mode)
{
    if (mode == EXTRACT_SEGMENTS)
        return ExtractSegments(text, open, close);
    // npos stands both for a mode that does not split and for a missing `open`; the whole text is
    // kept then.
    const size_t at = mode == EXTRACT_BEFORE || mode == EXTRACT_SPLIT ? text.find(open) : std::string_view::npos;
    ExtractedText result{std::string(text.substr(0, at)), {}};
    // Without the check for npos, `at` + 1 would wrap to 0 and `extracted` would get the whole
    // text.
    if (mode == EXTRACT_SPLIT && at != std::string_view::npos)
        result.extracted = text.substr(at + 1);
    return result;
}

// Counts neighbouring bytes that fit as lead and trail. The window moves one byte at a time, so a
// byte can count in two pairs: A4 A4 40 gives 2. Which leads fit depends on the range of the trail
// byte.
int GetBig5Count(std::string_view text)
{
    int count = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char lead = text[i - 1];
        if (InRange(text[i], 0x40, 0x7E))
            count += InRange(lead, 0x81, 0xFE);
        else if (InRange(text[i], 0xA1, 0xFE))
            count += InRange(lead, 0x81, 0xA0) || InRange(lead, 0xA4, 0xA9);
    }
    return count;
}

int _encoded_size(char32_t codePoint)
{
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

size_t Utf8ToUtf16(std::string_view source, std::span<wchar_t> dest)
{
    size_t written = 0;
    while (!source.empty() && written < dest.size()) {
        const auto lead = static_cast<uint8_t>(source.front());
        const size_t length = lead < 0x80 || lead >= 0xF0 ? 1 : lead < 0xE0 ? 2 : 3;
        // A sequence that the end of the source cuts off is dropped.
        if (length > source.size())
            break;
        wchar_t unit = lead >= 0xF0 ? L'?' : length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
        // Each further byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29, which is 0xE9.
        for (const char c : source.substr(1, length - 1))
            unit = unit << 6 | (c & 0x3F);
        dest[written++] = unit;
        source.remove_prefix(length);
    }
    return written;
}

size_t Utf16ToUtf8(std::wstring_view source, std::span<char> dest)
{
    // Indexed by the length of the sequence, 1 to 3; four-byte ones never get here.
    constexpr uint8_t kLeadBits[] = {0, 0x00, 0xC0, 0xE0};
    size_t written = 0;
    for (const wchar_t unit : source) {
        auto bits = static_cast<char32_t>(unit);
        const auto length = static_cast<size_t>(_encoded_size(bits));
        // A sequence is written whole or not at all, and the first that does not fit ends the
        // conversion.
        if (length > dest.size() - written)
            break;
        const std::span<char> sequence = dest.subspan(written, length);
        written += length;
        if (length == 4) {
            std::ranges::fill(sequence, '?');
            continue;
        }
        // Fills from the last byte back, six bits each; what is left goes into the lead byte. 0xE9
        // gives A9, then 0xC0 | 3, which is C3.
        for (size_t i = length - 1; i > 0; --i, bits >>= 6)
            sequence[i] = static_cast<char>(0x80 | (bits & 0x3F));
        sequence[0] = static_cast<char>(kLeadBits[length] | bits);
    }
    return written;
}

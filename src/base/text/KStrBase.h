// Helpers for 8-bit texts. Only the ASCII letters have a case. Any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

constexpr char g_CharLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char g_CharUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// Change the case in place and answer the text.
std::string& g_StrLower(std::string& text);
std::string& g_StrUpper(std::string& text);
/// A copy in lower case.
std::string g_ToLower(std::string_view text);
bool g_EqualsNoCase(std::string_view a, std::string_view b);
uint32_t g_HashNoCase(std::string_view key);

/// True when the texts are equal.
bool g_StrCmp(std::string_view a, std::string_view b);
/// Compares only as far as both texts and `nMaxLen` reach, so a text equals all that start with it.
bool g_StrCmpLen(std::string_view a, std::string_view b, int nMaxLen);
/// Replaces the first occurrence.
void g_StrRep(std::string& text, std::string_view search, std::string_view replacement);

// Terminated texts in fixed fields. Nothing is written beyond `dest`.

int g_StrLen(std::string_view text);
/// The terminator, or the end of a field that has none.
char* g_StrEnd(std::span<char> field);
void g_StrCpy(std::span<char> dest, std::string_view source);
/// At most `nMaxLen` - 1 bytes and a terminator; with `nMaxLen` below 1, nothing.
void g_StrCpyLen(std::span<char> dest, std::string_view source, int nMaxLen);
void g_StrCat(std::span<char> dest, std::string_view source);
/// `nMaxLen` bounds the appended part.
void g_StrCatLen(std::span<char> dest, std::string_view source, int nMaxLen);

// Numbers.

/// As atoi and atof read them: leading white space, a sign, the leading digits, else 0.
int g_Atoi(std::string_view text);
int64_t g_Atol(std::string_view text);
float g_Atof(std::string_view text);
/// Takes every byte after the leading white space as a digit.
uint32_t g_Atoui(std::string_view text);
/// Rounds half away from zero.
int g_Round2Int(double value);
float g_Int2Round(int value);

/// Reads white space, an optional '-' and digits off the front of `cursor`; the default when no digit comes.
int DQF_StringGetInt(std::string_view& cursor, int nDefaultValue);
/// Reads white space off the front of `cursor`, and then `symbol` if it is next.
bool DQF_StringSkipSymbol(std::string_view& cursor, char symbol);
/// Moves `cursor` past the next CR, LF or CR LF; false, and unmoved, when there is none.
bool s_GoNextLine(std::string_view& cursor);

// Splitting and character sets.

enum ExtractMode {
    EXTRACT_SEGMENTS = 0, ///< Takes out all from `open` to `close`; `extracted` gets what was between them.
    EXTRACT_BEFORE = 1,   ///< Keeps the text before the first `open`.
    EXTRACT_SPLIT = 2,    ///< The same, and `extracted` gets the text behind it.
};
struct ExtractedText {
    std::string kept;
    std::string extracted;
};
/// Any other mode keeps the whole text.
ExtractedText g_ExtractChar(std::string_view text, char open, char close, int mode);

int GetBig5Count(std::string_view text);
/// The UTF-8 length of a code point.
int _encoded_size(char32_t codePoint);
/// One wide character is one code point, and one beyond 0xFFFF becomes question marks. They answer the number of
/// units written, without a terminator.
size_t Utf8ToUtf16(std::string_view source, std::span<wchar_t> dest);
size_t Utf16ToUtf8(std::wstring_view source, std::span<char> dest);

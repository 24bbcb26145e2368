/// Game texts and file names are written in source as readable UTF-8, with a suffix that gives the stored bytes:
/// `"Xác nhận"_tcvn`, `"公共.ini"_gbk`. The result is a `const char*` that lives as long as the program.
///
/// Every literal is converted when the program is compiled, so a character that its code page lacks stops the build,
/// with the text in the error's context; so does a GBK letter that base/text/LiteralLetters.h does not list yet, until
/// its bytes are added there. A `_tcvn` text that holds U+FFFD is stored as the UTF-8 it is written in.
/// Control bytes that double as TCVN3 letters (1, 2, 4 to 6, 0x11 to 0x17) must be written outside the literal, and
/// a tone mark is written on its letter, not after it.
#pragma once

#include "base/text/LiteralLetters.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace literal_detail {

enum class CodePage { Tcvn3, Gbk };

/// The code point that starts at `at`, which moves past it; nothing where the bytes are not UTF-8.
constexpr std::optional<char32_t> ReadCodePoint(std::string_view text, size_t& at)
{
    const auto lead = static_cast<uint8_t>(text[at++]);
    if (lead < 0x80)
        return lead;
    int nFollowing = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        nFollowing = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        nFollowing = 2;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        nFollowing = 3;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    for (int i = 0; i < nFollowing; ++i) {
        if (at >= text.size() || (static_cast<uint8_t>(text[at]) & 0xC0) != 0x80)
            return std::nullopt;
        code = code << 6 | (static_cast<uint8_t>(text[at++]) & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[nFollowing] || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF)
        return std::nullopt;
    return code;
}

/// TCVN3 keeps capitals at these bytes, which a converter never gives for the control codes.
inline constexpr std::string_view kTcvn3CapitalBytes = "\x01\x02\x04\x05\x06\x11\x12\x13\x14\x15\x16\x17";

static_assert(std::ranges::is_sorted(kTcvn3Letters, {}, &Letter::code));
static_assert(std::ranges::is_sorted(kGbkLetters, {}, &Letter::code));

/// The bytes of a code point beyond ASCII; nothing when the code page lacks it.
constexpr std::optional<std::string_view> StoredLetter(CodePage page, char32_t code)
{
    const auto letters =
        page == CodePage::Gbk ? std::span<const Letter>(kGbkLetters) : std::span<const Letter>(kTcvn3Letters);
    const auto found = std::ranges::lower_bound(letters, code, {}, &Letter::code);
    if (found == letters.end() || found->code != code)
        return std::nullopt;
    return found->bytes;
}

/// Whether `text` holds `part`. Written out rather than `find`, whose null test of a found place GCC 12 cannot
/// evaluate in a constant expression for a place inside a literal passed as a template argument.
constexpr bool Holds(std::string_view text, std::string_view part)
{
    for (size_t at = 0; at + part.size() <= text.size(); ++at) {
        if (std::equal(part.begin(), part.end(), text.begin() + static_cast<std::ptrdiff_t>(at)))
            return true;
    }
    return false;
}

/// The stored size of a text, its bytes written to `out` when it is given; nothing when the code page lacks one of
/// its letters or the text is not UTF-8.
constexpr std::optional<size_t> Encode(CodePage page, std::string_view utf8, char* out = nullptr)
{
    if (page == CodePage::Tcvn3 && Holds(utf8, "\uFFFD")) {
        if (out)
            std::ranges::copy(utf8, out);
        return utf8.size();
    }
    size_t nSize = 0;
    for (size_t at = 0; at < utf8.size();) {
        const size_t start = at;
        const auto code = ReadCodePoint(utf8, at);
        if (!code)
            return std::nullopt;
        std::optional<std::string_view> stored;
        if (*code >= 0x80)
            stored = StoredLetter(page, *code);
        else if (page == CodePage::Gbk || !Holds(kTcvn3CapitalBytes, utf8.substr(start, 1)))
            stored = utf8.substr(start, 1);
        if (!stored)
            return std::nullopt;
        if (out)
            std::ranges::copy(*stored, out + nSize);
        nSize += stored->size();
    }
    return nSize;
}

template <size_t N>
struct Source {
    consteval Source(const char (&literal)[N]) { std::copy_n(literal, N, text); }
    constexpr std::string_view View() const { return {text, N - 1}; }
    char text[N];
};

/// Never defined: a literal that reaches it does not compile.
void ALetterThatTheCodePageLacks();

template <CodePage Page, Source Text>
consteval size_t StoredSize()
{
    const auto size = Encode(Page, Text.View());
    if (!size)
        ALetterThatTheCodePageLacks();
    return size.value_or(0);
}

template <CodePage Page, Source Text>
struct Stored {
    static constexpr auto kBytes = [] {
        std::array<char, StoredSize<Page, Text>() + 1> bytes{};
        Encode(Page, Text.View(), bytes.data());
        return bytes;
    }();
};

} // namespace literal_detail

template <literal_detail::Source Text>
consteval const char* operator""_tcvn()
{
    return literal_detail::Stored<literal_detail::CodePage::Tcvn3, Text>::kBytes.data();
}

template <literal_detail::Source Text>
consteval const char* operator""_gbk()
{
    return literal_detail::Stored<literal_detail::CodePage::Gbk, Text>::kBytes.data();
}

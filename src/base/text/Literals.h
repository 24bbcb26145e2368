/// Game texts and file names are written in source as readable UTF-8, with a suffix that gives the stored bytes:
/// `"Xác nhận"_tcvn`, `"公共.ini"_gbk`. The result is a `const char*` that lives as long as the program.
///
/// Every literal is converted when the program starts, so a character that its code page lacks stops any run, and any
/// test, with the text named. A `_tcvn` text that holds U+FFFD is stored as the UTF-8 it is written in.
/// Control bytes that double as TCVN3 letters (1, 2, 4 to 6, 0x11 to 0x17) must be written outside the literal.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace literal_detail {

enum class CodePage { Tcvn3, Gbk };

const char* Encode(CodePage page, std::string_view utf8);

template <size_t N>
struct Source {
    consteval Source(const char (&literal)[N]) { std::copy_n(literal, N, text); }
    char text[N];
};

template <CodePage Page, Source Text>
struct Stored {
    /// A local static, so that the initialisers of other globals can use literals.
    static const char* Get()
    {
        static const char* const bytes = Encode(Page, {Text.text, sizeof Text.text - 1});
        static_cast<void>(&ms_pCheckedAtStart);
        return bytes;
    }

    static inline const char* const ms_pCheckedAtStart = Get();
};

} // namespace literal_detail

template <literal_detail::Source Text>
const char* operator""_tcvn()
{
    return literal_detail::Stored<literal_detail::CodePage::Tcvn3, Text>::Get();
}

template <literal_detail::Source Text>
const char* operator""_gbk()
{
    return literal_detail::Stored<literal_detail::CodePage::Gbk, Text>::Get();
}

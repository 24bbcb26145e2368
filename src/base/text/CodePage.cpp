#include "base/text/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <utility>

namespace {

constexpr std::string_view kUtf8NoBreakSpace = "\xC2\xA0";
constexpr char kTcvnNoBreakSpace = '\xD9';

/// The capitals whose TCVN3 bytes the game reads as text control codes, and the two whose bytes it draws as spaces
/// (À is 0x80, Ễ is 0xD9).
constexpr std::pair<std::string_view, std::string_view> kCapitalsWrittenSmall[] = {
    {"Ú", "ú"}, {"Ụ", "ụ"}, {"Ừ", "ừ"}, {"Ử", "ử"}, {"Ữ", "ữ"}, {"Ứ", "ứ"}, {"Ự", "ự"},
    {"Ỳ", "ỳ"}, {"Ỷ", "ỷ"}, {"Ỹ", "ỹ"}, {"Ý", "ý"}, {"Ỵ", "ỵ"}, {"À", "à"}, {"Ễ", "ễ"},
};

class Converter {
public:
    Converter(const char* from, const char* to) : m_Handle(iconv_open(to, from)) {}
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter()
    {
        if (IsOpen())
            iconv_close(m_Handle);
    }

    std::optional<std::string> Convert(std::string input) const
    {
        if (!IsOpen())
            return std::nullopt;
        // Back to the initial state, which a conversion that failed half way may have left.
        iconv(m_Handle, nullptr, nullptr, nullptr, nullptr);
        std::string output(input.size() * 3 + 8, '\0');
        char* in = input.data();
        char* out = output.data();
        size_t inLeft = input.size();
        size_t outLeft = output.size();
        // The second call flushes a last letter, which the converter holds back in case a tone mark follows.
        if (iconv(m_Handle, &in, &inLeft, &out, &outLeft) != 0 ||
            iconv(m_Handle, nullptr, nullptr, &out, &outLeft) != 0)
            return std::nullopt;
        output.resize(output.size() - outLeft);
        return output;
    }

    bool IsOpen() const { return reinterpret_cast<intptr_t>(m_Handle) != -1; }

private:
    iconv_t m_Handle;
};

/// This thread's converter between the two code pages. Opening one loads the code page's module and builds the steps
/// between them, which costs more than converting a short text.
const Converter& CachedConverter(const char* from, const char* to)
{
    thread_local std::map<std::pair<std::string, std::string>, Converter> converters;
    const auto found = converters.find({from, to});
    if (found != converters.end())
        return found->second;
    return converters.try_emplace({from, to}, from, to).first->second;
}

std::string Latin1ToUtf8(unsigned byte)
{
    return {static_cast<char>(0xC0 | byte >> 6), static_cast<char>(byte & 0xBF)};
}

/// Each byte is converted alone, so that a letter is never combined with a tone mark behind it.
std::array<std::string, 256> BuildUtf8Table()
{
    const Converter first("TCVN", "utf-8");
    const Converter second("TCVN5712-1", "utf-8");
    std::array<std::string, 256> table;
    for (unsigned byte = 0; byte < table.size(); ++byte) {
        table[byte].assign(1, static_cast<char>(byte));
        if (byte < 0x80)
            continue;
        auto letter = first.IsOpen() ? first.Convert(table[byte]) : second.Convert(table[byte]);
        // A converter that gives nothing, or a zero, for a byte has no letter for it.
        table[byte] = letter && !letter->empty() && letter->front() != '\0' ? *letter : Latin1ToUtf8(byte);
    }
    return table;
}

} // namespace

std::string_view Tcvn3ByteToUtf8(char byte)
{
    static const auto table = BuildUtf8Table();
    return table[static_cast<uint8_t>(byte)];
}

std::string Tcvn3ToUtf8(std::string_view text)
{
    std::string utf8;
    for (const char byte : text) {
        if (byte == '\t')
            utf8 += "  ";
        else
            utf8 += byte == '\xA0' || byte == kTcvnNoBreakSpace ? kUtf8NoBreakSpace : Tcvn3ByteToUtf8(byte);
    }
    return utf8;
}

std::optional<std::string> DecodeCodePage(const char* codePage, std::string_view text)
{
    return CachedConverter(codePage, "utf-8").Convert(std::string(text));
}

std::string Utf8ToTcvn3(std::string_view text)
{
    std::string result;
    while (true) {
        const size_t space = text.find(kUtf8NoBreakSpace);
        const std::string_view run = text.substr(0, space);
        const auto encoded = EncodeTcvn3(run.substr(0, run.find('\0')));
        result += encoded && !encoded->empty() ? std::string_view(*encoded) : run;
        if (space == std::string_view::npos)
            return result;
        result += kTcvnNoBreakSpace;
        text.remove_prefix(space + kUtf8NoBreakSpace.size());
    }
}

std::optional<std::string> EncodeTcvn3(std::string_view utf8)
{
    std::string text(utf8);
    // Those capitals are all written with bytes above 0x7F, which most literals lack.
    if (std::ranges::any_of(utf8, [](char byte) { return static_cast<uint8_t>(byte) >= 0x80; })) {
        for (const auto& [capital, small] : kCapitalsWrittenSmall) {
            for (size_t at = text.find(capital); at != std::string::npos; at = text.find(capital, at))
                text.replace(at, capital.size(), small);
        }
    }
    return CachedConverter("utf-8", "TCVN").Convert(std::move(text));
}

std::optional<std::string> EncodeGbk(std::string_view utf8)
{
    return CachedConverter("utf-8", "GBK").Convert(std::string(utf8));
}

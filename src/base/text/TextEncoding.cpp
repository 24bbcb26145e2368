/*
 * Converts game texts and replaces parts of them, building each result in a new string.
 * ConvertUTF8ToUnicode and translate2 both end in tcvn2utf, and both forms of ReplaceValue1 write
 * the result of ReplaceText back into the caller's text.
 */
#include "base/text/TextEncoding.h"

#include "base/text/CodePage.h"
#include "base/text/FixedField.h"

#include <charconv>

std::string tcvn2utf(std::string_view text)
{
    std::string utf8;
    for (const char byte : text)
        utf8 += Tcvn3ByteToUtf8(byte);
    return utf8;
}

std::string ConvertUTF8ToUnicode(std::string_view text)
{
    return text.empty() ? std::string() : tcvn2utf(text) + ' ';
}

std::string translate(std::string_view text)
{
    return std::string(text);
}

std::string translate2(std::string_view text)
{
    // A result of more than twice the length counts as a failed conversion.
    const auto utf8 = DecodeCodePage("cp1252", text);
    // For 10 bytes, a result of up to 22 is taken; a longer or failed one makes the original bytes
    // go through tcvn2utf instead.
    return tcvn2utf(utf8 && utf8->size() <= 2 * text.size() + 2 ? *utf8 : text);
}

std::string DecodeEscapeString(std::string_view text)
{
    constexpr size_t kEscapeLength = 4;
    std::string decoded;
    while (!text.empty()) {
        const bool isEscape = text.starts_with("\\x");
        if (isEscape && text.size() >= kEscapeLength) {
            uint8_t byte = 0;
            std::from_chars(text.data() + 2, text.data() + kEscapeLength, byte, 16);
            decoded += static_cast<char>(byte);
            text.remove_prefix(kEscapeLength);
            continue;
        }
        // The backslash of an escape that the text's end cuts short is dropped.
        if (!isEscape && text != "\\")
            decoded += text.front();
        text.remove_prefix(1);
    }
    return decoded;
}

std::string ReplaceText(std::string_view text, std::string_view search, std::string_view replacement)
{
    std::string result;
    // An empty `search` is found at 0 again and again without shortening the text, so the loop
    // must refuse it.
    for (size_t at = text.find(search); !search.empty() && at != std::string_view::npos; at = text.find(search)) {
        result.append(text.substr(0, at)).append(replacement);
        text.remove_prefix(at + search.size());
    }
    result += text;
    return result;
}

void ReplaceValue1(std::string& text, std::string_view search, std::string_view replacement)
{
    text = ReplaceText(text, search, replacement);
}

void ReplaceValue1(std::span<char> field, std::string_view search, std::string_view replacement)
{
    // The result is a string of its own, complete before the field it was read from is
    // overwritten.
    SetField(field, ReplaceText(FieldText(field), search, replacement));
}

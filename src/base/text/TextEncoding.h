// Conversions and replacements that the windows apply to game texts. Any thread.
#pragma once

#include <span>
#include <string>
#include <string_view>

/// TCVN3 to UTF-8. Control bytes stay what they are.
std::string tcvn2utf(std::string_view text);
/// Despite its name, TCVN3 to UTF-8 with one blank appended; an empty text stays empty.
std::string ConvertUTF8ToUnicode(std::string_view text);
/// The text unchanged.
std::string translate(std::string_view text);
/// Code page 1252 to UTF-8, where that is possible, and the result through tcvn2utf.
std::string translate2(std::string_view text);
/// Turns each "\xHH" into its byte.
std::string DecodeEscapeString(std::string_view text);
/// Replaces every occurrence, never searching what it has inserted. An empty `search` changes nothing.
std::string ReplaceText(std::string_view text, std::string_view search, std::string_view replacement);
/// The same in place; in a fixed field the result is cut to fit.
void ReplaceValue1(std::string& text, std::string_view search, std::string_view replacement);
void ReplaceValue1(std::span<char> field, std::string_view search, std::string_view replacement);

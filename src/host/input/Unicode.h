// What typing needs of Unicode. Usable on any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

/// Malformed sequences are dropped.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view characters);

/// The single Vietnamese letter for a vowel and a combining mark that follows it, in whichever order the marks come.
std::optional<char32_t> ComposeVietnamese(char32_t letter, char32_t mark);

} // namespace host

/// Conversions between UTF-8, which the host speaks, and the code pages of the game's data: TCVN3 for its Vietnamese
/// texts and GBK for some file names. Any thread may call them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// For showing a game text in a host label or edit box. A tab becomes two spaces; 0xA0 and 0xD9 become U+00A0.
std::string Tcvn3ToUtf8(std::string_view text);

/// The letter of one TCVN3 byte, with no special meaning given to any.
std::string_view Tcvn3ByteToUtf8(char byte);

/// From the code page that iconv knows by that name; nothing when the text is not valid in it.
std::optional<std::string> DecodeCodePage(const char* codePage, std::string_view text);

/// For typed text. U+00A0 becomes 0xD9, and a run between two of them that TCVN3 cannot hold stays in UTF-8.
std::string Utf8ToTcvn3(std::string_view text);

/// Exact conversions: nothing when the code page lacks a character or the text is not UTF-8.
/// TCVN3 keeps a few capitals below 0x20, where the game has its text control codes, and writes À and Ễ with the
/// bytes that the game draws as spaces; those capitals become small letters.
std::optional<std::string> EncodeTcvn3(std::string_view utf8);
std::optional<std::string> EncodeGbk(std::string_view utf8);

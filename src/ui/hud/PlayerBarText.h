// The player bar's messages, from section "UiPlayerBar" of \Settings\EncodeTextUi.ini, which is opened once and kept.
// A missing file or key gives an empty text, which is never shown. Engine thread only.
#pragma once

#include <array>
#include <string>
#include <string_view>

/// Opens the table on first need, and reads the game master's menu with it.
void EnsurePlayerBarText();
/// At most `maxLength` bytes.
std::string PlayerBarText(std::string_view key, size_t maxLength = 127);
/// Shows a text of the bar in the chat's system list; nothing for an empty one.
void ShowPlayerBarMessage(std::string_view text);

/// The titles of the game master's menu, "Gm0" to "Gm7", 15 bytes each.
extern std::array<std::string, 8> g_GMCommand;
/// Where the recordings go, with a separator at its end; set when the bar opens.
extern std::string g_szVideoPath;

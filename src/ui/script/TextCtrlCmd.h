// The commands of the chat input. Engine thread only.
#pragma once

#include <string_view>

/// Runs a line that starts with '/' as a named command or a short call, and one that starts with '?' as script. True
/// when it ran; any other line is chat.
bool TextMsgFilter(std::string_view line);

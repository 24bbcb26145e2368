/// How long each game message is, which is all that separates the messages lying back to back in a frame.
/// Engine thread.
#pragma once

#include "net/protocol/ProtocolIds.h"

#include <cstddef>
#include <span>

/// The size of a message whose 16-bit count at offset 1 gives the number of bytes that follow its id.
constexpr int VARIABLE_PROTOCOL_SIZE = -1;

/// Makes the four extension messages known. The core calls it when it starts.
void g_InitProtocol();

/// The size of a game message, id byte included; VARIABLE_PROTOCOL_SIZE; or 0 for an id that is no game message.
int g_GetProtocolSize(int nId);

/// The size of the game message that `bytes` begin with; 0 when its id is unknown or it does not fit them.
size_t g_MeasureMessage(std::span<const uint8_t> bytes);

/// The messages in which the village games answer a player: a word in front of every window (SpokenWord, of
/// SampleAnswers.h), and a value of a game's window. Any thread.
#pragma once

#include "net/protocol/PlayerStateRecords.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/WorldMessages.h"

#include <string>

namespace testbed {

inline Bytes Value2(DWORD2_SYNC_TYPE type, uint32_t first, uint32_t second)
{
    return Message(DWORD2_SYNC{.ProtocolType = s2c_sync_2_dword, .Type = type, .dwVar = first, .dwmVar = second});
}

} // namespace testbed

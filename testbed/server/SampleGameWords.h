/// The messages in which the village games answer a player: a word in front of every window, and a value of a game's
/// window. Any thread.
#pragma once

#include "net/protocol/PlayerStateRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "testbed/server/WorldMessages.h"

#include <string>

namespace testbed {

/// A word in the box that opens in front of every window and closes at a touch: the games' windows lie over the chat
/// pad, so what is said there would go unseen while one is open.
inline Bytes SpokenWord(std::string_view text)
{
    std::string content(text);
    content.append({SCRIPTACTION_SEPARATOR, '0'}); // the text itself, not the number of a resource
    return Message(PLAYER_SCRIPTACTION_SYNC{.m_bUIId = UI_TALKDIALOG,
                                            .m_bOptionNum = 1,
                                            .m_nBufferLen = static_cast<int32_t>(content.size())},
                   AsBytes(content));
}

inline Bytes Value2(DWORD2_SYNC_TYPE type, uint32_t first, uint32_t second)
{
    return Message(DWORD2_SYNC{.ProtocolType = s2c_sync_2_dword, .Type = type, .dwVar = first, .dwmVar = second});
}

} // namespace testbed

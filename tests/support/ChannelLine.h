/// The record in which a client sends a line on a chat channel, as the roads expect it on the wire.
#pragma once

#include "base/container/ByteWriter.h"
#include "net/protocol/ChatRecords.h"
#include "net/protocol/ProtocolIds.h"

#include <string_view>

#pragma pack(push, 1)
struct ChannelChatCommand {
    uint8_t ProtocolType = c2s_extendchat;
    uint16_t wLength = 0;
    uint8_t byChat = chat_channelchat;
    uint16_t wSize = 0;
    uint32_t packageID = 1;
    uint8_t filter = 1;
    uint32_t channelid = 0;
    uint8_t cost = 0;
    uint8_t sentlen = 0;
};
#pragma pack(pop)
static_assert(sizeof(ChannelChatCommand) == 17);

inline Bytes ChannelLine(uint32_t nChannel, std::string_view text)
{
    ChannelChatCommand head;
    head.wLength = static_cast<uint16_t>(sizeof(head) + text.size() - 1);
    head.wSize = static_cast<uint16_t>(sizeof(head) + text.size() - 4);
    head.channelid = nChannel;
    head.sentlen = static_cast<uint8_t>(text.size());
    return ByteWriter().Write(head).WriteText(text).Take();
}

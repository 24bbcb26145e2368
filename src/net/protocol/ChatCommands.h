/// The chat lines that the client sends: a tagExtendProtoHeader of c2s_extendchat, one byte of chat_PROTOCOL, one of
/// these records and the text. Packed, little-endian.
///
/// | record               | total length | text at |
/// |----------------------|--------------|---------|
/// | CHAT_CHANNELCHAT_CMD | 17 + text    | 17      |
/// | CHAT_SOMEONECHAT_CMD | 43 + text    | 43      |
#pragma once

#include "net/protocol/ChatRecords.h"

#pragma pack(push, 1)

struct CHAT_CHANNELCHAT_CMD {
    uint16_t wSize = 0;     ///< Of the whole message, less four.
    uint32_t packageID = 0; ///< The sender's GM flag.
    uint8_t filter = 1;
    uint32_t channelid = 0;
    uint8_t cost = 0;
    uint8_t sentlen = 0;
};
static_assert(sizeof(CHAT_CHANNELCHAT_CMD) == 13);

struct CHAT_SOMEONECHAT_CMD {
    uint16_t wSize = 0; ///< Of the whole message, less four.
    uint32_t packageID = 0xFFFFFFFF;
    char someone[32]{}; ///< At most 31 bytes of name, zero-filled.
    uint8_t sentlen = 0;
};
static_assert(sizeof(CHAT_SOMEONECHAT_CMD) == 39);

#pragma pack(pop)

/// The first text byte of each message.
inline constexpr size_t kChannelChatTextAt = 3 + 1 + sizeof(CHAT_CHANNELCHAT_CMD);
inline constexpr size_t kSomeoneChatTextAt = 3 + 1 + sizeof(CHAT_SOMEONECHAT_CMD);

/// What the community, chat and friend services send. A record here starts behind the message's headers: the
/// tagExtendProtoHeader, and then an EXTEND_HEADER or, for chat, one byte of chat_PROTOCOL.
#pragma once

#include "net/protocol/ExtendHeader.h"

#include <cstdint>

enum extend_PROTOCOL : uint8_t { extend_s2c_itemdesc };

enum playercomm_s2c_PROTOCOL : uint8_t {
    playercomm_s2c_notifychannelid = 34,
    playercomm_s2c_chatroomnotify = 44,
    playercomm_s2c_fullchatrooms = 46,
    playercomm_s2c_chatroommember = 47,
    playercomm_s2c_outchatroom = 49,
};

enum chat_PROTOCOL : uint8_t { chat_someonechat = 32, chat_channelchat, chat_feedback, chat_filterplayer = 39 };

enum friend_s2c_PROTOCOL : uint8_t {
    friend_s2c_askaddfriend,
    friend_s2c_repaddfriend,
    friend_s2c_friendstate = 7,
    friend_s2c_friendlist,
    friend_s2c_addpeople,
};

#pragma pack(push, 1)

/// Followed by the text.
struct ITEM_DESC_SYNC {
    uint32_t dwItemID = 0;
    int16_t nLength = 0;
};
static_assert(sizeof(ITEM_DESC_SYNC) == 6);

struct PLAYERCOMM_NOTIFYCHANNELID {
    char channel[32]{};
    uint32_t channelid = 0;
    uint8_t cost = 0;
};
static_assert(sizeof(PLAYERCOMM_NOTIFYCHANNELID) == 37);

struct PLAYERCOMM_NOTIFYCHATROOM {
    uint8_t bType = 0; ///< 1 created, 2 joined.
    uint32_t roomid = 0;
    uint16_t nMemNum = 0;
    int32_t dwReTime = 0;
    char roomname[32]{};
    char roommaster[32]{};
};
static_assert(sizeof(PLAYERCOMM_NOTIFYCHATROOM) == 75);

/// Followed by the text.
struct CHAT_SOMEONECHAT_SYNC {
    uint16_t wSize = 0;
    uint32_t packageID = 0;
    char someone[32]{};
    uint8_t sentlen = 0;
};
static_assert(sizeof(CHAT_SOMEONECHAT_SYNC) == 39);

/// Followed by the text and, for a bulletin, six bytes that stand before it in the record of bulletins.
struct CHAT_CHANNELCHAT_SYNC {
    uint16_t wSize = 0;
    uint32_t packageID = 0; ///< On the system channel: 0 shown, 1 shown and recorded, more only recorded.
    char someone[32]{};
    uint32_t channelid = 0;
    uint8_t bMaster = 0; ///< On the system channel: the text is a string reference.
    uint8_t sentlen = 0;
};
static_assert(sizeof(CHAT_CHANNELCHAT_SYNC) == 44);

/// The echo of the player's own line. Followed by 32 bytes of addressee if it was private, a length byte and the text.
struct CHAT_FEEDBACK {
    uint32_t packageID = 0;
    uint8_t bRefused = 0;
    uint32_t channelid = 0;
};
static_assert(sizeof(CHAT_FEEDBACK) == 9);

/// Followed by the text.
struct CHAT_FILTERPLAYER_SYNC {
    uint16_t wSize = 0;
    uint32_t dwType = 0;
    char someone[32]{};
    uint32_t unused = 0;
    uint8_t bMaster = 0;
    uint8_t sentlen = 0;
};
static_assert(sizeof(CHAT_FILTERPLAYER_SYNC) == 44);

struct ASK_ADDFRIEND_SYNC {
    uint8_t pckgid = 0;
    char srcrole[32]{};
};
static_assert(sizeof(ASK_ADDFRIEND_SYNC) == 33);

struct REP_ADDFRIEND_SYNC {
    uint8_t pckgid = 0;
    char srcrole[32]{};
    uint8_t answer = 0;
};
static_assert(sizeof(REP_ADDFRIEND_SYNC) == 34);

struct FRIEND_STATE {
    uint8_t unit = 0;
    uint8_t state = 0;
    char friendrole[32]{};
};
static_assert(sizeof(FRIEND_STATE) == 34);

/// Followed by `count` of FRIEND_LIST_ENTRY.
struct FRIEND_LIST_SYNC {
    uint8_t pckgid = 0;
    uint8_t count = 0;
};
static_assert(sizeof(FRIEND_LIST_SYNC) == 2);

/// Followed by the name.
struct FRIEND_LIST_ENTRY {
    uint8_t unit = 0;
    uint8_t state = 0;
    uint8_t nameLength = 0;
};
static_assert(sizeof(FRIEND_LIST_ENTRY) == 3);

#pragma pack(pop)

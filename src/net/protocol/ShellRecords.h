/// The wire records of the requests that the core's facade builds itself.
#pragma once

#include "net/protocol/ExtendHeader.h"
#include "net/protocol/ProtocolIds.h"

#pragma pack(push, 1)

/// The server sends the same record under its own id.
struct DWORD2_SYNC {
    uint8_t ProtocolType = c2s_sync_2dword;
    uint8_t Type = 0;
    uint32_t dwVar = 0;
    uint32_t dwmVar = 0;
};
static_assert(sizeof(DWORD2_SYNC) == 10);

/// A request uses either the three parameters or the five fields after them.
struct SEND_3DWORD_COMMAND {
    uint8_t ProtocolType = c2s_send3dword;
    uint8_t btType = 0;
    uint32_t dwParam1 = 0;
    uint32_t dwParam2 = 0;
    uint32_t dwParam3 = 0;
    int32_t nPlace = 0;
    int32_t nX = 0;
    int32_t nY = 0;
    int32_t nXMove = 0;
    int32_t nYMove = 0;
};
static_assert(sizeof(SEND_3DWORD_COMMAND) == 34);

struct SEND_WORD_COMMAND {
    uint8_t ProtocolType = c2s_syncword;
    uint8_t byCode = 0;
    uint16_t wValue = 0;
};
static_assert(sizeof(SEND_WORD_COMMAND) == 4);

/// A step of a two-player game. An invitation is followed by the other player's name, without a zero.
struct GAME_P2P_COMMAND {
    uint8_t ProtocolType = c2s_invitep2p;
    uint16_t wLength = 11; ///< Of the whole message, less one.
    uint8_t byKind = 0;
    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
};
static_assert(sizeof(GAME_P2P_COMMAND) == 12);

struct CHATROOM_COMMAND {
    enum Action : uint8_t { kCreate, kAddBlackList, kMemberList };

    uint8_t ProtocolType = c2s_chatroom;
    uint8_t byAction = kCreate;
    int32_t nValue = 0;
    char szName[32]{};
};
static_assert(sizeof(CHATROOM_COMMAND) == 38);

struct ASK_ADDFRIEND_CMD {
    tagExtendProtoHeader Proto{c2s_extendfriend, 38};
    EXTEND_HEADER Extend{pf_friend, 0, 0};
    uint8_t pckgid = 255;
    char dstrole[32]{}; ///< A name of 32 bytes has no zero.
};
static_assert(sizeof(ASK_ADDFRIEND_CMD) == 39);

struct REP_ADDFRIEND_CMD {
    tagExtendProtoHeader Proto{c2s_extendfriend, 39};
    EXTEND_HEADER Extend{pf_friend, 1, 0};
    uint8_t pckgid = 255;
    char dstrole[32]{};
    uint8_t answer = 0;
};
static_assert(sizeof(REP_ADDFRIEND_CMD) == 40);

#pragma pack(pop)

/// How the messages of the services beside the game world begin, in both directions.
#pragma once

#include <cstdint>

enum PROTOCOL_FAMILY : uint8_t {
    pf_normal,
    pf_relay,
    pf_gameworld,
    pf_gamemaster,
    pf_playercommunity,
    pf_chat,
    pf_tong,
    pf_friend,
    pf_extend,
};

#pragma pack(push, 1)

struct tagExtendProtoHeader {
    uint8_t ProtocolType = 0;
    uint16_t wLength = 0; ///< Of the whole message, less one.
};
static_assert(sizeof(tagExtendProtoHeader) == 3);

struct EXTEND_HEADER {
    uint8_t ProtocolFamily = pf_normal;
    uint8_t ProtocolID = 0;
    uint8_t Version = 0;
};
static_assert(sizeof(EXTEND_HEADER) == 3);

#pragma pack(pop)

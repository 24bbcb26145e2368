/// The wire records in which the server tells of guilds.
#pragma once

#include "net/protocol/ProtocolIds.h"

#pragma pack(push, 1)

struct TONG_CREATE_SYNC {
    uint8_t ProtocolType = s2c_tongcreate;
    uint8_t m_btCamp = 0;
    char m_szName[20]{};
};
static_assert(sizeof(TONG_CREATE_SYNC) == 22);

struct TONG_SELF_INFO_SYNC {
    uint8_t ProtocolType = s2c_extendtong;
    uint16_t m_wLength = 28; ///< Of the whole message, less one.
    uint8_t m_btMsgId = 0;
    uint8_t m_btJoinFlag = 0;
    uint8_t m_btFigure = 0;
    uint8_t m_btCamp = 0;
    uint16_t m_wWeeklyOffer = 0;
    char m_szTongName[20]{};
};
static_assert(sizeof(TONG_SELF_INFO_SYNC) == 29);

#pragma pack(pop)

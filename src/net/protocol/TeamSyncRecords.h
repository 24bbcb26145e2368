/// The wire records in which the server tells of the player's team and trade, of rankings and of small games.
#pragma once

#include "net/protocol/ItemRecords.h"
#include "net/protocol/ProtocolIds.h"

#include <cstdint>

#pragma pack(push, 1)

/// The captain comes first in each list. An id of 0 is an empty place.
struct PLAYER_SEND_SELF_TEAM_INFO {
    uint8_t ProtocolType = s2c_teamselfinfo;
    uint8_t m_btState = 0; ///< Open to applicants.
    PackedNumbers<int32_t, 8> m_dwNpcID{};
    char m_szNpcName[8][32]{};
    uint32_t nTeamServerID = 0;
    uint32_t m_dwLeadExp = 0;
    uint8_t m_btLevel[8]{};
};
static_assert(sizeof(PLAYER_SEND_SELF_TEAM_INFO) == 306);

struct PLAYER_SEND_CREATE_TEAM_SUCCESS {
    uint8_t ProtocolType = s2c_teamcreatesuccess;
    uint32_t nTeamServerID = 0;
};
static_assert(sizeof(PLAYER_SEND_CREATE_TEAM_SUCCESS) == 5);

struct PLAYER_SEND_CREATE_TEAM_FALSE {
    uint8_t ProtocolType = s2c_teamcreatefalse;
    uint8_t m_btErrorID = 0;
};
static_assert(sizeof(PLAYER_SEND_CREATE_TEAM_FALSE) == 2);

struct PLAYER_TEAM_ADD_MEMBER {
    uint8_t ProtocolType = s2c_teamaddmember;
    uint8_t m_btLevel = 0;
    uint32_t m_dwNpcID = 0;
    char m_szName[32]{};
};
static_assert(sizeof(PLAYER_TEAM_ADD_MEMBER) == 38);

struct PLAYER_LEAVE_TEAM {
    uint8_t ProtocolType = s2c_teamleave;
    uint32_t m_dwNpcID = 0;
};
static_assert(sizeof(PLAYER_LEAVE_TEAM) == 5);

struct PLAYER_TEAM_CHANGE_CAPTAIN {
    uint8_t ProtocolType = s2c_teamchangecaptain;
    uint32_t m_dwCaptainID = 0; ///< The new captain.
    uint32_t m_dwMemberID = 0;  ///< The old one.
};
static_assert(sizeof(PLAYER_TEAM_CHANGE_CAPTAIN) == 9);

struct PLAYER_TEAMMATE_LEVEL_SYNC {
    uint8_t ProtocolType = s2c_teammatelevel;
    uint8_t m_btLevel = 0;
    uint32_t m_dwTeammateID = 0;
};
static_assert(sizeof(PLAYER_TEAMMATE_LEVEL_SYNC) == 6);

struct TRADE_STATE_SYNC {
    uint8_t ProtocolType = s2c_tradepressoksync;
    uint8_t m_btSelfLock = 0;
    uint8_t m_btDestLock = 0;
    uint8_t m_btSelfOk = 0;
    uint8_t m_btDestOk = 0;
    int32_t m_nTradeMoney = 0;
};
static_assert(sizeof(TRADE_STATE_SYNC) == 9);

struct TRoleList {
    char Name[32]{};
    uint32_t nValue = 0;
    uint8_t bySort = 0;
};
static_assert(sizeof(TRoleList) == 37);

struct LADDER_DATA {
    uint8_t ProtocolType = s2c_ladderresult;
    uint32_t dwLadderID = 0;
    TRoleList StatData[10]{};
};
static_assert(sizeof(LADDER_DATA) == 375);

struct PROCESSBAR_SYNC {
    uint8_t ProtocolType = s2c_ladderlist;
    uint8_t nType = 0;
    uint32_t nTime = 0;
    char szContent[32]{};
};
static_assert(sizeof(PROCESSBAR_SYNC) == 38);

/// Followed by the other player's name.
struct PLAYER_TO_PLAYER_GAME {
    uint8_t ProtocolType = s2c_invitep2p;
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
    uint8_t btType = 0;
    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
};
static_assert(sizeof(PLAYER_TO_PLAYER_GAME) == 12);

#pragma pack(pop)

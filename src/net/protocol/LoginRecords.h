/// The wire records of the login: those of the gateway, and those that take the client to a game server.
#pragma once

#include "net/protocol/ProtocolIds.h"

#include <array>
#include <cstddef>

/// The size of an account's or a role's name field, its terminator included.
constexpr size_t LOGIN_NAME_SIZE = 32;
constexpr int MAX_ROLES_PER_ACCOUNT = 3;

/// The gateway's ticket for one entry into a game server.
using LoginGuid = std::array<uint8_t, 16>;

/// `Param` of a login message holds the action in its third byte and, in a reply, a LOGIN_REPLY_CODE in the others.
constexpr uint32_t LOGIN_ACTION_MASK = 0xFF0000;
constexpr uint32_t LOGIN_ACTION_LOGIN = 0x50000;
constexpr uint32_t LOGIN_PROTOCOL_VERSION = 1;

enum LOGIN_REPLY_CODE : uint32_t {
    LOGIN_REPLY_SUCCESS = 1,
    LOGIN_REPLY_SERVER_BUSY = 2,
    LOGIN_REPLY_WRONG_PASSWORD = 3,
    LOGIN_REPLY_ACCOUNT_LOCKED = 4,
    LOGIN_REPLY_NOT_ENOUGH_POINT = 5,
    LOGIN_REPLY_WRONG_VERSION = 10,
    LOGIN_REPLY_ACCOUNT_FROZEN = 11,
    LOGIN_REPLY_TOO_MANY_WINDOWS = 12,
};

#pragma pack(push, 1)

/// The upper-case hexadecimal MD5 digest of the typed password, then zeros. The server accepts it in place of the
/// password, so it is never logged or stored in the clear.
struct tagDQF_PASSWORD {
    char szPassword[64] = {};
};
using DQF_PASSWORD = tagDQF_PASSWORD;

/// Follows the id byte of the login request and of its reply, which echoes the account and the password.
struct KLoginAccountInfo {
    uint16_t Size = 0; ///< Of this record.
    uint32_t Param = 0;
    char Account[LOGIN_NAME_SIZE] = {};
    DQF_PASSWORD Password;
    uint32_t nLeftTime = 0;
    uint32_t ProtocolVersion = 0;
    uint32_t dwHDD = 0;
    uint32_t dwMac = 0;
};
static_assert(sizeof(KLoginAccountInfo) == 118);

struct ACCOUNT_LOGIN_MESSAGE {
    uint8_t ProtocolType = c2s_login;
    KLoginAccountInfo Info;
};
static_assert(sizeof(ACCOUNT_LOGIN_MESSAGE) == 119);

/// The header of the role server's messages.
struct TProcessData {
    uint8_t ProtocolType = 0;
    uint32_t nDataLen = 0;
    uint32_t nLenPlus = 0;
    uint32_t ulIdentity = 0;
    uint16_t Version = 0;
    uint8_t bLeave = 0;
};
static_assert(sizeof(TProcessData) == 16);

/// Followed by `nRoleCount` RoleBaseInfo.
struct ROLE_LIST_HEAD {
    TProcessData Header{.ProtocolType = s2c_roleserver_getrolelist_result};
    int8_t nRoleCount = 0;
};
static_assert(sizeof(ROLE_LIST_HEAD) == 17);

struct RoleBaseInfo {
    char szName[LOGIN_NAME_SIZE] = {};
    uint8_t Sex = 0;
    uint8_t Series = 0;
    uint8_t Level = 0;
};
static_assert(sizeof(RoleBaseInfo) == 35);

struct tagDBSelPlayer {
    uint8_t ProtocolType = c2s_dbplayerselect;
    char szRoleName[LOGIN_NAME_SIZE] = {};
};
static_assert(sizeof(tagDBSelPlayer) == 33);

struct NEW_PLAYER_COMMAND {
    uint8_t m_btRoleNo = 0; ///< The gender.
    uint8_t m_btSeries = 0;
    uint16_t m_NativePlaceId = 0;
    char m_szName[LOGIN_NAME_SIZE] = {};
};

struct NEW_PLAYER_MESSAGE {
    TProcessData Header{.ProtocolType = c2s_newplayer, .nDataLen = sizeof(NEW_PLAYER_COMMAND)};
    NEW_PLAYER_COMMAND Role;
    uint8_t byEnd = 0;
};
static_assert(sizeof(NEW_PLAYER_MESSAGE) == 53);

struct tagDBDelPlayer {
    uint8_t ProtocolType = c2s_roleserver_deleteplayer;
    char szAccountName[LOGIN_NAME_SIZE] = {};
    DQF_PASSWORD Password;
    char szRoleName[LOGIN_NAME_SIZE] = {};
};
static_assert(sizeof(tagDBDelPlayer) == 129);

/// Answers both a creation and a deletion.
struct tagNewDelRoleResponse {
    uint8_t ProtocolType = s2c_rolenewdelresponse;
    char szRoleName[LOGIN_NAME_SIZE] = {};
    uint8_t bSucceeded = 0;
};
static_assert(sizeof(tagNewDelRoleResponse) == 34);

/// The permit to enter a game server.
struct tagNotifyPlayerLogin {
    uint8_t ProtocolType = s2c_notifyplayerlogin;
    LoginGuid guid{};
    uint16_t Version = 0;
    char szRoleName[LOGIN_NAME_SIZE] = {};
    uint8_t bPermit = 0;
    uint32_t nIndex = 0;
    std::array<uint8_t, 4> nIPAddr{}; ///< In network order.
    uint16_t nPort = 0;
};
static_assert(sizeof(tagNotifyPlayerLogin) == 62);

/// A game server sends the player on to another.
struct tagNotifyPlayerExchange {
    uint8_t ProtocolType = s2c_notifyplayerexchange;
    LoginGuid guid{};
    std::array<uint8_t, 4> nIPAddr{}; ///< In network order.
    uint16_t nPort = 0;
    uint32_t nIndex = 0;
};
static_assert(sizeof(tagNotifyPlayerExchange) == 27);

/// The first message to a game server: the ticket of the permit or of the switch.
struct tagLogicLogin {
    uint8_t ProtocolType = c2s_logiclogin;
    LoginGuid guid{};
    uint32_t nIndex = 0;
};
static_assert(sizeof(tagLogicLogin) == 21);

#pragma pack(pop)

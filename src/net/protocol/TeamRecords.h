/// The wire records of teams.
#pragma once

#include "net/protocol/ProtocolIds.h"

#pragma pack(push, 1)

// ---- To the server

struct PLAYER_APPLY_TEAM_INFO {
    // SendBytesToServer takes the first byte of a message as its id, so the id stays the first
    // member. Its default fills it, and a caller sets only what follows.
    uint8_t ProtocolType = c2s_teamapplyinfo;
    uint32_t m_dwNpcID = 0;
};
// Packing leaves no gap behind the id byte: 1 + 4 = 5. Natural alignment would move m_dwNpcID to
// offset 4 and make the record 8 bytes.
static_assert(sizeof(PLAYER_APPLY_TEAM_INFO) == 5);

// The id is the whole request, so SendToServer passes on a single byte.
struct PLAYER_APPLY_CREATE_TEAM {
    uint8_t ProtocolType = c2s_teamapplycreate;
};
static_assert(sizeof(PLAYER_APPLY_CREATE_TEAM) == 1);

struct PLAYER_TEAM_OPEN_CLOSE {
    uint8_t ProtocolType = c2s_teamapplyopenclose;
    uint8_t m_btOpenClose = 0;
};
static_assert(sizeof(PLAYER_TEAM_OPEN_CLOSE) == 2);

struct PLAYER_APPLY_ADD_TEAM {
    uint8_t ProtocolType = c2s_teamapplyadd;
    uint32_t m_dwNpcID = 0;
};
static_assert(sizeof(PLAYER_APPLY_ADD_TEAM) == 5);

struct PLAYER_ACCEPT_TEAM_MEMBER {
    uint8_t ProtocolType = c2s_teamacceptmember;
    uint32_t m_dwNpcID = 0;
};
static_assert(sizeof(PLAYER_ACCEPT_TEAM_MEMBER) == 5);

struct PLAYER_APPLY_LEAVE_TEAM {
    uint8_t ProtocolType = c2s_teamapplyleave;
};
static_assert(sizeof(PLAYER_APPLY_LEAVE_TEAM) == 1);

struct PLAYER_TEAM_KICK_MEMBER {
    uint8_t ProtocolType = c2s_teamapplykickmember;
    uint32_t m_dwNpcID = 0;
};
static_assert(sizeof(PLAYER_TEAM_KICK_MEMBER) == 5);

struct PLAYER_APPLY_TEAM_CHANGE_CAPTAIN {
    uint8_t ProtocolType = c2s_teamapplychangecaptain;
    uint32_t m_dwNpcID = 0;
};
static_assert(sizeof(PLAYER_APPLY_TEAM_CHANGE_CAPTAIN) == 5);

struct TEAM_INVITE_ADD_COMMAND {
    uint8_t ProtocolType = c2s_teaminviteadd;
    uint32_t m_dwNpcID = 0;
};
static_assert(sizeof(TEAM_INVITE_ADD_COMMAND) == 5);

struct TEAM_REPLY_INVITE_COMMAND {
    uint8_t ProtocolType = c2s_teamreplyinvite;
    uint8_t m_btResult = 0;
    // Has the width and sign of m_nIdx in TEAM_INVITE_ADD_SYNC, so such an index fits unchanged.
    int32_t m_nIndex = 0;
};
static_assert(sizeof(TEAM_REPLY_INVITE_COMMAND) == 6);

// ---- From the server

struct PLAYER_APPLY_ADD_TEAM_SYNC {
    uint8_t ProtocolType = s2c_teamgetapply;
    uint32_t m_dwNpcID = 0; ///< The applicant.
};
static_assert(sizeof(PLAYER_APPLY_ADD_TEAM_SYNC) == 5);

/// Followed by the inviter's name.
struct TEAM_INVITE_ADD_SYNC {
    uint8_t ProtocolType = s2c_teaminviteadd;
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
    int32_t m_nIdx = 0;     ///< The server's index of the inviter.
};
// The name starts at offset 7 and its size comes from the length: with 5 bytes of name the message
// has 12, m_wLength is 11, and 11 + 1 - 7 = 5.
static_assert(sizeof(TEAM_INVITE_ADD_SYNC) == 7);

#pragma pack(pop)

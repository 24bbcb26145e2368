/// The wire records of the small changes to the local player's state.
#pragma once

#include "net/protocol/ItemRecords.h"
#include "net/protocol/ProtocolIds.h"

#include <cstdint>

enum BYTE_SYNC_TYPE : uint8_t {
    BYTE_RANK,
    BYTE_NOT_IN_USE,
    BYTE_VIP_RANK,
    BYTE_OFFLINE,
    BYTE_HIDE_INFO,
    BYTE_GAME_MASTER,
    BYTE_CLEAR_TRADE_ROOM,
    BYTE_CLEAR_STATES,
    BYTE_EMPEROR,
    BYTE_TRAIN_OFFLINE,
};

enum WORD_SYNC_TYPE : uint8_t { WORD_END_STATE_SKILL, WORD_UI_SETTING };

/// The Type of a DWORD2_SYNC from the server.
enum DWORD2_SYNC_TYPE : uint8_t {
    DWORD2_NPC_STATE,
    DWORD2_REPUTE,
    DWORD2_BLESS,
    DWORD2_ACCUMULATE,
    DWORD2_HONOR,
    DWORD2_PLUS_POINT,
    DWORD2_OFFER,
    DWORD2_EQUIP_EX_TIME,
    DWORD2_ITEM_LOCK_TIME,
    DWORD2_WHEEL_RESULT,
    DWORD2_TREASURE_RESULT,
    DWORD2_ATTRIB,
    DWORD2_COOL_DOWN,
    DWORD2_RESET_SKILLS,
    DWORD2_FOLLOW,
    DWORD2_BOTTLE,
    DWORD2_MASK_TIME,
    DWORD2_BAG_COUNT,
    DWORD2_ITEM_COUNT,
    DWORD2_GOWN_RANK,
    DWORD2_MAX_PROGRESS,
    DWORD2_SKILL_LIMITS,
    DWORD2_MASK_TYPE,
    DWORD2_EXP_DAY_LIMIT,
    DWORD2_TIME_ONLINE,
    DWORD2_TUTORIAL,
};

/// Bits 0-1 of CURPLAYER_NORMAL_SYNC::m_btTeamData.
enum TEAM_ROLE : uint8_t { TEAM_ROLE_NONE, TEAM_ROLE_MEMBER, TEAM_ROLE_UNCHANGED, TEAM_ROLE_CAPTAIN };

inline constexpr int MAX_SYNC_SKILLS = 80;

#pragma pack(push, 1)

/// Followed by a SKILL_SEND_ALL_SYNC_DATA for each skill.
struct SKILL_SEND_ALL_SYNC {
    uint8_t ProtocolType = s2c_synccurplayerskill;
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
};
static_assert(sizeof(SKILL_SEND_ALL_SYNC) == 3);

struct SKILL_SEND_ALL_SYNC_DATA {
    uint16_t SkillId = 0;
    uint8_t SkillLevel = 0;
    int32_t SkillExp = 0;
};
static_assert(sizeof(SKILL_SEND_ALL_SYNC_DATA) == 7);

struct CURPLAYER_NORMAL_SYNC {
    uint8_t ProtocolType = s2c_synccurplayernormal;
    int32_t m_shLife = 0;
    uint16_t m_shStamina = 0;
    int32_t m_shMana = 0;
    uint8_t m_btTeamData = 0; ///< Bits 0-1: the TEAM_ROLE. Bit 2: the fight mode. Bits 4-7: the menu state.
};
static_assert(sizeof(CURPLAYER_NORMAL_SYNC) == 12);

struct BYTE_SYNC {
    uint8_t ProtocolType = s2c_sync_a_byte;
    uint8_t Type = 0;
    uint8_t bVar = 0;
};
static_assert(sizeof(BYTE_SYNC) == 3);

struct WORD_SYNC {
    uint8_t ProtocolType = s2c_sync_aword;
    uint8_t Type = 0;
    uint16_t wVar = 0;
};
static_assert(sizeof(WORD_SYNC) == 4);

struct BATTLESELF_INFO {
    uint8_t ProtocolType = s2c_battle_selfinfo;
    PackedNumbers<int32_t, 13> nParam{};
};
static_assert(sizeof(BATTLESELF_INFO) == 53);

struct BATTLE_INFO_SYNC {
    uint8_t ProtocolType = s2c_battleinfo;
    uint8_t btKind = 0;
    int32_t nValue = 0;
};
static_assert(sizeof(BATTLE_INFO_SYNC) == 6);

/// Followed by the name.
struct BATTLERANK_INFO {
    uint8_t ProtocolType = s2c_battlerank_info;
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
    uint8_t nIndex = 0;
    uint8_t NameLen = 0;
    PackedNumbers<int32_t, 8> nParam{};
};
static_assert(sizeof(BATTLERANK_INFO) == 37);

struct PLAYER_EXP_SYNC {
    uint8_t ProtocolType = s2c_playerexp;
    int64_t m_nExp = 0;
};
static_assert(sizeof(PLAYER_EXP_SYNC) == 9);

struct PLAYER_FACTION_DATA {
    uint8_t ProtocolType = s2c_playerfactiondata;
    uint8_t m_btCamp = 0;
    int8_t m_btCurFaction = 0;
};
static_assert(sizeof(PLAYER_FACTION_DATA) == 3);

struct PLAYER_LEAD_EXP_SYNC {
    uint8_t ProtocolType = s2c_playersyncleadexp;
    uint32_t m_dwLeadExp = 0;
};
static_assert(sizeof(PLAYER_LEAD_EXP_SYNC) == 5);

struct PLAYER_SKILL_LEVEL_SYNC {
    uint8_t ProtocolType = s2c_playerskilllevel;
    int32_t m_nSkillID = 0;
    int32_t m_nSkillLevel = 0;
    int32_t m_nLeavePoint = 0;
};
static_assert(sizeof(PLAYER_SKILL_LEVEL_SYNC) == 13);

struct PLAYER_SKILL_EXP_SYNC {
    uint8_t ProtocolType = s2c_playerskillexp;
    int32_t m_nID = 0;
    int32_t m_nExp = 0;
};
static_assert(sizeof(PLAYER_SKILL_EXP_SYNC) == 9);

struct PLAYER_UPDATE_POINT_SYNC {
    uint8_t ProtocolType = s2c_updatepoint;
    int32_t PropPoint = 0; ///< 0 leaves either as it is.
    int32_t SkillPoint = 0;
};
static_assert(sizeof(PLAYER_UPDATE_POINT_SYNC) == 9);

/// Also takes the attributes off again.
struct PLAYER_APPLY_ATTRIB_COMMAND {
    uint8_t ProtocolType = s2c_playerhorseapplyattrib;
    uint32_t Idx = 0; ///< The horse's id.
};
static_assert(sizeof(PLAYER_APPLY_ATTRIB_COMMAND) == 5);

/// The server's ping, and its answer to the client's.
struct PING_COMMAND {
    uint8_t ProtocolType = s2c_ping;
    uint32_t m_dwTime = 0;
};
static_assert(sizeof(PING_COMMAND) == 5);

struct PING_CLIENTREPLY_COMMAND {
    uint8_t ProtocolType = c2s_ping;
    uint32_t m_dwReplyServerTime = 0;
    uint32_t m_dwClientTime = 0;
};
static_assert(sizeof(PING_CLIENTREPLY_COMMAND) == 9);

struct SYNC_DATE {
    uint8_t ProtocolType = s2c_syncdate;
    uint8_t SyncType = 0; ///< 0: an item's expiry.
    uint8_t Param1 = 0;   ///< The month, and on to the minute.
    uint8_t Param2 = 0;
    uint8_t Param3 = 0;
    uint8_t Param4 = 0;
    int32_t Param5 = 0; ///< The year.
    uint32_t uGap = 0;
    uint32_t dwID = 0;
};
static_assert(sizeof(SYNC_DATE) == 18);

struct MERIDIAN_SYNC {
    uint8_t ProtocolType = s2c_meridian_sync;
    PackedNumbers<int32_t, 3> nMer{}; ///< Four levels each, in the decimal digits 1 to 8 of ten.
    int32_t nMerPoint = 0;
    int32_t nBlackPoint = 0;
    uint8_t bBrDate = 0;
};
static_assert(sizeof(MERIDIAN_SYNC) == 22);

struct PK_NORMAL_FLAG_SYNC {
    uint8_t ProtocolType = s2c_pksyncnormalflag;
    uint8_t m_btFlag = 0;
};
static_assert(sizeof(PK_NORMAL_FLAG_SYNC) == 2);

/// Also for an exercise. Followed by the opponent's name.
struct PK_ENMITY_STATE_SYNC {
    uint8_t ProtocolType = s2c_pksyncenmitystate;
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
    uint8_t m_btState = 0;
    uint32_t m_dwNpcID = 0;
};
static_assert(sizeof(PK_ENMITY_STATE_SYNC) == 8);

struct PK_VALUE_SYNC {
    uint8_t ProtocolType = s2c_pksyncpkvalue;
    int32_t m_nPKValue = 0;
};
static_assert(sizeof(PK_VALUE_SYNC) == 5);

/// Followed by what the text needs.
struct tagSHOW_MSG_SYNC {
    uint8_t ProtocolType = s2c_msgshow;
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
    uint16_t m_wMsgID = 0;
};
static_assert(sizeof(tagSHOW_MSG_SYNC) == 5);

#pragma pack(pop)

/// The wire records in which the server tells of the map and of the NPCs on it, players included. Positions are world
/// pixels. A state is a picture id plus NPC_STATE_TIME_UNIT times its remaining time.
#pragma once

#include "net/protocol/ProtocolIds.h"

#include <cstdint>

inline constexpr int MAX_NPC_SYNC_STATES = 18;
inline constexpr int NPC_STATE_TIME_UNIT = 1024;
inline constexpr int MAX_STATE_EFFECT_ATTRIBS = 12;

/// The high bits of NPC_SYNC::m_bySeries.
enum NPC_SERIES_BIT : uint8_t { NPC_FIGHTS = 0x10, NPC_PK_FIGHT = 0x20, NPC_PK_MURDER = 0x40, NPC_HIDES_INFO = 0x80 };
/// In NPC_SYNC::Blueboss.
enum NPC_BOSS_BIT : uint8_t { NPC_BOSS_TYPE = 7, NPC_SHRINKS = 8, NPC_RIDES = 0x10 };
/// In NPC_SYNC::btNewWake.
enum NPC_WAKE_BIT : uint8_t { NPC_SHOWS_DAMAGE = 1, NPC_HIDES_LIFE = 2 };
/// NPC_NORMAL_SYNC::State.
enum NPC_STATE_BIT : uint8_t {
    STATE_FREEZE = 1,
    STATE_POISON = 2,
    STATE_HIDE = 4,
    STATE_FIGHT = 8,
    STATE_FROZEN = 0x10
};
/// PLAYER_NORMAL_SYNC::m_btSomeFlag.
enum PLAYER_FLAG_BIT : uint8_t {
    PLAYER_FIGHTS = 1,
    PLAYER_SLEEPS = 2,
    PLAYER_TEAM_IS_OPEN = 4,
    PLAYER_PK_IS_HIGH = 8,
    PLAYER_SHOWS_MASK = 0x10,
    PLAYER_HAS_SHADOW = 0x20,
};

enum NPC_TITLE_TYPE : uint8_t { NPC_TITLE_STALL, NPC_TITLE_TONG };
enum NPC_POSITION_TYPE : uint8_t { NPC_VANISHED, NPC_MOVED };

#pragma pack(push, 1)

struct defWORLD_SYNC {
    uint8_t ProtocolType = s2c_syncworld;
    int32_t SubWorld = 0;
    int32_t Region = 0; ///< The id of the region to centre on.
    uint8_t Weather = 0;
    uint32_t Frame = 0;
};
static_assert(sizeof(defWORLD_SYNC) == 14);

/// Followed by the stall's text and the guild title.
struct PLAYER_SYNC {
    uint8_t ProtocolType = s2c_syncplayer;
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
    uint32_t ID = 0;
    uint8_t bTransLife = 0;
    uint8_t bSaleLen = 0;
    uint8_t bFullLen = 0; ///< Of both texts.
    uint8_t nVipRank = 0;
    uint8_t m_btTongFigure = 0;
    uint32_t m_dwTongNameID = 0;
};
static_assert(sizeof(PLAYER_SYNC) == 16);

struct PLAYER_NORMAL_SYNC {
    uint8_t ProtocolType = s2c_syncplayermin;
    uint32_t ID = 0;
    uint8_t HelmType = 0;
    uint8_t ArmorType = 0;
    uint8_t WeaponType = 0;
    uint8_t HorseType = 0; ///< One more than the type, as is the gown.
    uint8_t m_btSomeFlag = 0;
    uint8_t m_btMenuState = 0;
    uint8_t btPKMode = 0;
    int32_t nCurrentManaMax = 0;
    int32_t nCurrentStaminaMax = 0;
    uint8_t m_GownType = 0;
    int32_t nCurrentMana = 0;
    uint8_t nFaction = 0;
    int16_t shRankID = 0;
};
static_assert(sizeof(PLAYER_NORMAL_SYNC) == 28);

/// Followed by btStateCount states of 32 bits.
struct NPC_SYNC {
    uint8_t ProtocolType = s2c_syncnpc;
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
    uint8_t Camp = 0;       ///< Bits 0-3 its own, 4-7 the current one.
    uint8_t m_bySeries = 0; ///< In bits 0-3.
    uint8_t m_Doing = 0;
    uint8_t m_btKind = 0;
    int32_t MapX = 0;
    int32_t MapY = 0;
    uint32_t ID = 0;
    int32_t NpcSettingIdx = 0; ///< The signed setting index in the high half, the level in the low one.
    uint8_t Blueboss = 0;      ///< Bits 5-7: the change of size, in tenths.
    uint8_t btStateCount = 0;
    uint8_t btNewWake = 0; ///< Bits 4-7: its stars.
    int32_t nCurLife = 0;
    int32_t nMaxLife = 0;
    int16_t m_nMaskKind = 0;
    uint8_t WalkSpeed = 0;
    uint8_t RunSpeed = 0;
    uint8_t m_nForceSpeed = 0;
    char m_szName[32]{};
};
static_assert(sizeof(NPC_SYNC) == 71);

struct NPC_NORMAL_SYNC {
    uint8_t ProtocolType = s2c_syncnpcmin;
    uint32_t ID = 0;
    int32_t MapX = 0;
    int32_t MapY = 0;
    uint8_t Camp = 0;
    uint8_t Doing = 0;
    uint8_t State = 0;
    uint8_t WalkSpeed = 0;
    uint8_t RunSpeed = 0;
    int16_t AttackSpeed = 0;
    int16_t CastSpeed = 0;
    int32_t CurLifeMax = 0;
    int32_t LifePerCent = 0; ///< The life itself, despite the name.
    int16_t m_nMaskKind = 0;
    uint16_t wNpcNode = 0;
    uint8_t StateCount = 0;
    uint8_t m_nForceSpeed = 0;
};
static_assert(sizeof(NPC_NORMAL_SYNC) == 36);

struct NPC_PLAYER_TYPE_NORMAL_SYNC {
    uint8_t ProtocolType = s2c_syncnpcminplayer;
    uint32_t m_dwNpcID = 0;
    int32_t m_dwMapX = 0;
    int32_t m_dwMapY = 0;
    uint16_t m_wOffX = 0;
    uint16_t m_wOffY = 0;
    uint8_t m_byDoing = 0;
};
static_assert(sizeof(NPC_PLAYER_TYPE_NORMAL_SYNC) == 18);

/// Removal, sitting, standing, death, and the refusal to describe an NPC.
struct NPC_ID_SYNC {
    uint8_t ProtocolType = s2c_npcremove;
    uint32_t ID = 0;
};
static_assert(sizeof(NPC_ID_SYNC) == 5);

/// Also a walk and a jump.
struct NPC_RUN_SYNC {
    uint8_t ProtocolType = s2c_npcrun;
    uint32_t ID = 0;
    int32_t nMpsX = 0;
    int32_t nMpsY = 0;
};
static_assert(sizeof(NPC_RUN_SYNC) == 13);

struct NPC_HURT_SYNC {
    uint8_t ProtocolType = s2c_npchurt;
    uint32_t ID = 0;
    int32_t nFrames = 0;
    int32_t nX = 0;
    int32_t nY = 0;
};
static_assert(sizeof(NPC_HURT_SYNC) == 17);

struct PLAYER_DELMAGIC_SYNC {
    uint8_t ProtocolType = s2c_playerdelmagic;
    uint16_t SkillId = 0;
};
static_assert(sizeof(PLAYER_DELMAGIC_SYNC) == 3);

/// Also a direct cast.
struct NPC_SKILL_SYNC {
    uint8_t ProtocolType = s2c_skillcast;
    uint32_t ID = 0;
    int32_t nSkillID = 0;
    int32_t nSkillLevel = 0;
    int32_t nMpsX = 0; ///< -1 when nMpsY is the id of a target.
    int32_t nMpsY = 0;
    uint16_t wMap = 0; ///< Unless 0, the number of missiles.
};
static_assert(sizeof(NPC_SKILL_SYNC) == 23);

/// Followed by btStateCount states of 32 bits.
struct NPC_SYNC_STATEINFO {
    uint8_t ProtocolType = s2c_syncnpcstate;
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
    uint8_t btType = 0;     ///< 0 replaces its states, anything else adds to them.
    uint32_t m_ID = 0;
    uint8_t btStateCount = 0;
};
static_assert(sizeof(NPC_SYNC_STATEINFO) == 9);

/// Followed by the state's magic attributes.
struct STATE_EFFECT_SYNC {
    uint8_t ProtocolType = s2c_syncstateeffect;
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
    int32_t m_dwSkillID = 0;
    int32_t m_nLevel = 0; ///< The state's type in the high half.
    int32_t m_nTime = 0;
};
static_assert(sizeof(STATE_EFFECT_SYNC) == 15);

struct NPC_REVIVE_SYNC {
    uint8_t ProtocolType = s2c_playerrevive;
    uint32_t ID = 0;
    uint8_t Type = 0;
};
static_assert(sizeof(NPC_REVIVE_SYNC) == 6);

struct NPC_SLEEP_SYNC {
    uint8_t ProtocolType = s2c_npcsleepmode;
    uint8_t bSleep = 0;
    uint32_t NpcID = 0;
};
static_assert(sizeof(NPC_SLEEP_SYNC) == 6);

/// Followed by the text.
struct NPC_TITLE_SYNC {
    uint8_t ProtocolType = s2c_npctitle;
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
    uint32_t m_dwNpcID = 0;
    uint8_t m_Type = 0;
    uint8_t m_btFigure = 0;
    uint32_t m_dwTongNameID = 0;
};
static_assert(sizeof(NPC_TITLE_SYNC) == 13);

struct NPC_POSITION_SYNC {
    uint8_t ProtocolType = s2c_position;
    uint32_t ID = 0;
    uint8_t Type = 0;
    int32_t MapX = 0;
    int32_t MapY = 0;
    uint8_t Dir = 0;
    int16_t Distance = 0; ///< The length of the dash that ended here.
    uint16_t SkillID = 0;
};
static_assert(sizeof(NPC_POSITION_SYNC) == 19);

/// Where the local player and one other NPC were when a skill took effect.
struct SKILL_POSITION_SYNC {
    uint8_t ProtocolType = s2c_updateskillposition;
    uint32_t dwNpcID = 0;
    int32_t nPlayerX = 0;
    int32_t nPlayerY = 0;
    int32_t nNpcX = 0;
    int32_t nNpcY = 0;
    uint16_t wMap = 0;
};
static_assert(sizeof(SKILL_POSITION_SYNC) == 23);

/// Followed by up to five guild ids of 32 bits.
struct PLAYER_CHALLTSYNC {
    uint8_t ProtocolType = s2c_challtongsync;
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
    uint32_t dwNpcID = 0;
    uint8_t m_bInMission = 0;
};
static_assert(sizeof(PLAYER_CHALLTSYNC) == 8);

#pragma pack(pop)

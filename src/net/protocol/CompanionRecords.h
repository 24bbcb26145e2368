/// The records of the companion messages, which travel inside script actions.
#pragma once

#include <cstdint>

#pragma pack(push, 1)

struct CPN_UI_HDR {
    uint8_t byCmd = 0;
    uint8_t byVer = 0;
};

enum enumCpnUiCmd : uint8_t {
    cpn_ui_cmd_list = 1,
    cpn_ui_cmd_detail,
    cpn_ui_cmd_open,
    cpn_ui_cmd_create,
    cpn_ui_cmd_close,
    cpn_ui_cmd_skills,
    cpn_ui_cmd_vitals,
    cpn_ui_cmd_equip,
    cpn_ui_cmd_notice,
    cpn_ui_cmd_look,
};

enum enumCpnUiState : uint8_t { cpn_ui_loading = 0, cpn_ui_ready, cpn_ui_disabled };
enum enumCpnState : uint8_t { cpn_state_rest = 0, cpn_state_summon, cpn_state_dead };
enum CP_MODE : uint8_t { cp_mode_follow = 0, cp_mode_assist, cp_mode_free, cp_mode_stand };

/// `byParam` of cpn_ui_act_setvalue.
enum enumCpnUiField : uint8_t {
    cpn_field_mode = 1,
    cpn_field_prio,
    cpn_field_flag, ///< bit x 256 + new state
    cpn_field_hpheal,
    cpn_field_hpdefend,
    cpn_field_follow,
    cpn_field_combat,
    cpn_field_guard,
    cpn_field_expshare,
    cpn_field_doichieu,
    cpn_field_potion, ///< 0, or 0x01000000 + detail << 16 + particular << 8 + level
};

/// Followed by `byCount` CPN_UI_BRIEF records.
struct CPN_UI_LIST {
    CPN_UI_HDR Hdr{.byCmd = 1, .byVer = 1};
    uint8_t byState = 0;
    uint8_t byCount = 0;
    uint8_t byMaxComp = 0; ///< 1..20; anything else means 20.
    uint8_t byMaxSummon = 0;
    uint32_t dwDefaultUid = 0;
    uint8_t bySelect = 0; ///< 255: the client keeps its choice.
    uint8_t byRes[3] = {};
};
static_assert(sizeof(CPN_UI_LIST) == 14);

struct CPN_UI_BRIEF {
    uint32_t dwUid = 0;
    char szName[32]{};
    uint8_t byFaction = 0;
    uint8_t bySex = 0;
    uint8_t byAvatar = 0;
    uint8_t byState = 0;
    uint16_t wLevel = 0;
    uint8_t byStar = 0;
    uint8_t byRes = 0;
    uint32_t dwReviveLeft = 0; ///< Seconds.
};
static_assert(sizeof(CPN_UI_BRIEF) == 48);

struct TCpnSkill {
    uint16_t wId = 0;
    uint8_t byLevel = 0;
    uint8_t byRes = 0;
};

struct TCpnSkillExp {
    uint16_t wId = 0;
    uint16_t wRes = 0;
    int32_t nExp = 0;
};

/// The companion as the server stores it.
struct TCpnRecord {
    uint32_t dwUid = 0;
    char szName[32]{};
    uint8_t byFaction = 0;
    uint8_t bySex = 0;
    uint8_t byAvatar = 0;
    uint8_t byState = 0;
    uint16_t wLevel = 0;
    uint8_t byStar = 0;
    uint8_t byExpShare = 0;
    int64_t nExp = 0;
    int32_t nStarExp = 0;
    int32_t nLife = 0;
    int32_t nMana = 0;
    uint16_t wAttr[4] = {};
    uint16_t wPotential = 0;
    uint16_t wSkillPoint = 0;
    TCpnSkill Skill[32] = {};
    uint16_t wSlot[14] = {};
    uint8_t byMode = 0;
    uint8_t byPrio = 0;
    uint8_t byDoiChieu = 0;
    uint8_t byHpHeal = 0;
    uint8_t byHpDefend = 0;
    uint8_t byRes1 = 0;
    uint16_t wFlags = 0;
    uint16_t wFollow = 0;
    uint16_t wCombat = 0;
    uint16_t wGuard = 0;
    uint16_t wRes2 = 0;
    int32_t nDayExp = 0;
    uint32_t dwDayDate = 0;
    uint32_t dwReviveAt = 0;
    uint32_t dwCreateTime = 0;
    uint32_t dwPotion = 0;
    TCpnSkillExp SkillExp[6] = {};
    uint8_t byReserved[4] = {};
};
static_assert(sizeof(TCpnRecord) == 320);

struct CPN_UI_DETAIL {
    CPN_UI_HDR Hdr{.byCmd = 2, .byVer = 1};
    uint8_t byIdx = 0; ///< A hint: the record's id decides.
    uint8_t byRes[3] = {};
    TCpnRecord Rec;
    int32_t nLifeMax = 0;
    int32_t nManaMax = 0;
    int32_t nAttrAdd[4] = {};
    int32_t nExpPerMille = 0;
    int32_t nDayCap = 0;
    int32_t nStarNeed = 0;
    uint32_t dwReviveLeft = 0;
    int32_t nStat[8] = {}; ///< [0]-[1] a range, [4] a percentage, [5] damage taken from monsters, less, in percent.
    int32_t nRes[4] = {};
    int32_t nPotion = 0;
    uint32_t dwHoldX = 0;
    uint32_t dwHoldY = 0;
};
static_assert(sizeof(CPN_UI_DETAIL) == 426);

/// Followed by `byCount` CPN_UI_SKILLDEF records.
struct CPN_UI_SKILLS {
    CPN_UI_HDR Hdr{.byCmd = 6, .byVer = 1};
    uint8_t byFaction = 0;
    uint8_t byCount = 0;
    uint8_t byRes[2] = {};
};
static_assert(sizeof(CPN_UI_SKILLS) == 6);

/// Bits of `wRes`.
enum CpnSkillFlag : uint16_t {
    cpn_sk_slot_rules = 0x8000, ///< Without it the skill fits any slot.
    cpn_sk_no_slot = 0x10,
    cpn_sk_trained = 0x40, ///< Rises by use, not by points.
};

struct CPN_UI_SKILLDEF {
    uint16_t wId = 0;
    uint8_t byMax = 0; ///< 0 means 20.
    uint8_t byGroup = 0;
    uint16_t wReq = 0; ///< Companion level needed.
    uint16_t wRes = 0;
};
static_assert(sizeof(CPN_UI_SKILLDEF) == 8);

/// Followed by `byCount` CPN_UI_EQITEM records, each followed by a 136-byte PostMsgItem.
struct CPN_UI_EQUIP {
    CPN_UI_HDR Hdr{.byCmd = 8, .byVer = 1};
    uint8_t byIdx = 0;
    uint8_t byFrom = 0;
    uint8_t byTo = 0;
    uint8_t byCount = 0;
    uint32_t dwUid = 0;
};
static_assert(sizeof(CPN_UI_EQUIP) == 10);

struct CPN_UI_EQITEM {
    uint8_t byPart = 0;
    uint8_t byActive = 0;
    uint8_t byRes[2] = {};
};
static_assert(sizeof(CPN_UI_EQITEM) == 4);

struct CPN_UI_NOTICE {
    CPN_UI_HDR Hdr{.byCmd = 9, .byVer = 1};
    uint8_t byRes[2] = {};
    char szText[256]{}; ///< May carry tags between "<" and ">".
};
static_assert(sizeof(CPN_UI_NOTICE) == 260);

struct CPN_UI_LOOK {
    CPN_UI_HDR Hdr{.byCmd = 10};
    uint8_t byRide = 0;
    uint8_t byStar = 0;
    uint32_t dwNpcID = 0;
    int16_t shHelm = 0;
    int16_t shArmor = 0;
    int16_t shWeapon = 0;
    int16_t shHorse = 0;
    int16_t shGown = 0;
    uint32_t dwOwnerNpcID = 0;
};
static_assert(sizeof(CPN_UI_LOOK) == 22);

/// Followed by `byCount` CPN_UI_VITAL records, of which at most 20 are read.
struct CPN_UI_VITALS {
    CPN_UI_HDR Hdr{.byCmd = 7};
    uint8_t byCount = 0;
    uint8_t byRes[3] = {};
};
static_assert(sizeof(CPN_UI_VITALS) == 6);

struct CPN_UI_VITAL {
    uint32_t dwNpcID = 0;
    int32_t nMana = 0;
    int32_t nManaMax = 0;
};
static_assert(sizeof(CPN_UI_VITAL) == 12);

#pragma pack(pop)

/// The wire records that tell the local player its figures, and those of its own requests.
#pragma once

#include "net/protocol/ProtocolIds.h"

/// The bits of CURPLAYER_SYNC::m_btBitParam.
enum CURPLAYER_BIT : uint8_t { CURPLAYER_FEMALE = 1, CURPLAYER_INNER_DAMAGE = 4, CURPLAYER_USE_D = 8 };

// The values count up from 0 and travel in PLAYER_ATTRIBUTE_SYNC::m_btAttribute. A name inserted
// in the middle would shift the numbers after it, and both ends would then disagree on them:
// UIPA_ENERGY is 3 and UIPA_RESET is 4.
enum UI_PLAYER_ATTRIBUTE : uint8_t {
    UIPA_STRENGTH,
    UIPA_DEXTERITY,
    UIPA_VITALITY,
    UIPA_ENERGY,
    UIPA_RESET, ///< Only from the server: all four go back to those of a new character.
};

#pragma pack(push, 1)

// ---- From the server

struct CURPLAYER_SYNC {
    uint8_t ProtocolType = s2c_synccurplayer;
    uint32_t m_dwID = 0; ///< Of the player's NPC.
    // Flags to be tested by mask, not by equality: 5 is CURPLAYER_FEMALE together with
    // CURPLAYER_INNER_DAMAGE. The bit of value 2 has no name in CURPLAYER_BIT.
    uint8_t m_btBitParam = 0;
    uint8_t m_btLevel = 0;
    uint8_t m_btKind = 0;
    uint8_t m_btSeries = 0;
    uint16_t m_wAttributePoint = 0;
    uint16_t m_wSkillPoint = 0;
    uint16_t m_wStrength = 0;
    uint16_t m_wDexterity = 0;
    uint16_t m_wVitality = 0;
    uint16_t m_wEngergy = 0;
    // Lies at offset 21 because of the packing, so it is not aligned for 64 bits. Copy it by
    // value; do not hand out an int64_t pointer to it.
    int64_t m_nExp = 0;
    int64_t m_nNextExp = 0;
    uint32_t m_dwLeadExp = 0;
    // Signed so that -1 can be told from the ids that start at 0. Read as an unsigned byte it
    // would become 255.
    int8_t m_btCurFaction = -1;
    uint16_t m_wWorldStat = 0;
    uint8_t m_TransLife = 0;
};
// The row of s2c_synccurplayer in ProtocolSize.cpp repeats this 45 as a plain number. Change both
// together, or the messages after this one in a frame are cut at the wrong byte.
static_assert(sizeof(CURPLAYER_SYNC) == 45);

// Goes out under s2c_updatebasepoint, an id of its own, so it can arrive apart from CURPLAYER_SYNC
// and shares no field with it but the id byte.
struct CURPLAYER_SYNC2 {
    uint8_t ProtocolType = s2c_updatebasepoint;
    int32_t m_nMoney1 = 0; ///< In the bag.
    int32_t m_nMoney2 = 0; ///< In the store box.
    uint8_t m_bExpandBox = 0;
    uint8_t m_btHavePass = 0;
    uint8_t m_EquipExTime = 0;
    uint8_t m_btIsLock = 0;
    int32_t m_nCoin = 0;
    int32_t m_nCoinLock = 0;
    uint8_t m_Avatar = 0;
    uint8_t m_Rankid = 0;
    uint8_t m_VipType = 0;
    int32_t m_nRepute = 0;
    int32_t m_nBless = 0;
    int32_t m_nAccumulate = 0;
    int32_t m_nHonor = 0;
    int32_t m_nEffort = 0;
    uint8_t m_bMeridian = 0;    ///< Bits 0 and 1 ask for the action buttons 1 and 2.
    // A value of 25 stands for 250000. Widen it before multiplying, since the product does not fit
    // the 16 bits of the field.
    uint16_t m_wTLeaveCost = 0; ///< In ten thousands.
};
static_assert(sizeof(CURPLAYER_SYNC2) == 47);

struct PLAYER_LEVEL_UP_SYNC {
    uint8_t ProtocolType = s2c_playerlevelup;
    uint8_t m_btLevel = 0;
    // 32 bits wide, as is the next field, whereas CURPLAYER_SYNC sends its two point counts in 16.
    int32_t m_nAttributePoint = 0;
    int32_t m_nSkillPoint = 0;
    int64_t m_nNextExp = 0;
};
static_assert(sizeof(PLAYER_LEVEL_UP_SYNC) == 18);

struct PLAYER_ATTRIBUTE_SYNC {
    uint8_t ProtocolType = s2c_playersyncattribute;
    uint8_t m_btAttribute = 0; ///< A UI_PLAYER_ATTRIBUTE.
    int32_t m_nBasePoint = 0;
    int32_t m_nCurPoint = 0;
    int32_t m_nLeavePoint = 0; ///< The points left to spend.
};
static_assert(sizeof(PLAYER_ATTRIBUTE_SYNC) == 14);

// Repeats the two money and two coin amounts of CURPLAYER_SYNC2, with the trade offer placed
// between them, so the layouts cannot be copied over each other.
struct PLAYER_MONEY_SYNC {
    uint8_t ProtocolType = s2c_syncmoney;
    int32_t m_nMoney1 = 0; ///< In the bag.
    int32_t m_nMoney2 = 0; ///< In the store box.
    int32_t m_nMoney3 = 0; ///< Offered in a trade.
    int32_t m_nCoin = 0;
    int32_t m_nCoinLock = 0;
};
static_assert(sizeof(PLAYER_MONEY_SYNC) == 21);

struct TAX_SYNC {
    uint8_t ProtocolType = s2c_tax;
    uint8_t CityNo = 0;
    uint8_t NpcRate = 0;
    uint8_t PlayerRate = 0;
    // Both names take their full 32 bytes however short they are, which keeps the message at a
    // fixed size: 4 + 2 * 32 = 68.
    char TongName[32]{};
    char MasterName[32]{};
};
static_assert(sizeof(TAX_SYNC) == 68);

// ---- To the server

struct PLAYER_DIALOG_NPC_COMMAND {
    uint8_t ProtocolType = c2s_dialognpc;
    uint32_t nNpcId = 0;
    // A flag, yet four bytes on the wire. Narrowing it to one byte would shrink the record from 9
    // to 6.
    int32_t bGotoShop = 0;
};
static_assert(sizeof(PLAYER_DIALOG_NPC_COMMAND) == 9);

struct PLAYER_PICKUP_ITEM_COMMAND {
    uint8_t ProtocolType = c2s_playerpickupitem;
    int32_t m_nObjID = 0;
};
static_assert(sizeof(PLAYER_PICKUP_ITEM_COMMAND) == 5);

struct PLAYER_THROW_AWAY_ITEM_COMMAND {
    uint8_t ProtocolType = c2s_playerthrowawayitem;
    // Starts at 1, unlike the other fields here, so a sender that leaves it alone transmits 1.
    int32_t isMobileKey = 1;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
};
static_assert(sizeof(PLAYER_THROW_AWAY_ITEM_COMMAND) == 13);

struct PLAYER_ADD_BASE_ATTRIBUTE_COMMAND {
    uint8_t ProtocolType = c2s_playeraddbaseattribute;
    // A UI_PLAYER_ATTRIBUTE from UIPA_STRENGTH to UIPA_ENERGY; UIPA_RESET only comes from the
    // server.
    uint8_t m_btAttribute = 0;
    int32_t m_nAddNo = 0;
};
static_assert(sizeof(PLAYER_ADD_BASE_ATTRIBUTE_COMMAND) == 6);

struct PLAYER_ADD_SKILL_POINT_COMMAND {
    uint8_t ProtocolType = c2s_playerapplyaddskillpoint;
    int32_t m_nSkillID = 0;
    int32_t m_nAddPoint = 0;
};
static_assert(sizeof(PLAYER_ADD_SKILL_POINT_COMMAND) == 9);

struct PLAYER_EAT_ITEM_COMMAND {
    uint8_t ProtocolType = c2s_playereatitem;
    uint8_t m_btPlace = 0;
    uint8_t m_btX = 0;
    uint8_t m_btY = 0;
    // Six bits are left for the aim, so it runs from 0 to 63. Discarding with aim 5 gives 5 << 2 |
    // 1 = 21; reading back, 21 & 3 is 1 and 21 >> 2 is 5.
    uint8_t m_nType = 0; ///< Bits 0-1: 0 uses, 1 discards, 2 and 3 are special uses. Bits 2-7: the aim.
};
static_assert(sizeof(PLAYER_EAT_ITEM_COMMAND) == 5);

struct ITEM_LOCK {
    uint8_t ProtocolType = c2s_lockitem;
    uint32_t dwID = 0;
    uint8_t bLock = 0;
};
static_assert(sizeof(ITEM_LOCK) == 6);

struct RETURN_ITEM_COMMAND {
    uint8_t ProtocolType = c2s_returnitem;
    uint8_t bHand = 0;
};
static_assert(sizeof(RETURN_ITEM_COMMAND) == 2);

struct SET_SOME_STATUS_COMMAND {
    uint8_t ProtocolType = c2s_setsomestatus;
    uint8_t Style = 0;
    uint8_t uSet = 0;
};
static_assert(sizeof(SET_SOME_STATUS_COMMAND) == 3);

/// Followed by the advertisement, without a zero.
struct ACTIVE_SALE_COMMAND {
    uint8_t ProtocolType = c2s_starsale;
    // Counts its own two bytes as well: a text of 20 bytes makes a message of 23 and a length of
    // 22. As no zero ends the text, this is what tells where it stops.
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
};
static_assert(sizeof(ACTIVE_SALE_COMMAND) == 3);

struct WH_COMMAND_TOSERVER {
    uint8_t ProtocolType = c2s_openwh;
    uint8_t btProblem = 0; ///< 1 locks, 2 checks the password, 3 creates and 4 changes it.
    uint8_t btPassKind = 0;
    // Both password fields are part of the record whatever btProblem asks for, and one that is not
    // set travels as 0.
    uint32_t uPassWord = 0;
    uint32_t nPassToChange = 0;
};
static_assert(sizeof(WH_COMMAND_TOSERVER) == 11);

struct THE_COMMAND_OF_GOD {
    uint8_t ProtocolType = c2s_playerapplyfactiondata;
    uint8_t nType = 0;
    uint8_t nTypeChild = 0;
    int32_t nValue = 0;
    uint32_t dwParam = 0;
};
static_assert(sizeof(THE_COMMAND_OF_GOD) == 11);

struct PLAYER_GETSTRING_COMMAND {
    uint8_t ProtocolType = c2s_getstring;
    uint16_t bOk = 0;
    // Sent at its full width; the initializer leaves zeros behind a shorter string.
    char szString[32]{};
};
static_assert(sizeof(PLAYER_GETSTRING_COMMAND) == 35);

struct PLAYER_SELECTUI_COMMAND {
    uint8_t ProtocolType = c2s_playerselui;
    uint8_t nSelectIndex = 0;
    uint8_t bPutItem = 0;
};
static_assert(sizeof(PLAYER_SELECTUI_COMMAND) == 3);

struct PK_APPLY_NORMAL_FLAG_COMMAND {
    uint8_t ProtocolType = c2s_pkapplychangenormalflag;
    uint8_t m_btFlag = 0;
};
static_assert(sizeof(PK_APPLY_NORMAL_FLAG_COMMAND) == 2);

struct PK_APPLY_ENMITY_COMMAND {
    uint8_t ProtocolType = c2s_pkapplyenmity;
    // Players count as NPCs and so have such an id too; CURPLAYER_SYNC::m_dwID is the local
    // player's.
    uint32_t m_dwNpcID = 0;
};
static_assert(sizeof(PK_APPLY_ENMITY_COMMAND) == 5);

#pragma pack(pop)

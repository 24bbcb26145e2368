/// The wire records of the commands that ClientCommands.h builds.
#pragma once

#include "net/protocol/ProtocolIds.h"

#pragma pack(push, 1)

// Packing makes this 1 + 4 + 4 = 9 bytes; with usual alignment the id would be padded to four and
// the record would take 12. Running and jumping share the layout, so the id byte alone
// distinguishes the three.
struct NPC_WALK_COMMAND {
    // Being a default, the id is right in any record whose sender leaves it unnamed. It must stay
    // the first field, since it opens the message.
    uint8_t ProtocolType = c2s_npcwalk;
    int32_t nMpsX = 0;
    int32_t nMpsY = 0;
};
// Stops the build if a changed field or lost packing alters the size on the wire.
static_assert(sizeof(NPC_WALK_COMMAND) == 9);

struct NPC_RUN_COMMAND {
    uint8_t ProtocolType = c2s_npcrun;
    int32_t nMpsX = 0;
    int32_t nMpsY = 0;
};
static_assert(sizeof(NPC_RUN_COMMAND) == 9);

struct NPC_JUMP_COMMAND {
    uint8_t ProtocolType = c2s_npcjump;
    int32_t nMpsX = 0;
    int32_t nMpsY = 0;
};
static_assert(sizeof(NPC_JUMP_COMMAND) == 9);

struct NPC_SKILL_COMMAND {
    uint8_t ProtocolType = c2s_npcskill;
    int32_t nSkillID = 0;
    int32_t nMpsX = 0; ///< -1 for a cast at the NPC whose server id is in nMpsY.
    int32_t nMpsY = 0;
};
static_assert(sizeof(NPC_SKILL_COMMAND) == 13);

struct SKILL_CHANGEAURASKILL_COMMAND {
    uint8_t ProtocolType = c2s_changeauraskill;
    uint32_t m_nAuraSkill = 0; ///< 0 for none.
};
static_assert(sizeof(SKILL_CHANGEAURASKILL_COMMAND) == 5);

struct NPC_REQUEST_COMMAND {
    uint8_t ProtocolType = c2s_requestnpc;
    uint32_t ID = 0;
};
static_assert(sizeof(NPC_REQUEST_COMMAND) == 5);

// The id is the whole message.
struct NPC_DOWNHORSE_COMMAND {
    uint8_t ProtocolType = c2s_downhorse;
};
static_assert(sizeof(NPC_DOWNHORSE_COMMAND) == 1);

struct NPC_SIT_COMMAND {
    uint8_t ProtocolType = c2s_npcsit;
    // SendClientCmdSit fills this from a bool, so it sends 1 or 0.
    uint8_t m_btSitFlag = 0;
};
static_assert(sizeof(NPC_SIT_COMMAND) == 2);

struct NPC_REVIVE_COMMAND {
    uint8_t ProtocolType = c2s_playerrevive;
};
static_assert(sizeof(NPC_REVIVE_COMMAND) == 1);

// Travels to the server despite the _SYNC in its name, as its c2s id shows.
struct OBJ_MOUSE_CLICK_SYNC {
    uint8_t ProtocolType = c2s_objmouseclick;
    // Precedes the object id on the wire; the initialiser in SendObjMouseClick depends on this
    // order.
    uint32_t m_dwRegionID = 0;
    int32_t m_nObjID = 0;
};
static_assert(sizeof(OBJ_MOUSE_CLICK_SYNC) == 9);

struct PLAYER_SELL_ITEM_COMMAND {
    uint8_t ProtocolType = c2s_playersellitem;
    int32_t m_ID = 0;
};
static_assert(sizeof(PLAYER_SELL_ITEM_COMMAND) == 5);

// Each number has one byte, so 255 is the largest that arrives uncut.
struct PLAYER_BUY_ITEM_COMMAND {
    uint8_t ProtocolType = c2s_playerbuyitem;
    uint8_t m_BuyIdx = 0;
    uint8_t m_Count = 0;
    uint8_t m_ShopIdx = 0;
};
static_assert(sizeof(PLAYER_BUY_ITEM_COMMAND) == 4);

// Serves both market senders, which differ in the last field alone.
struct PLAYER_BUY_MARKET_COMMAND {
    uint8_t ProtocolType = c2s_buymarket;
    int32_t m_Index = 0;
    int32_t m_Price = 0;
    // Neither market sender sets it, so it goes out as 0.
    int32_t m_nType = 0;
    int32_t n_nTypeLock = 0; ///< 1 pays with locked coins.
};
static_assert(sizeof(PLAYER_BUY_MARKET_COMMAND) == 17);

struct PLAYER_CLICK_SHOP_COMMAND {
    uint8_t ProtocolType = c2s_clickshop;
    int32_t m_DestIdx = 0;
    uint8_t m_X = 0;
    uint8_t m_Y = 0;
    int32_t m_nMoney = 0;
    uint32_t m_dwItemID = 0;
    // Two bytes wide in spite of its prefix, so counts up to 65535 fit.
    uint16_t m_btCount = 0;
};
// 1 + 4 + 1 + 1 + 4 + 4 + 2 bytes; the money starts at offset 7, unaligned, which is why packing
// matters here.
static_assert(sizeof(PLAYER_CLICK_SHOP_COMMAND) == 17);

struct PLAYER_SPLIT_ITEM_COMMAND {
    uint8_t ProtocolType = c2s_splititem;
    uint16_t nNum = 0;
    uint8_t bAuto = 0;
    uint8_t m_X = 0;
    uint8_t m_Y = 0;
    // SendClientCmdSplitItem relies on this default; changing it changes what that command sends.
    int32_t m_isMobile = 1;
};
static_assert(sizeof(PLAYER_SPLIT_ITEM_COMMAND) == 10);

// Two places of three bytes each, in the order of ItemPos: place, x, y.
struct PLAYER_MOVE_ITEM_COMMAND {
    uint8_t ProtocolType = c2s_playermoveitem;
    uint8_t m_btDownPos = 0;
    uint8_t m_btDownX = 0;
    uint8_t m_btDownY = 0;
    uint8_t m_btUpPos = 0;
    uint8_t m_btUpX = 0;
    uint8_t m_btUpY = 0;
};
static_assert(sizeof(PLAYER_MOVE_ITEM_COMMAND) == 7);

struct STORE_MONEY_COMMAND {
    uint8_t ProtocolType = c2s_storemoney;
    uint8_t m_byDir = 0; ///< 0 from the bag to the storage, 1 back.
    // Unsigned, while SendClientCmdStoreMoney takes a signed int and casts it.
    uint32_t m_dwMoney = 0;
};
static_assert(sizeof(STORE_MONEY_COMMAND) == 6);

struct LADDER_QUERY {
    uint8_t ProtocolType = c2s_ladderquery;
    // For example, 0x30005 is ladder 5 at version 3.
    uint32_t dwLadderID = 0; ///< The ladder in the low half, its version in the high half.
};
static_assert(sizeof(LADDER_QUERY) == 5);

struct ITEM_REPAIR {
    uint8_t ProtocolType = c2s_repairitem;
    uint32_t dwItemID = 0;
};
static_assert(sizeof(ITEM_REPAIR) == 5);

// Both numbers are unsigned and 32 bits wide, as in SendClientCmdPriced, so neither is cut.
struct ITEM_PRICED {
    uint8_t ProtocolType = c2s_setitempriced;
    uint32_t dwItemID = 0;
    uint32_t Priced = 0;
};
static_assert(sizeof(ITEM_PRICED) == 9);

struct REQUEST_DATA_COMMAND {
    uint8_t ProtocolType = c2s_requestdata;
    // Holds the low byte of the caller's int: 257 would arrive as 1.
    uint8_t byParam = 0;
};
static_assert(sizeof(REQUEST_DATA_COMMAND) == 2);

#pragma pack(pop)

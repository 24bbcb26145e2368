/// The script action, the one message by which the server's scripts talk to the player, and two of its contents: the
/// map pin and the placed stall.
#pragma once

#include "net/protocol/ProtocolIds.h"

enum UIInfo : uint8_t {
    UI_SELECTDIALOG,
    UI_TALKDIALOG,
    UI_SAYNEW,
    UI_NOTEINFO,
    UI_MSGINFO,
    UI_NEWSINFO,
    UI_PLAYMUSIC,
    UI_OPENTONGUI,
    UI_SHOWPRIZE,
    UI_GETSTRING,
    UI_GIVE,
    UI_GLASS,
    UI_NPC_TALK,
    UI_TASKGUIDE,
    UI_SELREPAIRITEM,
    UI_SAYITEM,
    UI_SAYMAP,
    UI_TUT,
    UI_MAIL,
    UI_AUC,
    UI_SIGNET_UP,
    UI_TRAINOFF,
    UI_OPEN_MASKITEM,
    UI_CHOTROI,
    UI_LIMITSHOP,
    UI_EBOOK_GOLD,
    UI_COMPANION,
    UI_MAPPIN,
    UI_PSHOP,
};
static_assert(UI_PSHOP == 28);

inline constexpr int MAX_SCRIPTACTION_CONTENT = 2000;
/// Parts a question from its answers, and ends each spoken sentence.
inline constexpr char SCRIPTACTION_SEPARATOR = 30;

enum PSHOP_C2S_OP : uint8_t {
    pshop_c2s_place = 1,
    pshop_c2s_cancelplace,
    pshop_c2s_add,
    pshop_c2s_take,
    pshop_c2s_price,
    pshop_c2s_title,
    pshop_c2s_withdraw,
    pshop_c2s_destroy,
    pshop_c2s_refresh,
    pshop_c2s_closewnd,
};

enum PSHOP_S2C_CMD : uint8_t { pshop_s2c_place = 1, pshop_s2c_endplace, pshop_s2c_owner, pshop_s2c_close };

#pragma pack(push, 1)

/// Followed by `m_nBufferLen` bytes of content.
struct PLAYER_SCRIPTACTION_SYNC {
    uint8_t ProtocolType = s2c_scriptaction;
    uint16_t m_wProtocolLong = 0; ///< Of the whole message, less one.
    uint8_t m_bUIId = UI_SELECTDIALOG;
    uint8_t m_bOptionNum = 0; ///< How many answers or sentences, or a sub-kind.
    uint8_t m_bParam1 = 0; ///< For most kinds: the content begins with the id of a string resource, in place of a text.
    int32_t m_nParam = 0;  ///< Often several numbers, as decimal cells.
    int32_t m_nBufferLen = 0;
};
static_assert(sizeof(PLAYER_SCRIPTACTION_SYNC) == 14);

struct MAPPIN_SYNC {
    uint8_t byCmd = 0; ///< 1 sets the pin and anything else removes it.
    uint8_t byArrived = 0;
    uint16_t wReserved = 0;
    int32_t nMapID = 0;
    int32_t nX = 0;
    int32_t nY = 0;
    int32_t nArrive = 0;
    char szName[32]{};
};
static_assert(sizeof(MAPPIN_SYNC) == 52);

struct PSHOP_C2S {
    uint8_t ProtocolType = c2s_pshopcmd;
    uint8_t byOp = 0;
    uint16_t wReserved = 0;
    int32_t nShopId = 0;
    int32_t nA = 0;
    int32_t nB = 0;
    uint32_t dwItemID = 0; ///< A window gives the item's slot, and the core sends its server id.
    char szText[64]{};
};
static_assert(sizeof(PSHOP_C2S) == 84);

struct PSHOP_S2C_PLACE {
    uint8_t byCmd = pshop_s2c_place;
    uint8_t byStyle = 0;
    uint16_t wRadius = 0; ///< How far from the player it may stand, or 0 for anywhere.
    int32_t nMapID = 0;
    char szSpr[80]{};
};
static_assert(sizeof(PSHOP_S2C_PLACE) == 88);

struct PSHOP_S2C_OWNER {
    uint8_t byCmd = pshop_s2c_owner;
    uint8_t byStyle = 0;
    uint16_t wSlots = 0;
    int32_t nShopId = 0;
    uint32_t dwNpcID = 0;
    int32_t nCash = 0;
    int32_t nMinsLeft = 0;
    int32_t nTaxPct = 0;
    int32_t nItemCount = 0;
    int32_t nCashXu = 0;
    char szTitle[64]{};
};
static_assert(sizeof(PSHOP_S2C_OWNER) == 96);

#pragma pack(pop)

/// The requests that the mail, market, limited-stock shop and companion windows fill and the core sends.
#pragma once

#include "net/protocol/ProtocolIds.h"

enum enumMktUiAct : uint8_t {
    mkt_ui_act_query = 1,
    mkt_ui_act_history,
    mkt_ui_act_list,
    mkt_ui_act_buy,
    mkt_ui_act_cancel,
    mkt_ui_act_bump,
};

enum enumLgsUiAct : uint8_t { lgs_ui_act_query = 1, lgs_ui_act_list, lgs_ui_act_buy, lgs_ui_act_cancel };

enum enumCpnUiAct : uint8_t {
    cpn_ui_act_open = 1,
    cpn_ui_act_detail,
    cpn_ui_act_create,
    cpn_ui_act_delete,
    cpn_ui_act_rename,
    cpn_ui_act_summon,
    cpn_ui_act_recall,
    cpn_ui_act_revive,
    cpn_ui_act_heal,
    cpn_ui_act_default,
    cpn_ui_act_addpoint,
    cpn_ui_act_skillup,
    cpn_ui_act_setslot,
    cpn_ui_act_setvalue,
    cpn_ui_act_avatar,
    cpn_ui_act_starup,
    cpn_ui_act_holdpos,
    cpn_ui_act_equip,
    cpn_ui_act_unequip,
    cpn_ui_act_count,
};

#pragma pack(push, 1)

/// The attached items are not named: the server takes what lies in the mail room.
struct MAIL_UI_COMPOSE_C2S {
    uint8_t ProtocolType = c2s_mailcompose;
    char szTo[32]{};
    char szSubject[64]{};
    char szBody[512]{};
    uint32_t dwMoney = 0;
};
static_assert(sizeof(MAIL_UI_COMPOSE_C2S) == 613);

struct MKT_UI_C2S {
    uint8_t ProtocolType = c2s_marketcmd;
    uint8_t byAct = 0;
    uint8_t byTab = 0;
    uint8_t byQuality = 0;
    uint8_t byLevel = 0;
    uint8_t bySeries = 0;
    uint8_t bySex = 0;
    uint8_t byKind = 0;
    uint8_t bySort = 0;
    uint8_t byCurrency = 0;
    uint16_t wPage = 0;
    uint32_t dwPrice = 0;
    uint32_t dwItemId = 0; ///< To list an item the window gives its slot, and the core sends its server id.
    int64_t nListingId = 0;
    char szSearch[32]{};
    uint16_t wAttrib = 0;
    int32_t nAttrMin = 0;
    uint8_t byScope = 0; ///< 0 all servers, 1 the own server only.
};
static_assert(sizeof(MKT_UI_C2S) == 67);

struct LGS_UI_C2S {
    uint8_t ProtocolType = c2s_limitshopcmd;
    uint8_t byAct = 0;
    uint8_t byTab = 0;
    uint8_t byPriceType = 0;
    uint16_t wPage = 0;
    uint16_t wDays = 0;
    uint16_t wStock = 0;
    uint32_t dwPrice = 0;
    uint32_t dwItemId = 0; ///< As in MKT_UI_C2S.
    int64_t nListingId = 0;
    int16_t nStoneGenre = 0;
    int16_t nStoneDetail = 0;
    int16_t nStoneParti = 0;
    int16_t nTaskId = 0;
};
static_assert(sizeof(LGS_UI_C2S) == 34);

struct CPN_UI_C2S {
    uint8_t ProtocolType = c2s_companioncmd;
    uint8_t byAct = 0;
    uint8_t byIdx = 0;
    uint8_t byParam = 0;
    uint32_t dwUid = 0;
    int32_t nValue = 0; ///< To equip an item the window gives its slot, and the core sends its server id.
    char szText[32]{};
};
static_assert(sizeof(CPN_UI_C2S) == 44);

#pragma pack(pop)

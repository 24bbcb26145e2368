/// The vocabulary that the game core and the windows share. The servers know most of these numbers too.
#pragma once

#include "core/npc/NpcDefs.h"

#include <cstdint>

/// What a KUiGameObject is, and so what its uId means.
enum CORE_GAME_OBJ_GENRE : uint32_t {
    CGOG_NOTHING = 0,
    CGOG_MONEY = 1,  ///< The amount.
    CGOG_OBJECT = 3, ///< A slot of Object.
    CGOG_SKILL = 4,  ///< A skill id, as for the three below.
    CGOG_SKILL_FIGHT = 0x10004,
    CGOG_SKILL_LIVE = 0x20004,
    CGOG_SKILL_SHORTCUT = 0x40004, ///< On a skill button: its description leaves the next level out.
    CGOG_ITEM = 5,                 ///< A slot of Item.
    CGOG_NPC = 6,                  ///< A slot of Npc.
    CGOG_NPC_PREVIEW = 7,          ///< Not read.
    CGOG_NPC_BLUR = 8,             ///< A slot of Npc; the afterimage's step is in the genre's high half.
    CGOG_MISSLE = 9,               ///< A slot of Missle.
    CGOG_NPCSELLITEM = 11,         ///< An index in the open NPC shop.
    CGOG_MARKETITEM = 12,          ///< An index in a tab of the item mall.
};

enum UIOBJECT_CONTAINER : int32_t {
    UOC_IN_HAND = 1,
    UOC_GAMESPACE,
    UOC_IMMEDIA_ITEM,
    UOC_IMMEDIA_SKILL,
    UOC_ITEM_TAKE_WITH, ///< The bag.
    UOC_TO_BE_TRADE,
    UOC_OTHER_TO_BE_TRADE,
    UOC_EQUIPTMENT,
    UOC_NPC_SHOP,
    UOC_STORE_BOX,
    UOC_EXPAND_STORE_BOX,
    UOC_EXPAND_STORE_BOX2,
    UOC_EXPAND_STORE_BOX3,
    UOC_EQUIPEX,
    UOC_COMPOUND,
    UOC_PLAYER_SHOP,
    UOC_SUPER_SHOP, ///< The item mall.
    UOC_SKILL_LIST,
    UOC_SKILL_TREE,
    UOC_ITEM_TRADE_TEMP,
    UOC_PUT_ITEM,
    UOC_PARADE, ///< Another player's equipment.
    UOC_ORTHER, ///< The companion's equipment.
    UOC_SIGNET_CHOOSE_ITEM,
    UOC_MAIL,
};
static_assert(UOC_MAIL == 25);

/// What a tap on an item means at present.
enum UISYS_STATUS {
    UIS_S_IDLE,
    UIS_S_TRADE_PLAYER,
    UIS_S_TRADE_NPC,
    UIS_S_TRADE_SALE,
    UIS_S_TRADE_BUY,
    UIS_S_TRADE_REPAIR,
    UIS_S_SET_PRICE,
    UIS_S_VIEW_SHOP,
    UIS_S_LOCK_ITEM,
    UIS_S_UNLOCK_ITEM,
    UIS_S_SITDOWN_SALE,
    UIS_S_OTHER,
    UIS_S_STACK_ITEM,
    UIS_S_THROW_ITEM,
};

// ---- Characters

/// Also the bits of KUiPlayerRuntimeInfo::byAction.
enum PLAYER_ACTION_LIST { PA_NONE = 0, PA_RUN = 1, PA_SIT = 2, PA_RIDE = 4 };

/// How iCoreShell::GotoWhere and Goto move.
enum MOVE_MODE { MOVE_BY_RUN_SWITCH, MOVE_WALK, MOVE_RUN };

enum TURN_DIRECTION { TURN_LEFT, TURN_RIGHT, TURN_BACK };

/// What the point given to iCoreShell::UseSkill is.
enum SKILL_AIM_MODE {
    SKILL_AIM_TOUCH = -1,    ///< A screen point; the target is whoever stands there.
    SKILL_AIM_SELECTION = 1, ///< A world point; the target is the present selection.
};

enum SOME_PLAYERSTATUS { STATUS_NORMAL, STATUS_ENCHASING, STATUS_CHANGE_AVATAR, STATUS_SMELT, STATUS_CANCELRPS };

/// The crafting page that is open.
enum ENCHASE_STATUS {
    STATUS_NONE,
    STATUS_COMPOUND_JBSTAR_ORE,
    STATUS_UPGRADE_JBSTAR_ORE,
    STATUS_UPGRADE_ATTRIB_ORE,
    STATUS_DISTILL,
    STATUS_FORGE,
    STATUS_ENCHASE,
    STATUS_ATLAS,
    STATUS_ANCHDISTILL,
    STATUS_ANCHSMELT,
    STATUS_ENCHASENUM,
};

// ---- Items

enum ITEMGENRE {
    item_equip,
    item_medicine,
    item_mine,
    item_materials,
    item_task,
    item_townportal,
    item_magicscript,
    item_damaged,
    item_number,
};

enum ITEM_KIND { ITEM_NORMAL, ITEM_VIOLET, ITEM_GOLD, ITEM_PLATINUM };

enum ITEM_PART {
    itempart_head,
    itempart_body,
    itempart_belt,
    itempart_weapon,
    itempart_foot,
    itempart_cuff,
    itempart_amulet,
    itempart_ring1,
    itempart_ring2,
    itempart_pendant,
    itempart_horse,
    itempart_mask,
    itempart_gown,
    itempart_signet,
    itempart_jewelry,
    itempart_num,
};

/// The equipment window's position code (a Region.v) of each ITEM_PART, and the part at each code.
inline constexpr int PartConvert[itempart_num] = {0, 4, 5, 1, 9, 3, 2, 6, 7, 8, 10, 11, 12, 13, 14};
inline constexpr int PartOfEquipPosition[itempart_num] = {0, 3, 6, 5, 1, 2, 7, 8, 9, 4, 10, 11, 12, 13, 14};

enum ITEM_POSITION {
    pos_hand = 1,
    pos_equip,
    pos_equiproom, ///< The bag.
    pos_repositoryroom,
    pos_expandbox,
    pos_expandbox2,
    pos_expandbox3,
    pos_equipex,
    pos_compound,
    pos_traderoom,
    pos_mail,
    pos_trade1 = 100, ///< The trade partner's table.
};

enum INVENTORY_ROOM {
    room_equipment, ///< The bag.
    room_repository,
    room_expand,
    room_expand2,
    room_expand3,
    room_equipex,
    room_compound,
    room_trade,
    room_trade1,
    room_mail,
    room_num,
};

enum PRICETYPE {
    pricetype_money,
    pricetype_bless,
    pricetype_accumulate,
    pricetype_honor,
    pricetype_newpoint,
    pricetype_stone,
};

enum ITEM_IN_ENVIRO_PROP { IIEP_NORMAL, IIEP_NOT_USEABLE, IIEP_SPECIAL };

// ---- Messages

enum SYS_MESSAGE_TYPE { SMT_NORMAL, SMT_SYSTEM, SMT_PLAYER, SMT_TEAM, SMT_FRIEND, SMT_MISSION, SMT_CLIQUE };

enum SYS_MESSAGE_CONFIRM_TYPE {
    SMCT_NONE,
    SMCT_CLICK,
    SMCT_MSG_BOX,
    SMCT_UI_RENASCENCE,
    SMCT_UI_ATTRIBUTE,
    SMCT_UI_SKILLS,
    SMCT_UI_ATTRIBUTE_SKILLS,
    SMCT_UI_TEAM_INVITE,
    SMCT_UI_TEAM_APPLY,
    SMCT_UI_TEAM,
    SMCT_UI_INTERVIEW,
    SMCT_UI_FRIEND_INVITE,
    SMCT_UI_TRADE,
    SMCT_DISCONNECT,
    SMCT_UI_TONG_JOIN_APPLY,
    SMCT_UI_GAMEP2P,
    SMCT_UI_MAIL,
};

enum NEWS_MESSAGE_TYPE { NEWSMESSAGE_NORMAL, NEWSMESSAGE_COUNTING, NEWSMESSAGE_TIMEEND };

enum enumMailUiAction : int32_t {
    mail_ui_act_open = 1,
    mail_ui_act_take,
    mail_ui_act_delete,
    mail_ui_act_next,
    mail_ui_act_close,
    mail_ui_act_compose,
    mail_ui_act_send,
    mail_ui_act_cancel_compose,
    mail_ui_act_refresh,
};

/// What the way guide leads to.
enum WAYGUIDE_MOVE_TYPE {
    WAYGUIDE_ROUTE = 1,
    WAYGUIDE_MOVE_POINT,
    WAYGUIDE_SHOP,
    WAYGUIDE_POTION,
    WAYGUIDE_HORSE,
    WAYGUIDE_FORGE,
    WAYGUIDE_GOLD_TASK,
    WAYGUIDE_TONG_TASK,
    WAYGUIDE_STREET_SHOP,
};

// ---- Guilds

enum TONG_MEMBER_FIGURE {
    enumTONG_FIGURE_NONE,
    enumTONG_FIGURE_MEMBER,
    enumTONG_FIGURE_MANAGER,
    enumTONG_FIGURE_DIRECTOR,
    enumTONG_FIGURE_MASTER,
    enumTONG_FIGURE_NUM,
};

/// The N of GTOI_TONG_ACTION, each with its U; also the nData of a GDCNI_TONG_ACTION_RESULT.
enum TONG_ACTION_TYPE {
    TONG_ACTION_DEMISE, ///< The new master's id.
    TONG_ACTION_KICK,   ///< &VTongParam: dwID, btParam figure.
    TONG_ACTION_LEAVE,
    TONG_ACTION_DISTRIBRIGHT, ///< &VTongParam: dwID, btParam figure, dwParam rights, btValue page.
    TONG_ACTION_ASSIGN,       ///< &VTongParam: dwID, btParam present figure, btValue new figure.
    TONG_ACTION_RECRUIT,      ///< Only a result.
    TONG_ACTION_APPLY,        ///< Only a result.
    TONG_ACTION_SET_TITLE,    ///< &VTongParam: dwID, btParam figure, btValue page, szName title.
    TONG_ACTION_SETALL_TITLE, ///< &VTongParam: btParam sex, szName title.
    TONG_ACTION_CHANGECAMP,   ///< The camp.
    TONG_ACTION_STOREMONEY,   ///< The amount, as for the next three.
    TONG_ACTION_WITHDRMONEY,
    TONG_ACTION_STOREOFFER,
    TONG_ACTION_STOREBFUND,
    TONG_ACTION_DISTR_MONEY,      ///< &VTongDistribute.
    TONG_ACTION_DISTR_OFFER,      ///< &VTongDistribute.
    TONG_ACTION_DISPENSE_OFF,     ///< &VTongParam: dwID, dwParam points.
    TONG_ACTION_FORCE_RETIRE,     ///< &VTongParam: dwID, btParam figure, btValue page.
    TONG_ACTION_CREATE_UNION,     ///< Text: the name.
    TONG_ACTION_GETUNI_INFO_FAIL, ///< Only a result.
    TONG_ACTION_JOIN_UNION,       ///< The union's id.
    TONG_ACTION_ACCEPT_UNION,     ///< The guild's id.
    TONG_ACTION_KICK_UNION,       ///< The guild's id.
    TONG_ACTION_LEAVE_UNION,
    TONG_ACTION_ANNOUNCE,       ///< Text.
    TONG_ACTION_PUBLIC_RECRUIT, ///< &VTRecruitContent.
    TONG_ACTION_JOIN_PRECRUIT,  ///< &VTongParam: the guild's dwID and szName.
    TONG_ACTION_JOINR_ACCEPT,   ///< &VTongParam: dwID, btParam 0 accept or 1 refuse, btValue page.
    TONG_ACTION_DELETE_RECRUIT,
    TONG_ACTION_FINDMEMNAME, ///< Text: the name.
    TONG_ACTION_CHALLENGE,   ///< The guild's id.
};
static_assert(TONG_ACTION_CHALLENGE == 30);

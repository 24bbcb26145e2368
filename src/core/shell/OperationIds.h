/// What the windows ask the core to do, with what U and N carry (see CoreParam.h). A parameter that is not named is not
/// read. An "object" is a &KUiObjAtContRegion; a "player" is a &KUiPlayerItem.
#pragma once

/// For iCoreShell::OperationRequest, which answers 0 for a refusal and 1 when the request was taken or ignored.
enum GAMEOPERATION_INDEX : unsigned {
    GOI_EXIT_GAME = 1,
    GOI_SWITCH_OBJECT_QUERY = 2,   ///< Always refused.
    GOI_SWITCH_OBJECT = 3,         ///< U the object picked, N the object dropped; one of them may be 0.
    GOI_REJECT_OBJECT = 4,         ///< Always refused.
    GOI_MONEY_INOUT_STORE_BOX = 5, ///< U 0 takes out, else puts in; N the amount.
    GOI_PLAYER_ACTION = 6,         ///< U the PLAYER_ACTION_LIST to toggle.
    GOI_PLAYER_RENASCENCE = 7,
    GOI_INFORMATION_CONFIRM_NOTIFY = 8, ///< Confirms a script's speech.
    GOI_QUESTION_CHOOSE = 9,            ///< U 1 from the give window; N the answer's index.
    GOI_USE_ITEM = 10,                  ///< U &KUiObjAtRegion; N its container, which must be the bag.
    GOI_WEAR_EQUIP = 11,                ///< Ignored.
    GOI_USE_SKILL = 12,                 ///< Ignored.
    GOI_SET_IMMDIA_SKILL = 13,          ///< U &KUiGameObject (id -1: the weapon's attack); N 0 left, 1 right, 2 to 6.
    GOI_TONE_UP_SKILL = 14,             ///< N the skill.
    GOI_TONE_UP_ATTRIBUTE = 15,         ///< U the attribute, 0 to 3.
    GOI_TRADE_INVITE_RESPONSE = 16,     ///< U player; N accept.
    GOI_TRADE_DESIRE_ITEM = 17,         ///< Always refused.
    GOI_TRADE_WILLING = 18,             ///< Toggles.
    GOI_TRADE_LOCK = 19,                ///< N the money offered.
    GOI_TRADE = 20,
    GOI_TRADE_CANCEL = 21,
    GOI_TRADE_NPC_BUY = 22,      ///< U object, whose nContainer is the surcharge in percent; N the count.
    GOI_TRADE_NPC_SELL = 23,     ///< U object.
    GOI_TRADE_NPC_REPAIR = 24,   ///< U object.
    GOI_TRADE_NPC_CLOSE = 25,    ///< Always refused.
    GOI_DROP_ITEM_QUERY = 26,    ///< Ignored.
    GOI_CHAT_FRIEND_ADD = 27,    ///< U text: the name.
    GOI_CHAT_FRIEND_INVITE = 28, ///< U text: the inviter. The server gets the answer 1 for N 0, else 0.
    GOI_OPTION_SETTING = 29,     ///< U an OPTIONS_LIST; N its value.
    GOI_PLAY_SOUND = 30,         ///< U text: the file; N 1 stops it, 0 plays it.
    GOI_PK_SETTING = 31,         ///< N the PK state.
    GOI_REVENGE_SOMEONE = 32,    ///< U player.
    GOI_SHOW_PLAYERS_NAME = 33,  ///< N on.
    GOI_SHOW_PLAYERS_LIFE = 34,  ///< N on.
    GOI_SHOW_PLAYERS_MANA = 35,  ///< N on.
    GOI_GAMESPACE_DISCONNECTED = 36,
    GOI_VIEW_PLAYERITEM = 37,         ///< U the other player's server id.
    GOI_VIEW_PLAYERITEM_END = 38,     ///< U 0 the equipment view, else the shop view.
    GOI_FOLLOW_SOMEONE = 39,          ///< U player.
    GOI_QUERY_RANK_INFORMATION = 40,  ///< U the ladder; N its version.
    GOI_SHOW_OBJNAME = 41,            ///< N on.
    GOI_LOCK_STOREBOX = 42,           ///< U 0 locks, 1 checks the password N, 2 creates it.
    GOI_BOX_CHANGEPASS = 43,          ///< U the old password; N the new.
    GOI_NOTICE_TO_PLAYER = 44,        ///< U the notice, 0 to 23; N text for the "%s" of 10, 20 and 22.
    GOI_SET_ADV_STRING = 45,          ///< U text: the stall's sign.
    GOI_SET_GOTOSHOP = 46,            ///< U on.
    GOI_INPUT_ITEM_PRICED = 47,       ///< U object; N the price, up to kMaxStallPrice.
    GOI_ACTIVE_PLAYER_SALE = 48,      ///< Toggles the own stall; answers 1 when it asked to open it.
    GOI_BUY_ITEM_IN_PLAYER_SHOP = 49, ///< U object; N the price.
    GOI_SET_SOME_STATUS = 50,         ///< U a SOME_PLAYERSTATUS; N its value.
    GOI_RETURN_ITEM = 51,             ///< U 1 the hand's item, 0 the crafting room's.
    GOI_TOTAL_ENCHASE_ITEM = 52,
    GOI_SPLIT_ITEM = 53,           ///< U &KUiObjAtRegion; N &KUiItemSplitInfo.
    GOI_AUTOPLAY_STEP = 54,        ///< U an AUTOPLAY_STEP, which says what N and the answer are.
    GOI_LOCK_ITEM = 55,            ///< U object; N lock.
    GOI_CHECK_RES = 56,            ///< U a value; N &V2ValueInfo.
    GOI_BUY_SUPER_MARKET = 57,     ///< U the price in coins; N the market index.
    GOI_SET_PLAYER_WILL_DRAW = 58, ///< U 0 how many players are drawn, 1 how alike; N the level.
    GOI_GAMEMASTER_COMMAND = 59,   ///< U the kind; N text for kind 1, else a value.
    GOI_SEND_GETSTRING = 60,       ///< U confirmed; N text, or 0.
    GOI_OPEN_OFFLINE_MENU = 61,
    GOI_SOME_COMMAND = 62,          ///< U a SOME_COMMAND, which says what N is.
    GOI_GETDATA_FROMSV = 63,        ///< N the kind of data.
    GOI_CHATROOM_CREATE = 64,       ///< U text: the room; N a value.
    GOI_CHATROOM_ADDBLACKLIST = 65, ///< U text: the player; N a value.
    GOI_USEITEM_IMEDIA = 66,        ///< U an item slot: uses one like it from the bag.
    GOI_SET_CURSOR_SKILL = 67,      ///< U a CURSOR_COMMAND, which says what N is.
    GOI_SEND_WORD = 68,             ///< U the code byte; N its 16-bit value.
    GOI_SELECT_RINGEQUIP = 69,      ///< U the finger, 0 or 1; N int[2], the ring's bag cell.
    GOI_MSG2PLAYER = 70,            ///< U text for the "#s", or 0; N the string resource.
    GOI_WAYGUIDE = 71,              ///< U &VSimpleTaskGuide; N not 0 walks where it could use a portal.
    GOI_MEMBERLIST_ACTION = 72,     ///< U text: the member; N a value.
    GOI_ADVANCED_ACTION = 73,       ///< U an ADVANCED_ACTION.
    GOI_SHOW_NPC = 74,              ///< N the draw lock.
    GOI_REWARD_MAIL = 75,           ///< U a value.
    GOI_SHOW_TUT = 76,              ///< U the step.
    GOI_BUY_SUPER_MARKET_LOCK = 77, ///< U the price in locked coins; N the market index.
    GOI_MAIL_ACTION = 78,           ///< U &KUiMailActionReq.
    GOI_MAIL_COMPOSE = 79,          ///< U &MAIL_UI_COMPOSE_C2S (net/protocol/WindowRequests.h, as the next three).
    GOI_MAIL_BOX_OPEN = 80,
    GOI_CHOTROI_CMD = 81, ///< U &MKT_UI_C2S.
    GOI_CHOTROI_OPEN = 82,
    GOI_LIMITSHOP_CMD = 83,        ///< U &LGS_UI_C2S.
    GOI_COMPANION_CMD = 84,        ///< U &CPN_UI_C2S.
    GOI_COMPANION_ITEMACTIVE = 85, ///< U an item slot; N active lines | part << 8 | (series + 1) << 16, or -1.
    GOI_PSHOP_PLACE = 86,          ///< U 1 confirms, 2 cancels, 3 moves by N, which is dy << 16 | dx.
    GOI_PSHOP_CMD = 87,            ///< U &PSHOP_C2S.
};

enum OPTIONS_LIST {
    OPTION_MUSIC_VALUE = 2,
    OPTION_SOUND_VALUE,
    OPTION_BRIGHTNESS,
    OPTION_WEATHER, ///< Turns the weather on, whatever the value.
    OPTION_CHANGE_WEATHER,
};

enum SOME_COMMAND {
    SOME_COMMAND_REQUEST_TAX,
    SOME_COMMAND_HAND_TO_BAG,
    SOME_COMMAND_DUEL_INVITE, ///< Text: the other player.
    SOME_COMMAND_DUEL_ANSWER, ///< &V2ValueInfo: the inviter's index, accept.
    SOME_COMMAND_DUEL_MOVE,   ///< &V2ValueInfo.
    SOME_COMMAND_DUEL_SIGNAL,
    SOME_COMMAND_DUEL_VALUE, ///< A value.
    SOME_COMMAND_OPEN_STORE_BOX,
    SOME_COMMAND_MOVE_ITEM,   ///< &V2ValueInfo: an item slot, the server's code of where it goes.
    SOME_COMMAND_NAME_PLAYER, ///< Text: the player, whose name's id the server gets.
    SOME_COMMAND_TRAVEL,      ///< The map.
};

enum CURSOR_COMMAND {
    CURSOR_SET_SKILL, ///< The skill.
    CURSOR_CLEAR_SKILL,
    CURSOR_END_REPAIR,
    CURSOR_REPAIR_ITEM, ///< An item slot.
};

/// A game master's control of other players.
enum ADVANCED_ACTION {
    ADVANCED_TOGGLE_CONTROL,
    ADVANCED_IS_CONTROLLING, ///< Answers whether the mode is on.
    ADVANCED_CONTROL_ALL,
    ADVANCED_RESET_PK,
};

/// The highest price that GOI_INPUT_ITEM_PRICED takes; a higher one is refused.
inline constexpr int kMaxStallPrice = 2'000'000'000;

/// The code of GOI_SEND_WORD that asks to be taken to a map.
inline constexpr unsigned SEND_WORD_GOTO_MAP = 12;

/// For iCoreShell::SceneMapOperation, which answers 0 unless the id says otherwise.
enum GAME_SCENE_MAP_OPERATION_INDEX : unsigned {
    GSMOI_SCENE_TIME_INFO = 0,             ///< U &KUiSceneTimeInfo.
    GSMOI_SCENE_MAP_INFO = 1,              ///< U &KSceneMapInfo, or 0; answers whether there is a minimap.
    GSMOI_IS_SCENE_MAP_SHOWING = 2,        ///< U SCENE_PLACE_MAP_ELEM bits; N width | height << 16.
    GSMOI_PAINT_SCENE_MAP = 3,             ///< U x, N y.
    GSMOI_SCENE_MAP_FOCUS_OFFSET = 4,      ///< U x, N y.
    GSMOI_SCENE_FOLLOW_WITH_MAP = 5,       ///< N on.
    GSMOI_DRAW_GREEN_LINE = 6,             ///< U x, N y: walks to a point of the minimap.
    GSMOI_GM_MOVE_TO = 7,                  ///< Ignored.
    GSMOI_SEARCH_COORDINATES = 8,          ///< U x, N y: walks to the coordinates that the player typed; a WayAnswer.
    GSMOI_MOUSE_HOVER_MAP = 9,             ///< Ignored.
    GSMOI_GET_DRAGCOORD_INFO = 10,         ///< N &KUiSceneDragPosInfo.
    GSMOI_SEND_FLAG = 11,                  ///< Ignored.
    GSMOI_GET_COORD_FROM_VIEWPORT = 12,    ///< U &int x, N &int y: screen to world, in place.
    GSMOI_OPEN_PLACE = 13,                 ///< N 1 opens the map U; N 0 closes the place.
    GSMOI_SET_FOCUS = 14,                  ///< U x, N y in the world.
    GSMOI_PAINT_VIDEO = 15,                ///< U sounds on.
    GSMOI_GET_OBSINFO = 16,                ///< As 12; answers what the way graph knows of the point.
    GSMOI_SET_MINIMAP_FOCUS = 17,          ///< Ignored.
    GSMOI_GET_MAPIDX = 18,                 ///< Answers the map, or -1.
    GSMOI_GET_REGIONCOORD = 19,            ///< U &int x, N &int y: screen to cell, in place; answers the region.
    GSMOI_SETDISABLEBACKPIC = 20,          ///< Ignored.
    GSMOI_ADD_MINIMAP_SIGN = 21,           ///< Ignored.
    GSMOI_CLEAR_MINIMAP_SIGN = 22,         ///< Ignored.
    GSMOI_GETNAME_BY_MAPIDX = 23,          ///< U &string; N the map.
    GSMOI_SEARCH_COORDINATES_MINIMAP = 24, ///< As 8, but the route is planned on the next tick.
};

/// For iCoreShell::TongOperation, which answers 0 unless the id says otherwise. A guild's id is its name's id.
/// What GSMOI_SEARCH_COORDINATES answers.
enum WayAnswer : intptr_t {
    kNoWay = 0,          ///< No way leads there from where the player stands, or the map has no ways to find.
    kWayFound = 1,       ///< The player walks there.
    kRefusedInFight = 2, ///< In fight mode, while his own walk is on and automatic play is off.
};

enum GAME_TONG_OPERATION_INDEX : unsigned {
    GTOI_TONG_CREATE = 0,         ///< U text: the name; N the camp.
    GTOI_TONG_GET_NPC_NAMEID = 1, ///< Answers the guild of the player for U 0, else of the NPC in slot N.
    GTOI_TONG_GET_NPC_FIGURE = 2, ///< The same for the TONG_MEMBER_FIGURE.
    GTOI_TONG_RECRUIT = 3,        ///< Toggles.
    GTOI_TONG_ACTION_APPLY = 4,   ///< U the server id of a member.
    GTOI_TONG_ACTION = 5,         ///< N a TONG_ACTION_TYPE, which says what U is.
    GTOI_TONG_JOIN_REPLY = 6,     ///< U player; N accept.
    GTOI_REQUEST_PLAYER_TONG = 7, ///< U the guild.
    GTOI_REQUEST_TONG_DATA = 8,   ///< U the guild; N &VTongPageRequest.
    GTOI_REQUEST_UNION_LIST = 9,  ///< As 8.
    GTOI_REQUEST_UNION_MEM = 10,  ///< As 8.
    GTOI_REQUEST_RECORD = 11,     ///< U the kind of record; N its version.
    GTOI_REQUEST_TASKOFFER = 12,
    GTOI_REQUEST_JOINMEM = 13,   ///< U the page; N the version.
    GTOI_REQUEST_TONG_LIST = 14, ///< As 8.
    GTOI_REQUEST_WORKSHOP = 15,  ///< U the guild.
};

/// For iCoreShell::TeamOperation, which answers 0 unless the id says otherwise.
enum GAME_TEAM_OPERATION_INDEX : unsigned {
    TEAM_OI_GD_INFO = 0,                 ///< U &KUiPlayerTeam; answers whether there is a team.
    TEAM_OI_GD_MEMBER_LIST = 1,          ///< U KUiPlayerItem[N], the captain first; answers the count.
    TEAM_OI_GD_REFUSE_INVITE_STATUS = 2, ///< Answers whether invitations are refused.
    TEAM_OI_COLLECT_NEARBY_LIST = 3,
    TEAM_OI_APPLY = 4, ///< U player.
    TEAM_OI_CREATE = 5,
    TEAM_OI_APPOINT = 6, ///< U player.
    TEAM_OI_INVITE = 7,  ///< U player.
    TEAM_OI_KICK = 8,    ///< U player.
    TEAM_OI_LEAVE = 9,
    TEAM_OI_CLOSE = 10,           ///< N open.
    TEAM_OI_REFUSE_INVITE = 11,   ///< N refuse.
    TEAM_OI_APPLY_RESPONSE = 12,  ///< U player; N accept.
    TEAM_OI_INVITE_RESPONSE = 13, ///< U player; N accept.
    TEAM_OI_IS_OPEN = 14,         ///< Answers for the player's team when U is 0, else for the NPC in slot N.
};

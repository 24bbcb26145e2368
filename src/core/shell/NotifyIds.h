/// What the core tells the windows through CoreDataChanged, with what U and N carry (see CoreParam.h). A parameter that
/// is not named is 0. Only GDCNI_SET_UI_STATUS has an answer.
#pragma once

enum GAMEDATA_CHANGED_NOTIFY_INDEX : unsigned {
    GDCNI_HOLD_OBJECT = 1, ///< U &KUiObjAtContRegion; N 1 held, 0 released.
    GDCNI_PLAYER_BASE_INFO = 2,
    GDCNI_PLAYER_RT_ATTRIBUTE = 3,      ///< N text: the chat channel to close.
    GDCNI_PLAYER_IMMED_ITEMSKILL = 4,   ///< U &KUiGameObject; N the slot: 0 left, 1 right, else custom.
    GDCNI_PLAYER_BRIEF_PROP = 5,        ///< U 1 with N the new level, or U 2 with N joined a faction.
    GDCNI_OBJECT_CHANGED = 6,           ///< U &KUiObjAtContRegion; N 1 added, 0 removed.
    GDCNI_CONTAINER_OBJECT_CHANGED = 7, ///< The whole bag.
    GDCNI_LIVE_SKILL_BASE = 8,
    GDCNI_FIGHT_SKILL_POINT = 9, ///< N the points left.
    GDCNI_SKILL_CHANGE = 10,     ///< U 1 when the skill buttons are to be cleared.
    GDCNI_PLAYER_LEADERSHIP = 11,
    GDCNI_TEAM = 12,              ///< U &KUiPlayerTeam, or 0 without a team.
    GDCNI_TEAM_NEARBY_LIST = 13,  ///< U KUiTeamItem[N].
    GDCNI_TRADE_START = 14,       ///< U &KUiPlayerItem, the partner.
    GDCNI_TRADE_DESIRE_ITEM = 15, ///< U &KUiObjAtContRegion on the partner's table; N 1 added, 0 removed.
    GDCNI_TRADE_OPER_DATA = 16,   ///< N the partner's money, or -1 when only the state changed.
    GDCNI_TRADE_END = 17,         ///< N the result.
    GDCNI_NPC_TRADE = 18,         ///< U 1 with N &KUiNpcShopInfo opens the shop; U 0 closes it.
    GDCNI_NPC_TRADE_ITEM = 19,    ///< U 1 the goods changed, 0 a purchase was refused.
    GDCNI_GAME_START = 20,
    GDCNI_GAME_QUIT = 21,
    GDCNI_QUESTION_CHOOSE = 22, ///< N a QUESTION_STYLE, which says what U is.
    GDCNI_SAYNEW_CHOOSE = 23,   ///< U &KUiQuestionAndAnswer; N &KUiNpcSpr, or 0 when the answers are items.
    GDCNI_SPEAK_WORDS = 24,     ///< U KUiInformationParam[N].
    GDCNI_INFORMATION = 25,     ///< U &KUiInformationParam.
    GDCNI_SYSTEM_MESSAGE = 26,  ///< U &KSystemMessage; N &KUiPlayerItem when byParamSize is not 0.
    GDCNI_NEWS_MESSAGE = 27,    ///< U &KNewsMessage; N by its type 0, &KNewsCount or &SYSTEMTIME.
    GDCNI_SWITCH_CURSOR = 28,
    GDCNI_OPEN_STORE_BOX = 29, ///< U locked; N has a password.
    GDCNI_SWITCHING_SCENEPLACE = 30,
    GDCNI_MISSION_RECORD = 31,  ///< U &KMissionRecord with N 0; else U char[N], an encoded bulletin.
    GDCNI_VIEW_PLAYERITEM = 32, ///< N a VIEW_PLAYERITEM_STEP, which says what U is.
    GDCNII_RANK_INDEX_LIST_ARRIVE = 33,
    GDCNII_RANK_INFORMATION_ARRIVE = 34, ///< U ladder | version << 16; N KRankMessage[RANK_PAGE_LINES].
    GDCNI_TONG_INFO = 35,                ///< U &KTongInfo, the own guild; or N &VTHeadInfoWithMem, another.
    GDCNI_TONG_MEMBER_LIST = 36,         ///< U &VTongMemInfo.
    GDCNI_TONG_UNION_LIST = 37,          ///< U &VTongUnionMemInfo; N 1 the own union's guilds, 0 all unions.
    GDCNI_TONG_ACTION_RESULT = 38,       ///< U &KUiGameObjectWithName.
    GDCNI_OPEN_TONG_CREATE_SHEET = 39,
    GDCNI_TONG_RECORD_LIST = 40,      ///< Bytes: the whole message.
    GDCNI_TONG_WEEKGOAL_INFO = 41,    ///< Bytes: the whole message.
    GDCNI_TONG_RECRUITLIST_INFO = 42, ///< Bytes: the whole message.
    GDCNI_ENCHASE_MESSAGE = 43,       ///< U 0 crafting, 1 smelting; N the warning's number.
    GDCNI_SHOW_PLAYER_SHOP = 44,      ///< U 1 with N a value of the message opens the view; U 0 closes it.
    GDCNI_UPDATE_PLAYERSHOP = 45,     ///< U and N the cell of the item that was sold.
    GDCNI_SET_UI_STATUS = 46,         ///< N 1 asks for the UISYS_STATUS; else U is a UI_STATUS_REQUEST.
    GDCNI_OPEN_WAREHOUSE = 47,        ///< U the number of pages.
    GDCNI_CHECKLOCK = 48,             ///< U locked.
    GDCNI_SETTING_FOR_UI = 49,        ///< U a UI_SETTING, which says what N is.
    GDCNI_OPEN_ENCHASE_BOARD = 50,
    GDCNI_OPEN_INTERFACE = 51,      ///< U a UI_INTERFACE, which says what N is.
    GDCNI_NEWS_MESSAGE2 = 52,       ///< As GDCNI_NEWS_MESSAGE, for the second ticker.
    GDCNI_UPDATE_BATTLE_INFO = 53,  ///< U 0 with N &VBattleSelfInfo; U 1 with N &VBRankInfo.
    GDCNI_UPDATE_MISSION_TIME = 54, ///< U 0 clear, 1 minutes and seconds, else counts; N uint16_t[2].
    GDCNI_PLAYER_OFFLINE = 55,      ///< The game ends.
    GDCNI_MINIMAP_TAX = 56,         ///< U &TaxStruct; N the city.
    GDCNI_ITEM_DATA_ARRIVE = 57,    ///< N an ITEM_DATA_KIND, which says what U is.
    GDCNI_PROCESSBAR = 58,          ///< U the time with N text opens the bar; N 0 closes it.
    GDCNI_ACTIVE_BUTTONS = 59,      ///< U the button group, 0 to 2; N active.
    GDCNI_CONVERT_FACE = 60,        ///< U &string, whose face codes are replaced; N the most bytes it may grow to.
    GDCNI_COUNTING_ITEM = 61,
    GDCNI_POPUP_SELRING = 62,     ///< U and N the ring's bag cell.
    GDCNI_SET_SELFNAME = 63,      ///< U text.
    GDCNI_TONG_FINDMEM_RET = 64,  ///< Bytes: the whole message.
    GDCNI_UPDATE_BOTTLEUI = 65,   ///< U and N single values of the bottle game.
    GDCNI_TONG_TONGLISTARR = 66,  ///< U &VTongListInfo.
    GDCNI_TONG_WORKSHOPHEAD = 67, ///< Bytes: the whole message.
    GDCNI_TONG_ONEWORKSHOP = 68,  ///< Bytes: the whole message.
    GDCNI_SAYSPEC_SYNC = 69,      ///< U &KUiQuestionAndAnswer.
    GDCNI_SYNC_MINMAP = 70,       ///< N a MINIMAP_SYNC_CODE, which says what U is.
    GDCNI_SYNC_OBJECTLIST = 71,   ///< U LISTPICKOBJECT[N]; N may be 0.
    GDCNI_SYNC_AUTO_TRAIN_OFFLINE = 72,
    GDCNI_TUT = 73,             ///< U &KUiTutorialInfo.
    GDNI_SEND_MAILBOX = 74,     ///< Bytes: the mailbox's message.
    GDNI_SEND_AUC = 75,         ///< U text.
    GDNI_TIME_ONLINE = 76,      ///< U the server's value.
    GDNI_TUT_SHOW = 77,         ///< U the server's value.
    GNID_START_TRAINOFF = 78,   ///< N the server's option.
    GNID_OPENMASKITEN_GUI = 79, ///< U the tab.
    GDNI_SEND_CHOTROI = 80,     ///< Bytes: the open market's message.
    GDNI_SEND_LIMITSHOP = 81,   ///< Bytes: the limited-stock shop's message.
    GNID_OPENCAMNANG_GUI = 82,  ///< Opens the handbook.
    GDNI_SEND_COMPANION = 83,   ///< Bytes: the companion's message.
    GDNI_SEND_PSHOP = 84,       ///< U a PSHOP_UI_NOTIFY.
};

enum QUESTION_STYLE {
    QUESTION_DIALOG, ///< &KUiQuestionAndAnswer, as for the next three.
    QUESTION_PRIZE,
    QUESTION_GIVE,
    QUESTION_TREMBLE,
    QUESTION_GETSTRING, ///< Text: the title.
    QUESTION_SIGNET,    ///< Text.
};

enum VIEW_PLAYERITEM_STEP {
    VIEW_PLAYERITEM_OPEN,      ///< &KUiPlayerItem.
    VIEW_PLAYERITEM_MATE_NAME, ///< Text.
    VIEW_PLAYERITEM_REFRESH,
    VIEW_PLAYERITEM_OPEN_NAMED, ///< Text.
};

enum UI_STATUS_REQUEST {
    UI_STATUS_SET_IDLE,
    UI_STATUS_SET_SITDOWN_SALE,
    UI_STATUS_CLOSE_SALE,
    UI_STATUS_IS_STORE_BOX_SHOWN, ///< Answers 1 or 0.
    UI_STATUS_GET_ERRAND_TOWN,    ///< Answers the town of the auto-play's errand, or -1.
    UI_STATUS_PLAYER_REVIVED,     ///< The player stands again, so whatever asked him to revive goes.
};

enum UI_SETTING {
    UI_SETTING_EXPAND_BOXES = 0, ///< How many the player has.
    UI_SETTING_HAVE_PASS = 1,    ///< Whether there is a password.
    UI_SETTING_NEXT_COORD = 2,   ///< The auto-play has reached a point of its route.
    UI_SETTING_MARKET_TAB = 3,   ///< The item mall's tab that has arrived.
    UI_SETTING_RESET_AUTO_HOME = 4,
    UI_SETTING_WORD = 5,
    UI_SETTING_DUEL_FIRST = 6, ///< From here to the last, the steps of a duel: &V2ValueInfo, but 0 for step 8.
    UI_SETTING_DUEL_LAST = 11,
    UI_SETTING_AIM_POINT = 12,      ///< int[2], in which the receiver may write a screen point.
    UI_SETTING_ALCHEMY_TEXT = 13,   ///< Text.
    UI_SETTING_ALCHEMY_TEXT_2 = 14, ///< Text.
};

enum UI_INTERFACE {
    UI_INTERFACE_TONG_RATE = 1,
    UI_INTERFACE_LUCKY_WHEEL,
    UI_INTERFACE_TREASURE,
    UI_INTERFACE_SMELT,
    UI_INTERFACE_MINIMAP_PICTURE, ///< Whether the map has one.
    UI_INTERFACE_DUEL_START,      ///< &V1Value1Name.
    UI_INTERFACE_DUEL_START_2,    ///< &V1Value1Name.
    UI_INTERFACE_DUEL_END,
    UI_INTERFACE_BOTTLE, ///< &ByteSpan: the whole message.
    UI_INTERFACE_ALCHEMY,
};

enum ITEM_DATA_KIND {
    ITEM_DATA_WHEEL_ITEMS,     ///< &VDataItem.
    ITEM_DATA_WHEEL_RESULT,    ///< &VDataItemRs.
    ITEM_DATA_TREASURE_ITEMS,  ///< &VDataItem.
    ITEM_DATA_TREASURE_RESULT, ///< &VDataItemRs.
    ITEM_DATA_MERIDIAN,        ///< &VUiMeridianStr.
    ITEM_DATA_ERRAND,          ///< int[3].
    ITEM_DATA_TASK_GUIDE,      ///< &VTaskGuide.
    ITEM_DATA_GLOBAL_INFO,     ///< &ByteSpan: the whole message.
    ITEM_DATA_MYSTERY_BOX,     ///< &V3BoxDataItem.
};

enum PSHOP_UI_NOTIFY { pshop_ui_owner_close, pshop_ui_owner_open, pshop_ui_place_on, pshop_ui_place_off };

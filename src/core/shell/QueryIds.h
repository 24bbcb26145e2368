/// What the windows read through iCoreShell::GetGameData, with what U and N carry (see CoreParam.h) and, after "->",
/// the answer; without one it is 0. An "object" is a &KUiObjAtContRegion, an "item" a slot of Item. A "list" is an
/// array of N KUiObjAtRegion, or 0 to ask only how many there are, and its answer is the count.
#pragma once

enum GAMEDATA_INDEX : unsigned {
    GDI_GAME_OBJ_DESC = 1,                    ///< U object; N &string, with inline tags.
    GDI_GAME_OBJ_DESC_INCLUDE_TRADEINFO = 2,  ///< As 1, with the price. In the item mall, Region.h is the tab.
    GDI_GAME_OBJ_DESC_INCLUDE_REPAIRINFO = 3, ///< As 2.
    GDI_GAME_OBJ_LIGHT_PROP = 4,              ///< Ignored.
    /// U &KUiPlayerBaseInfo; N 0, or another's id: nRankInWorld brings his title.
    GDI_PLAYER_BASE_INFO = 5,
    GDI_PLAYER_RT_INFO = 6,         ///< U &KUiPlayerRuntimeInfo.
    GDI_PLAYER_RT_ATTRIBUTE = 7,    ///< U &KUiPlayerAttribute.
    GDI_PLAYER_IMMED_ITEMSKILL = 8, ///< U &KUiPlayerImmedItemSkill.
    GDI_PLAYER_HOLD_MONEY = 9,      ///< -> U 1: coins. U 0: the PRICETYPE N, or for N 6 locked coins.
    GDI_PLAYER_IS_MALE = 10,        ///< N 0, or another's id.
    GDI_ITEM_TAKEN_WITH = 11,       ///< U list: the bag.
    GDI_ITEM_IN_STORE_BOX = 12,     ///< U list: the stored money, then the items.
    GDI_EQUIPMENT = 13,             ///< U KUiObjAtRegion[itempart_num]; N 0. -> itempart_num.
    GDI_TRADE_NPC_ITEM = 14,        ///< U 0, or a KUiObjAtContRegion a ware, with its page; N wide. -> count.
    GDI_TRADE_ITEM_PRICE = 15,      ///< U object; N &KUiItemBuySelInfo. -> it has a price.
    GDI_REPAIR_ITEM_PRICE = 16,     ///< U object; N &KUiItemBuySelInfo. -> it can be repaired.
    GDI_TRADE_OPER_DATA = 17,       ///< -> the UI_TRADE_OPER_DATA U.
    /// The cursor skill. U &string: its name -> 1. U 0: N &int its level -> its id, or 0 when it is not learnt.
    GDI_LIVE_SKILL_BASE = 18,
    GDI_LIVE_SKILLS = 19,       ///< Ignored.
    GDI_FIGHT_SKILL_POINT = 20, ///< -> the points left.
    GDI_FIGHT_SKILLS = 21,      ///< U KUiSkillData[MAX_UI_SKILLS]. -> count.
    GDI_TEXTCOLOR_SKILLS = 22,  ///< -> bonus points raise the skill U.
    /// U TeskGetStateSkill[MAX_STATE_SKILLS]; N VTeamInfo[MAX_TEAM_MATES]. -> states.
    GDI_CUSTOM_SKILLS = 23,
    /// U KUiSkillData[MAX_UI_SKILLS]; for N 1 TeskUiSkillData[MAX_UI_SKILLS]. -> count.
    GDI_LEFT_ENABLE_SKILLS = 24,
    GDI_RIGHT_ENABLE_SKILLS = 25,     ///< As 24; N 1 self buffs, 2 auras, 3 curses.
    GDI_NEARBY_PLAYER_LIST = 26,      ///< U KUiPlayerItem[N], or 0 to count. -> count.
    GDI_NEARBY_IDLE_PLAYER_LIST = 27, ///< As 26, of those who can be invited.
    GDI_NEARBY_NOT_FRIEND_LIST = 28,  ///< Ignored.
    GDI_PLAYER_LEADERSHIP = 29,       ///< U &KUiPlayerLeaderShip.
    /// U object; N 1: at position code nContainer. -> ITEM_IN_ENVIRO_PROP or -1.
    GDI_ITEM_IN_ENVIRO_PROP = 30,
    GDI_PK_SETTING = 31,        ///< -> the PK state.
    GDI_SHOW_PLAYERS_NAME = 32, ///< -> on.
    GDI_SHOW_PLAYERS_LIFE = 33, ///< -> on.
    GDI_SHOW_PLAYERS_MANA = 34, ///< -> on.
    GDI_PARADE_EQUIPMENT = 35,  ///< As 13, of the viewed player.
    /// U item. -> N 0: how many like it. N 1: it fits a quick slot (one cell, a medicine or a script with a key).
    GDI_IMMEDIATEITEM_NUM = 36,
    GDI_ITEM_WIDE_EXPAND_STORE_BOX = 37,  ///< U list.
    GDI_ITEM_WIDE_EXPAND_STORE_BOX2 = 38, ///< U list.
    GDI_ITEM_WIDE_EXPAND_STORE_BOX3 = 39, ///< U list.
    GDI_ITEM_EQUIP_EX = 40,               ///< U list.
    GDI_SHOW_OBJNAME = 41,                ///< -> on.
    GDI_GET_ITEM_PRICED = 42,             ///< U object; N &KUiItemBuySelInfo with the stall price. -> 1.
    GDI_ADV_STRING = 43,                  ///< U &string: the stall's sign.
    GDI_SALE_IS_ACTIVED = 44,             ///< -> U 1: the player keeps a stall. U 0: the NPC in slot N does.
    GDI_PLAYER_SHOP = 45,                 ///< U list: the viewed shop. U 0 with N &string: its name.
    GDI_IS_FIGHTING = 46,                 ///< N 0, or an NPC slot.
    GDI_GET_STATUS_ENCHASING = 47,        ///< -> the ENCHASE_STATUS.
    GDI_CAN_SPLIT_ITEM = 48,              ///< U object; N &KUiItemBuySelInfo with the count as its price. -> yes.
    GDI_ADDITEM_TEMP = 49,                ///< U 1: N &PostMsgItem -> an item to show. U 0: frees the item N.
    GDI_ITEM_NAME = 50,                   ///< U &string; N item.
    GDI_GET_ITEM_PARAM = 51,              ///< U &PostMsgItem; N item. -> it exists.
    GDI_CHAT_ITEM_DESC = 52,              ///< U item; N &string.
    GDI_CHAT_ITEM_IMAGE = 53,             ///< U &string; N item. -> it has a picture.
    GDI_PLAYER_POSITION = 54,             ///< N int[2] or &tagPOINT. -> what the player is doing.
    GDI_PLAYER_LOCK_ITEM = 55,            ///< -> U 0: locked. U 1: expansion boxes. U 2: has a password.
    GDI_IS_EQUIP_EX_ACTIVED = 56,         ///< -> the extra room is rented.
    GDI_GET_PLAYER_AVATAR = 57,           ///< -> U 0: is a game master. U 1: the portrait.
    GDI_GET_NPC_MENUSTATE = 58,           ///< -> U 0: the menu state. U 1: other players are anonymous.
    GDI_GET_SHOP_MONEY_TYPE = 59,         ///< U &string for the currency's name, or 0. -> the PRICETYPE.
    /// N the tab; U 0, or a KUiObjAtContRegion a ware: Region.h its market index, v its price, Width the tab, and
    /// nContainer its old price. -> for U 0, the count.
    GDI_SUPER_MARKET_ITEM = 60,
    GDI_GETMASK_NPCRES = 61,       ///< U int[3]: item or NPC row, container or 0, tab; N &string: a sprite.
    GDI_GET_TONG_PARAM = 62,       ///< -> U 0: offer. U 1: weekly offer. U 2: the fee for leaving.
    GDI_GET_ITEM_COUNT = 63,       ///< U &VSampleItem. -> how many are in the bag.
    GDI_CANPLACE_EQUIPROOM = 64,   ///< U width; N height. -> it fits the bag.
    GDI_NPCINDEX = 65,             ///< -> U 0: the player's NPC slot. U 1: the player's id.
    GDI_GET_NPCRES = 66,           ///< U text: a resource type; N &string: a sprite of it.
    GDI_GETMISSLE_RES_VIDEO = 67,  ///< U missile row | stage << 16; N &string: its sprite.
    GDI_INIT_NPCRES_VIDEO = 68,    ///< Ignored.
    GDI_VIDEO_ADDBLUR_SELF = 69,   ///< U an NPC slot; N &KRUImage.
    GDI_VIDEO_ADDBLUR = 70,        ///< As 69.
    GDI_VIDEO_ADDSCENEOBJ = 71,    ///< Ignored.
    GDI_DRAW_VIDNAMEOBJ = 72,      ///< Ignored.
    GDI_CLEAR_VIDSCENEOBJ = 73,    ///< Ignored.
    GDI_GETOBJECT_RES_VIDEO = 74,  ///< U object row << 16, with bit 4 while it drops; N &string: its sprite.
    GDI_VIDEO_DRAWIMG = 75,        ///< Ignored.
    GDI_VIDEO_DRAW_RANKSPR = 76,   ///< Ignored.
    GDI_VIDEO_GETPOS = 77,         ///< U an NPC slot; N int[2]. -> it exists.
    GDI_VIDEO_GETOBJSOUND = 78,    ///< Ignored.
    GDI_VIDEO_GETSKILLSOUND = 79,  ///< Ignored.
    GDI_VIDEO_GETMISSLESOUND = 80, ///< Ignored.
    GDI_GET_SKILLICON = 81,        ///< U skill; N &string.
    GDI_ITEM_NAME_MARKET = 82,     ///< U &string; N int[2]: the tab, the index in it.
    GDI_ADDITEM_CF_MARKET = 83,    ///< U the tab; N the index in it. -> an item to show; free it with 49.
    /// -> U 0: game ticks. U 1: the date in minutes. U 2: the player's ticks.
    GDI_GET_GAMETIME = 84,
    GDI_GET_NPC_LEVEL = 85,         ///< -> the level; U 1 also fills N &int64_t experience. U 2: the repute.
    GDI_PLAYER_LIFE_MANA = 86,      ///< U &KUiPlayerLifeMana.
    GDI_GETDISTANCE = 87,           ///< U and N int[2] or &tagPOINT. -> the distance.
    GDI_CHECKSKILL_REDUCEMANA = 88, ///< -> a skill or state that drains mana is on.
    /// -> U 0: an item is being chosen for repair; N &string for the cursor's text, or 0. U 1: its colour. U 2: is
    /// the emperor.
    GDI_CHECK_MANYTHING = 89,
    GDI_FIND_ITEM = 90,        ///< U &KUiGameObject. -> it lies in the bag.
    GDI_DELAY_AUTO_TICK = 91,  ///< -> the ticks for which the auto-play holds off.
    GDI_PLAYER_FORCE_RUN = 92, ///< U &bool: the move stick drives, which holds the auto-play off.
    GDI_GET_SKILLNAME = 93,    ///< U skill; N &string.
    GDI_CPN_SKILL_DESC = 94,   ///< U &KCpnSkillDescReq. -> the text's length.
    GDI_CPN_POTIONS = 95,      ///< U KCpnPotionInfo[N]. -> count.
    GDI_CPN_EQUIP_ITEMS = 96,  ///< U KCpnEquipCand[capacity]; N capacity | ITEM_PART << 16. -> count.
    GDI_PSHOP_PLACING = 97,    ///< -> a shop is being placed.
    GDI_PSHOP_PLACESTATE = 98, ///< -> the PSHOP_PLACE_STATE of its spot.
    GDI_PSHOP_OWNER = 99,      ///< U &KPShopOwnerInfo. -> the owner's view is open.
    GDI_PSHOP_ITEMXU = 100,    ///< -> the item U is priced in coins.
    GDI_PSHOP_VIEWING = 101,   ///< -> the viewed shop is a placed one.
};

enum UI_TRADE_OPER_DATA { UTOD_IS_WILLING, UTOD_IS_LOCKED, UTOD_IS_TRADING, UTOD_IS_OTHER_LOCKED };

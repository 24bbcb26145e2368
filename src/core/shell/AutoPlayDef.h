/// The steps by which the auto-play windows act, as OperationRequest(GOI_AUTOPLAY_STEP, step, N), and their records.
/// Each step says what N carries (see CoreParam.h) and, after "->", its answer. A step that uses, casts, moves, buys or
/// sells something answers whether it did, unless it says "-> 0".
#pragma once

#include <cstddef>
#include <cstdint>

enum AUTOPLAY_STEP : unsigned {
    AUTO_USE_LIFE_POTION = 0,
    AUTO_USE_MANA_POTION = 1,
    AUTO_GO_HOME = 2, ///< An AUTO_HOME_MODE.
    AUTO_CURE_POISON = 3,
    AUTO_USE_EXP_BOOSTS = 4,
    AUTO_ENMITY_TAUNT = 5,
    AUTO_HEAL_TEAM = 6,          ///< The least life that must be missing.
    AUTO_HORSE_FOR_FIGHT = 7,    ///< 1 gets on, 0 off.
    AUTO_SELF_BUFF = 8,          ///< The skill.
    AUTO_FIGHT = 9,              ///< &TeskAutoStruct. -> 0.
    AUTO_STOP = 10,              ///< An AUTO_STOP_MODE. -> 0.
    AUTO_PICK_UP = 11,           ///< &TeskPickStruct. -> 0.
    AUTO_LIST_NEAR_PLAYERS = 12, ///< TeskNearNpcData[AUTO_NEAR_PLAYERS]. -> count.
    AUTO_TEAM_BUFF = 13,         ///< Which of the three, from 0.
    AUTO_OWN_POSITION = 14,      ///< &int: 0 is replaced by x, anything else by y. -> 0.
    AUTO_DROP_MEDICINE = 15,     ///< int[3]: an item slot and its bag cell. -> 0.
    AUTO_REPAIR_EQUIPMENT = 16,  ///< -> 0.
    AUTO_FORM_TEAM = 17,         ///< TeskNearNpcData[AUTO_NEAR_PLAYERS], the first Dist their count; or 0. -> 0.
    AUTO_ACCEPT_INVITE = 18,     ///< The inviter. -> 0.
    AUTO_STORE_WANTED = 19,      ///< &KAutoSortRules.
    AUTO_SELL_UNWANTED = 20,     ///< &KAutoSortRules.
    AUTO_TAKE_MONEY = 21,        ///< How much to carry, in ten thousands. -> it is carried already.
    AUTO_GO_TO_POINT = 22,       ///< int[2] or &tagPOINT. -> arrived.
    AUTO_FIND_DIALOG_NPC = 23,   ///< Text: the name. -> found.
    AUTO_BUY_UP_TO = 24,         ///< &KAutoItemSample.
    AUTO_STORE_MONEY = 25,       ///< How much to keep, in ten thousands. -> 0.
    AUTO_JUDGE_PICKED = 26,      ///< &KAutoKeepRules. -> 0.
    AUTO_LIST_BAG_NAMES = 27,    ///< &TeskPickName. -> count.
    AUTO_USE_TOWN_PORTAL = 28,
    AUTO_GO_TO_MAP = 29,         ///< The map.
    AUTO_OPEN_POTION_BOX = 30,   ///< -> 0.
    AUTO_DRINK_FOR_ROOM = 31,    ///< -> 0.
    AUTO_CANCEL_WAY = 32,        ///< -> 0.
    AUTO_SET_GOTO = 33,          ///< On. -> 0.
    AUTO_CLEAR_ROUTE_LINE = 34,  ///< -> 0.
    AUTO_TOGGLE_WORLD_DRAW = 35, ///< -> 0.
    AUTO_DISCARD_PICKED = 36,    ///< -> 0.
    AUTO_DASH = 37,
    AUTO_USE_FIGHT_BUFF = 38,
    AUTO_FIND_TOWN_PORTAL = 39,   ///< -> its item slot, or 0.
    AUTO_GO_TO_TOWN = 40,         ///< The town, 0 to 6; any other is a random one. -> 0.
    AUTO_IN_TOWN = 41,            ///< -> the map if it is a town, or 0.
    AUTO_WALK_TO_ERRAND_NPC = 42, ///< The town. -> arrived, or there is no way.
    AUTO_DIALOG_OPTIONS = 43,     ///< -> how many the last dialogue had.
    AUTO_ENEMY_IN_RANGE = 44,     ///< int[2]: the radius, whether NPCs count. -> there is one.
    AUTO_USE_ANY_POTION = 45,
    AUTO_FIND_ERRAND_TOKEN = 46,   ///< An AUTO_SEARCH_PLACE. -> its item slot, or 0.
    AUTO_COUNT_ERRAND_PIECES = 47, ///< An AUTO_SEARCH_PLACE. -> count.
    AUTO_FIND_ERRAND_PIECE = 48,   ///< An AUTO_SEARCH_PLACE. -> its item slot, or 0.
    AUTO_USE_ERRAND_GIFT = 49,
    AUTO_FIND_ERRAND_GIFT = 50, ///< An AUTO_SEARCH_PLACE. -> its item slot, or 0.
    /// int[5]: in, a shop index; out, genre, detail, particular, level, series. -> exists.
    AUTO_SHOP_ITEM_INFO = 51,
    AUTO_SHOP_ITEM_SIZE = 52,    ///< int[2]: in, a shop index; out, width and height. -> exists.
    AUTO_FIND_EXACT_ITEM = 53,   ///< &KAutoItemSearch, equal from nGenre to nCount. -> its item slot, or 0.
    AUTO_USE_ITEM_IN_PLACE = 54, ///< An item slot. -> 0.
    AUTO_SHOP_SELLS_HORSES = 55, ///< -> yes.
    AUTO_FIND_BY_ATTRIBUTE = 56, ///< &KAutoItemSearch, from nMagic on. -> its item slot, or 0.
    AUTO_STORE_OR_SELL = 57,     ///< &KAutoStoreRequest.
    AUTO_NEXT_NPC = 58,          ///< An NPC slot, or 0. -> the next, or 0.
    AUTO_SELLER_NAME_ID = 59,    ///< An NPC slot. -> the name's id of a seller nearby, or 0.
    AUTO_GO_TO_SELLER = 60,      ///< An NPC slot. -> 1 arrived, 2 on the way, 0 no such seller.
    AUTO_TALK_TO_NPC = 61,       ///< An NPC slot. -> 0.
    AUTO_FIND_WANTED_ITEM = 62,  ///< &KAutoItemSearch. -> its item slot, or 0.
    AUTO_FIND_BAG_STACK = 63,    ///< &KAutoItemSearch: the kind, with exactly nCount. -> its item slot, or 0.
    AUTO_USE_LIFE_MANA_SCROLL = 64,
    AUTO_USE_RECOVERY_SCROLL = 65,
    AUTO_USE_REVIVAL_ITEM = 66,
    AUTO_KEEP_TEAM = 67,      ///< The inviter, or 0. -> 0.
    AUTO_USE_PROTECTION = 68, ///< -> 0.
    AUTO_HAS_STATE = 70,      ///< The state. -> it is on.
    AUTO_HOLD_OFF = 1024,     ///< For how many ticks the auto-play waits. -> 0.
};

enum AUTO_HOME_MODE {
    AUTO_HOME_NOW = 0,
    AUTO_HOME_WITHOUT_LIFE_POTIONS = 1,
    AUTO_HOME_WITHOUT_MANA_POTIONS = 2,
    AUTO_HOME_IS_BAG_FULL = 10, ///< Only asks. 10 to 14: fewer than 1, 2, 4, 6 or 8 free cells.
    AUTO_HOME_IS_WORN = 20,     ///< Only asks. Plus d: an equipped item's durability is below d.
};

enum AUTO_STOP_MODE { AUTO_STOP_FIGHT, AUTO_STOP_MOVE, AUTO_STOP_SPACE_DOWN, AUTO_STOP_SPACE_UP };

enum AUTO_SEARCH_PLACE {
    AUTO_PLACE_BAG,
    AUTO_PLACE_BOX1,
    AUTO_PLACE_BOX2,
    AUTO_PLACE_BOX3,
    AUTO_PLACE_EXTRA_ROOM,
    AUTO_PLACE_VIEWED_SHOP, ///< Only for steps 56 and 62.
};

inline constexpr int AUTO_NEAR_PLAYERS = 20;
inline constexpr int AUTO_FILTERS = 40;

/// The settings of the automatic fight.
struct TeskAutoStruct {
    enum Param {
        bUseSpace,
        nVision,
        bFollow,
        nNearDistance,
        bKillNpc,
        bTP,
        nPlayerSkill,
        nBossSkill,
        nCX,
        nCY,
        nFollowP,
        nManaSkill,
        bKillPlayer,
        nCast1,
        nCast2,
        nCast3,
        bHorseMove,
        bSurround,
        bPassGoldB,
        nChangeSkillTime,
        bDTProc,
        kParamCount,
    };

    int64_t nAutoParam[kParamCount]{};
    uint8_t nSeries[5]{}; ///< The order of preference; none when the first is above 4.
    char szName[32]{};    ///< The player to follow.
};

/// The settings of the automatic pick-up.
struct TeskPickStruct {
    enum Param { shType, bSpace, nVision, nX, nY, bFollow, nNoPickCount, bPickInCity, bDTProc, kParamCount };

    int64_t nParam[kParamCount]{};
    uint64_t dwName[40]{}; ///< The ids of the names that are left lying.
    char szName[32]{};     ///< The player to follow.
};

struct TeskNearNpcData {
    int32_t Dist = 0;
    char szName[32]{};
};

struct TeskPickName {
    char szName[20][80]{};
};

/// An attribute that makes an item worth keeping when its value is above nValue. An id of 0 ends a list.
struct TeskAutoFilterList {
    int16_t nMagic = 0;
    int16_t nValue = 0;
};

/// Which picked-up equipment is kept.
struct KAutoKeepRules {
    static constexpr int16_t kNothingWanted = -1;
    static constexpr int16_t kAttributeWanted = -2;

    TeskAutoFilterList aFilter[AUTO_FILTERS];
    int16_t bCheckPrice = 0;
    int16_t nPriceLimit = 0;
    int16_t bCheckLevel = 0;
    int16_t nLevelLimit = 0;
    int16_t bKeepJewellery = 0;

    // The item that the errand wants, in the words of KAutoItemSearch.
    int16_t nGenre = kNothingWanted; ///< Or kAttributeWanted for any equipment with the attribute.
    int16_t nDetail = 0;
    int16_t nParticular = 0;
    int16_t nLevel = 0;
    int16_t nSeries = 0;
    int16_t nCount = 0;
    int16_t nMagic = 0;
    int16_t nMagicMin = 0;
    int16_t nMagicMax = 0;
};
static_assert(sizeof(KAutoKeepRules) == 47 * sizeof(TeskAutoFilterList));

/// Which equipment is stored and which sold. It lies over the same block as KAutoKeepRules.
struct KAutoSortRules {
    TeskAutoFilterList aFilter[AUTO_FILTERS];
    uint32_t unused = 0;
    uint32_t dwSparedID = 0; ///< The server id of an item that is left alone.
    int16_t bKeepJewellery = 0;
};
static_assert(offsetof(KAutoSortRules, dwSparedID) == 164);

struct KAutoItemSample {
    int32_t nGenre = 0;
    int32_t nDetail = 0;
    int32_t nParticular = 0;
    int32_t nLevel = 0;
    int32_t nCount = 0; ///< How many to carry.
};

struct KAutoFoundItem {
    uint32_t dwID = 0; ///< The server's id.
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    int32_t nPrice = 0; ///< In the viewed shop.
    int32_t nX = 0;     ///< Its cell.
    int32_t nY = 0;
};

struct KAutoItemSearch {
    static constexpr int32_t kAnySeries = 5;

    int32_t nGenre = 0;
    int32_t nDetail = 0;
    int32_t nParticular = 0;
    int32_t nLevel = 0; ///< Below 1, any.
    int32_t nSeries = kAnySeries;
    int32_t nCount = 0; ///< The least size of the stack.
    int32_t nMagic = 0; ///< Below 1, none.
    int32_t nMagicMin = 0;
    int32_t nMagicMax = 0;
    int32_t nPlace = AUTO_PLACE_BAG;
    int32_t nMaxPrice = 0; ///< In the viewed shop, in ten thousands.

    KAutoFoundItem Found{}; ///< Filled when there is one.
};

struct KAutoStoreRequest {
    uint32_t dwID = 0;  ///< The server id of a bag item.
    bool bAllowed[4]{}; ///< The three expansion boxes and the extra room.
};

/// The wire records of objects on the ground, of changes to the player's items, and of the boxes that open for them.
#pragma once

#include "net/protocol/ProtocolIds.h"

#include <cstdint>

/// OBJ_ADD_SYNC::m_btFlag.
enum OBJ_ADD_BIT : uint8_t { OBJ_ADD_SOUND = 1, OBJ_ADD_MOVIE = 2 };

#pragma pack(push, 1)

/// Followed by the name.
struct OBJ_ADD_SYNC {
    uint8_t ProtocolType = s2c_objadd;
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
    uint8_t m_btState = 0;
    int32_t m_nID = 0;
    int32_t m_nDataID = 0;
    int32_t m_nXpos = 0;
    int32_t m_nYpos = 0;
    int32_t m_nMoneyNum = 0;
    uint8_t m_btDir = 0;
    uint8_t m_btItemWidth = 0;
    uint16_t m_wCurFrame = 0;
    uint8_t m_btItemHeight = 0;
    uint8_t m_btColorID = 0;
    uint8_t m_btFlag = 0;
    uint8_t m_nItemGenre = 0;
    int16_t m_nItemCount = 0;
    uint32_t m_dwItemID = 0;
    uint8_t bPickDel = 0;
};
static_assert(sizeof(OBJ_ADD_SYNC) == 39);

struct OBJ_SYNC_STATE {
    uint8_t ProtocolType = s2c_syncobjstate;
    uint8_t m_btState = 0;
    int32_t m_nID = 0;
};
static_assert(sizeof(OBJ_SYNC_STATE) == 6);

struct OBJ_SYNC_DIR {
    uint8_t ProtocolType = s2c_syncobjdir;
    uint8_t m_btDir = 0;
    int32_t m_nID = 0;
};
static_assert(sizeof(OBJ_SYNC_DIR) == 6);

struct OBJ_SYNC_REMOVE {
    uint8_t ProtocolType = s2c_objremove;
    int32_t m_nID = 0;
    uint8_t m_btSoundFlag = 0;
};
static_assert(sizeof(OBJ_SYNC_REMOVE) == 6);

struct OBJ_SYNC_TRAP_ACT {
    uint8_t ProtocolType = s2c_objTrapAct;
    int32_t m_nID = 0;
    int32_t m_nTarX = 0;
    int32_t m_nTarY = 0;
};
static_assert(sizeof(OBJ_SYNC_TRAP_ACT) == 13);

struct OBJ_REQUEST_COMMAND {
    uint8_t ProtocolType = c2s_requestobj;
    int32_t m_nID = 0;
};
static_assert(sizeof(OBJ_REQUEST_COMMAND) == 5);

struct ITEM_REMOVE_SYNC {
    uint8_t ProtocolType = s2c_removeitem;
    uint32_t m_ID = 0;
};
static_assert(sizeof(ITEM_REMOVE_SYNC) == 5);

struct PLAYER_MOVE_ITEM_SYNC {
    uint8_t ProtocolType = s2c_playermoveitem;
    uint8_t m_btDownPos = 0;
    uint8_t m_btDownX = 0;
    uint8_t m_btDownY = 0;
    uint8_t m_btUpPos = 0;
    uint8_t m_btUpX = 0;
    uint8_t m_btUpY = 0;
};
static_assert(sizeof(PLAYER_MOVE_ITEM_SYNC) == 7);

struct ITEM_DURABILITY_CHANGE {
    uint8_t ProtocolType = s2c_itemdurabilitychange;
    uint32_t dwItemID = 0;
    int32_t nChange = 0;
};
static_assert(sizeof(ITEM_DURABILITY_CHANGE) == 9);

struct ITEM_EXCHANGE_FINISH {
    uint8_t ProtocolType = s2c_itemexchangefinish;
    uint8_t btBoard = 0;
    uint8_t btWarning = 0;
};
static_assert(sizeof(ITEM_EXCHANGE_FINISH) == 3);

struct SALE_BOX_SYNC {
    uint8_t ProtocolType = s2c_opensalebox;
    int32_t nShopIndex = 0;
    uint8_t btUiType = 0;
    uint8_t btPiceType = 0;
    uint8_t btRate = 0;
    uint16_t wItemCount = 0;
    uint8_t nGenre = 0; ///< With the next two, the item that the shop takes as payment.
    int16_t nDetail = 0;
    int16_t nParti = 0;
    char szPriceName[24]{};
};
static_assert(sizeof(SALE_BOX_SYNC) == 39);

struct OPEN_UI_BOX {
    uint8_t ProtocolType = s2c_openstorebox;
    uint8_t btUiKind = 0; ///< 0 for the store box, or else a UI_INTERFACE.
    uint8_t bIsLock = 0;
    uint8_t bHavePass = 0;
    uint8_t btActive = 0;
};
static_assert(sizeof(OPEN_UI_BOX) == 5);

struct WH_RESULT_TOCLIENT {
    uint8_t ProtocolType = s2c_openwh;
    uint8_t btProblem = 0;
    uint8_t WarehouseNo = 0;
    uint8_t bOk = 0;
};
static_assert(sizeof(WH_RESULT_TOCLIENT) == 4);

struct PLAYER_FINISH_CLICK_SHOP {
    uint8_t ProtocolType = s2c_finishclickshop;
    uint32_t m_dwNpcID = 0;
    uint8_t UpdateX = 0;
    uint8_t UpdateY = 0;
    uint8_t Dest = 0;
    uint8_t Notice = 0;
};
static_assert(sizeof(PLAYER_FINISH_CLICK_SHOP) == 9);

/// The names give the decimal digits of each field.
struct sVDataItem {
    int32_t D4P4G1 = 0; ///< Detail type, particular type, genre.
    uint8_t L2S1 = 0;   ///< Level, series.
};
static_assert(sizeof(sVDataItem) == 5);

/// Followed by up to 60 sVDataItem.
struct ITEM_DATA_SYNC {
    uint8_t ProtocolType = s2c_itemdata_arrive;
    uint16_t m_wLength = 0; ///< Of the whole message, less one.
    uint8_t type = 0;
    int32_t sample = 0;
};
static_assert(sizeof(ITEM_DATA_SYNC) == 8);

#pragma pack(pop)

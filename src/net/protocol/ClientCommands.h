/// The player's most frequent commands to the game server. Engine thread.
/// Each answers whether its frame was written (see Send.h). A number that is wider than its field is cut to fit.
#pragma once

#include <cstdint>

/// A place of an item, as the server and the windows name it.
struct ItemPos {
    int nPlace = 0; ///< An ITEM_POSITION.
    int nX = 0;
    int nY = 0;
};

bool SendClientCmdWalk(int nX, int nY);
bool SendClientCmdRun(int nX, int nY);
bool SendClientCmdJump(int nX, int nY);
/// At a world point, or with `nX` -1 at the NPC whose server id is `nY`.
bool SendClientCmdSkill(int nSkillID, int nX, int nY);
bool SendClientCmdRequestNpc(uint32_t dwNpcID);
bool SendClientCmdHorse();
bool SendClientCmdSit(bool bSit);
bool SendClientCmdRevive();
bool SendObjMouseClick(int nObjID, uint32_t dwRegionID);

bool SendClientCmdSell(int nItemID);
bool SendClientCmdBuy(int nIndex, int nCount, int nShop);
bool SendClientCmdMarket(int nIndex, int nPrice);
/// The same, paid with locked coins.
bool SendClientCmdMarketLock(int nIndex, int nPrice);
bool SendClientCmdClickShop(int nOwnerID, int nX, int nY, int nMoney, uint32_t dwItemID, int nCount);
bool SendClientCmdSplitItem(int nNum, int nAuto, int nX, int nY);
bool SendClientCmdMoveItem(const ItemPos& down, const ItemPos& up);
/// `nDir` is 0 from the bag to the storage and 1 back.
bool SendClientCmdStoreMoney(int nDir, int nMoney);
bool SendClientCmdRepair(uint32_t dwItemID);
bool SendClientCmdPriced(uint32_t dwItemID, uint32_t dwPrice);

/// Sends nothing unless the ladder is 1 to 27.
bool SendClientCmdQueryLadder(uint32_t dwLadderID, uint32_t dwVersion);
bool SendClientCmdReqData(int nParam);

/*
 * Builds one packed record from CommandRecords.h per call, passes it to SendToServer and returns
 * that call's answer. The id byte comes from the record's own default, so no function here names
 * it. Nothing is kept between calls, and the ladder query alone checks its argument before
 * sending.
 */
#include "net/protocol/ClientCommands.h"

#include "net/protocol/CommandRecords.h"
#include "net/protocol/Send.h"

namespace {

// Both bounds are inclusive.
constexpr uint32_t FIRST_LADDER = 1;
constexpr uint32_t LAST_LADDER = 27;

// Keeps the low eight bits: 300 becomes 44 and -1 becomes 255. The cast has to be explicit,
// because braced initialisation rejects narrowing an int variable to a byte.
constexpr uint8_t LowByte(int nValue)
{
    return static_cast<uint8_t>(nValue);
}

} // namespace

bool SendClientCmdWalk(int nX, int nY)
{
    return SendToServer(NPC_WALK_COMMAND{.nMpsX = nX, .nMpsY = nY});
}

bool SendClientCmdRun(int nX, int nY)
{
    return SendToServer(NPC_RUN_COMMAND{.nMpsX = nX, .nMpsY = nY});
}

bool SendClientCmdJump(int nX, int nY)
{
    return SendToServer(NPC_JUMP_COMMAND{.nMpsX = nX, .nMpsY = nY});
}

bool SendClientCmdSkill(int nSkillID, int nX, int nY)
{
    // The point goes out unchanged and signed, so the -1 that selects a target by id survives.
    return SendToServer(NPC_SKILL_COMMAND{.nSkillID = nSkillID, .nMpsX = nX, .nMpsY = nY});
}

bool SendClientCmdRequestNpc(uint32_t dwNpcID)
{
    return SendToServer(NPC_REQUEST_COMMAND{.ID = dwNpcID});
}

bool SendClientCmdHorse()
{
    return SendToServer(NPC_DOWNHORSE_COMMAND{});
}

bool SendClientCmdSit(bool bSit)
{
    // The bool widens to a byte of 1 or 0.
    return SendToServer(NPC_SIT_COMMAND{.m_btSitFlag = bSit});
}

bool SendClientCmdRevive()
{
    return SendToServer(NPC_REVIVE_COMMAND{});
}

bool SendObjMouseClick(int nObjID, uint32_t dwRegionID)
{
    // Designators must follow the order of the fields, hence the region before the object, the
    // reverse of the parameters.
    return SendToServer(OBJ_MOUSE_CLICK_SYNC{.m_dwRegionID = dwRegionID, .m_nObjID = nObjID});
}

bool SendClientCmdSell(int nItemID)
{
    return SendToServer(PLAYER_SELL_ITEM_COMMAND{.m_ID = nItemID});
}

bool SendClientCmdBuy(int nIndex, int nCount, int nShop)
{
    // All three pass through LowByte, so a count of 256 would go out as 0.
    return SendToServer(
        PLAYER_BUY_ITEM_COMMAND{.m_BuyIdx = LowByte(nIndex), .m_Count = LowByte(nCount), .m_ShopIdx = LowByte(nShop)});
}

bool SendClientCmdMarket(int nIndex, int nPrice)
{
    return SendToServer(PLAYER_BUY_MARKET_COMMAND{.m_Index = nIndex, .m_Price = nPrice});
}

bool SendClientCmdMarketLock(int nIndex, int nPrice)
{
    // Same record and id as the plain purchase; the lock field, left at 0 there, is what tells the
    // two apart.
    return SendToServer(PLAYER_BUY_MARKET_COMMAND{.m_Index = nIndex, .m_Price = nPrice, .n_nTypeLock = 1});
}

bool SendClientCmdClickShop(int nOwnerID, int nX, int nY, int nMoney, uint32_t dwItemID, int nCount)
{
    // The count keeps sixteen bits, where the two coordinates keep eight.
    return SendToServer(PLAYER_CLICK_SHOP_COMMAND{.m_DestIdx = nOwnerID,
                                                  .m_X = LowByte(nX),
                                                  .m_Y = LowByte(nY),
                                                  .m_nMoney = nMoney,
                                                  .m_dwItemID = dwItemID,
                                                  .m_btCount = static_cast<uint16_t>(nCount)});
}

bool SendClientCmdSplitItem(int nNum, int nAuto, int nX, int nY)
{
    // The record's m_isMobile is not named here and so goes out as its default, 1.
    return SendToServer(PLAYER_SPLIT_ITEM_COMMAND{
        .nNum = static_cast<uint16_t>(nNum), .bAuto = LowByte(nAuto), .m_X = LowByte(nX), .m_Y = LowByte(nY)});
}

bool SendClientCmdMoveItem(const ItemPos& down, const ItemPos& up)
{
    // The down triple goes first, then the up triple; swapping them would still compile, as all
    // six are bytes.
    return SendToServer(PLAYER_MOVE_ITEM_COMMAND{.m_btDownPos = LowByte(down.nPlace),
                                                 .m_btDownX = LowByte(down.nX),
                                                 .m_btDownY = LowByte(down.nY),
                                                 .m_btUpPos = LowByte(up.nPlace),
                                                 .m_btUpX = LowByte(up.nX),
                                                 .m_btUpY = LowByte(up.nY)});
}

bool SendClientCmdStoreMoney(int nDir, int nMoney)
{
    // The signed amount converts modulo 2^32, so -1 would go out as 4294967295.
    return SendToServer(STORE_MONEY_COMMAND{.m_byDir = LowByte(nDir), .m_dwMoney = static_cast<uint32_t>(nMoney)});
}

bool SendClientCmdRepair(uint32_t dwItemID)
{
    return SendToServer(ITEM_REPAIR{.dwItemID = dwItemID});
}

bool SendClientCmdPriced(uint32_t dwItemID, uint32_t dwPrice)
{
    return SendToServer(ITEM_PRICED{.dwItemID = dwItemID, .Priced = dwPrice});
}

bool SendClientCmdQueryLadder(uint32_t dwLadderID, uint32_t dwVersion)
{
    // A false from here looks the same to the caller as a failed write. The check also keeps the
    // ladder inside the low half, clear of the version.
    if (dwLadderID < FIRST_LADDER || dwLadderID > LAST_LADDER)
        return false;
    // The shift binds tighter than the OR: ladder 5 with version 3 gives 0x30000 | 5 = 0x30005.
    // Version bits above the lowest sixteen are shifted out.
    return SendToServer(LADDER_QUERY{.dwLadderID = dwLadderID | dwVersion << 16});
}

bool SendClientCmdReqData(int nParam)
{
    return SendToServer(REQUEST_DATA_COMMAND{.byParam = LowByte(nParam)});
}

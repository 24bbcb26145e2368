/// The wire records of a trade between two players.
#pragma once

#include "net/protocol/ProtocolIds.h"

// The values are sent as they are, in one byte: 0 cancels, 1 confirms and 2 locks. Their order is
// part of the protocol.
enum TRADE_DECISION : uint8_t { TRADE_CANCEL, TRADE_CONFIRM, TRADE_LOCK };
enum TRADE_STATE : uint8_t { TRADE_STATE_NONE, TRADE_STATE_OPEN, TRADE_STATE_TRADING };

#pragma pack(push, 1)

struct TRADE_APPLY_START_COMMAND {
    uint8_t ProtocolType = c2s_tradeapplystart;
    uint32_t m_dwID = 0;
};
static_assert(sizeof(TRADE_APPLY_START_COMMAND) == 5);

struct TRADE_DECISION_COMMAND {
    uint8_t ProtocolType = c2s_tradedecision;
    // A record left at its defaults cancels the trade, so a confirmation or a lock must be set
    // explicitly.
    uint8_t m_btDecision = TRADE_CANCEL;
    int32_t m_nMoney = 0; ///< Only with a lock.
};
// The money takes its 4 bytes with a cancel or a confirmation too.
static_assert(sizeof(TRADE_DECISION_COMMAND) == 6);

struct TRADE_REPLY_START_COMMAND {
    uint8_t ProtocolType = c2s_tradereplystart;
    uint8_t m_bDecision = 0;
    int32_t m_nDestIdx = 0;
};
static_assert(sizeof(TRADE_REPLY_START_COMMAND) == 6);

struct TRADE_CHANGE_STATE_SYNC {
    uint8_t ProtocolType = s2c_tradechangestate;
    uint8_t m_btState = TRADE_STATE_NONE;
    uint32_t m_dwNpcID = 0; ///< The partner.
};
static_assert(sizeof(TRADE_CHANGE_STATE_SYNC) == 6);

struct TRADE_DECISION_SYNC {
    uint8_t ProtocolType = s2c_tradedecision;
    uint8_t m_btDecision = TRADE_CANCEL;
};
// Carries no money. That comes in TRADE_STATE_SYNC, as m_nTradeMoney.
static_assert(sizeof(TRADE_DECISION_SYNC) == 2);

struct TRADE_APPLY_START_SYNC {
    uint8_t ProtocolType = s2c_tradeapplystart;
    int32_t m_nDestIdx = 0; ///< The server's index of the inviter.
    uint32_t m_dwNpcId = 0;
};
// The index and the id are both 4 bytes wide, so the assertion would not notice if they changed
// places.
static_assert(sizeof(TRADE_APPLY_START_SYNC) == 9);

#pragma pack(pop)

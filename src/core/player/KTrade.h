/// The state of the player's trade with another player. The server runs the exchange. Engine thread.
#pragma once

#include <string>

class KTrade {
public:
    void Release() { *this = {}; }
    /// `nDest` is the server id of the partner's NPC. Refused while a trade runs.
    bool StartTrade(int nDest, int nEquipMoney, int nRepositoryMoney);
    void SetTradeState(bool bSelfLock, bool bDestLock, bool bSelfStateOk, bool bDestStateOk, int nDesMoney);
    /// `nDestIdx` is the index that came with the invitation.
    static void ReplyInvite(int nDestIdx, bool bAccept);

    bool m_nIsTrading = false;
    int m_nTradeDest = -1;
    bool m_nTradeState = false; ///< The player has confirmed.
    bool m_nTradeLock = false;
    int m_nTradeMoney = -1; ///< What the partner offers.
    int m_nBackEquipMoney = 0;
    int m_nBackRepositoryMoney = 0;
    bool m_nTradeDestState = false;
    bool m_nTradeDestLock = false;
    std::string m_szDestName;
};

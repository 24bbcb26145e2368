/*
 * Follows a trade between two players as the server reports it, and sends the player's own steps
 * to the server. The sending methods leave the local state alone. s2cTradeChangeState moves the
 * menu state and opens the trade through BeginTrade, SetTradeState brings in locks, confirmations
 * and the partner's money, and s2cTradeDecision empties the trade rooms and releases KTrade. The
 * player's menu state and the fields of KTrade are separate, so a change to one does not carry
 * over to the other.
 */
#include "core/player/KTrade.h"

#include "base/settings/CXmlStream.h"
#include "core/player/PlayerSupport.h"

namespace {

// Returns a copy, which outlasts the NPC. An unknown id gives an empty name.
std::string NameOf(uint32_t dwNpcID)
{
    const KNpc* pNpc = player::FindNpc(dwNpcID);
    return pNpc ? player::CutName(pNpc->Name) : std::string();
}

} // namespace

bool KTrade::StartTrade(int nDest, int nEquipMoney, int nRepositoryMoney)
{
    if (nDest < 1 || m_nIsTrading)
        return false;
    m_nIsTrading = true;
    m_nTradeDest = nDest;
    m_nBackEquipMoney = nEquipMoney;
    m_nBackRepositoryMoney = nRepositoryMoney;
    m_nTradeState = m_nTradeLock = m_nTradeDestState = m_nTradeDestLock = false;
    // Looked up now and kept, so that later notices do not depend on the partner's NPC still being
    // found.
    m_szDestName = NameOf(static_cast<uint32_t>(nDest));
    return true;
}

void KTrade::SetTradeState(bool bSelfLock, bool bDestLock, bool bSelfStateOk, bool bDestStateOk, int nDesMoney)
{
    // Compares with the flags from the previous message, so both notices must come before the
    // assignments. A lock that is merely repeated shows nothing.
    if (bSelfLock && !m_nTradeLock)
        ShowSystemNotice("Bạn đã khóa chức năng trao đổi vật phẩm"_tcvn);
    if (bDestLock && !m_nTradeDestLock)
        ShowSystemNotice(FormatText("%s đã khóa chức năng trao đổi vật phẩm"_tcvn, m_szDestName));
    m_nTradeLock = bSelfLock;
    m_nTradeDestLock = bDestLock;
    m_nTradeState = bSelfStateOk;
    m_nTradeDestState = bDestStateOk;
    m_nTradeMoney = nDesMoney;
    CoreDataChanged(GDCNI_TRADE_OPER_DATA, 0, nDesMoney);
}

void KTrade::ReplyInvite(int nDestIdx, bool bAccept)
{
    // A refusal is sent too, with m_bDecision false; just a negative index is dropped.
    if (nDestIdx >= 0)
        SendToServer(TRADE_REPLY_START_COMMAND{.m_bDecision = bAccept, .m_nDestIdx = nDestIdx});
}

void KPlayer::TradeApplyOpen() const
{
    if (!IsBusy())
        SendToServer(c2s_tradeapplystateopen);
}

void KPlayer::TradeApplyClose()
{
    SendToServer(c2s_tradeapplystateclose);
}

void KPlayer::TradeApplyStart(int nIdx)
{
    // Protects the access to Npc below. The slot is local to the client, so the server gets the
    // NPC's id instead.
    if (!IsNpcSlot(nIdx))
        return;
    SendToServer(TRADE_APPLY_START_COMMAND{.m_dwID = Npc[nIdx].m_dwID});
    const auto text = CXmlStream::GetStringByKeyFromFile("string.xml", "MSG_TRADE_SEND_APPLY");
    // If the string is not found, the notice is reduced to a space and the name.
    ShowSystemNotice(text.value_or("") + ' ' + Npc[nIdx].Name);
}

void KPlayer::TradeDecision(int nDecision) const
{
    // Locking is not accepted here, because it has to carry the money and goes through
    // TradeApplyLock.
    if (IsState(PLAYER_MENU_STATE_TRADING) && (nDecision == TRADE_CANCEL || nDecision == TRADE_CONFIRM))
        SendToServer(TRADE_DECISION_COMMAND{.m_btDecision = static_cast<uint8_t>(nDecision)});
}

void KPlayer::TradeApplyLock(int nMoney) const
{
    if (IsState(PLAYER_MENU_STATE_TRADING))
        SendToServer(TRADE_DECISION_COMMAND{.m_btDecision = TRADE_LOCK, .m_nMoney = nMoney});
}

void KPlayer::s2cTradeChangeState(const TRADE_CHANGE_STATE_SYNC& sync)
{
    // In any other menu state the message is ignored.
    if (!IsState(PLAYER_MENU_STATE_NORMAL) && !IsState(PLAYER_MENU_STATE_TRADEOPEN) &&
        !IsState(PLAYER_MENU_STATE_TRADING))
        return;

    if (sync.m_btState == TRADE_STATE_TRADING) {
        BeginTrade(sync.m_dwNpcID);
    } else if (sync.m_btState == TRADE_STATE_OPEN || sync.m_btState == TRADE_STATE_NONE) {
        m_cMenuState.SetState(sync.m_btState == TRADE_STATE_OPEN ? PLAYER_MENU_STATE_TRADEOPEN
                                                                 : PLAYER_MENU_STATE_NORMAL);
        // The same notice as in SetTradeState, with -1 where that one passes the partner's money;
        // -1 is also the initial value of m_nTradeMoney.
        CoreDataChanged(GDCNI_TRADE_OPER_DATA, 0, -1);
    }
}

void KPlayer::BeginTrade(uint32_t dwPartnerID)
{
    m_cMenuState.SetState(PLAYER_MENU_STATE_TRADING);
    if (IsState(PLAYER_MENU_STATE_TRADING)) {
        m_cTrade.m_nTradeState = m_cTrade.m_nTradeDestState = false;
        m_cTrade.m_nTradeDest = static_cast<int>(dwPartnerID);
        // The body's state may have arrived first, and the later notices need the name all the same.
        m_cTrade.m_szDestName = NameOf(dwPartnerID);
    } else {
        m_cTrade.StartTrade(static_cast<int>(dwPartnerID), 0, 0);
    }
    // Empties the room before the windows hear of the new trade.
    m_ItemList.ClearRoom(room_trade);

    KUiPlayerItem partner;
    SetField(partner.Name, NameOf(dwPartnerID));
    CoreDataChanged(GDCNI_TRADE_START, ParamOf(partner));
    // A sitting character is made to stand up for the trade.
    if (Body().m_Doing == do_sit)
        Body().SendCommand(do_stand);
}

void KPlayer::s2cTradeApplyStart(const TRADE_APPLY_START_SYNC& sync)
{
    // An inviter whose NPC is not known here brings up no invitation. The index passed along is
    // what ReplyInvite later sends back.
    if (const KNpc* pInviter = player::FindNpc(sync.m_dwNpcId))
        player::ShowInvitation("%s mời bạn trao đổi"_tcvn, SMT_SYSTEM, SMCT_UI_TRADE, pInviter->Name, sync.m_dwNpcId,
                               sync.m_nDestIdx);
}

void KPlayer::s2cTradeDecision(const TRADE_DECISION_SYNC& sync)
{
    // A confirmation counts in every menu state, a cancellation just while trading. Anything else
    // returns early and leaves the rooms and the trade as they are.
    if (sync.m_btDecision == TRADE_CONFIRM) {
        ShowSystemNotice(FormatText("Bạn cùng với %s trao đổi thành công"_tcvn, m_cTrade.m_szDestName));
    } else if (sync.m_btDecision == TRADE_CANCEL && IsState(PLAYER_MENU_STATE_TRADING)) {
        ShowSystemNotice(FormatText("Bạn và %s trao đổi thất bại"_tcvn, m_cTrade.m_szDestName));
        m_ItemList.ClearRoom(room_trade);
    } else {
        return;
    }
    m_ItemList.RemoveAllInOneRoom(room_trade1);
    m_ItemList.ClearRoom(room_trade1);
    // Has to follow the notices above, since it wipes the partner's name.
    m_cTrade.Release();
    CoreDataChanged(GDCNI_TRADE_END);
}

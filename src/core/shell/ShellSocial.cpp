// The requests of the friend, chat-room, mail, market, companion and player-shop windows.
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/player/PlayerShop.h"
#include "core/shell/CompanionItems.h"
#include "core/shell/ShellItems.h"
#include "net/protocol/Send.h"
#include "net/protocol/ShellRecords.h"
#include "net/protocol/WindowRequests.h"

namespace shell {

namespace {

// Bytes of a room name that are kept; NamedRequest cuts off the rest before the request goes out.
constexpr size_t kMaxRoomNameLength = 10;
constexpr uint8_t kMailActionCode = 20;

void AskFriendship(std::string_view name)
{
    ASK_ADDFRIEND_CMD request;
    name.copy(request.dstrole, sizeof(request.dstrole));
    // The notice depends on the result of the send, so the player is not told of a request that
    // never left.
    if (SendToServer(request))
        ShowSystemNotice(FormatText("Bạn đến gặp %s xin được kết giao bằng hữu"_tcvn, name));
}

void AnswerFriendship(std::string_view name, bool bAnswer)
{
    REP_ADDFRIEND_CMD reply{.answer = bAnswer};
    name.copy(reply.dstrole, sizeof(reply.dstrole));
    SendToServer(reply);
}

// Chat-room actions that carry a name share this one record. The number is narrowed to the
// record's 32 bits.
void SendChatRoomRequest(CHATROOM_COMMAND::Action eAction, std::string_view name, intptr_t nValue)
{
    CHATROOM_COMMAND request{.byAction = eAction, .nValue = static_cast<int32_t>(nValue)};
    SetField(request.szName, name);
    SendToServer(request);
}

void NamedRequest(unsigned uOper, std::string_view name, intptr_t nParam)
{
    switch (uOper) {
    case GOI_CHAT_FRIEND_ADD: AskFriendship(name); break;
    // The answer is the parameter inverted: 0 goes out as true, anything else as false.
    case GOI_CHAT_FRIEND_INVITE: AnswerFriendship(name, nParam == 0); break;
    case GOI_CHATROOM_CREATE:
        SendChatRoomRequest(CHATROOM_COMMAND::kCreate, name.substr(0, kMaxRoomNameLength), nParam);
        break;
    case GOI_CHATROOM_ADDBLACKLIST: SendChatRoomRequest(CHATROOM_COMMAND::kAddBlackList, name, nParam); break;
    // GOI_MEMBERLIST_ACTION ends up here, being the one id that SocialOperation passes on without
    // a case above. Another id routed to this function needs its own case, or it is sent as a
    // member-list request.
    default: SendChatRoomRequest(CHATROOM_COMMAND::kMemberList, name, nParam); break;
    }
}

// Writes the state to the player's menu and to the NPC of the player together. MailAction reads it
// back from the NPC, so the two must not drift apart.
void SetMenuState(PLAYER_MENU_STATE eState)
{
    LocalPlayer().m_cMenuState.SetState(eState);
    MyNpc().m_nState = eState;
}

void MailAction(const KUiMailActionReq& request)
{
    // Closing and cancelling return the menu to normal only while it still shows the mail state,
    // so a state that something else has set since then is kept.
    const bool bLeaves = request.nOp == mail_ui_act_close || request.nOp == mail_ui_act_cancel_compose;
    if (request.nOp == mail_ui_act_compose)
        SetMenuState(PLAYER_MENU_STATE_MAIL);
    else if (bLeaves && MyNpc().m_nState == PLAYER_MENU_STATE_MAIL)
        SetMenuState(PLAYER_MENU_STATE_NORMAL);

    // The message carries 32-bit numbers, so the id travels as its low half and then its high
    // half: 0x100000002 goes out as 2 and 1. The unsigned type keeps the shift from dragging in a
    // sign.
    const auto uMailId = static_cast<uint64_t>(request.nMailId);
    g_CoreShell.Send3Dword2Server(kMailActionCode, static_cast<uint32_t>(request.nOp), static_cast<uint32_t>(uMailId),
                                  static_cast<uint32_t>(uMailId >> 32));
}

/// 0 when the slot holds no item that the server knows.
uint32_t ServerIdOf(intptr_t nSlot)
{
    const KItem* pItem = ItemAt(nSlot);
    return pItem ? pItem->m_dwID : 0;
}

/// The window's own record gets the message id too.
void SendMail(MAIL_UI_COMPOSE_C2S& request)
{
    request.ProtocolType = c2s_mailcompose;
    SendToServer(request);
}

// Takes the record by value, because the slot in it is replaced by a server id and the window's
// own copy must keep the slot.
void SendMarketRequest(MKT_UI_C2S request)
{
    request.ProtocolType = c2s_marketcmd;
    // A locked character may neither list nor buy. The test comes before the slot lookup, so the
    // player gets the notice even when the slot is empty; other market actions pass.
    if (LocalPlayer().m_bIsLock && (request.byAct == mkt_ui_act_list || request.byAct == mkt_ui_act_buy)) {
        ShowLockedNotice();
        return;
    }
    // For a listing the window puts a slot into dwItemId. An empty slot gives 0 and the request is
    // dropped without a notice.
    if (request.byAct == mkt_ui_act_list) {
        request.dwItemId = ServerIdOf(request.dwItemId);
        if (request.dwItemId == 0)
            return;
    }
    SendToServer(request);
}

void SendLimitShopRequest(LGS_UI_C2S request)
{
    request.ProtocolType = c2s_limitshopcmd;
    // The same exchange of slot for server id as in the market, but with no test for a locked
    // character.
    if (request.byAct == lgs_ui_act_list) {
        request.dwItemId = ServerIdOf(request.dwItemId);
        if (request.dwItemId == 0)
            return;
    }
    SendToServer(request);
}

void SendCompanionRequest(CPN_UI_C2S request)
{
    request.ProtocolType = c2s_companioncmd;
    // The text is the window's, so its end is forced here; a text that fills the whole field loses
    // its last byte.
    std::span(request.szText).back() = '\0';
    // Only when equipping is nValue a slot; for other actions it goes out as the window set it.
    if (request.byAct == cpn_ui_act_equip) {
        request.nValue = static_cast<int32_t>(ServerIdOf(request.nValue));
        if (request.nValue == 0)
            return;
    }
    SendToServer(request);
}

} // namespace

// An answer of 1 means that the id belongs to this group, not that anything was sent: a null
// record, an empty slot or a locked character still gives 1.
Answer SocialOperation(unsigned uOper, uintptr_t uParam, intptr_t nParam)
{
    switch (uOper) {
    case GOI_CHAT_FRIEND_ADD:
    case GOI_CHAT_FRIEND_INVITE:
    case GOI_CHATROOM_CREATE:
    case GOI_CHATROOM_ADDBLACKLIST:
    case GOI_MEMBERLIST_ACTION:
        if (uParam)
            NamedRequest(uOper, ParamText(uParam), nParam);
        break;
    case GOI_MAIL_ACTION: WithRecord<const KUiMailActionReq>(uParam, MailAction); break;
    case GOI_MAIL_COMPOSE: WithRecord<MAIL_UI_COMPOSE_C2S>(uParam, SendMail); break;
    case GOI_MAIL_BOX_OPEN: LocalPlayer().SendMailBoxCommand(); break;
    case GOI_CHOTROI_CMD: WithRecord<const MKT_UI_C2S>(uParam, SendMarketRequest); break;
    case GOI_CHOTROI_OPEN: LocalPlayer().SendChoTroiCommand(); break;
    case GOI_LIMITSHOP_CMD: WithRecord<const LGS_UI_C2S>(uParam, SendLimitShopRequest); break;
    case GOI_COMPANION_CMD: WithRecord<const CPN_UI_C2S>(uParam, SendCompanionRequest); break;
    case GOI_COMPANION_ITEMACTIVE: CpnSetItemActive(static_cast<int>(uParam), static_cast<int>(nParam)); break;
    case GOI_PSHOP_PLACE:
        // One parameter packs two signed 16-bit numbers, the low half first: 0x00030005 is passed
        // on as 5 and 3.
        PShopPlaceInput(static_cast<int>(uParam), static_cast<int16_t>(nParam), static_cast<int16_t>(nParam >> 16));
        break;
    case GOI_PSHOP_CMD: WithRecord<const PSHOP_C2S>(uParam, [](auto& request) { PShopSendCmd(request); }); break;
    default: return std::nullopt;
    }
    return 1;
}

} // namespace shell

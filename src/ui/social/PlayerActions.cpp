/*
 * Carries out one player's action on another, chosen by a PLAYER_ACTION_ID. Run first rejects a
 * target without a name or with a hidden identity, then tests what the action needs and passes it
 * to the core, the chat, the black list or the guild window. Helpers handle the actions that take
 * more than one step. Nothing is stored here: the state comes from the target record and from
 * queries to the core.
 */
#include "ui/social/PlayerActions.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/shell/BlackList.h"
#include "ui/social/KUiChatCentre.h"

// The order must match PLAYER_ACTION_ID, from kActWhisper at 0 to kActClose at 24. A name left out
// would still compile: the later ones would shift and the last would be empty.
const std::array<std::string_view, kActCount> g_ActionName = {
    "Tán gẫu"_tcvn,        "Kết bạn"_tcvn,       "trao đổi"_tcvn,      "Nhập đội"_tcvn,    "Tổ đội"_tcvn,
    "Theo sau"_tcvn,       "Cừu sát"_tcvn,       "Tin tức"_tcvn,       "Sổ đen"_tcvn,      "Bang hội"_tcvn,
    "Vào bang"_tcvn,       "Trò chơi"_tcvn,      "Giao tiếp"_tcvn,     "Quản lý Npc"_tcvn, "Đồ trên người"_tcvn,
    "Hành trang"_tcvn,     "Rương chứa đồ"_tcvn, "Mở rộng 1"_tcvn,     "Mở rộng 2"_tcvn,   "Mở rộng 3"_tcvn,
    "Túi hành trang"_tcvn, "Đẩy rời mạng"_tcvn,  "Quản lý người"_tcvn, "Gửi thư"_tcvn,     "Đóng lại"_tcvn,
};

namespace PlayerActions {
namespace {

constexpr int kFriendListFullNotice = 13;
constexpr int kMaxFriends = 100;
constexpr int kTradeableState = 2;
enum SomeCommand { kGameInvite = 2, kKickOffline = 9 };
enum GameMasterCommand { kGmManagePlayer = 1, kGmManageNpc = 3 };
enum TongQuery { kTongJoinThrough = 4 };

uintptr_t Of(KUiPlayerItem& target)
{
    return reinterpret_cast<uintptr_t>(&target);
}

// An existing friend is passed over silently. With 99 friends the request is sent; with 100 the
// player gets a notice instead.
void Befriend(KUiPlayerItem& target)
{
    if (KUiChatCentre::IsMyFriend(FieldText(target.Name)))
        return;
    if (KUiChatCentre::GetCount() >= kMaxFriends)
        g_pCoreShell->OperationRequest(GOI_NOTICE_TO_PLAYER, kFriendListFullNotice, 0);
    else
        g_pCoreShell->OperationRequest(GOI_CHAT_FRIEND_ADD, Of(target), 0);
}

void InviteToTeam(KUiPlayerItem& target)
{
    KUiPlayerTeam team;
    // The team is asked for anew, since the caller may have no current record. A player without a
    // team has one created before the invitation goes out.
    g_pCoreShell->TeamOperation(TEAM_OI_GD_INFO, reinterpret_cast<uintptr_t>(&team), 0);
    if (team.cNumMember == 0)
        g_pCoreShell->TeamOperation(TEAM_OI_CREATE, 0, 0);
    g_pCoreShell->TeamOperation(TEAM_OI_INVITE, Of(target), 0);
}

/// The manager of the target's guild, when the target is in one.
void ShowGuild(const KUiPlayerItem& target)
{
    // The result serves both as the test for a guild and, cut to 32 bits, as the id that the
    // manager window opens with.
    const intptr_t nTong = g_pCoreShell->TongOperation(GTOI_TONG_GET_NPC_NAMEID, 1, target.nIndex);
    if (nTong != 0)
        KUiTongManager::OpenWindow(static_cast<uint32_t>(nTong), false);
}

} // namespace

std::string SelfName()
{
    return std::string(KUiPlayerBar::GetSelfName());
}

bool AreIdentitiesHidden()
{
    // A game master ends the test at the first query, so nothing is hidden from him. Without a
    // core the answer is false.
    return g_pCoreShell && g_pCoreShell->GetGameData(GDI_GET_PLAYER_AVATAR, 0, 0) == 0 &&
           g_pCoreShell->GetGameData(GDI_GET_NPC_MENUSTATE, 1, 0) != 0;
}

// True means that the action was let through, not that it was done: a trade with a target whose
// nData is not 2 sends nothing and still returns true.
bool Run(KUiPlayerItem& target, int nAction)
{
    const std::string_view name = FieldText(target.Name);
    if (name.empty() || AreIdentitiesHidden())
        return false;
    // Whispering, communicating and blacklisting work without the core, so the core is tested in
    // each of the other cases and not once at the top.
    const bool bCore = g_pCoreShell != nullptr;
    switch (nAction) {
    case kActWhisper:
        if (KUiGetString::GetIfVisible())
            KUiGetString::InputName(name);
        else
            KUiPlayerBar::InputNameMsg(false, name, true);
        break;
    case kActCommunicate: KUiPlayerBar::InputNameMsg(false, name, true, true); break;
    case kActBefriend:
        if (bCore)
            Befriend(target);
        break;
    case kActTrade:
        // nData is the state stored in the record, so a caller holding an old selection should
        // refresh it first, as UiPlayer_Interract::OpenWindow does.
        if (bCore && target.nData == kTradeableState)
            g_pCoreShell->TradeApplyStart(target);
        break;
    case kActJoinTeam:
        if (bCore)
            g_pCoreShell->ApplyAddTeam(target);
        break;
    case kActInviteTeam:
        if (bCore && target.uId != 0)
            InviteToTeam(target);
        break;
    case kActFollow:
        // Following goes by the target's slot, which starts at 1, while the actions around it need
        // his id.
        if (bCore && target.nIndex >= 1)
            g_pCoreShell->OperationRequest(GOI_FOLLOW_SOMEONE, Of(target), 0);
        break;
    case kActRevenge:
        if (bCore && target.uId != 0)
            g_pCoreShell->OperationRequest(GOI_REVENGE_SOMEONE, Of(target), 0);
        break;
    case kActViewItems:
        // This request takes the id itself, not the record's address.
        if (bCore && target.uId != 0)
            g_pCoreShell->OperationRequest(GOI_VIEW_PLAYERITEM, target.uId, 0);
        break;
    case kActBlackList: AddBlackList(name); break;
    case kActGuild:
        if (bCore)
            ShowGuild(target);
        break;
    case kActJoinGuild:
        if (bCore && target.uId != 0)
            g_pCoreShell->TongOperation(kTongJoinThrough, target.uId, 0);
        break;
    case kActGame:
        if (bCore)
            g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, kGameInvite, static_cast<intptr_t>(Of(target)));
        break;
    case kActManageNpc:
        if (bCore)
            g_pCoreShell->OperationRequest(GOI_GAMEMASTER_COMMAND, kGmManageNpc, target.uId);
        break;
    case kActKickOffline:
        if (bCore)
            g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, kKickOffline, static_cast<intptr_t>(Of(target)));
        break;
    case kActManagePlayer:
        if (bCore)
            g_pCoreShell->OperationRequest(GOI_GAMEMASTER_COMMAND, kGmManagePlayer, static_cast<intptr_t>(Of(target)));
        break;
    default:
        // Actions 14 to 20 become member commands 2 to 8: 14 - 12 = 2 and 20 - 12 = 8. Other
        // numbers without a case, such as kActMail, do nothing here.
        if (bCore && nAction >= kActFirstMemberCommand && nAction <= kActLastMemberCommand)
            g_pCoreShell->OperationRequest(GOI_MEMBERLIST_ACTION, Of(target), nAction - 12);
        break;
    }
    return true;
}

} // namespace PlayerActions

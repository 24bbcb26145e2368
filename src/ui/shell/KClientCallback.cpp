/*
 * Turns what the client reports about friends, channels and private messages into notices, chat
 * centre changes and chat lines. Friend events keep a name in one friend group at a time and tell
 * the player in a notice. Chat events first deal with a failed delivery, then with the black list,
 * and only then show the text. Notifications from the core are passed on unchanged.
 */
#include "ui/shell/KClientCallback.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/npc/NpcDefs.h"
#include "core/shell/CoreShell.h"
#include "ui/shell/BlackList.h"
#include "ui/shell/GameSpaceChangedNotify.h"
#include "ui/shell/NoticeTexts.h"
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiMsgCentrePad.h"

KClientCallback g_ClientCallback;

namespace {

enum InviteAnswer : uint8_t { kAccepted, kRefused, kNotDelivered };

/// A message that the player can answer, so it carries the role.
void ShowFriendRequest(std::string_view format, std::string_view role, SYS_MESSAGE_CONFIRM_TYPE eConfirm,
                       uint8_t byPriority)
{
    // The role travels in a local item whose address goes with the notice, so that address is
    // valid only during the call.
    KUiPlayerItem player;
    SetField(player.Name, role);
    ShowSystemNotice(FormatText(format, role), SMT_FRIEND, eConfirm, byPriority, &player);
}

/// A name leaves every friend group but `nKeep`.
void RemoveFromOtherUnits(std::string_view role, int nKeep)
{
    // The range stops before the black list, so a listed name stays listed. AddFriend passes -1,
    // which is meant to match no group, to clear them all.
    for (int nUnit = UNIT_FRIENDS; nUnit < UNIT_BLACK_LIST; ++nUnit) {
        if (nUnit != nKeep)
            KUiChatCentre::DeleteFriend(nUnit, role);
    }
}

unsigned short ChatLength(std::string_view text)
{
    // Clamped before the cast: 70000 becomes 65535, where the cast alone would give 4464.
    return static_cast<unsigned short>(std::min<size_t>(text.size(), UINT16_MAX));
}

/// What is said to the players around shows over the speaker too, when he is in sight.
void ShowOverSpeaker(std::string_view sender, std::string_view text)
{
    KUiPlayerItem speaker;
    int nKind = -1;
    // The speaker must be found and be a player; another kind of character with the same name gets
    // no text over it.
    if (g_pCoreShell && g_pCoreShell->FindSpecialNPC(sender, &speaker, nKind) && nKind == kind_player)
        g_pCoreShell->ChatSpecialPlayer(speaker, text);
}

} // namespace

intptr_t KClientCallback::CoreDataChanged(unsigned uDataId, uintptr_t uParam, intptr_t nParam)
{
    return CoreDataChangedCallback(uDataId, uParam, nParam);
}

void KClientCallback::FriendInvite(std::string_view role)
{
    if (!role.empty())
        ShowFriendRequest("%s xin được kết giao bằng hữu"_tcvn, role, SMCT_UI_FRIEND_INVITE, 3);
}

void KClientCallback::AddFriend(std::string_view role, uint8_t answer)
{
    if (role.empty())
        return;
    switch (answer) {
    case kAccepted:
        ShowFriendRequest("<color=Yellow>%s<color> đã trở thành hảo hữu của bạn"_tcvn, role, SMCT_UI_INTERVIEW, 2);
        // Has to come before the name is added, or the new entry would be deleted with the old
        // ones.
        RemoveFromOtherUnits(role, -1);
        KUiChatCentre::AddFriendInfo(UNIT_FRIENDS, role, 1, true);
        break;
    case kRefused:
        ShowSystemNotice(FormatText("%s từ chối yêu cầu kết bạn"_tcvn, role), SMT_FRIEND, SMCT_CLICK, 1);
        break;
    case kNotDelivered: ShowSystemNotice(FormatText("Không thể gửi lời mời kết bạn đến %s"_tcvn, role)); break;
    }
}

void KClientCallback::AddPeople(int nUnit, std::string_view role)
{
    // A unit outside the friend groups changes no list. The spouse notice is tested separately
    // below and also needs a name.
    if (nUnit >= UNIT_FRIENDS && nUnit < UNIT_BLACK_LIST) {
        RemoveFromOtherUnits(role, nUnit);
        KUiChatCentre::AddFriendInfo(nUnit, role, 1, false);
    }
    if (nUnit == UNIT_SPOUSE && !role.empty())
        ShowSystemNotice(FormatText("Bạn đã thành hôn với %s!"_tcvn, role));
}

void KClientCallback::FriendStatus(std::string_view role, uint8_t state)
{
    const int nUnit = KUiChatCentre::FindUnitIndexByRoleNameAtServerUnit(role);
    // A negative unit means that the role is in none of the server's groups. A false answer from
    // the chat centre also ends here without a notice.
    if (nUnit < 0 || !KUiChatCentre::FriendStatus(nUnit, role, state))
        return;
    if (const std::string text = FriendStatusText(static_cast<FRIEND_UNIT>(nUnit), role, state); !text.empty())
        ShowSystemNotice(text);
}

void KClientCallback::FriendInfo(std::string_view role, uint8_t nUnit, uint8_t state)
{
    if (!role.empty())
        KUiChatCentre::AddFriendInfo(nUnit, role, state, false);
}

void KClientCallback::ChannelMessageArrival(uint32_t nChannelID, std::string_view sender, std::string_view text,
                                            bool bSucc, uint8_t bMaster)
{
    // A failed send shows only the fixed closed-channel text; the sender and the message are not
    // used.
    if (!bSucc) {
        KUiMsgCentrePad::SystemMessageArrival(kChannelClosedText.data(), ChatLength(kChannelClosedText));
        return;
    }
    // The system channel speaks for the game, which no black list silences.
    if (nChannelID == kSystemChannel)
        nChannelID = KUiMsgCentrePad::GetChannelID(KUiMsgCentrePad::GetSelfChannelIndex(KUiMsgCentrePad::ch_GM));
    else if (IsInBlackName(sender))
        return;
    const int nIndex =
        KUiMsgCentrePad::NewChannelMessageArrival(nChannelID, sender, text.data(), ChatLength(text), bMaster);
    // The text goes over the speaker only if the line got an index, its channel is subscribed and
    // that channel is of the screen type. The index has to be tested first, as the other two tests
    // use it.
    if (nIndex >= 0 && KUiMsgCentrePad::GetChannelSubscribe(nIndex) &&
        KUiMsgCentrePad::IsChannelType(nIndex, KUiMsgCentrePad::ch_Screen))
        ShowOverSpeaker(sender, text);
}

void KClientCallback::MSNMessageArrival(std::string_view from, std::string_view to, std::string_view text, bool bSucc)
{
    // The failure line names the addressee and comes before the black list test, so it is shown
    // whoever the sender is.
    if (!bSucc) {
        const std::string line = AddresseeOfflineText(to);
        KUiMsgCentrePad::SystemMessageArrival(line.data(), ChatLength(line));
        return;
    }
    if (!IsInBlackName(from))
        KUiMsgCentrePad::NewMSNMessageArrival(from, to, text.data(), ChatLength(text));
}

void KClientCallback::NotifyChannelID(std::string_view channel, uint32_t nChannelID, uint8_t cost)
{
    KUiMsgCentrePad::OpenChannel(channel, nChannelID, cost);
}

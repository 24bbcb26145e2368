#include "ui/shell/KClientCallback.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "ui/shell/GameSpaceChangedNotify.h"

KClientCallback g_ClientCallback;

namespace {

enum InviteAnswer : uint8_t { kAccepted, kRefused, kNotDelivered };

/// A message that the player can answer, so it carries the role.
void ShowFriendRequest(std::string_view format, std::string_view role, SYS_MESSAGE_CONFIRM_TYPE eConfirm,
                       uint8_t byPriority)
{
    KUiPlayerItem player;
    SetField(player.Name, role);
    ShowSystemNotice(FormatText(format, role), SMT_FRIEND, eConfirm, byPriority, &player);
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
        break;
    case kRefused:
        ShowSystemNotice(FormatText("%s từ chối yêu cầu kết bạn"_tcvn, role), SMT_FRIEND, SMCT_CLICK, 1);
        break;
    case kNotDelivered: ShowSystemNotice(FormatText("Không thể gửi lời mời kết bạn đến %s"_tcvn, role)); break;
    }
}

void KClientCallback::AddPeople(int nUnit, std::string_view role)
{
    if (nUnit == UNIT_SPOUSE && !role.empty())
        ShowSystemNotice(FormatText("Bạn đã thành hôn với %s!"_tcvn, role));
}

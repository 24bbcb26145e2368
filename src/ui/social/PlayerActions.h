// The things the player can do to another player, by the numbers that the nearby-players window's scheme and the
// interaction menu share. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"

#include <array>
#include <string_view>

enum PLAYER_ACTION_ID {
    kActWhisper,
    kActBefriend,
    kActTrade,
    kActJoinTeam,
    kActInviteTeam,
    kActFollow,
    kActRevenge,
    kActViewItems,
    kActBlackList,
    kActGuild,
    kActJoinGuild,
    kActGame,
    kActCommunicate,
    kActManageNpc,
    kActFirstMemberCommand = 14,
    kActLastMemberCommand = 20,
    kActKickOffline = 21,
    kActManagePlayer = 22,
    kActMail = 23,
    kActClose = 24,
    kActCount
};

extern const std::array<std::string_view, kActCount> g_ActionName;

namespace PlayerActions {

/// The player's own role name.
std::string SelfName();
/// Whether the server hides who the other players are, and the player is no game master.
bool AreIdentitiesHidden();
/// Runs action 0 to 22 on the target. False when the target, its name or the hidden identities stopped it.
bool Run(KUiPlayerItem& target, int nAction);

} // namespace PlayerActions

// The texts that the core's and the friends' events turn into. Engine thread only. An empty text means that there is
// nothing to say.
#pragma once

#include "ui/shell/GameSpaceChangedNotify.h"
#include "ui/shell/KClientCallback.h"

/// State 0 is offline, 1 online, 2 the end of the bond.
std::string FriendStatusText(FRIEND_UNIT eUnit, std::string_view role, uint8_t state);
/// Why a private message, or a channel's, was not delivered.
std::string AddresseeOfflineText(std::string_view role);
/// The question marks are in the text as players know it.
inline constexpr std::string_view kChannelClosedText = "K?nh th?ng tin ch?a ???c m? ";

// The texts that the core's and the friends' events turn into, and the reports that servers send as system messages.
// Engine thread only. An empty text means that there is nothing to say.
#pragma once

#include "ui/shell/GameSpaceChangedNotify.h"
#include "ui/shell/KClientCallback.h"

#include <variant>

/// State 0 is offline, 1 online, 2 the end of the bond.
std::string FriendStatusText(FRIEND_UNIT eUnit, std::string_view role, uint8_t state);
/// Why a private message, or a channel's, was not delivered.
std::string AddresseeOfflineText(std::string_view role);
/// The question marks are in the text as players know it.
inline constexpr std::string_view kChannelClosedText = "K?nh th?ng tin ch?a ???c m? ";

struct VCityWarSelfInfo {
    int nTimeMin = 0;
    int nKill = 0;
    std::string szName;
    std::string szFaction;
    std::string szTong;
};
struct VCityWarRankInfo : VCityWarSelfInfo {
    int nIndex = 0; ///< 0 to 9.
};
struct CityWarClear {};
struct CityWarTime {
    int nSeconds = 0;
};
using CityWarReport = std::variant<CityWarClear, CityWarTime, VCityWarSelfInfo, VCityWarRankInfo>;

/// "#7CITY#" and then "CLEAR", "TIME#<seconds>" or "<place>#<name>#<minutes>#<kills>#<faction>#<guild>", where place 0
/// is the player's own row. Nothing for any other text.
std::optional<CityWarReport> ParseCityWarReport(std::string_view text);

// The battle and city-war news as the core and the server's system messages hand it to the boards, and the kill
// count. Engine thread only.
//
// A city-war system message is "#7CITY#" and then "CLEAR", "TIME#<seconds>", or six fields parted by '#':
// n, name, minutes, kills, faction, guild, with n 1 to 10 for a ranked row and 0 for the player's own.
#pragma once

#include <cstdint>
#include <string_view>

/// One of the ten ranked rows of a city war, as reported.
struct VCityWarRankInfo {
    uint8_t nIndex = 0; ///< 0 to 9
    int nTimeMin = 0;
    int nKill = 0;
    char szName[32]{};
    char szFaction[32]{};
    char szTong[32]{};
};

/// The player's own row of a city war.
struct VCityWarSelfInfo {
    int nTimeMin = 0;
    int nKill = 0;
    char szName[32]{};
    char szFaction[32]{};
    char szTong[32]{};
};

namespace BattleNews {

/// GDCNI_UPDATE_BATTLE_INFO: uCode 0 carries a VBattleSelfInfo, any other a VBRankInfo.
void OnBattleInfo(uintptr_t uCode, intptr_t nRecord);
/// GDCNI_UPDATE_MISSION_TIME: nValues points to two unsigned 16-bit values.
void OnMissionTime(uintptr_t uCode, intptr_t nValues);
/// The payload of a "#7CITY#" system message.
void OnCityWarMessage(std::string_view payload);
/// Whether a system message was one of the boards' or the kill count's, which it then shows.
bool OnSystemMessage(std::string_view text);

} // namespace BattleNews

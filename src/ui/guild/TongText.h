// What every guild window shares: the texts of section "UiTongManager" of "\Settings\EncodeTextUi.ini", read once and
// kept, the fixed name tables and the money text. Engine thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// Reads the settings file, once per process: a missing file leaves every text empty and is not tried again.
void LoadTongText();
/// The text of a key, TCVN3 with inline tags. At most 128 distinct keys are kept; any further key reads as "". The text
/// lives as long as the process.
const std::string& TongStr(std::string_view key);
/// Forgets the file and every text, so that the next use reads the file again. For tests.
void ResetTongText();

extern std::array<std::string, 7> g_TTrendType;       ///< "TTrend0".."TTrend6"; 0 is shown while none is chosen.
extern std::array<std::string, 11> g_TActivityType;   ///< "TAct0".."TAct10".
extern std::array<std::string, 6> g_WeekGoalTypeName; ///< "WeekGoal0".."WeekGoal5"; 0 is for no goal.
extern std::array<std::string, 7> g_MenuSortMember;   ///< "SortMem0".."SortMem6".

/// By TONG_MEMBER_FIGURE; empty for 0.
std::string_view TongFigureName(unsigned nFigure);
/// By camp 1..3; empty for any other camp.
std::string_view TongCampName(unsigned nCamp);
/// The experience that a guild level needs. A level above 100 reads the entry of 100.
uint32_t TongLevelExp(unsigned nLevel);
/// "%d lượng", "%d vạn lượng" or "%d vạn %d lượng".
std::string FormatTongMoney(int32_t nMoney);

/// A number typed into a guild dialog: 0 for a text that is not one, -1 for one outside 0..2147483647.
/// The whole text is read, not its leading digits only: "5000000x" or a number past the 32-bit range would
/// otherwise pay or hand out an amount other than the one the player sees.
int64_t ReadTongAmount(std::string_view text);

// The auto-play windows' texts: fixed menu tables and any other text of section "UiAutoPlay" of the text settings,
// looked up by key. Loaded once per process, on first use. Engine thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// A text of at most `Size` - 1 bytes that stays where it is.
template <size_t Size>
struct AutoText {
    std::array<char, Size> szText{};

    std::string_view View() const { return {szText.data()}; }
};

/// A medicine that the go-home page buys: its detail type (0 life, 1 mana, 2 both, 4 antidote) and level.
struct TESK_POTION {
    const char* szName = "";
    int32_t nDetail = 0;
    int32_t nLevel = 0;
};
using TESK_POTION_LIFE = TESK_POTION;
using TESK_POTION_MANA = TESK_POTION;
using TESK_POTION_POISON = TESK_POTION;

/// A magic attribute that the pick-up filter offers.
struct MAGIC_FILTER {
    int32_t nKind = 0;
    const char* pName = "";
};

inline constexpr int kRoomEntries = 4;
inline constexpr int kHorseEntries = 3;
inline constexpr int kPickModes = 4;
inline constexpr int kGotoPlaces = 13;
inline constexpr int kStationEntries = 3;
inline constexpr int kLifePotions = 8;
inline constexpr int kManaPotions = 8;
inline constexpr int kPoisonPotions = 5;
inline constexpr int kFilterSamples = 40;
/// The sample that has no value: its line shows the name alone.
inline constexpr int kValuelessSample = 39;

extern std::array<AutoText<32>, kRoomEntries> g_MenuTPCheckRoom;
extern std::array<AutoText<16>, kHorseEntries> g_MenuDownUpHorse;
extern std::array<AutoText<22>, kPickModes> g_MenuPickSelection;
extern std::array<AutoText<32>, kGotoPlaces> g_MenuGoto;
extern std::array<AutoText<32>, kStationEntries> g_MenuStationGoto;
extern std::array<TESK_POTION_LIFE, kLifePotions> g_MenuBuyLife;
extern std::array<TESK_POTION_MANA, kManaPotions> g_MenuBuyMana;
extern std::array<TESK_POTION_POISON, kPoisonPotions> g_MenuBuyPoison;
extern std::array<MAGIC_FILTER, kFilterSamples> MAFilterSample;

/// Fills the tables; later calls return at once. A missing text file leaves every text empty.
void LoadAutoTables();
/// The text of `pszKey`, empty when the key is missing. The view stays valid and unchanged for the process's life.
/// A key is read once; keys of 32 bytes or more are kept cut to 31 bytes, and past 48 keys new ones read empty.
std::string_view AutoStr(std::string_view pszKey);

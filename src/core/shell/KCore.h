/// The start and the end of the game core, and the tables that the start opens. Engine thread.
/// A table whose file is missing stays empty, and answers every read with the reader's default.
#pragma once

#include "base/settings/KIniFile.h"
#include "base/settings/KTabFile.h"
#include "core/shell/CoreShell.h"
#include "core/shell/UiGlobals.h"

#include <array>
#include <vector>

/// Nothing stops it: a table that is missing is reported, or passed over, and the start goes on.
void g_InitCore();
/// Closes the world and frees what it used. The tables stay open.
void g_ReleaseCore();

extern KIniFile g_OtherSetting;  ///< The game settings.
extern KIniFile g_MovePointFile; ///< The towns' services.

extern KTabFile g_OrdinSkillsSetting;
extern KTabFile g_MisslesSetting;
extern KTabFile g_NpcSetting;
extern KTabFile g_GoldMagicFile;
extern KTabFile g_ExpandRankFile;
extern KTabFile g_AtlasFile;
extern KTabFile g_ItemExDescFile;
extern KTabFile g_UniformMaskFile;
extern KTabFile g_GoldEquipFile;
extern KTabFile g_NpcKindFile;      ///< The character types drawn as sprites.
extern KTabFile g_NpcKindFileORVO2; ///< Those drawn as meshes.
extern KTabFile g_WeaponResFileORVO2;
extern KTabFile g_RankTabSetting;
extern KTabFile g_StringResourseTabFile;
extern KTabFile g_StringTaskTabFile;

// ---- The basic attacks, by a weapon's particular type

inline constexpr int MAX_WEAPON_PARTICULAR = 20;
extern std::array<int, MAX_WEAPON_PARTICULAR> g_nMeleeWeaponSkill;
extern std::array<int, MAX_WEAPON_PARTICULAR> g_nRangeWeaponSkill;
extern int g_nHandSkill;

/// The basic attack of a weapon of detail type 0 (melee), 1 (ranged) or -1 (none). 0 for anything out of range.
int g_GetWeaponSkill(int nDetailType, int nParticularType);

// ---- Tints of characters, as 0xAARRGGBB

/// Yellow, green, blue, red and violet, each a cycle of four steps.
inline constexpr std::array<uint32_t, 20> g_ulFlashColor = {
    0xFFCECE00, 0xFFD5D538, 0xFFE0E091, 0xFFD5D538, //
    0xFF00D000, 0xFF38D738, 0xFF83DF83, 0xFF38D738, //
    0xFF0063C5, 0xFF3E86CE, 0xFF82ADD8, 0xFF3E86CE, //
    0xFFFF0000, 0xFFFC5555, 0xFFFDAAAA, 0xFFFC5555, //
    0xFF6301C5, 0xFF8942CF, 0xFFB58DDD, 0xFF8942CF,
};

extern std::vector<uint32_t> g_pAdjustColorTab;

/// Loads g_pAdjustColorTab and answers its size.
size_t InitAdjustColorTab();

/// One of the core's own texts, or an empty one. `argument` fills its "%s".
std::string CoreText(std::string_view key);
std::string CoreText(std::string_view key, std::string_view argument);

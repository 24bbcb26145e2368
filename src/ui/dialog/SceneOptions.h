// What the two options windows have in common. Engine thread only.
#pragma once

#include <string_view>

namespace SceneOptions {

/// In the common settings file.
inline constexpr std::string_view kSection = "Options";
inline constexpr std::string_view kPlayerKey = "Player";
inline constexpr std::string_view kImageKey = "Optimal";
/// The highest stored level of either key, and their default.
inline constexpr int kMaxLevel = 3;

/// In the order of the toggles.
enum class Hideable { Npcs, ModeOption1, ModeOption2, PlayerNames };

void SetHidden(Hideable what, bool bHidden);
void SetPlayerLevel(int nLevel);
void SetImageLevel(int nLevel);
/// An OPTIONS_LIST.
void SetOption(int nOption, int nValue);

} // namespace SceneOptions

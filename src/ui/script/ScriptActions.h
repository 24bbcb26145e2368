// What the script's functions do in the world and to the windows. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"

#include <optional>
#include <string_view>

namespace ScriptActions {

// ---- The pointer, at a screen point. These need the core.

/// The NPC there with one of these NPC_RELATION bits.
std::optional<KUiPlayerItem> PickNpc(int x, int y, int nRelations);
/// Drops the item in the hand, or else talks to, attacks or picks up what is there, and walks.
void ActAt(int x, int y);
/// Drops the item in the hand, or else casts the left (0) or the right (1) skill.
void CastAt(int x, int y, int nHand);

// ---- By name, in any ASCII case

void ToggleWindow(std::string_view name);
void SwitchStatus(std::string_view name);

/// Leaves the world for the start window.
void LeaveGame();
/// Both only store the choice in the writable folder's config.ini; a missing one is made empty.
void Set3D(bool bOn);
void SetFullWindow(bool bOn);
enum class DisplayMode { k3D, k2D, kFullWindow, kWindow };
/// What the system message centre says of a switch: the text of the UI's phrase file, or else a built-in one. Without
/// the phrase file it is empty.
KSystemMessage DisplayModeNotice(DisplayMode eMode);

} // namespace ScriptActions

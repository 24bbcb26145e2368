// Where the core's reports of the mini-games and the task guide reach their windows. Engine thread only.
#pragma once

#include <cstdint>

namespace game {

/// A UI_INTERFACE to open (uParam), with its record in nParam.
void OnOpenInterface(uintptr_t uParam, intptr_t nParam);
/// Data for a window, of the ITEM_DATA_KIND nParam.
void OnItemDataArrive(uintptr_t uParam, intptr_t nParam);
/// A single value of the bottle game.
void OnBottleValue(uintptr_t uParam, intptr_t nParam);
/// A step of a duel: a UI_SETTING from UI_SETTING_DUEL_FIRST to UI_SETTING_DUEL_LAST.
void OnDuelStep(uintptr_t uSetting, intptr_t nParam);

} // namespace game

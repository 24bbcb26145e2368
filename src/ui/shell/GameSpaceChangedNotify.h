// Routes the core's notifications to the windows. Engine thread only.
#pragma once

#include <cstdint>
#include <string>

/// Notifications are dropped until UiStartApp sets it.
inline bool g_bIsGetAppInfo = false;

/// See GAMEDATA_CHANGED_NOTIFY_INDEX. An id without a route is ignored and answers 0.
intptr_t CoreDataChangedCallback(unsigned uDataId, uintptr_t uParam, intptr_t nParam);

/// The encoded tip for a GDCNI_PLAYER_BRIEF_PROP, from the game's tips file; empty for none.
std::string GameWorldTips(uintptr_t uParam, intptr_t nParam);

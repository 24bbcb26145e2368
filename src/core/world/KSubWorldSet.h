/// Owns the world's tick. Engine thread.
#pragma once

#include "core/world/KMapMusic.h"

#include <cstdint>

/// Game ticks in a second.
inline constexpr int GAME_FPS = 18;

class KSubWorldSet {
public:
    /// Carries out the world messages of the last tick.
    void MessageLoop();
    void MainLoop();
    /// Ends the game world: the map, the NPCs, the player's items and team, and the music.
    void Close();

    /// Game ticks, with or without a map. Cool-downs count in it.
    int m_nLoopRate = 1;
    int m_nGameVersion = 1;
    uint32_t m_dwPing = 0; ///< half a round trip, in milliseconds
    KMapMusic m_cMusic;
};

extern KSubWorldSet g_SubWorldSet;

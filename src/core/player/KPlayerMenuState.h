/// What the player is busy with, and the sprites that show such a state above a character. Engine thread.
#pragma once

#include "core/npc/NpcDefs.h"

#include <array>
#include <string>
#include <string_view>

/// The client's own note of the state. The one that counts is the body's, which the server announces.
class KPlayerMenuState {
public:
    /// Ignores what is no PLAYER_MENU_STATE.
    void SetState(int nState);
    void Release() { *this = {}; }

    int m_nState = PLAYER_MENU_STATE_NORMAL;
    int m_nTradeDest = -1;
    int m_nTradeState = 0;
    int m_nTradeDestState = 0;
};

class KPlayerMenuStateGraph {
public:
    /// False when the table is missing.
    bool Init();
    /// Empty for a state without a sprite.
    std::string_view GetStateSpr(int nState) const;

private:
    std::array<std::string, 7> m_szName;
};

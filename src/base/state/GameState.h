/// What the network and the drawing, which do not know each other, must both know of the game. Engine thread only.
#pragma once

/// Set by the core when the first synchronisation ends; cleared by the user interface on the way to the front end.
inline bool m_bIsPlayerInGame = false;

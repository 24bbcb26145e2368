// How a skill stick finds someone to hit, among those whom the player can see. Engine thread only.
// Answers are slots of Npc, 0 for nobody; distances are in map pixels.
#pragma once

namespace hud {

/// Reaches a little beyond the screen's farthest corner. It is worked out at most ten times a second.
int GetVisibleSearchRadius();
/// Named, alive, not hidden and on the screen.
bool IsValidFocus(int nNpcIdx);
/// Selects the nearest enemy that is closer than the radius, or nobody.
int SelectNearEnemy(int nRadius);
/// The selected character while that is a valid focus; else as SelectNearEnemy, over at least the whole screen
/// unless `strictRadius`.
int FindNearestEnemy(int nFindRadius, bool ignoreCurrentFocus, bool strictRadius);

} // namespace hud

/// What the server's scripts leave behind for the windows, and how they pack numbers. Engine thread.
#pragma once

#include <string>

/// How many answers the last dialogue had; not 0 while the server waits for one.
extern int g_bUISelLastSelCount;

/// A script asks the player to point at an item to repair, with this colour and text at the cursor. The windows clear
/// the flag.
extern bool g_bUISelItemToRepair;
extern int g_nUITRepairBColor;
extern std::string g_szMouseContent;

/// Cell `nCell`, counted from 1, of the last nine decimal digits of a value, when they are cut into cells of `nWidth`
/// digits from the left. Of the widths 5 and 6 the second cell overlaps the first. 0 for anything out of range.
int GetCell(int nInVal, int nCell, int nWidth);

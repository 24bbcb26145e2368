// What the mini-games share: display items made from the server's prize records, and the item that a game costs.
// Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"

#include <string>

class KWndObjectBox;
class KWndWindow;

namespace game {

/// A display item of the pool that real items share; 0 when none could be made. Give each back with Release.
int MakeItem(const sTeskDataItem& item);
/// The item a game costs, or wants: series 5, level 0.
int MakeSample(const VSampleItem& item);
/// Gives a display item back and zeroes the index; nothing for 0.
void Release(int& nIndex);
/// Shows the display item in the box, or empties the box for 0.
void Show(KWndObjectBox& box, int nIndex);
/// Makes the box hold display items of the shared pool.
void Accept(KWndObjectBox& box);
std::string ItemName(int nIndex);
/// How many of these the bag holds.
int CountInBag(const VSampleItem& item);
bool BagHasRoom(int nWidth, int nHeight);
void OpenBag();
/// How a game shows itself: the bag opens beside it, and it comes on top with the opening sound.
void Present(KWndWindow& window);

} // namespace game

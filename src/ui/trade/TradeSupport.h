// What the storage, shop and trade windows share: amounts read from typed text, amounts shown, grid objects built from
// the core's records, the server's item moves and the potions that a player may carry. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/window/KUiDraggedObject.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KItem;
class KWndEdit;
class KWndObjectMatrix;

namespace trade {

/// The most potions that a player may carry.
inline constexpr int kMaxPotions = 100;

/// The leading decimal digits of a text, after blanks, with an optional '-' when `bSigned`. No digits read as 0. The
/// value saturates instead of wrapping, so that anything beyond the 32-bit range can be told apart.
int64_t ReadNumber(std::string_view text, bool bSigned = false);
/// A 64-bit amount as the windows show and send it: at most 2147483647, and not below the 32-bit range.
int ShownAmount(int64_t nAmount);
/// The number in an edit, saturated to the 32-bit range.
int ReadAmount(const KWndEdit& edit, bool bSigned = false);
/// Writes the number into the edit unless its text already reads so, which would move the caret for nothing.
void WriteAmount(KWndEdit& edit, int64_t nAmount);
/// "%d lượng", "%d vạn %d lượng" or "%d vạn lượng", capped as ShownAmount.
std::string SilverText(int64_t nAmount);
/// "%d Xu", capped as ShownAmount.
std::string CoinText(int64_t nAmount);

/// The object of a record, in its cell and with its size.
KUiDraggedObject ObjectOf(const KUiObjAtRegion& record);
/// A room's records, by a query that answers the count for no list (GDI_ITEM_TAKEN_WITH and its kind).
std::vector<KUiObjAtRegion> ListRoom(unsigned uQuery);
/// Empties the grid and puts the room's records into it; answers how many there were.
int FillGrid(KWndObjectMatrix& grid, unsigned uQuery, bool bSound);

/// An operation of the core, when there is one.
void Request(unsigned uOper, uintptr_t uParam, intptr_t nParam);
/// Asks the server to send a pool item to a box or a room (3 the bag).
void MoveItemTo(uint32_t uItem, int nWhere);
/// A drop inside one room's grid: onto a free cell, or a swap with the item that lies there. Room 0 is the bag, 1 the
/// storage box, 2 to 4 the warehouse pages.
void MoveInRoom(int nRoom, const ITEM_PICKDROP_PLACE& pick, const ITEM_PICKDROP_PLACE& drop);

/// The item of a shop's ware (genre 11) or of a pool slot (genre 5); null when there is none.
const KItem* FindItem(const KUiGameObject& object);

} // namespace trade

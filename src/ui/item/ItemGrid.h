// What the item windows share beside trade/TradeSupport.h: records of grid objects, grids filled at once, the changes
// that the core reports, the texts of "\Settings\EncodeTextUi.ini" and the fifteen worn slots. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/window/KUiDraggedObject.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class KWndObjectBox;
class KWndObjectMatrix;

namespace item {

/// The record of an object of a grid or a box: its genre and id, mode 0, its cell and size, and the container.
KUiObjAtContRegion RecordOf(const KUiDraggedObject& object, int nContainer);

/// Empties the grid and adds, at once, every object that a room's query lists (see trade::ListRoom).
void FillGrid(KWndObjectMatrix& grid, unsigned uDataId);

/// A change that the core reports for one object of a grid: it comes or goes, with the sound of an item put down.
void ApplyChange(KWndObjectMatrix& grid, const KUiObjAtRegion& record, bool bAdd);

/// Rooms of a grid move (see trade::MoveInRoom), the same numbers as the player's inventory rooms.
enum GridRoom { kRoomBag = 0, kRoomStoreBox = 1, kRoomEquipEx = 5 };

/// Boxes, and the bag's position, to which an item of the pool can be sent (trade::MoveItemTo).
enum SendBox { kBoxBag = 3, kBoxStoreBox = 4, kBoxWarehouse1 = 5, kBoxEquipEx = 8, kBoxMail = 11 };

/// A text of a section of "\Settings\EncodeTextUi.ini", cut to a buffer of `nSize` bytes. The file is read once and
/// kept for the life of the process; without it every text is empty.
std::string EncodeTextUi(std::string_view section, std::string_view key, size_t nSize = 64);

/// The worn slots, in the order of their boxes: box i shows the position code i.
inline constexpr int kEquipSlots = 15;
inline constexpr std::array<std::string_view, kEquipSlots> kEquipSections = {
    "Cap",     "Weapon", "Necklace", "Bangle", "Cloth", "Sash",   "Ring1",  "Ring2",
    "Pendant", "Shoes",  "Horse",    "Mask",   "Gown",  "Signet", "Jewelry"};

/// Empties the fifteen boxes and puts each worn item that the query lists (GDI_EQUIPMENT or GDI_PARADE_EQUIPMENT)
/// into the box of its position; other positions are ignored.
void FillEquipBoxes(std::span<KWndObjectBox, kEquipSlots> boxes, unsigned uDataId);

/// The portrait's picture, or empty for number 0.
std::string PortraitImage(unsigned nNumber);
/// A world rank as the windows show it: the number from 1 to 999, else "?".
std::string RankText(int nRank);

} // namespace item

// What the item windows share: objects of the core's records and back, the grids filled from a query, the moves that
// the server makes for them, money shown as text, the texts of "\Settings\EncodeTextUi.ini" and the fifteen worn
// slots. Engine thread only.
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

/// The object of a record, in its cell and with its size.
KUiDraggedObject ObjectOf(const KUiObjAtRegion& record);
/// The record of an object of a grid or a box: its genre and id, mode 0, its cell and size, and the container.
KUiObjAtContRegion RecordOf(const KUiDraggedObject& object, int nContainer);

/// The records that a list query answers (GDI_ITEM_TAKEN_WITH and its kind): first the count, then the list.
std::vector<KUiObjAtRegion> QueryList(unsigned uDataId);
/// Empties the grid and adds, at once, every object that the query lists.
void FillGrid(KWndObjectMatrix& grid, unsigned uDataId);

/// Rooms of a grid move (the server's numbers).
enum GridRoom { kRoomBag = 0, kRoomStoreBox = 1, kRoomEquipEx = 5 };
/// A drop on another cell of the same grid: 4 when that cell is taken (by an item's corner or by the rest of an
/// item), 3 when it is free. `nInventory` is the player's inventory room that the grid shows.
void MoveInRoom(int nRoom, int nInventory, const ITEM_PICKDROP_PLACE& pick, const ITEM_PICKDROP_PLACE& drop);

/// Boxes, and the bag's position, to which an item of the pool can be sent.
enum SendBox { kBoxBag = 3, kBoxStoreBox = 4, kBoxWarehouse1 = 5, kBoxEquipEx = 8, kBoxMail = 11 };
void SendItemTo(uint32_t uItem, int nBox);

/// The leading decimal digits of a typed text, after blanks; 0 without any. Saturates instead of wrapping.
int64_t LeadingNumber(std::string_view text);

/// "%d lượng", "%d vạn %d lượng" or "%d vạn lượng", as game text.
std::string SilverText(int nAmount);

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

// What the crafting, alchemy and smelting windows share with the server: the crafting status, which tells the server
// (and the windows) which kind of crafting is chosen, the three requests, and the texts of the crafting schemes. The
// server keeps the laid-in items in the crafting room (container UOC_COMPOUND, cells h 0 to 5, v 0 to 3); windows
// mirror it and never move an item themselves. Engine thread only.
//
// | request                 | operation              | on the wire          |
// |-------------------------|------------------------|----------------------|
// | SetStatus(status, style)| GOI_SET_SOME_STATUS    | [137][style][status] |
// | Craft(row)              | GOI_TOTAL_ENCHASE_ITEM | [139]                |
// | ReturnItems()           | GOI_RETURN_ITEM (0, 0) | [138][0]             |
//
// Each is skipped without the core facade.
#pragma once

#include "core/shell/GameRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class KWndWindow;

namespace craft {

/// The status style of the crafting and alchemy windows; the smelting window sends its own.
inline constexpr int kCraftStyle = 1;
/// The crafting windows' scheme folder, and the file that holds their guides and the server's messages.
inline constexpr std::string_view kSchemeFolder = R"(\Ui\Ui3\)";
inline constexpr std::string_view kTextsFile = R"(\Ui\Ui3\Enchase.ini)";

/// The core's crafting status, an ENCHASE_STATUS; 0 without the facade.
uint16_t CurrentStatus();
/// Tells the core and the server the crafting status `nStatus` under `nStyle`.
void SetStatus(int nStatus, int nStyle = kCraftStyle);
/// Asks the server to craft what lies in the room. The core sends no row: `nRow` only reaches the facade.
void Craft(int nRow = 0);
/// Asks the server for the laid-in items back.
void ReturnItems();

/// What a crafting window does as it opens: the UI status UIS_S_OTHER, and the bag opened beside it, or the opening
/// sound when the bag already shows.
void TakeOverBag();
/// What it does as it closes, when it exists: the UI status idle, the window hidden or destroyed, then crafting status
/// 0 under `nStyle`. The laid-in items stay with the server.
void CloseWindow(KWndWindow* pWnd, bool bDestroy, int nStyle = kCraftStyle);

/// A text of a scheme file, cut to what a buffer of `nSize` bytes holds and encoded. Empty when the file or the key is
/// missing.
std::string ReadEncoded(std::string_view file, std::string_view section, std::string_view key, size_t nSize);
/// A guide of [RuleInfo] of a texts file.
std::string RuleText(std::string_view key, size_t nSize = 512, std::string_view file = kTextsFile);
/// The server's crafting message `usWarning` of [ReturnInfo] of a texts file, under its number in decimal; empty
/// without a key.
std::string ReturnText(unsigned short usWarning, std::string_view file = kTextsFile);

/// The crafting room's record of the object that a window holds (none for null) at a cell, as a move request names it.
KUiObjAtContRegion RoomRecord(const KWndWindow* pHolder, int h, int v);

} // namespace craft

/// Which hidden lines of the companion's equipment are active, as the server told the companion window. Engine thread.
#pragma once

#include <string>

/// `nActive` is the active lines | the part << 8 | (the companion's series + 1) << 16. A negative one forgets the item.
/// At most 32 items are remembered.
void CpnSetItemActive(int nItem, int nActive);

/// The active lines of an item slot; -1 when it is not remembered.
int CpnItemActive(int nItem);

/// Explains what activates the item's hidden lines, and what of that is met.
void CpnAppendActiveHint(int nItem, std::string& description);

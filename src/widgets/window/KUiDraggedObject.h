// The records in which object boxes and grids speak of what they hold.
#pragma once

#include <cstdint>

class KWndWindow;

struct KUiDraggedObject {
    uint32_t uGenre = 0; ///< 0: no object.
    uint32_t uId = 0;    ///< An index of the item pool, a skill id, or an index within a tab of the item mall.
    int32_t DataX = 0;   ///< The column of its cell.
    int32_t DataY = 0;   ///< The row.
    int32_t DataW = 0;   ///< The width in cells; in the item mall, the tab.
    int32_t DataH = 0;
    uint32_t SkillColor = 0;

    bool operator==(const KUiDraggedObject&) const = default;
};

/// A cell of a grid.
struct ITEM_PICKDROP_PLACE {
    KWndWindow* pWnd = nullptr;
    int32_t h = 0; ///< The column.
    int32_t v = 0; ///< The row.
};

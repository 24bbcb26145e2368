// The little that the object widgets take from the core's pools rather than through its facade. Any id may be passed:
// one that names nothing gives an empty answer. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/window/KUiDraggedObject.h"

#include <string_view>

struct KItemFacts {
    bool bStack = false;
    int nCount = 0;
    bool bSignet = false;
    bool bEngravable = false;
};

/// What a mask item makes of its wearer.
struct KItemMask {
    enum class Kind { None, Horse, Weapon };

    Kind kind = Kind::None;
    int nMaleStyle = 0; ///< 0 where the item has none.
    int nFemaleStyle = 0;
};

KItemFacts GetItemFacts(uint32_t uId);
KItemMask GetItemMask(uint32_t uId);

// The files of icons, valid until the core next changes.
std::string_view GetItemIcon(uint32_t uId);
std::string_view GetShopIcon(uint32_t uId);
std::string_view GetMarketIcon(uint32_t uId, int nTab);
std::string_view GetSkillIcon(uint32_t uSkillId);

/// The game ticks that the world has run.
int GetWorldTick();
void ThrowAwayBagItem(int nColumn, int nRow);

inline KUiObjAtContRegion ToCoreObject(uint32_t uGenre, uint32_t uId, int nContainer)
{
    KUiObjAtContRegion object;
    object.Obj = {uGenre, uId};
    object.nContainer = nContainer;
    return object;
}

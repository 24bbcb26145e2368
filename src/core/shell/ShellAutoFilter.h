/// How the auto-play tells the items that the player wants from the rest. Engine thread.
#pragma once

#include "core/shell/AutoPlayDef.h"

#include <span>

class KItem;

namespace shell {

/// The auto-play's amounts of money count in this.
inline constexpr int64_t kAutoMoneyUnit = 10'000;

/// An item that raises all skills matches any list.
bool MatchesFilter(const KItem& item, std::span<const TeskAutoFilterList> filters);
/// Whether the auto-play may store or sell it at all.
bool IsSortable(const KItem& item, const KAutoSortRules& rules);
bool IsWorthKeeping(const KItem& item, const KAutoKeepRules& rules);
bool IsErrandGift(const KItem& item);

} // namespace shell

/// The sets of gold equipment. A set is a run of rows of the gold table with one group number. Engine thread.
#pragma once

#include <string_view>
#include <vector>

class KItem;

struct GoldSetMember {
    std::string_view name; ///< Lies in the table.
    int nDetailType = 0;
    int nNumberSeri = 0;
    int nRowNum = 0;
};

/// How many members, 1 to 7, complete the set of a gold item.
int CountGoldSetMembers(const KItem& item);

/// The members that the item's description lists; none when it belongs to no set.
std::vector<GoldSetMember> ListGoldSetMembers(const KItem& item);

/*
 * Works out which rows of the gold table make up the set of a given item, and from them the member
 * count and the list for its description. Both public functions start at the item's own row, walk
 * up to the set's first row and then down while the group number stays the same. Neighbouring rows
 * with the same nNumberSeri count as one member. Two families of sets are recognised by name
 * instead and have fixed sizes. The table must be loaded beforehand.
 */
#include "core/item/GoldSet.h"

#include "base/text/Literals.h"
#include "core/item/KItem.h"
#include "core/shell/KCore.h"

namespace {

enum GoldColumn { kName = 1, kDetailType = 3, kGroup = 53, kNumberSeri = 55 };

// An item's row number counts from 0 and the table's records begin here, so record 0 is row 2 and
// record 10 is row 12.
constexpr int kFirstRow = 2;
/// The records before this one are taken for the table's first set without a look at their group.
constexpr int kFirstSetRecords = 5;
// Bounds the walk upwards in a long run of one group.
constexpr int kMaxRowsUp = 20;
constexpr int kMaxMembers = 7;

/// Variants of such a set follow each other under one group number, so they are told apart by name.
struct NamedSet {
    std::string_view family;
    std::string_view firstMember;
    int nMembers;
};

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

const NamedSet* FindNamedSet(const KItem& item)
{
    static const NamedSet kSets[] = {
        {"Hồng ảnh"_tcvn, "Hồng ảnh Trầm"_tcvn, 4},
        {"Định Quốc"_tcvn, "Định Quốc Thanh"_tcvn, 5},
    };
    for (const NamedSet& set : kSets) {
        if (Contains(item.GetName(), set.family))
            return &set;
    }
    return nullptr;
}

int OwnRow(const KItem& item)
{
    return item.m_GeneratorParam.nRowNum + kFirstRow;
}

bool IsRowOfSet(int nRow, const KItem& item)
{
    return nRow >= kFirstRow && nRow <= g_GoldEquipFile.GetHeight() &&
           g_GoldEquipFile.GetInteger(nRow, kGroup) == item.m_CommonAttrib.nGroup;
}

int FindFirstRow(const KItem& item)
{
    if (item.m_GeneratorParam.nRowNum < kFirstSetRecords)
        return kFirstRow;
    int nRow = OwnRow(item);
    // The loop stops one row above the set, hence the + 1 below: from row 60 in a group that
    // begins at 57 it stops at 56 and returns 57. The item's own row must belong to its group,
    // which ListGoldSetMembers checks first.
    while (OwnRow(item) - nRow < kMaxRowsUp && IsRowOfSet(nRow, item))
        --nRow;
    return nRow + 1;
}

/// The nearest row from the item's own upwards that begins a variant; 0 when there is none.
int FindVariantRow(const KItem& item, const NamedSet& set)
{
    if (item.m_GeneratorParam.nRowNum < kFirstSetRecords)
        return 0;
    const int nFirstRow = FindFirstRow(item);
    for (int nRow = OwnRow(item); nRow >= nFirstRow; --nRow) {
        if (Contains(g_GoldEquipFile.GetCell(nRow, kName), set.firstMember))
            return nRow;
    }
    return 0;
}

GoldSetMember ReadMember(int nRow)
{
    return {g_GoldEquipFile.GetCell(nRow, kName), g_GoldEquipFile.GetInteger(nRow, kDetailType),
            g_GoldEquipFile.GetInteger(nRow, kNumberSeri), nRow - kFirstRow};
}

} // namespace

int CountGoldSetMembers(const KItem& item)
{
    if (const NamedSet* pSet = FindNamedSet(item))
        return pSet->nMembers;

    const int nFirstRow = FindFirstRow(item);
    int nCount = 1;
    int nLastSeri = g_GoldEquipFile.GetInteger(nFirstRow, kNumberSeri);
    for (int nRow = nFirstRow + 1; nCount < kMaxMembers && IsRowOfSet(nRow, item); ++nRow) {
        const int nSeri = g_GoldEquipFile.GetInteger(nRow, kNumberSeri);
        // Serial numbers 1, 1, 2, 3 count as three members. An item with number 0 has every row
        // counted.
        if (item.m_CommonAttrib.nNumberSeri != 0 && nSeri == nLastSeri)
            continue;
        ++nCount;
        nLastSeri = nSeri;
    }
    return nCount;
}

std::vector<GoldSetMember> ListGoldSetMembers(const KItem& item)
{
    if (!item.IsGoldOrPlatinum() || item.m_CommonAttrib.nGroup < 1 || !IsRowOfSet(OwnRow(item), item))
        return {};

    const NamedSet* pSet = FindNamedSet(item);
    const int nVariantRow = pSet ? FindVariantRow(item, *pSet) : 0;
    const int nFirstRow = nVariantRow ? nVariantRow : FindFirstRow(item);

    std::vector<GoldSetMember> members{ReadMember(nFirstRow)};
    for (int nRow = nFirstRow + 1; IsRowOfSet(nRow, item); ++nRow) {
        // The next variant has the same group number, so only the size ends the list here.
        if (nVariantRow && std::ssize(members) == pSet->nMembers)
            break;
        const GoldSetMember member = ReadMember(nRow);
        if (member.nNumberSeri == 0 || member.nNumberSeri != members.back().nNumberSeri)
            members.push_back(member);
    }
    return members;
}

/*
 * Keeps a room as a row-major grid in which each cell holds an item's slot number, or 0 when free.
 * Placing and picking up both test the whole rectangle through IsFilledWith before Fill writes it,
 * so a refusal leaves the grid untouched. The searches rely on items being solid rectangles: an
 * item's top left cell is recognised by comparing neighbours. Money is a separate balance.
 */
#include "core/item/KInventory.h"

#include "core/item/KItem.h"

#include <algorithm>

namespace {

bool IsOfType(int nIdx, int nGenre, int nDetail)
{
    return IsItemSlot(nIdx) && Item[nIdx].GetGenre() == nGenre && Item[nIdx].GetDetailType() == nDetail;
}

} // namespace

void KInventory::Init(int nWidth, int nHeight)
{
    m_nWidth = std::max(nWidth, 0);
    m_nHeight = std::max(nHeight, 0);
    m_pArray.assign(static_cast<size_t>(m_nWidth * m_nHeight), 0);
}

void KInventory::Clear()
{
    std::ranges::fill(m_pArray, 0);
    m_nMoney = 0;
}

bool KInventory::Contains(int nX, int nY, int nWidth, int nHeight) const
{
    // The size is compared with the space left, not added to the position, so a huge width or
    // height cannot overflow. At x 3 in a grid 5 wide, width 2 fits and width 3 does not.
    return nX >= 0 && nY >= 0 && nWidth > 0 && nHeight > 0 && nWidth <= m_nWidth - nX && nHeight <= m_nHeight - nY;
}

bool KInventory::IsFilledWith(int nIdx, int nX, int nY, int nWidth, int nHeight) const
{
    if (!Contains(nX, nY, nWidth, nHeight))
        return false;
    for (int y = nY; y < nY + nHeight; ++y) {
        for (int x = nX; x < nX + nWidth; ++x) {
            if (Cell(x, y) != nIdx)
                return false;
        }
    }
    return true;
}

void KInventory::Fill(int nIdx, int nX, int nY, int nWidth, int nHeight)
{
    // Nothing is checked here; callers must have passed the rectangle through IsFilledWith.
    for (int y = nY; y < nY + nHeight; ++y)
        std::fill_n(m_pArray.begin() + y * m_nWidth + nX, nWidth, nIdx);
}

bool KInventory::PlaceItem(int nX, int nY, int nIdx, int nWidth, int nHeight)
{
    // Slot 0 marks a free cell, so it cannot be placed as an item.
    if (nIdx <= 0 || !CheckRoom(nX, nY, nWidth, nHeight))
        return false;
    Fill(nIdx, nX, nY, nWidth, nHeight);
    return true;
}

bool KInventory::PickUpItem(int nIdx, int nX, int nY, int nWidth, int nHeight)
{
    if (!IsFilledWith(nIdx, nX, nY, nWidth, nHeight))
        return false;
    Fill(0, nX, nY, nWidth, nHeight);
    return true;
}

bool KInventory::HoldItem(int nIdx, int nWidth, int nHeight)
{
    const auto cell = FindRoom(nWidth, nHeight);
    return cell && PlaceItem(cell->x, cell->y, nIdx, nWidth, nHeight);
}

bool KInventory::CheckRoom(int nX, int nY, int nWidth, int nHeight) const
{
    return IsFilledWith(0, nX, nY, nWidth, nHeight);
}

std::optional<tagPOINT> KInventory::FindRoom(int nWidth, int nHeight) const
{
    for (int i = 0; i < m_nWidth * m_nHeight; ++i) {
        // Dividing by the height walks down each column: with height 6, i = 7 gives x 1, y 1. An
        // empty grid never enters the loop, so there is no division by zero.
        if (const tagPOINT cell{i / m_nHeight, i % m_nHeight}; CheckRoom(cell.x, cell.y, nWidth, nHeight))
            return cell;
    }
    return std::nullopt;
}

std::optional<tagPOINT> KInventory::FindRoomByRows(int nWidth, int nHeight) const
{
    for (int i = 0; i < m_nWidth * m_nHeight; ++i) {
        if (const tagPOINT cell{i % m_nWidth, i / m_nWidth}; CheckRoom(cell.x, cell.y, nWidth, nHeight))
            return cell;
    }
    return std::nullopt;
}

int KInventory::CalcFreeCellCount() const
{
    return static_cast<int>(std::ranges::count(m_pArray, 0));
}

int KInventory::FindItem(int nX, int nY) const
{
    if (!Contains(nX, nY, 1, 1))
        return -1;
    const int nIdx = Cell(nX, nY);
    const bool bInner = nIdx != 0 && ((nX > 0 && Cell(nX - 1, nY) == nIdx) || (nY > 0 && Cell(nX, nY - 1) == nIdx));
    return bInner ? -1 : nIdx;
}

int KInventory::GetNextItem(int nStartIdx, int nXpos, int nYpos, int& nX, int& nY) const
{
    if (!Contains(nXpos, nYpos, 1, 1))
        return 0;
    for (int i = nYpos * m_nWidth + nXpos; i < m_nWidth * m_nHeight; ++i) {
        const int x = i % m_nWidth;
        const int y = i / m_nWidth;
        const int nIdx = Cell(x, y);
        // The scan meets an item's top row from its left end, and nStartIdx skips the rest of that
        // row. Lower rows are skipped because the cell above holds the same slot.
        if (nIdx > 0 && nIdx != nStartIdx && (y == 0 || Cell(x, y - 1) != nIdx)) {
            nX = x;
            nY = y;
            return nIdx;
        }
    }
    return 0;
}

std::vector<RoomItem> KInventory::GetItems() const
{
    std::vector<RoomItem> items;
    RoomItem at;
    while ((at.nIdx = GetNextItem(at.nIdx, at.nX, at.nY, at.nX, at.nY)) != 0)
        items.push_back(at);
    return items;
}

int KInventory::CalcSameDetailType(int nGenre, int nDetail) const
{
    int nCount = 0;
    for (int i = 0; i < m_nWidth * m_nHeight; ++i) {
        // FindItem names an item at its top left cell alone, so a 2 by 3 item adds its stack once,
        // not six times.
        const int nIdx = FindItem(i % m_nWidth, i / m_nWidth);
        if (IsOfType(nIdx, nGenre, nDetail))
            nCount += Item[nIdx].GetCount();
    }
    return nCount;
}

std::optional<RoomItem> KInventory::FindSameDetailType(int nGenre, int nDetail) const
{
    for (int i = 0; i < m_nWidth * m_nHeight; ++i) {
        if (IsOfType(m_pArray[i], nGenre, nDetail))
            return RoomItem{m_pArray[i], i % m_nWidth, i / m_nWidth};
    }
    return std::nullopt;
}

bool KInventory::AddMoney(int nMoney)
{
    const int64_t nSum = int64_t{m_nMoney} + nMoney;
    // The 64-bit sum cannot overflow. At 1,999,999,990 a deposit of 50 ends at 2,000,000,000, and
    // the next one is refused.
    if (nSum < 0 || (nMoney >= 0 && m_nMoney >= kMaxMoney))
        return false;
    m_nMoney = static_cast<int>(nMoney > 0 ? std::min<int64_t>(nSum, kMaxMoney) : nSum);
    return true;
}

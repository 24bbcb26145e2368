/// One room of item cells, with its money. Engine thread.
/// An item fills its rectangle with its slot of Item. A refused call changes nothing.
#pragma once

#include "base/math/Geometry.h"

#include <optional>
#include <vector>

/// An item in a room, at its top left cell.
struct RoomItem {
    int nIdx = 0;
    int nX = 0;
    int nY = 0;

    bool operator==(const RoomItem&) const = default;
};

class KInventory {
public:
    static constexpr int kMaxMoney = 2'000'000'000;

    /// A new, empty grid; the money stays.
    void Init(int nWidth, int nHeight);
    /// Empties the cells and the money.
    void Clear();
    void Release() { *this = KInventory(); }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    bool PlaceItem(int nX, int nY, int nIdx, int nWidth, int nHeight);
    bool PickUpItem(int nIdx, int nX, int nY, int nWidth, int nHeight);
    /// Places the item where FindRoom says.
    bool HoldItem(int nIdx, int nWidth, int nHeight);

    /// Whether the rectangle lies inside the grid and is free.
    bool CheckRoom(int nX, int nY, int nWidth, int nHeight) const;
    /// The first free rectangle, column by column.
    std::optional<tagPOINT> FindRoom(int nWidth, int nHeight) const;
    /// The same, row by row.
    std::optional<tagPOINT> FindRoomByRows(int nWidth, int nHeight) const;
    int CalcFreeCellCount() const;

    /// The item whose top left cell this is; 0 for a free cell; -1 for any other cell, and outside the grid.
    int FindItem(int nX, int nY) const;
    /// The first item other than `nStartIdx` from that cell on, in row order; 0 at the end. Start with zeros and pass
    /// each answer back.
    int GetNextItem(int nStartIdx, int nXpos, int nYpos, int& nX, int& nY) const;
    /// Every item, in row order.
    std::vector<RoomItem> GetItems() const;

    /// The sum of their stack counts.
    int CalcSameDetailType(int nGenre, int nDetail) const;
    std::optional<RoomItem> FindSameDetailType(int nGenre, int nDetail) const;
    bool CheckSameDetailType(int nGenre, int nDetail) const { return FindSameDetailType(nGenre, nDetail).has_value(); }

    int GetMoney() const { return m_nMoney; }
    void SetMoney(int nMoney) { m_nMoney = nMoney; }
    /// Cuts a deposit at kMaxMoney; refuses one to a full purse, and an overdraft.
    bool AddMoney(int nMoney);

private:
    bool Contains(int nX, int nY, int nWidth, int nHeight) const;
    bool IsFilledWith(int nIdx, int nX, int nY, int nWidth, int nHeight) const;
    void Fill(int nIdx, int nX, int nY, int nWidth, int nHeight);
    int Cell(int nX, int nY) const { return m_pArray[static_cast<size_t>(nY * m_nWidth + nX)]; }

    std::vector<int> m_pArray; ///< Row after row.
    int m_nMoney = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

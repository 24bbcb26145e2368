/// Where the NPCs that missiles can hit stand in this tick, hashed by square so that a hit test looks only at those
/// nearby. All missiles share one grid. Engine thread.
#pragma once

#include "base/math/Geometry.h"
#include "core/npc/NpcDefs.h"

#include <algorithm>
#include <array>
#include <cstdint>

class KNpc;

class MissleNpcGrid {
public:
    struct Entry {
        int nNpcIdx;
        int nRegion;
        tagPOINT point;
        int nNext; ///< in the same bucket; -1 at the end
    };

    /// Builds the grid anew on the first call of a tick.
    void Refresh();
    /// KNpcSet::GetRelation, asked once a tick for each pair.
    int GetRelation(int nLauncher, int nNpcIdx);

    /// Visits the NPCs of all squares within `nRange` of a point on both axes, row by row.
    template <class Visit>
    void ForEachNear(tagPOINT centre, int nRange, Visit visit) const
    {
        // However wide the range, there is nobody outside the bounds.
        const int nLeft = std::max(centre.x - nRange, m_Bounds.left) >> kSquareShift;
        const int nRight = std::min(centre.x + nRange, m_Bounds.right) >> kSquareShift;
        const int nTop = std::max(centre.y - nRange, m_Bounds.top) >> kSquareShift;
        const int nBottom = std::min(centre.y + nRange, m_Bounds.bottom) >> kSquareShift;
        for (int nY = nTop; nY <= nBottom; ++nY) {
            for (int nX = nLeft; nX <= nRight; ++nX) {
                for (int i = m_Heads[BucketOf(nX, nY)]; i >= 0; i = m_Entries[i].nNext) {
                    const Entry& entry = m_Entries[i];
                    if (entry.point.x >> kSquareShift == nX && entry.point.y >> kSquareShift == nY)
                        visit(entry);
                }
            }
        }
    }

private:
    /// Squares of 128 pixels.
    static constexpr int kSquareShift = 7;
    static constexpr size_t kBuckets = 256;

    struct CachedRelation {
        uint16_t wStamp;
        uint8_t eRelation;
    };

    static size_t BucketOf(int nX, int nY)
    {
        return (static_cast<size_t>(nX) * 93 ^ static_cast<size_t>(nY) * 159) % kBuckets;
    }

    void Insert(const KNpc& npc, int nNpcIdx, int nRegion);

    uint32_t m_dwTime = 0;
    uint16_t m_wStamp = 0; ///< counts the builds, and is 0 only before the first
    int m_nCount = 0;
    tagRECT m_Bounds{}; ///< of all entries, edges included
    std::array<int, kBuckets> m_Heads{};
    std::array<Entry, MAX_NPC> m_Entries{};
    CachedRelation m_Relations[MAX_NPC][MAX_NPC]{};
};

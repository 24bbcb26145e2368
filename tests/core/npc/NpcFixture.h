/// The local player on an empty map with one wall, and a few helpers for tests of the NPC model.
#pragma once

#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "testbed/writer/PlaceWriter.h"
#include "tests/support/core/CoreFixture.h"

inline void PrintTo(const tagPOINT& point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ')';
}

class NpcFixture : public CoreFixture {
protected:
    static constexpr int kArenaId = 50;
    /// From the arrival spot. That lies 256 pixels from the left and right edges of its region.
    static constexpr tagRECT kWall{160, 128, 192, 256};

    NpcFixture()
    {
        testbed::PlaceWriter arena(kArenaId, "arena", {11, 10, 20, 14});
        arena.Block({At(kWall.left, 0).x, At(0, kWall.top).y, At(kWall.right, 0).x, At(0, kWall.bottom).y});
        for (const auto& [name, content] : arena.Files())
            m_store.Put(name, ByteSpan(content));
        m_store.Put(testbed::kMapListName, "[List]\n" + arena.MapListLines());
    }

    void SetUp() override
    {
        StartCore();
        EnterWorld(kArenaId);
    }

    static tagPOINT At(int dx, int dy) { return {testbed::kArrival.x + dx, testbed::kArrival.y + dy}; }

    static KNpc& AddPlayer(uint32_t id, int camp, int dx = -100, int dy = 0)
    {
        KNpc& player = AddNpc(PLAYER_MALE_NPCTEMPLATEID, id, dx, dy);
        player.m_Camp = player.m_CurrentCamp = camp;
        return player;
    }

    static void Order(KNpc& npc, NPCCMD command, tagPOINT point) { npc.SendCommand(command, point.x, point.y); }

    /// Answers how many ticks that took.
    static int TickUntilStanding(const KNpc& npc)
    {
        int ticks = 0;
        do
            Tick();
        while (++ticks < 400 && npc.m_Doing != do_stand);
        return ticks;
    }

    /// Every NPC is in its region's list and nobody else is, and just the cells that are stood on are blocked.
    static void ExpectBalancedRegions()
    {
        for (int slot = 0; slot < KSubWorld::m_nTotalRegion; ++slot) {
            const KRegion& region = SubWorld.m_Region[slot];
            std::set<int> residents, listed;
            std::set<std::pair<int, int>> stoodOn, blocked;
            for (int i = NpcSet.GetNextIdx(0); i != 0; i = NpcSet.GetNextIdx(i)) {
                if (Npc[i].m_RegionIndex != slot)
                    continue;
                EXPECT_EQ(Npc[i].m_dwRegionID, static_cast<uint32_t>(region.m_RegionID));
                residents.insert(i);
                if (!Npc[i].m_bClientOnly)
                    stoodOn.emplace(Npc[i].m_MapX, Npc[i].m_MapY);
            }
            for (const KNode* node = region.m_NpcList.GetHead(); node; node = node->GetNext())
                listed.insert(static_cast<const KIndexNode*>(node)->m_nIndex);
            for (int y = 0; y < SubWorld.m_nRegionHeight; ++y) {
                for (int x = 0; x < SubWorld.m_nRegionWidth; ++x) {
                    if (region.GetBarrier(x, y) != 0)
                        blocked.emplace(x, y);
                }
            }
            EXPECT_EQ(listed, residents) << "region slot " << slot;
            EXPECT_EQ(blocked, stoodOn) << "region slot " << slot;
        }
    }
};

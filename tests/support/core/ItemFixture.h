/// A test with the local player in the world, and ways to give him the sample's items.
#pragma once

#include "core/item/KItemSet.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "net/protocol/ItemRecords.h"
#include "testbed/sample/SampleItems.h"
#include "tests/support/core/CoreFixture.h"

/// What a server sends to put a thing of the sample without a series into a cell of the bag.
inline ITEM_SYNC BagItemSync(const testbed::SampleItem& type, uint32_t dwId, int x, int y, int nCount = 1,
                             uint8_t byLock = 0)
{
    return {.m_ID = dwId,
            .m_Genre = static_cast<int16_t>(type.genre),
            .m_Detail = static_cast<int16_t>(type.detail),
            .m_Particur = static_cast<int16_t>(type.particular),
            .m_Series = series_num,
            .m_Level = static_cast<uint8_t>(type.level),
            .m_btPlace = pos_equiproom,
            .m_btX = static_cast<uint8_t>(x),
            .m_btY = static_cast<uint8_t>(y),
            .m_Count = static_cast<int16_t>(nCount),
            .m_bLock = byLock,
            .m_Durability = 30};
}

class ItemFixture : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        EnterWorld().m_Level = 10;
    }

    static KItemList& Items() { return LocalPlayer().m_ItemList; }

    /// The record of an item without a series, with an id of its own.
    ITEM_SYNC MakeSync(const testbed::SampleItem& type)
    {
        return {.m_ID = ++m_lastId,
                .m_Genre = static_cast<int16_t>(type.genre),
                .m_Detail = static_cast<int16_t>(type.detail),
                .m_Particur = static_cast<int16_t>(type.particular),
                .m_Series = series_num,
                .m_Level = static_cast<uint8_t>(type.level),
                .m_btKind = static_cast<uint8_t>(type.kind),
                .m_Durability = 40};
    }

    /// Both answer the item's slot.
    static int Give(const ITEM_SYNC& sync, const ItemPos& pos)
    {
        const int nIdx = ItemSet.Add(sync);
        EXPECT_NE(Items().Add(nIdx, pos.nPlace, pos.nX, pos.nY), 0);
        return nIdx;
    }
    int Give(const testbed::SampleItem& type, const ItemPos& pos) { return Give(MakeSync(type), pos); }

private:
    uint32_t m_lastId = 5000;
};

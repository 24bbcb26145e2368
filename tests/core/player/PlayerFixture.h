/// The core with the local player standing in the village.
#pragma once

#include "base/container/ByteWriter.h"
#include "base/state/GameState.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/item/KItemSet.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "tests/support/TestData.h"
#include "tests/support/core/CoreFixture.h"

class PlayerFixture : public CoreFixture {
protected:
    using Texts = std::vector<std::string>;

    void SetUp() override
    {
        CoreFixture::SetUp();
        EnterWorld().m_Camp = camp_free;
        m_bIsPlayerInGame = true;
    }

    /// What was sent since the last call, in hexadecimal, with a blank between two messages.
    std::string Sent()
    {
        std::string text;
        for (const Bytes& message : TakeSent())
            text += (text.empty() ? "" : " ") + ToHex(message);
        return text;
    }

    static KNpc& AddPlayer(std::string_view name, uint32_t dwID, int dx = 64)
    {
        KNpc& other = AddNpc(PLAYER_MALE_NPCTEMPLATEID, dwID, dx, 0);
        other.Name = name;
        return other;
    }

    /// Gives the player a one-cell item, and answers its slot.
    int Give(uint32_t dwID, ItemPos pos)
    {
        KItem item;
        item.m_CommonAttrib.nItemGenre = item_task;
        item.m_CommonAttrib.nWidth = item.m_CommonAttrib.nHeight = 1;
        const int nIdx = ItemSet.Add(item);
        Item[nIdx].m_dwID = dwID;
        EXPECT_NE(m_me.m_ItemList.Add(nIdx, pos.nPlace, pos.nX, pos.nY), 0);
        return nIdx;
    }

    KPlayer& m_me = LocalPlayer();
};

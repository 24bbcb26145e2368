/// A test in the game with the storage, shop and trade windows: the server's messages go in, the requests that the
/// windows make come out as the bytes that the server would get.
#pragma once

#include "core/npc/NpcDefs.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/PlayerStateRecords.h"
#include "testbed/sample/SampleItems.h"
#include "tests/support/ui/UiFixture.h"
#include "widgets/control/KWndEdit.h"

class TradeFixture : public UiFixture {
protected:
    using UiFixture::UiFixture;

    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        Beat(3);
        TakeSent();
    }

    static void GiveItem(uint32_t id, const testbed::SampleItem& item, ITEM_POSITION place, int x, int y, int count = 1)
    {
        FeedRecord(ITEM_SYNC{.m_ID = id,
                             .m_Genre = static_cast<int16_t>(item.genre),
                             .m_Detail = static_cast<int16_t>(item.detail),
                             .m_Particur = static_cast<int16_t>(item.particular),
                             .m_Series = 0,
                             .m_Level = static_cast<uint8_t>(item.level),
                             .m_btPlace = static_cast<uint8_t>(place),
                             .m_btX = static_cast<uint8_t>(x),
                             .m_btY = static_cast<uint8_t>(y),
                             .m_Count = static_cast<int16_t>(count),
                             .m_Durability = 30});
    }

    static void SetPurse(int nBag, int nBox = 0, int nCoins = 0, int nLockedCoins = 0)
    {
        FeedRecord(
            PLAYER_MONEY_SYNC{.m_nMoney1 = nBag, .m_nMoney2 = nBox, .m_nCoin = nCoins, .m_nCoinLock = nLockedCoins});
    }

    /// What the server says the player is busy with, a PLAYER_MENU_STATE, out of fight mode.
    static void SetMenuState(int nState)
    {
        FeedRecord(CURPLAYER_NORMAL_SYNC{.m_shLife = 100, .m_btTeamData = static_cast<uint8_t>(nState << 4)});
    }

    /// As the player's typing would leave it.
    static void Type(KWndEdit& edit, std::string_view text)
    {
        edit.SetText(text);
        edit.GetParentWnd()->WndProc(WND_N_EDIT_CHANGE, ToParam(&edit), 0, 0);
    }

    static void Click(KWndWindow& button)
    {
        button.GetParentWnd()->WndProc(WND_N_BUTTON_CLICK, ToParam(&button), 0, 0);
    }

    /// The item's pool slot, by the server's id.
    static uint32_t SlotOf(uint32_t id);

    static Bytes Le32(uint32_t value)
    {
        return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                static_cast<uint8_t>(value >> 24)};
    }
    template <class... Parts>
    static Bytes Join(Parts&&... parts)
    {
        Bytes whole;
        (whole.insert(whole.end(), std::begin(parts), std::end(parts)), ...);
        return whole;
    }
};

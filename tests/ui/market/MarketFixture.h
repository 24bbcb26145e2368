/// A test in the game with the real core, whose server is the test: it says what a market, shop or stall server says
/// and reads what the windows send.
#pragma once

#include "base/container/ByteWriter.h"
#include "core/item/KItemSet.h"
#include "core/shell/MarketRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/WindowRequests.h"
#include "tests/support/ui/UiFixture.h"

class MarketFixture : public UiFixture {
protected:
    using UiFixture::UiFixture;

    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        Beat(10);
        TakeSent();
    }

    /// A script action of that kind, carrying the content.
    static void Say(UIInfo ui, ByteSpan content)
    {
        const PLAYER_SCRIPTACTION_SYNC head{
            .m_wProtocolLong = static_cast<uint16_t>(sizeof(PLAYER_SCRIPTACTION_SYNC) + content.size() - 1),
            .m_bUIId = ui,
            .m_nBufferLen = static_cast<int32_t>(content.size())};
        Bytes message(RecordBytes(head).begin(), RecordBytes(head).end());
        message.insert(message.end(), content.begin(), content.end());
        Feed(message);
    }

    /// The whole messages of that id since the last call.
    std::vector<Bytes> TakeSentOf(uint8_t id)
    {
        std::vector<Bytes> sent = TakeSent();
        std::erase_if(sent, [id](const Bytes& message) { return message.empty() || message[0] != id; });
        return sent;
    }

    /// The requests of one kind among what was sent since the last call.
    template <class Request>
    std::vector<Request> TakeRequests(uint8_t id)
    {
        std::vector<Request> requests;
        for (const Bytes& message : TakeSent()) {
            if (message.size() == sizeof(Request) && message[0] == id)
                requests.push_back(*ByteReader(message).Peek<Request>());
        }
        return requests;
    }
    std::vector<MKT_UI_C2S> TakeMarket() { return TakeRequests<MKT_UI_C2S>(c2s_marketcmd); }
    std::vector<LGS_UI_C2S> TakeShop() { return TakeRequests<LGS_UI_C2S>(c2s_limitshopcmd); }

    /// A record of a sample item that the core can show.
    static PostMsgItem Sword(int nLevel = 1, int nCount = 1)
    {
        PostMsgItem item;
        item.nItemGenre = 0;
        item.nLevel = static_cast<uint8_t>(nLevel);
        item.nCount = static_cast<int16_t>(nCount);
        item.nDurability = 30;
        return item;
    }

    /// A market page message.
    static Bytes MarketPage(const MKT_UI_PAGE& head, const std::vector<MKT_UI_ROW>& rows)
    {
        ByteWriter message;
        message.Write(head);
        for (const MKT_UI_ROW& row : rows)
            message.Write(row).Write(Sword());
        return message.Take();
    }

    static MKT_UI_ROW Row(int64_t nId, uint32_t uPrice, uint8_t byCurrency = ct_cur_van, uint32_t uSeconds = 7200)
    {
        return {.nListingId = nId, .dwPrice = uPrice, .dwSeconds = uSeconds, .byCurrency = byCurrency};
    }

    static int PoolCount() { return ItemSet.GetCount(); }
};

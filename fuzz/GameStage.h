// The running game for the fuzzers of server messages: the real core and windows on the sample content, with the
// player in the sample village, kept from one input to the next.
#pragma once

#include "core/player/KPlayer.h"
#include "fuzz/FuzzStage.h"
#include "net/login/KLoginLogic.h"
#include "net/protocol/ProtocolSize.h"
#include "tests/support/ui/UiFixture.h"

struct GameStage : UiFixture {
    GameStage()
    {
        UiFixture::SetUp();
        EnterGame();
    }
    void TestBody() override {}

    /// An input may well take the player out of the world; the next one finds him back in the village.
    void Refresh()
    {
        if (Player[1].m_nIndex <= 0 || g_bDisconnect)
            EnterGame();
        ClearRecords();
    }

    /// Feeds the messages that lie back to back in `bytes`, up to the first that is unknown or cut short, and at most
    /// `nMost` of them; answers how many bytes they took.
    static size_t FeedMessages(ByteSpan bytes, int nMost)
    {
        size_t used = 0;
        for (int nMessages = 0; used < bytes.size() && nMessages < nMost; ++nMessages) {
            const size_t length = g_MeasureMessage(bytes.subspan(used));
            if (length == 0)
                break;
            Feed(bytes.subspan(used, length));
            used += length;
        }
        return used;
    }

    using UiFixture::Beat;
    using UiFixture::CenterOf;
    using UiFixture::Drag;
    using UiFixture::Tap;
    using UiFixture::TypeText;
};

// Game messages from outside, as a server sends them back to back, into the running core with its windows open in the
// sample village; then game ticks and a paint of the world and the windows.
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "fuzz/FuzzStage.h"
#include "net/login/KLoginLogic.h"
#include "net/protocol/ProtocolSize.h"
#include "tests/support/ui/UiFixture.h"

namespace {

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

    using UiFixture::Beat;
    using UiFixture::Feed;
};

constexpr int kMaxMessages = 256;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GameStage& stage = Stage<GameStage>();
    stage.Refresh();
    ByteSpan rest = FuzzBytes(data, size);
    for (int nMessages = 0; !rest.empty() && nMessages < kMaxMessages; ++nMessages) {
        const size_t length = g_MeasureMessage(rest);
        if (length == 0)
            break;
        stage.Feed(rest.first(length));
        rest = rest.subspan(length);
    }
    stage.Beat(2);
    stage.Beat(1, true);
    return 0;
}

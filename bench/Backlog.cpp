// backlog-growth: a backlog of small frames cut from the receive buffer, decoded and walked message by message, at
// 480 KiB against 60 KiB. The connection is real, on loopback; the bytes are handed to it as its reader would.
#include "bench/Bench.h"
#include "net/protocol/NpcRecords.h"
#include "net/protocol/ProtocolSize.h"
#include "net/transport/FrameCoder.h"
#include "net/transport/GameClient.h"
#include "testbed/server/WorldMessages.h"
#include "tests/support/net/RawPeer.h"

#include <thread>

namespace bench {
namespace {

constexpr uint32_t kServerKey = 0x5EED1234;
/// What one read of the socket takes at most.
constexpr size_t kReadSize = 4096;

/// Frames of three movements each, coded with `key` from where it stands, up to `size` bytes.
Bytes MakeBacklog(size_t size, uint32_t& key)
{
    Bytes backlog;
    uint32_t id = 1;
    for (;;) {
        Bytes payload;
        for (int i = 0; i < 3; ++i, ++id) {
            const Bytes move = testbed::MoveNpc(id, {1000 + static_cast<int>(id % 500), 2000}, id % 2 == 0);
            payload.insert(payload.end(), move.begin(), move.end());
        }
        if (backlog.size() + FRAME_HEADER_SIZE + payload.size() > size)
            return backlog;
        DQF_DecodeEncode(payload, key);
        const auto length = static_cast<uint16_t>(FRAME_HEADER_SIZE + payload.size());
        backlog.push_back(static_cast<uint8_t>(length));
        backlog.push_back(static_cast<uint8_t>(length >> 8));
        backlog.insert(backlog.end(), payload.begin(), payload.end());
    }
}

struct Link {
    RawPeer peer;
    CGameClient client{CGameClient::GAME_SERVER_SOCKET};
    uint32_t key = kServerKey;

    Link()
    {
        g_InitProtocol();
        client.GameServerBeginConnect("127.0.0.1", peer.Port());
        peer.Accept();
        KEY_RECORD record{.wLen = sizeof(KEY_RECORD)};
        record.AccountBegin.ProtocolType = s2c_accountbegin;
        record.AccountBegin.ServerKey = ~kServerKey;
        record.AccountBegin.ClientKey = ~0x600DF00Du;
        peer.Write(RecordBytes(record));
        while (client.GameServerPollConnect() == ConnectProgress::Running)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

void MeasureBacklog(const std::string& name, size_t size)
{
    Measure(
        name,
        [size](benchmark::State& state) {
            static Link link;
            if (!link.client.IsUp()) {
                state.SkipWithError("the connection did not come up");
                return;
            }
            size_t messages = 0;
            // Made and let go of while the clock is paused: handing a large buffer back to the system is the
            // benchmark's own work, not the connection's.
            Bytes backlog;
            for (auto _ : state) {
                state.PauseTiming();
                backlog = MakeBacklog(size, link.key);
                state.ResumeTiming();
                for (ByteSpan rest = backlog; !rest.empty();) {
                    const size_t count = std::min(rest.size(), kReadSize);
                    link.client.ReadCompleted(rest.first(count));
                    rest = rest.subspan(count);
                }
                messages = 0;
                for (ByteSpan payload = link.client.GetPackFromServer(); !payload.empty();
                     payload = link.client.GetPackFromServer()) {
                    for (size_t length = g_MeasureMessage(payload); length > 0; length = g_MeasureMessage(payload)) {
                        benchmark::DoNotOptimize(payload[0]);
                        payload = payload.subspan(length);
                        ++messages;
                    }
                }
            }
            if (messages == 0)
                state.SkipWithError("no message was walked");
            state.counters["messages"] = static_cast<double>(messages);
        },
        Clock::Thread);
}

} // namespace

void BacklogGroup()
{
    MeasureBacklog("backlog-growth/480KiB", 480 * 1024);
    MeasureBacklog("backlog-growth/60KiB", 60 * 1024);
    RatioRow("backlog-growth", "backlog-growth/480KiB", "backlog-growth/60KiB", 10);
}

} // namespace bench

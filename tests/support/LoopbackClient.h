/// The client's network layer against the loopback servers. One of these to a test.
///
/// LoopbackClient only starts the servers and puts the server list ahead of any other, for a test that drives the login
/// itself.
/// GameLink has logged in already, for a test of what the game sends and receives:
///
///     GameLink link;
///     SendClientCmdSit(true);
///     EXPECT_THAT(link.TakeSentHex(), ElementsAre("7a01"));
///     link.Feed(NPC_SIT_SYNC{.ID = 7});  // reaches the sink that g_LoginLogic.SetMessageSink was given
#pragma once

#include "net/login/KLoginLogic.h"
#include "testbed/server/LoopbackServers.h"
#include "tests/support/ScratchStore.h"

/// Makes `text` the server list, as a loose asset. A mounted archive that has one wins over it.
void WriteServerList(const ScratchFolder& folder, std::string_view text);

/// Waits in real time, for at most 20 seconds, without running the network tick. False when the time ran out.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);
/// The same while running the network tick.
[[nodiscard]] bool TickUntil(const std::function<bool()>& condition);
[[nodiscard]] bool TickUntilStatus(LOGIN_LOGIC_STATUS status);

class LoopbackClient {
public:
    static constexpr const char* kAccount = "tester";
    static constexpr const char* kPassword = "secret";
    static constexpr const char* kRole = "Hero";

    LoopbackClient();
    /// Ends the client's connections and their threads.
    ~LoopbackClient();

    /// Creates kRole and logs in with it as an automatic login does, which opens no window, until the game server has
    /// taken the ticket. The status is then LL_S_ENTERING_GAME, unless a world on the server and a core carry it on.
    /// Throws when that fails.
    void EnterGameServer();

    ScratchStore folder;
    testbed::LoopbackServers servers;
};

class GameLink : public LoopbackClient {
public:
    /// With `bStartGame` the status is LL_S_IN_GAME; without, the core's own start of the game is left to set it.
    explicit GameLink(bool bStartGame = true);
    ~GameLink();

    /// The messages that were sent to the game server since the last call, in order. It waits for all of them.
    std::vector<Bytes> TakeSent();
    std::vector<std::string> TakeSentHex();
    /// The one message that was sent since the last call. Anything else fails the test.
    template <PlainRecord Record>
    Record TakeSentRecord()
    {
        return ByteReader(TakeOnlyMessage(sizeof(Record))).ReadPadded<Record>();
    }

    /// Handles one message now, as if the network tick had met it; no watchdog runs. A game message whose length
    /// disagrees with the size table fails the test. As on a real connection, s2c_syncend must follow a world.
    void FeedBytes(ByteSpan message);
    template <PlainRecord Record>
    void Feed(const Record& record)
    {
        static_assert(alignof(Record) == 1, "not a packed wire record; for bytes use FeedBytes");
        FeedBytes(RecordBytes(record));
    }

private:
    Bytes TakeOnlyMessage(size_t size);

    // Guarded by the game server's lock.
    std::vector<Bytes> m_Sent;
    bool m_bMarkerSeen = false;
};

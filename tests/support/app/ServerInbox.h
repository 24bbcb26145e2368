/// What a loopback frame server receives, kept for a test to look at: one message each, id byte first. It watches from
/// its making to its end; the server's lock guards it.
///
///     ServerInbox inbox(m_servers.login.game.Link());
///     ...
///     const auto runs = inbox.Take<NPC_RUN_COMMAND>();
#pragma once

#include "base/container/ByteReader.h"
#include "testbed/server/FrameServer.h"

#include <algorithm>
#include <vector>

class ServerInbox {
public:
    explicit ServerInbox(testbed::FrameServer& server) : m_Server(server)
    {
        m_Server.SetInterceptor([this](testbed::Session&, ByteSpan message) {
            m_Messages.emplace_back(message.begin(), message.end());
            return false;
        });
    }
    ~ServerInbox() { m_Server.SetInterceptor({}); }
    ServerInbox(const ServerInbox&) = delete;
    ServerInbox& operator=(const ServerInbox&) = delete;

    /// The records of this kind received since the last look; the other messages are kept.
    template <class Record>
    std::vector<Record> Take()
    {
        std::vector<Record> records;
        for (const Bytes& message : TakeId(Record{}.ProtocolType))
            records.push_back(ByteReader(message).ReadPadded<Record>());
        return records;
    }
    /// The messages of this id received since the last look.
    std::vector<Bytes> TakeId(uint8_t id)
    {
        return m_Server.Locked([&] {
            std::vector<Bytes> taken;
            std::erase_if(m_Messages, [&](Bytes& message) {
                if (message.front() != id)
                    return false;
                taken.push_back(std::move(message));
                return true;
            });
            return taken;
        });
    }
    void Forget()
    {
        m_Server.Locked([this] { m_Messages.clear(); });
    }

private:
    testbed::FrameServer& m_Server;
    std::vector<Bytes> m_Messages;
};

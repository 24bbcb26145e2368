/// A second whole client in a process of its own (orvo-peer), logged in through the same loopback servers as the
/// test's own client: the test tells it what its player does, line by line, and steps its own client while it waits.
/// The process ends with the object, however the test ends.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

class PeerClient {
public:
    /// Starts it on an empty data folder of its own, updating from `updateUrl`.
    explicit PeerClient(const std::string& updateUrl);
    ~PeerClient();
    PeerClient(const PeerClient&) = delete;
    PeerClient& operator=(const PeerClient&) = delete;

    struct Answer {
        bool bOk = false;
        std::string text; ///< What it found, or why it failed.
    };
    /// Sends the command, its fields apart by tabs, and steps this process's client until the answer comes; one that
    /// never comes, or a process that died, is a failure.
    Answer Do(const std::vector<std::string>& command)
    {
        return Send(command) ? Await() : Answer{false, "the peer is gone"};
    }
    /// Sends the command and returns at once, so that this process's player acts while the peer's does: Await takes
    /// the answers in the order of the commands. False when the peer is gone.
    bool Send(const std::vector<std::string>& command);
    /// Steps this process's client until the answer to the oldest command not yet awaited comes, as Do.
    Answer Await();
    /// The answer to the oldest command not yet awaited, if it has come, without stepping: for a test that steps its
    /// own client meanwhile. A peer that died answers a failure.
    std::optional<Answer> Poll();

private:
    pid_t m_Pid = -1;
    int m_In = -1;  ///< Its standard input.
    int m_Out = -1; ///< Its answers.
    std::string m_Pending;
    bool m_bGone = false;
};

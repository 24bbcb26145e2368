/// The thread that reads the gateway's port from the server list and starts the connect that the player asked for.
/// The engine thread starts it.
#pragma once

#include "net/transport/Thread.h"

#include <atomic>

class KConnectThread final : private CThread {
public:
    ~KConnectThread() override { ClearUp(); }

    /// Does nothing while the thread runs.
    void StartUp();
    /// Waits for the thread, which always runs to its end.
    void ClearUp() { JoinThread(); }

private:
    int Run() override;

    std::atomic<bool> m_bRunning = false;
};

extern KConnectThread g_cConnectThread;

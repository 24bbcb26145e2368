/// The TCP client under every game connection: it connects and takes the server's key record on a short-lived connect
/// thread, reads on its own reader thread, and writes on the caller's.
/// One thread at a time owns the object and calls its public operations. The hooks run on whichever thread opens or
/// closes the socket, under the socket's lock; ReadCompleted runs on the reader thread.
#pragma once

#include "net/transport/FrameCoder.h"
#include "net/transport/IOBuffer.h"
#include "net/transport/Socket.h"
#include "net/transport/Thread.h"

#include <atomic>

enum class ConnectProgress { Running = -1, Failed = 0, Connected = 1 };

/// Decides when read errors have become a lost connection: at the third within three seconds.
class ReadErrorWindow {
public:
    /// True when the connection should be closed.
    bool Count(std::chrono::steady_clock::time_point now);
    void Reset() { m_readErrStreak = 0; }

private:
    int m_readErrStreak = 0;
    std::chrono::steady_clock::time_point m_windowStart;
};

class CSocketClient : protected CThread, protected CIOBuffer::Allocator {
public:
    enum class ErrorStatus { TryAgain = 1, ConnectionLost = 2, Other = 3 };

    CSocketClient(size_t maxFreeBuffers, size_t bufferSize, int nSocketNo);
    /// Blocks until both threads have ended. A derived class calls StopAndJoin in its own destructor.
    ~CSocketClient() override;

    /// Only remembers where to connect; `address` is dotted IPv4 text.
    void Connect(std::string_view address, uint16_t port);
    /// How long a connect waits for the first byte of the key record. Set it before the connect begins.
    void SetCipherSilentSec(int nSeconds) { m_cipherSilentSec = nSeconds; }

    /// False while another connect runs, or when there is no socket to be had.
    bool BeginStartConnections();
    /// Reports a connect's success once; with no connect to report on it answers Failed.
    ConnectProgress PollStartConnections();
    /// The blocking form of the two above.
    bool StartConnections();

    /// Closes the socket and asks both threads to end.
    void StopConnections();
    /// Asks both threads to end and returns at once.
    void RequestTeardown();
    /// Cancels a running connect and waits for its thread.
    void WaitForAsyncStartToComplete();
    void WaitForThreadExit() { JoinThread(); }
    void InitiateShutdown();
    /// Waits for the reader; unless `bKeepSocket`, closes the socket first.
    void WaitForShutdownToComplete(bool bKeepSocket);
    void setBreakTheead(bool bBreak) { m_breakThead = bBreak; }

    /// Sends every byte; fails on an error or when the socket stays full for about 50 ms.
    bool Write(std::span<const uint8_t> bytes);
    void ReleaseBuffers() { Flush(); }
    /// Classifies the calling thread's last socket error.
    static ErrorStatus _get_error_status();

protected:
    int Run() override;
    virtual CSocket CreateConnectionSocket(std::string_view address, uint16_t port);
    virtual void OnStartConnections() {}
    virtual void OnStopConnections() {}
    virtual void OnShutdownInitiated() {}
    virtual void ReadCompleted(std::span<const uint8_t> bytes) = 0;
    /// While true, the reader leaves arriving bytes in the socket.
    virtual bool IsReadSuspended() const { return false; }

    /// Closes the socket but leaves the reader running; it idles until it is asked to end.
    void CloseConnectionFromReadThread();
    void StopAndJoin();
    bool IsKeyed() const { return m_uKeyMode == 0; }

    const int m_SocketNo;
    // Written by the connect thread before IsKeyed turns true; from then on they are the owner's.
    uint32_t m_uServerKey = 0;
    uint32_t m_uClientKey = 0;

private:
    enum class StartState { Idle, Running, Succeeded, Failed };
    /// Shared, so that a handle is not closed, and its number reused, while another thread still waits on it.
    using SharedSocket = std::shared_ptr<const CSocket>;

    SharedSocket GetSocket();
    bool DropSocket();
    void JoinConnectThread();

    void RunConnect(const SharedSocket& pSocket);
    bool WaitAndVerifyCipher(const CSocket& socket);
    bool ReceiveKeyRecord(const CSocket& socket, std::span<uint8_t> record) const;
    CSocket::Readiness WaitInSlices(const CSocket& socket, bool bForWrite, std::chrono::milliseconds budget) const;
    void OnRead(const CSocket& socket);

    CCriticalSection m_criticalSection_s; ///< Guards m_connectSocket.
    SharedSocket m_connectSocket;
    std::string m_address;
    uint16_t m_port = 0;
    int m_cipherSilentSec = 1;
    ReadErrorWindow m_readErrors;

    std::atomic<uint32_t> m_uKeyMode = 1;
    std::atomic<bool> m_breakThead = false;
    std::atomic<bool> m_asyncStartCancel = false;
    std::atomic<StartState> m_asyncStartState = StartState::Idle;
    std::thread m_asyncStartThread;
};

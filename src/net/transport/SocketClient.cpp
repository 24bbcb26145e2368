/*
 * Carries one TCP connection from connect to teardown. BeginStartConnections opens the socket and
 * starts the connect thread, which waits for writability, takes the key record, and then publishes
 * success or drops the socket; PollStartConnections collects the outcome. The reader works on its
 * own copy of the socket pointer and hands bytes to ReadCompleted, while Write sends on the
 * caller's thread. Closing shuts the socket down under the lock, which wakes waiting threads, and
 * the stop flags end their loops. The threads are joined outside the lock, because the connect
 * thread needs it to finish.
 */
#include "net/transport/SocketClient.h"

#include "net/protocol/ProtocolIds.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <system_error>
#include <utility>

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int KEEP_ALIVE_IDLE_SEC = 30;
constexpr int KEEP_ALIVE_INTERVAL_SEC = 5;
constexpr int KEEP_ALIVE_PROBES = 3;
constexpr int USER_TIMEOUT_MS = 25000;

constexpr auto CONNECT_BUDGET = 5000ms;
constexpr auto CONNECT_SLICE = 200ms;
constexpr auto KEY_RECORD_WINDOW = 5000ms;

constexpr auto READ_SLICE = 100ms;
constexpr auto READ_PAUSE = 30ms;
constexpr auto READ_ERROR_WINDOW = 3000ms;
constexpr int READ_ERROR_LIMIT = 3;

constexpr auto WRITE_RETRY_DELAY = 1ms;
constexpr int WRITE_RETRY_LIMIT = 50;

/// Bounds the reader's use of the processor, both when it has nothing to do and when data floods in.
class ReadPacer {
public:
    void AfterIdlePass()
    {
        if (++m_uIdlePasses % 2 == 0)
            std::this_thread::sleep_for(READ_PAUSE);
    }

    void AfterRead()
    {
        // A read that follows another within 30 ms pauses, and the one after a pause does not.
        // When data floods in, every second read is thus followed by a sleep: reads at 0 and 10 ms
        // pause after the second, and the read at about 40 ms starts a new pair.
        const auto now = SteadyClock::now();
        const bool bPause = m_bBurstBegun && now - m_lastRead < READ_PAUSE;
        m_bBurstBegun = !bPause;
        m_lastRead = now;
        if (bPause)
            std::this_thread::sleep_for(READ_PAUSE);
    }

private:
    unsigned m_uIdlePasses = 0;
    bool m_bBurstBegun = false;
    SteadyClock::time_point m_lastRead;
};

} // namespace

// The window starts at the first error and does not slide. Errors at 0, 1 and 2 s reach the limit;
// with errors at 0, 1 and 3.5 s the last one opens a new window as number one.
bool ReadErrorWindow::Count(SteadyClock::time_point now)
{
    if (m_readErrStreak == 0 || now - m_windowStart > READ_ERROR_WINDOW) {
        m_readErrStreak = 0;
        m_windowStart = now;
    }
    return ++m_readErrStreak >= READ_ERROR_LIMIT;
}

CSocketClient::CSocketClient(size_t maxFreeBuffers, size_t bufferSize, int nSocketNo)
    : Allocator(bufferSize, maxFreeBuffers), m_SocketNo(nSocketNo)
{
}

CSocketClient::~CSocketClient()
{
    StopAndJoin();
}

void CSocketClient::Connect(std::string_view address, uint16_t port)
{
    m_address = address;
    m_port = port;
}

CSocket CSocketClient::CreateConnectionSocket(std::string_view address, uint16_t port)
{
    CSocket socket = CSocket::CreateStream();
    if (!socket.IsOpen())
        return socket;
    socket.SetOption(SOL_SOCKET, SO_KEEPALIVE, 1);
    socket.SetOption(IPPROTO_TCP, TCP_KEEPIDLE, KEEP_ALIVE_IDLE_SEC);
    socket.SetOption(IPPROTO_TCP, TCP_KEEPINTVL, KEEP_ALIVE_INTERVAL_SEC);
    socket.SetOption(IPPROTO_TCP, TCP_KEEPCNT, KEEP_ALIVE_PROBES);
    socket.SetOption(IPPROTO_TCP, TCP_USER_TIMEOUT, USER_TIMEOUT_MS);
    // A bad address or a connect that fails at once leaves the socket hung up, which the connect thread reports.
    if (const auto ip = ParseIPv4(address))
        socket.Connect({*ip, port});
    return socket;
}

bool CSocketClient::BeginStartConnections()
{
    if (m_asyncStartState == StartState::Running)
        return false;
    // Assigning to a std::thread that is still joinable ends the process, so a finished thread is
    // joined first, and before the lock, which it may still hold.
    JoinConnectThread();

    const CCriticalSection::Owner lock(m_criticalSection_s);
    DropSocket();
    CSocket socket = CreateConnectionSocket(m_address, m_port);
    if (!socket.IsOpen())
        return false;
    m_connectSocket = std::make_shared<const CSocket>(std::move(socket));
    // Set before the thread exists, because its first wait already reads the cancel flag.
    // m_breakThead is left as it is: while it is set, a new connect fails at that wait.
    m_asyncStartCancel = false;
    m_asyncStartState = StartState::Running;
    try {
        m_asyncStartThread = std::thread(&CSocketClient::RunConnect, this, m_connectSocket);
    } catch (const std::system_error&) {
        DropSocket();
        m_asyncStartState = StartState::Idle;
        return false;
    }
    return true;
}

ConnectProgress CSocketClient::PollStartConnections()
{
    if (m_asyncStartState == StartState::Running)
        return ConnectProgress::Running;
    JoinConnectThread();
    const bool bConnected = m_asyncStartState.exchange(StartState::Idle) == StartState::Succeeded;
    return bConnected ? ConnectProgress::Connected : ConnectProgress::Failed;
}

bool CSocketClient::StartConnections()
{
    if (!BeginStartConnections())
        return false;
    JoinConnectThread();
    return PollStartConnections() == ConnectProgress::Connected;
}

void CSocketClient::RunConnect(const SharedSocket& pSocket)
{
    const bool bKeyed = WaitAndVerifyCipher(*pSocket);

    const CCriticalSection::Owner lock(m_criticalSection_s);
    // The waiting ran without the lock, so a stop may have come meanwhile; the cancel flag and the
    // pointer are therefore checked here. The state changes after the hook, so a poll that answers
    // Connected means that OnStartConnections has returned. The failing branch does not call
    // OnStopConnections.
    if (bKeyed && !m_asyncStartCancel && m_connectSocket) {
        OnStartConnections();
        m_asyncStartState = StartState::Succeeded;
    } else {
        DropSocket();
        m_asyncStartState = StartState::Failed;
    }
}

bool CSocketClient::WaitAndVerifyCipher(const CSocket& socket)
{
    const CSocket::Readiness state = WaitInSlices(socket, true, CONNECT_BUDGET);
    if (!state.bReady || state.bFailed || state.bHungUp || socket.GetPendingError() != 0)
        return false;

    std::array<uint8_t, sizeof(KEY_RECORD)> bytes{};
    if (!ReceiveKeyRecord(socket, bytes))
        return false;
    const ACCOUNT_BEGIN record = std::bit_cast<KEY_RECORD>(bytes).AccountBegin;
    if (record.ProtocolType != s2c_accountbegin || record.Mode != 0)
        return false;
    m_uServerKey = ~record.ServerKey;
    m_uClientKey = ~record.ClientKey;
    // Stored last: IsKeyed turns true through this atomic, so a thread that sees it also sees both
    // keys.
    m_uKeyMode = 0;
    return true;
}

bool CSocketClient::ReceiveKeyRecord(const CSocket& socket, std::span<uint8_t> record) const
{
    size_t received = 0;
    bool bSilenceForgiven = false;
    while (received < record.size()) {
        // Each wait gets a full window. Before the first byte one silent window is the end; after
        // it the second one is, even if bytes arrived between the two.
        const auto window = received == 0 ? m_cipherSilentSec * 1000ms : KEY_RECORD_WINDOW;
        const CSocket::Readiness state = WaitInSlices(socket, false, window);
        if (state.bFailed || state.bHungUp)
            return false;
        if (state.TimedOut()) {
            // A server that has begun to speak may fall silent for one window, once.
            if (received == 0 || std::exchange(bSilenceForgiven, true))
                return false;
            continue;
        }
        const CSocket::Transfer read = socket.Receive(record.subspan(received));
        if (read.count == 0 && !read.WouldBlock())
            return false;
        received += read.count;
    }
    return true;
}

CSocket::Readiness CSocketClient::WaitInSlices(const CSocket& socket, bool bForWrite,
                                               std::chrono::milliseconds budget) const
{
    const auto deadline = SteadyClock::now() + budget;
    while (!m_asyncStartCancel && !m_breakThead) {
        // Rounding up keeps a rest of 0.4 ms from becoming a poll of 0 ms that spins. A budget of
        // 500 ms gives slices of about 200, 200 and 100 ms.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (left <= 0ms)
            return {};
        const auto slice = std::min(left, CONNECT_SLICE);
        const CSocket::Readiness state = bForWrite ? socket.WaitWritable(slice) : socket.WaitReadable(slice);
        if (!state.TimedOut())
            return state;
    }
    return {.bFailed = true};
}

int CSocketClient::Run()
{
    ReadPacer pacer;
    while (!m_breakThead) {
        const SharedSocket pSocket = IsReadSuspended() ? nullptr : GetSocket();
        if (!pSocket) {
            pacer.AfterIdlePass();
            continue;
        }
        const CSocket::Readiness state = pSocket->WaitReadable(READ_SLICE);
        // The socket may have been closed or replaced during the wait, and an outdated one is not
        // read. A hang-up or an error goes on to OnRead, where recv tells what happened.
        if (state.TimedOut() || m_breakThead || pSocket != GetSocket())
            continue;
        OnRead(*pSocket);
        if (state.bReady)
            pacer.AfterRead();
        else
            pacer.AfterIdlePass();
    }
    return 0;
}

void CSocketClient::OnRead(const CSocket& socket)
{
    const CIOBuffer::Ptr pBuffer = Allocate();
    const CSocket::Transfer read = socket.Receive(pBuffer->Free());
    if (read.count > 0) {
        m_readErrors.Reset();
        pBuffer->Use(read.count);
        ReadCompleted(pBuffer->Used());
        return;
    }
    // No bytes and no error is an orderly close and ends the connection at once. Other errors have
    // to add up in m_readErrors, and a would-block counts for nothing.
    const bool bPeerClosed = read.nError == 0;
    if (bPeerClosed || (!read.WouldBlock() && m_readErrors.Count(SteadyClock::now())))
        CloseConnectionFromReadThread();
}

bool CSocketClient::Write(std::span<const uint8_t> bytes)
{
    const SharedSocket pSocket = GetSocket();
    if (bytes.empty() || !pSocket)
        return false;
    int nStalls = 0;
    while (!bytes.empty()) {
        const CSocket::Transfer sent = pSocket->Send(bytes);
        if (sent.count > 0) {
            bytes = bytes.subspan(sent.count);
            nStalls = 0;
            continue;
        }
        // Counts stalls in a row: progress resets the count, and the 51st stall fails after 50
        // sleeps of 1 ms. By then part of the bytes may be on their way, so a caller cannot simply
        // send the whole again.
        if ((sent.nError != 0 && !sent.WouldBlock()) || ++nStalls > WRITE_RETRY_LIMIT)
            return false;
        std::this_thread::sleep_for(WRITE_RETRY_DELAY);
    }
    return true;
}

void CSocketClient::StopConnections()
{
    RequestTeardown();
    CloseConnectionFromReadThread();
}

void CSocketClient::CloseConnectionFromReadThread()
{
    const CCriticalSection::Owner lock(m_criticalSection_s);
    // DropSocket is true for one caller per socket, so OnStopConnections runs once even when the
    // reader and the owner close together.
    if (DropSocket())
        OnStopConnections();
}

void CSocketClient::RequestTeardown()
{
    m_breakThead = true;
    m_asyncStartCancel = true;
}

void CSocketClient::WaitForAsyncStartToComplete()
{
    m_asyncStartCancel = true;
    JoinConnectThread();
    m_asyncStartState = StartState::Idle;
}

void CSocketClient::InitiateShutdown()
{
    StopConnections();
    OnShutdownInitiated();
}

void CSocketClient::WaitForShutdownToComplete(bool bKeepSocket)
{
    if (bKeepSocket)
        m_breakThead = true;
    else
        InitiateShutdown();
    JoinThread();
}

// The stop comes first, since the joins rely on the flags and the shutdown to end both loops.
void CSocketClient::StopAndJoin()
{
    StopConnections();
    WaitForAsyncStartToComplete();
    JoinThread();
}

CSocketClient::ErrorStatus CSocketClient::_get_error_status()
{
    switch (errno) {
    case EAGAIN:
    case EINPROGRESS: return ErrorStatus::TryAgain;
    case ENETRESET:
    case ECONNABORTED:
    case ECONNRESET:
    case ENOTCONN:
    case ETIMEDOUT: return ErrorStatus::ConnectionLost;
    default: return ErrorStatus::Other;
    }
}

CSocketClient::SharedSocket CSocketClient::GetSocket()
{
    const CCriticalSection::Owner lock(m_criticalSection_s);
    return m_connectSocket;
}

/// The caller holds m_criticalSection_s. False when there was no socket.
bool CSocketClient::DropSocket()
{
    if (!m_connectSocket)
        return false;
    // Dropping this pointer does not close a handle that another thread still holds; the shutdown
    // is what ends that thread's wait.
    m_connectSocket->Shutdown(SHUT_RDWR);
    m_connectSocket.reset();
    return true;
}

void CSocketClient::JoinConnectThread()
{
    if (m_asyncStartThread.joinable())
        m_asyncStartThread.join();
}

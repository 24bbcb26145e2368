/*
 * Turns a byte stream into messages and back. The reader thread appends raw bytes to m_pRecvBuffer
 * through ReadCompleted, and GetPackFromServer cuts one frame a call from it and decodes a copy in
 * m_pReadBuffer. Each direction has its own key that steps with every coded payload, so frames
 * must be coded exactly once and in stream order. The start and stop callbacks publish the
 * connection's state to the shared atomics until it is retired.
 */
#include "net/transport/GameClient.h"

#include "base/container/ByteReader.h"
#include "host/device/Log.h"
#include "net/transport/Connections.h"

namespace {

constexpr size_t MAX_FREE_BUFFERS = 2;

/// For the gateway's reader, which must not look at g_pClient from its thread.
constinit std::atomic<bool> s_bGameServerUp = false;

} // namespace

// Both buffers come from m_theCacheAllocator, which the class declares before them, so it is built
// first and outlives them.
CGameClient::CGameClient(int nSocketNo)
    : CSocketClient(MAX_FREE_BUFFERS, FRAME_HEADER_SIZE + MAX_CLIENT_PAYLOAD, nSocketNo),
      m_theCacheAllocator(RECEIVE_CAPACITY, MAX_FREE_BUFFERS), m_pRecvBuffer(m_theCacheAllocator.Allocate()),
      m_pReadBuffer(m_theCacheAllocator.Allocate())
{
}

CGameClient::~CGameClient()
{
    // Set before the join, so that the stop callback leaves the shared flags alone. The join
    // belongs here because the reader calls overrides and uses members that no longer exist in the
    // base destructor.
    m_bRetired = true;
    StopAndJoin();
}

bool CGameClient::GameServerBeginConnect(std::string_view address, uint16_t port)
{
    Connect(address, port);
    return BeginStartConnections();
}

bool CGameClient::GameServerConnectTo(std::string_view address, uint16_t port)
{
    Connect(address, port);
    return StartConnections();
}

bool CGameClient::Startup()
{
    setBreakTheead(false);
    return Start();
}

bool CGameClient::SendPackToServer(std::span<uint8_t> message)
{
    if (message.empty() || !IsUp() || !IsKeyed())
        return false;
    if (message.size() > MAX_CLIENT_PAYLOAD) {
        host::LogWarning("[Net] message {} not sent: {} bytes do not fit a frame", message[0], message.size());
        return false;
    }
    // All refusals come before this point, because coding steps the key and a frame that never
    // left would put it out of step with the server's. A 10-byte message gives a 12-byte frame
    // whose uncoded header holds 12.
    const CIOBuffer::Ptr pFrame = Allocate();
    pFrame->AddData(RecordBytes(static_cast<uint16_t>(FRAME_HEADER_SIZE + message.size())));
    DQF_DecodeEncode(message, m_uClientKey);
    pFrame->AddData(message);
    if (Write(pFrame->Used()))
        return true;
    CloseConnectionFromReadThread();
    return false;
}

void CGameClient::ReadCompleted(std::span<const uint8_t> bytes)
{
    if (StoreReceived(bytes))
        return;
    host::LogWarning("[Net] the receive buffer overflowed; closing the connection");
    CloseConnectionFromReadThread();
}

bool CGameClient::StoreReceived(std::span<const uint8_t> bytes)
{
    const CCriticalSection::Owner lock(m_csReadAction);
    // With 500 KiB held, 300 of them handled, a 20 KiB read does not fit the 12 KiB left; dropping
    // the handled part leaves 200 KiB at the front. The offset returns to 0 because the front has
    // moved.
    if (bytes.size() > m_pRecvBuffer->Free().size())
        m_pRecvBuffer->RemoveBuffer(std::exchange(m_recvTaken, 0));
    return m_pRecvBuffer->AddData(bytes);
}

std::span<const uint8_t> CGameClient::GetPackFromServer()
{
    m_pReadBuffer->Empty();
    // Called once DecodeNextFrame has let go of m_csReadAction, so the wait inside Shutdown does
    // not hold up the reader on that lock.
    if (!DecodeNextFrame())
        Shutdown();
    return m_pReadBuffer->Used();
}

/// Leaves the payload of the next frame, if there is one, in m_pReadBuffer. False when the stream is beyond repair.
bool CGameClient::DecodeNextFrame()
{
    const CCriticalSection::Owner lock(m_csReadAction);
    ByteReader held(m_pRecvBuffer->Used().subspan(m_recvTaken));
    // One frame a call: a frame that is dropped answers nothing, and the rest waits for the next call.
    if (held.Remaining() >= GetMinimumMessageSize()) {
        const size_t length = GetMessageSize(held.Rest());
        // A length of 0 would never move the reader forward, so everything held is dropped.
        if (length == 0) {
            DropReceived();
            return held.Remaining() != RECEIVE_CAPACITY - 1;
        }
        const auto frame = held.ReadBytes(length);
        // A frame without a payload does not step the key.
        if (frame && length >= GetMinimumMessageSize() && IsKeyed()) {
            // The result needs no check: a 16-bit length allows at most 65533 payload bytes, and
            // the buffer, emptied by the caller, has room for 512 KiB.
            m_pReadBuffer->AddData(frame->subspan(FRAME_HEADER_SIZE));
            DQF_DecodeEncode(m_pReadBuffer->Used(), m_uServerKey);
        }
    }
    m_recvTaken += held.Position();
    if (held.AtEnd())
        DropReceived();
    return true;
}

// The caller must hold m_csReadAction, which is not recursive and so is not taken here.
void CGameClient::DropReceived()
{
    m_pRecvBuffer->Empty();
    m_recvTaken = 0;
}

void CGameClient::setBufferEmpty()
{
    const CCriticalSection::Owner lock(m_csReadAction);
    DropReceived();
    m_pReadBuffer->Empty();
}

void CGameClient::Retire()
{
    // Set before the teardown is requested, or the stop callback could stamp a lost connection. As
    // that callback then returns early, s_bGameServerUp has to be cleared here.
    m_bRetired = true;
    if (m_SocketNo == GAME_SERVER_SOCKET)
        s_bGameServerUp = false;
    RequestTeardown();
}

void CGameClient::Shutdown()
{
    StopConnections();
    WaitForAsyncStartToComplete();
}

void CGameClient::Cleanup(bool bKeepSocket)
{
    Shutdown();
    WaitForShutdownToComplete(bKeepSocket);
}

size_t CGameClient::GetMemoryUsage() const
{
    return Allocator::GetMemoryUsage() + m_theCacheAllocator.GetMemoryUsage();
}

size_t CGameClient::GetMessageSize(std::span<const uint8_t> bytes)
{
    return ByteReader(bytes).Peek<uint16_t>().value_or(0);
}

void CGameClient::OnStartConnections()
{
    m_bSocketUp = true;
    if (m_bRetired)
        return;
    s_uDisconnectTime = 0;
    if (m_SocketNo == GAME_SERVER_SOCKET)
        s_bGameServerUp = true;
}

void CGameClient::OnStopConnections()
{
    m_bSocketUp = false;
    if (m_bRetired)
        return;
    // The exchange succeeds only while no stamp stands, so the first loss keeps its time: after
    // one at 5000, another at 7000 changes nothing.
    uint32_t none = 0;
    s_uDisconnectTime.compare_exchange_strong(none, NetTick());
    if (m_SocketNo == GAME_SERVER_SOCKET)
        s_bGameServerUp = false;
}

bool CGameClient::IsReadSuspended() const
{
    return m_SocketNo == GATEWAY_SOCKET && s_bGameServerUp && m_bIsGameSevConnecting;
}

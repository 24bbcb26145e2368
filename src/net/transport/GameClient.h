/// One connection to the gateway or to a game server: the socket client plus the frame layer (see FrameCoder.h).
/// Bytes arrive on the reader thread; frames are taken and sent on the engine thread. A stopped connection is never
/// restarted, and destroying one waits for its threads, so the engine thread leaves that to RetireConnection.
#pragma once

#include "net/transport/SocketClient.h"

class CGameClient final : public CSocketClient {
public:
    static constexpr int GATEWAY_SOCKET = 0;
    static constexpr int GAME_SERVER_SOCKET = 1;
    /// The most received bytes that may wait for the engine thread; one more closes the connection.
    static constexpr size_t RECEIVE_CAPACITY = 512 * 1024;

    explicit CGameClient(int nSocketNo);
    ~CGameClient() override;

    /// Starts the connect and the key exchange; `address` is dotted IPv4 text.
    bool GameServerBeginConnect(std::string_view address, uint16_t port);
    ConnectProgress GameServerPollConnect() { return PollStartConnections(); }
    /// The blocking form of the two above.
    bool GameServerConnectTo(std::string_view address, uint16_t port);
    /// Starts the reader, once the connect has succeeded.
    bool Startup();

    /// Connected and keyed.
    bool IsUp() const { return m_bSocketUp; }

    /// Sends one message as one frame. The message is coded in place: the caller's bytes are changed.
    /// A failed write closes the connection, as the server could not decode anything after it.
    bool SendPackToServer(std::span<uint8_t> message);
    /// The payload of the next whole frame, or nothing. It lives until the next call, and no longer than the object.
    std::span<const uint8_t> GetPackFromServer();
    void ReadCompleted(std::span<const uint8_t> bytes) override;
    void setBufferEmpty();

    /// Asks the threads to end, and keeps the close that follows from being taken for a lost connection.
    void Retire();
    /// Stops the connection and waits for a running connect.
    void Shutdown();
    /// Shutdown, and waits for the reader too.
    void Cleanup(bool bKeepSocket);

    size_t GetMemoryUsage() const;
    /// The shortest frame that has a payload.
    static constexpr size_t GetMinimumMessageSize() { return FRAME_HEADER_SIZE + 1; }
    /// The length that the frame at the front of `bytes` claims; 0 until its header is there.
    static size_t GetMessageSize(std::span<const uint8_t> bytes);

private:
    void OnStartConnections() override;
    void OnStopConnections() override;
    bool IsReadSuspended() const override;

    bool StoreReceived(std::span<const uint8_t> bytes);
    bool DecodeNextFrame();
    void DropReceived();

    std::atomic<bool> m_bSocketUp = false;
    std::atomic<bool> m_bRetired = false;
    CIOBuffer::Allocator m_theCacheAllocator;
    CCriticalSection m_csReadAction; ///< Guards m_pRecvBuffer and m_recvTaken.
    CIOBuffer::Ptr m_pRecvBuffer;
    /// The bytes at the front of m_pRecvBuffer that were handled. They go only when their room is needed, which keeps
    /// the cutting of a backlog linear.
    size_t m_recvTaken = 0;
    CIOBuffer::Ptr m_pReadBuffer;
};

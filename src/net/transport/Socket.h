/// An owned IPv4 TCP socket. One thread may receive while another sends or shuts it down; nothing else is shared.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// An IPv4 address in network order, as it is written and as it travels.
using IPv4Address = std::array<uint8_t, 4>;

/// Dotted text only; there is no name lookup.
std::optional<IPv4Address> ParseIPv4(std::string_view text);
std::string FormatIPv4(const IPv4Address& address);

class CSocket {
public:
    static constexpr int INVALID_HANDLE = -1;

    struct InternetAddress {
        IPv4Address ip{};
        uint16_t port = 0;
    };

    /// What a wait saw. With nothing set, the time ran out.
    struct Readiness {
        bool bReady = false;
        bool bHungUp = false;
        bool bFailed = false;

        bool TimedOut() const { return !bReady && !bHungUp && !bFailed; }
    };

    /// The bytes moved, or `nError` (an errno value). Receiving neither means that the peer closed.
    struct Transfer {
        size_t count = 0;
        int nError = 0;

        bool WouldBlock() const;
    };

    /// A new non-blocking stream socket; check IsOpen.
    static CSocket CreateStream();

    explicit CSocket(int handle = INVALID_HANDLE) : m_socket(handle) {}
    CSocket(CSocket&& other) noexcept : m_socket(other.Detatch()) {}
    CSocket& operator=(CSocket&& other) noexcept;
    ~CSocket() { AbortiveClose(); }

    bool IsOpen() const { return m_socket != INVALID_HANDLE; }
    int GetHandle() const { return m_socket; }
    void Attach(int handle);
    int Detatch();
    void Close();
    /// Closes with lingering off, so that the call never waits for unsent bytes.
    void AbortiveClose();
    /// `how` is SHUT_RD, SHUT_WR or SHUT_RDWR. Wakes a thread that waits on the socket.
    void Shutdown(int how) const;

    bool SetOption(int level, int option, int value) const;
    bool Bind(const InternetAddress& address) const;
    bool Listen(int backlog) const;
    /// True when the connect completed or is under way; WaitWritable and GetPendingError tell how it ends.
    bool Connect(const InternetAddress& address) const;
    int GetPendingError() const;
    /// Waits for a connect that is under way.
    bool WaitConnected(std::chrono::milliseconds timeout) const;

    Readiness WaitReadable(std::chrono::milliseconds timeout) const;
    Readiness WaitWritable(std::chrono::milliseconds timeout) const;
    /// Never raises SIGPIPE.
    Transfer Send(std::span<const uint8_t> bytes) const;
    Transfer Receive(std::span<uint8_t> space) const;

private:
    Readiness WaitFor(short event, std::chrono::milliseconds timeout) const;

    int m_socket;
};

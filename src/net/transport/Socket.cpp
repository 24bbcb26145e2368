/*
 * Wraps Linux TCP socket calls around one owned handle, which moves between objects and is closed
 * by whichever object still holds it. A call that moves bytes turns its raw result and errno into
 * a Transfer at once, and the waits turn poll's flags into a Readiness, so callers need not touch
 * errno there. A connect takes two steps: Connect starts it, then WaitConnected waits for
 * writability and reads the pending error.
 */
#include "net/transport/Socket.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <utility>

namespace {

sockaddr ToSocketAddress(const CSocket::InternetAddress& address)
{
    sockaddr_in internet{};
    internet.sin_family = AF_INET;
    internet.sin_port = htons(address.port);
    internet.sin_addr = std::bit_cast<in_addr>(address.ip);
    return std::bit_cast<sockaddr>(internet);
}

CSocket::Transfer ToTransfer(ssize_t result)
{
    // errno is read right after the call, before anything can replace it. A result of 0 gives {0,
    // 0}, which on a receive means that the peer closed.
    return result < 0 ? CSocket::Transfer{0, errno} : CSocket::Transfer{static_cast<size_t>(result), 0};
}

} // namespace

std::optional<IPv4Address> ParseIPv4(std::string_view text)
{
    IPv4Address address{};
    if (inet_pton(AF_INET, std::string(text).c_str(), address.data()) != 1)
        return std::nullopt;
    return address;
}

std::string FormatIPv4(const IPv4Address& address)
{
    return fmt::format("{}.{}.{}.{}", address[0], address[1], address[2], address[3]);
}

bool CSocket::Transfer::WouldBlock() const
{
    return nError == EAGAIN || nError == EINTR;
}

CSocket CSocket::CreateStream()
{
    return CSocket(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

CSocket& CSocket::operator=(CSocket&& other) noexcept
{
    // The handle leaves `other` before Attach closes the old one, so moving a socket onto itself
    // keeps it open.
    Attach(other.Detatch());
    return *this;
}

void CSocket::Attach(int handle)
{
    AbortiveClose();
    m_socket = handle;
}

int CSocket::Detatch()
{
    return std::exchange(m_socket, INVALID_HANDLE);
}

void CSocket::Close()
{
    // Detatch clears m_socket first, so a second Close finds nothing to close.
    if (IsOpen())
        close(Detatch());
}

void CSocket::AbortiveClose()
{
    if (!IsOpen())
        return;
    const linger off{};
    setsockopt(m_socket, SOL_SOCKET, SO_LINGER, &off, sizeof(off));
    Close();
}

void CSocket::Shutdown(int how) const
{
    shutdown(m_socket, how);
}

bool CSocket::SetOption(int level, int option, int value) const
{
    return setsockopt(m_socket, level, option, &value, sizeof(value)) == 0;
}

bool CSocket::Bind(const InternetAddress& address) const
{
    const sockaddr local = ToSocketAddress(address);
    return bind(m_socket, &local, sizeof(local)) == 0;
}

bool CSocket::Listen(int backlog) const
{
    return listen(m_socket, backlog) == 0;
}

bool CSocket::Connect(const InternetAddress& address) const
{
    const sockaddr remote = ToSocketAddress(address);
    return connect(m_socket, &remote, sizeof(remote)) == 0 || errno == EINPROGRESS;
}

int CSocket::GetPendingError() const
{
    int nError = 0;
    socklen_t size = sizeof(nError);
    // Reading SO_ERROR also clears it, so a second call no longer sees the same error.
    return getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &nError, &size) == 0 ? nError : errno;
}

bool CSocket::WaitConnected(std::chrono::milliseconds timeout) const
{
    const Readiness state = WaitWritable(timeout);
    // A refused connect makes the socket writable too, so writability alone proves nothing.
    return state.bReady && !state.bFailed && GetPendingError() == 0;
}

CSocket::Readiness CSocket::WaitReadable(std::chrono::milliseconds timeout) const
{
    return WaitFor(POLLIN, timeout);
}

CSocket::Readiness CSocket::WaitWritable(std::chrono::milliseconds timeout) const
{
    return WaitFor(POLLOUT, timeout);
}

CSocket::Readiness CSocket::WaitFor(short event, std::chrono::milliseconds timeout) const
{
    pollfd watched{m_socket, event, 0};
    int nResult = 0;
    do {
        nResult = poll(&watched, 1, static_cast<int>(timeout.count()));
    } while (nResult < 0 && errno == EINTR);
    // poll reports POLLERR, POLLHUP and POLLNVAL unasked. On a timeout revents stays 0, so all
    // three flags are false and TimedOut answers true.
    return {.bReady = (watched.revents & event) != 0,
            .bHungUp = (watched.revents & POLLHUP) != 0,
            .bFailed = nResult < 0 || (watched.revents & (POLLERR | POLLNVAL)) != 0};
}

CSocket::Transfer CSocket::Send(std::span<const uint8_t> bytes) const
{
    return ToTransfer(send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL));
}

CSocket::Transfer CSocket::Receive(std::span<uint8_t> space) const
{
    return ToTransfer(recv(m_socket, space.data(), space.size(), 0));
}

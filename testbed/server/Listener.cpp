#include "testbed/server/Listener.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <bit>
#include <system_error>

namespace testbed {

Listener::Listener(uint16_t port) : m_Socket(CSocket::CreateStream())
{
    // On every port, not only a chosen one: the lines that a server hung up on wait on its port for a minute after
    // it closed, and the kernel lets the next run take the port past them only when both sockets asked for it.
    m_Socket.SetOption(SOL_SOCKET, SO_REUSEADDR, 1);
    sockaddr bound{};
    socklen_t size = sizeof bound;
    if (!m_Socket.Bind({kLoopback, port}) || !m_Socket.Listen(SOMAXCONN) || getsockname(Handle(), &bound, &size) != 0)
        throw std::system_error(errno, std::generic_category(), fmt::format("cannot listen on port {}", port));
    m_Port = ntohs(std::bit_cast<sockaddr_in>(bound).sin_port);
}

CSocket Listener::Accept(std::chrono::milliseconds timeout) const
{
    if (!m_Socket.WaitReadable(timeout).bReady)
        return CSocket();
    CSocket caller(accept4(Handle(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    caller.SetOption(IPPROTO_TCP, TCP_NODELAY, 1);
    return caller;
}

} // namespace testbed

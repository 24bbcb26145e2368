/// A TCP port on the loopback interface. One thread at a time.
#pragma once

#include "net/transport/Socket.h"

namespace testbed {

inline constexpr IPv4Address kLoopback = {127, 0, 0, 1};

class Listener {
public:
    /// Port 0 takes any free one. Throws when the port cannot be had.
    explicit Listener(uint16_t port = 0);

    uint16_t Port() const { return m_Port; }
    int Handle() const { return m_Socket.GetHandle(); }
    /// The next caller, non-blocking and sending without delay; not open when none came in time.
    CSocket Accept(std::chrono::milliseconds timeout = {}) const;

private:
    CSocket m_Socket;
    uint16_t m_Port = 0;
};

} // namespace testbed

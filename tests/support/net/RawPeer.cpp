/*
 * Plays the server's end of one connection with waits that give up; Accept has to succeed before
 * Write or Read has a caller to work with.
 */
#include "tests/support/net/RawPeer.h"

#include <gtest/gtest.h>

namespace {

constexpr std::chrono::seconds kPatience(10);

} // namespace

void RawPeer::Accept()
{
    m_Caller = m_Listener.Accept(kPatience);
    ASSERT_TRUE(m_Caller.IsOpen()) << "nobody called";
}

void RawPeer::Write(ByteSpan bytes)
{
    while (!bytes.empty()) {
        ASSERT_TRUE(m_Caller.WaitConnected(kPatience));
        // Send may take only part of the span: if it takes 4 of 10 bytes, the next pass offers the
        // other 6.
        const size_t count = m_Caller.Send(bytes).count;
        ASSERT_GT(count, 0u);
        bytes = bytes.subspan(count);
    }
}

Bytes RawPeer::Read(size_t count)
{
    Bytes bytes(count);
    size_t received = 0;
    // The patience starts anew with each wait, so a caller that trickles bytes can hold Read far
    // longer than ten seconds.
    while (received < count && m_Caller.WaitReadable(kPatience).bReady) {
        const size_t more = m_Caller.Receive(std::span(bytes).subspan(received)).count;
        if (more == 0)
            break;
        received += more;
    }
    bytes.resize(received);
    return bytes;
}

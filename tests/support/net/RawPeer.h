/// A loopback server that the test's own thread works byte by byte.
#pragma once

#include "base/container/ByteReader.h"
#include "testbed/server/Listener.h"

class RawPeer {
public:
    uint16_t Port() const { return m_Listener.Port(); }

    /// Takes the next caller, waiting for it, in place of the last.
    void Accept();
    void Write(ByteSpan bytes);
    /// Waits for that many bytes; fewer when the caller hangs up or stays silent.
    Bytes Read(size_t count);
    void HangUp() { m_Caller.Close(); }

private:
    testbed::Listener m_Listener;
    CSocket m_Caller;
};

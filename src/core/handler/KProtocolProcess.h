/// Takes each message of the game server to its handler, and joins those that come in pieces. Engine thread.
#pragma once

#include "base/container/ByteReader.h"

class KProtocolProcess {
public:
    /// One whole message, from its id on. One that is unknown, or shorter than its record, is dropped.
    void ProcessNetMsg(ByteSpan message);

private:
    void GetBigPack(ByteReader message);

    Bytes m_BigPack;
};

extern KProtocolProcess g_ProtocolProcess;

/// Takes each message of the game server to its handler, and joins those that come in pieces. Engine thread.
#pragma once

#include "base/container/ByteReader.h"

#include <map>

struct SYNC_BIGPACK;

class KProtocolProcess {
public:
    /// One whole message, from its id on. One that is unknown, or shorter than its size, is dropped.
    void ProcessNetMsg(ByteSpan message);

private:
    struct TESK_PACKUPBUFFER {
        void Append(const SYNC_BIGPACK& piece);

        Bytes Buffer;
        bool bBroken = false; ///< until the next first piece
    };

    void GetBigPack(const SYNC_BIGPACK& piece);

    std::map<uint8_t, TESK_PACKUPBUFFER> m_mapPackData; ///< by inner id
};

extern KProtocolProcess g_ProtocolProcess;

/// Takes each message of the game server to its handler, and joins those that come in pieces. Engine thread.
#pragma once

#include "base/container/ByteReader.h"

#include <functional>
#include <map>

struct SYNC_BIGPACK;

class KProtocolProcess {
public:
    /// One whole message, from its id on. One that is unknown, or shorter than its size, is dropped.
    void ProcessNetMsg(ByteSpan message);
    /// Sees each message as it arrives, before it is handled, cut to its size; the joined big packs are not seen
    /// again. The tests record the server's messages with it.
    void SetObserver(std::function<void(ByteSpan)> observer) { m_Observer = std::move(observer); }

private:
    struct TESK_PACKUPBUFFER {
        void Append(const SYNC_BIGPACK& piece);

        Bytes Buffer;
        bool bBroken = false; ///< until the next first piece
    };

    void Dispatch(ByteSpan message);
    void GetBigPack(const SYNC_BIGPACK& piece);

    std::map<uint8_t, TESK_PACKUPBUFFER> m_mapPackData; ///< by inner id
    std::function<void(ByteSpan)> m_Observer;
};

extern KProtocolProcess g_ProtocolProcess;

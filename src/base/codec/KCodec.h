// Block codecs: a plain copy and LZO1X. One codec belongs to one thread at a time.
#pragma once

#include "base/memory/KMemClass.h"

#include <memory>

/// The caller owns both buffers. An operation reads the first `dw...Len` bytes of one and sets the other's length.
struct TCodeInfo {
    std::span<uint8_t> lpData;
    size_t dwDataLen = 0;
    std::span<uint8_t> lpPack;
    size_t dwPackLen = 0;
};

enum CodecMethod { CODEC_NONE = 0, CODEC_LZO = 2 };

/// The copying codec. The operations fail when a buffer is too small or the packed bytes are damaged.
class KCodec {
public:
    virtual ~KCodec() = default;

    /// The room that `lpPack` needs for Encode.
    static size_t GetPackLen(size_t dwDataLen) { return dwDataLen + dwDataLen / 10 + 1024; }
    virtual bool Encode(TCodeInfo& info);
    virtual bool Decode(TCodeInfo& info);
};

class KCodecLzo final : public KCodec {
public:
    bool Encode(TCodeInfo& info) override;
    bool Decode(TCodeInfo& info) override;

private:
    KMemClass m_WorkMem;
};

/// Null for a method that is no CodecMethod.
std::unique_ptr<KCodec> g_InitCodec(int nCompressMethod);

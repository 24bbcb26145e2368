/*
 * Packs and unpacks blocks by plain copy or with LZO1X, and g_InitCodec chooses between the two.
 * The operations check the given lengths against the spans before they touch the buffers. The
 * output length is set only on success, though a failed LZO unpacking may already have written
 * part of the output.
 */
#include "base/codec/KCodec.h"

#include <lzo/lzo1x.h>

namespace {

bool Copy(std::span<const uint8_t> source, size_t length, std::span<uint8_t> dest, size_t& destLength)
{
    if (length > source.size() || length > dest.size())
        return false;
    g_MemCopy(dest, source.first(length));
    destLength = length;
    return true;
}

bool IsLzoReady()
{
    // The library is set up once, on first use, and the answer is kept: after a failure every
    // later LZO call fails too.
    static const bool ready = lzo_init() == LZO_E_OK;
    return ready;
}

} // namespace

bool KCodec::Encode(TCodeInfo& info)
{
    return Copy(info.lpData, info.dwDataLen, info.lpPack, info.dwPackLen);
}

bool KCodec::Decode(TCodeInfo& info)
{
    return Copy(info.lpPack, info.dwPackLen, info.lpData, info.dwDataLen);
}

// For 1000 bytes of data `lpPack` must hold 1000 + 100 + 1024 = 2124 bytes, however well they
// compress.
bool KCodecLzo::Encode(TCodeInfo& info)
{
    // The compressor does not look at the end of its output, so the room for the worst case must be there.
    if (info.dwDataLen > info.lpData.size() || info.lpPack.size() < GetPackLen(info.dwDataLen))
        return false;
    if (!IsLzoReady() || !m_WorkMem.Alloc(LZO1X_1_MEM_COMPRESS))
        return false;
    lzo_uint length = 0;
    if (lzo1x_1_compress(info.lpData.data(), info.dwDataLen, info.lpPack.data(), &length, m_WorkMem.GetMemPtr()) !=
        LZO_E_OK)
        return false;
    info.dwPackLen = length;
    return true;
}

bool KCodecLzo::Decode(TCodeInfo& info)
{
    // Goes in as the room in `lpData` and comes out as the number of bytes written. The
    // decompressor needs the room to stop at the buffer's end on damaged input.
    lzo_uint length = info.lpData.size();
    if (info.dwPackLen == 0 || info.dwPackLen > info.lpPack.size() || !IsLzoReady() ||
        lzo1x_decompress_safe(info.lpPack.data(), info.dwPackLen, info.lpData.data(), &length, nullptr) != LZO_E_OK)
        return false;
    info.dwDataLen = length;
    return true;
}

std::unique_ptr<KCodec> g_InitCodec(int nCompressMethod)
{
    if (nCompressMethod == CODEC_LZO)
        return std::make_unique<KCodecLzo>();
    return nCompressMethod == CODEC_NONE ? std::make_unique<KCodec>() : nullptr;
}

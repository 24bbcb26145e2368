// Owners of one buffer. One thread at a time.
#pragma once

#include "base/memory/KMemBase.h"

#include <memory>
#include <vector>

struct KMemBlockFree {
    void operator()(uint8_t* block) const { g_MemFree(block); }
};
using KMemBlock = std::unique_ptr<uint8_t, KMemBlockFree>;

/// Owns a tracked block.
class KMemClass {
public:
    /// Keeps the buffer and its bytes when the size is the same; otherwise the content is undefined. Null on failure.
    uint8_t* Alloc(size_t dwSize);
    void Free();
    void Zero() { Fill(0); }
    /// With the low byte of `fill`.
    void Fill(uint64_t fill) { g_MemFill(GetBytes(), fill); }

    uint8_t* GetMemPtr() const { return m_lpMemPtr.get(); }
    size_t GetMemLen() const { return m_lpMemPtr ? m_lpMemLen : 0; }
    std::span<uint8_t> GetBytes() const { return {GetMemPtr(), GetMemLen()}; }

private:
    KMemBlock m_lpMemPtr;
    size_t m_lpMemLen = 0;
};

/// Owns a plain heap array.
class KMemClass1 {
public:
    uint8_t* Alloc(size_t dwSize);
    /// The length stays readable.
    void Free() { m_lpMemPtr.reset(); }

    uint8_t* GetMemPtr() const { return m_lpMemPtr.get(); }
    size_t GetMemLen() const { return m_lpMemLen; }

private:
    std::unique_ptr<uint8_t[]> m_lpMemPtr;
    size_t m_lpMemLen = 0;
};

// Hands out memory from a stack of chunks, and takes it back only all at once. One thread at a time.
#pragma once

#include "base/memory/KMemClass.h"

class KMemStack {
public:
    static constexpr size_t kMaxChunks = 250;

    /// Frees every chunk and sets the size of the next ones.
    void Init(size_t nChunkSize);
    /// Unaligned memory; null when all chunks are used. A request above the chunk size raises it for good.
    void* Push(size_t nSize);
    bool AllocNewChunk();
    void FreeAllChunks();

    size_t GetChunkSize() const { return m_nChunkSize; }
    /// Counts every chunk but the current one as full, at the present chunk size.
    size_t GetStackSize() const;

private:
    std::vector<KMemBlock> m_pStack;
    size_t m_nStackTop = 0;
    size_t m_nStackEnd = 0;
    size_t m_nChunkSize = 65536;
};

/*
 * Carves requests off the newest chunk by moving an offset, and starts another chunk when the rest
 * is too short; that rest is not used again.
 */
#include "base/memory/KMemStack.h"

#include <algorithm>

void KMemStack::Init(size_t nChunkSize)
{
    FreeAllChunks();
    m_nChunkSize = nChunkSize;
}

void* KMemStack::Push(size_t nSize)
{
    // Raised before a chunk is allocated, so that a new chunk always has room for the request that
    // caused it.
    m_nChunkSize = std::max(m_nChunkSize, nSize);
    if ((m_pStack.empty() || nSize > m_nStackEnd - m_nStackTop) && !AllocNewChunk())
        return nullptr;
    uint8_t* memory = m_pStack.back().get() + m_nStackTop;
    m_nStackTop += nSize;
    return memory;
}

bool KMemStack::AllocNewChunk()
{
    if (m_pStack.size() == kMaxChunks)
        return false;
    KMemBlock chunk(static_cast<uint8_t*>(g_MemAlloc(m_nChunkSize)));
    if (!chunk)
        return false;
    m_pStack.push_back(std::move(chunk));
    m_nStackTop = 0;
    m_nStackEnd = m_nChunkSize;
    return true;
}

void KMemStack::FreeAllChunks()
{
    m_pStack.clear();
    m_nStackTop = m_nStackEnd = 0;
}

size_t KMemStack::GetStackSize() const
{
    return m_pStack.empty() ? 0 : m_nStackTop + m_nChunkSize * (m_pStack.size() - 1);
}

// A pool of small blocks in seven size classes, 16 to 1024 bytes, with a guard word on either side of each block.
// Chunks of small blocks are kept until the pool is destroyed; a larger block is a chunk of its own.
// One thread at a time.
#pragma once

#include "base/memory/KMemClass.h"

#include <array>

class KMemManager {
public:
    /// Aligned to 8 bytes; null when the heap refuses.
    void* Malloc(size_t size);
    void* Calloc(size_t size);
    /// A damaged guard is reported in a message box, and the block is freed all the same.
    void Free(void* p);

private:
    static constexpr size_t kClassCount = 7;

    /// Answers the chunk's first slot.
    uint8_t* NewChunk(size_t block_size, size_t block_num);
    void FreeChunk(const uint8_t* chunk);
    uint8_t* TakeSlot(size_t sizeClass);

    std::vector<KMemBlock> m_chunks;
    /// The free slots of each class, the next to be taken last.
    std::array<std::vector<uint8_t*>, kClassCount> m_blocks;
};

extern KMemManager g_MemManager;

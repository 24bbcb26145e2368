/*
 * Serves small requests from per-class lists of free slots and large ones from a chunk of their
 * own. Malloc writes a header in front of the caller's bytes and a guard behind them; Free steps
 * back to that header to learn where the block belongs. Small slots return to their list, while a
 * large chunk goes back to the heap.
 */
#include "base/memory/KMemManager.h"

#include "host/device/Log.h"

#include <cstring>

KMemManager g_MemManager;

namespace {

constexpr size_t kSmallestClassSize = 16;
constexpr size_t kLargestClassSize = 1024;
constexpr size_t kChunkPayload = 16384;
// Lies above all class numbers, so Free sends such a block to FreeChunk.
constexpr uint64_t kLargeBlock = UINT64_MAX;
constexpr uint64_t kHeadGuard = 0xDEADBEEF;
constexpr uint64_t kTailGuard = 0xFEEBDAED;

/// A slot is this header, the caller's bytes and, right behind them, the tail guard.
struct SlotHeader {
    uint64_t sizeClass;
    uint64_t size;
    uint64_t guard;
};
constexpr size_t kSlotOverhead = sizeof(SlotHeader) + sizeof kTailGuard;

/// The first class that is strictly larger than `size`, or else the last.
size_t ClassOf(size_t size)
{
    size_t sizeClass = 0;
    // A size of 100 gets class 3 with 128 bytes, and 16 already moves up to 32. The loop stops at
    // the last class, so 1024 fills its slot exactly.
    for (size_t classSize = kSmallestClassSize; classSize <= size && classSize < kLargestClassSize; classSize *= 2)
        ++sizeClass;
    return sizeClass;
}

} // namespace

void* KMemManager::Malloc(size_t size)
{
    // Keeps the sum of size and overhead in NewChunk from wrapping to a small allocation.
    if (size > SIZE_MAX - kSlotOverhead)
        return nullptr;
    const SlotHeader header{size > kLargestClassSize ? kLargeBlock : ClassOf(size), size, kHeadGuard};
    uint8_t* slot = header.sizeClass == kLargeBlock ? NewChunk(size, 1) : TakeSlot(header.sizeClass);
    if (!slot)
        return nullptr;
    std::memcpy(slot, &header, sizeof header);
    // The guard follows the requested size, not the slot's end, so an overrun shows even where the
    // slot has room left. That position may be unaligned, hence the memcpy.
    std::memcpy(slot + sizeof header + size, &kTailGuard, sizeof kTailGuard);
    return slot + sizeof header;
}

void* KMemManager::Calloc(size_t size)
{
    void* block = Malloc(size);
    return block ? std::memset(block, 0, size) : nullptr;
}

void KMemManager::Free(void* p)
{
    if (!p)
        return;
    uint8_t* slot = static_cast<uint8_t*>(p) - sizeof(SlotHeader);
    SlotHeader header;
    std::memcpy(&header, slot, sizeof header);
    // The head guard is tested first, because the stored size that locates the tail guard is
    // trusted only when it is intact.
    if (header.guard != kHeadGuard ||
        std::memcmp(slot + sizeof header + header.size, &kTailGuard, sizeof kTailGuard) != 0)
        host::ShowMessageBox("Memory Corrupted", "Free");

    if (header.sizeClass < kClassCount)
        m_blocks[header.sizeClass].push_back(slot);
    else
        FreeChunk(slot);
}

uint8_t* KMemManager::NewChunk(size_t block_size, size_t block_num)
{
    // The overhead comes on top of the payload: 1024 slots of 16 bytes take 1024 * 48 = 49152
    // bytes.
    KMemBlock chunk(static_cast<uint8_t*>(g_MemAlloc((block_size + kSlotOverhead) * block_num)));
    return chunk ? m_chunks.emplace_back(std::move(chunk)).get() : nullptr;
}

void KMemManager::FreeChunk(const uint8_t* chunk)
{
    std::erase_if(m_chunks, [chunk](const KMemBlock& owned) { return owned.get() == chunk; });
}

uint8_t* KMemManager::TakeSlot(size_t sizeClass)
{
    std::vector<uint8_t*>& freeSlots = m_blocks[sizeClass];
    if (freeSlots.empty()) {
        const size_t classSize = kSmallestClassSize << sizeClass;
        const size_t count = kChunkPayload / classSize;
        uint8_t* chunk = NewChunk(classSize, count);
        if (!chunk)
            return nullptr;
        // Pushed from the last slot to the first, so that slots are taken in rising address order.
        for (size_t i = count; i-- > 0;)
            freeSlots.push_back(chunk + i * (classSize + kSlotOverhead));
    }
    uint8_t* slot = freeSlots.back();
    freeSlots.pop_back();
    return slot;
}

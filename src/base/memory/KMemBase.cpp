/*
 * Allocates heap blocks and records them in one registry under a mutex, so that a pointer is
 * looked up before it is freed. The numbers given at allocation let the newest block be found
 * without its address. The byte helpers below work on the caller's spans and touch no shared
 * state.
 */
#include "base/memory/KMemBase.h"

#include "base/container/NoDestroy.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace {

/// The live blocks, each with its number in the order of allocation. Keeping them here, and not in a header in front
/// of each block, is what lets an unknown pointer be refused without reading near it.
struct BlockRegistry {
    std::mutex mutex;
    std::unordered_map<void*, uint64_t> blocks;
    uint64_t allocated = 0;
};

BlockRegistry& Registry()
{
    static NoDestroy<BlockRegistry> registry;
    return registry.value;
}

} // namespace

void* g_MemAlloc(size_t dwSize)
{
    // malloc may answer null for size 0, which would look like a failure.
    void* block = std::malloc(std::max<size_t>(dwSize, 1));
    if (block) {
        BlockRegistry& registry = Registry();
        const std::lock_guard lock(registry.mutex);
        registry.blocks[block] = ++registry.allocated;
    }
    return block;
}

void g_MemFree(void* lpMem)
{
    BlockRegistry& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    // The lock covers both steps, because a freed address can be handed out to another thread at
    // once and must not meet its old entry there.
    if (registry.blocks.erase(lpMem) != 0)
        std::free(lpMem);
}

void g_MemFreeSign(uint64_t nSign)
{
    BlockRegistry& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    if (nSign != kMemBlockSign || registry.blocks.empty())
        return;
    // Scans all live blocks, so the cost grows with their number.
    const auto newest = std::ranges::max_element(registry.blocks, {}, [](const auto& block) { return block.second; });
    std::free(newest->first);
    registry.blocks.erase(newest);
}

void g_MemCopy(std::span<uint8_t> dest, std::span<const uint8_t> source)
{
    std::copy_n(source.begin(), std::min(source.size(), dest.size()), dest.begin());
}

bool g_MemComp(std::span<const uint8_t> a, std::span<const uint8_t> b)
{
    return std::ranges::equal(a, b);
}

void g_MemFill(std::span<uint8_t> dest, uint64_t fill)
{
    std::ranges::fill(dest, static_cast<uint8_t>(fill));
}

void g_MemZero(std::span<uint8_t> dest)
{
    g_MemFill(dest, 0);
}

void g_MemXore(std::span<uint8_t> dest, uint64_t dwXor)
{
    // Of 20 bytes, the first 16 change and the last 4 stay. The low byte of dwXor meets the first
    // byte of each word.
    const size_t wholeWords = dest.size() - dest.size() % sizeof dwXor;
    for (size_t i = 0; i < wholeWords; ++i)
        dest[i] ^= static_cast<uint8_t>(dwXor >> (i % sizeof dwXor * 8));
}

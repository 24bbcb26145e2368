// Counts the allocations that go through operator new, which is how the client's own code and the C++ libraries that
// it calls allocate; the C libraries under it (the GL driver, SDL, the interpreter) use malloc and are not counted.
#include "bench/Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> s_bCounting = false;
std::atomic<uint64_t> s_uCount = 0;

void* Allocate(std::size_t size, std::size_t alignment = 0)
{
    if (s_bCounting.load(std::memory_order_relaxed))
        s_uCount.fetch_add(1, std::memory_order_relaxed);
    size = size == 0 ? 1 : size;
    void* pMemory = nullptr;
    if (alignment > alignof(std::max_align_t)) {
        if (posix_memalign(&pMemory, alignment, size) != 0)
            pMemory = nullptr;
    } else {
        pMemory = std::malloc(size);
    }
    return pMemory;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0)
{
    void* pMemory = Allocate(size, alignment);
    if (!pMemory)
        throw std::bad_alloc();
    return pMemory;
}

} // namespace

namespace bench {

void StartCountingAllocations()
{
    s_uCount = 0;
    s_bCounting = true;
}

uint64_t StopCountingAllocations()
{
    s_bCounting = false;
    return s_uCount;
}

} // namespace bench

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* pMemory) noexcept
{
    std::free(pMemory);
}
void operator delete[](void* pMemory) noexcept
{
    std::free(pMemory);
}
void operator delete(void* pMemory, std::size_t) noexcept
{
    std::free(pMemory);
}
void operator delete[](void* pMemory, std::size_t) noexcept
{
    std::free(pMemory);
}
void operator delete(void* pMemory, std::align_val_t) noexcept
{
    std::free(pMemory);
}
void operator delete[](void* pMemory, std::align_val_t) noexcept
{
    std::free(pMemory);
}
void operator delete(void* pMemory, std::size_t, std::align_val_t) noexcept
{
    std::free(pMemory);
}
void operator delete[](void* pMemory, std::size_t, std::align_val_t) noexcept
{
    std::free(pMemory);
}
void operator delete(void* pMemory, const std::nothrow_t&) noexcept
{
    std::free(pMemory);
}
void operator delete[](void* pMemory, const std::nothrow_t&) noexcept
{
    std::free(pMemory);
}

// Counts the allocations that go through operator new, which is how the client's own code and the C++ libraries that
// it calls allocate; the C libraries under it (the GL driver, SDL) use malloc and are not counted. The interpreter's
// states are made with an allocator that counts what they hold.
#include "bench/Allocations.h"

#include <lua.hpp>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> s_bCounting = false;
std::atomic<uint64_t> s_uCount = 0;
std::atomic<int64_t> s_nLiveBytes = 0;
std::atomic<int64_t> s_nLuaBytes = 0;
/// Off unless asked for, so that timed scripts pay no more than a test for it.
bool s_bCountingLua = false;

void Release(void* pMemory)
{
    if (!pMemory)
        return;
    s_nLiveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(pMemory)), std::memory_order_relaxed);
    std::free(pMemory);
}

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
    if (pMemory)
        s_nLiveBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(pMemory)), std::memory_order_relaxed);
    return pMemory;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0)
{
    void* pMemory = Allocate(size, alignment);
    if (!pMemory)
        throw std::bad_alloc();
    return pMemory;
}

void* LuaAllocate(void*, void* pBlock, size_t oldSize, size_t newSize)
{
    // Without a block, the old size tells what kind of object is wanted.
    const auto heldBefore = static_cast<int64_t>(pBlock ? oldSize : 0);
    if (newSize == 0) {
        std::free(pBlock);
        if (s_bCountingLua)
            s_nLuaBytes.fetch_sub(heldBefore, std::memory_order_relaxed);
        return nullptr;
    }
    void* pMemory = std::realloc(pBlock, newSize);
    if (pMemory && s_bCountingLua)
        s_nLuaBytes.fetch_add(static_cast<int64_t>(newSize) - heldBefore, std::memory_order_relaxed);
    return pMemory;
}

int LuaPanic(lua_State* L)
{
    const char* pMessage = lua_tostring(L, -1);
    std::fprintf(stderr, "Lua panic: %s\n", pMessage ? pMessage : "an error that is not a string");
    return 0;
}

} // namespace

// The benchmarks are linked with every call of luaL_newstate led here.
extern "C" lua_State* __wrap_luaL_newstate()
{
    lua_State* L = lua_newstate(LuaAllocate, nullptr);
    if (L)
        lua_atpanic(L, LuaPanic);
    return L;
}

namespace bench {

uint64_t LiveAllocatedBytes()
{
    return static_cast<uint64_t>(s_nLiveBytes.load());
}

void CountLuaMemory()
{
    s_bCountingLua = true;
}

uint64_t LuaAllocatedBytes()
{
    return static_cast<uint64_t>(s_nLuaBytes.load());
}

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
    Release(pMemory);
}
void operator delete[](void* pMemory) noexcept
{
    Release(pMemory);
}
void operator delete(void* pMemory, std::size_t) noexcept
{
    Release(pMemory);
}
void operator delete[](void* pMemory, std::size_t) noexcept
{
    Release(pMemory);
}
void operator delete(void* pMemory, std::align_val_t) noexcept
{
    Release(pMemory);
}
void operator delete[](void* pMemory, std::align_val_t) noexcept
{
    Release(pMemory);
}
void operator delete(void* pMemory, std::size_t, std::align_val_t) noexcept
{
    Release(pMemory);
}
void operator delete[](void* pMemory, std::size_t, std::align_val_t) noexcept
{
    Release(pMemory);
}
void operator delete(void* pMemory, const std::nothrow_t&) noexcept
{
    Release(pMemory);
}
void operator delete[](void* pMemory, const std::nothrow_t&) noexcept
{
    Release(pMemory);
}

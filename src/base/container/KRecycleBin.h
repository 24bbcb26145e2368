// Keeps the storage of up to four destroyed objects of one class for the next ones. Any thread.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <new>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size)
#define ASAN_UNPOISON_MEMORY_REGION(address, size)
#endif

/// A final class `T` that derives from KRecycleBin<T> is pooled wherever it is made on the heap.
template <class T>
class KRecycleBin {
public:
    static void* operator new(size_t size)
    {
        for (std::atomic<void*>& slot : ms_RecyclePool) {
            if (void* storage = slot.exchange(nullptr, std::memory_order_acq_rel)) {
                ASAN_UNPOISON_MEMORY_REGION(storage, size);
                return storage;
            }
        }
        return ::operator new(size);
    }

    static void operator delete(void* storage)
    {
        ASAN_POISON_MEMORY_REGION(storage, sizeof(T));
        for (std::atomic<void*>& slot : ms_RecyclePool) {
            void* vacant = nullptr;
            if (slot.compare_exchange_strong(vacant, storage, std::memory_order_acq_rel))
                return;
        }
        ::operator delete(storage);
    }

private:
    static inline std::array<std::atomic<void*>, 4> ms_RecyclePool{};
};

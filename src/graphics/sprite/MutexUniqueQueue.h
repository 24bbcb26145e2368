// A bounded first-in first-out queue that never holds the same item twice. Any thread.
#pragma once

#include <cstddef>
#include <mutex>
#include <unordered_set>
#include <utility>
#include <vector>

/// One of the ring's slots always stays free, so it holds `Slots` - 1 items.
template <typename T, size_t Slots>
class MutexUniqueQueue {
public:
    /// False when the item is already queued or the queue is full.
    bool push(const T& item)
    {
        const std::lock_guard lock(m_Mutex);
        if (itemSet.size() == Slots - 1 || !itemSet.insert(item).second)
            return false;
        buffer[(head + itemSet.size() - 1) % Slots] = item;
        return true;
    }

    bool pop(T& item)
    {
        const std::lock_guard lock(m_Mutex);
        if (itemSet.empty())
            return false;
        item = std::exchange(buffer[head], T{});
        itemSet.erase(item);
        head = (head + 1) % Slots;
        return true;
    }

    void clear()
    {
        const std::lock_guard lock(m_Mutex);
        head = 0;
        itemSet.clear();
        buffer.assign(Slots, T{});
    }

    bool Seach(const T& item) const
    {
        const std::lock_guard lock(m_Mutex);
        return itemSet.contains(item);
    }

    size_t size() const
    {
        const std::lock_guard lock(m_Mutex);
        return itemSet.size();
    }

    bool isEmpty() const { return size() == 0; }
    bool isFull() const { return size() == Slots - 1; }

private:
    std::vector<T> buffer = std::vector<T>(Slots);
    size_t head = 0;
    std::unordered_set<T> itemSet;
    mutable std::mutex m_Mutex;
};

// A process-wide array whose elements are made at its first use, all at once, rather than before `main`. Until then it
// is a block of zeros that the program never touches, which the system hands out as untouched pages; the elements'
// constructors write their defaults only when something needs the array. It is destroyed where a plain array defined
// in its place would be. One thread at a time, like the elements themselves.
//
//     constinit LateArray<KNpc, MAX_NPC> Npc;
//     Npc[nIndex].m_Doing      // makes every element on the first call
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <utility>

template <class T, size_t N>
class LateArray {
public:
    /// What a set does to every slot at its start, once the elements exist.
    using Prepare = void (*)(std::span<T>);

    constexpr LateArray() = default;
    LateArray(const LateArray&) = delete;
    LateArray& operator=(const LateArray&) = delete;
    ~LateArray()
    {
        // Last to first, as a plain array's elements are destroyed.
        for (size_t nIndex = m_bMade ? N : 0; nIndex-- > 0;)
            std::destroy_at(Elements() + nIndex);
    }

    static constexpr size_t size() { return N; }
    bool IsMade() const { return m_bMade; }

    T& operator[](size_t nIndex) { return Made()[nIndex]; }
    const T& operator[](size_t nIndex) const { return Made()[nIndex]; }
    T* data() { return Made(); }
    const T* data() const { return Made(); }
    T* begin() { return Made(); }
    T* end() { return Made() + N; }
    const T* begin() const { return Made(); }
    const T* end() const { return Made() + N; }

    /// Runs `prepare` over the elements now when they exist, or right after they are made; it replaces any earlier one
    /// that is still waiting. A fresh element is what such a start leaves it, so it does no work for a slot unused.
    void WhenMade(Prepare prepare)
    {
        if (m_bMade)
            prepare({Elements(), N});
        else
            m_pPrepare = prepare;
    }

private:
    T* Elements() const { return std::launder(reinterpret_cast<T*>(const_cast<std::byte*>(m_Storage))); }

    T* Made() const
    {
        if (!m_bMade) [[unlikely]]
            const_cast<LateArray*>(this)->Make();
        return Elements();
    }

    [[gnu::noinline, gnu::cold]] void Make()
    {
        // Marked first, so that an element's constructor that looks at the array finds it as a plain array's would.
        m_bMade = true;
        // Made on the storage's zeros, which nothing has written over, and value-initialised: a type without a
        // constructor of its own is zeroed first, as the elements of a plain array with static storage are.
        std::uninitialized_value_construct_n(Elements(), N);
        if (m_pPrepare)
            std::exchange(m_pPrepare, nullptr)({Elements(), N});
    }

    bool m_bMade = false;
    Prepare m_pPrepare = nullptr;
    alignas(T) std::byte m_Storage[sizeof(T) * N]{};
};

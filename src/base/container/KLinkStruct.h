// A list that owns copies of its records and keeps a cursor on one of them. A record stays at its address until it is
// removed. One thread at a time.
#pragma once

#include <algorithm>
#include <iterator>
#include <list>

template <class T>
class KLinkStruct {
public:
    KLinkStruct() = default;
    KLinkStruct(const KLinkStruct&) = delete;
    KLinkStruct& operator=(const KLinkStruct&) = delete;

    /// Appends a copy and makes it current.
    T& AddItem(const T& record)
    {
        m_Current = m_Items.insert(m_Items.end(), record);
        return *m_Current;
    }

    /// Removes the current item, if there is one. Its successor becomes current or, at the end, its predecessor.
    bool RemoveItem()
    {
        if (m_Current == m_Items.end())
            return false;
        m_Current = m_Items.erase(m_Current);
        if (m_Current == m_Items.end() && !m_Items.empty())
            --m_Current;
        return true;
    }

    /// Makes item `n` current: the first for a negative `n`, and none from the count up.
    T* GetItem(int n)
    {
        m_Current = std::next(m_Items.begin(), std::clamp(n, 0, GetCount()));
        return GetCurrentItem();
    }

    T* GetCurrentItem() { return m_Current == m_Items.end() ? nullptr : &*m_Current; }
    int GetCount() const { return static_cast<int>(m_Items.size()); }

    void Clear()
    {
        m_Items.clear();
        m_Current = m_Items.end();
    }

    /// A walk leaves the cursor where it is.
    auto begin() { return m_Items.begin(); }
    auto end() { return m_Items.end(); }
    auto begin() const { return m_Items.begin(); }
    auto end() const { return m_Items.end(); }

private:
    std::list<T> m_Items;
    typename std::list<T>::iterator m_Current = m_Items.end();
};

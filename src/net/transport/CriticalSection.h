/// A plain, non-recursive lock and its scoped guard. Any thread.
#pragma once

#include <mutex>

class CCriticalSection {
public:
    /// Holds the section for its own lifetime. A thread must never own one section twice.
    class Owner {
    public:
        explicit Owner(CCriticalSection& section) : m_lock(section.m_crit) {}

    private:
        std::lock_guard<std::mutex> m_lock;
    };

private:
    std::mutex m_crit;
};

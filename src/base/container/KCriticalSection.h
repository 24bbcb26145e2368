// A lock that is not recursive, and its scope guard.
#pragma once

#include <mutex>

class KCriticalSection {
public:
    void Lock() { m_CriticalSection.lock(); }
    void UnLock() { m_CriticalSection.unlock(); }

private:
    friend class KAutoCriticalSection;

    std::mutex m_CriticalSection;
};

class KAutoCriticalSection {
public:
    explicit KAutoCriticalSection(KCriticalSection& section) : m_Guard(section.m_CriticalSection) {}

private:
    std::lock_guard<std::mutex> m_Guard;
};

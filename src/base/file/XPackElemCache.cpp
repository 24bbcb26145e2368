/*
 * Holds unpacked elements in a short vector, searched by id, and evicts by age. Slots are plain
 * positions that removal can change, so a remembered slot is only a hint, checked against the id.
 */
#include "base/file/XPackElemCache.h"

#include <algorithm>

namespace {

constexpr size_t kCapacity = 10;
constexpr uint32_t kJustUsed = UINT32_MAX;

} // namespace

int XPackElemCache::FindElemFileInCache(uint32_t uId, int nDesireIndex)
{
    const bool isDesired = nDesireIndex >= 0 && nDesireIndex < std::ssize(m_Entries) && At(nDesireIndex).ref.uId == uId;
    const auto entry = isDesired ? m_Entries.begin() + nDesireIndex
                                 : std::ranges::find(m_Entries, uId, [](const auto& held) { return held.ref.uId; });
    if (entry == m_Entries.end())
        return -1;
    entry->uRefFlag = kJustUsed;
    return static_cast<int>(entry - m_Entries.begin());
}

int XPackElemCache::AddElemFileToCache(Bytes content, const XPackElemFileRef& ref)
{
    XPackElemFileCache added{std::move(content), ref, kJustUsed};
    if (m_Entries.size() < kCapacity) {
        m_Entries.push_back(std::move(added));
        return static_cast<int>(m_Entries.size() - 1);
    }
    // Subtracting the comparison stops at 0. After two evictions an entry unused since before both
    // stands at the maximum less 2, one used between them at less 1, so the former goes first.
    for (XPackElemFileCache& entry : m_Entries)
        entry.uRefFlag -= entry.uRefFlag > 0;
    const auto oldest = std::ranges::min_element(m_Entries, {}, &XPackElemFileCache::uRefFlag);
    *oldest = std::move(added);
    return static_cast<int>(oldest - m_Entries.begin());
}

Bytes XPackElemCache::FreeElemCache(int slot)
{
    // Nothing is shifted: freeing slot 1 of 5 moves the entry of slot 4 there.
    std::iter_swap(m_Entries.begin() + slot, m_Entries.end() - 1);
    Bytes content = std::move(m_Entries.back().content);
    m_Entries.pop_back();
    return content;
}

void XPackElemCache::FreeArchive(int nPackIndex)
{
    // Runs downwards, so the entry that moves into a freed slot has already been checked.
    for (auto slot = static_cast<int>(m_Entries.size()); slot-- > 0;) {
        if (At(slot).ref.nPackIndex == nPackIndex)
            FreeElemCache(slot);
    }
}

size_t XPackElemCache::GetMemoryUsage() const
{
    size_t usage = 0;
    for (const XPackElemFileCache& entry : m_Entries)
        usage += entry.content.size();
    return usage;
}

// The ten unpacked archive elements that were read last, of all archives together. It has no lock of its own: the
// archives use it under their shared one.
#pragma once

#include "base/container/ByteReader.h"
#include "base/file/XPackFormat.h"

class XPackElemCache {
public:
    struct XPackElemFileCache {
        Bytes content;
        /// Names the element, with position 0.
        XPackElemFileRef ref;
        /// Set to the maximum by every use, and lowered by every eviction.
        uint32_t uRefFlag = 0;
    };

    /// The slot of the element, trying `nDesireIndex` first, or -1. A hit counts as a use.
    int FindElemFileInCache(uint32_t uId, int nDesireIndex);
    /// Answers the slot. When all are used, the oldest entry makes room, the lowest slot among equals.
    int AddElemFileToCache(Bytes content, const XPackElemFileRef& ref);
    const XPackElemFileCache& At(int slot) const { return m_Entries[static_cast<size_t>(slot)]; }
    /// Removes an entry, whose slot goes to the last one, and answers its content.
    Bytes FreeElemCache(int slot);
    void FreeArchive(int nPackIndex);
    void Clear() { m_Entries.clear(); }
    size_t GetMemoryUsage() const;

private:
    std::vector<XPackElemFileCache> m_Entries;
};

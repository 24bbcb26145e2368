// Reads one pak archive (see XPackFormat.h), trusting none of its counts, offsets and sizes: damage fails the one
// call and leaves the archive usable. Any thread; one recursive lock serialises all archives and their shared cache.
#pragma once

#include "base/container/ByteReader.h"
#include "base/file/KAloneFile.h"
#include "base/file/KSprite.h"
#include "base/file/XPackFormat.h"

#include <mutex>
#include <unordered_map>

class XPackFile {
public:
    ~XPackFile();

    static void ClearCache();
    static size_t GetCacheMemoryUsage();

    /// `nSelfIndex` is the archive's slot in the list.
    bool Open(std::string_view path, int nSelfIndex);
    void Close();
    const std::string& GetPath() const { return m_Path; }

    /// Asks the cache first, so the element found may be another archive's. Id 0 is never found.
    bool FindElemFile(uint32_t uId, XPackElemFileRef& ref) const;
    /// The position in this archive's index, or -1.
    int FindElemFile(uint32_t uId) const;
    bool IsRawElem(int nElemIndex) const;
    /// Whether the element is a compressed version-control object, which some archives hold by mistake under the
    /// name of a real file.
    bool IsGitObjectEntry(int nElemIndex);
    bool XElemIsPackedByFragment(int nElemIndex) const;
    /// The first word of an element that is stored by fragments; else 0.
    int XElemGetFragmentCount(int nElemIndex);

    // Whole reads; they fail for an element that is stored by fragments.

    /// Copies from the reference's position, which advances. Answers the number of bytes copied.
    size_t ElemFileRead(XPackElemFileRef& ref, std::span<uint8_t> buffer);
    /// Takes the element out of the cache; empty on failure.
    Bytes GetElemFileBuffer(XPackElemFileRef& ref);
    /// The same, but it stays in the cache.
    Bytes CopyElemFile(XPackElemFileRef& ref);
    /// Unpacks the element, passing the cache by; empty on failure.
    Bytes ReadElemFile(int nElemIndex);

    std::optional<SprHeader> GetSprHeader(const XPackElemFileRef& ref);
    Bytes GetSprFrame(const SprHeader& header, int frame);

private:
    static std::unique_lock<std::recursive_mutex> LockArchives();

    bool ReadIndex();
    const XPackIndexInfo* Entry(int nElemIndex) const;
    /// The entry, provided that it is still the element `uId`.
    const XPackIndexInfo* Entry(int nElemIndex, uint32_t uId) const;
    XPackElemFileRef MakeRef(int nElemIndex) const;
    /// Has the element in the cache at the reference's slot, or fails.
    bool CacheElem(XPackElemFileRef& ref);
    bool LooksLikeGitObject(int nElemIndex);

    /// The bytes as they lie in the file, and `padding` zeros behind them. Empty on failure.
    Bytes DirectRead(uint64_t offset, uint64_t size, size_t padding = 0);
    /// Unscrambled with the key of entry `nElemIndex`, and unpacked. Empty on failure.
    Bytes ExtractRead(int64_t extractSize, uint32_t method, uint64_t offset, int64_t storedSize, int nElemIndex);

    Bytes ReadWholeSprite(int nElemIndex);
    Bytes ReadFragmentTableHeader(const XPackIndexInfo& entry, const XPackFileFragmentElemHeader& header);
    Bytes ReadFragment(const XPackIndexInfo& entry, const XPackFileFragmentInfo& fragment, uint32_t maxSize);
    Bytes ReadListedFrame(const XPackIndexInfo& entry, const SprHeader& header, int frame);

    KAloneFile m_cFile;
    std::string m_Path;
    uint64_t m_uFileSize = 0;
    int m_nSelfIndex = -1;
    std::vector<XPackIndexInfo> m_IndexList;
    bool m_bIsPAKX = false;
    std::unordered_map<int, bool> m_GitObjCheck;
};

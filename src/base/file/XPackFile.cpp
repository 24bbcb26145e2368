/*
 * Opens a pak archive, keeps its index in memory, and reads, unscrambles and unpacks elements on
 * demand. A lookup turns an id into a reference; the reads by reference hand it to CacheElem,
 * which finds the content in the shared cache or fetches it through ReadElemFile, ExtractRead and
 * DirectRead. The lock is recursive because locking methods call one another, while private
 * helpers such as CacheElem and ExtractRead rely on the caller's lock.
 */
#include "base/file/XPackFile.h"

#include "base/container/NoDestroy.h"
#include "base/file/XPackElemCache.h"
#include "host/device/Log.h"

#include <ucl/ucl.h>
#include <zlib.h>

#include <algorithm>

namespace {

// Limits stored and unpacked sizes alike to 104857600 bytes, and so what a damaged index entry can
// make ExtractRead allocate.
constexpr int64_t kMaxElemSize = 100 << 20;

// UCL's safe decoder tests its bounds only after it has read a few bytes, or written one byte, too many.
constexpr size_t kDecoderSlack = 64;

struct SharedState {
    std::recursive_mutex ms_ReadCritical;
    XPackElemCache ms_ElemFileCache;
};

SharedState& Shared()
{
    static NoDestroy<SharedState> shared;
    return shared.value;
}

XPackElemCache& Cache()
{
    return Shared().ms_ElemFileCache;
}

/// `packed` must be followed by kDecoderSlack readable bytes.
Bytes DecodeNrv2b(std::span<uint8_t> packed, size_t size)
{
    Bytes content(size + kDecoderSlack);
    // Goes in as the room for output and comes back as the number of bytes written. Anything but
    // the exact size counts as damage.
    auto written = static_cast<ucl_uint>(size);
    const int result = ucl_nrv2b_decompress_safe_8(packed.data(), static_cast<ucl_uint>(packed.size()), content.data(),
                                                   &written, nullptr);
    if (result != UCL_E_OK || written != size)
        return {};
    content.resize(size);
    return content;
}

/// The first few bytes that a zlib stream yields, however it ends.
std::string InflateStart(std::span<uint8_t> stream)
{
    uint8_t start[16];
    z_stream inflater{};
    inflater.next_in = stream.data();
    inflater.avail_in = static_cast<uInt>(stream.size());
    inflater.next_out = start;
    inflater.avail_out = sizeof start;
    if (inflateInit(&inflater) != Z_OK)
        return {};
    // The result is ignored on purpose: the probe is usually a cut stream, and avail_out tells how
    // many bytes came out before it stopped.
    inflate(&inflater, Z_SYNC_FLUSH);
    std::string text(AsText(ByteSpan(start, sizeof start - inflater.avail_out)));
    inflateEnd(&inflater);
    return text;
}

} // namespace

XPackFile::~XPackFile()
{
    Close();
}

std::unique_lock<std::recursive_mutex> XPackFile::LockArchives()
{
    return std::unique_lock(Shared().ms_ReadCritical);
}

void XPackFile::ClearCache()
{
    const auto lock = LockArchives();
    Cache().Clear();
}

size_t XPackFile::GetCacheMemoryUsage()
{
    const auto lock = LockArchives();
    return Cache().GetMemoryUsage();
}

bool XPackFile::Open(std::string_view path, int nSelfIndex)
{
    const auto lock = LockArchives();
    Close();
    // ReadIndex may fail with the file already open, and the second Close undoes that.
    if (!m_cFile.Open(path) || !ReadIndex()) {
        Close();
        return false;
    }
    m_Path = path;
    // Set only after success. Until then it is -1, so a failed Open for slot 3 does not drop the
    // cached elements of the archive that still serves slot 3.
    m_nSelfIndex = nSelfIndex;
    return true;
}

bool XPackFile::ReadIndex()
{
    // Must come first, because DirectRead checks every range against this size.
    m_uFileSize = m_cFile.Size();
    const auto header = ByteReader(DirectRead(0, sizeof(XPackFileHeader))).Read<XPackFileHeader>();
    if (!header)
        return false;
    const std::string_view signature(header->cSignature, sizeof header->cSignature);
    m_bIsPAKX = signature == "PAKX";
    const auto isInBody = [this](uint32_t offset) { return offset >= sizeof(XPackFileHeader) && offset < m_uFileSize; };
    if ((signature != "PACK" && !m_bIsPAKX) || !isInBody(header->uIndexTableOffset) || !isInBody(header->uDataOffset))
        return false;

    // Multiplied in 64 bits, so that a huge count cannot wrap to a small size and pass the range
    // check. A count of 0 reads as empty bytes, and the archive is refused.
    Bytes index = DirectRead(header->uIndexTableOffset, uint64_t{header->uCount} * sizeof(XPackIndexInfo));
    if (index.empty())
        return false;
    // The index is scrambled as a whole and must be restored before its entries are parsed.
    if (m_bIsPAKX)
        XPackScrambleIndex(index);
    // The array is surely there, since DirectRead answers either all the bytes asked for or none.
    m_IndexList = *ByteReader(index).ReadArray<XPackIndexInfo>(header->uCount);
    return true;
}

void XPackFile::Close()
{
    const auto lock = LockArchives();
    // Needs the slot number, so it comes before m_nSelfIndex is reset.
    Cache().FreeArchive(m_nSelfIndex);
    m_IndexList = std::vector<XPackIndexInfo>();
    // The verdicts are kept by index position and mean nothing for another index.
    m_GitObjCheck.clear();
    m_cFile.Close();
    m_Path.clear();
    m_uFileSize = 0;
    m_nSelfIndex = -1;
}

const XPackIndexInfo* XPackFile::Entry(int nElemIndex) const
{
    // A negative position becomes a huge number, so one comparison rejects both ends.
    const auto index = static_cast<size_t>(nElemIndex);
    return index < m_IndexList.size() ? &m_IndexList[index] : nullptr;
}

const XPackIndexInfo* XPackFile::Entry(int nElemIndex, uint32_t uId) const
{
    const XPackIndexInfo* entry = Entry(nElemIndex);
    return entry && uId != 0 && entry->uId == uId ? entry : nullptr;
}

XPackElemFileRef XPackFile::MakeRef(int nElemIndex) const
{
    const XPackIndexInfo& entry = *Entry(nElemIndex);
    return {.uId = entry.uId, .nPackIndex = m_nSelfIndex, .nElemIndex = nElemIndex, .nSize = entry.lSize};
}

bool XPackFile::FindElemFile(uint32_t uId, XPackElemFileRef& ref) const
{
    const auto lock = LockArchives();
    if (const int slot = Cache().FindElemFileInCache(uId, -1); slot >= 0) {
        ref = Cache().At(slot).ref;
        // The slot is a hint that spares CacheElem the search, as long as the entry has not moved.
        ref.nCacheIndex = slot;
        return true;
    }
    const int position = FindElemFile(uId);
    // Callers size their buffers by the reference, so an entry of an impossible size does not count.
    if (position < 0 || Entry(position)->lSize < 0 || Entry(position)->lSize > kMaxElemSize)
        return false;
    ref = MakeRef(position);
    return true;
}

int XPackFile::FindElemFile(uint32_t uId) const
{
    const auto lock = LockArchives();
    // Written out because a damaged index need not be sorted, and because it settles which of two equal ids wins.
    int low = 0;
    int high = static_cast<int>(m_IndexList.size()) - 1;
    while (uId != 0 && low <= high) {
        // With the ids 3, 7, 7, 9 the first middle is 1, so a search for 7 answers position 1 and
        // not 2.
        const int middle = low + (high - low) / 2;
        const uint32_t middleId = Entry(middle)->uId;
        if (middleId == uId)
            return middle;
        if (middleId < uId)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

bool XPackFile::IsRawElem(int nElemIndex) const
{
    const auto lock = LockArchives();
    const XPackIndexInfo* entry = Entry(nElemIndex);
    return entry && entry->Flags() == TYPE_NONE;
}

bool XPackFile::XElemIsPackedByFragment(int nElemIndex) const
{
    const auto lock = LockArchives();
    const XPackIndexInfo* entry = Entry(nElemIndex);
    return entry && (entry->Flags() & TYPE_FRAME) != 0;
}

int XPackFile::XElemGetFragmentCount(int nElemIndex)
{
    const auto lock = LockArchives();
    if (!XElemIsPackedByFragment(nElemIndex))
        return 0;
    // A failed read gives no bytes, hence no word, and the answer is 0.
    return ByteReader(DirectRead(Entry(nElemIndex)->uOffset, sizeof(int32_t))).Read<int32_t>().value_or(0);
}

bool XPackFile::IsGitObjectEntry(int nElemIndex)
{
    const auto lock = LockArchives();
    if (!IsRawElem(nElemIndex))
        return false;
    // The verdict is stored as false before the probe, so each element is probed and logged at
    // most once until the archive is closed.
    const auto [verdict, isNew] = m_GitObjCheck.try_emplace(nElemIndex, false);
    if (isNew && LooksLikeGitObject(nElemIndex)) {
        verdict->second = true;
        host::LogInfo("[Pak] skip git object id={:08x} idx={} pak={}", Entry(nElemIndex)->uId, nElemIndex,
                      m_nSelfIndex);
    }
    return verdict->second;
}

bool XPackFile::LooksLikeGitObject(int nElemIndex)
{
    constexpr uint32_t kSmallestObject = 8;
    constexpr uint32_t kProbeSize = 512;
    constexpr uint8_t kZlibHeader = 0x78;

    const XPackIndexInfo& entry = *Entry(nElemIndex);
    const uint32_t size = std::min(entry.StoredSize(), kProbeSize);
    // Reads only the start of the element, passing `size` as both sizes because ExtractRead
    // demands that they agree for raw data. Of 20000 bytes 512 are read; an element of 5 bytes is
    // not probed at all.
    Bytes probe = size < kSmallestObject ? Bytes() : ExtractRead(size, TYPE_NONE, entry.uOffset, size, nElemIndex);
    if (probe.empty() || probe[0] != kZlibHeader)
        return false;
    const std::string start = InflateStart(probe);
    // Git puts the type, a space and the size in front of an object's content, as in "blob 120".
    // Five characters are compared at most, which is why "commit" appears shortened.
    return start.size() >= 5 && (start.starts_with("blob ") || start.starts_with("tree ") ||
                                 start.starts_with("commi") || start.starts_with("tag "));
}

Bytes XPackFile::DirectRead(uint64_t offset, uint64_t size, size_t padding)
{
    // Subtracts instead of adding, since offset + size could wrap. In a file of 1000 bytes, 200
    // bytes at offset 900 fail because only 100 remain.
    if (offset > m_uFileSize || size > m_uFileSize - offset)
        return {};
    Bytes bytes(size + padding);
    const auto position = static_cast<int64_t>(offset);
    if (m_cFile.Seek(position, SEEK_SET) != position || m_cFile.Read(std::span(bytes).first(size)) != size)
        return {};
    return bytes;
}

Bytes XPackFile::ExtractRead(int64_t extractSize, uint32_t method, uint64_t offset, int64_t storedSize, int nElemIndex)
{
    const auto isSound = [](int64_t size) { return size > 0 && size <= kMaxElemSize; };
    const bool isPacked = method == TYPE_UCL || method == TYPE_NEWPACK;
    // The entry supplies the key for unscrambling. Packed data may exceed its unpacked size, but
    // not by more than double: 1000 bytes stored in 2001 are refused.
    if (!Entry(nElemIndex) || !isSound(extractSize) || !isSound(storedSize) || storedSize > 2 * extractSize)
        return {};
    if (!isPacked && (method != TYPE_NONE || storedSize != extractSize))
        return {};

    Bytes bytes = DirectRead(offset, static_cast<uint64_t>(storedSize), isPacked ? kDecoderSlack : 0);
    if (bytes.empty())
        return {};
    // Leaves the padding out, so that neither the unscrambling nor the packed size given to the
    // decoder includes it.
    const auto stored = std::span(bytes).first(static_cast<size_t>(storedSize));
    // Scrambling lies on top of the packing and must come off first. It depends on the element's
    // id and position, so a wrong nElemIndex yields garbage.
    if (m_bIsPAKX)
        XPackScrambleElement(stored, Entry(nElemIndex)->uId, static_cast<uint32_t>(nElemIndex));
    return isPacked ? DecodeNrv2b(stored, static_cast<size_t>(extractSize)) : std::move(bytes);
}

Bytes XPackFile::ReadElemFile(int nElemIndex)
{
    const auto lock = LockArchives();
    const XPackIndexInfo* entry = Entry(nElemIndex);
    if (!entry || XElemIsPackedByFragment(nElemIndex))
        return {};
    return ExtractRead(entry->lSize, entry->Flags(), entry->uOffset, entry->StoredSize(), nElemIndex);
}

bool XPackFile::CacheElem(XPackElemFileRef& ref)
{
    ref.nCacheIndex = Cache().FindElemFileInCache(ref.uId, ref.nCacheIndex);
    if (ref.nCacheIndex < 0) {
        // The id is compared again because after a replacement the same position may hold another
        // element, whose bytes must not be handed out for this one.
        Bytes content = Entry(ref.nElemIndex, ref.uId) ? ReadElemFile(ref.nElemIndex) : Bytes();
        if (content.empty())
            return false;
        ref.nCacheIndex = Cache().AddElemFileToCache(std::move(content), MakeRef(ref.nElemIndex));
    }
    // The reference may be older than a replacement of its archive.
    const XPackElemFileRef& cached = Cache().At(ref.nCacheIndex).ref;
    // The cache matches by id alone, so the hit may be another archive's element. Equal sizes also
    // keep ElemFileRead inside the content.
    return cached.nPackIndex == ref.nPackIndex && cached.nElemIndex == ref.nElemIndex && cached.nSize == ref.nSize;
}

size_t XPackFile::ElemFileRead(XPackElemFileRef& ref, std::span<uint8_t> buffer)
{
    const auto lock = LockArchives();
    if (!CacheElem(ref))
        return 0;
    // The position belongs to the caller and may be anything. With size 100, position 90 and a
    // buffer of 64 bytes, 10 are copied and the position becomes 100; the next call answers 0.
    ref.nOffset = std::clamp(ref.nOffset, 0, ref.nSize);
    const size_t count = std::min(buffer.size(), static_cast<size_t>(ref.nSize - ref.nOffset));
    std::copy_n(Cache().At(ref.nCacheIndex).content.data() + ref.nOffset, count, buffer.data());
    ref.nOffset += static_cast<int32_t>(count);
    return count;
}

Bytes XPackFile::GetElemFileBuffer(XPackElemFileRef& ref)
{
    const auto lock = LockArchives();
    // Moves the content out instead of copying it, so the next read must unpack again. The
    // reference's slot is cleared because another entry may take it over.
    return CacheElem(ref) ? Cache().FreeElemCache(std::exchange(ref.nCacheIndex, -1)) : Bytes();
}

Bytes XPackFile::CopyElemFile(XPackElemFileRef& ref)
{
    const auto lock = LockArchives();
    return CacheElem(ref) ? Cache().At(ref.nCacheIndex).content : Bytes();
}

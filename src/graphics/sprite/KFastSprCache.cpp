/*
 * Keeps sprite records by key and gives their memory back in stages. Textures leave a record
 * through a caller's list or the clear pool, pixel buffers through a Trash, and whole records
 * through the retired list, so that the costly freeing happens outside the lock. The methods that
 * replace or remove records pass them to Retire, and ReleaseClearPool later destroys them and
 * announces the pooled textures. A total of page texture bytes runs alongside and drives
 * evictByBudget. The private helpers that touch the pools or the map, apart from ReleaseClearPool,
 * expect the caller to hold the lock.
 */
#include "graphics/sprite/KFastSprCache.h"

#include "host/app/Clock.h"

#include <algorithm>
#include <limits>

namespace {

constexpr size_t kReservedRecords = 5000;
constexpr size_t kReleasesPerCall = 16;
constexpr int kErasesPerPass = 31;
constexpr int kEmptiedPerPass = 64;
constexpr int kBudgetEvictionsPerPass = 24;
constexpr std::time_t kBudgetIdleSeconds = 20;
constexpr size_t kPackedBudget = size_t{48} << 20;
constexpr std::time_t kPackedIdleSeconds = 60;

// Shared by all caches of the process. It is atomic because setPageTexture adds to it without
// taking a cache's lock.
std::atomic<uint64_t> s_totalGpuBytes = 0;

/// Collects buffers so that they are freed after the mutex has been released: declare it before the lock.
class Trash {
public:
    void Take(std::vector<uint8_t>& bytes) { Take(bytes, m_Bytes); }
    void Take(std::vector<uint16_t>& pixels) { Take(pixels, m_Pixels); }

private:
    template <typename Buffer>
    static void Take(Buffer& buffer, std::vector<Buffer>& heap)
    {
        if (!buffer.empty())
            heap.push_back(std::exchange(buffer, {}));
    }

    std::vector<std::vector<uint8_t>> m_Bytes;
    std::vector<std::vector<uint16_t>> m_Pixels;
};

// Subtracts without going below zero: 300 taken from 100 leaves 0 and does not wrap. A failed
// exchange reloads `total`, so the minimum is worked out afresh from the current value.
void SubtractGpuBytes(uint64_t bytes)
{
    uint64_t total = s_totalGpuBytes;
    while (!s_totalGpuBytes.compare_exchange_weak(total, total - std::min(total, bytes))) {
    }
}

// The references are only moved, so any thread may do this.
void TakePageTextures(InfoSprData& record, std::time_t now, std::vector<DelStruct>& out)
{
    for (AtlasPage& page : record.pages) {
        if (!page.texture)
            continue;
        out.push_back({std::move(page.texture), now, page.GpuBytes()});
        page.sheetArea.reset();
        SubtractGpuBytes(page.GpuBytes());
    }
}

void TakeTextures(InfoSprData& record, std::time_t now, std::vector<DelStruct>& out)
{
    TakePageTextures(record, now, out);
    for (FrameData& frame : record.frames) {
        // Frame textures carry 0 bytes because the total counts page textures alone.
        if (frame.texture)
            out.push_back({std::move(frame.texture), now, 0});
    }
}

// Leaves the packed data and the palettes in the record, unlike TakeBuffers.
void TakeDecodedPixels(InfoSprData& record, Trash& trash)
{
    for (FrameData& frame : record.frames)
        trash.Take(frame.decdata);
}

void TakeBuffers(InfoSprData& record, Trash& trash)
{
    for (FrameData& frame : record.frames) {
        trash.Take(frame.decdata);
        trash.Take(frame.sprPacked);
        frame.palRGBA = {};
    }
    trash.Take(record.palRGBA);
    for (AtlasPage& page : record.pages)
        trash.Take(page.bin.data);
}

bool IsProtected(const InfoSprData& record, std::time_t now)
{
    // The deadline itself is outside the protected time: at now == prefetchKeepUntil the record is
    // open to cleaning.
    return now < record.prefetchKeepUntil;
}

bool IsIdle(const InfoSprData& record, std::time_t now)
{
    // A last use in the future gives a negative age, so such a record is not idle.
    return !IsProtected(record, now) && now - record.nLastTime >= KFastSprCache::kMaxIdleSeconds;
}

/// A last use that lies in the future (the clock was set back) does not count as recent.
bool WasUsedWithin(const InfoSprData& record, std::time_t now, std::time_t seconds)
{
    // With a last use at 100 and a span of 20 seconds, 119 counts as recent, while 120 and 90 do
    // not.
    return now >= record.nLastTime && now - record.nLastTime < seconds;
}

size_t PackedBytes(const InfoSprData& record)
{
    size_t bytes = 0;
    for (const FrameData& frame : record.frames)
        bytes += frame.sprPacked.size();
    return bytes;
}

} // namespace

KFastSprCache::KFastSprCache(DyingTextures beforeRelease) : m_BeforeRelease(std::move(beforeRelease))
{
    m_CacheData.reserve(kReservedRecords);
}

// Takes ownership of `record`, which must not be null. A record already under the key is retired,
// not destroyed, so pointers to it stay valid until the retired records are next released.
InfoSprData& KFastSprCache::insert(const std::string& key, std::unique_ptr<InfoSprData> record)
{
    const Guard lock = Lock();
    std::unique_ptr<InfoSprData>& entry = m_CacheData[key];
    if (entry)
        Retire(std::move(entry));
    entry = std::move(record);
    return *entry;
}

// The cache keeps ownership. The pointer outlives the lock, but not the release that follows the
// record's retirement.
InfoSprData* KFastSprCache::search(std::string_view key) const
{
    const Guard lock = Lock();
    const auto found = m_CacheData.find(key);
    return found != m_CacheData.end() ? found->second.get() : nullptr;
}

size_t KFastSprCache::Size() const
{
    const Guard lock = Lock();
    return m_CacheData.size();
}

// `visit` runs under the lock, so a slow one holds up the other users of the cache.
void KFastSprCache::ForEachRecord(const std::function<void(const InfoSprData&)>& visit) const
{
    const Guard lock = Lock();
    for (const auto& [key, record] : m_CacheData)
        visit(*record);
}

// Assigning a new vector lets the pixel memory go, where clear() would keep the capacity.
void KFastSprCache::setPageTexture(AtlasPage& page, TextureRef texture)
{
    page.texture = std::move(texture);
    page.bin.data = std::vector<uint16_t>();
    s_totalGpuBytes += page.GpuBytes();
}

// The old textures go to the clear pool first, so that the painters can be told before the
// references drop. The swap leaves the old pages in the parameter, which outlives the local lock,
// so their buffers are freed after it has been released.
void KFastSprCache::setPages(InfoSprData& record, std::vector<AtlasPage> pages)
{
    const Guard lock = Lock();
    std::vector<DelStruct> textures;
    // The time is 0 here because MoveToClearPool uses nothing but the texture.
    TakePageTextures(record, 0, textures);
    MoveToClearPool(std::move(textures));
    record.pages.swap(pages);
}

uint64_t KFastSprCache::getTotalGpuBytes()
{
    return s_totalGpuBytes;
}

// Spreads the release of textures over several calls. The limit does not apply to retired records,
// which all go at once.
void KFastSprCache::safeClearFastTexture()
{
    ReleaseClearPool(kReleasesPerCall);
}

void KFastSprCache::FreeImage(std::string_view key)
{
    const Guard lock = Lock();
    if (const auto found = m_CacheData.find(key); found != m_CacheData.end())
        Retire(std::move(m_CacheData.extract(found).mapped()));
}

// Removes idle records from the map, at most 31 a call; the others wait for a later one. Compare
// the overload below, which empties records but leaves them in place.
int KFastSprCache::clean()
{
    const std::time_t now = host::UnixTime();
    const Guard lock = Lock();
    int erased = 0;
    for (auto entry = m_CacheData.begin(); entry != m_CacheData.end() && erased < kErasesPerPass;) {
        // Extracting an element invalidates its own iterator, so the loop steps on first.
        const auto current = entry++;
        if (IsIdle(*current->second, now)) {
            Retire(std::move(m_CacheData.extract(current).mapped()));
            ++erased;
        }
    }
    return erased;
}

// The textures go to `out` for the caller to release. With `cleanAll`, neither age nor the limit
// per pass counts, but records under prefetch protection are still left alone.
int KFastSprCache::clean(std::vector<DelStruct>& out, bool cleanAll)
{
    const std::time_t now = host::UnixTime();
    Trash trash;
    const Guard lock = Lock();
    int emptied = 0;
    for (const auto& [key, record] : m_CacheData) {
        // Records that are already empty are passed over in a normal pass, so that they do not use
        // up its 64 places.
        const bool due =
            cleanAll ? !IsProtected(*record, now) : IsIdle(*record, now) && !record->isGen && !record->IsEmptied();
        if (!due)
            continue;
        TakeTextures(*record, now, out);
        TakeBuffers(*record, trash);
        if (++emptied == kEmptiedPerPass && !cleanAll)
            break;
    }
    return emptied;
}

// Drops decoded pixels alone; the packed data and the textures stay. The age must exceed the
// threshold, so a record exactly that old keeps its pixels.
void KFastSprCache::cleanByAge(int thresholdSeconds)
{
    const std::time_t now = host::UnixTime();
    Trash trash;
    const Guard lock = Lock();
    for (const auto& [key, record] : m_CacheData) {
        if (!IsProtected(*record, now) && now - record->nLastTime > thresholdSeconds)
            TakeDecodedPixels(*record, trash);
    }
}

// Works from the oldest record until the total is at or below the target or 24 records have given
// up their textures. The prefetch deadline plays no part here, just the last use.
void KFastSprCache::evictByBudget(uint64_t targetBytes, std::vector<DelStruct>& out)
{
    const std::time_t now = host::UnixTime();
    Trash trash;
    const Guard lock = Lock();
    int evicted = 0;
    for (InfoSprData* record : ListOldestFirst()) {
        if (s_totalGpuBytes <= targetBytes || evicted == kBudgetEvictionsPerPass)
            break;
        const bool onGpu = std::ranges::any_of(record->pages, [](const AtlasPage& page) { return !!page.texture; });
        // This goes on instead of stopping at the first recent record: one whose last use lies in
        // the future sorts after the recent ones and may still be evicted. Records without page
        // textures would not lower the total, so they are not counted either.
        if (!onGpu || WasUsedWithin(*record, now, kBudgetIdleSeconds))
            continue;
        TakeTextures(*record, now, out);
        TakeDecodedPixels(*record, trash);
        ++evicted;
    }
}

// Sums the packed bytes of all records first, then empties the oldest until the sum is within 48
// MiB. Records used in the last 60 seconds are spared, so the sum may stay above the budget.
void KFastSprCache::trimPackedOverBudget()
{
    const std::time_t now = host::UnixTime();
    Trash trash;
    const Guard lock = Lock();
    size_t total = 0;
    for (const auto& [key, record] : m_CacheData)
        total += PackedBytes(*record);
    if (total <= kPackedBudget)
        return;

    for (InfoSprData* record : ListOldestFirst()) {
        if (total <= kPackedBudget)
            break;
        if (WasUsedWithin(*record, now, kPackedIdleSeconds))
            continue;
        // Must come before the buffers are taken, since PackedBytes would find nothing afterwards.
        total -= PackedBytes(*record);
        for (FrameData& frame : record->frames)
            trash.Take(frame.sprPacked);
    }
}

// Once a page has its texture, its assembled pixels are a second copy. Pages without one keep
// theirs.
void KFastSprCache::trimAssembledBinsIfGpu()
{
    Trash trash;
    const Guard lock = Lock();
    for (const auto& [key, record] : m_CacheData) {
        for (AtlasPage& page : record->pages) {
            if (page.texture)
                trash.Take(page.bin.data);
        }
    }
}

void KFastSprCache::ClearAllCache()
{
    {
        // The inner scope ends the lock before ReleaseClearPool, which takes it itself. Retire
        // leaves null entries in the map, and clear() removes them before anyone else can see
        // them.
        const Guard lock = Lock();
        for (auto& [key, record] : m_CacheData)
            Retire(std::move(record));
        m_CacheData.clear();
        s_totalGpuBytes = 0;
    }
    ReleaseClearPool(std::numeric_limits<size_t>::max());
}

void KFastSprCache::MoveToClearPool(std::vector<DelStruct> textures)
{
    for (DelStruct& leaving : textures)
        m_ClearTexturePool.push_back(std::move(leaving.texture));
}

// Expects the lock to be held. It strips the textures into the pool and parks the record, so
// nothing is destroyed here.
void KFastSprCache::Retire(std::unique_ptr<InfoSprData> record)
{
    std::vector<DelStruct> textures;
    TakeTextures(*record, 0, textures);
    MoveToClearPool(std::move(textures));
    m_RetiredRecords.push_back(std::move(record));
}

// Takes the retired records and up to `limit` textures, oldest first, under the lock. The callback
// then runs without the lock, while `textures` still holds the references, so the pointers it gets
// are valid for the call. Both lists are destroyed on return.
void KFastSprCache::ReleaseClearPool(size_t limit)
{
    std::vector<std::unique_ptr<InfoSprData>> records;
    std::vector<TextureRef> textures;
    {
        const Guard lock = Lock();
        records.swap(m_RetiredRecords);
        for (; !m_ClearTexturePool.empty() && textures.size() < limit; m_ClearTexturePool.pop_front())
            textures.push_back(std::move(m_ClearTexturePool.front()));
    }
    if (!textures.empty() && m_BeforeRelease)
        m_BeforeRelease(std::vector<host::Texture*>(textures.begin(), textures.end()));
}

// The caller must hold the lock for as long as it uses the list, as the pointers belong to the
// map.
std::vector<InfoSprData*> KFastSprCache::ListOldestFirst() const
{
    std::vector<const Records::value_type*> entries;
    for (const auto& entry : m_CacheData)
        entries.push_back(&entry);
    // The key settles equal times, so the order does not depend on how the map happens to store
    // its entries.
    std::ranges::sort(entries, {}, [](const auto* entry) { return std::tie(entry->second->nLastTime, entry->first); });

    std::vector<InfoSprData*> records;
    for (const auto* entry : entries)
        records.push_back(entry->second.get());
    return records;
}

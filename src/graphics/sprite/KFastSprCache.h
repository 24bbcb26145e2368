// Maps the key of an image file (KImageStore2::ImageNameToKey) to its record, and decides what old records give up.
//
// Any thread may search and insert. Whatever empties or removes records, or releases textures, is for the engine
// thread, so a record that this thread found lasts until its own next eviction. Any other thread keeps Lock() for as
// long as it uses a record.
#pragma once

#include "graphics/sprite/SprRecords.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

class KFastSprCache {
public:
    using Guard = std::unique_lock<std::recursive_mutex>;
    using DyingTextures = std::function<void(std::span<host::Texture* const>)>;

    /// A record unused for this long is evicted.
    static constexpr std::time_t kMaxIdleSeconds = 31;

    /// `beforeRelease` is told of the clear pool's textures just before they go.
    explicit KFastSprCache(DyingTextures beforeRelease = {});

    /// The holder may go on calling the cache.
    [[nodiscard]] Guard Lock() const { return Guard(m_Mutex); }
    [[nodiscard]] Guard TryLock() const { return {m_Mutex, std::try_to_lock}; }

    /// A record that the key already had lasts, with its textures in the clear pool, until safeClearFastTexture.
    InfoSprData& insert(const std::string& key, std::unique_ptr<InfoSprData> record);
    InfoSprData* search(std::string_view key) const;
    size_t Size() const;
    void ForEachRecord(const std::function<void(const InfoSprData&)>& visit) const;

    /// Gives a page its texture, frees its pixels and counts its bytes. Under Lock().
    static void setPageTexture(AtlasPage& page, TextureRef texture);
    /// Replaces a record's pages; the textures of the old ones go to the clear pool.
    void setPages(InfoSprData& record, std::vector<AtlasPage> pages);
    /// The bytes of the page textures of all caches.
    static uint64_t getTotalGpuBytes();

    /// Releases up to 16 textures of the clear pool.
    void safeClearFastTexture();
    void FreeImage(std::string_view key);
    /// Erases up to 31 idle records and answers how many.
    int clean();
    /// Empties up to 64 idle records, or with `cleanAll` every unprotected one, and answers how many. They stay in the
    /// map, to be decoded again; the caller retires the textures.
    int clean(std::vector<DelStruct>& out, bool cleanAll);
    /// Frees the decoded pixels of the records unused for more than `thresholdSeconds`.
    void cleanByAge(int thresholdSeconds);
    /// Takes the textures of up to 24 records unused for 20 s, oldest first, until the page textures fit.
    void evictByBudget(uint64_t targetBytes, std::vector<DelStruct>& out);
    /// Frees the runs of records unused for a minute, oldest first, while there are more than 48 MiB of them.
    void trimPackedOverBudget();
    /// Frees the pixels of pages that have a texture.
    void trimAssembledBinsIfGpu();
    void ClearAllCache();

private:
    struct KeyHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    using Records = std::unordered_map<std::string, std::unique_ptr<InfoSprData>, KeyHash, std::equal_to<>>;

    void MoveToClearPool(std::vector<DelStruct> textures);
    void Retire(std::unique_ptr<InfoSprData> record);
    void ReleaseClearPool(size_t limit);
    std::vector<InfoSprData*> ListOldestFirst() const;

    Records m_CacheData;
    std::deque<TextureRef> m_ClearTexturePool;
    std::vector<std::unique_ptr<InfoSprData>> m_RetiredRecords;
    DyingTextures m_BeforeRelease;
    mutable std::recursive_mutex m_Mutex;
};

// The world's sprites, by file name. A lookup never decodes a sprite: it answers from the cache, or queues the file for
// the decode worker and answers null, and the painter asks again in its next paint. Pages are uploaded when a frame on
// them is first asked for, and a file that nobody has asked for in 31 s gives everything up.
//
// Engine thread only, unless a member says otherwise. What a lookup answers lasts until the next update or timer of
// the engine; a painter that keeps a texture longer listens through SetTextureUser.
#pragma once

#include "graphics/sprite/AtlasSheets.h"
#include "graphics/sprite/KFastSprCache.h"
#include "graphics/sprite/MutexUniqueQueue.h"
#include "graphics/sprite/SprName.h"
#include "graphics/sprite/SprUploadBudget.h"
#include "graphics/sprite/TextureRecycler.h"
#include "host/app/Events.h"
#include "host/scene/Node.h"

#include <array>
#include <condition_variable>
#include <optional>
#include <thread>

class SpriteFile;

/// Whoever keeps sprite textures from one paint to the next.
class ISprTextureUser {
public:
    virtual ~ISprTextureUser() = default;
    /// Drop every pointer and reference to these: they are about to be refilled or deleted.
    virtual void UnbindDyingSprTextures(std::span<host::Texture* const> textures) = 0;
};

class SprManager final : public host::Node {
public:
    /// Mixed into every key.
    static constexpr int nKeyVersion = 18;

    // ---- Life

    /// Creates the manager on first use, as a child of the running scene (of the overlay when there is none).
    static SprManager* getInstance();
    /// Null before getInstance and after destroyInstance. Any thread.
    static SprManager* GetIfExists();
    /// Any thread; another than the engine's waits for the engine's next frame.
    static void destroyInstance();
    /// The user must set null before it dies.
    static void SetTextureUser(ISprTextureUser* user);
    /// To be called when an archive was mounted while the game runs: what was missing, here or in the image store, is
    /// looked for again. Any thread.
    static void ForgetAbsentFiles();

    /// Use getInstance.
    SprManager();
    ~SprManager() override;

    /// Forgets every file and texture, and drops the unused textures of the engine's cache.
    void ClearCache();

    // ---- Frames on atlas pages

    /// Once at the start of every scene paint.
    void BeginScenePaintLookup();
    /// The page that holds the frame at (nLeft, nTop), or null; LastFindLargeWhy then tells why. The texture may be
    /// larger than the page: divide by its pixel size, not its content size.
    host::Texture* FindLargeTexture(std::string_view name, int nFrameIndex, SPRFRAMSINFO* nSprInfo, bool& hasScreenFlag,
                                    bool bypassUploadCooldown = false);
    /// For good: "nospr" (no sprite's name), "max0" (no frames), "badfr" (no such frame). For now: "nocache" (queued or
    /// missing), "notex" (being built), "retry" (queued again), "cooldown" (uploads paused). Otherwise "null".
    static std::string_view LastFindLargeWhy();
    /// Decodes a file ahead of its use, or keeps it for another 15 s. Any thread.
    void RequestLargeSprOnly(std::string_view name);
    /// Uploads `preferredBin` and as many of the other waiting pages as this frame's budget allows.
    void UploadSingleSprite(InfoSprData& record, int preferredBin);

    /// Fills an empty `mapKeyIo` with the file's key when the frame has been found before.
    void RememberSprFastMapKey(std::string_view name, int nFrameIndex, std::span<char> mapKeyIo) const;
    /// Keeps a file alive for a painter that remembers its texture, at most once a second and without ever waiting.
    /// The painter keeps `mapKeyIo` (empty at first, 24 characters or more) and `lastBump` (0 at first).
    void TouchSprPaintHit(std::string_view name, int nFrameIndex, std::span<char> mapKeyIo, std::time_t& lastBump);

    // ---- Records. Frame numbers from 512 on are never found.

    /// Makes a ".tga" or ".mtl" record at once and queues any other missing file.
    FrameData* FindFrameData(std::string_view name, int nFrameIndex, SPRFRAMSINFO* nSprInfo, bool& hasScreenFlag);
    /// Queues a missing file, waits 1 ms and looks once more.
    FrameData* FindFrameDataExtra(std::string_view name, int nFrameIndex, SPRFRAMSINFO* nSprInfo = nullptr);
    /// A picture's own texture. The frames of sprite files have none.
    host::Texture* FindTexture(std::string_view name, int nFrameIndex, SPRFRAMSINFO& nSprInfo);

    /// The worker fills records and the engine thread empties them, so hold this from a lookup until the record's runs
    /// and palette have been read. The holder may call any lookup. Any thread.
    [[nodiscard]] KFastSprCache::Guard LockRecords() const { return _cache.Lock(); }
    /// The finished record; nothing is queued. Any thread, under LockRecords.
    InfoSprData* GetInfoSprData(std::string_view name, int nFrameIndex = 0);
    /// The record, finished or not. Any thread, under LockRecords.
    InfoSprData* PeekSprData(std::string_view name);
    static std::string CacheKey(std::string_view name);
    KFastSprCache& GetCache() { return _cache; }

    // ---- Ground tiles, kept as runs and never as textures. Any thread.

    /// Queues the file unless the frame (all frames for a negative number) is there or the file is absent.
    void LoadGroundSprOnly(std::string_view name, int nFrame);
    bool IsGroundSprAbsent(std::string_view name) const;
    void MarkGroundSprAbsent(std::string_view name);
    /// Grows whenever tiles have arrived.
    static int GetGroundSprVersion();
    /// Grows whenever pages are built, uploaded or retired.
    static int GetAtlasVersion();
    /// Only keeps the record from ageing.
    void LogGroundTileMiss(std::string_view name, int /*nFrame*/, std::string_view /*why*/) { PeekSprData(name); }

    // ---- The recycle pool (see TextureRecycler)

    bool RecycleTexture(TextureRef texture) { return m_Recycler.RecycleTexture(std::move(texture)); }
    TextureRef AcquireRecycledTexture(int w, int h) { return m_Recycler.AcquireRecycledTexture(w, h); }
    static bool reuseTextureData(host::Texture* texture, std::span<const uint16_t> pixels, int w, int h);
    static void noteLeakImage(int tag, int w, int h);
    SprUploadBudget& GetUploadBudget() { return m_Budget; }

    // ---- Jobs. True when the record is ready afterwards, or on its way to the engine thread.

    /// Builds the record of a sprite, picture or material. Decode worker.
    bool TaskGenTexture(const std::string& name);
    /// Stores the runs of a tile file. Decode worker.
    void TaskLoadGroundSprPacked(const std::string& name);
    // These three treat a record that IsEmptied as missing, and file theirs under CacheKey.
    bool TaskGenTextureFromTGA(std::string_view name);
    bool TaskGenTextureFromMaterial(std::string_view name);
    /// Also called on the decode worker, which must leave textures to RunOnEngineThread.
    bool TaskGenTextureFromBitmap(std::string_view name);
    /// At once on the engine thread; from another, in the manager's next update, if it lives that long.
    void RunOnEngineThread(std::function<void()> task);
    bool IsEngineThread() const { return std::this_thread::get_id() == m_EngineThreadId; }

private:
    using FileQueue = MutexUniqueQueue<std::string, 2000>;

    /// The last answer for one frame: its texture, or that its file was not there yet.
    struct TexFastSlot {
        uint64_t key64 = 0;
        host::Texture* tex = nullptr;
        SPRFRAMSINFO info;
        bool hasScreenFlag = false;
        bool pending = false;
        uint32_t pendSeq = 0;
        uint32_t pendPaint = 0;
        std::time_t lastBump = 0;
        char mapKey[24] = {};
    };

    /// One call of FindLargeTexture that the fast table could not answer.
    struct LargeLookup {
        std::string_view name;
        std::string key;
        uint64_t key64;
        int frame;
        bool urgent;
    };

    void OnUpdate(float seconds) override;
    void RunEngineTasks();
    void RemoveTextureDontUse();
    void CheckMemory();
    void ForgetTextures(std::span<host::Texture* const> textures);
    void ReleaseEverything();

    void TaskGenData();
    void TaskClean();
    void notifyDecodeWorker();
    void StopThreads();
    /// Pushes the name and wakes the worker.
    bool QueueFile(std::string_view name);
    /// The same unless the key is in flight. False when the queue refused it.
    bool QueueFileOnce(const std::string& key, std::string_view name);
    bool IsAbsent(const std::string& key) const;
    bool IsWorkerOwned(const std::string& key, std::string_view name) const;

    bool DecodeSprite(const std::string& key, const std::string& name);
    bool KeepIfDecoded(const std::string& key);
    InfoSprData& RecordFor(const std::string& key, const std::string& name, int frameCount);
    bool KeepIfGroundLoaded(const std::string& key);
    void StoreGroundFrames(const std::string& key, const std::string& name, SpriteFile& file);

    std::time_t PaintTime() const;
    InfoSprData* FindUsableRecord(const std::string& key, std::string_view name) const;
    FrameData* UseFrame(InfoSprData* record, int nFrameIndex, SPRFRAMSINFO* nSprInfo, std::time_t& lastRefresh);
    bool IsStillPending(TexFastSlot& slot) const;
    void BumpRecord(TexFastSlot& slot);
    /// Fills the slot and answers "null", or answers why not.
    std::string_view FillSlot(const LargeLookup& lookup, TexFastSlot& slot);
    void QueueMissing(const LargeLookup& lookup, TexFastSlot& slot, uint32_t seqSnap);
    std::string_view AwaitRecord(const LargeLookup& lookup, InfoSprData& record);
    std::string_view ProvideTexture(const LargeLookup& lookup, InfoSprData& record, KFastSprCache::Guard& lock);
    void UploadPage(InfoSprData& record, int binIndex, KFastSprCache::Guard& lock);

    static inline std::atomic<int> s_atlasVersion = 0;
    static inline std::atomic<int> s_groundSprVersion = 0;

    const std::thread::id m_EngineThreadId = std::this_thread::get_id();
    KFastSprCache _cache;
    TextureRecycler m_Recycler;
    AtlasSheets m_Sheets;
    SprUploadBudget m_Budget;
    host::Subscription m_AfterDrawListener;

    std::array<TexFastSlot, TEX_FAST_SLOTS> m_TexFastCache{};
    /// Counts the ended jobs of each file, so that a pending slot knows when to look again.
    std::array<std::atomic<uint32_t>, TEX_FAST_SLOTS> m_SprFileSeq{};
    std::time_t m_TexPaintNow = 0;
    uint32_t m_uPaintCounter = 0;
    std::time_t m_LastFrameRefresh = 0;
    std::time_t m_LastExtraRefresh = 0;
    int m_nRamCheckFrame = 0;
    std::atomic<int> MemCache = 0; ///< Resident memory in MB.

    FileQueue m_ProcessingSprFiles;
    FileQueue m_GroundSprQueue;

    // Locks are taken in this order: the cache's, m_KeysMutex, m_DecodeWorkerMutex, a queue's.
    mutable std::mutex m_KeysMutex; ///< Guards the members down to m_EngineTasks.
    std::unordered_set<std::string> m_InFlightSprKeys;
    std::unordered_set<std::string> m_AbsentSprKeys;
    std::unordered_set<std::string> m_AbsentGroundSpr;
    /// A job that began before the absent keys were last forgotten must not add its own.
    std::atomic<unsigned> m_uMountCount = 0;
    std::vector<std::function<void()>> m_EngineTasks;

    std::atomic<bool> m_StopThreads = false;
    std::mutex m_DecodeWorkerMutex;
    std::condition_variable m_DecodeWorkerCV;
    std::condition_variable m_SamplerCV;
    std::thread m_TaskGenThread;
    std::thread m_TaskCleanThread;
};

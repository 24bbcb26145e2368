// The decode worker's jobs. A job builds its result apart and only then, under the lock, finds the record again and
// stores it, so the engine thread may empty or clear the cache at any moment.
#include "graphics/image/KImageStore2.h"
#include "graphics/sprite/SprAtlas.h"
#include "graphics/sprite/SprManager.h"
#include "graphics/sprite/SpriteFile.h"
#include "host/app/Clock.h"

#include <algorithm>

namespace {

// A name longer than kMaxNameLength gives nullopt without asking SprGetHeader, so callers treat it
// just like a file that has no header.
std::optional<SprHeader> LoadHeader(std::string_view name)
{
    return name.size() <= KImageStore2::kMaxNameLength ? SprGetHeader(name) : std::nullopt;
}

// Checked before a SpriteFile is built, because the count sizes the record and the staging vector;
// 0 and anything above kMaxFrames are refused.
bool HasUsableFrameCount(const SPRHEAD& head)
{
    return head.Frames >= 1 && head.Frames <= SpriteFile::kMaxFrames;
}

bool HasRuns(const FrameData& frame)
{
    return !frame.sprPacked.empty();
}

} // namespace

bool SprManager::TaskGenTexture(const std::string& name)
{
    const std::string key = CacheKey(name);
    std::unique_lock lock(m_KeysMutex);
    m_InFlightSprKeys.insert(key);
    // Not held across the job: decoding is slow, and DecodeSprite locks m_KeysMutex itself to note
    // an absent file.
    lock.unlock();

    bool ready = false;
    if (NameContains(name, ".jpg") || NameContains(name, ".png")) {
        ready = TaskGenTextureFromBitmap(name);
    } else if (NameContains(name, ".mesh")) {
        ready = false;
    } else if (NameContains(name, ".mtl")) {
        // The lambda carries its own copy of the name. The material task's result is not looked
        // at, so true here means only that the work was handed over.
        RunOnEngineThread([this, name] { TaskGenTextureFromMaterial(name); });
        ready = true;
    } else if (PathHasSprExt(name)) {
        ready = KeepIfDecoded(key) || DecodeSprite(key, name);
    }

    lock.lock();
    m_InFlightSprKeys.erase(key);
    // Counted up after a failure as well as a success. IsStillPending compares this number, so a
    // painter's pending note lapses when the job ends, whatever came of it.
    ++m_SprFileSeq[SprFileSeqIndex(MakeSprFastKey64(name, 0, 0))];
    return ready;
}

// Spares a decode when the record still has its pages. One lost page is enough to have the whole
// file decoded again.
bool SprManager::KeepIfDecoded(const std::string& key)
{
    const auto lock = _cache.Lock();
    InfoSprData* record = _cache.search(key);
    if (!record || record->pages.empty() || std::ranges::any_of(record->pages, &AtlasPage::IsLost))
        return false;
    // ProvideTexture may have set isGen when it queued the file. Left set on this short path, it
    // would keep painters waiting for a build that never runs.
    record->isGen = false;
    record->KeepAlive(host::UnixTime());
    return true;
}

// Call with the cache locked. A record is reused only if its frame count matches: where 8 frames
// are cached and the file now has 12, a new record of 12 takes the key, so callers may index
// frames up to the file's count.
InfoSprData& SprManager::RecordFor(const std::string& key, const std::string& name, int frameCount)
{
    // The frames of a record never move, as the engine thread may be pointing at one.
    InfoSprData* record = _cache.search(key);
    if (record && record->FrameCount() == frameCount)
        return *record;
    return _cache.insert(key, std::make_unique<InfoSprData>(name, frameCount));
}

bool SprManager::DecodeSprite(const std::string& key, const std::string& name)
{
    // Taken before the header is read. If an archive is mounted meanwhile, the counts differ and
    // the miss is not noted, as the file may exist by now.
    const unsigned mountCount = m_uMountCount;
    std::optional<SprHeader> header = LoadHeader(name);
    if (!header) {
        const std::lock_guard lock(m_KeysMutex);
        if (mountCount == m_uMountCount)
            m_AbsentSprKeys.insert(key);
        return false;
    }
    if (!HasUsableFrameCount(header->head))
        return false;

    SpriteFile file(std::move(*header));
    auto lock = _cache.Lock();
    // The record goes in, marked as being built, before the slow part, so that lookups find it and
    // wait instead of taking the sprite for missing.
    RecordFor(key, name, file.Head().Frames).isGen = true;
    lock.unlock();

    SprAtlas atlas = BuildSprAtlas(file);

    lock.lock();
    InfoSprData* record = _cache.search(key);
    // The lock was off during the build, so the record may be gone or replaced by one of another
    // size. The size test also keeps the indexing below in range.
    if (!record || record->frames.size() != atlas.frames.size())
        return false;
    if (record->palRGBA.empty())
        record->palRGBA = std::move(atlas.palRGBA);
    for (size_t i = 0; i < atlas.frames.size(); ++i) {
        FrameData& frame = record->frames[i];
        frame.SetInfo(atlas.frames[i].info);
        frame.binIndex = atlas.frames[i].binIndex;
        frame.palRGBA = record->palRGBA;
        frame.hasScreenFlag = file.Head().IsScreen();
    }
    // Stored under the same lock as the frames' binIndex, so nobody who holds the lock sees new
    // indices with old pages.
    _cache.setPages(*record, std::move(atlas.pages));
    record->KeepAlive(host::UnixTime());
    record->isGen = false;
    ++s_atlasVersion;
    return true;
}

// A negative nFrame asks for the whole file, so one frame without runs is enough to queue it.
// Otherwise only that frame counts, and the palette must be there too.
void SprManager::LoadGroundSprOnly(std::string_view name, int nFrame)
{
    if (IsGroundSprAbsent(name))
        return;
    {
        const auto lock = _cache.Lock();
        if (InfoSprData* record = _cache.search(CacheKey(name)); record && !record->frames.empty()) {
            const FrameData* frame = record->FindFrame(nFrame);
            if (nFrame < 0 ? std::ranges::all_of(record->frames, HasRuns)
                           : frame && HasRuns(*frame) && !record->palRGBA.empty())
                return;
        }
    }
    if (m_GroundSprQueue.push(std::string(name)))
        notifyDecodeWorker();
}

bool SprManager::IsGroundSprAbsent(std::string_view name) const
{
    if (name.empty() || NameContains(name, "regiontiledefault"))
        return true;
    const std::string key = CacheKey(name);
    const std::lock_guard lock(m_KeysMutex);
    return m_AbsentGroundSpr.contains(key);
}

void SprManager::MarkGroundSprAbsent(std::string_view name)
{
    if (name.empty())
        return;
    const std::lock_guard lock(m_KeysMutex);
    m_AbsentGroundSpr.insert(CacheKey(name));
}

void SprManager::TaskLoadGroundSprPacked(const std::string& name)
{
    const std::string key = CacheKey(name);
    if (!HasPlainSprExt(name) || KeepIfGroundLoaded(key))
        return;

    const unsigned mountCount = m_uMountCount;
    std::optional<SprHeader> header = LoadHeader(name);
    if (!header) {
        const std::lock_guard lock(m_KeysMutex);
        if (mountCount == m_uMountCount)
            m_AbsentGroundSpr.insert(key);
    } else if (HasUsableFrameCount(header->head)) {
        SpriteFile file(std::move(*header));
        StoreGroundFrames(key, name, file);
    }
}

// Besides testing for runs, this hands the record's palette to frames that have none yet, so a
// file that needs no reading still ends up complete.
bool SprManager::KeepIfGroundLoaded(const std::string& key)
{
    const auto lock = _cache.Lock();
    InfoSprData* record = _cache.search(key);
    if (!record || !std::ranges::all_of(record->frames, HasRuns))
        return false;
    for (FrameData& frame : record->frames) {
        if (frame.palRGBA.empty())
            frame.palRGBA = record->palRGBA;
    }
    return true;
}

void SprManager::StoreGroundFrames(const std::string& key, const std::string& name, SpriteFile& file)
{
    struct FrameStaging {
        SPRFRAMSINFO info;
        std::vector<uint8_t> sprPacked;
    };
    // Frames are read and copied here before the cache is locked, so file work does not hold up
    // the painters. A frame that cannot be read leaves an empty entry.
    std::vector<FrameStaging> staging(file.Head().Frames);
    for (int i = 0; i < std::ssize(staging); ++i) {
        if (const auto frame = file.ReadFrame(i, SpriteFile::LastRun::ByWalking))
            staging[i] = {frame->info, {frame->runs.begin(), frame->runs.end()}};
    }

    const auto lock = _cache.Lock();
    InfoSprData& record = RecordFor(key, name, file.Head().Frames);
    if (record.palRGBA.empty())
        record.palRGBA = file.MakePalette();
    for (size_t i = 0; i < staging.size(); ++i) {
        FrameData& frame = record.frames[i];
        frame.hasScreenFlag = frame.hasScreenFlag || file.Head().IsScreen();
        if (HasRuns(frame) && frame.palRGBA.empty())
            frame.palRGBA = record.palRGBA;
        // Runs already present are kept. A frame whose read failed stays without runs, so
        // KeepIfGroundLoaded fails for the record and the next job reads the file again.
        if (HasRuns(frame) || staging[i].sprPacked.empty())
            continue;
        // A file may be on atlas pages as well, and then keeps its places there.
        if (frame.binIndex < 0)
            frame.SetInfo(staging[i].info);
        frame.sprPacked = std::move(staging[i].sprPacked);
        frame.palRGBA = record.palRGBA;
        frame.hasScreenFlag = file.Head().IsScreen();
    }
    record.isGen = false;
    ++s_groundSprVersion;
}

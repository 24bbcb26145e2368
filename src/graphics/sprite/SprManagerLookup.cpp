// The lookups that answer with a record, a frame or a picture's own texture.
#include "graphics/sprite/SprManager.h"
#include "host/app/Clock.h"

namespace {

constexpr unsigned kMaxLookupFrames = 512;
constexpr std::time_t kRefreshIntervalSeconds = 2;
constexpr std::chrono::milliseconds kDecoderGrace{1};

bool IsWellFormed(std::string_view name, int nFrameIndex)
{
    return !name.empty() && static_cast<unsigned>(nFrameIndex) < kMaxLookupFrames;
}

/// Gives a frame that has RGBA8888 pixels, and enough of them, its texture.
void MakeOwnTexture(FrameData& frame)
{
    const size_t needed = size_t{4} * frame.info.pFwidth * frame.info.pFheight;
    if (frame.texture || frame.decdata.empty() || frame.decdata.size() < needed)
        return;
    frame.texture = host::Texture::Create(host::PixelFormat::Rgba8888, frame.info.pFwidth, frame.info.pFheight,
                                          std::as_bytes(std::span(frame.decdata).first(needed)));
}

} // namespace

InfoSprData* SprManager::FindUsableRecord(const std::string& key, std::string_view name) const
{
    // An evicted sprite still knows its measures and is queued when a page is wanted. An evicted picture has no other
    // way back than to count as missing.
    const auto lock = _cache.Lock();
    InfoSprData* record = _cache.search(key);
    return record && !PathHasSprExt(name) && !record->isGen && record->IsEmptied() ? nullptr : record;
}

FrameData* SprManager::UseFrame(InfoSprData* record, int nFrameIndex, SPRFRAMSINFO* nSprInfo, std::time_t& lastRefresh)
{
    const auto lock = _cache.Lock();
    FrameData* frame = record && !record->isGen ? record->FindFrame(nFrameIndex) : nullptr;
    if (!frame)
        return nullptr;
    if (const std::time_t now = host::UnixTime(); now - lastRefresh >= kRefreshIntervalSeconds)
        record->nLastTime = lastRefresh = now;
    if (nSprInfo)
        *nSprInfo = frame->info;
    frame->owner = record;
    return frame;
}

FrameData* SprManager::FindFrameData(std::string_view name, int nFrameIndex, SPRFRAMSINFO* nSprInfo,
                                     bool& hasScreenFlag)
{
    if (!IsWellFormed(name, nFrameIndex))
        return nullptr;
    const std::string key = CacheKey(name);
    InfoSprData* record = FindUsableRecord(key, name);
    if (!record) {
        if (NameContainsNoCase(name, ".mesh"))
            return nullptr;
        if (NameContainsNoCase(name, ".mtl")) {
            TaskGenTextureFromMaterial(name);
        } else if (NameContainsNoCase(name, ".tga")) {
            TaskGenTextureFromTGA(name);
        } else {
            QueueFile(name);
            return nullptr;
        }
        record = _cache.search(key);
    }

    const auto lock = _cache.Lock();
    FrameData* frame = UseFrame(record, nFrameIndex, nSprInfo, m_LastFrameRefresh);
    if (!frame)
        return nullptr;
    // Only pictures of these kinds are drawn from a texture of their own; their pixels stay for a later one.
    if (NameContainsNoCase(name, ".mesh") || NameContainsNoCase(name, ".mtl") || NameContainsNoCase(name, ".tga"))
        MakeOwnTexture(*frame);
    hasScreenFlag = frame->hasScreenFlag;
    return frame;
}

FrameData* SprManager::FindFrameDataExtra(std::string_view name, int nFrameIndex, SPRFRAMSINFO* nSprInfo)
{
    if (!IsWellFormed(name, nFrameIndex))
        return nullptr;
    const std::string key = CacheKey(name);
    InfoSprData* record = FindUsableRecord(key, name);
    if (!record) {
        QueueFile(name);
        std::this_thread::sleep_for(kDecoderGrace);
        record = FindUsableRecord(key, name);
    }
    return UseFrame(record, nFrameIndex, nSprInfo, m_LastExtraRefresh);
}

host::Texture* SprManager::FindTexture(std::string_view name, int nFrameIndex, SPRFRAMSINFO& nSprInfo)
{
    const std::string key = CacheKey(name);
    auto lock = _cache.Lock();
    InfoSprData* record = FindUsableRecord(key, name);
    if (!record) {
        QueueFileOnce(key, name);
        return nullptr;
    }
    // A record that is being built answers with the frame as it stands: its own texture, if it has one yet.
    FrameData* frame = record->FindFrame(nFrameIndex);
    if (!frame)
        return nullptr;

    record->nLastTime = host::UnixTime();
    if (!frame->texture) {
        MakeOwnTexture(*frame);
        if (frame->texture)
            frame->decdata = std::vector<uint8_t>();
    }
    nSprInfo = frame->info;
    host::Texture* texture = frame->texture;
    lock.unlock();
    _cache.safeClearFastTexture();
    return texture;
}

InfoSprData* SprManager::GetInfoSprData(std::string_view name, int nFrameIndex)
{
    if (!IsWellFormed(name, nFrameIndex))
        return nullptr;
    const auto lock = _cache.Lock();
    InfoSprData* record = PeekSprData(name);
    return record && !record->isGen ? record : nullptr;
}

InfoSprData* SprManager::PeekSprData(std::string_view name)
{
    if (name.empty())
        return nullptr;
    const std::string key = CacheKey(name);
    const auto lock = _cache.Lock();
    InfoSprData* record = _cache.search(key);
    if (record)
        record->nLastTime = host::UnixTime();
    return record;
}

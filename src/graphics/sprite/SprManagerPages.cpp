// The painters' lookup of a frame on its atlas page: the fast table, the way back to the decoder, and the uploads.
#include "base/text/FixedField.h"
#include "graphics/sprite/SprManager.h"
#include "host/app/Clock.h"

#include <algorithm>

namespace {

// How many paints a pending note is believed: one made at paint 100 holds through 115, and at 116
// the cache is searched again.
constexpr uint32_t kPendRetryPaints = 16;
// Stands for success in the comparisons below, so no failure reason may use this text.
constexpr std::string_view kNoFailure = "null";

// Kept per thread, so a caller reads the reason for its own last lookup. The views point at string
// literals and do not dangle.
thread_local std::string_view s_findLargeWhy = kNoFailure;

/// An effect is over before a paused upload would be tried again.
bool IsSkillEffect(std::string_view name)
{
    return NameContainsNoCase(name, "skill") || NameContainsNoCase(name, "miss") || NameContainsNoCase(name, "magic");
}

} // namespace

// Call at the start of a scene paint. Lookups then share one clock reading, and the counter ages
// the pending notes; until the first call, PaintTime reads the clock each time.
void SprManager::BeginScenePaintLookup()
{
    m_TexPaintNow = host::UnixTime();
    ++m_uPaintCounter;
}

std::time_t SprManager::PaintTime() const
{
    return m_TexPaintNow != 0 ? m_TexPaintNow : host::UnixTime();
}

std::string_view SprManager::LastFindLargeWhy()
{
    return s_findLargeWhy;
}

// Tries the fast slot first and goes to the cache only when the slot holds another key or has no
// texture. On failure nSprInfo and hasScreenFlag are left untouched. An empty name returns null
// with the reason still at kNoFailure.
host::Texture* SprManager::FindLargeTexture(std::string_view name, int nFrameIndex, SPRFRAMSINFO* nSprInfo,
                                            bool& hasScreenFlag, bool bypassUploadCooldown)
{
    s_findLargeWhy = kNoFailure;
    if (name.empty())
        return nullptr;

    const uint64_t key64 = MakeSprFastKey64(name, nFrameIndex, nKeyVersion);
    TexFastSlot& slot = m_TexFastCache[SprFastSlotIndex(key64)];
    if (slot.key64 == key64 && slot.tex) {
        BumpRecord(slot);
    } else {
        if (slot.key64 == key64 && IsStillPending(slot))
            s_findLargeWhy = "nocache";
        else if (!PathHasSprExt(name))
            s_findLargeWhy = "nospr";
        else
            s_findLargeWhy = FillSlot({name, CacheKey(name), key64, nFrameIndex, bypassUploadCooldown}, slot);
        if (s_findLargeWhy != kNoFailure)
            return nullptr;
    }
    if (nSprInfo)
        *nSprInfo = slot.info;
    hasScreenFlag = slot.hasScreenFlag;
    return slot.tex;
}

// Keeps a record fresh while its frames are served from the slot alone. It does so at most once
// per second and slot, and only tries the lock, so a painter never waits here; if the lock is
// busy, lastBump stays and the next paint tries again.
void SprManager::BumpRecord(TexFastSlot& slot)
{
    const std::time_t now = PaintTime();
    if (now <= slot.lastBump)
        return;
    if (const auto lock = _cache.TryLock()) {
        if (InfoSprData* record = _cache.search(FieldText(slot.mapKey)))
            record->nLastTime = now;
        slot.lastBump = now;
    }
}

// Once the file's sequence number has moved or the paints have run out, the note is dropped for
// good, until QueueMissing writes a new one.
bool SprManager::IsStillPending(TexFastSlot& slot) const
{
    slot.pending = slot.pending && m_SprFileSeq[SprFileSeqIndex(slot.key64)] == slot.pendSeq &&
                   m_uPaintCounter - slot.pendPaint < kPendRetryPaints;
    return slot.pending;
}

std::string_view SprManager::FillSlot(const LargeLookup& lookup, TexFastSlot& slot)
{
    // Read before the search, so that a job which ends in between is noticed.
    const uint32_t seqSnap = m_SprFileSeq[SprFileSeqIndex(lookup.key64)];
    auto lock = _cache.Lock();
    InfoSprData* record = _cache.search(lookup.key);
    if (!record) {
        lock.unlock();
        QueueMissing(lookup, slot, seqSnap);
        return "nocache";
    }

    // A record that is not ready counts as used at this paint; a page that is there, at this very second.
    record->nLastTime = PaintTime();
    // Tested before the frame is looked up, since a record under construction may not have its
    // pages yet.
    if (record->isGen)
        return AwaitRecord(lookup, *record);
    const FrameData* frame = record->FindFrame(lookup.frame);
    if (!frame)
        return record->frames.empty() ? "max0" : "badfr";
    const std::time_t now = host::UnixTime();
    record->nLastTime = now;
    // May let go of the lock during an upload, but holds it again on return. Success means that
    // the frame's page exists and has a texture, which the dereference below relies on.
    if (const std::string_view why = ProvideTexture(lookup, *record, lock); why != kNoFailure)
        return why;

    const AtlasPage& page = *record->PageOf(*frame);
    SPRFRAMSINFO info = frame->info;
    // Turns a place on the page into one on the sheet: with sheetX 256, nLeft 10 becomes 266. Only
    // the copy is moved; the frame's own info stays relative to the page, or the offset would be
    // added again at the next fill.
    info.nLeft += static_cast<uint32_t>(page.sheetX);
    info.nTop += static_cast<uint32_t>(page.sheetY);
    slot = {.key64 = lookup.key64,
            .tex = page.texture,
            .info = info,
            .hasScreenFlag = frame->hasScreenFlag,
            .lastBump = now};
    // Lets BumpRecord find the record later without the name.
    SetField(slot.mapKey, lookup.key);
    return kNoFailure;
}

void SprManager::QueueMissing(const LargeLookup& lookup, TexFastSlot& slot, uint32_t seqSnap)
{
    // A known absent file gets a pending note too, which spares the search. If the queue refuses
    // the file, nothing is noted and the next paint asks again.
    if (!IsAbsent(lookup.key) && !QueueFileOnce(lookup.key, lookup.name))
        return;
    // Another frame's texture is worth more than this note.
    if (!slot.tex)
        slot = {.key64 = lookup.key64, .info = {}, .pending = true, .pendSeq = seqSnap, .pendPaint = m_uPaintCounter};
}

// When the worker no longer has the file, isGen is a leftover. It is cleared and the file queued
// anew, or the record would wait forever.
std::string_view SprManager::AwaitRecord(const LargeLookup& lookup, InfoSprData& record)
{
    if (IsWorkerOwned(lookup.key, lookup.name))
        return "notex";
    record.isGen = false;
    QueueFileOnce(lookup.key, lookup.name);
    return "retry";
}

std::string_view SprManager::ProvideTexture(const LargeLookup& lookup, InfoSprData& record, KFastSprCache::Guard& lock)
{
    const FrameData& frame = record.frames[lookup.frame];
    const AtlasPage* page = record.PageOf(frame);
    if (!page) {
        QueueFileOnce(lookup.key, lookup.name);
        return "retry";
    }
    if (page->texture)
        return kNoFailure;

    m_Budget.NoteWaitingPage();
    // During a cool-down only urgent lookups and skill effects go on to an upload; the others get
    // their texture at a later paint.
    if (m_Budget.IsCoolingDown() && !lookup.urgent && !IsSkillEffect(lookup.name))
        return "cooldown";
    if (page->IsLost()) {
        // Marked as being built only if the file really went into the queue.
        record.isGen = QueueFileOnce(lookup.key, lookup.name);
        return "notex";
    }
    UploadPage(record, frame.binIndex, lock);
    // Looked up again because the pages may have been replaced while UploadPage had the lock off.
    page = record.PageOf(frame);
    return page && page->texture ? kNoFailure : "notex";
}

// Enter with the lock held and binIndex in range. The lock is released for the upload and taken
// again, so pointers to pages from before the call must not be used afterwards.
void SprManager::UploadPage(InfoSprData& record, int binIndex, KFastSprCache::Guard& lock)
{
    // Moving the pixels out leaves the page lost during the upload. A page that is not lost
    // afterwards was therefore filled by someone else.
    BinBuffer localBin = std::move(record.pages[binIndex].bin);
    lock.unlock();
    const host::Microseconds start = host::SteadyTime();
    // A small page goes on a shared sheet, so that the sprites drawn together sample few textures.
    std::optional<AtlasSheets::Placement> placed = m_Sheets.Place(localBin.data, localBin.width, localBin.height);
    TextureRef texture = placed ? placed->sheet : m_Recycler.makeAtlasTexture(localBin);
    m_Budget.NoteUpload((host::SteadyTime() - start).count());
    ++s_atlasVersion;
    lock.lock();

    // The worker may have built the pages again meanwhile, or a record in this one's place when a newly mounted archive
    // changed the file's frame count; theirs are then the pixels to show, and a retired record takes no texture.
    const bool bRetired = _cache.search(CacheKey(record.m_FileName)) != &record;
    // A place on a sheet that no page takes ends with `placed`.
    if (bRetired || binIndex >= std::ssize(record.pages) || !record.pages[binIndex].IsLost()) {
        // Only a texture made for this page alone is recycled; a sheet may be carrying other
        // sprites.
        if (!placed)
            m_Recycler.RecycleTexture(std::move(texture));
    } else if (texture) {
        AtlasPage& page = record.pages[binIndex];
        KFastSprCache::setPageTexture(page, std::move(texture));
        page.sheetArea = placed ? std::move(placed->area) : nullptr;
        page.sheetX = placed ? static_cast<int>(placed->corner.x) : 0;
        page.sheetY = placed ? static_cast<int>(placed->corner.y) : 0;
    } else {
        // No texture came of it, so the pixels go back and a later paint can try again without a
        // decode.
        record.pages[binIndex].bin = std::move(localBin);
    }
}

void SprManager::UploadSingleSprite(InfoSprData& record, int preferredBin)
{
    auto lock = _cache.Lock();
    const auto uploadIfWaiting = [&](int bin) {
        // The range is tested at each call, since an earlier upload released the lock and the
        // pages may have changed.
        if (bin >= 0 && bin < std::ssize(record.pages) && !record.pages[bin].bin.data.empty())
            UploadPage(record, bin, lock);
    };
    // Read before the preferred page, which is uploaded even during a cool-down. The other pages
    // need both no cool-down and room in the budget, which is asked again before each one.
    const bool inCooldown = m_Budget.IsCoolingDown();
    uploadIfWaiting(preferredBin);
    for (int bin = 0; bin < std::ssize(record.pages) && !inCooldown && m_Budget.HasRoom(); ++bin)
        uploadIfWaiting(bin);
}

void SprManager::RequestLargeSprOnly(std::string_view name)
{
    if (!HasPlainSprExt(name))
        return;
    const std::string key = CacheKey(name);
    {
        const auto lock = _cache.Lock();
        if (InfoSprData* record = _cache.search(key)) {
            record->KeepAlive(host::UnixTime());
            // A decode under way or a sprite wholly on the GPU needs no new job, but either has
            // just been kept alive by this request.
            if (record->isGen || isLargeSprFullyOnGpu(record))
                return;
        }
    }
    QueueFileOnce(key, name);
}

// Fills mapKeyIo only while it is empty, and only from a slot with this very key. A buffer of one
// char has no room for text beside the terminator.
void SprManager::RememberSprFastMapKey(std::string_view name, int nFrameIndex, std::span<char> mapKeyIo) const
{
    if (name.empty() || mapKeyIo.size() <= 1 || mapKeyIo[0] != '\0')
        return;
    const uint64_t key64 = MakeSprFastKey64(name, nFrameIndex, nKeyVersion);
    if (const TexFastSlot& slot = m_TexFastCache[SprFastSlotIndex(key64)]; slot.key64 == key64)
        SetField(mapKeyIo, FieldText(slot.mapKey));
}

void SprManager::TouchSprPaintHit(std::string_view name, int nFrameIndex, std::span<char> mapKeyIo,
                                  std::time_t& lastBump)
{
    const std::time_t now = PaintTime();
    if (lastBump >= now || name.empty() || mapKeyIo.size() <= 1)
        return;
    RememberSprFastMapKey(name, nFrameIndex, mapKeyIo);
    // The slot may have gone to another frame, so the key is then built from the name.
    if (mapKeyIo[0] == '\0')
        SetField(mapKeyIo, CacheKey(name));

    const auto lock = _cache.TryLock();
    if (!lock)
        return;
    if (InfoSprData* record = _cache.search(FieldText(mapKeyIo))) {
        record->KeepAlive(now);
        lastBump = now;
    } else {
        // An emptied buffer makes the next call work out the key afresh. lastBump stays, so that
        // call need not wait for the next second.
        mapKeyIo[0] = '\0';
    }
}

/*
 * Fills in the records of the sprite caches and answers how far a record has come: emptied, placed
 * on pages, or fully in textures. Nothing here locks; callers hold the cache's mutex. The two
 * readiness tests build on each other, the second relying on the page numbers that the first has
 * checked.
 */
#include "graphics/sprite/SprRecords.h"

#include "host/app/Clock.h"

#include <algorithm>

void FrameData::SetInfo(const SPRFRAMSINFO& frameInfo)
{
    info = frameInfo;
    W = info.pFwidth;
    H = info.pFheight;
    offX = info.pFoffsetX;
    offY = info.pFoffsetY;
}

InfoSprData::InfoSprData(std::string_view fileName, size_t frameCount)
    : frames(frameCount), m_FileName(fileName), nLastTime(host::UnixTime())
{
    // The frames point back at this very object, which its atomic member keeps from being copied
    // or moved.
    for (FrameData& frame : frames)
        frame.owner = this;
}

AtlasPage* InfoSprData::PageOf(const FrameData& frame)
{
    return frame.binIndex >= 0 && frame.binIndex < std::ssize(pages) ? &pages[frame.binIndex] : nullptr;
}

bool InfoSprData::IsEmptied() const
{
    // True as well for a record without pages and frames.
    return std::ranges::all_of(pages, &AtlasPage::IsLost) && std::ranges::all_of(frames, [](const FrameData& frame) {
               return !frame.texture && frame.decdata.empty() && frame.sprPacked.empty();
           });
}

void InfoSprData::KeepAlive(std::time_t now)
{
    nLastTime = now;
    prefetchKeepUntil = now + PREFETCH_KEEP_ALIVE_SECONDS;
}

bool isLargeSprPackedReady(const InfoSprData* record)
{
    // The flag is tested before the frames, so a record under construction is turned down without
    // looking at them.
    return record && !record->isGen && !record->frames.empty() &&
           std::ranges::all_of(record->frames, [&](const FrameData& frame) {
               return frame.binIndex >= 0 && frame.binIndex < std::ssize(record->pages);
           });
}

bool isLargeSprFullyOnGpu(const InfoSprData* record)
{
    return isLargeSprPackedReady(record) && std::ranges::all_of(record->frames, [&](const FrameData& frame) {
               return record->pages[frame.binIndex].texture.Get() != nullptr;
           });
}

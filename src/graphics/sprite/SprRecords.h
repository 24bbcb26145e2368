// What the sprite caches hold about one image file. A record is read and changed under its cache's mutex; the textures
// in it are copied and released on the engine thread only.
#pragma once

#include "graphics/sprite/AtlasSheets.h"
#include "graphics/sprite/SprFrameInfo.h"
#include "host/render/Texture.h"

#include <atomic>
#include <ctime>
#include <span>
#include <string>
#include <vector>

/// How long a record outlasts every eviction after a painter or the decoder touched it.
inline constexpr std::time_t PREFETCH_KEEP_ALIVE_SECONDS = 15;

struct InfoSprData;

struct FrameData {
    /// RGBA8888 pixels that have not reached a texture yet. World sprites are decoded straight into their pages and
    /// never have any.
    std::vector<uint8_t> decdata;
    std::vector<uint8_t> sprPacked;   ///< The frame's runs, for what is drawn without a texture (ground tiles).
    std::span<const uint8_t> palRGBA; ///< The owner's palette.
    int W = 0;
    int H = 0;
    int offX = 0;
    int offY = 0;
    SPRFRAMSINFO info;
    int binIndex = -1; ///< The page that holds the frame.
    bool hasScreenFlag = false;
    TextureRef texture; ///< A picture's own; the frames of a sprite file lie on pages.
    InfoSprData* owner = nullptr;

    /// Sets `info` and the four measures that repeat it.
    void SetInfo(const SPRFRAMSINFO& frameInfo);
};

/// The RGBA4444 pixels of an atlas page, top row first.
struct BinBuffer {
    std::vector<uint16_t> data;
    int width = 0;
    int height = 0;
};

/// An atlas page has pixels until it is uploaded and a texture from then on; eviction leaves it neither.
struct AtlasPage {
    BinBuffer bin;
    TextureRef texture; ///< It may be a recycled one that is larger than the page, or a shared sheet.
    /// On a shared sheet: the page's place, held while the page shows it, and its top-left pixel there.
    std::shared_ptr<const AtlasSheets::Area> sheetArea;
    int sheetX = 0;
    int sheetY = 0;

    bool IsLost() const { return !texture && bin.data.empty(); }
    uint64_t GpuBytes() const { return uint64_t{2} * bin.width * bin.height; }
};

struct InfoSprData {
    std::vector<FrameData> frames;
    std::vector<AtlasPage> pages;
    std::string m_FileName;
    std::vector<uint8_t> palRGBA;      ///< Four bytes a colour: red, green, blue, spare.
    std::time_t nLastTime = 0;         ///< Of the last use.
    std::time_t prefetchKeepUntil = 0; ///< No eviction touches the record before this.
    std::atomic<bool> isGen = false;   ///< While it is being built; lookups then treat it as absent.

    InfoSprData() = default;
    /// A record of empty frames, last used now.
    InfoSprData(std::string_view fileName, size_t frameCount);

    int FrameCount() const { return static_cast<int>(frames.size()); }
    /// Null for a number outside the file.
    FrameData* FindFrame(int index) { return index >= 0 && index < FrameCount() ? &frames[index] : nullptr; }
    /// Null for a frame that lies on none.
    AtlasPage* PageOf(const FrameData& frame);
    /// Whether it holds no texture, pixels or runs, as eviction leaves it.
    bool IsEmptied() const;
    void KeepAlive(std::time_t now);
};

/// The record is built and every frame has a place on a page.
bool isLargeSprPackedReady(const InfoSprData* record);
/// ... and each of those pages has its texture.
bool isLargeSprFullyOnGpu(const InfoSprData* record);

/// A texture on its way out of a cache.
struct DelStruct {
    TextureRef texture;
    std::time_t nTime = 0;
    uint64_t gpuBytes = 0; ///< 0 for a texture that was never counted.
};

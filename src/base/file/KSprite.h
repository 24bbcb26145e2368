// The records of a sprite file (.spr), and access to sprites on disk and in the archives. Any thread.
//
//   offset 0            SPRHEAD
//   32                  palette: Colors x (red, green, blue)
//   32 + 3 x Colors     frame table: Frames x SPROFFS
//   behind the table    frame data; each frame is a SPRFRAME and then its runs
//
// A run is a count (0 ends the frame) and an alpha, followed by `count` palette indices unless the alpha is 0.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct SPRHEAD {
    /// What the words of `Reserved` hold. All but the screen flag are written by the loaders.
    enum ReservedWord { PackIndex, ScreenFlag, ElemIndexLow, ElemIndexHigh, StorageForm };
    static constexpr uint16_t kNotInPak = 0xFFFF;
    static constexpr uint16_t kFragmentTableForm = 999;
    static constexpr int kMaxColors = 256;

    char Comment[4]; ///< "SPR" and a zero byte.
    uint16_t Width;
    uint16_t Height;
    uint16_t CenterX;
    uint16_t CenterY;
    uint16_t Frames; ///< Of all directions together.
    uint16_t Colors;
    uint16_t Directions;
    uint16_t Interval;
    uint16_t Reserved[6];

    bool HasSignature() const { return std::string_view(Comment, 4) == std::string_view("SPR\0", 4); }
    /// The near-black colours of a screen sprite are transparent.
    bool IsScreen() const { return Reserved[ScreenFlag] != 0; }
    /// The file offset just behind the palette.
    size_t PaletteEnd() const { return sizeof(SPRHEAD) + size_t{3} * Colors; }
};
static_assert(sizeof(SPRHEAD) == 32);

struct SPROFFS {
    uint32_t Offset; ///< From the start of the frame data.
    uint32_t Length; ///< Including the SPRFRAME.
};
static_assert(sizeof(SPROFFS) == 8);

struct SPRFRAME {
    uint16_t Width;
    uint16_t Height;
    uint16_t OffsetX;
    uint16_t OffsetY;
};
static_assert(sizeof(SPRFRAME) == 8);

/// A loaded sprite: the whole file, or only header, palette and table when an archive stores it frame by frame.
/// Only the signature is vouched for; the accessors stay inside the bytes whatever the header claims.
struct SprHeader {
    SPRHEAD head{};
    /// From the start of the file. Read the header from `head`, which has the loader's marks.
    std::vector<uint8_t> bytes;
    /// True: the frames are in FrameData(). False: fetch each with SprGetFrame.
    bool bWhole = false;
    /// The archive element it came from, so that frames are never taken from another after a replacement.
    uint32_t uElemId = 0;

    /// 3 x Colors bytes, fewer in a cut file.
    std::span<const uint8_t> Palette() const;
    /// The frame table's entry; nothing for a frame outside it or a sprite that is not whole.
    std::optional<SPROFFS> FrameEntry(int frame) const;
    /// Everything behind the frame table; empty for a sprite that is not whole.
    std::span<const uint8_t> FrameData() const;
};

/// Loads the sprite that g_OpenFile would find; nothing when it is missing or no sprite.
std::optional<SprHeader> SprGetHeader(std::string_view name);

/// One frame (its SPRFRAME and exactly its runs) of a sprite that is not whole; empty on failure.
std::vector<uint8_t> SprGetFrame(const SprHeader& header, int frame);

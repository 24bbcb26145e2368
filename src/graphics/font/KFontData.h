// One ASF bitmap font file: up to 256 run-length-coded glyphs in cells of one size, indexed by TCVN3 byte.
// A container may be used by one thread at a time.
//
//   KFontHead              16 bytes
//   uint32 offset[Count]   start of each glyph in the data block; 0 = no glyph
//   uint8  runs[Size]      per glyph, Height rows of run bytes: bits 0-4 length (0 ends the row), bits 5-7 level
//
// Level 0 is transparent, 1 to 6 the outline, 7 the body. A row also ends when its pixels reach Width.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#pragma pack(push, 1)
struct KFontHead {
    char Id[4]; ///< "ASF" and one byte of any value
    uint32_t Size;
    uint32_t Count;
    uint16_t Width;
    uint16_t Height;
};
#pragma pack(pop)
static_assert(sizeof(KFontHead) == 16);

constexpr int kAsfRunLengthMask = 0x1F;
constexpr int kAsfRunLevelShift = 5;
constexpr int kAsfBodyLevel = 7;

constexpr std::string_view kAsfFontPath12 = "fonts/ORVOFont/gbk_fs12.fnt";
constexpr std::string_view kAsfFontPath14 = "fonts/ORVOFont/gbk_fs14.fnt";
constexpr std::string_view kAsfFontPath16 = "fonts/ORVOFont/gbk_fs16.fnt";

class KFontData {
public:
    /// Every glyph is expanded to a whole cell however few bytes it has, so the cell size needs a bound of its own.
    static constexpr int kMaxCellSide = 256;

    KFontData() = default;
    KFontData(const KFontData&) = delete;
    KFontData& operator=(const KFontData&) = delete;

    /// Replaces the content with a copy of the file; a refused file leaves the container empty.
    bool Load(std::span<const uint8_t> file);
    void Terminate();

    void GetInfo(int& nWidth, int& nHeight) const;
    uint32_t GetCount() const { return static_cast<uint32_t>(m_offsets.size()); }
    int GetWidth() const { return m_nFontW; }
    int GetHeight() const { return m_nFontH; }
    /// The data block from the glyph's first run to the block's end; empty when there is no such glyph.
    std::span<const uint8_t> GetCharacterData(uint8_t index) const;

private:
    std::vector<uint32_t> m_offsets;
    std::vector<uint8_t> m_fontData;
    int m_nFontW = 0;
    int m_nFontH = 0;
};

/// Reads the file unless `font` is already loaded. A failure is not remembered: the file may be downloaded later.
bool loadKFontData(KFontData& font, std::string_view path);

/// Whether the name designates the bitmap fonts (any of the three).
bool isGbkFs16Font(std::string_view fontName);

/// The name by which callers ask for the bitmap font. It is the same for every size: the rasteriser picks the file.
constexpr std::string_view AsfFontFilePath(int /*fontSize*/)
{
    return kAsfFontPath12;
}

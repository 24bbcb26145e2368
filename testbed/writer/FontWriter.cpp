#include "testbed/writer/FontWriter.h"

#include "base/container/ByteWriter.h"
#include "base/text/CodePage.h"
#include "graphics/font/AsfRaster.h"
#include "graphics/font/KFontData.h"
#include "graphics/font/KFontEmbed.h"
#include "graphics/font/SprFont.h"

#include <ft2build.h>
#include <zlib.h>
#include FT_FREETYPE_H

#include <memory>
#include <stdexcept>

namespace testbed {
namespace {

constexpr uint32_t kGlyphCount = 256;
constexpr int kOutlineLevel = 3;
constexpr int kSmallestPixelSize = 6;

void WriteRow(ByteWriter& data, std::string row, int width)
{
    row.resize(width, ' ');
    for (size_t x = 0; x < row.size();) {
        const size_t end = std::min({row.find_first_not_of(row[x], x), row.size(), x + kAsfRunLengthMask});
        const int level = row[x] == '#' ? kAsfBodyLevel : row[x] == '+' ? kOutlineLevel : 0;
        data.Write(static_cast<uint8_t>(level << kAsfRunLevelShift | (end - x)));
        x = end;
    }
}

class Typeface {
public:
    Typeface()
    {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            throw std::runtime_error("FreeType does not start");
        m_library.reset(library);
        if (FT_New_Face(library, ORVO_FONT_FILE, 0, &m_face) != 0)
            throw std::runtime_error("cannot read " ORVO_FONT_FILE);
    }

    /// One bit per pixel; valid until the next call.
    const FT_GlyphSlotRec& Render(int codePoint, int pixelWidth, int pixelHeight)
    {
        if (FT_Set_Pixel_Sizes(m_face, pixelWidth, pixelHeight) != 0 ||
            FT_Load_Char(m_face, codePoint, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            throw std::runtime_error("cannot render a glyph of " ORVO_FONT_FILE);
        return *m_face->glyph;
    }

private:
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> m_library{nullptr, FT_Done_FreeType};
    FT_Face m_face = nullptr; ///< owned by the library
};

void PutOutlinedPixel(GlyphRows& rows, int x, int y)
{
    const int side = static_cast<int>(rows.size());
    for (int row = std::max(y - 1, 0); row <= std::min(y + 1, side - 1); ++row) {
        for (int column = std::max(x - 1, 0); column <= std::min(x + 1, side - 1); ++column) {
            char& pixel = rows[row][column];
            pixel = pixel == '#' || (row == y && column == x) ? '#' : '+';
        }
    }
}

GlyphRows RasteriseGlyph(Typeface& typeface, int codePoint, int cell)
{
    const int baseline = cell * 5 / 6;
    // Letters with stacked marks are flattened until they fit the cell.
    int pixelHeight = baseline;
    const FT_GlyphSlotRec* glyph = &typeface.Render(codePoint, baseline, pixelHeight);
    while (glyph->bitmap_top > baseline && pixelHeight > kSmallestPixelSize)
        glyph = &typeface.Render(codePoint, baseline, --pixelHeight);

    GlyphRows rows(cell, std::string(cell, ' '));
    const FT_Bitmap& bitmap = glyph->bitmap;
    for (int y = 0; std::cmp_less(y, bitmap.rows); ++y) {
        for (int x = 0; std::cmp_less(x, bitmap.width); ++x) {
            if (bitmap.buffer[y * bitmap.pitch + x / 8] & (0x80 >> x % 8))
                PutOutlinedPixel(rows, x + 1, baseline - glyph->bitmap_top + y);
        }
    }
    return rows;
}

} // namespace

Bytes WriteAsfFont(const AsfFont& font)
{
    std::array<uint32_t, kGlyphCount> offsets{};
    ByteWriter data;
    data.WriteZeros(1); // offset 0 means "no glyph"
    for (auto [index, rows] : font.glyphs) {
        offsets[index] = static_cast<uint32_t>(data.Size());
        rows.resize(font.height);
        for (const std::string& row : rows)
            WriteRow(data, row, font.width);
    }
    const KFontHead head{"ASF", static_cast<uint32_t>(data.Size()), kGlyphCount, static_cast<uint16_t>(font.width),
                         static_cast<uint16_t>(font.height)};
    return ByteWriter().Write(head).Write(offsets).WriteBytes(data.View()).Take();
}

AsfFont RasteriseSampleFont(int cell)
{
    Typeface typeface;
    AsfFont font{cell, cell, {}};
    for (uint32_t index = '!'; index < kGlyphCount; ++index) {
        const auto ch = static_cast<uint8_t>(index);
        if (ch == 0x7F || asfIsSpaceByte(ch))
            continue;
        const int codePoint = SprFont::utf8ToCodepoint(Tcvn3ToUtf8(std::string(1, static_cast<char>(ch))));
        font.glyphs[ch] = RasteriseGlyph(typeface, codePoint, cell);
    }
    return font;
}

void InstallSampleFonts(const host::Path& assetsFolder)
{
    for (const auto& [cell, path] : {std::pair{12, kAsfFontPath12}, {14, kAsfFontPath14}, {16, kAsfFontPath16}}) {
        if (!host::SaveFile(assetsFolder / path, WriteAsfFont(RasteriseSampleFont(cell))))
            throw std::runtime_error("cannot write " + (assetsFolder / path).string());
    }
}

Bytes WriteKftContainer(ByteSpan outlineFont)
{
    KftHead head;
    head.rawLength = static_cast<uint32_t>(outlineFont.size());
    head.checksum = static_cast<uint32_t>(adler32(1, outlineFont.data(), head.rawLength));
    uLongf length = compressBound(outlineFont.size());
    Bytes payload(length);
    if (compress(payload.data(), &length, outlineFont.data(), outlineFont.size()) != Z_OK)
        throw std::runtime_error("cannot compress the font");
    payload.resize(length);
    KftScramble(payload);
    return ByteWriter().Write(head).WriteBytes(payload).Take();
}

} // namespace testbed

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

#include <array>
#include <memory>
#include <stdexcept>
#include <string_view>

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

// The smallest cell carries the windows' small print, which stands in places of fixed width (the companion window's
// level line, the labels of its equipment slots): its letters are drawn a tenth narrower, and their outline leaves out
// the left side, which inside a word the outline on the right of the letter before already gives. Together that takes
// about a fifth off a line.
constexpr int kCondensedCell = 12;

bool IsCondensed(int cell)
{
    return cell == kCondensedCell;
}

/// Every pixel of the letter's body gets a ring of outline, without its left side in the condensed cell, whose letters
/// then start at the cell's left edge. The ring is cut at the edges of the cell.
GlyphRows Outlined(const GlyphRows& body)
{
    GlyphRows rows = body;
    const int side = static_cast<int>(rows.size());
    const int leftReach = IsCondensed(side) ? 0 : 1;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (body[y][x] != '#')
                continue;
            for (int row = std::max(y - 1, 0); row <= std::min(y + 1, side - 1); ++row) {
                for (int column = std::max(x - leftReach, 0); column <= std::min(x + 1, side - 1); ++column) {
                    if (rows[row][column] != '#')
                        rows[row][column] = '+';
                }
            }
        }
    }
    if (leftReach == 0) {
        // The first column was kept for the left side of the ring: no body or mark lies in it.
        for (std::string& row : rows)
            row = row.substr(1) + ' ';
    }
    return rows;
}

int Baseline(int cell)
{
    return cell * 5 / 6;
}

/// The letter's body pixels, one column in from the left for the outline, a tenth narrower in the condensed cell. The
/// letter is flattened until its top row is at least `top`, so that letters whose marks stack fit the cell and capitals
/// leave room for marks above them.
GlyphRows RasteriseBody(Typeface& typeface, int codePoint, int cell, int top)
{
    const int baseline = Baseline(cell);
    const int pixelWidth = IsCondensed(cell) ? baseline * 9 / 10 : baseline;
    int pixelHeight = baseline;
    const FT_GlyphSlotRec* glyph = &typeface.Render(codePoint, pixelWidth, pixelHeight);
    while (baseline - glyph->bitmap_top < top && pixelHeight > kSmallestPixelSize)
        glyph = &typeface.Render(codePoint, pixelWidth, --pixelHeight);

    GlyphRows rows(cell, std::string(cell, ' '));
    const FT_Bitmap& bitmap = glyph->bitmap;
    for (int y = 0; std::cmp_less(y, bitmap.rows); ++y) {
        const int row = baseline - glyph->bitmap_top + y;
        for (int x = 0; std::cmp_less(x, bitmap.width); ++x) {
            if (row >= 0 && row < cell && x + 1 < cell && bitmap.buffer[y * bitmap.pitch + x / 8] & (0x80 >> x % 8))
                rows[row][x + 1] = '#';
        }
    }
    return rows;
}

// Vietnamese vowels carry one of five tones, and some also a breve or a circumflex. Outline fonts drawn this small
// blur those marks into look-alike blobs, so the marks are drawn here pixel by pixel over a plain base letter:
// rising acute, falling grave, a hook that curls back, a wave for the tilde and a dot below the letter. With a breve
// or circumflex the tone stands up and to the right of it, clear of it, the acute and grave shorter; where the letter
// leaves no room above for that (capitals), the tone stands beside the breve or circumflex.

enum class Modifier { None, Breve, Circumflex };
enum Tone { Level, Acute, Grave, Hook, Tilde, Dot, ToneCount };

struct Vowel {
    int drawn;  ///< the base letter taken from the font
    int centre; ///< the letter over whose middle the marks sit (the horned letters without their horn)
    Modifier modifier;
    std::array<const char*, ToneCount> letters;
};

// The dotless i carries the tones of i.
constexpr Vowel kVowels[] = {
    {'a', 'a', Modifier::None, {"a", "á", "à", "ả", "ã", "ạ"}},
    {'a', 'a', Modifier::Breve, {"ă", "ắ", "ằ", "ẳ", "ẵ", "ặ"}},
    {'a', 'a', Modifier::Circumflex, {"â", "ấ", "ầ", "ẩ", "ẫ", "ậ"}},
    {'e', 'e', Modifier::None, {"e", "é", "è", "ẻ", "ẽ", "ẹ"}},
    {'e', 'e', Modifier::Circumflex, {"ê", "ế", "ề", "ể", "ễ", "ệ"}},
    {0x131, 0x131, Modifier::None, {"i", "í", "ì", "ỉ", "ĩ", "ị"}},
    {'o', 'o', Modifier::None, {"o", "ó", "ò", "ỏ", "õ", "ọ"}},
    {'o', 'o', Modifier::Circumflex, {"ô", "ố", "ồ", "ổ", "ỗ", "ộ"}},
    {0x1A1, 'o', Modifier::None, {"ơ", "ớ", "ờ", "ở", "ỡ", "ợ"}},
    {'u', 'u', Modifier::None, {"u", "ú", "ù", "ủ", "ũ", "ụ"}},
    {0x1B0, 'u', Modifier::None, {"ư", "ứ", "ừ", "ử", "ữ", "ự"}},
    {'y', 'y', Modifier::None, {"y", "ý", "ỳ", "ỷ", "ỹ", "ỵ"}},
    {'A', 'A', Modifier::None, {"A", "Á", "À", "Ả", "Ã", "Ạ"}},
    {'A', 'A', Modifier::Breve, {"Ă", "Ắ", "Ằ", "Ẳ", "Ẵ", "Ặ"}},
    {'A', 'A', Modifier::Circumflex, {"Â", "Ấ", "Ầ", "Ẩ", "Ẫ", "Ậ"}},
    {'E', 'E', Modifier::None, {"E", "É", "È", "Ẻ", "Ẽ", "Ẹ"}},
    {'E', 'E', Modifier::Circumflex, {"Ê", "Ế", "Ề", "Ể", "Ễ", "Ệ"}},
    {'I', 'I', Modifier::None, {"I", "Í", "Ì", "Ỉ", "Ĩ", "Ị"}},
    {'O', 'O', Modifier::None, {"O", "Ó", "Ò", "Ỏ", "Õ", "Ọ"}},
    {'O', 'O', Modifier::Circumflex, {"Ô", "Ố", "Ồ", "Ổ", "Ỗ", "Ộ"}},
    {0x1A0, 'O', Modifier::None, {"Ơ", "Ớ", "Ờ", "Ở", "Ỡ", "Ợ"}},
    {'U', 'U', Modifier::None, {"U", "Ú", "Ù", "Ủ", "Ũ", "Ụ"}},
    {0x1AF, 'U', Modifier::None, {"Ư", "Ứ", "Ừ", "Ử", "Ữ", "Ự"}},
    {'Y', 'Y', Modifier::None, {"Y", "Ý", "Ỳ", "Ỷ", "Ỹ", "Ỵ"}},
};

/// Slanted marks three pixels long, so that their direction shows even at one pixel per cell pixel. The tilde's crest
/// is two pixels side by side: drawn one pixel up, one down, it would read as two slanted strokes, an acute doubled,
/// beside a circumflex above all. The 16-pixel cell has room for a longer wave and a bigger dot.
GlyphRows ToneMark(Tone tone, int cell)
{
    const bool wide = cell >= 16;
    switch (tone) {
    case Acute: return {"..#", ".#.", "#.."};
    case Grave: return {"#..", ".#.", "..#"};
    case Hook: return {"##.", "..#", ".#."};
    case Tilde: return wide ? GlyphRows{".##..#", "#..##."} : GlyphRows{".##.#", "#..#."};
    case Dot: return wide ? GlyphRows{"##", "##"} : GlyphRows{"#"};
    default: return {};
    }
}

GlyphRows ModifierMark(Modifier modifier)
{
    switch (modifier) {
    case Modifier::Breve: return {"#.#", ".#."};
    case Modifier::Circumflex: return {".#.", "#.#"};
    default: return {};
    }
}

/// The tones that stand above a breve or circumflex: the acute and grave shorter, the hook and tilde as they are. A
/// hook of two columns would be the grave with a pixel more; the whole hook's stem hangs down beside the modifier,
/// clear of it.
GlyphRows RaisedToneMark(Tone tone, int cell)
{
    switch (tone) {
    case Acute: return {".#", "#."};
    case Grave: return {"#.", ".#"};
    default: return ToneMark(tone, cell);
    }
}

int MarkWidth(const GlyphRows& mark)
{
    return mark.empty() ? 0 : static_cast<int>(mark.front().size());
}

int MarkHeight(const GlyphRows& mark)
{
    return static_cast<int>(mark.size());
}

/// The first and last rows and columns that hold body pixels; the cell's size when there are none.
struct Extent {
    int top = 0;
    int bottom = -1;
    int left = 0;
    int right = -1;
};

Extent ExtentOf(const GlyphRows& body)
{
    const int side = static_cast<int>(body.size());
    Extent extent{side, -1, side, -1};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (body[y][x] == '#')
                extent = {std::min(extent.top, y), std::max(extent.bottom, y), std::min(extent.left, x),
                          std::max(extent.right, x)};
        }
    }
    return extent;
}

/// Copies the mark's body pixels with its top-left corner at (x, y); what falls outside the cell is dropped.
void Stamp(GlyphRows& body, const GlyphRows& mark, int x, int y)
{
    const int side = static_cast<int>(body.size());
    for (int row = 0; row < MarkHeight(mark); ++row) {
        for (int column = 0; column < MarkWidth(mark); ++column) {
            if (mark[row][column] == '#' && y + row >= 0 && y + row < side && x + column >= 1 && x + column < side)
                body[y + row][x + column] = '#';
        }
    }
}

GlyphRows RasteriseVowel(Typeface& typeface, const Vowel& vowel, Tone tone, int cell)
{
    const GlyphRows modifierMark = ModifierMark(vowel.modifier);
    // A dot below leaves the letter whole, the dot of i too.
    const int drawn =
        tone == Dot && vowel.modifier == Modifier::None ? SprFont::utf8ToCodepoint(vowel.letters[Level]) : vowel.drawn;
    // The raised tone stands over the modifier's two rows, beside them, with a row of outline at the top.
    const bool raised = !modifierMark.empty() && tone != Level && tone != Dot &&
                        ExtentOf(RasteriseBody(typeface, drawn, cell, 0)).top >= 5;
    const GlyphRows toneMark = raised ? RaisedToneMark(tone, cell) : ToneMark(tone, cell);
    const GlyphRows aboveTone = tone == Dot ? GlyphRows{} : toneMark;
    const int markRows = raised ? 4 : std::max(MarkHeight(aboveTone), MarkHeight(modifierMark));
    GlyphRows body = RasteriseBody(typeface, drawn, cell, markRows + 1);
    const Extent letter = ExtentOf(body);
    const Extent centre = ExtentOf(RasteriseBody(typeface, vowel.centre, cell, markRows + 1));
    const int middle2 = centre.left + centre.right; // twice the middle column, so that odd widths centre too
    const int markBottom = letter.top - 2;

    if (raised) {
        // Up and to the right of the modifier, one column further for a breve, whose arms reach its top row.
        const int step = MarkWidth(modifierMark) + (vowel.modifier == Modifier::Breve ? 1 : 0);
        const int width = step + MarkWidth(aboveTone);
        const int left = std::max(1, std::min((middle2 - width + 2) / 2, letter.right - width + 1));
        Stamp(body, modifierMark, left, markBottom - MarkHeight(modifierMark) + 1);
        Stamp(body, aboveTone, left + step, markBottom - MarkHeight(modifierMark) - 1);
        return body;
    }

    // Otherwise a modifier and a tone share the rows above the letter: the pair is centred, the tone on the right.
    const int gap = modifierMark.empty() || aboveTone.empty() ? 0 : 1;
    const int aboveWidth = MarkWidth(modifierMark) + gap + MarkWidth(aboveTone);
    const int left = std::max(1, (middle2 - aboveWidth + 2) / 2);
    Stamp(body, modifierMark, left, markBottom - MarkHeight(modifierMark) + 1);
    Stamp(body, aboveTone, left + MarkWidth(modifierMark) + gap, markBottom - MarkHeight(aboveTone) + 1);

    if (tone == Dot) {
        // Below the baseline with a row of outline between; beside a descender, under the rest of the letter.
        const int baseline = Baseline(cell);
        int x = std::max(1, (middle2 - MarkWidth(toneMark) + 2) / 2);
        for (int row = baseline; row < cell; ++row) {
            const size_t last = body[row].rfind('#');
            if (last != std::string::npos)
                x = std::max(x, static_cast<int>(last) + 2);
        }
        Stamp(body, toneMark, x, baseline + 1);
    }
    return body;
}

const Vowel* FindVowel(std::string_view letter, Tone& tone)
{
    for (const Vowel& vowel : kVowels) {
        for (int index = 0; index < ToneCount; ++index) {
            if (letter == vowel.letters[index]) {
                tone = static_cast<Tone>(index);
                return &vowel;
            }
        }
    }
    return nullptr;
}

GlyphRows RasteriseLetter(Typeface& typeface, std::string_view letter, int cell)
{
    Tone tone = Level;
    const Vowel* vowel = FindVowel(letter, tone);
    if (vowel && (tone != Level || vowel->modifier != Modifier::None))
        return Outlined(RasteriseVowel(typeface, *vowel, tone, cell));
    return Outlined(RasteriseBody(typeface, SprFont::utf8ToCodepoint(std::string(letter)), cell, 0));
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

GlyphRows RasteriseSampleLetter(std::string_view utf8, int cell)
{
    Typeface typeface;
    return RasteriseLetter(typeface, utf8, cell);
}

AsfFont RasteriseSampleFont(int cell)
{
    Typeface typeface;
    AsfFont font{cell, cell, {}};
    for (uint32_t index = '!'; index < kGlyphCount; ++index) {
        const auto ch = static_cast<uint8_t>(index);
        if (ch == 0x7F || asfIsSpaceByte(ch))
            continue;
        font.glyphs[ch] = RasteriseLetter(typeface, Tcvn3ByteToUtf8(static_cast<char>(ch)), cell);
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

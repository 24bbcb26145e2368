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

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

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
    const auto set = [&](int x, int y) { return (bitmap.buffer[y * bitmap.pitch + x / 8] & (0x80 >> x % 8)) != 0; };
    // Empty columns that the bitmap may have on its left would open a gap before the letter in a word.
    int first = static_cast<int>(bitmap.width);
    for (int y = 0; std::cmp_less(y, bitmap.rows); ++y) {
        for (int x = 0; x < first; ++x) {
            if (set(x, y))
                first = x;
        }
    }
    for (int y = 0; std::cmp_less(y, bitmap.rows); ++y) {
        const int row = baseline - glyph->bitmap_top + y;
        for (int x = first; std::cmp_less(x, bitmap.width); ++x) {
            if (row >= 0 && row < cell && x - first + 1 < cell && set(x, y))
                rows[row][x - first + 1] = '#';
        }
    }
    return rows;
}

// Vietnamese vowels carry one of five tones, and some also a breve or a circumflex. Outline fonts drawn this small
// blur those marks into look-alike blobs, so the marks are drawn here pixel by pixel over a plain base letter:
// rising acute, falling grave, a hook that curls back, a wave for the tilde and a dot below the letter.
//
// The client steps from one letter to the next by the letter's ink, so a mark that reached past its letter would
// leave a gap behind it and part the word there. Every mark therefore stands within the columns of its letter and of
// the letter's outline on the right, and the mark's own outline is cut at that edge. With a breve or circumflex the
// tone stands beside it where the letter is wide enough, else up and to the right of it, clear of it, the acute and
// grave shorter; where the rows above the letter hold neither, the letter is flattened until the tone fits above. The
// one column of i takes its marks two columns wide, and its tilde over a foot.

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

/// The shapes that a tone may take beside a breve or circumflex, the likeliest first: the acute and grave shorter, the
/// hook and tilde as they are. A hook of two columns would be the grave with a pixel more; where the hook's stem would
/// touch the arm of a breve, the stem comes straight down on the right instead.
std::vector<GlyphRows> RaisedToneMarks(Tone tone, int cell)
{
    switch (tone) {
    case Acute: return {{".#", "#."}};
    case Grave: return {{"#.", ".#"}};
    case Hook: return {ToneMark(Hook, cell), {"##.", "..#", "..#"}};
    default: return {ToneMark(tone, cell)};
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

/// Whether a body pixel of one mark at (x, y) lies on or next to a body pixel of the other at (otherX, otherY).
bool Touch(const GlyphRows& mark, int x, int y, const GlyphRows& other, int otherX, int otherY)
{
    for (int row = 0; row < MarkHeight(mark); ++row) {
        for (int column = 0; column < MarkWidth(mark); ++column) {
            if (mark[row][column] != '#')
                continue;
            for (int otherRow = 0; otherRow < MarkHeight(other); ++otherRow) {
                for (int otherColumn = 0; otherColumn < MarkWidth(other); ++otherColumn) {
                    if (other[otherRow][otherColumn] == '#' && std::abs(y + row - otherY - otherRow) <= 1 &&
                        std::abs(x + column - otherX - otherColumn) <= 1)
                        return true;
                }
            }
        }
    }
    return false;
}

/// The i is one column wide in the font: its acute, grave and hook are drawn two columns wide, within the i and its
/// outline, the hook with its stem straight down on the right so that it keeps clear of the short acute and grave.
bool IsNarrow(const Vowel& vowel)
{
    return vowel.drawn == 0x131 || vowel.drawn == 'I';
}

GlyphRows NarrowToneMark(Tone tone, int cell)
{
    switch (tone) {
    case Acute: return {".#", "#."};
    case Grave: return {"#.", ".#"};
    case Hook: return {"##", ".#", ".#"};
    default: return ToneMark(tone, cell);
    }
}

/// No wave that still reads as one fits within the i, so under the tilde the i's stem gets a foot as wide as the wave,
/// less the outline column on the right, which a mark may take, and a serif on top (a bar for the capital): the wave
/// then stands over its own letter, and the foot fills the room that it takes. The foot starts at the letter's first
/// column, so that no room opens before the i.
bool IsFooted(const Vowel& vowel, Tone tone)
{
    return IsNarrow(vowel) && tone == Tilde;
}

GlyphRows WithFoot(const GlyphRows& body, bool capital, int cell)
{
    const Extent extent = ExtentOf(body);
    if (extent.right < extent.left)
        return body;
    const int side = static_cast<int>(body.size());
    const auto count = [&](int column) {
        return std::ranges::count_if(body, [&](const std::string& row) { return row[column] == '#'; });
    };
    int stem = extent.left;
    for (int x = extent.left; x <= extent.right; ++x) {
        if (count(x) > count(stem))
            stem = x;
    }
    const int footLeft = 1;
    const int footRight = MarkWidth(ToneMark(Tilde, cell)) - 1;
    const int newStem = (footLeft + footRight) / 2;
    GlyphRows rows(side, std::string(side, ' '));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (body[y][x] == '#' && x - stem + newStem < side)
                rows[y][x - stem + newStem] = '#';
        }
    }
    int stemTop = extent.bottom;
    while (stemTop > 0 && rows[stemTop - 1][newStem] == '#')
        --stemTop;
    for (int x = footLeft; x <= footRight; ++x) {
        rows[extent.bottom][x] = '#';
        if (capital || x == newStem - 1)
            rows[stemTop][x] = '#';
    }
    return rows;
}

/// The letter as the marks of the tone stand on it, flattened until its top row is at least `top`.
GlyphRows LetterBody(Typeface& typeface, const Vowel& vowel, Tone tone, int codePoint, int cell, int top)
{
    const GlyphRows body = RasteriseBody(typeface, codePoint, cell, top);
    return IsFooted(vowel, tone) ? WithFoot(body, vowel.drawn == 'I', cell) : body;
}

/// The columns in which the letter and its marks stand; `right` is the letter's outline column.
struct Room {
    int left = 1;
    int right = 0;
    int middle2 = 0; ///< twice the column over which the marks are centred, so that odd widths centre too

    int Clamp(int x, int width) const { return std::clamp(x, left, std::max(left, right - width + 1)); }
    int Centred(const GlyphRows& mark) const { return Clamp((middle2 - MarkWidth(mark) + 2) / 2, MarkWidth(mark)); }
};

/// How many body pixels one cell has that the other lacks, counted both ways.
int Distance(const GlyphRows& a, const GlyphRows& b)
{
    int distance = 0;
    for (size_t y = 0; y < a.size(); ++y) {
        for (size_t x = 0; x < a[y].size(); ++x)
            distance += (a[y][x] == '#') != (b[y][x] == '#');
    }
    return distance;
}

/// Tones whose cells differ by fewer pixels than this are taken one for another.
constexpr int kLeastToneDistance = 3;

/// The least flattened letter on which the two marks fit within the room, apart from each other and with a row of
/// outline between them and the letter; the tone to the right of the modifier or above it, as low as it fits, and a
/// few pixels away from each tone already placed, which the short acute or grave might otherwise make of the hook.
GlyphRows PlaceMarkPair(Typeface& typeface, const Vowel& vowel, Tone tone, int cell, const Room& room,
                        const std::vector<GlyphRows>& placed)
{
    const GlyphRows modifier = ModifierMark(vowel.modifier);
    const int modifierWidth = MarkWidth(modifier);
    const int modifierHeight = MarkHeight(modifier);
    const int centred = room.Centred(modifier);
    for (int top = 0; top < Baseline(cell) - 1; ++top) {
        const GlyphRows body = LetterBody(typeface, vowel, tone, vowel.drawn, cell, top);
        const int modifierY = ExtentOf(body).top - 1 - modifierHeight;
        if (modifierY < 0)
            continue;
        for (const GlyphRows& shape : RaisedToneMarks(tone, cell)) {
            const int width = MarkWidth(shape);
            // A row higher than the modifier at least: level with it, the short acute or grave beside a circumflex
            // would join it into a wave, a tilde.
            for (int toneY = modifierY - 1; toneY >= 0; --toneY) {
                for (int offset = 0; offset <= room.right; ++offset) {
                    for (const int modifierX : {centred - offset, centred + offset}) {
                        if (modifierX < room.left || modifierX + modifierWidth - 1 > room.right)
                            continue;
                        for (int toneX = room.right - width + 1; toneX >= std::max(room.left, modifierX); --toneX) {
                            if (Touch(shape, toneX, toneY, modifier, modifierX, modifierY))
                                continue;
                            GlyphRows marked = body;
                            Stamp(marked, modifier, modifierX, modifierY);
                            Stamp(marked, shape, toneX, toneY);
                            if (std::ranges::all_of(placed, [&](const GlyphRows& other) {
                                    return Distance(marked, other) >= kLeastToneDistance;
                                }))
                                return marked;
                        }
                    }
                }
            }
        }
    }
    throw std::runtime_error("no room for the marks of a vowel");
}

/// The tones are placed in turn, so that each keeps clear of those before it.
GlyphRows PlaceMarkPairs(Typeface& typeface, const Vowel& vowel, Tone tone, int cell, const Room& room)
{
    std::vector<GlyphRows> placed;
    for (const Tone each : {Acute, Grave, Hook, Tilde}) {
        placed.push_back(PlaceMarkPair(typeface, vowel, each, cell, room, placed));
        if (each == tone)
            return placed.back();
    }
    throw std::logic_error("a tone without a mark above");
}

/// The row of the top of the mark of i: as low as it may stand, unless it would lie where the dot of i is, or near the
/// place of a tone before it. An acute or grave in the dot's place would set the i with that tone a pixel or two from
/// the i with a dot below, and a short acute a row from the grave would share a pixel with it.
int RowOverI(Typeface& typeface, const Vowel& vowel, Tone tone, int cell, const Room& room)
{
    const GlyphRows dotted = RasteriseBody(typeface, SprFont::utf8ToCodepoint(vowel.letters[Level]), cell, 0);
    std::vector<GlyphRows> placed;
    for (const Tone each : {Acute, Grave, Hook}) {
        const GlyphRows mark = NarrowToneMark(each, cell);
        const GlyphRows body = LetterBody(typeface, vowel, each, vowel.drawn, cell, MarkHeight(mark) + 1);
        const int letterTop = ExtentOf(body).top;
        const int x = room.Centred(mark);
        const auto clear = [&](int y, const GlyphRows& marked) {
            for (int row = 0; row < MarkHeight(mark); ++row) {
                for (int column = 0; column < MarkWidth(mark); ++column) {
                    if (mark[row][column] == '#' && y + row < letterTop && dotted[y + row][x + column] == '#')
                        return false;
                }
            }
            return std::ranges::all_of(
                placed, [&](const GlyphRows& other) { return Distance(marked, other) >= kLeastToneDistance; });
        };
        int chosen = letterTop - 1 - MarkHeight(mark);
        for (int y = chosen; y >= 0; --y) {
            GlyphRows marked = body;
            Stamp(marked, mark, x, y);
            if (clear(y, marked)) {
                chosen = y;
                break;
            }
        }
        if (each == tone)
            return chosen;
        GlyphRows marked = body;
        Stamp(marked, mark, x, chosen);
        placed.push_back(marked);
    }
    throw std::logic_error("a tone without a mark above");
}

GlyphRows RasteriseVowel(Typeface& typeface, const Vowel& vowel, Tone tone, int cell)
{
    const GlyphRows modifierMark = ModifierMark(vowel.modifier);
    // Without a breve or circumflex, the plain letter and the one with a dot below keep the dot of i.
    const bool plain = vowel.modifier == Modifier::None && (tone == Level || tone == Dot);
    const int drawn = plain ? SprFont::utf8ToCodepoint(vowel.letters[Level]) : vowel.drawn;
    const Extent bare = ExtentOf(LetterBody(typeface, vowel, tone, vowel.drawn, cell, 0));
    const Extent centre = ExtentOf(LetterBody(typeface, vowel, tone, vowel.centre, cell, 0));
    const Room room{1, bare.right + 1, centre.left + centre.right};

    if (!modifierMark.empty() && tone != Level && tone != Dot)
        return PlaceMarkPairs(typeface, vowel, tone, cell, room);

    // One mark at most above the letter, with a row of outline between them.
    const GlyphRows toneMark = IsNarrow(vowel) ? NarrowToneMark(tone, cell) : ToneMark(tone, cell);
    const GlyphRows above = !modifierMark.empty() ? modifierMark : tone == Dot ? GlyphRows{} : toneMark;
    GlyphRows body = LetterBody(typeface, vowel, tone, drawn, cell, MarkHeight(above) + 1);
    const int x = room.Centred(above);
    const bool overI = IsNarrow(vowel) && (tone == Acute || tone == Grave || tone == Hook);
    const int y = overI ? RowOverI(typeface, vowel, tone, cell, room) : ExtentOf(body).top - 1 - MarkHeight(above);
    Stamp(body, above, x, y);

    if (tone == Dot) {
        // Below the baseline with a row of outline between; beside a descender, under the rest of the letter.
        const GlyphRows dot = ToneMark(Dot, cell);
        const int baseline = Baseline(cell);
        int x = room.Centred(dot);
        for (int row = baseline; row < cell; ++row) {
            const size_t last = body[row].rfind('#');
            if (last != std::string::npos)
                x = std::max(x, static_cast<int>(last) + 2);
        }
        Stamp(body, dot, x, baseline + 1);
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

/// The marks' outline is cut where it would pass the outline of the letter without marks.
GlyphRows CutAt(GlyphRows rows, const GlyphRows& bare)
{
    size_t width = 0;
    for (const std::string& row : bare) {
        if (const size_t last = row.find_last_not_of(' '); last != std::string::npos)
            width = std::max(width, last + 1);
    }
    for (std::string& row : rows) {
        for (size_t x = width; x < row.size(); ++x) {
            if (row[x] == '+')
                row[x] = ' ';
        }
    }
    return rows;
}

/// The question mark drawn this small loses the gap above its dot and reads as a seven, and windows show it beside
/// numbers where a number is not known yet: so it is drawn pixel by pixel, as tall as the digits, its hook round and
/// its dot apart.
GlyphRows QuestionMark(Typeface& typeface, int cell)
{
    const GlyphRows digit = RasteriseBody(typeface, '7', cell, 0);
    int top = cell, bottom = 0;
    for (int row = 0; row < cell; ++row) {
        if (digit[row].find('#') != std::string::npos) {
            top = std::min(top, row);
            bottom = row;
        }
    }
    GlyphRows rows(cell, std::string(cell, ' '));
    const int width = cell > 14 ? 6 : 5;
    const int middle = width / 2;
    const auto set = [&](int row, int column) { rows[top + row][column + 1] = '#'; };
    for (int column = 1; column < width - 1; ++column)
        set(0, column);
    set(1, 0);
    set(1, width - 1);
    set(2, width - 1);
    set(3, width - 2);
    const int height = bottom - top + 1;
    for (int row = 4; row < height - 2; ++row)
        set(row, middle);
    set(height - 1, middle);
    return rows;
}

GlyphRows RasteriseLetter(Typeface& typeface, std::string_view letter, int cell)
{
    if (letter == "?")
        return Outlined(QuestionMark(typeface, cell));
    Tone tone = Level;
    const Vowel* vowel = FindVowel(letter, tone);
    if (vowel && (tone != Level || vowel->modifier != Modifier::None)) {
        const GlyphRows bare = Outlined(LetterBody(typeface, *vowel, tone, vowel->drawn, cell, 0));
        return CutAt(Outlined(RasteriseVowel(typeface, *vowel, tone, cell)), bare);
    }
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

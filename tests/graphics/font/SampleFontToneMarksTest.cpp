// The Vietnamese vowels of the sample fonts: each TCVN3 byte draws its own letter, and the five tones of every vowel
// stay apart in every cell size.
#include "base/text/CodePage.h"
#include "graphics/font/AsfRaster.h"
#include "graphics/font/AsfTune.h"
#include "graphics/font/KFontData.h"
#include "host/render/Image.h"
#include "testbed/writer/FontWriter.h"
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

namespace {

using testbed::GlyphRows;

// Each row: the vowel without a tone, then acute, grave, hook, tilde and dot below.
constexpr std::array<std::array<const char*, 6>, 24> kVowels = {{
    {"a", "á", "à", "ả", "ã", "ạ"}, {"ă", "ắ", "ằ", "ẳ", "ẵ", "ặ"}, {"â", "ấ", "ầ", "ẩ", "ẫ", "ậ"},
    {"e", "é", "è", "ẻ", "ẽ", "ẹ"}, {"ê", "ế", "ề", "ể", "ễ", "ệ"}, {"i", "í", "ì", "ỉ", "ĩ", "ị"},
    {"o", "ó", "ò", "ỏ", "õ", "ọ"}, {"ô", "ố", "ồ", "ổ", "ỗ", "ộ"}, {"ơ", "ớ", "ờ", "ở", "ỡ", "ợ"},
    {"u", "ú", "ù", "ủ", "ũ", "ụ"}, {"ư", "ứ", "ừ", "ử", "ữ", "ự"}, {"y", "ý", "ỳ", "ỷ", "ỹ", "ỵ"},
    {"A", "Á", "À", "Ả", "Ã", "Ạ"}, {"Ă", "Ắ", "Ằ", "Ẳ", "Ẵ", "Ặ"}, {"Â", "Ấ", "Ầ", "Ẩ", "Ẫ", "Ậ"},
    {"E", "É", "È", "Ẻ", "Ẽ", "Ẹ"}, {"Ê", "Ế", "Ề", "Ể", "Ễ", "Ệ"}, {"I", "Í", "Ì", "Ỉ", "Ĩ", "Ị"},
    {"O", "Ó", "Ò", "Ỏ", "Õ", "Ọ"}, {"Ô", "Ố", "Ồ", "Ổ", "Ỗ", "Ộ"}, {"Ơ", "Ớ", "Ờ", "Ở", "Ỡ", "Ợ"},
    {"U", "Ú", "Ù", "Ủ", "Ũ", "Ụ"}, {"Ư", "Ứ", "Ừ", "Ử", "Ữ", "Ự"}, {"Y", "Ý", "Ỳ", "Ỷ", "Ỹ", "Ỵ"},
}};
enum { Level, Acute, Grave, Hook, Tilde, Dot };
constexpr size_t kCapitalRows = 12;
constexpr int kCells[] = {12, 14, 16};
constexpr int kLeastDistance = 3;
constexpr std::string_view kModified[] = {"ă", "â", "ê", "ô", "Ă", "Â", "Ê", "Ô"};
constexpr int kLeastWave = 5;

/// '#' body, '+' outline, '.' empty.
GlyphRows RowsOf(const AsfGlyphBitmap& glyph)
{
    GlyphRows rows(glyph.height, std::string(glyph.width, '.'));
    for (int i = 0; i < glyph.width * glyph.height; ++i) {
        if (glyph.rgba[i * 4 + 3] != 0)
            rows[i / glyph.width][i % glyph.width] = glyph.rgba[i * 4] != 0 ? '#' : '+';
    }
    return rows;
}

uint8_t ByteOf(const char* letter)
{
    const auto encoded = EncodeTcvn3(letter);
    EXPECT_TRUE(encoded && encoded->size() == 1) << letter;
    return encoded && !encoded->empty() ? static_cast<uint8_t>(encoded->front()) : 0;
}

struct SampleFont {
    explicit SampleFont(int cell) { EXPECT_TRUE(data.Load(testbed::WriteAsfFont(testbed::RasteriseSampleFont(cell)))); }
    /// The cell that the client draws for the letter's TCVN3 byte.
    GlyphRows Cell(const char* letter) const { return RowsOf(asfRasterGlyph(data, ByteOf(letter), 1, {})); }
    KFontData data;
};

/// An 8-connected group of body pixels, as (row, column) pairs.
struct Blob {
    std::set<std::pair<int, int>> pixels;
    int top = 1 << 20, bottom = -1, left = 1 << 20, right = -1;

    /// The pixels relative to the blob's top-left corner, optionally mirrored left to right.
    std::set<std::pair<int, int>> Shape(bool mirrored = false) const
    {
        std::set<std::pair<int, int>> shape;
        for (const auto& [row, column] : pixels)
            shape.emplace(row - top, mirrored ? right - column : column - left);
        return shape;
    }
    double MeanColumnOfRow(int row) const
    {
        double sum = 0;
        int count = 0;
        for (const auto& [y, x] : pixels) {
            if (y == row)
                sum += x, ++count;
        }
        return count == 0 ? -1 : sum / count;
    }
};

std::vector<Blob> BlobsOf(const GlyphRows& rows)
{
    std::vector<Blob> blobs;
    std::set<std::pair<int, int>> seen;
    for (int y = 0; std::cmp_less(y, rows.size()); ++y) {
        for (int x = 0; std::cmp_less(x, rows[y].size()); ++x) {
            if (rows[y][x] != '#' || seen.contains({y, x}))
                continue;
            Blob blob;
            std::vector<std::pair<int, int>> open = {{y, x}};
            seen.insert({y, x});
            while (!open.empty()) {
                const auto [row, column] = open.back();
                open.pop_back();
                blob.pixels.insert({row, column});
                blob.top = std::min(blob.top, row), blob.bottom = std::max(blob.bottom, row);
                blob.left = std::min(blob.left, column), blob.right = std::max(blob.right, column);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int ny = row + dy, nx = column + dx;
                        if (ny >= 0 && std::cmp_less(ny, rows.size()) && nx >= 0 &&
                            std::cmp_less(nx, rows[ny].size()) && rows[ny][nx] == '#' && seen.insert({ny, nx}).second)
                            open.emplace_back(ny, nx);
                    }
                }
            }
            blobs.push_back(blob);
        }
    }
    return blobs;
}

/// The letter reaches lowest among the blobs of a cell with no dot below; a wide tilde over i has as many pixels.
const Blob& Letter(const std::vector<Blob>& blobs)
{
    return *std::ranges::max_element(blobs, {},
                                     [](const Blob& blob) { return std::pair(blob.bottom, blob.pixels.size()); });
}

/// The marks that stand apart above the letter: a breve or circumflex, the tone, the dot of i.
int MarksAbove(const std::vector<Blob>& blobs)
{
    const Blob& letter = Letter(blobs);
    return static_cast<int>(std::ranges::count_if(blobs, [&](const Blob& blob) { return blob.bottom < letter.top; }));
}

/// How many body pixels one cell has that the other lacks, counted both ways.
int Distance(const GlyphRows& a, const GlyphRows& b)
{
    const auto body = [](const GlyphRows& rows) {
        std::set<std::pair<int, int>> pixels;
        for (int y = 0; std::cmp_less(y, rows.size()); ++y) {
            for (int x = 0; std::cmp_less(x, rows[y].size()); ++x) {
                if (rows[y][x] == '#')
                    pixels.emplace(y, x);
            }
        }
        return pixels;
    };
    const auto first = body(a), second = body(b);
    std::vector<std::pair<int, int>> apart;
    std::ranges::set_symmetric_difference(first, second, std::back_inserter(apart));
    return static_cast<int>(apart.size());
}

/// The mark's height column by column, left to right, as twice the mean row of its pixels (row numbers grow
/// downwards, so a rise is a fall of the number). A blob leaves no column empty between its ends.
std::vector<int> Profile(const Blob& mark)
{
    std::vector<int> profile;
    for (int x = mark.left; x <= mark.right; ++x) {
        int sum = 0, count = 0;
        for (const auto& [y, column] : mark.pixels) {
            if (column == x)
                sum += y, ++count;
        }
        profile.push_back(2 * sum / count);
    }
    return profile;
}

/// How often the profile turns from rising to falling or back; flat steps do not count.
int Turns(const std::vector<int>& profile)
{
    int turns = 0, last = 0;
    for (size_t x = 1; x < profile.size(); ++x) {
        const int step = (profile[x] > profile[x - 1]) - (profile[x] < profile[x - 1]);
        if (step != 0 && last != 0 && step != last)
            ++turns;
        if (step != 0)
            last = step;
    }
    return turns;
}

bool HasSideBySide(const Blob& mark, int row)
{
    return std::ranges::any_of(mark.pixels, [&](auto p) {
        return p.first == row && mark.pixels.contains({row, p.second + 1});
    });
}

/// The tone over a vowel is the rightmost mark above the letter: a breve or circumflex stands to its left.
const Blob* ToneAbove(const std::vector<Blob>& blobs)
{
    const Blob& letter = Letter(blobs);
    const Blob* tone = nullptr;
    for (const Blob& blob : blobs) {
        if (blob.bottom < letter.top && (!tone || blob.left > tone->left))
            tone = &blob;
    }
    return tone;
}

int BottomRow(const GlyphRows& rows)
{
    for (int y = static_cast<int>(rows.size()) - 1; y >= 0; --y) {
        if (rows[y].find('#') != std::string::npos)
            return y;
    }
    return -1;
}

constexpr host::Color kBackground{70, 80, 110, 255};
constexpr host::Color kOutline{0, 0, 0, 255};
constexpr host::Color kBody{255, 255, 255, 255};

void Paint(host::Image& image, const GlyphRows& rows, int left, int top, int zoom)
{
    for (int y = 0; std::cmp_less(y, rows.size()); ++y) {
        for (int x = 0; std::cmp_less(x, rows[y].size()); ++x) {
            if (rows[y][x] == '.')
                continue;
            for (int dy = 0; dy < zoom; ++dy) {
                for (int dx = 0; dx < zoom; ++dx) {
                    const int px = left + x * zoom + dx, py = top + y * zoom + dy;
                    if (px < image.width && py < image.height)
                        image.pixels[py * image.width + px] = rows[y][x] == '#' ? kBody : kOutline;
                }
            }
        }
    }
}

/// The table of every vowel and tone, magnified (small letters on the left, their capitals on the right), and below it
/// words that players misread, at the size at which the game draws 12-point text: twice the cell.
void SaveTable(const SampleFont& font, int cell)
{
    constexpr int kZoom = 4;
    constexpr int kPad = 6;
    const int pitch = cell * kZoom + kPad;
    const std::vector<std::string> words = {"khóa mới Làng Đồ sát", "khỏa mởi Lảng Đổ sát",
                                            "Ấn Kiếm, Ễnh, Ủy thác, Đường Thủy", "Nhẫn Nhấn Nhầm Nhẩm Ngỗ Ngộ"};
    const int wordsTop = static_cast<int>(kCapitalRows) * pitch + kPad;
    host::Image image{12 * pitch + 3 * kPad, wordsTop + static_cast<int>(words.size()) * (cell * 2 + kPad)};
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, kBackground);
    for (size_t row = 0; row < kVowels.size(); ++row) {
        const int top = kPad + static_cast<int>(row % kCapitalRows) * pitch;
        const int first = row < kCapitalRows ? kPad : 6 * pitch + 3 * kPad;
        for (size_t tone = 0; tone < 6; ++tone)
            Paint(image, font.Cell(kVowels[row][tone]), first + static_cast<int>(tone) * pitch, top, kZoom);
    }
    int top = wordsTop;
    for (const std::string& word : words) {
        int pen = kPad;
        for (const char byte : Utf8ToTcvn3(word)) {
            const AsfGlyphBitmap glyph = asfRasterGlyph(font.data, static_cast<uint8_t>(byte), 1, {});
            Paint(image, RowsOf(glyph), pen, top, 2);
            pen += glyph.advance * 2;
        }
        top += cell * 2 + kPad;
    }
    EXPECT_TRUE(image.SavePng(ScreenshotPath("sample-font-tones-" + std::to_string(cell))));
}

} // namespace

TEST(SampleFontToneMarks, EachVowelByteDrawsTheCellOfItsOwnLetter)
{
    for (const int cell : kCells) {
        const SampleFont font(cell);
        for (size_t row = 0; row < kVowels.size(); ++row) {
            for (size_t tone = 0; tone < 6; ++tone) {
                const char* letter = kVowels[row][tone];
                const uint8_t byte = ByteOf(letter);
                // A few capitals lie among the text control codes of TCVN3; the game writes them as small letters.
                const std::string shown(Tcvn3ByteToUtf8(static_cast<char>(byte)));
                if (row >= kCapitalRows && shown != letter)
                    EXPECT_EQ(shown, kVowels[row - kCapitalRows][tone]) << letter;
                else
                    EXPECT_EQ(shown, letter);

                GlyphRows drawn = testbed::RasteriseSampleLetter(shown, cell);
                const GlyphRows lookedUp = font.Cell(letter);
                for (std::string& line : drawn) {
                    std::ranges::replace(line, ' ', '.');
                    const std::string cut = line.substr(lookedUp.empty() ? 0 : lookedUp.front().size());
                    EXPECT_EQ(cut.find_first_not_of('.'), std::string::npos) << letter << " loses " << cut;
                    line.resize(lookedUp.empty() ? 0 : lookedUp.front().size());
                }
                EXPECT_EQ(lookedUp, drawn) << letter << " in the " << cell << " cell";
            }
        }
    }
}

TEST(SampleFontToneMarks, TheFiveTonesOfEveryVowelAreDrawnApartInEachSize)
{
    for (const int cell : kCells) {
        const SampleFont font(cell);
        SaveTable(font, cell);
        const int baseline = BottomRow(font.Cell("a"));
        for (size_t row = 0; row < kVowels.size(); ++row) {
            const auto& vowel = kVowels[row];
            SCOPED_TRACE(std::string(vowel[Level]) + " in the " + std::to_string(cell) + " cell");
            std::array<GlyphRows, 6> cells;
            for (size_t tone = 0; tone < 6; ++tone)
                cells[tone] = font.Cell(vowel[tone]);
            // Any two tones differ by a few pixels, not by one or two that the eye passes over; the letter without a
            // tone is held apart from them by the marks' own checks below.
            for (size_t a = 0; a < 6; ++a) {
                for (size_t b = a + 1; b < 6; ++b) {
                    EXPECT_NE(cells[a], cells[b]) << vowel[a] << " looks like " << vowel[b];
                    if (a != Level) {
                        EXPECT_GE(Distance(cells[a], cells[b]), kLeastDistance)
                            << vowel[a] << " looks like " << vowel[b];
                    }
                }
            }
            const int modifiers = std::ranges::count(kModified, std::string_view(vowel[Level]));

            std::map<int, std::vector<Blob>> blobs;
            std::map<int, Blob> marks;
            for (const int tone : {Acute, Grave, Hook, Tilde}) {
                blobs[tone] = BlobsOf(cells[tone]);
                const Blob* mark = ToneAbove(blobs[tone]);
                ASSERT_NE(mark, nullptr) << vowel[tone] << " has no mark above it";
                const Blob& letter = Letter(blobs[tone]);
                EXPECT_LE(mark->bottom, letter.top - 2) << vowel[tone] << ": the mark touches the letter";
                EXPECT_TRUE(mark->right >= letter.left && mark->left <= letter.right + 2)
                    << vowel[tone] << ": the mark is not over the letter";
                marks[tone] = *mark;
                // A breve or circumflex stays whole beside the tone, neither touching it nor drawn into it.
                EXPECT_EQ(MarksAbove(blobs[tone]), modifiers + 1)
                    << vowel[tone] << ": the tone runs into the letter's mark";
            }
            const Blob& acute = marks[Acute];
            const Blob& grave = marks[Grave];
            // The acute is one stroke that rises row by row to the right, the grave its mirror.
            EXPECT_GE(acute.bottom - acute.top, 1) << "acute is no stroke";
            for (int y = acute.top; y < acute.bottom; ++y)
                EXPECT_GT(acute.MeanColumnOfRow(y), acute.MeanColumnOfRow(y + 1)) << "acute does not rise at row " << y;
            EXPECT_EQ(Turns(Profile(acute)), 0) << "acute is not a single slanted stroke";
            EXPECT_LT(grave.MeanColumnOfRow(grave.top), grave.MeanColumnOfRow(grave.bottom)) << "grave does not fall";
            EXPECT_EQ(grave.Shape(), acute.Shape(true)) << "grave is not the mirror of acute";
            const Blob& hook = marks[Hook];
            const Blob& tilde = marks[Tilde];
            for (const Blob* slanted : {&acute, &grave}) {
                EXPECT_NE(hook.Shape(), slanted->Shape());
                EXPECT_NE(hook.Shape(true), slanted->Shape());
                EXPECT_NE(tilde.Shape(), slanted->Shape());
            }
            EXPECT_NE(hook.Shape(), tilde.Shape());
            // The hook's top curls over and its stem comes down below it.
            EXPECT_TRUE(HasSideBySide(hook, hook.top)) << "the hook does not curl over";
            EXPECT_GE(hook.bottom - hook.top, 2) << "the hook has no stem";
            // The tilde is a wave: up, down and up again over a few columns, its crest two pixels side by side, so
            // that it reads neither as a slanted stroke nor as two of them.
            const std::vector<int> wave = Profile(tilde);
            EXPECT_GE(static_cast<int>(wave.size()), kLeastWave) << "the tilde is too short for a wave";
            EXPECT_GE(Turns(wave), 2) << "the tilde does not wave";
            EXPECT_TRUE(HasSideBySide(tilde, tilde.top)) << "the tilde has no crest";
            EXPECT_GE(tilde.bottom - tilde.top, 1);

            // The dot below adds body pixels under the baseline only, and leaves the letter as it is.
            std::vector<std::pair<int, int>> added;
            // A capital written as its small letter is held against the small letter without a tone.
            const bool small =
                row >= kCapitalRows && Tcvn3ByteToUtf8(static_cast<char>(ByteOf(vowel[Dot]))) != vowel[Dot];
            const GlyphRows level = small ? font.Cell(kVowels[row - kCapitalRows][Level]) : cells[Level];
            const GlyphRows& dotted = cells[Dot];
            for (int y = 0; std::cmp_less(y, dotted.size()); ++y) {
                for (int x = 0; std::cmp_less(x, dotted[y].size()); ++x) {
                    const bool before = std::cmp_less(x, level[y].size()) && level[y][x] == '#';
                    if (dotted[y][x] == '#' && !before)
                        added.emplace_back(y, x);
                    EXPECT_FALSE(before && dotted[y][x] != '#')
                        << vowel[Dot] << " loses the letter at " << y << "," << x;
                }
            }
            EXPECT_FALSE(added.empty()) << vowel[Dot] << " has no dot";
            for (const auto& [y, x] : added)
                EXPECT_GE(y, baseline + 2) << vowel[Dot] << ": the dot is not below the letter";
        }
    }
}

// The client steps from a letter to the next by the letter's own ink, so a mark that reaches past its letter opens a
// gap behind it, in which the word seems to end. Every tone, breve and circumflex therefore stands within the columns
// of the letter that carries it: a marked letter is exactly as wide as that letter without its marks, or its letter
// is widened beneath the mark. Nor does a letter make room for its marks on its left, where the room would part it
// from the letter before.
TEST(SampleFontToneMarks, MarksStandWithinTheLetterAndKeepItsAdvanceInEachSize)
{
    // No wave fits over the one column of i: under it the i stands on a foot as wide as the wave.
    constexpr std::string_view kFootedUnderTheWave[] = {"ĩ", "Ĩ"};
    // The letters whose breve or circumflex is a mark over another letter of the table; the horn is part of its letter.
    const std::map<std::string_view, std::string_view> kMarkedLetters = {
        {"ă", "a"}, {"â", "a"}, {"ê", "e"}, {"ô", "o"}, {"Ă", "A"}, {"Â", "A"}, {"Ê", "E"}, {"Ô", "O"}};
    const auto bareOf = [&](std::string_view shown) {
        for (const auto& vowel : kVowels) {
            if (std::ranges::find(vowel, shown) == vowel.end())
                continue;
            const auto marked = kMarkedLetters.find(vowel[Level]);
            return std::string(marked == kMarkedLetters.end() ? vowel[Level] : marked->second);
        }
        return std::string(shown);
    };
    for (const int cell : kCells) {
        const SampleFont font(cell);
        for (const auto& vowel : kVowels) {
            for (const char* letter : vowel) {
                // A capital that TCVN3 writes as its small letter is held against the small letter.
                const std::string shown(Tcvn3ByteToUtf8(static_cast<char>(ByteOf(letter))));
                const std::string bare = bareOf(shown);
                const AsfGlyphBitmap marked = asfRasterGlyph(font.data, ByteOf(letter), 1, {});
                const GlyphRows rows = RowsOf(marked);
                if (std::ranges::find(kFootedUnderTheWave, shown) != std::end(kFootedUnderTheWave)) {
                    // The foot reaches as far as the wave, which may take the outline column on the right.
                    const std::string& foot = rows[BottomRow(rows)];
                    EXPECT_GE(static_cast<int>(foot.rfind('#')), marked.width - 2) << letter << " in the " << cell;
                } else {
                    const AsfGlyphBitmap plain = asfRasterGlyph(font.data, ByteOf(bare.c_str()), 1, {});
                    EXPECT_EQ(marked.advance, plain.advance) << letter << " beside " << bare << " in the " << cell;
                    EXPECT_EQ(marked.width, plain.width) << letter << " beside " << bare << " in the " << cell;
                }
                EXPECT_TRUE(std::ranges::any_of(rows, [](const std::string& row) { return row.front() != '.'; }))
                    << letter << " leaves its first column empty in the " << cell << " cell";
            }
        }
    }
}

TEST(SampleFontToneMarks, TheMarksOfANumberStillUnknownAreNotTakenForDigits)
{
    // A window shows "?" where a number is not known yet, beside numbers that are.
    for (const int cell : kCells) {
        const SampleFont font(cell);
        for (const char* digit : {"7", "2"}) {
            EXPECT_GE(Distance(font.Cell("?"), font.Cell(digit)), 2 * kLeastDistance)
                << "? looks like " << digit << " in the " << cell << " cell";
        }
    }
}

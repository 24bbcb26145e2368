/*
 * Draws text from a bitmap font made of a sprite page and a text file of glyph metrics. LoadSpr
 * fills the page, LoadFnt the glyph map and line metrics, and GetRawText returns an empty buffer
 * until both are there. It measures the text first to size the image, then cuts, tints, scales and
 * places one glyph after another at a moving pen. Drawing changes no member, while the two loaders
 * do.
 */
#include "graphics/font/SprFont.h"

#include "base/container/ByteReader.h"
#include "base/text/KStrBase.h"
#include "graphics/sprite/SprManager.h"
#include "graphics/sprite/SprPixels.h"
#include "host/device/FileUtils.h"
#include "host/render/Texture.h"

namespace {

constexpr int kPixelBytes = 4;
constexpr int kWhiteSum = 600;
constexpr int kLetterSpacing = 2;
constexpr int kSubstituteRange = 10;
/// No page and no text image is larger than a texture can be, whatever the metrics file claims.
constexpr int kMaxSide = host::Texture::kMaxSize;

/// Adds a half and drops the fraction toward zero.
int Round(float value)
{
    // The limit keeps the cast to int in range for huge values. For example, 2.5 becomes 3 and
    // -1.6 becomes -1.
    constexpr float kLimit = 1 << 24;
    return static_cast<int>(std::clamp(value + 0.5f, -kLimit, kLimit));
}

/// Reads "key=number" pairs in the given order, up to the first that is not there.
void ScanFields(std::string_view line, std::initializer_list<std::pair<std::string_view, int*>> fields)
{
    // A missing key ends the scan, and the fields behind it keep the values they had.
    // DQF_StringGetInt has to move the line past the number, or the next key cannot match.
    for (const auto& [key, value] : fields) {
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        if (!line.starts_with(key))
            return;
        line.remove_prefix(key.size());
        *value = DQF_StringGetInt(line, *value);
    }
}

RawTextBuffer BlankImage(int width, int height)
{
    return {std::vector<uint8_t>(static_cast<size_t>(width) * height * kPixelBytes), width, height};
}

size_t PixelOffset(const RawTextBuffer& image, int x, int y)
{
    return (static_cast<size_t>(y) * image.width + x) * kPixelBytes;
}

/// Copies the pixels that have any alpha and fall inside the target.
void Blit(const RawTextBuffer& source, RawTextBuffer& target, int left, int top)
{
    // A negative left or top skips that many source columns or rows, which is how cutGlyph crops
    // the page: left -30 with a target 8 wide reads columns 30 to 37. Copied pixels replace those
    // below without blending.
    for (int y = std::max(0, -top); y < std::min(source.height, target.height - top); ++y) {
        for (int x = std::max(0, -left); x < std::min(source.width, target.width - left); ++x) {
            const uint8_t* pixel = &source.pixels[PixelOffset(source, x, y)];
            if (pixel[3] != 0)
                std::copy_n(pixel, kPixelBytes, &target.pixels[PixelOffset(target, left + x, top + y)]);
        }
    }
}

// Coordinates outside the image give the nearest edge pixel, so interpolation can ask for one
// column or row too many. The image needs at least one pixel, or the clamp bounds would cross.
uint8_t ChannelAt(const RawTextBuffer& image, int x, int y, int channel)
{
    const size_t pixel = PixelOffset(image, std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
    return image.pixels[pixel + channel];
}

/// Bilinear when shrinking, nearest otherwise.
uint8_t Sample(const RawTextBuffer& image, int x, int y, int channel, float scale)
{
    if (scale >= 1)
        return ChannelAt(image, Round(x / scale), Round(y / scale), channel);
    // Maps pixel centres: at scale 0.5, x 3 gives 6.5, half of column 6 and half of column 7.
    // Below scale 1 the result is positive even for x 0, so the cast rounds down.
    const float sourceX = (x + 0.5f) / scale - 0.5f;
    const float sourceY = (y + 0.5f) / scale - 0.5f;
    const auto left = static_cast<int>(sourceX);
    const auto top = static_cast<int>(sourceY);
    const auto along = [&](int row) {
        const float first = ChannelAt(image, left, row, channel);
        return first + (ChannelAt(image, left + 1, row, channel) - first) * (sourceX - left);
    };
    return static_cast<uint8_t>(Round(std::lerp(along(top), along(top + 1), sourceY - top)));
}

RawTextBuffer Scaled(const RawTextBuffer& image, float scale)
{
    RawTextBuffer scaled = BlankImage(std::clamp(Round(image.width * scale), 1, kMaxSide),
                                      std::clamp(Round(image.height * scale), 1, kMaxSide));
    for (int y = 0; y < scaled.height; ++y) {
        for (int x = 0; x < scaled.width; ++x) {
            for (int channel = 0; channel < kPixelBytes; ++channel)
                scaled.pixels[PixelOffset(scaled, x, y) + channel] = Sample(image, x, y, channel, scale);
        }
    }
    return scaled;
}

// Bounds the seven numbers at once, so that later sums such as yoffset + height cannot overflow.
// Negative positions and offsets pass, since Blit clips what falls outside.
bool IsSound(const SprFont::CharInfo& glyph)
{
    const auto [lowest, highest] =
        std::minmax({glyph.x, glyph.y, glyph.width, glyph.height, glyph.xoffset, glyph.yoffset, glyph.xadvance});
    return glyph.width > 0 && glyph.height > 0 && lowest >= -kMaxSide && highest <= kMaxSide;
}

int Advance(const SprFont::CharInfo& glyph, float scale)
{
    return Round(scale * glyph.xadvance + kLetterSpacing * scale);
}

} // namespace

bool SprFont::LoadSpr(std::string_view path)
{
    SprManager* sprites = SprManager::GetIfExists();
    if (!sprites || path.empty())
        return false;
    constexpr size_t kMaxPath = 255;
    // The page is wanted as runs, which the manager keeps only for files that are asked for as ground tiles are.
    const std::string name = g_ToLower(path.substr(0, kMaxPath));
    sprites->LoadGroundSprOnly(name, 0);
    // The record and frame pointers lead into the manager's data, so the lock is held until the
    // page has been copied or decoded.
    const auto lock = sprites->LockRecords();
    InfoSprData* record = sprites->GetInfoSprData(name);
    const FrameData* frame = record ? record->FindFrame(0) : nullptr;
    if (!frame)
        return false;
    const bool bOwnSize = frame->info.pFwidth >= 1 && frame->info.pFheight >= 1;
    const int width = bOwnSize ? frame->info.pFwidth : frame->W;
    const int height = bOwnSize ? frame->info.pFheight : frame->H;
    // Pixels that were decoded already are the page as they stand.
    if (width >= 1 && height >= 1 && frame->decdata.size() == static_cast<size_t>(width) * height * 4) {
        m_page = {frame->decdata, width, height};
        return true;
    }
    return decodeSprPacked(frame->sprPacked, frame->palRGBA, width, height);
}

bool SprFont::decodeSprPacked(std::span<const uint8_t> runs, std::span<const uint8_t> palette, int width, int height)
{
    if (runs.empty() || palette.empty() || std::min(width, height) < 1 || std::max(width, height) > kMaxSide)
        return false;
    m_page = {DecodeRunsRgba8888(runs, width, height, palette), width, height};
    return true;
}

bool SprFont::LoadFnt(std::string_view path)
{
    if (path.empty())
        return false;
    // Emptied before reading, so an unreadable file ends with no glyphs, the default metrics and a
    // false result. An empty path changes nothing.
    m_charMap.clear();
    m_lineHeight = kDefaultLineHeight;
    m_base = kDefaultBase;
    const Bytes file = host::ReadResource(path).value_or(Bytes());
    for (std::string_view text = AsText(file); !text.empty();) {
        const std::string_view line = text.substr(0, text.find('\n'));
        // The minimum serves a last line without a newline, where size + 1 would pass the end.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        readMetricsLine(line);
    }
    return !m_charMap.empty();
}

void SprFont::readMetricsLine(std::string_view line)
{
    constexpr std::string_view kCommon = "common ";
    if (line.starts_with(kCommon)) {
        ScanFields(line.substr(kCommon.size()), {{"lineHeight=", &m_lineHeight}, {"base=", &m_base}});
        m_base = std::clamp(m_base, -kMaxSide, kMaxSide);
    } else if (line.starts_with("char id=")) {
        CharInfo glyph;
        ScanFields(line, {{"char id=", &glyph.id},
                          {"x=", &glyph.x},
                          {"y=", &glyph.y},
                          {"width=", &glyph.width},
                          {"height=", &glyph.height},
                          {"xoffset=", &glyph.xoffset},
                          {"yoffset=", &glyph.yoffset},
                          {"xadvance=", &glyph.xadvance}});
        if (IsSound(glyph))
            m_charMap[glyph.id] = glyph;
    }
}

const SprFont::CharInfo* SprFont::find(int codePoint) const
{
    const auto found = m_charMap.find(codePoint);
    return found != m_charMap.end() ? &found->second : nullptr;
}

// Tries the exact code point, then the character's last byte, then the codes up to 10 away within
// 0 to 255, lowest first. For é, bytes C3 A9, that means 233, 169 and then 223 to 243. The
// character must not be empty.
const SprFont::CharInfo* SprFont::findSubstitute(std::string_view character) const
{
    const int codePoint = utf8ToCodepoint(character);
    const CharInfo* glyph = find(codePoint);
    if (!glyph)
        glyph = find(static_cast<uint8_t>(character.back()));
    const int last = std::min(codePoint + kSubstituteRange, 255);
    for (int other = std::max(codePoint - kSubstituteRange, 0); !glyph && other <= last; ++other)
        glyph = find(other);
    return glyph;
}

// A space gets no letter spacing. Without an entry it is a quarter of the line: 32 * 0.25 at scale
// 0.5 gives 4. IsSound refuses an entry of zero width, so such a space takes the quarter too.
int SprFont::spaceAdvance(float scale) const
{
    const CharInfo* space = find(' ');
    return Round(scale * (space ? space->xadvance : m_lineHeight * 0.25f));
}

SprFont::Extent SprFont::measure(std::string_view text, float scale) const
{
    Extent extent;
    for (size_t position = 0; position < text.size();) {
        const int codePoint = utf8ToCodepoint(TextRawFont::nextUtf8(text, position));
        if (codePoint == ' ') {
            extent.width += spaceAdvance(scale);
        } else if (const CharInfo* glyph = find(codePoint)) {
            extent.width += Advance(*glyph, scale);
            // Ascent is the part above the baseline, descent the part below. With base 24, yoffset
            // 6 and height 20 at scale 0.5 they are 9 and 1.
            extent.ascent = std::max(extent.ascent, Round(scale * (m_base - glyph->yoffset)));
            extent.descent = std::max(extent.descent, Round(scale * (glyph->yoffset + glyph->height - m_base)));
        }
    }
    return extent;
}

RawTextBuffer SprFont::cutGlyph(const CharInfo& glyph) const
{
    RawTextBuffer image = BlankImage(glyph.width, glyph.height);
    Blit(m_page, image, -glyph.x, -glyph.y);
    return image;
}

RawTextBuffer SprFont::GetRawText(std::string_view text, int fontSize, host::Color color) const
{
    if (m_page.pixels.empty() || m_charMap.empty() || m_lineHeight < 1 || fontSize < 1)
        return {};
    const float scale = static_cast<float>(fontSize) / m_lineHeight;
    const Extent extent = measure(text, scale);
    const int inkHeight = extent.ascent + extent.descent;
    // Adds a margin of 0.3 lines to the ink, or to a whole line when there is none. At font size
    // 16 and line height 32, 10 rows of ink give 5 + 10 = 15.
    const int height = Round(0.3f * scale * m_lineHeight) + (inkHeight > 0 ? inkHeight : Round(scale * m_lineHeight));
    if (extent.width < 1 || extent.width > kMaxSide || height > kMaxSide)
        return {};

    RawTextBuffer image = BlankImage(static_cast<int>(extent.width), height);
    float pen = 0;
    for (size_t position = 0; position < text.size();) {
        const std::string_view character = TextRawFont::nextUtf8(text, position);
        if (character == " ") {
            pen += spaceAdvance(scale);
        } else if (const CharInfo* glyph = findSubstitute(character)) {
            RawTextBuffer picture = cutGlyph(*glyph);
            // Tinted before scaling, because interpolation mixes white with its surroundings and
            // could push pixels below the white limit.
            applyColorToWhitePixels(picture.pixels, color);
            picture = Scaled(picture, scale);
            // Places the glyph by its bottom edge. With the numbers from measure, top is 9 +
            // Round(1 - 10) = 1, as Round turns -9 into -8; the glyph's last row, 10, then falls
            // in the margin.
            const int top = extent.ascent + Round(scale * (glyph->yoffset + glyph->height - m_base) - picture.height);
            Blit(picture, image, Round(pen + scale * glyph->xoffset), std::max(top, 0));
            pen += Advance(*glyph, scale);
        }
    }
    return image;
}

void SprFont::applyColorToWhitePixels(std::span<uint8_t> rgba, host::Color color)
{
    for (; rgba.size() >= kPixelBytes; rgba = rgba.subspan(kPixelBytes)) {
        // 200, 200, 200 just counts as white; 255, 255, 80, with a sum of 590, does not. Alpha
        // stays as it is.
        if (rgba[3] != 0 && rgba[0] + rgba[1] + rgba[2] >= kWhiteSum)
            std::ranges::copy(std::array{color.r, color.g, color.b}, rgba.begin());
    }
}

int SprFont::utf8ToCodepoint(std::string_view character)
{
    if (character.empty())
        return 0;
    size_t length = 0;
    TextRawFont::nextUtf8(character, length);
    const auto lead = static_cast<uint8_t>(character[0]);
    if (length == 1)
        return lead;
    // The shift binds first and leaves the payload bits of the lead byte: 0x1F for length 2, 0x0F
    // for length 3. C3 A9 gives 3 << 6 | 0x29 = 233.
    int codePoint = lead & 0x7F >> length;
    for (const char next : character.substr(1, length - 1))
        codePoint = codePoint << 6 | (next & 0x3F);
    return codePoint;
}

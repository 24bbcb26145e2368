/*
 * Glyphs are made on demand and kept in a map whose key joins font name, size, tuning generation
 * and character. Measuring, copying and composing go through findOrRender, which answers from the
 * map or else trims it, renders and inserts. GetRawText works in two passes: the first gathers
 * glyphs and the image size, the second paints them at the same pen positions.
 */
#include "graphics/font/TextRawFont.h"

#include "graphics/font/AsfTune.h"

#include <algorithm>
#include <bit>
#include <fmt/format.h>

std::unique_ptr<TextRawFont> g_pRawFont;

namespace {

constexpr int kPixelBytes = 4;
constexpr int kCommonCharsSize = 12;
constexpr std::string_view kCommonChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,!?;:()[]{}\"'-+= ";

KFontData s_fontData12;
KFontData s_fontData14;
KFontData s_fontData16;

/// The largest file is optional: the next one stands in for it.
bool ensureFontsLoaded()
{
    // Each file is loaded in its own statement, so a failure of the first does not keep the others
    // from being tried, as && would.
    const bool has12 = loadKFontData(s_fontData12, kAsfFontPath12);
    const bool has14 = loadKFontData(s_fontData14, kAsfFontPath14);
    loadKFontData(s_fontData16, kAsfFontPath16);
    return has12 && has14;
}

const KFontData& getFontData(int cell)
{
    if (cell == 16 && s_fontData16.GetCount() > 0)
        return s_fontData16;
    return cell == 12 ? s_fontData12 : s_fontData14;
}

TextRawFont::Glyph blankCell(int fontSize)
{
    const AsfSource source = asfPickSource(fontSize);
    TextRawFont::Glyph glyph;
    glyph.height = source.lineHeight();
    glyph.bearingY = glyph.height;
    glyph.advance = source.spaceWidth();
    return glyph;
}

/// A body covers whatever is there; an outline only takes empty pixels, so it never bites into a neighbour.
void paintGlyph(RawTextBuffer& image, int pen, const TextRawFont::Glyph& glyph, host::Color body)
{
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            const uint8_t* source = &glyph.rgba[(static_cast<size_t>(y) * glyph.width + x) * kPixelBytes];
            uint8_t* target = &image.pixels[(static_cast<size_t>(y) * image.width + pen + x) * kPixelBytes];
            if (source[3] == 0)
                continue;
            // Red 255 marks the body. Any other visible pixel is outline and only gets its alpha
            // raised: over the zeroed image that shows black, while a body already painted there
            // keeps its colour.
            if (source[0] == 255) {
                target[0] = body.r;
                target[1] = body.g;
                target[2] = body.b;
            }
            target[3] = 255;
        }
    }
}

} // namespace

TextRawFont::Glyph TextRawFont::renderGlyph(std::string_view character, std::string_view fontName, int fontSize)
{
    if (character.empty() || !isGbkFs16Font(fontName) || !ensureFontsLoaded())
        return {};
    const AsfSource source = asfPickSource(fontSize);
    return asfRasterGlyph(getFontData(source.cell), static_cast<uint8_t>(character[0]), source.scale, AsfTuneGet());
}

// Font "f", size 12, generation 3 and "A" give f#12@3:A. A changed generation makes the older
// glyphs unreachable; they stay in the map until they are evicted or cleared.
const std::string& TextRawFont::makeKey(std::string_view fontName, int fontSize, std::string_view character)
{
    const fmt::format_int size(fontSize);
    const fmt::format_int generation(g_asfTuneGen);
    m_key.assign(fontName).append(1, '#').append(size.data(), size.size());
    m_key.append(1, '@').append(generation.data(), generation.size()).append(1, ':').append(character);
    return m_key;
}

const TextRawFont::Glyph* TextRawFont::findOrRender(std::string_view character, std::string_view fontName, int fontSize)
{
    const std::string& key = makeKey(fontName, fontSize, character);
    if (const auto found = m_cache.find(key); found != m_cache.end())
        return &found->second;
    // Trimming comes before the insertion, so it cannot drop the glyph whose address is returned.
    // A failed render is not stored, so the next request tries again.
    CleanupGlyphCache();
    Glyph glyph = renderGlyph(character, fontName, fontSize);
    if (glyph.height < 1)
        return nullptr;
    return &m_cache.emplace(key, std::move(glyph)).first->second;
}

void TextRawFont::InsertCharUtf8(std::string_view character, std::string_view fontName, int fontSize)
{
    findOrRender(character, fontName, fontSize);
}

void TextRawFont::InsertChar(uint8_t ch, std::string_view fontName, int fontSize)
{
    InsertCharUtf8(std::string(1, static_cast<char>(ch)), fontName, fontSize);
}

void TextRawFont::InsertCommonChars()
{
    for (const char ch : kCommonChars)
        InsertChar(static_cast<uint8_t>(ch), AsfFontFilePath(kCommonCharsSize), kCommonCharsSize);
}

void TextRawFont::CleanupGlyphCache()
{
    // With 513 glyphs, 256 go and 257 stay. Which ones go follows the map's iteration order, not
    // age or use.
    if (m_cache.size() > kCacheLimit)
        m_cache.erase(m_cache.begin(), std::next(m_cache.begin(), std::ssize(m_cache) / 2));
}

RawTextBuffer TextRawFont::GetRawText(std::string_view text, std::string_view fontName, int fontSize, host::Color color)
{
    if (!isGbkFs16Font(fontName))
        return {};

    // Copies, as a later insertion may evict an earlier glyph.
    std::vector<Glyph> glyphs;
    RawTextBuffer image;
    int pen = 0;
    for (const char& ch : text) {
        if (const Glyph* cached = findOrRender({&ch, 1}, fontName, fontSize))
            glyphs.push_back(*cached);
        else if (asfIsSpaceByte(static_cast<uint8_t>(ch)))
            glyphs.push_back(blankCell(fontSize));
        else
            continue;
        const Glyph& glyph = glyphs.back();
        // A glyph may be wider than its advance, so the width is the furthest right edge, not the
        // sum of advances: two glyphs 8 wide with an advance of 6 need 14 pixels.
        image.width = std::max(image.width, pen + (glyph.width > 0 ? glyph.width : glyph.advance));
        image.height = std::max(image.height, glyph.height);
        pen += glyph.advance;
    }

    // The new bytes are zero, which is transparent black; paintGlyph relies on that for gaps and
    // outlines.
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * kPixelBytes);
    const host::Color body = AsfBrightenFill(color);
    pen = 0;
    for (const Glyph& glyph : glyphs) {
        paintGlyph(image, pen, glyph, body);
        pen += glyph.advance;
    }
    return image;
}

int TextRawFont::GetCharWidth(std::string_view character, std::string_view fontName, int fontSize)
{
    const Glyph* glyph = findOrRender(character, fontName, fontSize);
    return glyph ? glyph->advance : std::max(3, fontSize / 2);
}

TextRawFont::Glyph TextRawFont::CopyGlyph(uint8_t ch, std::string_view fontName, int fontSize)
{
    const Glyph* glyph = findOrRender(std::string(1, static_cast<char>(ch)), fontName, fontSize);
    return glyph ? *glyph : blankCell(fontSize);
}

std::string_view TextRawFont::nextUtf8(std::string_view text, size_t& position)
{
    if (position >= text.size())
        return {};
    // The leading one bits of the first byte give the length: 0xC3 has two, 0xE1 three. 0x41 has
    // none and a stray 0x80 has one, so both count as one byte, as does a sequence cut off by the
    // end of the text.
    auto length = static_cast<size_t>(std::countl_one(static_cast<uint8_t>(text[position])));
    if (length < 2 || length > 4 || length > text.size() - position)
        length = 1;
    position += length;
    return text.substr(position - length, length);
}

// Turns characters of the bitmap fonts into RGBA glyphs at any font size, caches them, and composes one-line text
// images. A character is one TCVN3 byte; of a longer one only the first byte is drawn. Engine thread only.
#pragma once

#include "graphics/font/AsfRaster.h"
#include "graphics/font/KFontData.h"
#include "host/scene/Geometry.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

/// RGBA8888, top row first; all empty when nothing was drawn.
struct RawTextBuffer {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
};

class TextRawFont {
public:
    using Glyph = AsfGlyphBitmap;

    static constexpr uint8_t SPECIAL_SPACE_CHAR = 0x80;
    static constexpr size_t kCacheLimit = 512;

    /// Bypasses the cache. The height is 0 for another font's name and while the font files are missing.
    static Glyph renderGlyph(std::string_view character, std::string_view fontName, int fontSize);

    void InsertCharUtf8(std::string_view character, std::string_view fontName, int fontSize);
    void InsertChar(uint8_t ch, std::string_view fontName, int fontSize);
    /// Renders the letters, digits and punctuation that the first screens need.
    void InsertCommonChars();
    /// Drops half of the glyphs when there are more than kCacheLimit.
    void CleanupGlyphCache();
    void ClearGlyphCacheAll() { m_cache.clear(); }
    size_t GetCachedCount() const { return m_cache.size(); }

    /// The colour is brightened and its alpha ignored.
    RawTextBuffer GetRawText(std::string_view text, std::string_view fontName, int fontSize, host::Color color);
    /// The advance in pixels, at least 1.
    int GetCharWidth(std::string_view character, std::string_view fontName, int fontSize);
    /// The glyph, or the blank cell of the size when it cannot be rendered. Height and advance are at least 1.
    Glyph CopyGlyph(uint8_t ch, std::string_view fontName, int fontSize);

    /// The bytes of the UTF-8 character at `position`, which moves past it; a broken sequence gives one byte.
    static std::string_view nextUtf8(std::string_view text, size_t& position);
    static bool IsSpecialSpaceUtf8(std::string_view character) { return character == "\xC2\xA0"; }
    static bool IsSpecialSpaceByte(uint8_t ch) { return asfIsNoBreakSpaceByte(ch); }

    // The raw font has no text-described page behind it, and says so to callers that probe for one.
    static bool LoadBMFont(std::string_view /*path*/) { return false; }
    static int getBMFontLineHeight() { return 0; }
    static std::string getBMFontAtlasPath() { return {}; }
    static int getBMFontXAdvance(int /*codePoint*/) { return 0; }

private:
    /// Valid until the next call.
    const std::string& makeKey(std::string_view fontName, int fontSize, std::string_view character);
    /// Null when the glyph cannot be rendered; valid until the next insertion.
    const Glyph* findOrRender(std::string_view character, std::string_view fontName, int fontSize);

    std::unordered_map<std::string, Glyph> m_cache;
    std::string m_key; ///< reused, so that measuring known glyphs allocates nothing
};

/// Null until the user interface has started; no text is measured or drawn before that.
extern std::unique_ptr<TextRawFont> g_pRawFont;

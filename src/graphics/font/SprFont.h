// Draws UTF-8 text into an RGBA image from a font page stored as a sprite frame and a text file of metrics ("common"
// and "char" lines). White pixels of the page take the text's colour; others keep theirs. Engine thread only.
#pragma once

#include "graphics/font/TextRawFont.h"

class SprFont {
public:
    struct CharInfo {
        int id = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int xoffset = 0;
        int yoffset = 0;
        int xadvance = 0;
    };

    /// Takes frame 0 as the page. False, too, while the sprite manager is still decoding the file.
    bool LoadSpr(std::string_view path);
    /// True when at least one glyph was read.
    bool LoadFnt(std::string_view path);
    /// Makes the page from a frame's pixel runs and its RGBA palette.
    bool decodeSprPacked(std::span<const uint8_t> runs, std::span<const uint8_t> palette, int width, int height);

    RawTextBuffer GetRawText(std::string_view text, int fontSize, host::Color color) const;

    static void applyColorToWhitePixels(std::span<uint8_t> rgba, host::Color color);
    /// A broken sequence gives the value of its first byte.
    static int utf8ToCodepoint(std::string_view character);

private:
    static constexpr int kDefaultLineHeight = 40;
    static constexpr int kDefaultBase = 42;

    struct Extent {
        int64_t width = 0;
        int ascent = 0;
        int descent = 0;
    };

    void readMetricsLine(std::string_view line);
    const CharInfo* find(int codePoint) const;
    const CharInfo* findSubstitute(std::string_view character) const;
    int spaceAdvance(float scale) const;
    Extent measure(std::string_view text, float scale) const;
    RawTextBuffer cutGlyph(const CharInfo& glyph) const;

    RawTextBuffer m_page;
    std::unordered_map<int, CharInfo> m_charMap;
    int m_lineHeight = kDefaultLineHeight;
    int m_base = kDefaultBase;
};

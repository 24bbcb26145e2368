/*
 * Splits a text into lines, then walks the lines to place their glyphs. Both passes lock glyphs
 * through the atlas, so measuring and placing use the same advances. The measuring has to finish
 * first: y points up, and the top line can be placed only once the whole height is known.
 */
#include "graphics/font/AsfLayout.h"

#include "graphics/font/AsfMeasure.h"
#include "graphics/font/AsfRaster.h"
#include "graphics/font/AsfTune.h"

#include <algorithm>

namespace {

constexpr int kNarrowestWrap = 8;

struct Line {
    size_t first = 0;
    size_t end = 0;
    size_t next = 0; ///< where the following line starts
    int width = 0;
    int height = 0;
    bool endsAtLineFeed = false;
};

// With glyphs 8 wide and a `maxWidth` of 40, the e of "ab cdef" does not fit, so the line goes
// back to "ab " with a width of 24, and the next one starts at c.
Line takeLine(std::span<const AsfChar> text, size_t first, int fontSize, int maxWidth)
{
    Line line{first, first, first, 0, MeasureAsfLineHeight(fontSize)};
    std::optional<Line> upToLastSpace;
    for (; line.end < text.size(); line.next = ++line.end) {
        const uint8_t ch = text[line.end].ch;
        if (ch == '\n') {
            ++line.next;
            line.endsAtLineFeed = true;
            return line;
        }
        const auto glyph = AsfLockGlyph(ch, fontSize);
        if (!glyph)
            continue;
        // The first glyph is taken even when it is too wide, or the caller would never get past
        // it. The subtraction avoids the overflow that a sum could have when `maxWidth` is the
        // largest int.
        if (line.width > 0 && glyph->adv > maxWidth - line.width)
            break;
        line.width += glyph->adv;
        line.height = std::max(line.height, glyph->h);
        if (asfIsWrapByte(ch))
            upToLastSpace = Line{first, line.end + 1, line.end + 1, line.width, line.height};
    }
    if (line.end == text.size() || !upToLastSpace)
        return line;

    // The space stays on its line and counts in its width; further spaces are dropped.
    line = *upToLastSpace;
    while (line.next < text.size() && asfIsWrapByte(text[line.next].ch))
        ++line.next;
    return line;
}

void placeGlyph(uint8_t ch, int fontSize, host::Color color, host::Vec2& pen, const AsfGlyphSink& sink)
{
    const auto glyph = AsfLockGlyph(ch, fontSize);
    if (!glyph)
        return;
    // A blank glyph is kept from the sink but still moves the pen.
    if (glyph->tex)
        sink(*glyph, pen, AsfBrightenFill(color).WithAlpha(255));
    pen.x += static_cast<float>(glyph->adv);
}

} // namespace

host::Size AsfLayoutText(std::span<const AsfChar> text, int fontSize, int wrapWidth, bool wrap,
                         const AsfGlyphSink& sink)
{
    const int maxWidth = wrap && wrapWidth >= kNarrowestWrap ? wrapWidth : std::numeric_limits<int>::max();
    // The list is shared between calls, so a sink must not call this function.
    static std::vector<Line> lines; // kept, so that laying out allocates nothing once warm
    lines.clear();
    int width = 0;
    int height = 0;
    // Runs once even for an empty text. A closing line feed puts `next` at the end and adds no
    // line: "ab\n" is one line, "ab\n\n" two.
    do {
        const Line line = takeLine(text, lines.empty() ? 0 : lines.back().next, fontSize, maxWidth);
        width = std::max(width, line.width);
        height += line.height;
        lines.push_back(line);
    } while (lines.back().next < text.size());
    // What follows the last line feed or break counts as a line only when it places something.
    if (lines.size() > 1 && lines.back().width == 0 && !lines.back().endsAtLineFeed) {
        height -= lines.back().height;
        lines.pop_back();
    }

    int y = height;
    for (const Line& line : lines) {
        y -= line.height;
        host::Vec2 pen(0, y);
        for (size_t i = line.first; i < line.end; ++i)
            placeGlyph(text[i].ch, fontSize, text[i].color, pen, sink);
    }
    return {width, height};
}

void AsfLayoutRun(std::string_view text, int fontSize, host::Color color, host::Vec2 origin, const AsfGlyphSink& sink)
{
    // `origin` is a copy and serves as the pen. A line feed does not break the run.
    for (const char ch : text)
        placeGlyph(static_cast<uint8_t>(ch), fontSize, color, origin, sink);
}

/*
 * Turns a text with inline codes into coloured characters, and those into one unwrapped glyph
 * node. Units are consumed from the front of the view, with the current colour carried from one to
 * the next. The node does the layout itself.
 */
#include "graphics/font/AsfEncodedText.h"

#include "base/text/Text.h"
#include "graphics/font/TextRawFont.h"

namespace {

constexpr std::string_view kUtf8NoBreakSpace = "\xC2\xA0";
constexpr size_t kPictureSpaces = 4;

} // namespace

std::vector<AsfChar> AsfResolveCodes(std::string_view encoded, host::Color color)
{
    std::vector<AsfChar> chars;
    chars.reserve(encoded.size());
    // A restore code returns to `color`, not to the colour before the last change.
    host::Color running = color;
    while (!encoded.empty()) {
        // Tested ahead of the unit span, so that the byte pair yields a single character.
        const bool noBreakSpace = encoded.starts_with(kUtf8NoBreakSpace);
        const size_t span = noBreakSpace ? kUtf8NoBreakSpace.size() : TGetUnitSpan(encoded.front());
        if (span > encoded.size())
            break;
        // A unit cut off by the end of the text has ended the loop by now, so its remains give no
        // character.
        const auto byte = [&](size_t at) { return static_cast<uint8_t>(encoded[at]); };
        if (noBreakSpace)
            chars.push_back({TextRawFont::SPECIAL_SPACE_CHAR, running});
        else if (byte(0) == KTC_COLOR)
            running = {byte(1), byte(2), byte(3)};
        else if (byte(0) == KTC_COLOR_RESTORE)
            running = color;
        else if (byte(0) == KTC_INLINE_PIC)
            chars.insert(chars.end(), kPictureSpaces, {KTC_SPACE, host::kWhite});
        else if (byte(0) != KTC_INVALID && !TIsCtrlCode(encoded.front()))
            chars.push_back({byte(0), running});
        encoded.remove_prefix(span);
    }
    return chars;
}

host::RefPtr<AsfGlyphBatchNode> AsfCreateEncodedTextNode(std::string_view encoded, int fontSize, host::Color color)
{
    if (encoded.empty() || !g_pRawFont)
        return nullptr;
    auto node = AsfGlyphBatchNode::create();
    node->layoutAndFill(AsfResolveCodes(encoded, color), AsfUsableFontSize(fontSize), 0, false);
    return node;
}

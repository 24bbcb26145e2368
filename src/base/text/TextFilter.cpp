// Filtering and searching of encoded texts.
#include "base/text/Text.h"

#include <algorithm>

namespace {

constexpr uint8_t kMaxClearedCode = 128;
constexpr uint8_t kShownAsBlank = 0xDC;

// Goes by the first byte alone, so the span can reach past the end of the text; callers clip it,
// test it or filter first. `at` must lie inside the text.
size_t SpanAt(std::string_view text, size_t at)
{
    return static_cast<size_t>(TGetUnitSpan(text[at]));
}

uint8_t ByteAt(std::string_view text, size_t at)
{
    return static_cast<uint8_t>(text[at]);
}

/// TCVN3 is a single-byte code page: a high byte is a whole letter and never takes the byte behind it along.
bool IsDrawable(char first)
{
    const auto byte = static_cast<uint8_t>(first);
    // Zero, 1, 0x7F and 0x80 are among the bytes refused. KeepUnits asks only about first bytes,
    // so a zero inside a colour code survives.
    return TIsCtrlCode(first) || byte == KTC_TAB || byte == KTC_ENTER || (byte >= 0x20 && byte <= 0x7E) || byte >= 0x81;
}

// What becomes of a code that the text's end cuts short. For "a", 0x02, "x", EndsText leaves "a",
// LosesFirstByte leaves "ax", and IsUnit offers the two last bytes to `keep` as one unit.
enum class CutUnit { EndsText, LosesFirstByte, IsUnit };

/// Keeps the units whose first byte `keep` accepts.
template <class Keep>
int KeepUnits(std::string& text, CutUnit cutUnit, Keep keep)
{
    // Compacts in place: `written` never passes `read`, so no unit is overwritten before it is
    // read. The two ranges may overlap, hence move and not copy.
    size_t written = 0;
    for (size_t read = 0; read < text.size();) {
        const size_t left = text.size() - read;
        const size_t span = SpanAt(text, read);
        if (span > left && cutUnit != CutUnit::IsUnit) {
            read += cutUnit == CutUnit::EndsText ? left : 1;
            continue;
        }
        const size_t length = std::min(span, left);
        if (keep(text[read])) {
            std::char_traits<char>::move(&text[written], &text[read], length);
            written += length;
        }
        read += length;
    }
    text.resize(written);
    return static_cast<int>(written);
}

/// A colour with the one level of memory that its restore code goes back to.
struct ColorState {
    KTP_CTRL current;
    KTP_CTRL saved;

    void Apply(std::string_view unit, KTEXT_CTRL_CODE setCode, KTEXT_CTRL_CODE restoreCode)
    {
        if (unit[0] == restoreCode) {
            // `saved` stays as it is, so after red, blue and two restores the colour is still red.
            current = saved;
        } else if (unit[0] == setCode && unit.size() == SpanAt(unit, 0)) {
            // A colour cut short by the text's end never gets here, as its parameters could not be
            // read.
            saved = current;
            current = {setCode, ByteAt(unit, 1), ByteAt(unit, 2), ByteAt(unit, 3)};
        }
    }
};

} // namespace

int TFilterEncodedText(std::string& text)
{
    return KeepUnits(text, CutUnit::EndsText, IsDrawable);
}

int _TFilterEncodedText(std::string& text)
{
    return KeepUnits(text, CutUnit::LosesFirstByte, IsDrawable);
}

int TRemoveCtrlInEncodedText(std::string& text)
{
    return KeepUnits(text, CutUnit::EndsText, [](char first) { return IsDrawable(first) && !TIsCtrlCode(first); });
}

std::vector<dataSync> _TRemoveCtrlInEncodedText(std::string& text)
{
    // Leaves only whole codes, which lets the loop read three bytes behind a colour code without a
    // test.
    _TFilterEncodedText(text);
    std::vector<dataSync> characters;
    dataSync next;
    for (size_t at = 0; at < text.size(); at += SpanAt(text, at)) {
        if (text[at] == KTC_COLOR) {
            next.r = ByteAt(text, at + 1);
            next.g = ByteAt(text, at + 2);
            next.b = ByteAt(text, at + 3);
        } else if (text[at] == KTC_COLOR_RESTORE) {
            // Goes back to white, whatever colour was set before.
            next.r = next.g = next.b = 255;
        } else if (!TIsCtrlCode(text[at])) {
            next.pChar = ByteAt(text, at);
            if (next.pChar == kShownAsBlank)
                text[at] = ' ';
            else
                characters.push_back(next);
            // Blanks count too, so the index is the position in the final text: "A", 0xDC, "B"
            // becomes "A B" with characters at 0 and 2.
            ++next.nIndex;
        }
    }
    // Has to come last, since the loop takes the colours from these codes.
    TRemoveCtrlInEncodedText(text);
    return characters;
}

int TClearSpecialCtrlInEncodedText(std::string& text, uint8_t cControl)
{
    if (cControl > kMaxClearedCode)
        return 0;
    // Parameters are not compared: clearing 0x20 removes blanks but keeps a colour whose red is
    // 0x20.
    return KeepUnits(text, CutUnit::IsUnit, [=](char first) { return static_cast<uint8_t>(first) != cControl; });
}

int TFindSpecialCtrlInEncodedText(std::string_view text, int nStartPos, uint8_t cControl)
{
    // The start must be a unit boundary, or parameters are taken for codes. A negative one turns
    // into a huge position and answers -1.
    for (auto at = static_cast<size_t>(nStartPos); at < text.size(); at += SpanAt(text, at)) {
        if (ByteAt(text, at) == cControl)
            return static_cast<int>(at);
    }
    return -1;
}

int TGetEncodedTextEffectCtrls(std::string_view text, int nSkipCount, KTP_CTRL& color, KTP_CTRL& borderColor)
{
    const size_t end = std::min(text.size(), static_cast<size_t>(std::max(nSkipCount, 0)));
    ColorState fill;
    ColorState border;
    size_t at = 0;
    while (at < end) {
        const std::string_view unit = text.substr(at, SpanAt(text, at));
        fill.Apply(unit, KTC_COLOR, KTC_COLOR_RESTORE);
        border.Apply(unit, KTC_BORDER_COLOR, KTC_BORDER_RESTORE);
        // Units are taken whole, so the answer can pass `nSkipCount`: 2 bytes into a leading
        // colour code gives 4, with that colour in effect.
        at += unit.size();
    }
    color = fill.current;
    borderColor = border.current;
    return static_cast<int>(at);
}

int TIsCharacterNotAlowAtLineHead(std::string_view text)
{
    const auto isOneOf = [text](size_t at, std::string_view bytes) {
        // The bounds test covers an empty text and a lead byte that stands last; both end up
        // answering 0.
        return at < text.size() && bytes.find(text[at]) != std::string_view::npos;
    };
    // The full-width closing punctuation of GB2312.
    if (text.starts_with('\xA1') && isOneOf(1, "\xA2\xA3\xAF\xB1\xB3\xB5\xB7\xB9\xBB\xBD\xBF"))
        return 2;
    if (text.starts_with('\xA3') && isOneOf(1, "\xA1\xA9\xAC\xAE\xBA\xBB\xBE\xBF\xDD\xFD"))
        return 2;
    return isOneOf(0, "!),:;>?") ? 1 : 0;
}

const char* TGetSecondVisibleCharacterThisLine(std::string_view text, int nPos)
{
    const auto at = static_cast<size_t>(nPos);
    // The test for a negative position must come first: for -1, `at + 1` wraps to 0 and would pass
    // the size test.
    if (nPos < 0 || at + 1 >= text.size() || ByteAt(text, at) < KTC_SPACE || ByteAt(text, at + 1) < KTC_SPACE)
        return nullptr;
    return &text[at + 1];
}

/*
 * Draws filled boxes, frames, badges and text on the W9ClientUi surface in the market's colours.
 * The panel, slot and badge are put together from CtFbFill and CtFbText, which drop empty boxes
 * and cut text, so the composed shapes make no such checks themselves. Text is not measured but
 * estimated at half the font size for each byte. No state is kept between calls, and later calls
 * paint over earlier ones.
 */
#include "ui/market/ChoTroiPaint.h"

#include "scene/draw/W9ClientUi.h"
#include "ui/market/ChoTroiCells.h"

#include <algorithm>

namespace {

constexpr uint32_t kPanelFill = 0x00141A1E;
constexpr uint32_t kTitleStrip = 0x0024302C;
constexpr uint32_t kGilt = 0x00B89A50;
constexpr uint32_t kTitleText = 0x00FFE6A0;
// Black with a transparency of 10 out of 31: over the panel's fill it darkens without hiding it.
constexpr uint32_t kShade = 0x0A000000;
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr int kTitleH = 24;
constexpr int kMinFont = 12;
constexpr int kMaxFont = 32;

/// Without the alpha of a cell colour: the surface's colours carry a transparency instead.
uint32_t Opaque(host::Color color)
{
    // A top byte of 0 means opaque here, so leaving the alpha out is enough: {192, 96, 0, 255}
    // becomes 0x00C06000.
    return uint32_t{color.r} << 16 | uint32_t{color.g} << 8 | color.b;
}

void Frame(int x, int y, int w, int h)
{
    CtFbFill(x, y, w, 1, kGilt);
    CtFbFill(x, y + h - 1, w, 1, kGilt);
    CtFbFill(x, y, 1, h, kGilt);
    CtFbFill(x + w - 1, y, 1, h, kGilt);
}

int TextWidth(std::string_view text, int nFont)
{
    return static_cast<int>(text.size()) * nFont / 2;
}

} // namespace

void CtFbFill(int x, int y, int w, int h, uint32_t uColor)
{
    if (w >= 1 && h >= 1)
        W9ClientUi::getInstance().FillRect(x, y, w, h, uColor);
}

void CtFbText(int x, int y, int w, int nFont, std::string_view text, uint32_t uColor)
{
    // The minimum also keeps nFont / 2 from being 0 in the division below. At font 12 a byte
    // counts 6, so a width of 100 takes 16 bytes.
    nFont = std::max(nFont, kMinFont);
    const size_t nFits = static_cast<size_t>(std::max(w, 0) / (nFont / 2));
    if (!text.empty() && nFits > 0)
        W9ClientUi::getInstance().OutputText(nFont, text.substr(0, nFits), x, y, uColor & 0x00FFFFFF);
}

void CtFbPanel(int x, int y, int w, int h, std::string_view title)
{
    CtFbFill(x, y, w, h, kPanelFill);
    CtFbFill(x, y, w, kTitleH, kTitleStrip);
    Frame(x, y, w, h);
    CtFbFill(x, y + kTitleH, w, 1, kGilt);
    // A title wider than the panel starts at the left edge and is then cut by CtFbText.
    const int nTitleX = x + std::max((w - TextWidth(title, kMinFont)) / 2, 0);
    CtFbText(nTitleX, y + (kTitleH - kMinFont) / 2, w, kMinFont, title, kTitleText);
}

void CtFbSlot(int x, int y, int w, int h)
{
    CtFbFill(x, y, w, h, kPanelFill);
    CtFbFill(x, y, w, h, kShade);
    Frame(x, y, w, h);
}

void CtFbBadge(int x, int y, int nBadge, std::string_view text)
{
    if (nBadge < 1 || nBadge > 4)
        return;
    // The 6 is half of the font of 12. Five bytes give a width of 38, and the 34 left after the
    // margin still hold all five.
    const int w = static_cast<int>(text.size()) * 6 + 8;
    CtFbFill(x, y, w, 14, Opaque(CtBadgeStyle(nBadge).background));
    CtFbText(x + 4, y + 1, w - 4, kMinFont, text, kWhite);
}

void CtFbTextFitted(int x, int y, int w, int nFitW, bool bCentre, std::string_view text, uint32_t uColor)
{
    // A fitted width of 1280 gives font 20; 640 would give 10 and is raised to 12.
    const int nFont = std::clamp(nFitW / 63, kMinFont, kMaxFont);
    const int nLeft = bCentre ? x + std::max((w - TextWidth(text, nFont)) / 2, 0) : x;
    // Passes on just the width right of the start, so centred text is still cut at x + w.
    CtFbText(nLeft, y, w - (nLeft - x), nFont, text, uColor);
}

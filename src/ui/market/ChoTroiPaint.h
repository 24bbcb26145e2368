// Painting on the user-interface surface (W9ClientUi) in the market's look. Positions are the surface's; colours are
// 0xTTRRGGBB with a transparency of 0 (opaque) to 31 in the top byte. Engine thread only.
//
// No window paints with these: the surface shows nothing, so the market draws with nodes of its own.
#pragma once

#include <cstdint>
#include <string_view>

void CtFbFill(int x, int y, int w, int h, uint32_t uColor);
/// As many bytes as fit in `w`, counting half the font size for each; the font is at least 12.
void CtFbText(int x, int y, int w, int nFont, std::string_view text, uint32_t uColor);
/// A dark panel with a title strip 24 high, a gilt frame and rule, and the title centred.
void CtFbPanel(int x, int y, int w, int h, std::string_view title);
/// A gilt-framed dark cell, shaded.
void CtFbSlot(int x, int y, int w, int h);
/// Badges 1 to 4 in their colour, 14 high and 6 per byte + 8 wide, the text white inside; any other draws nothing.
void CtFbBadge(int x, int y, int nBadge, std::string_view text);
/// Left-aligned, or centred in `w`, at the font that the fitted width gives (fitted width / 63, 12 to 32).
void CtFbTextFitted(int x, int y, int w, int nFitW, bool bCentre, std::string_view text, uint32_t uColor);

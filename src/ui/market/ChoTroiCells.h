// How the open market writes its cells: prices, times left, badges, and the result messages. Shared by the market
// window and its buy dialog. Engine thread only.
#pragma once

#include "host/scene/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

class KWndText;

/// Opaque 0xAARRGGBB of the cells.
constexpr uint32_t CtRgb(uint8_t r, uint8_t g, uint8_t b)
{
    return 0xFF000000u | uint32_t{r} << 16 | uint32_t{g} << 8 | b;
}

inline constexpr uint32_t kCtHeadColor = CtRgb(255, 230, 160);
inline constexpr uint32_t kCtWhite = CtRgb(255, 255, 255);
inline constexpr uint32_t kCtGrey = CtRgb(224, 224, 224);
inline constexpr uint32_t kCtSameServer = CtRgb(0, 255, 255);
inline constexpr uint32_t kCtCrossServer = CtRgb(127, 212, 255);
inline constexpr uint32_t kCtXuColor = CtRgb(128, 255, 128);
inline constexpr uint32_t kCtSilverColor = CtRgb(255, 215, 0);
inline constexpr uint32_t kCtEndingColor = CtRgb(255, 96, 96);
inline constexpr uint32_t kCtEndingBelowSec = 3600;

/// "%u %s": Xu as they are, any other currency in vạn (lượng / 10000).
std::string CtPriceText(uint32_t uPrice, uint8_t byCurrency);
uint32_t CtPriceColor(uint8_t byCurrency);
/// "Đã hết hạn" below a minute, else up to two of days, hours and minutes: "1ng 2g", "1g 1p".
std::string CtTimeText(uint32_t uSeconds);

struct CtBadge {
    std::string text; ///< Empty: no badge.
    host::Color background;
};
CtBadge CtBadgeStyle(int nBadge);

/// Writes one cell: cut to the widest prefix that fits in w - 2, aligned (1 centre, 2 end), at z order 8. Hidden
/// without a text or below 4 × 4.
void CtRowText(KWndText& text, int x, int top, int w, int h, int nFont, uint32_t uColor, int hAlign, int vAlign,
               std::string_view s);
/// The longest prefix of `s` that is at most `nWidth` wide at the font; at least one byte.
std::string_view CtFitPrefix(std::string_view s, int nWidth, int nFont);

/// What the market shows for a result of the server; empty shows nothing. Cut to 159 bytes.
std::string ChoTroiResultText(int nAct, int nResult, int nReturned);
/// Forgets the server's setting, as before the first one.
void ChoTroiResetSetting();

/// A number typed into an edit: the leading digits, in 64 bits, stopping at the largest value rather than wrapping.
/// 0 without digits.
int64_t CtLeadingNumber(std::string_view text);
/// The text when it is wholly a decimal number; the largest value when that does not fit.
std::optional<uint64_t> CtWholeNumber(std::string_view text);

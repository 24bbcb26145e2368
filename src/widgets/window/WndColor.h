// Colours of scheme files. A colour word is 0xAARRGGBB. Engine thread only.
#pragma once

#include "host/scene/Geometry.h"

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr uint32_t kNoColor = 0xFFFFFFFF;
inline constexpr uint32_t kRgbMask = 0x00FFFFFF;

/// "R,G,B", "R,G,B,A", "0xAARRGGBB", "white", "black" or a name of the colour table. An empty text and "-1" give
/// kNoColor, and so do all numbers until the core has set the table.
uint32_t GetColor(std::string_view text);
/// "R,G,B".
std::string GetColorString(uint32_t uColor);

/// Opaque, whatever the word's alpha.
constexpr host::Color GetColor3B(uint32_t uColor)
{
    return host::Color::FromArgb(uColor).WithAlpha(255);
}

constexpr host::Color GetColor4B(uint32_t uColor)
{
    return host::Color::FromArgb(uColor);
}

/// The red, green and blue of the word under another top byte.
constexpr uint32_t WithAlphaByte(uint32_t uColor, uint8_t byAlpha)
{
    return (uColor & kRgbMask) | uint32_t{byAlpha} << 24;
}

/// An opacity of 0 to 255 as the five-bit transparency that some colour words carry in their top byte.
constexpr uint8_t ToTransparencyBits(int nOpacity)
{
    constexpr uint8_t kOutOfRange = 22;
    return nOpacity >= 0 && nOpacity <= 255 ? static_cast<uint8_t>(31 - nOpacity / 8) : kOutOfRange;
}

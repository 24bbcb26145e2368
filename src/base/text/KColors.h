// Colours: the named colours of window schemes (engine thread), 16-bit pixels and HSV (any thread).
// The text tags have colour names of their own.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

/// The low 32 bits are 0xAARRGGBB.
struct KCOLOR {
    uint64_t dwColorCode = 0;

    uint8_t byBlue() const { return static_cast<uint8_t>(dwColorCode); }
    uint8_t byGreen() const { return static_cast<uint8_t>(dwColorCode >> 8); }
    uint8_t byRed() const { return static_cast<uint8_t>(dwColorCode >> 16); }
    uint8_t byAlpha() const { return static_cast<uint8_t>(dwColorCode >> 24); }
    bool operator==(const KCOLOR&) const = default;
};

struct KCOLORTABLE {
    std::string_view szName;
    KCOLOR unColor;
};

using KCOLORMAP = std::map<std::string, KCOLOR, std::less<>>;
extern KCOLORMAP g_ColorsMap;

/// Replaces the named colours; an empty table is refused.
bool g_SetColorTable(std::span<const KCOLORTABLE> table);
/// Removes all named colours: none is built in.
void g_SetDefaultColorTable();
/// The colour of a name, of "R,G,B,A" or of "0xAARRGGBB". An empty text and "-1" give the default, and so does
/// every text until a table has been set, which the core does when it starts.
uint64_t _g_GetColorValue(std::string_view text, uint64_t dwDefault);
/// The same as 0xAARRGGBB.
uint32_t g_GetColorArgb(std::string_view text, uint32_t dwDefault = 0);
/// The first name of that colour, or an empty text.
std::string g_FindColorName(KCOLOR color);
/// "R,G,B,A"; a missing number is 0 and the upper 32 bits are ones.
uint64_t getColorFromString(std::string_view text);
/// The hexadecimal digits behind the first two characters; any other character counts as 0.
uint64_t getDecimalForm(std::string_view text);

constexpr uint16_t g_RGB565(int nRed, int nGreen, int nBlue)
{
    return static_cast<uint16_t>((nRed & 0xF8) << 8 | (nGreen & 0xFC) << 3 | (nBlue & 0xF8) >> 3);
}

constexpr uint16_t g_RGB555(int nRed, int nGreen, int nBlue)
{
    return static_cast<uint16_t>((nRed & 0xF8) << 7 | (nGreen & 0xF8) << 2 | (nBlue & 0xF8) >> 3);
}

/// The 5-bit fields at bits 0, 5 and 10: red is the lowest here, unlike in g_RGB555.
uint8_t g_Red(uint16_t wColor);
uint8_t g_Green(uint16_t wColor);
uint8_t g_Blue(uint16_t wColor);
void g_555To565(std::span<uint16_t> pixels);
void g_565To555(std::span<uint16_t> pixels);

/// Hue is in degrees, all else from 0 to 1.
void g_RGBToHSV(float fRed, float fGreen, float fBlue, float& fHue, float& fSaturation, float& fValue);
void g_HSVToRGB(float fHue, float fSaturation, float fValue, float& fRed, float& fGreen, float& fBlue);
/// The hue of 0xRRGGBB; 0 for a grey.
float g_ColorToHue(uint32_t dwColor);

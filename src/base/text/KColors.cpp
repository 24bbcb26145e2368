/*
 * Turns colour texts into colour codes, and converts 16-bit pixels and HSV values.
 * _g_GetColorValue looks a text up in g_ColorsMap, and when it is not there parses it and stores
 * the result in the same map. A lookup can thus change the shared map, so it needs the same thread
 * as the functions that replace or clear it. The pixel and HSV functions work on their arguments
 * alone.
 */
#include "base/text/KColors.h"

#include "base/text/KStrBase.h"

#include <algorithm>
#include <cmath>

KCOLORMAP g_ColorsMap;

bool g_SetColorTable(std::span<const KCOLORTABLE> table)
{
    if (table.empty())
        return false;
    // Drops the parsed texts along with the old names, so a stored number cannot hide a name of
    // the new table. If the table repeats a name, its last colour stays.
    g_ColorsMap.clear();
    for (const KCOLORTABLE& entry : table)
        g_ColorsMap[std::string(entry.szName)] = entry.unColor;
    return true;
}

void g_SetDefaultColorTable()
{
    g_ColorsMap.clear();
}

uint64_t _g_GetColorValue(std::string_view text, uint64_t dwDefault)
{
    if (text.empty() || text == "-1" || g_ColorsMap.empty())
        return dwDefault;
    if (const auto known = g_ColorsMap.find(text); known != g_ColorsMap.end())
        return known->second.dwColorCode;
    // A comma selects the decimal form: "255,128,0" gives 0xFFFFFFFF00FF8000, with the missing
    // alpha as 0.
    const uint64_t color = text.find(',') != std::string_view::npos ? getColorFromString(text) : getDecimalForm(text);
    // The next call finds the text above without parsing, and g_FindColorName may answer it as a
    // name.
    g_ColorsMap.emplace(text, KCOLOR{color});
    return color;
}

uint32_t g_GetColorArgb(std::string_view text, uint32_t dwDefault)
{
    return static_cast<uint32_t>(_g_GetColorValue(text, dwDefault));
}

std::string g_FindColorName(KCOLOR color)
{
    // First in the map's sorted order. All 64 bits must match, including the upper half that
    // getColorFromString fills with ones.
    const auto entry = std::ranges::find(g_ColorsMap, color, &KCOLORMAP::value_type::second);
    return entry != g_ColorsMap.end() ? entry->first : std::string();
}

uint64_t getColorFromString(std::string_view text)
{
    uint64_t color = 0xFFFFFFFF00000000;
    // The text's order is red, green, blue, alpha; the shifts put each at its place in 0xAARRGGBB.
    for (const int shift : {16, 8, 0, 24}) {
        // Reading moves `text` forward. Only the low byte counts, so 300 becomes 44.
        color |= static_cast<uint64_t>(DQF_StringGetInt(text, 0) & 0xFF) << shift;
        DQF_StringSkipSymbol(text, ',');
    }
    return color;
}

uint64_t getDecimalForm(std::string_view text)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    uint32_t color = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        const size_t digit = kDigits.find(g_CharUpper(text[i]));
        // Older digits are pushed out at the top, so the last eight decide.
        color = color << 4 | static_cast<uint32_t>(digit != std::string_view::npos ? digit : 0);
    }
    return color;
}

uint8_t g_Red(uint16_t wColor)
{
    return wColor & 0x1F;
}

uint8_t g_Green(uint16_t wColor)
{
    return wColor >> 5 & 0x1F;
}

uint8_t g_Blue(uint16_t wColor)
{
    return wColor >> 10 & 0x1F;
}

void g_555To565(std::span<uint16_t> pixels)
{
    // Red and green move up one bit and green's new lowest bit is 0: 0x7FFF becomes 0xFFDF.
    for (uint16_t& pixel : pixels)
        pixel = static_cast<uint16_t>((pixel & 0x7FE0) << 1 | (pixel & 0x1F));
}

void g_565To555(std::span<uint16_t> pixels)
{
    // Green loses its lowest bit: 0xFFFF becomes 0x7FFF.
    for (uint16_t& pixel : pixels)
        pixel = static_cast<uint16_t>((pixel & 0xFFC0) >> 1 | (pixel & 0x1F));
}

void g_RGBToHSV(float fRed, float fGreen, float fBlue, float& fHue, float& fSaturation, float& fValue)
{
    fValue = std::max({fRed, fGreen, fBlue});
    const float spread = fValue - std::min({fRed, fGreen, fBlue});
    if (spread == 0 || fValue == 0) {
        fHue = fSaturation = 0;
        return;
    }
    fSaturation = spread / fValue;
    if (fValue == fRed)
        fHue = 60 * (fGreen - fBlue) / spread;
    else if (fValue == fGreen)
        fHue = 120 + 60 * (fBlue - fRed) / spread;
    else
        fHue = 240 + 60 * (fRed - fGreen) / spread;
    // Happens only when red is strongest and blue exceeds green: (1, 0, 0.5) gives -30, hence 330.
    if (fHue < 0)
        fHue += 360;
}

void g_HSVToRGB(float fHue, float fSaturation, float fValue, float& fRed, float& fGreen, float& fBlue)
{
    const float sector = std::fmod(fHue, 360.0f) / 60;
    // `offset` turns the colour wheel so that the component is weakest in sectors 1 to 3.
    const auto component = [&](float offset) {
        const float turned = std::fmod(sector + offset, 6.0f);
        // For hue 120 the sector is 2: red turns to 1 and blue to 3, both weakest, and green to 5,
        // which is full. A negative hue makes all three weakest.
        const float weakness = sector < 0 ? 1 : std::clamp(std::min(turned, 4 - turned), 0.0f, 1.0f);
        return fValue * (1 - fSaturation * weakness);
    };
    fRed = component(5);
    fGreen = component(3);
    fBlue = component(1);
}

float g_ColorToHue(uint32_t dwColor)
{
    const KCOLOR color{dwColor};
    float hue = 0;
    float saturation = 0;
    float value = 0;
    // The bytes go in unscaled, since the hue depends only on ratios of differences.
    g_RGBToHSV(color.byRed(), color.byGreen(), color.byBlue(), hue, saturation, value);
    return hue;
}

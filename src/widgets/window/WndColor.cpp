#include "widgets/window/WndColor.h"

#include "base/text/KColors.h"

uint32_t GetColor(std::string_view text)
{
    // The widgets' own defaults use these two names, which the colour table lacks.
    if (text == "white")
        return kRgbMask;
    if (text == "black")
        return 0;
    return g_GetColorArgb(text, kNoColor);
}

std::string GetColorString(uint32_t uColor)
{
    const host::Color color = GetColor3B(uColor);
    return fmt::format("{},{},{}", color.r, color.g, color.b);
}

/*
 * Answers text widths from the raw font, line heights from the source chosen for a font size, and
 * node sizes from content size and scale.
 */
#include "graphics/font/AsfMeasure.h"

#include "graphics/font/TextRawFont.h"
#include "host/scene/Node.h"

int MeasureAsfTextWidth(std::string_view text, int fontSize)
{
    if (!g_pRawFont)
        return 0;
    int width = 0;
    for (const char& ch : text)
        width += g_pRawFont->GetCharWidth({&ch, 1}, AsfFontFilePath(fontSize), fontSize);
    return width;
}

int MeasureAsfLineHeight(int fontSize)
{
    return AsfRasterLineHeight(fontSize);
}

int AsfRasterLineHeight(int fontSize)
{
    // Needs no loaded font, as the size alone decides.
    return asfPickSource(fontSize).lineHeight();
}

float AsfSpriteLayoutWidth(const host::Node* node)
{
    return node ? node->GetContentSize().width * std::abs(node->GetScaleX()) : 0;
}

float AsfSpriteLayoutHeight(const host::Node* node)
{
    return node ? node->GetContentSize().height * std::abs(node->GetScaleY()) : 0;
}

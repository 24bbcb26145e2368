/*
 * Renders a text into the shared bitmap cache unless its picture is there already, in which case
 * the look-up merely marks it as used.
 */
#include "scene/draw/W9ClientUi.h"

#include "graphics/font/KFontData.h"
#include "graphics/font/TextRawFont.h"
#include "scene/draw/TextBitmapCache.h"
#include "scene/draw/W9Client.h"

void W9ClientUi::OutputText(int nFontId, std::string_view text, int /*nX*/, int /*nY*/, uint32_t uColor) const
{
    if (text.empty() || !g_W9Client)
        return;
    // Made opaque before the key is built, so colours that differ only in alpha share one picture.
    const host::Color color = host::Color::FromArgb(uColor).WithAlpha(255);
    TextBitmapCache& bitmaps = g_W9Client->GetTextBitmaps();
    const std::string key = TextBitmapCache::GenerateTextCacheKey(nFontId, text, color, nFontId);
    if (bitmaps.Find(key) || !g_pRawFont)
        return;
    const RawTextBuffer raw = g_pRawFont->GetRawText(text, AsfFontFilePath(nFontId), nFontId, color);
    bitmaps.ConvertRGBAtoFrameData(key, host::PixelFormat::Rgba8888, raw.width, raw.height, raw.pixels);
}

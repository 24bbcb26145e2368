/*
 * Keeps rasterised glyphs in large texture pages, hands out where each one lies, and binds
 * separate text textures with the same filter. A lookup tries a map first; on a miss the raw font
 * supplies the pixels, which are magnified, uploaded to the newest page and recorded. Glyph
 * records hold plain pointers to the page textures, so forgetting the glyphs moves the pages aside
 * instead of releasing them. The display scale is part of the lookup, so a resized window can lead
 * to fresh entries.
 */
#include "graphics/font/AsfGlyphAtlas.h"

#include "graphics/font/AsfTune.h"
#include "graphics/font/TextRawFont.h"
#include "host/app/Engine.h"
#include "host/scene/Sprite.h"

#include <algorithm>

namespace {

constexpr int kPixelBytes = 4;
// One pixel stays empty at either edge of the page, so 1022 is the largest side that makeRoom can
// place.
constexpr int kMaxGlyphSide = AsfGlyphAtlas::kPageSide - 2;
constexpr float kMinDpr = 0.25f;
constexpr float kMaxDpr = 8;
constexpr int kMaxPhysicalMul = 4;
constexpr float kPhysicalMulTolerance = 1.18f;
constexpr float kSmallestScale = 0.01f;

// The size sits above bit 32, the display scale in percent (25 to 800) starts at bit 8 and the
// character fills the low byte, so the last two cannot overlap. The tuning values are not in the
// key: a cached glyph keeps the `atlasMul` it was packed with until retire() clears the map.
uint64_t slotKey(uint8_t ch, int fontSize)
{
    const auto dprPercent = static_cast<uint64_t>(std::lround(asfFramebufferDpr() * 100));
    return uint64_t{static_cast<uint32_t>(fontSize)} << 32 | dprPercent << 8 | ch;
}

/// The box of the pixels that have some alpha.
void findInk(const AsfGlyphBitmap& glyph, AsfGlyphInfo& slot)
{
    // The box starts inside out, so `right` stays -1 when no pixel has alpha, and the ink fields
    // keep their zeros.
    int left = glyph.width, right = -1, top = glyph.height, bottom = -1;
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            if (glyph.rgba[(static_cast<size_t>(y) * glyph.width + x) * kPixelBytes + 3] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return;
    slot.inkX = left;
    slot.inkY = top;
    slot.inkW = right - left + 1;
    slot.inkH = bottom - top + 1;
}

} // namespace

AsfGlyphAtlas& AsfGlyphAtlas::get()
{
    static AsfGlyphAtlas atlas;
    return atlas;
}

std::optional<AsfGlyphInfo> AsfGlyphAtlas::lock(uint8_t ch, int fontSize)
{
    // Pages do not survive the GL context.
    if (!m_pages.empty() && !m_pages.back().tex->HasStorage())
        retire();
    const uint64_t key = slotKey(ch, fontSize);
    if (const auto found = m_map.find(key); found != m_map.end())
        return found->second;
    if (!g_pRawFont)
        return std::nullopt;

    const AsfGlyphBitmap glyph = g_pRawFont->CopyGlyph(ch, AsfFontFilePath(fontSize), fontSize);
    AsfGlyphInfo slot{nullptr, 0, 0, glyph.width, glyph.height, glyph.advance, glyph.width, glyph.height};
    // findInk indexes by width and height, so it runs only on a buffer of exactly that size.
    if (glyph.rgba.size() == static_cast<size_t>(glyph.width) * glyph.height * kPixelBytes)
        findInk(glyph, slot);
    // A glyph without pixels skips the packing and is cached with a null texture, since its
    // advance still moves the pen. A failed placement is not cached.
    if (!glyph.rgba.empty() && !pack(glyph, slot))
        return std::nullopt;
    return m_map[key] = slot;
}

bool AsfGlyphAtlas::pack(const AsfGlyphBitmap& glyph, AsfGlyphInfo& slot)
{
    const int multiplier = std::clamp(AsfTuneGet().atlasMul, 1, AsfTuneParams::kMaxAtlasMul);
    const int width = glyph.width * multiplier;
    const int height = glyph.height * multiplier;
    // Rounded up to an even width: 13 pixels take 14 columns, and one more column separates the
    // next glyph.
    const int paddedWidth = width + width % 2;
    if (paddedWidth > kMaxGlyphSide || height > kMaxGlyphSide)
        return false;
    Page* page = makeRoom(paddedWidth, height);
    if (!page)
        return false;

    // The padding column needs no upload: a page starts transparent.
    const std::vector<uint8_t> pixels = asfScaleRgbaNearest(glyph.rgba, glyph.width, glyph.height, multiplier);
    if (!page->tex->Update(page->shelfX, page->shelfY, width, height, std::as_bytes(std::span(pixels))))
        return false;
    asfApplyAtlasFilter(*page->tex);

    // The slot is filled and the shelf moves past the glyph only after the upload has succeeded,
    // so a failure leaves the room to the next glyph.
    slot.tex = page->tex;
    slot.x = page->shelfX;
    slot.y = page->shelfY;
    slot.atlasW = width;
    slot.atlasH = height;
    page->shelfX += paddedWidth + 1;
    page->shelfH = std::max(page->shelfH, height);
    return true;
}

AsfGlyphAtlas::Page* AsfGlyphAtlas::makeRoom(int width, int height)
{
    if (m_pages.empty())
        return newPage();
    // Only the newest page is tried. With `shelfX` at 1000, a width of 30 would reach 1030, so a
    // new shelf starts below the tallest glyph of the current one. The pointer handed back goes
    // into `m_pages` and holds until the next page is added.
    Page& page = m_pages.back();
    if (page.shelfX + width >= kPageSide) {
        page.shelfY += page.shelfH + 1;
        page.shelfX = 1;
        page.shelfH = 0;
    }
    return page.shelfY + height < kPageSide ? &page : newPage();
}

AsfGlyphAtlas::Page* AsfGlyphAtlas::newPage()
{
    const auto texture = host::Texture::Create(host::PixelFormat::Rgba8888, kPageSide, kPageSide);
    if (!texture)
        return nullptr;
    asfApplyAtlasFilter(*texture);
    return &m_pages.emplace_back(Page{texture});
}

void AsfGlyphAtlas::retire()
{
    // The references move over before the pages are cleared, which keeps the textures alive for
    // quads that still point at them. The map has to go too, as its entries lead to these pages.
    m_retired.insert(m_retired.end(), m_pages.begin(), m_pages.end());
    m_pages.clear();
    m_map.clear();
}

host::Rect AsfGlyphUv(const AsfGlyphInfo& glyph)
{
    if (!glyph.tex)
        return {0, 0, 1, 1};
    // On a page 1024 wide, a glyph at x 512 with a stored width of 32 gets 0.5 and 0.03125.
    const host::Size page(glyph.tex->GetPixelWidth(), glyph.tex->GetPixelHeight());
    return {glyph.x / page.width, glyph.y / page.height, glyph.atlasW / page.width, glyph.atlasH / page.height};
}

void asfApplyAtlasFilter(host::Texture& texture)
{
    const host::Filter filter = AsfTuneGet().linear ? host::Filter::Linear : host::Filter::Nearest;
    if (texture.GetFilter() != filter)
        texture.SetFilter(filter);
}

void AsfForceNearestTexture(host::Texture* texture)
{
    if (texture)
        texture->SetFilter(host::Filter::Nearest);
}

float asfFramebufferDpr()
{
    return std::clamp(host::Engine::Get().GetWindowSize().width / host::kDesignSize.width, kMinDpr, kMaxDpr);
}

int AsfPhysicalMul()
{
    const float dpr = asfFramebufferDpr();
    const int nearest = std::clamp(static_cast<int>(std::lround(dpr)), 1, kMaxPhysicalMul);
    // A display scale of 1.7 rounds to 2 and stays there, as 1.7 x 1.18 is 2.006; 1.6 also rounds
    // to 2 but gives 1.888, so it drops to 1.
    return nearest > 1 && dpr * kPhysicalMulTolerance < nearest ? nearest - 1 : nearest;
}

host::RefPtr<host::Texture> AsfInitNearestTexture(std::span<const uint8_t> rgba, int width, int height)
{
    // The scaler reads width x height pixels without a check of its own, so a short buffer is
    // refused here.
    if (width < 1 || height < 1 || rgba.size() < static_cast<size_t>(width) * height * kPixelBytes)
        return nullptr;
    const int multiplier = AsfPhysicalMul();
    const std::vector<uint8_t> pixels = asfScaleRgbaNearest(rgba, width, height, multiplier);
    auto texture = host::Texture::Create(host::PixelFormat::Rgba8888, width * multiplier, height * multiplier,
                                         std::as_bytes(std::span(pixels)));
    if (texture)
        asfApplyAtlasFilter(*texture);
    return texture;
}

void AsfBindTextSprite(host::Sprite* sprite, float extraScale)
{
    if (!sprite)
        return;
    if (host::Texture* texture = sprite->GetTexture()) {
        asfApplyAtlasFilter(*texture);
        sprite->SetTextureRect({0, 0, texture->GetPixelWidth(), texture->GetPixelHeight()});
    }
    // Undoes the magnification: a texture made at 3 with an `extraScale` of 1.5 gets 0.5. The
    // multiplier is read afresh, so it has to be the one the texture was made with. An
    // `extraScale` below 0.01, negative ones included, counts as 1.
    sprite->SetScale((extraScale < kSmallestScale ? 1 : extraScale) / AsfPhysicalMul());
}

// The shared texture pages that all text is drawn from. A glyph is rasterised and uploaded once for each font size and
// display scale; colour is applied when it is drawn. Engine thread only.
#pragma once

#include "host/render/Texture.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace host {
class Sprite;
}
struct AsfGlyphBitmap;

struct AsfGlyphInfo {
    host::Texture* tex = nullptr; ///< null for a blank glyph; a page lives for the rest of the run
    int x = 0;                    ///< top-left corner in the page
    int y = 0;
    int w = 0; ///< the size at which it is drawn
    int h = 0;
    int adv = 0;    ///< at least 1, like h
    int atlasW = 0; ///< its size in the page
    int atlasH = 0;
    /// The box of its pixels that are not empty, from its top-left corner, at the drawn size; empty for a blank glyph.
    int inkX = 0;
    int inkY = 0;
    int inkW = 0;
    int inkH = 0;
};

class AsfGlyphAtlas {
public:
    static constexpr int kPageSide = 1024;

    static AsfGlyphAtlas& get();

    /// Nothing without the raw font, or when the glyph cannot be placed; the next call tries again.
    std::optional<AsfGlyphInfo> lock(uint8_t ch, int fontSize);
    /// Forgets all glyphs. Their pages stay, as texts that were laid out earlier still draw from them.
    void retire();

private:
    /// Filled shelf by shelf, with one empty pixel around every glyph.
    struct Page {
        host::RefPtr<host::Texture> tex;
        int shelfX = 1;
        int shelfY = 1;
        int shelfH = 0;
    };

    bool pack(const AsfGlyphBitmap& glyph, AsfGlyphInfo& slot);
    Page* makeRoom(int width, int height);
    Page* newPage();

    std::vector<Page> m_pages;
    std::vector<Page> m_retired;
    std::unordered_map<uint64_t, AsfGlyphInfo> m_map;
};

inline std::optional<AsfGlyphInfo> AsfLockGlyph(uint8_t ch, int fontSize)
{
    return AsfGlyphAtlas::get().lock(ch, fontSize);
}

/// The glyph's texture coordinates as host::MakeQuad takes them: the origin is its top-left corner.
host::Rect AsfGlyphUv(const AsfGlyphInfo& glyph);

/// Samples the texture as the tuning value `linear` says.
void asfApplyAtlasFilter(host::Texture& texture);
void AsfForceNearestTexture(host::Texture* texture);

/// Window pixels for each world unit, from 0.25 to 8.
float asfFramebufferDpr();
/// The same as a whole number from 1 to 4, rounded down unless it is nearly reached.
int AsfPhysicalMul();

/// A texture of RGBA pixels magnified by AsfPhysicalMul; null for an empty picture or when it cannot be made.
host::RefPtr<host::Texture> AsfInitNearestTexture(std::span<const uint8_t> rgba, int width, int height);
/// Makes a sprite show such a texture whole, at the picture's own size times `extraScale`.
void AsfBindTextSprite(host::Sprite* sprite, float extraScale);

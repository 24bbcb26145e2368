#include "bench/SdlReference.h"

#include "host/render/Texture.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace bench {

SdlReference::SdlReference(std::span<host::Sprite* const> sprites, int width, int height)
{
    m_pClientWindow = SDL_GL_GetCurrentWindow();
    m_pClientContext = SDL_GL_GetCurrentContext();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    m_pWindow = SDL_CreateWindow("reference", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (m_pWindow)
        m_pRenderer = SDL_CreateRenderer(m_pWindow, -1, SDL_RENDERER_ACCELERATED);
    if (!m_pRenderer) {
        SDL_Log("No reference renderer: %s", SDL_GetError());
        GiveBackContext();
        return;
    }
    m_pFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    // The client's screen blend: one, one minus the source colour.
    m_ScreenBlend =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

    for (const host::Sprite* pSprite : sprites) {
        const host::Texture* pTexture = pSprite->GetTexture();
        if (!pTexture)
            continue;
        // As the client places a pooled sprite: its quad, scaled, at its position.
        const host::Quad quad = pSprite->GetQuad();
        const host::Vec2 position = pSprite->GetPosition();
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minU = 1, maxU = 0, minV = 1, maxV = 0;
        for (const host::Vertex& corner : quad) {
            const float x = corner.x * pSprite->GetScaleX() + position.x;
            const float y = corner.y * pSprite->GetScaleY() + position.y;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            minU = std::min(minU, corner.u), maxU = std::max(maxU, corner.u);
            minV = std::min(minV, corner.v), maxV = std::max(maxV, corner.v);
        }
        const auto textureWidth = static_cast<float>(pTexture->GetPixelWidth());
        const auto textureHeight = static_cast<float>(pTexture->GetPixelHeight());
        const host::Color color = quad[0].color;
        Item item{.pTexture = TextureFor(*pTexture),
                  .source = {minU * textureWidth, minV * textureHeight, (maxU - minU) * textureWidth,
                             (maxV - minV) * textureHeight},
                  .target = {minX, static_cast<float>(height) - maxY, maxX - minX, maxY - minY},
                  .color = {color.r, color.g, color.b, color.a},
                  .bScreenBlend = pSprite->GetBlend() == host::kBlendScreen,
                  .flip = quad[0].u > quad[1].u ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE};
        if (item.pTexture)
            m_Items.push_back(item);
    }
    GiveBackContext();
}

SdlReference::~SdlReference()
{
    for (const auto& [pClientTexture, pTexture] : m_Textures)
        SDL_DestroyTexture(pTexture);
    if (m_pRenderer)
        SDL_DestroyRenderer(m_pRenderer);
    if (m_pWindow)
        SDL_DestroyWindow(m_pWindow);
    GiveBackContext();
}

SDL_Texture* SdlReference::TextureFor(const host::Texture& texture)
{
    if (const auto found = m_Textures.find(&texture); found != m_Textures.end())
        return found->second;
    const int width = texture.GetPixelWidth();
    const int height = texture.GetPixelHeight();
    SDL_Texture* pTexture =
        SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!pTexture)
        return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (i / 7 % 3 == 0 ? 0x00u : 0xD0u) << 24 | static_cast<uint32_t>(i * 2654435761u) >> 8;
    SDL_UpdateTexture(pTexture, nullptr, pixels.data(), width * 4);
    m_Textures[&texture] = pTexture;
    return pTexture;
}

void SdlReference::Draw()
{
    SDL_SetRenderDrawColor(m_pRenderer, 0, 0, 0, 255);
    SDL_RenderClear(m_pRenderer);
    for (const Item& item : m_Items) {
        SDL_SetTextureBlendMode(item.pTexture,
                                item.bScreenBlend ? static_cast<SDL_BlendMode>(m_ScreenBlend) : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(item.pTexture, item.color[0], item.color[1], item.color[2]);
        SDL_SetTextureAlphaMod(item.pTexture, item.color[3]);
        const SDL_Rect source{static_cast<int>(item.source[0]), static_cast<int>(item.source[1]),
                              static_cast<int>(item.source[2] + 0.5f), static_cast<int>(item.source[3] + 0.5f)};
        const SDL_FRect target{item.target[0], item.target[1], item.target[2], item.target[3]};
        if (item.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(m_pRenderer, item.pTexture, &source, &target);
        else
            SDL_RenderCopyExF(m_pRenderer, item.pTexture, &source, &target, 0, nullptr,
                              static_cast<SDL_RendererFlip>(item.flip));
    }
    SDL_RenderPresent(m_pRenderer);
    if (m_pFinish)
        m_pFinish();
}

void SdlReference::GiveBackContext()
{
    if (m_pClientWindow)
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_pClientWindow), static_cast<SDL_GLContext>(m_pClientContext));
}

} // namespace bench

/// The other side of crowd-paint: SDL's own 2D renderer, batching, on a hidden window of its own, drawing a list of
/// sprites that the client queued. Its textures have the sizes of the client's and a pattern of their own.
#pragma once

#include "host/scene/Sprite.h"

#include <map>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace bench {

class SdlReference {
public:
    /// `sceneHeight` turns the scene's y, which grows upwards, into SDL's.
    SdlReference(std::span<host::Sprite* const> sprites, int width, int height);
    ~SdlReference();
    SdlReference(const SdlReference&) = delete;
    SdlReference& operator=(const SdlReference&) = delete;

    bool IsReady() const { return m_pRenderer != nullptr; }
    size_t GetSpriteCount() const { return m_Items.size(); }
    /// Clears, draws every sprite, presents and waits for the GPU.
    void Draw();
    /// Makes the client's GL context current again.
    void GiveBackContext();

private:
    struct Item {
        SDL_Texture* pTexture;
        float source[4];
        float target[4];
        uint8_t color[4];
        bool bScreenBlend;
        int flip;
    };

    SDL_Texture* TextureFor(const host::Texture& texture);

    SDL_Window* m_pWindow = nullptr;
    SDL_Renderer* m_pRenderer = nullptr;
    void* m_pClientWindow = nullptr;
    void* m_pClientContext = nullptr;
    void (*m_pFinish)() = nullptr;
    int m_ScreenBlend = 0;
    std::map<const host::Texture*, SDL_Texture*> m_Textures;
    std::vector<Item> m_Items;
};

} // namespace bench

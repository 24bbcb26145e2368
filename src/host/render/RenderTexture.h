// A texture that can be drawn into, at any moment on the engine thread (also inside a timer or another Begin).
//
//     target->Begin(kTransparent);
//     node->Visit(Renderer::Get(), Affine{});
//     target->End();
//
// Its rows run bottom first, so a sprite shows it upright with SetFlippedY(true). As a node it shows itself through
// such a sprite, centred on its position.
#pragma once

#include "host/render/Image.h"
#include "host/scene/Sprite.h"

#include <optional>

namespace host {

enum class DepthStencil : bool { No, Yes };

class RenderTexture : public Node {
public:
    /// RGBA8888, transparent. Meshes and stencil clipping need the depth and stencil buffer. Null on failure.
    static RefPtr<RenderTexture> Create(int width, int height, DepthStencil depthStencil = DepthStencil::No);
    ~RenderTexture() override;

    /// Sends drawing here until End, one unit to a pixel from the lower-left corner (or see Renderer::SetProjection).
    /// With a colour it clears first. The depth always starts at 1.
    void Begin(std::optional<Color> clearColor = std::nullopt);
    /// Everything has been drawn when this returns.
    void End();

    Texture* GetTexture() const { return m_texture; }
    Sprite* GetSprite() const { return m_sprite; }
    /// Upright.
    Image ReadPixels();

private:
    explicit RenderTexture(Texture* texture);
    bool CreateBuffers(DepthStencil depthStencil);

    RefPtr<Texture> m_texture;
    RefPtr<Sprite> m_sprite;
    unsigned m_framebuffer = 0;
    unsigned m_depthStencil = 0;
    bool m_begun = false;
};

} // namespace host

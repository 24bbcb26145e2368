/*
 * Keeps the texture that the scene is drawn into and the sprite that shows it in the parent node.
 * CreateOrRecreateSceneRT sizes the texture from the design size and sets m_SceneRtScale, the
 * texture's pixels for each scene unit; ApplyZoom divides by that scale to bring the picture back
 * to scene size.
 */
#include "scene/draw/SceneTarget.h"

#include "host/app/Engine.h"
#include "scene/draw/SceneView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kLongestSide = 1920;
constexpr float kShortestSide = 64;
constexpr float kUnreducedScale = 0.999f;
constexpr int kDisplayZOrder = -1000;

host::Size PixelSizeFor(host::Size view)
{
    host::Size size(std::round(view.width), std::round(view.height));
    // A view of 2560 by 1440 becomes 1920 by 1080: both sides shrink by the same factor.
    if (const float longer = std::max(size.width, size.height); longer > kLongestSide)
        size = {std::round(size.width * kLongestSide / longer), std::round(size.height * kLongestSide / longer)};
    return {std::max(size.width, kShortestSide), std::max(size.height, kShortestSide)};
}

/// Whether the picture lands on the window's pixels one to one, where nearest sampling gives the same pixels as linear
/// and costs a software rasteriser far less.
bool IsTexelForTexel(float scale, host::Vec2 position)
{
    const host::Engine& engine = host::Engine::Get();
    return scale == 1 && engine.GetWindowSize() == engine.GetVisibleSize() && position.x == std::floor(position.x) &&
           position.y == std::floor(position.y);
}

} // namespace

SceneTarget::SceneTarget(host::Node& parent)
{
    m_RerenderTotalSprite.SetAnchor({0, 0});
    m_RerenderTotalSprite.SetFlippedY(true);
    m_RerenderTotalSprite.SetBlend(host::kBlendCopy);
    parent.AttachChild(&m_RerenderTotalSprite, kDisplayZOrder);
}

void SceneTarget::CreateOrRecreateSceneRT(bool bForce)
{
    const host::Size view = SceneDesignSize();
    if (g_cVisibleSize.IsEmpty() || view.IsEmpty())
        return;

    const host::Size pixelSize = PixelSizeFor(view);
    m_SceneRtScale = pixelSize.width / view.width;
    if (bForce || !m_SpriteRenderTotal || pixelSize != m_pixelSize) {
        m_pixelSize = pixelSize;
        // The sprite lets go first, so that the old texture can be freed before the new one is
        // made. If that fails, the sprite is left without a picture.
        m_RerenderTotalSprite.SetTexture(nullptr);
        m_SpriteRenderTotal.Reset();
        m_SpriteRenderTotal =
            host::RenderTexture::Create(static_cast<int>(pixelSize.width), static_cast<int>(pixelSize.height));
        if (!m_SpriteRenderTotal)
            return;
        m_RerenderTotalSprite.SetTexture(m_SpriteRenderTotal->GetTexture());
    }
    ApplyZoom();
}

void SceneTarget::ApplyZoom()
{
    const host::Size view = SceneDesignSize();
    const float zoom = SceneZoom();
    const float scale = zoom / m_SceneRtScale;
    // Keeps the zoomed picture centred: for a view 800 wide at zoom 1.5, the picture is 1200 wide
    // and starts at -200, so its middle stays at 400.
    const host::Vec2 position = host::Vec2(view.width, view.height) * (1 - zoom) / 2;
    m_RerenderTotalSprite.SetScale(scale);
    m_RerenderTotalSprite.SetPosition(position);
    if (host::Texture* pTexture = m_RerenderTotalSprite.GetTexture()) {
        const bool bNearest = m_SceneRtScale < kUnreducedScale || IsTexelForTexel(scale, position);
        pTexture->SetFilter(bNearest ? host::Filter::Nearest : host::Filter::Linear);
    }
}

void SceneTarget::ClearPicture()
{
    if (!m_SpriteRenderTotal)
        return;
    m_SpriteRenderTotal->Begin(host::kTransparent);
    m_SpriteRenderTotal->End();
}

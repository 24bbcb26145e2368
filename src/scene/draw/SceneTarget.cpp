#include "scene/draw/SceneTarget.h"

#include "scene/draw/SceneView.h"

#include <algorithm>

namespace {

constexpr float kLongestSide = 1920;
constexpr float kShortestSide = 64;
constexpr float kUnreducedScale = 0.999f;
constexpr int kDisplayZOrder = -1000;

host::Size PixelSizeFor(host::Size view)
{
    host::Size size(std::round(view.width), std::round(view.height));
    if (const float longer = std::max(size.width, size.height); longer > kLongestSide)
        size = {std::round(size.width * kLongestSide / longer), std::round(size.height * kLongestSide / longer)};
    return {std::max(size.width, kShortestSide), std::max(size.height, kShortestSide)};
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
        m_RerenderTotalSprite.SetTexture(nullptr);
        m_SpriteRenderTotal.Reset();
        m_SpriteRenderTotal =
            host::RenderTexture::Create(static_cast<int>(pixelSize.width), static_cast<int>(pixelSize.height));
        if (!m_SpriteRenderTotal)
            return;
        host::Texture* pTexture = m_SpriteRenderTotal->GetTexture();
        pTexture->SetFilter(m_SceneRtScale < kUnreducedScale ? host::Filter::Nearest : host::Filter::Linear);
        m_RerenderTotalSprite.SetTexture(pTexture);
    }
    ApplyZoom();
}

void SceneTarget::ApplyZoom()
{
    const host::Size view = SceneDesignSize();
    const float zoom = SceneZoom();
    m_RerenderTotalSprite.SetScale(zoom / m_SceneRtScale);
    m_RerenderTotalSprite.SetPosition(host::Vec2(view.width, view.height) * (1 - zoom) / 2);
}

void SceneTarget::ClearPicture()
{
    if (!m_SpriteRenderTotal)
        return;
    m_SpriteRenderTotal->Begin(host::kTransparent);
    m_SpriteRenderTotal->End();
}

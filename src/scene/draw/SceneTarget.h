/// The texture into which the world is composed, and the sprite that shows it, zoomed, behind everything else.
/// Engine thread only.
#pragma once

#include "host/render/RenderTexture.h"

class SceneTarget {
public:
    explicit SceneTarget(host::Node& parent);

    /// Follows the view's size, up to 1920 pixels on the longer side. Without bForce, an unchanged size keeps the
    /// texture and its picture.
    void CreateOrRecreateSceneRT(bool bForce);
    /// Scales the picture about the centre of the view.
    void ApplyZoom();
    void ClearPicture();

    /// Null when it could not be made.
    host::RenderTexture* GetRenderTexture() const { return m_SpriteRenderTotal; }
    /// Pixels for each scene unit.
    float GetScale() const { return m_SceneRtScale; }

private:
    host::RefPtr<host::RenderTexture> m_SpriteRenderTotal;
    host::Sprite m_RerenderTotalSprite;
    host::Size m_pixelSize;
    float m_SceneRtScale = 1;
};

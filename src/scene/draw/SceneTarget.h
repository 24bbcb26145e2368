/// The texture into which the world is composed, and the sprite that shows it, zoomed, behind everything else. The
/// texture is made when the world is first composed: until then the sprite shows nothing, and the window keeps the
/// engine's clear. Engine thread only.
#pragma once

#include "host/render/RenderTexture.h"

class SceneTarget {
public:
    explicit SceneTarget(host::Node& parent);

    /// Follows the view's size, up to 1920 pixels on the longer side, and makes the texture again if it is in use.
    /// Without bForce, an unchanged size keeps the texture and its picture.
    void CreateOrRecreateSceneRT(bool bForce);
    /// The texture to compose the world into, made at the first call. Null when it could not be made; it is tried
    /// again when the view changes.
    host::RenderTexture* AcquireRenderTexture();
    /// Scales the picture about the centre of the view.
    void ApplyZoom();
    void ClearPicture();

    /// Null before the world is first composed, or when it could not be made.
    host::RenderTexture* GetRenderTexture() const { return m_SpriteRenderTotal; }
    /// Pixels for each scene unit.
    float GetScale() const { return m_SceneRtScale; }

private:
    host::RefPtr<host::RenderTexture> m_SpriteRenderTotal;
    host::Sprite m_RerenderTotalSprite;
    host::Size m_pixelSize;
    float m_SceneRtScale = 1;
    bool m_bInUse = false;
};

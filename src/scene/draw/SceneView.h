/// What part of the world is on screen, and how. Engine thread only.
///
/// | coordinates | origin                       | y    |
/// |-------------|------------------------------|------|
/// | world       | the map's corner             | down | the ground is drawn at half height
/// | screen      | top left of the visible area | down |
/// | scene       | the host's, bottom left      | up   |
#pragma once

#include "base/state/GameState.h"
#include "host/scene/Geometry.h"

/// The visible area in design units, as recorded when the engine scene is entered or the window changes.
extern host::Size g_cVisibleSize;
extern host::Vec2 g_cOrigin;
/// The player's zoom setting. Drawing code reads it through SceneZoom.
extern float g_ZoomScene;
/// Set while the player moves to another game server; no sprite is looked up meanwhile.
extern bool g_NewGSChange;

/// The view origin: where the top left of the visible area lies on the projected map.
class KSceneView {
public:
    /// Puts a world point in the middle of the visible area.
    void LookAt(int nX, int nY, int nZ);
    /// World to screen, in place.
    void GetLocalPositionByMps(int& nX, int& nY, int nZ) const;
    /// Screen to world, in place, for a point at height nZ.
    void GetMpsByLocalPosition(int& nX, int& nY, int nZ) const;

    int m_nLeft = 0;
    int m_nTop = 0;
};

extern KSceneView g_SceneView;

/// g_ZoomScene, or 1 when that is unset.
float SceneZoom();

/// The size of the view in which touches arrive and the scene is composed.
host::Size SceneDesignSize();

/// The scene position of the bottom left of a picture of that height whose top left is at a screen point.
inline host::Vec2 ScreenToScene(float x, float y, float height = 0)
{
    return {x + g_cOrigin.x, g_cOrigin.y + g_cVisibleSize.height - y - height};
}

host::Vec2 WorldToScene(int nX, int nY, int nZ);

/// Whether a box in scene coordinates touches the visible area or its margin, which widens as the view zooms out.
bool IsSceneSpriteOnScreen(float x, float y, float width, float height);

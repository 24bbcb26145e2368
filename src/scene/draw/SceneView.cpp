/*
 * Keeps the view's shared state and converts positions between world, screen and scene. LookAt
 * sets the origin that both KSceneView conversions use, so it has to come before them whenever the
 * view moves. WorldToScene chains the first conversion with ScreenToScene, and the on-screen test
 * takes boxes in those scene coordinates.
 */
#include "scene/draw/SceneView.h"

#include "host/app/Engine.h"

#include <algorithm>

host::Size g_cVisibleSize = host::kDesignSize;
host::Vec2 g_cOrigin;
float g_ZoomScene = 1;
bool g_NewGSChange = false;
KSceneView g_SceneView;

namespace {

constexpr float kLeastZoom = 0.01f;
constexpr float kCullMargin = 64;
constexpr float kMostZoomMargin = 200;

/// How far up the screen a height lifts a point. Positions come from the wire, so sums are taken in 64 bits.
int64_t Lift(int nZ)
{
    // The shift rounds down, so a height of 100 lifts by 86 and -100 by -87.
    return int64_t{nZ} * 887 >> 10;
}

int CentredOrigin(int64_t projected, float visibleExtent)
{
    // The step through 64 bits holds values too large for a direct conversion from float to int.
    return static_cast<int>(static_cast<int64_t>(static_cast<float>(projected) - 0.5f * visibleExtent));
}

float CullMargin(float visibleExtent, float zoom)
{
    // At zoom 0.8 a view 1000 wide gets 64 + 125 = 189; at 0.5 the cap makes it 264.
    return zoom < 1 ? kCullMargin + std::min(kMostZoomMargin, 0.5f * (1 / zoom - 1) * visibleExtent) : kCullMargin;
}

} // namespace

void KSceneView::LookAt(int nX, int nY, int nZ)
{
    m_nLeft = CentredOrigin(nX, g_cVisibleSize.width);
    m_nTop = CentredOrigin(nY / 2 - Lift(nZ), g_cVisibleSize.height);
}

void KSceneView::GetLocalPositionByMps(int& nX, int& nY, int nZ) const
{
    nX = static_cast<int>(int64_t{nX} - m_nLeft);
    nY = static_cast<int>(nY / 2 - Lift(nZ) - m_nTop);
}

void KSceneView::GetMpsByLocalPosition(int& nX, int& nY, int nZ) const
{
    nX = static_cast<int>(int64_t{nX} + m_nLeft);
    // World to screen halves y as an integer, so a world y of 101 comes back as 100.
    nY = static_cast<int>((nY + Lift(nZ) + m_nTop) * 2);
}

float SceneZoom()
{
    // Zero, negative and NaN settings give 1 too, which keeps the division in CullMargin finite.
    return g_ZoomScene > kLeastZoom ? g_ZoomScene : 1;
}

host::Size SceneDesignSize()
{
    return {g_cVisibleSize.width + 2 * g_cOrigin.x, g_cVisibleSize.height + 2 * g_cOrigin.y};
}

host::Vec2 WorldToScene(int nX, int nY, int nZ)
{
    g_SceneView.GetLocalPositionByMps(nX, nY, nZ);
    return ScreenToScene(static_cast<float>(nX), static_cast<float>(nY));
}

bool IsSceneSpriteOnScreen(float x, float y, float width, float height)
{
    const float zoom = SceneZoom();
    const float marginX = CullMargin(g_cVisibleSize.width, zoom);
    const float marginY = CullMargin(g_cVisibleSize.height, zoom);
    return x + width >= g_cOrigin.x - marginX && x <= g_cOrigin.x + g_cVisibleSize.width + marginX &&
           y + height >= g_cOrigin.y - marginY && y <= g_cOrigin.y + g_cVisibleSize.height + marginY;
}

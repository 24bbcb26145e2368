/*
 * Picks a target for a skill stick: the selected character is kept while it is still a valid
 * focus, otherwise the player object is asked for the nearest enemy. The screen's four corners,
 * turned into map points, serve both the search radius and the test of who is on the screen. The
 * selection is shared state in m_nPeapleIdx, which a search overwrites even when it finds nobody.
 */
#include "ui/hud/TargetSearch.h"

#include "host/app/Clock.h"
#include "scene/place/KScenePlaceC.h"
#include "ui/hud/HudSupport.h"
#include "widgets/window/KWndWindow.h"

namespace hud {
namespace {

constexpr int kRadiusLifeMs = 100;
constexpr int kRadiusMargin = 200;
constexpr int kScreenMargin = 30;
constexpr size_t kShortestName = 2;

std::array<tagPOINT, 4> ScreenCornersOnMap()
{
    const int nWidth = static_cast<int>(Wnd_GetVisibleSize().width);
    const int nHeight = static_cast<int>(Wnd_GetVisibleSize().height);
    std::array<tagPOINT, 4> corners{{{0, 0}, {nWidth, 0}, {0, nHeight}, {nWidth, nHeight}}};
    for (tagPOINT& corner : corners)
        g_ScenePlace.ViewPortCoordToSpaceCoord(corner.x, corner.y, 0);
    return corners;
}

bool IsOnScreen(tagPOINT spot)
{
    const auto corners = ScreenCornersOnMap();
    const auto isBetween = [&](auto axis) {
        const auto [least, most] = std::ranges::minmax(corners, {}, axis);
        // The spot may lie 30 pixels outside the corners' span: with corners from x 1000 to 2280,
        // 970 to 2310 passes.
        return spot.*axis >= least.*axis - kScreenMargin && spot.*axis <= most.*axis + kScreenMargin;
    };
    return isBetween(&tagPOINT::x) && isBetween(&tagPOINT::y);
}

} // namespace

int GetVisibleSearchRadius()
{
    static int s_cached = 0;
    static int64_t s_cachedAtMs = 0;
    const int64_t now = host::SteadyMilliseconds();
    // A computed radius is at least the margin of 200, so 0 can only mean that none has been
    // worked out yet.
    if (s_cached >= 1 && now - s_cachedAtMs < kRadiusLifeMs)
        return s_cached;

    const tagPOINT me = Me().GetMpsPos();
    double farthest = 0;
    for (const tagPOINT corner : ScreenCornersOnMap())
        farthest = std::max(farthest, std::hypot(1.0 * corner.x - me.x, 1.0 * corner.y - me.y));
    s_cached = static_cast<int>(std::min<double>(farthest + kRadiusMargin, INT32_MAX));
    s_cachedAtMs = now;
    return s_cached;
}

bool IsValidFocus(int nNpcIdx)
{
    if (!IsNpcSlot(nNpcIdx))
        return false;
    const KNpc& npc = Npc[nNpcIdx];
    return npc.Name.size() >= kShortestName && !npc.IsDead() && npc.m_HideStateTime <= 0 && IsOnScreen(npc.GetMpsPos());
}

int SelectNearEnemy(int nRadius)
{
    KPlayer& player = LocalPlayer();
    // A negative answer becomes 0, so a failed search clears the selection.
    player.m_nPeapleIdx = std::max(player.FindNearEnemy(nRadius, true, 0, 0, false, true, false), 0);
    return player.m_nPeapleIdx;
}

int FindNearestEnemy(int nFindRadius, bool ignoreCurrentFocus, bool strictRadius)
{
    if (!ignoreCurrentFocus && IsValidFocus(LocalPlayer().m_nPeapleIdx))
        return LocalPlayer().m_nPeapleIdx;
    // With 300 asked and 900 visible, the search covers 900, or 300 when strict.
    return SelectNearEnemy(strictRadius ? nFindRadius : std::max(nFindRadius, GetVisibleSearchRadius()));
}

} // namespace hud

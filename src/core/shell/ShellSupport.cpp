/*
 * Gives the shell short calls for moving the player, planning routes, converting screen points and
 * showing notices. No route state is kept here: planning, stopping and asking all go to SubWorld,
 * so they agree with whatever else changes the route there.
 */
#include "core/shell/ShellSupport.h"

#include "base/text/Literals.h"
#include "core/world/KSubWorld.h"
#include "scene/place/KScenePlaceC.h"

namespace shell {

void RunTo(tagPOINT point)
{
    LocalPlayer().RunTo(point.x, point.y);
}

bool PlanRoute(tagPOINT point)
{
    // Routes are planned in map cells, so the world point is divided by the cell size.
    return SubWorld.SetDesFindWay(point.x / MAP_SCALE_H, point.y / MAP_SCALE_V);
}

bool HasRoute()
{
    return SubWorld.nodeEnd != nullptr;
}

void StopRoute()
{
    SubWorld.SetDesFindWay(0, 0);
}

void ClearRouteLine()
{
    constexpr int kNowhere = -500;
    g_ScenePlace.DrawGreenLine(0, kNowhere, false);
}

tagPOINT ScreenToWorld(int x, int y)
{
    // The call rewrites x and y in place.
    g_ScenePlace.ViewPortCoordToSpaceCoord(x, y, 0);
    return {x, y};
}

void ShowClickNotice(std::string_view text)
{
    ShowSystemNotice(text, SMT_SYSTEM, SMCT_CLICK);
}

const std::string& LockedText()
{
    static const std::string text("Nhân vật đã bị khóa. Xin vui lòng mở khóa mới có thể thao tác."_tcvn);
    return text;
}

void ShowLockedNotice()
{
    ShowClickNotice(LockedText());
}

void SetText(uintptr_t uParam, std::string_view text)
{
    if (auto* pText = ParamAs<std::string>(uParam))
        *pText = text;
}

} // namespace shell

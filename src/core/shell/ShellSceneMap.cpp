// What the map windows and the minimap ask for.
#include "core/npc/KNpcSet.h"
#include "core/shell/ShellSupport.h"
#include "core/world/KSubWorld.h"
#include "scene/place/KScenePlaceC.h"

using namespace shell;

namespace {

constexpr uint32_t kTicksPerGameMinute = 100;
constexpr uint32_t kMinutesPerDay = 1440;

void FillTimeInfo(KUiSceneTimeInfo& info)
{
    g_ScenePlace.GetSceneNameAndFocus(info.szSceneName, info.nSceneId, info.nScenePos0, info.nScenePos1, info.nMapType);
    // The ticks become minutes and wrap at midnight: 150000 ticks are 1500 minutes, which shows as
    // minute 60 of the day.
    info.nGameSpaceTime = static_cast<int>(SubWorld.m_dwCurrentTime / kTicksPerGameMinute % kMinutesPerDay);
}

void CollectControlledNpcs()
{
    auto& ids = LocalPlayer().m_ControlNpcID;
    // The list is rebuilt from nothing each time, so characters no longer controlled drop out.
    ids.clear();
    for (const KNpc& npc : Npc) {
        if (npc.m_bControlling)
            ids.push_back(npc.m_dwID);
    }
}

/// For typed coordinates: kWayFound, kNoWay, or kRefusedInFight.
intptr_t WalkToFlag(unsigned uOper, int x, int y)
{
    // All three conditions must hold for a refusal: a fight, auto play not running, and bGoto set.
    // It comes first so that a refused request changes nothing.
    if (IsFighting() && !CoreControls().IsAutoPlayRunning() && LocalPlayer().m_sAutoPlayer.bGoto)
        return kRefusedInFight;

    LocalPlayer().BeginUserFlagGoto();
    if (uOper == GSMOI_DRAW_GREEN_LINE && LocalPlayer().m_bGameMaster && NpcSet.m_bPZControl)
        CollectControlledNpcs();

    // Only typed coordinates pass true as the last argument. The minimap variant below gives no
    // result to test, so it reports kWayFound regardless.
    if (uOper != GSMOI_SEARCH_COORDINATES_MINIMAP)
        return g_ScenePlace.DrawGreenLine(x, y, uOper == GSMOI_SEARCH_COORDINATES) ? kWayFound : kNoWay;
    g_ScenePlace.DrawGreenLineFromMinimapTouchGrid(x, y);
    return kWayFound;
}

intptr_t ConvertScreenPoint(unsigned uOper, int* pX, int* pY)
{
    if (!pX || !pY)
        return 0;
    // The conversion works in place: the caller's screen coordinates are replaced by space
    // coordinates, so they must be copied beforehand if still needed.
    g_ScenePlace.ViewPortCoordToSpaceCoord(*pX, *pY, 0);

    if (uOper == GSMOI_GET_OBSINFO)
        return SubWorld.GetFindWayCellInfo(*pX, *pY);
    // Stays 0 for GSMOI_GET_COORD_FROM_VIEWPORT, whose answer is the converted pair itself.
    int nRegion = 0;
    if (uOper == GSMOI_GET_REGIONCOORD)
        SubWorld.GetRegionInfo(*pX, *pY, nRegion, *pX, *pY);
    return nRegion;
}

void OpenOrClosePlace(int nMapId, bool bOpen)
{
    // The map id matters only for opening; closing acts on whatever place is open.
    if (bOpen) {
        g_ScenePlace.OpenPlace(nMapId);
        return;
    }
    NpcSet.ClientClose();
    g_ScenePlace.ClosePlace();
}

void SetFocus(tagPOINT focus)
{
    const KNpc* pFollowed = NpcAt(LocalPlayer().m_nFollowNpcIdx);
    // The id is compared as well as the index, because a slot may since have passed to another
    // character. While the match holds, the followed character's position replaces the requested
    // focus.
    if (pFollowed && LocalPlayer().m_dwFollowNpcID != 0 && pFollowed->m_dwID == LocalPlayer().m_dwFollowNpcID)
        focus = pFollowed->GetMpsPos();
    // A focus with a zero or negative coordinate is ignored and the old one stays.
    if (focus.x > 0 && focus.y > 0)
        g_ScenePlace.SetFocusPosition(focus.x, focus.y, 0, true);
}

std::string MapName(int nMapId)
{
    constexpr size_t kNameSize = 128;
    // Map 53 is looked up under the key "53_name".
    return g_MapListFile.GetString("List", fmt::format("{}_name", nMapId), "", kNameSize);
}

} // namespace

intptr_t KCoreShell::SceneMapOperation(unsigned uOper, uintptr_t uParam, intptr_t nParam)
{
    // These int copies suit coordinates, ids and flags. Where a parameter carries an address, the
    // case must take the original uParam or nParam, since an int may cut it short.
    const int u = static_cast<int>(uParam);
    const int n = static_cast<int>(nParam);

    switch (uOper) {
    case GSMOI_SCENE_TIME_INFO: WithRecord<KUiSceneTimeInfo>(uParam, FillTimeInfo); break;
    case GSMOI_SCENE_MAP_INFO: return g_ScenePlace.GetMapInfo(ParamAs<KSceneMapInfo>(uParam));
    case GSMOI_IS_SCENE_MAP_SHOWING: g_ScenePlace.SetMapParam(static_cast<unsigned>(uParam), n); break;
    case GSMOI_PAINT_SCENE_MAP: g_ScenePlace.PaintMap(u, n); break;
    case GSMOI_SCENE_MAP_FOCUS_OFFSET: g_ScenePlace.SetMapFocusPositionOffset(u, n); break;
    case GSMOI_SCENE_FOLLOW_WITH_MAP: g_ScenePlace.FollowMapMove(n != 0); break;
    // The result is dropped here, so a refusal or a missing way returns 0 like success.
    case GSMOI_DRAW_GREEN_LINE:
    case GSMOI_SEARCH_COORDINATES_MINIMAP: WalkToFlag(uOper, u, n); break;
    // The only answer of these: the map windows tell the player when typed coordinates lead nowhere, and why.
    case GSMOI_SEARCH_COORDINATES: return WalkToFlag(uOper, u, n);
    case GSMOI_GET_DRAGCOORD_INFO:
        WithRecord<KUiSceneDragPosInfo>(nParam, [](auto& drag) { g_ScenePlace.GetCoordFocus(drag.nX, drag.nY); });
        break;
    case GSMOI_GET_COORD_FROM_VIEWPORT:
    case GSMOI_GET_OBSINFO:
    case GSMOI_GET_REGIONCOORD: return ConvertScreenPoint(uOper, ParamAs<int>(uParam), ParamAs<int>(nParam));
    case GSMOI_OPEN_PLACE: OpenOrClosePlace(u, n != 0); break;
    case GSMOI_SET_FOCUS: SetFocus({u, n}); break;
    case GSMOI_PAINT_VIDEO: NpcSet.m_bVidSound = uParam != 0; break;
    case GSMOI_GET_MAPIDX: return SubWorld.m_SubWorldID;
    // The roles are swapped against most cases: the map id is in nParam and the text buffer in
    // uParam.
    case GSMOI_GETNAME_BY_MAPIDX: SetText(uParam, MapName(n)); break;
    default: break;
    }
    return 0;
}

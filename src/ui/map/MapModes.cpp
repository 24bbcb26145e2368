#include "ui/map/MapModes.h"

#include "ui/map/KUiCavemap.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/map/KUiWorldmap.h"

namespace {

MINIMAP_MODE s_eMapMode = MINIMAP_M_NONE;
/// The mode that the world and cave maps return to.
MINIMAP_MODE s_eMapOldMode = MINIMAP_M_BRIEF_PIC;
/// Only the toggle reads it.
bool m_bHavePic = true;

bool IsBigMap(MINIMAP_MODE eMode)
{
    return eMode == MINIMAP_M_WORLD_MAP || eMode == MINIMAP_M_CAVE_MAP;
}

/// Neither map toggles the mode here: only their own close buttons do.
void CloseBigMaps()
{
    KUiWorldmap::CloseWindow();
    KUiCavemap::CloseWindow();
}

void ReopenMiniMap()
{
    KUiMiniMap::CloseWindow();
    KUiMiniMap::OpenWindow();
}

/// The browse and large layouts are a map that the player asked for, and come in front of the HUD as any window that
/// opens does. Made anew, the window would lie behind every window that was ever raised: the chat pad and its lines,
/// the bars.
void BringMapForward()
{
    if (KUiMiniMap* pMap = KUiMiniMap::GetIfVisible())
        pMap->BringToTop();
}

/// The browse and large layouts share the window, which only lays itself out again.
void RelayMiniMap()
{
    CloseBigMaps();
    if (KUiMiniMap::GetIfVisible())
        KUiMiniMap::LoadScheme();
    else
        KUiMiniMap::OpenWindow();
    BringMapForward();
}

} // namespace

MINIMAP_MODE MapGetMode()
{
    return s_eMapMode;
}

// Every mode closes the big maps that it does not show, also when the mode came from elsewhere than their own close
// buttons (the help window, the in-game start and end): a world or cave map left open holds all input for itself,
// under a mode that no longer knows of it.
void MapSetMode(MINIMAP_MODE eMode)
{
    if (eMode == s_eMapMode)
        return;
    if (!IsBigMap(s_eMapMode))
        s_eMapOldMode = s_eMapMode;
    s_eMapMode = eMode;
    switch (eMode) {
    case MINIMAP_M_BRIEF_PIC:
        CloseBigMaps();
        ReopenMiniMap();
        break;
    case MINIMAP_M_BRIEF_PIC_BROWSE:
    case MINIMAP_M_XXL_PIC: RelayMiniMap(); break;
    case MINIMAP_M_WORLD_MAP:
        KUiMiniMap::CloseWindow();
        KUiCavemap::CloseWindow();
        KUiWorldmap::OpenWindow();
        break;
    case MINIMAP_M_CAVE_MAP:
        KUiMiniMap::CloseWindow();
        KUiWorldmap::CloseWindow();
        KUiCavemap::OpenWindow();
        break;
    case MINIMAP_M_NONE:
        KUiMiniMap::CloseWindow();
        CloseBigMaps();
        break;
    default: break;
    }
}

void MapEndGame()
{
    MapSetMode(MINIMAP_M_NONE);
    KUiMiniMap::EndGame();
}

void MapToggleStatus()
{
    if (IsBigMap(s_eMapMode)) {
        MapSetMode(s_eMapOldMode);
        return;
    }
    if (!m_bHavePic)
        return;
    switch (s_eMapMode) {
    case MINIMAP_M_BRIEF_PIC:
    case MINIMAP_M_BRIEF_PIC_BROWSE:
        s_eMapOldMode = s_eMapMode;
        s_eMapMode = static_cast<MINIMAP_MODE>(s_eMapMode + 1);
        RelayMiniMap();
        break;
    case MINIMAP_M_XXL_PIC:
        s_eMapOldMode = s_eMapMode;
        s_eMapMode = MINIMAP_M_NONE;
        KUiMiniMap::CloseWindow();
        CloseBigMaps();
        break;
    case MINIMAP_M_NONE:
        s_eMapMode = MINIMAP_M_BRIEF_PIC;
        s_eMapOldMode = MINIMAP_M_NONE;
        ReopenMiniMap();
        break;
    default: break;
    }
}

void ShowHidePicture(int bHavePic)
{
    s_eMapOldMode = MINIMAP_M_NONE;
    s_eMapMode = MINIMAP_M_BRIEF_PIC;
    m_bHavePic = bHavePic != 0;
    CloseBigMaps();
    ReopenMiniMap();
}

void MapOpenLargeFromSmall()
{
    KUiMiniMap::CloseWindow();
    if (s_eMapMode == MINIMAP_M_XXL_PIC)
        return;
    if (!IsBigMap(s_eMapMode))
        s_eMapOldMode = s_eMapMode;
    s_eMapMode = MINIMAP_M_XXL_PIC;
    CloseBigMaps();
    KUiMiniMap::OpenWindow();
    BringMapForward();
}

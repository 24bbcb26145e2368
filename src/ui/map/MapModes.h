// Which map window is open: the minimap in one of its three layouts, the world map, the cave map, or none. Engine
// thread only.
//
//     from      event                                   to
//     any       MapSetMode(m), m different              m (the old mode is kept unless it was 3 or 4)
//     0         a tap on the small picture              2
//     1, 2      the minimap's close button              0
//     0, 1, 2   the world or the cave map button        3 / 4
//     3, 4      the world or cave map's close button    the kept mode
//     any       ShowHidePicture                         0 (kept mode 5)
//     any       the game's windows close                5
#pragma once

enum MINIMAP_MODE {
    MINIMAP_M_BRIEF_PIC = 0,
    MINIMAP_M_BRIEF_PIC_BROWSE = 1,
    MINIMAP_M_XXL_PIC = 2,
    MINIMAP_M_WORLD_MAP = 3,
    MINIMAP_M_CAVE_MAP = 4,
    MINIMAP_M_NONE = 5,
    MINIMAP_M_COUNT = 6,
};

void MapSetMode(MINIMAP_MODE eMode);
/// The close button of the world or cave map.
void MapToggleStatus();
/// The map that opened has a picture or not.
void ShowHidePicture(int bHavePic);
/// A tap on the picture of the small layout.
void MapOpenLargeFromSmall();

MINIMAP_MODE MapGetMode();
/// The game's end: no map window, and nothing kept for the next game.
void MapEndGame();

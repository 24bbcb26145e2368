/// How the scene and the windows have the core draw one of its objects. Engine thread.
#pragma once

#include <cstdint>

class IPlaceWorld;
struct KLightInfo;

/// | genre                | uId         | nParam                        |
/// |----------------------|-------------|-------------------------------|
/// | ground object, NPC   | slot        | the IPOT_RENDER_LAYER painted |
/// | missile, afterimage  | slot        |                               |
/// | skill icon           | skill id    |                               |
/// | item icon            | slot        |                               |
/// | appearance preview   |             | &KNpcRes                      |
/// | goods of an NPC shop | shop index  |                               |
/// | goods of the market  | goods index | the market's tab              |
void CoreDrawGameObj(unsigned uObjGenre, unsigned uId, int x, int y, int Width, int Height, intptr_t nParam,
                     bool bDrawVid);
/// Leaves `light` untouched for anything but a missile or an NPC.
void CoreGetGameObjLightInfo(unsigned uObjGenre, unsigned uId, KLightInfo& light);

/// The game as the map place sees it, for KScenePlaceC::SetWorld.
IPlaceWorld& CorePlaceWorld();

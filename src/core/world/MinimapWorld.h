/// The game as the minimap sees it. Engine thread.
#pragma once

class IMinimapWorld;

/// For KScenePlaceMapC::SetWorld.
IMinimapWorld& CoreMinimapWorld();

/// What the map place and its minimap ask of the game above them. Both are called on the engine thread, and the place
/// works without either.
#pragma once

#include "base/math/Geometry.h"

#include <optional>

class KScenePlaceMapC;

class IPlaceWorld {
public:
    virtual ~IPlaceWorld() = default;

    /// Draws one layer (an IPOT_RENDER_LAYER) of an object that MoveObject registered. (x, y) is its sort point. It
    /// must not add, move or remove objects.
    virtual void DrawGameObj(uint32_t uGenre, int nId, int x, int y, int eLayer, int bDrawVid) = 0;
    /// The marks of the map pin, then those of the stall: under every standing object, and over everything.
    virtual void PaintGroundMarks() = 0;
    virtual void PaintTopMarks() = 0;
    /// One step of following the planned route.
    virtual void GoToFindWay() = 0;
    /// The player's sound option, from 0 to 100.
    virtual int GetSoundVolume() const = 0;
};

/// Path targets are in minimap pixels; all other positions are in map units.
class IMinimapWorld {
public:
    virtual ~IMinimapWorld() = default;

    /// Tells the windows whether the place just opened has a minimap.
    virtual void OnMinimapAvailable(bool bAvailable) = 0;
    /// Passes a MINIMAP_SYNC_CODE and its payload (an address or a number) to the minimap window.
    virtual void SyncMinimap(uintptr_t uPayload, int nCode) = 0;
    /// Sends the dots of the other characters, with the map's Colors, IsCampMap, MakeDot and SendDots.
    virtual void PaintCharacterDots(const KScenePlaceMapC& map) = 0;

    /// Nothing while the player's figure is in no region.
    virtual std::optional<tagPOINT> GetPlayerPosition() const = 0;
    virtual int GetPlayerMapId() const = 0;
    /// On a new map no NPC is under a game master's control any more.
    virtual void ReleaseControlledNpcs() = 0;

    /// Plans a route; (0, 0) drops the present one.
    virtual bool SetDesFindWay(tagPOINT target) = 0;
    virtual void SetUserFlagTarget(tagPOINT target) = 0;
    virtual bool HasUserFlagGoto() const = 0;
    virtual void ClearUserFlagGoto() = 0;
    virtual void ClearMovePointOnTime() = 0;
};

/// What the scene's drawing asks of the layers above it. Each default answer is that of a client with no game and no
/// windows, so drawing works unconnected. Called on the engine thread.
#pragma once

#include "scene/draw/RepresentUnit.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

/// The windows that follow the scene, and the HUD's one question.
class ISceneWindows {
public:
    virtual ~ISceneWindows() = default;

    /// The minimap picture is in the texture cache under "<uPictureId>-0"; the focus is in world pixels.
    virtual void OnMinimapPicture(int /*nFocusX*/, int /*nFocusY*/, int /*nSceneId*/, uint32_t /*uPictureId*/) {}
    /// Where the local player stands in the visible area, with y up.
    virtual void OnPlayerScreenPoint(float /*x*/, float /*y*/) {}
    /// The chosen server's title; it need only stay valid until the next call into the game.
    virtual std::string_view GetServerTitle() const { return {}; }
};

/// The destination of the automatic walk, in world pixels.
struct GuideTarget {
    KRPosition2 oPlayer;
    KRPosition2 oDestination;
    bool bHasRoute; ///< a route to it is planned
};

/// The local player, as far as the scene draws for it.
class IScenePlayer {
public:
    virtual ~IScenePlayer() = default;

    virtual bool IsLocalPlayer(int /*nNpcIndex*/) const { return false; }
    /// Nothing unless a map is open, the player has an NPC and is walking to a flag with both coordinates set.
    virtual std::optional<GuideTarget> GetGuideTarget() const { return std::nullopt; }
    /// Writes the centres of the route's way points still ahead, in world pixels, and answers how many. There are
    /// none while the way graph is being built.
    virtual size_t GetGuideRoute(std::span<KRPosition2> /*points*/) const { return 0; }
};

/// Null disconnects. A listener must be disconnected before it dies.
void ConnectSceneWindows(ISceneWindows* pWindows);
void ConnectScenePlayer(IScenePlayer* pPlayer);

ISceneWindows& SceneWindows();
IScenePlayer& ScenePlayer();

/// What an update means to the rest of the client. Called on the engine thread.
#pragma once

#include <cstdint>
#include <functional>

namespace host {
class Node;
}

class IUpdateListener {
public:
    virtual ~IUpdateListener() = default;

    /// The node that holds the start-up window; null while there is no client scene.
    virtual host::Node* GetUpdateWindowParent() = 0;
    /// The manifest names the offline-training console's port.
    virtual void SetConsolePort(uint16_t port) = 0;

    /// The hand-over calls these four in this order.
    virtual void ClearSpriteCaches() = 0;
    /// The archives are mounted and nothing changes them before the interface starts: what its first windows show
    /// may be read and decoded ahead.
    virtual void DecodeAheadFirstPictures() = 0;
    virtual void ReloadServerListAndSounds() = 0;
    /// When the user interface has started: steps the game state to its first, if asked to, then calls `onStarted`.
    virtual void StartUserInterface(bool enterFirstState, std::function<void()> onStarted) = 0;

    /// An archive was mounted while the game runs: files that were missing may be there now.
    virtual void OnArchiveMounted() = 0;
};

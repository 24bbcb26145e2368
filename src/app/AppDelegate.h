/// The running client: it connects the layers, runs the one scene, and follows the window into the background and
/// back. The engine must be open for as long as it lives. Engine thread only.
#pragma once

#include "app/PlatformBridges.h"
#include "host/app/Events.h"
#include "update/IUpdateListener.h"

#include <vector>

class AppDelegate final : private IUpdateListener {
public:
    /// Launches: the update starts, and hands over to the user interface when it is done.
    AppDelegate();
    /// Saves the player's settings and joins every thread.
    ~AppDelegate() override;

private:
    void EnterBackground();
    void EnterForeground();
    void OnContextRecreated();
    void OnResized();

    host::Node* GetUpdateWindowParent() override;
    void SetConsolePort(uint16_t port) override;
    void ClearSpriteCaches() override;
    void DecodeAheadFirstPictures() override;
    void ReloadServerListAndSounds() override;
    void StartUserInterface(bool enterFirstState, std::function<void()> onStarted) override;
    void OnArchiveMounted() override;

    PlatformBridges m_Bridges;
    std::vector<host::Subscription> m_Subscriptions;
    bool m_bInBackground = false;
};

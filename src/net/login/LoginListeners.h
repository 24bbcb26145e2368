/// What the login logic tells and asks the layers above it. All calls come on the engine thread, and any of them may
/// call back into the login logic. The default bodies are what happens while nothing is connected.
#pragma once

#include "base/container/ByteReader.h"

class KIniFile;

/// The game core, as the network tick sees it.
class IMessageSink {
public:
    virtual ~IMessageSink() = default;

    /// One game message, id byte first and exactly as long as the size table says. The bytes live only for the call.
    virtual void NetMsgCallbackFunc(ByteSpan /*message*/) {}
    /// Whether the server has named a world since the last was closed.
    virtual bool HasWorld() const { return false; }
    /// The server takes the player out of the world: reset the player's PK state, then close the world.
    virtual void LeaveWorld() {}
};

/// What a connection's loss, a server switch or a reset means to the screen.
class ISessionView {
public:
    virtual ~ISessionView() = default;

    /// The first synchronisation has ended and the status is LL_S_IN_GAME.
    virtual void OnGameServerStartSyncEnd() {}

    /// Before the world closes: close the in-game windows, save the player's configuration, mark the player bar.
    virtual void OnServerSwitchBegin() {}
    /// After it closed: drop the scene's cached world texts.
    virtual void OnServerSwitchWorldClosed() {}
    /// The new server is connected: the game space takes input again.
    virtual void OnServerSwitchEnd() {}
    /// A plain line for the system message centre: no confirmation, priority 0, no parameters.
    virtual void ShowSystemMessage(std::string_view /*text*/) {}

    /// The server resets the client. Before the world closes: close the panels and dialogs, recreate the chat centre,
    /// ask for the chat channels again, save the player's configuration.
    virtual void OnResetBegin() {}
    /// After it closed: the user interface becomes idle.
    virtual void OnResetEnd() {}

    /// Whether the reconnection window is at work.
    virtual bool IsReconnecting() const { return false; }
    /// How long the next reconnection waits before its first try.
    virtual void SetNextFirstWaitMs(int /*nMilliseconds*/) {}
    // These two come only while reconnecting.
    virtual void NotifyPathAvailable() {}
    virtual void NotifyPathChanged() {}
};

/// The user interface's settings files: the common one, and those of the role that is playing.
class IAccountFiles {
public:
    virtual ~IAccountFiles() = default;

    /// Chooses whose files are the private ones.
    virtual void SetUserAccount(std::string_view /*account*/, std::string_view /*role*/) {}
    virtual void CleanPrivateDataFolder() {}
    /// Null when the file is not to be had; otherwise it stays open until it is closed.
    virtual KIniFile* GetCommSettingFile() { return nullptr; }
    virtual void CloseCommSettingFile(bool /*bSave*/) {}
    virtual KIniFile* GetPrivateSettingFile() { return nullptr; }
    virtual void ClosePrivateSettingFile(bool /*bSave*/) {}
};

/// The app's bridges to the platform: attribution and the network path.
class ILoginPlatform {
public:
    virtual ~ILoginPlatform() = default;

    virtual void SetCustomerUserId(std::string_view /*account*/) {}
    virtual void LogLogin() {}
    virtual void LogCompleteRegistration() {}
    virtual void BindToDefaultNetwork() {}
};

/// The front-end windows that the game-state machine opens and closes.
class IFrontEndView {
public:
    virtual ~IFrontEndView() = default;

    /// The server-list window, on the last login's choice.
    virtual void OpenServerList() {}
    /// The server-list window and the login window.
    virtual void CloseServerListAndLogin() {}
    /// The window that points the login logic at the chosen server and starts the connect.
    virtual void OpenServerRelay() {}
    virtual void CloseServerRelay() {}
    /// The window that submits the account once the gateway waits for it.
    virtual void CloseAccountLogin() {}
    virtual void OpenRoleSelection() {}
    virtual void CloseRoleSelection() {}
};

/// A listener that need not be there: without one, calls go to the interface's default bodies.
template <typename Interface>
class OptionalListener {
public:
    void Set(Interface* pListener) { m_pListener = pListener; }
    Interface* operator->() { return m_pListener ? m_pListener : &m_Nobody; }

private:
    Interface* m_pListener = nullptr;
    Interface m_Nobody;
};

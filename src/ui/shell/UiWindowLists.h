// Which windows take part in each step of the user interface's life, and in what order. Engine thread only.
//
// The shell's other files name no window. docs/windows.md lists every table a window joins: here it adds its lines,
// one a table, to GameSpaceChangedNotify.cpp its notifications, to UiConnections.cpp what the lower layers ask of it.
#pragma once

#include <string_view>
#include <vector>

class KIniFile;
class KWndWindow;

namespace UiWindows {

// ---- The program's life

/// Before the core's second start step, and the reverse at the very end.
void InitInlinePictures();
void ReleaseInlinePictures();
/// What exists from UiInit on: the message boxes and the login background, then the script.
void InitResident();
/// Takes the windows that are globals out of the station, which is about to destroy all others.
void ReleaseResident();
/// The classes that the HUD's bar schemes name, registered first of all.
void RegisterHudClasses();
void InitScript();
void UninitScript();
void LoadScheme(std::string_view folder);

// ---- A game's life

inline constexpr int kGameStageCount = 5;
/// One frame's share of the opening of the in-game windows.
void OpenGameStage(int nStage);
void ReloadHud();
/// The server has ended the first synchronisation of a game, after a login or a switch of servers.
void OpenAfterSync();
void LoadPrivateSettings(KIniFile& file);
void SavePrivateSettings(KIniFile& file);
/// UiEndGame's steps, in its order.
void DisableCommands();
void CloseGame();
void OpenLoginBackground();
/// The selected character's plate forgets it.
void ForgetSelectedPlate();

/// A window of the game's closing table, as a walk over all of them sees it.
struct PanelView {
    bool (*isShown)();
    void (*close)(bool bDestroy);
    /// Opens the window as a button of the game would, for one that needs nothing else to open: null for a window
    /// that answers a request or a caller. Gives the window when it shows.
    KWndWindow* (*open)();
};
/// In the order of closing.
std::vector<PanelView> ListPanels();

// ---- Reconnection

bool IsReconnecting();
void LaunchReconnect();
void StopReconnect();

} // namespace UiWindows

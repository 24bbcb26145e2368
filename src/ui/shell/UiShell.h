// Starts, runs and stops the user interface around the game core. Engine thread only.
//
// Work that would stall a frame is done one step a frame. The windows that each step opens or closes are listed in
// UiWindowLists.cpp.
#pragma once

#include <functional>

/// Starts the core and the user interface, and connects them to the layers below. The client scene must exist.
/// `onComplete` runs after the last step, also when a step failed; on a later start it runs at once.
void UiStartApp(std::function<void()> onComplete = {});
/// Before the first UiStartApp, once the archives are mounted: starts decoding the login's background, which the
/// server list's window shows, on a thread of its own. UiInit still reads it in its own step; the decoding is kept
/// only for the same bytes. Nothing once the interface has started.
void UiDecodeAheadFirstPictures();
/// Loads what all windows share. One of UiStartApp's steps.
bool UiInit();
/// The last of UiStartApp's steps: the heartbeat runs from here on.
bool UiStart();

/// Opens the in-game windows over the next five frames.
void UiStartGame();
void UiOnGameServerConnected();
void UiOnGameServerStartSyncEnd();
/// The game is back after a reconnection.
void UiResumeGame();
/// Leaves the world for the login background. The caller opens the window that follows.
void UiEndGame();
bool UiIsInGame();

/// Breathes and paints the windows, and deals with a lost connection. False before the start and after a quit.
bool UiHeartBeat();
/// Paints the map.
void UiPaint();
/// The paints a second, as last measured.
int UiGetFrameRate();

/// Stops the heartbeat, and has UiExit run in the next frame. This is how a window ends the program.
void UiPostQuitMsg();
bool UiIsAlreadyQuit();
/// Saves, shuts the user interface down and ends the engine's loop. Not for a window's own callback. A second call
/// does nothing.
void UiExit();
/// Releases the core and the music. The program calls it after UiExit.
void GameExit();

/// Destroys every in-game window, or without `bAll` hides the panels. False when there was no panel to hide.
bool UiCloseWndsInGame(bool bAll);
/// Closes the panels that do not outlive a change of server, whether or not any is shown.
void UiCloseWndsInGame2(bool bAll);
/// Closes the front end and the message boxes; with `bAll` the login background too.
void UiCloseWndsOutGame(bool bAll);
/// Builds the HUD anew after the drawing surface has changed.
void UiReloadGameUIOnScreenResize();

/// Lets go of the character that was last tapped.
void UiHidePlayerSelectTarget();
/// Covers the game with a black scene, until its button is pressed.
void UiPushBlackPauseScene();

/// Says an emote on the named channel, else on the player bar's, else whispers it to `dest`; with an empty `dest` it
/// is the emote said to nobody.
void ProcessEmote(std::string_view dest, std::string_view destChannel, int nEmoteIndex);
/// The menu emotes, to be aimed at the named player from the point (x, y).
void PopUpContextEmoteMenu(std::string_view szDest, int x, int y);

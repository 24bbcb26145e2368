/*
 * Drives the user interface through its life: a first start cut into queued steps, the game's
 * windows opened stage by stage, the heartbeat, and the way out. One state variable tells quit,
 * front end and game apart, and the heartbeat works only outside Quit. Each queued step carries
 * the serial number current when it was queued; raising the number turns the steps still waiting
 * into nothing. Leaving has a fixed order: UiExit shuts the windows down while the core shell
 * still exists, and GameExit releases the shell afterwards.
 */
#include "ui/shell/UiShell.h"

#include "base/settings/CXmlStream.h"
#include "base/sound/KMusic.h"
#include "base/time/ImageClock.h"
#include "core/shell/CoreShell.h"
#include "core/shell/UiGlobals.h"
#include "graphics/font/TextRawFont.h"
#include "graphics/sprite/SprManager.h"
#include "host/app/Engine.h"
#include "host/app/TaskQueue.h"
#include "host/device/Log.h"
#include "host/render/TextureCache.h"
#include "net/login/KActiveState.h"
#include "net/login/KLoginLogic.h"
#include "scene/draw/SceneView.h"
#include "scene/draw/W9Client.h"
#include "scene/place/KScenePlaceC.h"
#include "ui/login/FrontEndLayout.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/shell/ChatFilter.h"
#include "ui/shell/GameSpaceChangedNotify.h"
#include "ui/shell/KClientCallback.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiConnections.h"
#include "ui/shell/UiSound.h"
#include "ui/shell/UiWindowLists.h"
#include "ui/trade/KUiTrade.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/object/KMouseOver.h"
#include "widgets/window/WndStation.h"

namespace {

enum class LiveState { Quit, OutOfGame, InGame };

using Completion = std::function<void()>;

// Quit stands both before the start and after the end, which is why UiHeartBeat answers false in
// both.
LiveState s_UiLiveSeed = LiveState::Quit;
/// From the first UiStartApp until UiExit.
bool s_bStarted = false;
/// Some of the in-game stages have run, and others are to come.
bool s_uiStartGameBusy = false;
/// A queued step runs only while this is what it was when the step was queued.
uint32_t s_uStepSerial = 0;
// Started once by the first UiStartApp; UiPaint reads the frame rate from it.
KTimer s_Timer;
int s_nFrameRate = 0;

// The serial is copied now and compared when the engine runs the task. A step queued at serial 3
// does nothing if DropQueuedSteps has made it 4 meanwhile, though its task still comes up.
void QueueStep(std::function<void()> step, host::FramePace pace = host::FramePace::Paced)
{
    host::PostToEngine(
        [uSerial = s_uStepSerial, step = std::move(step)] {
            if (uSerial == s_uStepSerial)
                step();
        },
        pace);
}

/// The steps of the first start wait for nothing but the frame before: each one's frame starts at once.
void QueueStartStep(std::function<void()> step)
{
    QueueStep(std::move(step), host::FramePace::Prompt);
}

void DropQueuedSteps()
{
    ++s_uStepSerial;
    // The stage that would have lowered the flag may be among the dropped ones. Left raised, the
    // flag would make UiStartGame refuse from then on.
    s_uiStartGameBusy = false;
}

// Calling an empty std::function throws, and UiStartApp's default argument is an empty one.
void Complete(const Completion& onComplete)
{
    if (onComplete)
        onComplete();
}

// The casts cut off any fraction, so 1280.5 becomes 1280. The size is read back from the window
// station, and StartCore gives the core that same figure.
tagSIZE AdoptVisibleSize()
{
    Wnd_SetScreenSize(static_cast<int>(g_cVisibleSize.width), static_cast<int>(g_cVisibleSize.height));
    return Wnd_GetScreenSize();
}

void StartCore()
{
    const tagSIZE size = AdoptVisibleSize();
    g_pCoreShell = CoreGetShell();
    g_pCoreShell->SetRepresentAreaSize(size.cx, size.cy);
    // GameExit takes this callback back before it releases the shell.
    g_pCoreShell->SetCallDataChangedNofify(&g_ClientCallback);
    g_pCoreShell->SetTimer(&timerStart);
}

// ---- The frames of the first start, last first

void FinishStart(const Completion& onComplete)
{
    // This moves the state from Quit to OutOfGame, so the heartbeat already works when the
    // caller's completion runs.
    UiStart();
    Complete(onComplete);
}

void LoadSheetAndFilter(const Completion& onComplete)
{
    CXmlStream::AddSpriteFrames("PWRM_Ui/SpriteGame.plist");
    g_ChatFilter.Initialize();
    QueueStartStep([onComplete] { FinishStart(onComplete); });
}

void InitWindows(const Completion& onComplete)
{
    // A failure ends the chain: no further step is queued and UiStart is not reached, so the state
    // stays Quit. The completion still runs, and the caller learns that the start is over.
    if (!UiInit()) {
        host::ShowMessageBox("UiInit", "Error");
        Complete(onComplete);
        return;
    }
    QueueStartStep([onComplete] { LoadSheetAndFilter(onComplete); });
}

void InitPicturesAndMusic(const Completion& onComplete)
{
    // The core shell is used unchecked because StartCore has set it, and UiExit drops this step
    // before GameExit can clear the pointer.
    UiWindows::InitInlinePictures();
    g_pCoreShell->InitMore();
    g_pCoreShell->SetMusicInterface();
    QueueStartStep([onComplete] { InitWindows(onComplete); });
}

// ---- In the game

void UiStartGameContinue(int nStage)
{
    // Raised again at each stage. It falls after the last one, or in DropQueuedSteps when the game
    // ends halfway.
    s_uiStartGameBusy = true;
    // Queued first, so that a stage that ends the game drops its successor.
    if (nStage + 1 < UiWindows::kGameStageCount)
        QueueStep([nStage] { UiStartGameContinue(nStage + 1); });
    UiWindows::OpenGameStage(nStage);
    // With five stages, stage 4 queues no successor and lowers the flag, after which UiStartGame
    // is accepted again.
    if (nStage + 1 == UiWindows::kGameStageCount)
        s_uiStartGameBusy = false;
}

void BeatWindows()
{
    IR_UpdateTime();
    Wnd_Heartbeat();
    Wnd_RenderWindows();
}

// During a reconnection a further loss changes nothing. Outside the game only the login logic is
// told. In the game the panels close, the configuration is saved and the reconnection starts.
void OnConnectionLost()
{
    if (UiWindows::IsReconnecting())
        return;
    if (!UiIsInGame()) {
        g_LoginLogic.NotifyDisconnect();
        return;
    }
    // The trade window is not in the panel list, so UiCloseWndsInGame(false) would leave it open.
    KUiTrade::CloseWindow();
    UiCloseWndsInGame(false);
    g_UiBase.SavePrivateConfig();
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_GAMESPACE_DISCONNECTED);
    UiWindows::LaunchReconnect();
    // UiHeartBeat came here instead of doing its ordinary beat, so the reconnection's first frame
    // is drawn from here.
    BeatWindows();
}

/// The sprite manager itself goes with the client scene, which still shows its textures.
void ReleasePictures()
{
    if (SprManager* pSprites = SprManager::GetIfExists())
        pSprites->ClearCache();
    host::TextureCache::Get().Clear();
}

void ShutDown()
{
    // True only when UiExit was called directly. UiPostQuitMsg has already set Quit, and saved
    // before doing so.
    if (UiIsInGame())
        g_UiBase.SavePrivateConfig();
    UiWindows::StopReconnect();
    UiCloseWndsInGame(true);
    UiCloseWndsOutGame(true);
    Wnd_SetGameSpaceWnd(nullptr);

    g_LoginLogic.ReturnToIdle();
    g_cActiveState.m_pGateway = nullptr;
    g_LoginLogic.SaveLoginChoice();
    g_UiBase.Exit();
    UiWindows::UninitScript();
    s_UiLiveSeed = LiveState::Quit;
    m_bIsPlayerInGame = false;

    if (g_W9Client) {
        // Scheduled calls and running actions are stopped before the scene is cleaned up and the
        // windows below are destroyed, so that none of them fires in between.
        g_W9Client->UnscheduleAll();
        g_W9Client->StopAllActions();
        g_W9Client->CleanupOnExitGame();
    }
    Wnd_Cleanup();
    UiWindows::ReleaseResident();
    Wnd_DestroyAllWindows();
    ReleasePictures();
    g_UiBase.NotifyEvent("Exit()");
    g_UiBase.CleanTempDataFolder();

    g_bIsGetAppInfo = false;
    UiDisconnectLowerLayers();
}

} // namespace

void UiStartApp(std::function<void()> onComplete)
{
    g_bIsGetAppInfo = true;
    m_bIsPlayerInGame = false;
    // The exchange raises the flag and tells whether it was up already. A later start keeps the
    // core, the connections and the loaded resources, and only returns to the front end's state.
    if (std::exchange(s_bStarted, true)) {
        FinishStart(onComplete);
        return;
    }

    StartCore();
    UiConnectLowerLayers();
    g_pRawFont = std::make_unique<TextRawFont>();
    g_pRawFont->InsertCommonChars();
    s_Timer.Start();
    QueueStartStep([onComplete = std::move(onComplete)] { InitPicturesAndMusic(onComplete); });
}

void UiDecodeAheadFirstPictures()
{
    if (s_bStarted)
        return;
    // When no scheme folder is found nothing is decoded here, and the picture waits for the
    // request that UiInit makes.
    if (const std::string folder = g_UiBase.FindLastUsedSchemeFolder(); !folder.empty())
        KUiLoginBackGround::DecodeAhead(folder, KUiLoginBackGround::kLoginPicture);
}

bool UiInit()
{
    UiWindows::RegisterHudClasses();
    // The login's first window shows it a few frames from now; the windows load the scheme and are made meanwhile.
    if (!g_UiBase.Init([] { KUiLoginBackGround::DecodeAhead(KUiLoginBackGround::kLoginPicture); }))
        return false;
    IR_UpdateTime();
    UiWindows::InitResident();
    // The answer is ignored on purpose of the flow: a missing sound list does not stop the start.
    UiSoundLoadSetting();
    UiWindows::InitScript();
    g_UiBase.NotifyEvent("Start()");
    return true;
}

bool UiStart()
{
    s_UiLiveSeed = LiveState::OutOfGame;
    Wnd_ShowCursor(true);
    return true;
}

void UiStartGame()
{
    // Refused while the stages are opening. A second call before stage 0 has run passes this test,
    // but then drops the step that the first one queued, so the stages still run once.
    if (s_uiStartGameBusy)
        return;
    DropQueuedSteps();
    g_UiBase.SavePrivateConfig();
    g_UiBase.CleanTempDataFolder();
    // The state changes at once and the windows follow from a later frame on, so UiIsInGame can be
    // true before any in-game window exists.
    s_UiLiveSeed = LiveState::InGame;
    QueueStep([] { UiStartGameContinue(0); });
}

void UiOnGameServerConnected()
{
    g_UiBase.SavePrivateConfig();
}

void UiOnGameServerStartSyncEnd()
{
    // The windows are opened before the configuration is loaded, the same order as in EnterWorld.
    UiWindows::OpenAfterSync();
    g_UiBase.LoadPrivateConfig();
}

void UiResumeGame()
{
    s_UiLiveSeed = LiveState::InGame;
}

void UiEndGame()
{
    // In-game stages that are still queued must not open windows over the login background.
    DropQueuedSteps();
    UiWindows::StopReconnect();
    // Saved while the in-game windows still exist; CloseGame destroys them further down.
    g_UiBase.SavePrivateConfig();
    Wnd_DragFinished();
    g_LoginLogic.DisconnectGameSvr();
    g_LoginLogic.DisconnectClient();
    s_UiLiveSeed = LiveState::OutOfGame;
    m_bIsPlayerInGame = false;
    UiWindows::DisableCommands();

    if (g_W9Client)
        g_W9Client->CleanupOnExitGame();
    // Only unused textures go, because the program carries on with the front end. ReleasePictures
    // empties the whole cache at shutdown.
    host::TextureCache::Get().RemoveUnused();
    UiWindows::CloseGame();
    Wnd_ShowHideGameSpace(false);
    Wnd_GameSpaceHandleInput(false);
    KWndEdit::PurgeOrphanInputDialogs();

    // EnterWorld closed this background and an earlier stage hid the age badge, so both are
    // brought back here.
    UiWindows::OpenLoginBackground();
    if (g_W9Client)
        g_W9Client->SetAgeBadgeVisible(true);
    g_UiBase.SetStatus(UIS_S_IDLE);
    g_UiBase.NotifyEvent("ExitGame()");
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_EXIT_GAME);
}

bool UiIsInGame()
{
    return s_UiLiveSeed == LiveState::InGame;
}

bool UiHeartBeat()
{
    if (UiIsAlreadyQuit())
        return false;
    if (!g_bDisconnect) {
        BeatWindows();
        return true;
    }
    OnConnectionLost();
    // Lowered after the handling, so that a loss reported during it is not dealt with a second
    // time in the next frame.
    g_bDisconnect = false;
    return true;
}

void UiPaint()
{
    g_ScenePlace.Paint();
    s_Timer.GetFPS(s_nFrameRate);
}

int UiGetFrameRate()
{
    return s_nFrameRate;
}

void UiPostQuitMsg()
{
    // UiExit will no longer see that the game was running.
    if (UiIsInGame())
        g_UiBase.SavePrivateConfig();
    s_UiLiveSeed = LiveState::Quit;
    DropQueuedSteps();
    // Posted and not called, because a window may ask for this from its own callback and ShutDown
    // destroys the windows. It bypasses QueueStep, so raising the serial does not drop it.
    host::PostToEngine(UiExit);
}

bool UiIsAlreadyQuit()
{
    return s_UiLiveSeed == LiveState::Quit;
}

void UiExit()
{
    DropQueuedSteps();
    // The flag falls before ShutDown runs, so a second call skips the shutdown and only asks the
    // engine to quit again.
    if (std::exchange(s_bStarted, false))
        ShutDown();
    host::Engine::Get().Quit();
}

void GameExit()
{
    UiWindows::ReleaseInlinePictures();
    g_pRawFont.reset();
    g_pMusic.reset();
    // A second call, or one without a start, ends here; resetting the empty pointers above does
    // nothing.
    if (!g_pCoreShell)
        return;
    g_pCoreShell->SetRepresentShell();
    g_pCoreShell->SetCallDataChangedNofify(nullptr);
    g_pCoreShell->Release();
    g_pCoreShell = nullptr;
}

void UiReloadGameUIOnScreenResize()
{
    // The new size has to be in place first, since the windows are laid out by it below.
    AdoptVisibleSize();
    // A menu and an object's description stand beside what a tap opened them on, which has moved: they close, as a tap
    // elsewhere closes them.
    KPopupMenu::Cancel();
    g_MouseOver.CancelMouseHoverInfo();
    if (UiIsInGame())
        UiWindows::ReloadHud();
    else
        FrontEndFollowScreenSize();
}

void UiHidePlayerSelectTarget()
{
    // The selection and the index that the tools bar goes by are kept apart, so both have to be
    // cleared.
    m_SelectPlayer.nIndex = 0;
    UiWindows::ForgetSelectedPlate();
}

/*
 * Passes the host's window events on to the engine, the map and the world's client, and answers
 * the updater's calls from the same object. The constructor subscribes and names itself the
 * updater's listener before it runs the scene, because entering the scene opens the update window.
 * The updater's calls then reload settings, drop caches and at last start the user interface. The
 * destructor takes things down in a fixed order: updater, windows, game, login, map, scene, and
 * the package files last.
 */
#include "app/AppDelegate.h"

#include "app/GameScene.h"
#include "base/file/KFilePath.h"
#include "base/file/KPakList.h"
#include "graphics/sprite/SprManager.h"
#include "host/app/Engine.h"
#include "host/app/TaskQueue.h"
#include "host/audio/Audio.h"
#include "host/device/Device.h"
#include "net/login/KActiveState.h"
#include "net/login/KLoginLogic.h"
#include "net/training/TrainOffSyncClient.h"
#include "scene/draw/W9Client.h"
#include "scene/place/KScenePlaceC.h"
#include "ui/shell/UiShell.h"
#include "ui/shell/UiSound.h"
#include "update/PakDownloader.h"

AppDelegate::AppDelegate()
{
    using Handler = void (AppDelegate::*)();
    const std::pair<std::string_view, Handler> handlers[] = {
        {host::event::kEnterBackground, &AppDelegate::EnterBackground},
        {host::event::kEnterForeground, &AppDelegate::EnterForeground},
        {host::event::kContextRecreated, &AppDelegate::OnContextRecreated},
        {host::event::kResized, &AppDelegate::OnResized},
    };
    // The init capture copies the member pointer, since the table is gone by the time an event
    // arrives. The object itself is captured by address, so the subscriptions are kept in a member
    // and end with it.
    for (const auto& [event, handler] : handlers)
        m_Subscriptions.emplace_back(event, [this, handler = handler](const std::any&) { (this->*handler)(); });

    PakDownloader::SetListener(this);
    g_SetRootPath();
    host::Engine::Get().RunScene(host::MakeRef<GameScene>());
}

AppDelegate::~AppDelegate()
{
    // The listener is cleared only after the downloader is gone, so a call made while it shuts
    // down still finds this object.
    PakDownloader::destroyInstance();
    PakDownloader::SetListener(nullptr);
    UiExit();
    GameExit();
    g_cActiveState = {};
    g_LoginLogic.Shutdown();
    // The map's threads use the sprite manager, which goes with the scene.
    g_ScenePlace.Terminate();
    // An empty node takes the game scene's place. Posted tasks are dropped after that, so those
    // posted by the steps above go as well.
    host::Engine::Get().RunScene(host::MakeRef<host::Node>());
    host::DropPostedTasks();
    host::StopAllAudio();
    g_ClearPackageFiles();
}

void AppDelegate::EnterBackground()
{
    g_ScenePlace.m_Map.CancelPendingMinimapPathfind();
    host::Engine::Get().StopFrames();
    host::Engine::Get().Pause();
    host::SetAudioPaused(true);
    m_bInBackground = true;
}

void AppDelegate::EnterForeground()
{
    host::Engine::Get().StartFrames();
    host::Engine::Get().Resume();
    host::SetAudioPaused(false);
    // The flag is cleared as it is read, so the client recovers once for each stay in the
    // background; a foreground event with no background event before it recovers nothing.
    if (std::exchange(m_bInBackground, false) && g_W9Client)
        g_W9Client->RecoverAfterGpuStall("enter_foreground");
}

void AppDelegate::OnContextRecreated()
{
    // The engine must know the new size before PublishGeometry, which copies the visible area from
    // it, and the windows are reloaded last, when that area is right. If the device has no size to
    // tell, the engine keeps the one it had.
    g_ScenePlace.RepresentShellReset();
    // The new surface may not have the size that the window had.
    if (const auto size = host::Device().GetWindowSize())
        host::Engine::Get().SetWindowSize(size->width, size->height);
    GameScene::PublishGeometry();
    if (g_W9Client)
        g_W9Client->RecoverAfterGpuStall("egl_recreated");
    UiReloadGameUIOnScreenResize();
}

void AppDelegate::OnResized()
{
    // Taken first, because PublishGeometry overwrites the global that the comparison below needs.
    const host::Size before = g_cVisibleSize;
    GameScene::PublishGeometry();
    if (g_W9Client)
        g_W9Client->onScreenResize();
    // A window that keeps its shape shows the same world, only larger or smaller.
    if (g_cVisibleSize == before)
        return;
    g_ScenePlace.FollowViewSize();
    UiReloadGameUIOnScreenResize();
}

host::Node* AppDelegate::GetUpdateWindowParent()
{
    // Null while there is no world's client, so the caller must allow for a missing parent.
    return g_W9Client ? g_W9Client->m_UiTopLoad : nullptr;
}

void AppDelegate::SetConsolePort(uint16_t port)
{
    TrainOffSync::SetConsolePort(port);
}

void AppDelegate::ClearSpriteCaches()
{
    // Asks only for a manager that already exists, so clearing the caches does not create one.
    if (SprManager* sprites = SprManager::GetIfExists())
        sprites->ClearCache();
}

void AppDelegate::DecodeAheadFirstPictures()
{
    UiDecodeAheadFirstPictures();
}

void AppDelegate::ReloadServerListAndSounds()
{
    g_LoginLogic.Init();
    UiSoundLoadSetting();
}

void AppDelegate::StartUserInterface(bool enterFirstState, std::function<void()> onStarted)
{
    // The callback may run after this method has returned, so it owns what it needs. The first
    // state is set before onStarted is told, and an empty onStarted is allowed.
    UiStartApp([enterFirstState, onStarted = std::move(onStarted)] {
        if (enterFirstState)
            g_cActiveState.SetState(KActiveState::emSTATE_INIT);
        if (onStarted)
            onStarted();
    });
}

void AppDelegate::OnArchiveMounted()
{
    // A sprite that was looked for in vain before may lie in the archive just mounted, so the
    // record of absent files must go.
    SprManager::ForgetAbsentFiles();
}

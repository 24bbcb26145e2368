/*
 * Sets up the world's client on the first entry and drives the game from three repeating
 * callbacks. Two of them share the windows' heartbeat: Breathe runs it outside the game or while
 * the connection is down, and UiPaintFrame runs it along with the game's tick. Breathe also
 * watches the in-game flag and reschedules the network callback when it changes. The map reaches
 * the windows through ISceneWindows, from the first entry until the destructor disconnects it.
 */
#include "app/GameScene.h"

#include "app/WorldTaps.h"
#include "core/shell/CoreShell.h"
#include "host/app/Engine.h"
#include "net/login/KLoginLogic.h"
#include "scene/draw/W9Client.h"
#include "scene/draw/W9ClientUi.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/shell/UiShell.h"
#include "ui/shell/UiWindowLists.h"
#include "update/KUiAutoUpdate.h"
#include "widgets/window/KWndWindow.h"

namespace {

// 200 polls a second outside the game, against 40 in it.
constexpr float kNetworkInterval = 0.005f;
constexpr float kNetworkIntervalInGame = 0.025f;
constexpr int kUiSurfaceZOrder = 4000;

// Does its work only when the windows are hidden: it shows them and lets their child windows be
// visited again. While they are visible it returns at once, so it is cheap to call after each
// paint.
void UpdateHudRT(host::Node& windows)
{
    if (windows.IsVisible())
        return;
    windows.SetVisible(true);
    for (host::Node* child : windows.GetChildren()) {
        if (auto* window = dynamic_cast<KWndWindow*>(child))
            window->SetSkipDirectorVisit(false);
    }
}

} // namespace

GameScene::~GameScene()
{
    // The connection holds this object's address, so it must be cut before the object goes.
    ConnectSceneWindows(nullptr);
}

void GameScene::PublishGeometry()
{
    g_cVisibleSize = host::Engine::Get().GetVisibleSize();
    g_cOrigin = host::Engine::Get().GetVisibleOrigin();
}

void GameScene::OnEnter()
{
    PublishGeometry();
    // The scene is entered again when a pause scene over it ends.
    if (g_W9Client)
        return;

    Schedule("Breathe", W9Client::kPaintInterval, [this](float) { Breathe(); });
    ScheduleNetworkTick();
    Schedule("UiPaintFrame", W9Client::kPaintInterval, [](float) { UiPaintFrame(); });

    // The client comes first, because the surface below is attached to its m_UiTopLoad node.
    W9Client& client = *CreateChild<W9Client>();
    ConnectSceneWindows(this);
    ListenForWorldTaps(client);
    W9ClientUi::getInstance().initialize(client.m_UiTopLoad, kUiSurfaceZOrder);
    KUiAutoUpdate::OpenWindow();
}

void GameScene::ScheduleNetworkTick()
{
    Schedule("NetworkTick", m_bNetTickInGame ? kNetworkIntervalInGame : kNetworkInterval,
             [](float) { g_LoginLogic.Update(); });
}

void GameScene::SyncNetworkPollRate()
{
    // Stores the new flag and compares the old one with it. On entering the game, false against
    // true reschedules at 25 ms; on the next beat both are true and nothing happens.
    if (std::exchange(m_bNetTickInGame, m_bIsPlayerInGame) != m_bIsPlayerInGame)
        ScheduleNetworkTick();
}

void GameScene::Breathe()
{
    SyncNetworkPollRate();
    if (!m_bIsPlayerInGame || g_bDisconnect || !g_pClient || UiWindows::IsReconnecting())
        UiHeartBeat();
}

void GameScene::UiPaintFrame()
{
    // When the client declines to begin a frame, the game's tick and the heartbeat are skipped
    // with it.
    if (!g_pCoreShell || !g_pClient || !g_W9Client->BeginPaintFrame())
        return;
    // The tick and the heartbeat run before the drawing, so the picture shows the state they
    // leave.
    g_pCoreShell->Breathe();
    UiHeartBeat();
    g_W9Client->BeginSceneDrawing();
    UiPaint();
    g_W9Client->EndPaintFrame();
    UpdateHudRT(*g_W9Client->m_UiNode);
}

void GameScene::OnMinimapPicture(int nFocusX, int nFocusY, int nSceneId, uint32_t uPictureId)
{
    // While the minimap is hidden the picture is dropped, not kept for later.
    if (KUiMiniMap::GetIfVisible())
        KUiMiniMap::DataMapUpdate(nFocusX, nFocusY, nSceneId, uPictureId);
}

void GameScene::OnPlayerScreenPoint(float x, float y)
{
    if (KUiSkillControl* pPanel = KUiSkillControl::GetIfVisible())
        pPanel->SetRolePoint({x, y});
}

std::string_view GameScene::GetServerTitle() const
{
    return g_LoginLogic.GetAccountServer().Title;
}

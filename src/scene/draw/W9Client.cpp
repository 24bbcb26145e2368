// The node's life, its timers and the paint frame. The drawing calls are in W9ClientDrawing.cpp.
#include "scene/draw/W9Client.h"

#include "host/app/Clock.h"
#include "host/app/Engine.h"
#include "host/device/Log.h"
#include "host/render/Renderer.h"
#include "scene/draw/AgeWarning.h"
#include "scene/draw/KFlagGuide.h"
#include "scene/draw/W9ClientParts.h"
#include "scene/draw/W9ClientUi.h"
#include "scene/place/KScenePlaceC.h"

// Set at the end of the constructor's member setup and cleared in the destructor, so code that may
// run outside that span has to test it for null.
W9Client* g_W9Client = nullptr;

namespace {

constexpr int kGuideZOrder = -500;
constexpr int kWindowsZOrder = 1;
constexpr int kTopLoadZOrder = 2;
constexpr int kUiSurfaceZOrder = 3;

constexpr float kFrameInterval = 1.0f / 60;
constexpr unsigned kPaintsPerIntervalCheck = 18;
constexpr double TEXT_CACHE_CLEANUP_INTERVAL_SECONDS = 2;
constexpr double kSecondsBetweenRecoveries = 4;

host::Node* AddLayer(host::Node& parent, int zOrder)
{
    auto* pLayer = parent.CreateChild<host::Node>();
    pLayer->SetZOrder(zOrder);
    pLayer->SetContentSize(g_cVisibleSize);
    return pLayer;
}

} // namespace

// The callback given to textBitmaps wraps its one texture in a span, so evicted text pictures and
// dying sprite textures leave the scene by the same route.
W9Client::Parts::Parts(W9Client& client)
    : target(client), notices(client), textBitmaps([this](host::Texture* pTexture) {
          UnbindDyingSprTextures({&pTexture, 1});
      }),
      hud(client), beforeUpdate(host::Subscribe(host::event::kBeforeUpdate, [this] { OnBeforeUpdate(); })),
      lastTextCacheCleanup(host::SteadySeconds())
{
    RebuildTarget(false);
    attackRing.SetVisible(false);
    client.AttachChild(&attackRing);
    // Registered last, when the look-up and the queue that the manager's calls reach have been
    // built.
    SprManager::SetTextureUser(this);
}

W9Client::Parts::~Parts()
{
    // The body of a destructor runs before the members go, so the manager can no longer call into
    // a half-destroyed look-up or queue.
    SprManager::SetTextureUser(nullptr);
}

void W9Client::Parts::UnbindDyingSprTextures(std::span<host::Texture* const> textures)
{
    lookup.Unbind(textures);
    queue.Unbind(textures);
}

void W9Client::Parts::RebuildTarget(bool bForce)
{
    target.CreateOrRecreateSceneRT(bForce);
    // Read after the target has been rebuilt, because its scale may have changed with it.
    queue.SetTargetScale(target.GetScale());
}

void W9Client::Parts::OnBeforeUpdate()
{
    // The exchange answers the old value, so the boost is asked for on the first update only, from
    // the thread that runs the updates.
    if (!std::exchange(bThreadBoosted, true))
        host::Device().BoostCurrentThread();
    // Opens the gate for one paint. If the paint timer fires three times in one long frame, the
    // first BeginPaintFrame finds false here and the other two find true and do nothing.
    bPaintedThisFrame = false;
}

W9Client::W9Client() : m_pParts(std::make_unique<Parts>(*this))
{
    g_W9Client = this;
    m_UiNode = AddLayer(*this, kWindowsZOrder);
    m_UiTopLoad = AddLayer(*this, kTopLoadZOrder);
    CreateChild<KFlagGuide>()->SetZOrder(kGuideZOrder);
    W9ClientUi::getInstance().initialize(m_UiTopLoad, kUiSurfaceZOrder);
    SprManager::getInstance();

    Schedule("UiPaintFrameUI", kPaintInterval, [this](float) { UiPaintFrameUI(); });
    Schedule("DrawScene", kPaintInterval, [this](float) { DrawScene(); });
    ScheduleUpdate();
}

W9Client::~W9Client()
{
    // A newer client may have taken the pointer over; destroying the older one must not clear it.
    if (g_W9Client == this)
        g_W9Client = nullptr;
    // Whatever shows the sprite manager's textures goes before it does.
    RemoveAllChildren();
    // Parts goes after the children, because attackRing is one of them yet lives inside Parts, and
    // before the manager, because its destructor still calls SetTextureUser.
    m_pParts.reset();
    SprManager::destroyInstance();
}

bool W9Client::BeginPaintFrame()
{
    // The test for the game comes first: out of the game the exchange is not reached, so a refused
    // call does not use up the frame's one paint.
    if (!m_bIsPlayerInGame || std::exchange(m_pParts->bPaintedThisFrame, true))
        return false;
    m_pParts->lookup.BeginPaint();
    m_pParts->queue.Clear();
    return true;
}

void W9Client::BeginSceneDrawing()
{
    m_pParts->meshes.ClearMeshSprites();
    m_pParts->worldText.BeginWorldTextFrame();
}

void W9Client::EndPaintFrame()
{
    // Composing asks the labels whether any is visible and draws them, so it comes before their
    // frame is closed.
    compositeSceneRenderTexture();
    m_pParts->worldText.EndWorldTextFrame();
    // At 18 paints a second this sets the frame interval again about once a second.
    if (++m_pParts->uPaints % kPaintsPerIntervalCheck == 0)
        host::Engine::Get().SetFrameInterval(kFrameInterval);
}

tagPOINT W9Client::TouchToScreen(host::Vec2 location)
{
    const host::Size view = SceneDesignSize();
    const host::Vec2 centre = host::Vec2(view.width, view.height) / 2;
    // The zoom works around the centre of the view, so the distance from there is divided. With a
    // 1280 by 720 view, zoom 2 and origin 0, a touch at (840, 460) becomes (740, 410), and the
    // flip of y then gives the screen point (740, 310).
    const host::Vec2 point = centre + (location - centre) / SceneZoom() - g_cOrigin;
    return {static_cast<int>(point.x), static_cast<int>(g_cVisibleSize.height - point.y)};
}

void W9Client::SetAgeBadgeVisible(bool bVisible)
{
    m_pParts->hud.SetAgeBadgeVisible(bVisible);
}

void W9Client::ShowAgeWarning()
{
    CreateChild<AgeWarning>()->SetZOrder(AgeWarning::kZOrder);
}

float W9Client::getRealFPS_Avg() const
{
    return m_pParts->presentRate.GetAverage();
}

void W9Client::onScreenResize()
{
    if (g_cVisibleSize.IsEmpty())
        return;
    m_pParts->RebuildTarget(false);
    m_UiNode->SetContentSize(g_cVisibleSize);
    m_UiTopLoad->SetContentSize(g_cVisibleSize);
    m_pParts->hud.FollowVisibleSize();
}

void W9Client::RecoverAfterGpuStall(std::string_view reason)
{
    const double now = host::SteadySeconds();
    // The first call passes because no time is stored yet, and a refused call does not move the
    // stored time. Of calls at 0, 3 and 5 seconds, the first and the last rebuild.
    if (m_pParts->lastRecovery && now - *m_pParts->lastRecovery < kSecondsBetweenRecoveries)
        return;
    m_pParts->lastRecovery = now;
    host::LogInfo("Rebuilding the scene's render textures ({})", reason);

    host::Engine::Get().Resume();
    host::Engine::Get().StartFrames();
    m_pParts->meshes.ReleaseRenderTextures();
    // Forced here, since onScreenResize below rebuilds without force and returns early while the
    // visible size is empty.
    m_pParts->RebuildTarget(true);
    onScreenResize();
    g_ScenePlace.RepresentShellReset();
}

void W9Client::CleanupOnExitGame()
{
    Parts& parts = *m_pParts;
    parts.queue.Reset();
    parts.target.ClearPicture();
    // DrawScene, which otherwise hides the ring, returns early once the player is out of the game.
    parts.attackRing.SetVisible(false);
    parts.textBitmaps.Clear();
    parts.worldText.Release();
    parts.notices.Clear();
    parts.meshes.FreeFiles();
    parts.hud.HideTexts();
    host::Engine::Get().SetFrameInterval(kFrameInterval);
}

void W9Client::Draw(host::Renderer& renderer, const host::Affine& /*nodeToWorld*/)
{
    // Counted here and not in EndPaintFrame, so the rate is that of the frames shown, not of the
    // paints.
    m_pParts->presentRate.CountFrame(host::SteadySeconds());
    m_pParts->hud.ShowPendingTexts();
    m_pParts->worldText.DrawOverlay(renderer);
}

void W9Client::OnUpdate(float seconds)
{
    m_pParts->queue.WarmSpritePoolStep();
    m_pParts->notices.Animate(seconds);
}

void W9Client::UiPaintFrameUI()
{
    if (!m_bIsPlayerInGame)
        return;
    // An entry idle for 1.9 seconds at one check stays until the next, so in an uncrowded cache a
    // text can outlive its last use by almost four seconds.
    if (const double now = host::SteadySeconds();
        now - m_pParts->lastTextCacheCleanup >= TEXT_CACHE_CLEANUP_INTERVAL_SECONDS) {
        m_pParts->textBitmaps.CleanupUnusedTextCache();
        m_pParts->lastTextCacheCleanup = now;
    }
    m_pParts->hud.Refresh(getRealFPS_Avg());
}

void W9Client::DrawScene()
{
    if (!m_bIsPlayerInGame)
        return;
    // ShowAttackRadius only ever shows the ring; this takes it away once aiming has ended.
    if (!m_IsControlingSkill)
        m_pParts->attackRing.SetVisible(false);
    m_pParts->target.ApplyZoom();
}

void W9Client::compositeSceneRenderTexture()
{
    Parts& parts = *m_pParts;
    host::RenderTexture* pTarget = parts.target.GetRenderTexture();
    // A paint with nothing in it, as between two maps, leaves the last picture up.
    if (!pTarget || !m_bIsPlayerInGame || (parts.queue.IsEmpty() && !parts.worldText.HasVisibleLabels()))
        return;

    host::Renderer& renderer = host::Renderer::Get();
    IQuadBatcher* pBatcher = &parts.batcher;
    // When the first batcher cannot begin, the simpler one draws the whole paint in its place. The
    // choice is made anew in each paint.
    if (!pBatcher->begin(renderer)) {
        pBatcher = &parts.fallbackBatcher;
        pBatcher->begin(renderer);
    }
    // Begin wipes the old picture, which is why the test for an empty paint has to come before it.
    pTarget->Begin(host::kTransparent);
    parts.queue.Draw(renderer, *pBatcher);
    // Drawn after the queue, so these labels lie over the sprites.
    parts.worldText.DrawIntoScene(renderer, parts.target.GetScale());
    pTarget->End();
}

/*
 * Sets the scene's globals to a known start for each test, adds a W9Client to the scene, and
 * undoes the connections afterwards. Tests store sprites with PutSprite, describe them to the
 * renderer with MakeUnit, and queue them inside the callback given to Paint. PaintUntilLoaded
 * repeats that until enough sprites are queued.
 */
#include "tests/support/SceneFixture.h"

#include "base/text/FixedField.h"
#include "scene/draw/SceneListeners.h"
#include "testbed/writer/SpriteWriter.h"

#include <thread>

SceneFixture::SceneFixture(int windowWidth, int windowHeight) : HostFixture(windowWidth, windowHeight)
{
    g_cVisibleSize = host::Engine::Get().GetVisibleSize();
    g_cOrigin = host::Engine::Get().GetVisibleOrigin();
    g_ZoomScene = 1;
    g_SceneView = {};
    g_NewGSChange = false;
    m_bIsPlayerInGame = true;
    Scene().CreateChild<W9Client>();
}

SceneFixture::~SceneFixture()
{
    m_bIsPlayerInGame = false;
    ConnectScenePlayer(nullptr);
    ConnectSceneWindows(nullptr);
    if (g_W9Client)
        g_W9Client->RemoveFromParent();
}

int SceneFixture::Paint(const std::function<void()>& draw)
{
    StepFrames();
    // When no frame can begin, draw is not called and the 0 reads as nothing queued, so
    // PaintUntilLoaded simply tries again.
    if (!g_W9Client->BeginPaintFrame())
        return 0;
    g_W9Client->BeginSceneDrawing();
    draw();
    const int sprites = g_W9Client->GetQueuedSpriteCount();
    g_W9Client->EndPaintFrame();
    return sprites;
}

void SceneFixture::PaintUntilLoaded(const std::function<void()>& draw, int sprites)
{
    using namespace std::chrono_literals;
    // Few enough frames that the game's clock stays short of any cache's ageing.
    constexpr int kMostPaints = 1000;
    // The count is a minimum: asked for 3, a paint that queues 5 also ends the wait. With 5 ms
    // between paints, giving up takes at least five seconds.
    for (int paints = 0; paints < kMostPaints; ++paints) {
        if (Paint(draw) >= sprites)
            return;
        std::this_thread::sleep_for(5ms);
    }
    ADD_FAILURE() << "fewer than " << sprites << " sprites were ever queued";
}

host::Color SceneFixture::ScreenPixel(const host::Image& screen, int x, int y)
{
    // The half aims at the pixel's middle: pixel 10 spans 10 to 11, so 10.5 stays clear of both
    // edges when converted.
    return PixelAt(screen, ScreenToScene(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
}

void SceneFixture::PutSprite(std::string_view name, int width, int height, const std::vector<host::Color>& frameColors)
{
    std::vector<testbed::Rgba> colors;
    for (const host::Color color : frameColors)
        colors.push_back({color.r, color.g, color.b, color.a});
    m_store.Put(name, testbed::WriteSolidSprite(width, height, colors));
}

KRUImage SceneFixture::MakeUnit(std::string_view name, int x, int y, int frame)
{
    KRUImage unit{};
    unit.oPosition = {x, y};
    unit.Color.Color_dw = 0xFFFFFFFF;
    unit.nType = ISI_T_SPR;
    unit.nISPosition = -1;
    // The field holds 16 bits, so frame must not exceed 32767.
    unit.nFrame = static_cast<int16_t>(frame);
    SetField(unit.szImage, name);
    return unit;
}

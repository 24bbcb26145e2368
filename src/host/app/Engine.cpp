/*
 * Drives the program frame by frame: Run measures the time, and Step reads events, updates, draws
 * and presents. The back of the scene stack is the scene that runs and is drawn, with the overlay
 * above it. The window's size is the source of the visible size, which in turn sizes the running
 * scene, the overlay and the projection. Callbacks may change scenes or close the engine in the
 * middle of a frame, so several steps hold references or look at the state again.
 */
#include "host/app/Engine.h"

#include "host/app/Clock.h"
#include "host/app/Scheduler.h"
#include "host/app/TaskQueue.h"
#include "host/app/Window.h"
#include "host/device/Log.h"
#include "host/input/Input.h"
#include "host/render/RenderTexture.h"
#include "host/render/Renderer.h"
#include "host/render/TextureCache.h"
#include "host/scene/ActionRunner.h"

#include <thread>

namespace host {

namespace {

/// After a longer stall, such as a suspended machine, the timers do not catch up on all of it.
constexpr float kLongestFrameSeconds = 5;

} // namespace

Engine::Engine()
{
    m_overlay.SetContentSize(m_visibleSize);
    m_overlay.SetRunning(true);
}

Engine::~Engine() = default;

Engine& Engine::Get()
{
    static Immortal<Engine> engine;
    return engine.value;
}

bool Engine::Open(const WindowConfig& config)
{
    if (IsOpen())
        return true;
    m_window = Window::Open(config);
    if (!m_window)
        return false;
    EmitEvent(event::kWindowOpened);
    // The window exists by now, so a failure has to go through Close, which leaves the engine
    // ready for another Open.
    if (!Renderer::Get().Open()) {
        LogError("cannot draw with this OpenGL ES driver");
        Close();
        return false;
    }
    AdoptWindowSize();
    return true;
}

void Engine::Close()
{
    // What may hold nodes or GL objects goes first, while the context still exists; the context
    // dies with the window.
    Input::Get().Clear();
    while (!m_scenes.empty())
        EndScene();
    m_overlay.RemoveAllChildren();
    ActionRunner::Get().Clear();
    Scheduler::Get().Clear();
    DropPostedTasks();
    TextureCache::Get().Clear();
    Renderer::Get().Close();
    m_window.reset();

    m_windowSize = m_visibleSize = kDesignSize;
    m_paused = m_framesStopped = false;
    m_drawing = true;
    // Otherwise a Run after the next Open would end before its first frame.
    m_quitRequested = false;
}

// ---- Loop

void Engine::Run()
{
    using Pacer = std::chrono::steady_clock;
    // The pace follows the real clock, not Clock.h, so a manual clock does not hold up the loop.
    Pacer::time_point nextFrame = Pacer::now();
    double lastTime = SteadySeconds();
    while (!m_quitRequested) {
        // The last time moves on in each round, also while paused or stopped, so that time is
        // never made up later.
        const double now = SteadySeconds();
        Step(std::min(static_cast<float>(now - std::exchange(lastTime, now)), kLongestFrameSeconds));

        const auto interval =
            std::chrono::duration_cast<Pacer::duration>(std::chrono::duration<float>(m_frameInterval));
        // A late frame does not cause a burst of short ones: due at 100 ms with an interval of 16
        // but done at 150, the next is due at 150, not 116.
        nextFrame = std::max(nextFrame + interval, Pacer::now());
        // A step that only continues the last frame's work starts its frame at once, and the pace from there. While
        // the frames are stopped or the engine is paused no posted task runs, so none may cut the wait short.
        if (m_framesStopped || m_paused)
            std::this_thread::sleep_until(nextFrame);
        else if (WaitForPromptTask(nextFrame))
            nextFrame = Pacer::now();
    }
}

void Engine::Step(float seconds)
{
    ReadEvents();
    if (m_framesStopped)
        return;
    m_deltaTime = m_paused ? 0 : seconds;
    if (!m_paused)
        Update(seconds);

    // Read after the update, which may have closed the engine.
    const bool drawing = m_drawing && IsOpen();
    if (drawing) {
        Renderer& renderer = Renderer::Get();
        renderer.PushTarget(0, static_cast<int>(m_windowSize.width), static_cast<int>(m_windowSize.height), {});
        DrawScenes();
        renderer.PopTarget();
        renderer.Submit();
    }
    EmitEvent(event::kAfterDraw);
    // A listener of the event above may have closed the engine, and the window with it.
    if (drawing && IsOpen())
        m_window->Present();
    ++m_frameCount;
}

void Engine::ReadEvents()
{
    if (!m_window)
        return;
    m_window->DispatchEvents();
    // The size is polled in each frame, as Window passes on no event for a resize.
    AdoptWindowSize();
}

void Engine::Update(float seconds)
{
    EmitEvent(event::kBeforeUpdate);
    ActionRunner::Get().Update(seconds);
    Scheduler::Get().Update(seconds);
    // Last, so that a task posted by an action or a timer of this frame still runs in it.
    RunPostedTasks();
}

void Engine::DrawScenes()
{
    Renderer& renderer = Renderer::Get();
    renderer.SetProjection(Renderer::FlatProjection(m_visibleSize));
    renderer.Clear(kBlack);
    if (Node* scene = GetScene()) {
        // Holds the scene in case something replaces it while it draws.
        const KeepAlive guard(scene);
        scene->Visit(renderer, {});
    }
    m_overlay.Visit(renderer, {});
}

// ---- Scenes

void Engine::RunScene(Node* scene)
{
    if (!scene || scene == GetScene())
        return;
    // The outgoing scene may hold the last reference to the new one.
    const KeepAlive guard(scene);
    EndScene();
    BeginScene(scene);
}

void Engine::PushScene(Node* scene)
{
    if (!scene || scene == GetScene())
        return;
    // Only stopped from running, without the StopSubtree of EndScene, so its timers survive the
    // wait.
    if (Node* below = GetScene())
        below->SetRunning(false);
    BeginScene(scene);
}

void Engine::PopScene()
{
    EndScene();
    if (Node* below = GetScene()) {
        // A resize reaches just the top scene, so this one may still have the size from before it
        // was covered.
        below->SetContentSize(m_visibleSize);
        below->SetRunning(true);
    }
}

void Engine::BeginScene(Node* scene)
{
    // On the stack and sized before it runs, so that code called on entering finds both in place.
    m_scenes.emplace_back(scene);
    scene->SetContentSize(m_visibleSize);
    scene->SetRunning(true);
}

void Engine::EndScene()
{
    const RefPtr<Node> scene = GetScene();
    if (!scene)
        return;
    scene->SetRunning(false);
    scene->StopSubtree();
    // Removed by value, not from the back, as the calls above may have changed the stack.
    std::erase(m_scenes, scene);
}

// ---- View

void Engine::SetWindowSize(int width, int height)
{
    if (!m_window)
        return;
    m_window->SetSize(width, height);
    AdoptWindowSize();
}

void Engine::AdoptWindowSize()
{
    const Size size = m_window->GetSize();
    if (std::exchange(m_windowSize, size) == size)
        return;
    // The width is fixed and the height rounded up to a whole unit: 1280 x 720 pixels give 1600 x
    // 900. Window::GetSize returns at least 1, so the division holds.
    m_visibleSize = {kDesignSize.width, std::ceil(kDesignSize.width * size.height / size.width)};
    m_overlay.SetContentSize(m_visibleSize);
    if (Node* scene = GetScene())
        scene->SetContentSize(m_visibleSize);
    // Sent last, so that listeners find the new sizes in place.
    EmitEvent(event::kResized);
}

Vec2 Engine::WindowToWorld(Vec2 pixel) const
{
    // Window y runs down and world y runs up. With 1280 x 720 pixels showing 1600 x 900 units,
    // pixel (640, 180) is the point (800, 675).
    return {pixel.x * m_visibleSize.width / m_windowSize.width,
            (m_windowSize.height - pixel.y) * m_visibleSize.height / m_windowSize.height};
}

Vec2 Engine::WorldToWindow(Vec2 point) const
{
    return {point.x * m_windowSize.width / m_visibleSize.width,
            m_windowSize.height - point.y * m_windowSize.height / m_visibleSize.height};
}

Image Engine::CaptureScreen()
{
    // Not from the window, whose pixels are undefined once they have been presented or while it is covered.
    const auto target = RenderTexture::Create(static_cast<int>(m_windowSize.width),
                                              static_cast<int>(m_windowSize.height), DepthStencil::Yes);
    if (!target)
        return {};
    target->Begin();
    DrawScenes();
    target->End();
    Image image = target->ReadPixels();
    // Blending may leave partial alpha in the target; the picture is to be opaque, as on the
    // screen.
    for (Color& pixel : image.pixels)
        pixel.a = 255;
    return image;
}

bool Engine::SaveScreenshot(const std::filesystem::path& path)
{
    return CaptureScreen().SavePng(path);
}

} // namespace host

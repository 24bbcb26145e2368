// The window, the frame loop and the stack of scenes. The thread that calls Open is the engine thread; only Quit
// may be called from another.
//
// A frame: input, event::kBeforeUpdate, actions, node updates, timers, posted tasks, drawing, event::kAfterDraw.
// The world is always as wide as the design size; its visible height follows the shape of the window.
#pragma once

#include "host/app/Events.h"
#include "host/app/Immortal.h"
#include "host/render/Image.h"
#include "host/scene/Node.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

inline constexpr Size kDesignSize{1600, 1200};

struct WindowConfig {
    std::string title = "ORVO";
    int width = 1280;
    int height = 720;
};

class Window;

class Engine {
public:
    /// Always there, open or not.
    static Engine& Get();

    /// Creates the window and its GL context. On failure logs one line that says why, and returns false.
    [[nodiscard]] bool Open(const WindowConfig& config);
    /// Drops the scenes, timers, listeners and cached textures, then the window.
    void Close();
    bool IsOpen() const { return m_window != nullptr; }

    // ---- Loop

    /// Runs frames, sleeping between them unless a prompt task waits (TaskQueue.h), until Quit or until the window is
    /// closed.
    void Run();
    void Quit() { m_quitRequested = true; }
    bool IsQuitRequested() const { return m_quitRequested; }
    /// One frame that stands for this much time. Also works with the engine closed, without input or drawing.
    void Step(float seconds);
    void SetFrameInterval(float seconds) { m_frameInterval = seconds; }
    float GetFrameInterval() const { return m_frameInterval; }
    /// The time that the present frame stands for.
    float GetDeltaTime() const { return m_deltaTime; }
    uint64_t GetFrameCount() const { return m_frameCount; }

    /// While paused, frames are drawn but nothing is updated. The time that passes is not caught up.
    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }
    bool IsPaused() const { return m_paused; }
    /// While stopped there are no frames at all; only the window's events are read.
    void StopFrames() { m_framesStopped = true; }
    void StartFrames() { m_framesStopped = false; }
    /// With drawing off, frames only update. For tests that step through much time.
    void SetDrawingEnabled(bool enabled) { m_drawing = enabled; }

    // ---- Scenes. Any node can be one; it is given the visible size. Changes take effect at once.

    /// Replaces the running scene.
    void RunScene(Node* scene);
    /// The scene below exits and waits, with its timers, until PopScene.
    void PushScene(Node* scene);
    void PopScene();
    Node* GetScene() const { return m_scenes.empty() ? nullptr : m_scenes.back().Get(); }
    /// Drawn above every scene and touched before it: the place for the host's own dialogs.
    Node& GetOverlay() { return m_overlay; }

    // ---- View

    /// In world units; the design size while the engine is closed.
    Size GetVisibleSize() const { return m_visibleSize; }
    /// The world is never cropped, so this is the origin.
    Vec2 GetVisibleOrigin() const { return {}; }
    /// In pixels.
    Size GetWindowSize() const { return m_windowSize; }
    void SetWindowSize(int width, int height);
    /// From pixels below the window's top-left corner, and back.
    Vec2 WindowToWorld(Vec2 pixel) const;
    Vec2 WorldToWindow(Vec2 point) const;

    /// Draws the present state, without updating it, and reads it back at the window's size.
    Image CaptureScreen();
    bool SaveScreenshot(const std::filesystem::path& path);

private:
    friend union Immortal<Engine>;

    Engine();
    ~Engine();

    void ReadEvents();
    void AdoptWindowSize();
    void Update(float seconds);
    void DrawScenes();
    void BeginScene(Node* scene);
    void EndScene();

    std::unique_ptr<Window> m_window;
    std::vector<RefPtr<Node>> m_scenes;
    Node m_overlay;
    Size m_windowSize = kDesignSize;
    Size m_visibleSize = kDesignSize;
    float m_frameInterval = 1.0f / 60;
    float m_deltaTime = 0;
    uint64_t m_frameCount = 0;
    bool m_paused = false;
    bool m_framesStopped = false;
    bool m_drawing = true;
    std::atomic<bool> m_quitRequested = false;
};

} // namespace host

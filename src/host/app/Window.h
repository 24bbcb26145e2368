// The SDL window, its GL context and its events. Internal to the host. Engine thread only.
#pragma once

#include "host/app/Engine.h"

struct SDL_Window;
union SDL_Event;

namespace host {

class Window {
public:
    /// Null, with the reason in the log, when there is no display or no OpenGL ES 2.
    static std::unique_ptr<Window> Open(const WindowConfig& config);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    Size GetSize() const;
    void SetSize(int width, int height);
    void Present();
    /// Hands the waiting events to Input, to the engine and to the listeners of named events.
    void DispatchEvents();
    /// Opens or closes the system's input method.
    static void SetTextInput(bool active);

private:
    Window() = default;

    void Dispatch(const SDL_Event& event);
    void DispatchWindowEvent(int what);
    void SetInBackground(bool inBackground);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_videoStarted = false;
    bool m_inBackground = false;
};

} // namespace host

/*
 * Owns the SDL window with its OpenGL ES context, and turns SDL's events into calls to Input and
 * Engine or into named events. Engine calls DispatchEvents once per frame, which empties SDL's
 * queue. Pointer positions pass through Engine::WindowToWorld, so Input receives world
 * coordinates. Minimising and the system's own background notices meet in one flag, which keeps
 * their events from repeating.
 */
#include "host/app/Window.h"

#include "host/device/Log.h"
#include "host/input/Input.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

namespace host {

namespace {

// Fingers are numbered from 1, so none is taken for the mouse.
constexpr int kMouseFinger = 0;

Key ToKey(SDL_Keycode code)
{
    switch (code) {
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    // SDL gives character keys the code of their character, so 'a' passes through as 97. Keys
    // without a character have codes far above SDLK_DELETE and need a case of their own.
    default: return code > 0 && code <= SDLK_DELETE ? static_cast<Key>(code) : Key::Unknown;
    }
}

void DispatchKey(const SDL_KeyboardEvent& key)
{
    // SDL reports a held key as further presses, and these are passed on like the first.
    Input::Get().DispatchKey({ToKey(key.keysym.sym), key.state == SDL_PRESSED, (key.keysym.mod & KMOD_SHIFT) != 0});
}

void DispatchMouse(TouchPhase phase, int x, int y)
{
    // Moves arrive here with or without a button held.
    Input::Get().DispatchTouch(phase, kMouseFinger, Engine::Get().WindowToWorld({x, y}));
}

void DispatchButton(TouchPhase phase, const SDL_MouseButtonEvent& button)
{
    if (button.button == SDL_BUTTON_LEFT)
        DispatchMouse(phase, button.x, button.y);
}

void DispatchFinger(TouchPhase phase, const SDL_TouchFingerEvent& finger)
{
    const Size window = Engine::Get().GetWindowSize();
    // The low 24 bits plus 1 give an id from 1 to 16777216, which fits an int.
    const int id = kMouseFinger + 1 + static_cast<int>(finger.fingerId & 0xFFFFFF);
    // SDL gives finger positions as fractions of the window: 0.5 across 1280 pixels is 640.
    Input::Get().DispatchTouch(phase, id,
                               Engine::Get().WindowToWorld({finger.x * window.width, finger.y * window.height}));
}

/// The driver never frees its tables; unloading it with the window would strand them, once for each window.
void KeepDriverLoaded()
{
    // Which libraries make up the driver differs from machine to machine, so all that are loaded stay.
    std::vector<std::string> libraries;
    // Without captures it converts to the C callback type, so the list travels through the user
    // pointer. Returning 0 continues the iteration.
    const auto collect = [](dl_phdr_info* library, size_t, void* names) {
        static_cast<std::vector<std::string>*>(names)->emplace_back(library->dlpi_name);
        return 0;
    };
    dl_iterate_phdr(collect, &libraries);
    // RTLD_NOLOAD loads nothing new and just finds the loaded library; RTLD_NODELETE then keeps it
    // loaded whatever is closed later.
    for (const std::string& library : libraries)
        dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

void RequestGlEs2()
{
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowConfig& config)
{
    // A finger must not arrive a second time as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");

    // Owned from the start, so that a failed return lets the destructor undo the steps that
    // worked.
    std::unique_ptr<Window> window(new Window);
    window->m_videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (window->m_videoStarted) {
        RequestGlEs2();
        window->m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            config.width, config.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    }
    if (window->m_window)
        window->m_context = SDL_GL_CreateContext(window->m_window);
    // One check covers the three steps, as a failed one skips those after it. The error is logged
    // before the destructor calls SDL again and may replace it.
    if (!window->m_context) {
        LogError("cannot open a window with OpenGL ES 2: {}", SDL_GetError());
        return nullptr;
    }
    // After the context is created, when the driver's libraries have been loaded.
    KeepDriverLoaded();
    // Asks for swaps that wait for the screen's refresh; a driver may refuse, and Engine::Run
    // keeps its own pace anyway.
    SDL_GL_SetSwapInterval(1);
    // SDL may start with text input on; here it stays off until SetTextInput.
    SDL_StopTextInput();
    return window;
}

Window::~Window()
{
    // In reverse order of creation, skipping what Open did not reach.
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size Window::GetSize() const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    // Never 0, because Engine divides by both sides.
    return {std::max(width, 1), std::max(height, 1)};
}

void Window::SetSize(int width, int height)
{
    SDL_SetWindowSize(m_window, width, height);
}

void Window::Present()
{
    SDL_GL_SwapWindow(m_window);
}

void Window::SetTextInput(bool active)
{
    // Without the video subsystem there is no text input to switch.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Window::DispatchEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Dispatch(event);
}

void Window::Dispatch(const SDL_Event& event)
{
    switch (event.type) {
    // Only sets a flag: the present frame is finished before Run ends.
    case SDL_QUIT: return Engine::Get().Quit();
    case SDL_WINDOWEVENT: return DispatchWindowEvent(event.window.event);
    case SDL_APP_DIDENTERBACKGROUND: return SetInBackground(true);
    case SDL_APP_WILLENTERFOREGROUND: return SetInBackground(false);
    case SDL_RENDER_DEVICE_RESET: return EmitEvent(event::kContextRecreated);
    case SDL_MOUSEBUTTONDOWN: return DispatchButton(TouchPhase::Began, event.button);
    case SDL_MOUSEBUTTONUP: return DispatchButton(TouchPhase::Ended, event.button);
    case SDL_MOUSEMOTION: return DispatchMouse(TouchPhase::Moved, event.motion.x, event.motion.y);
    case SDL_FINGERDOWN: return DispatchFinger(TouchPhase::Began, event.tfinger);
    case SDL_FINGERUP: return DispatchFinger(TouchPhase::Ended, event.tfinger);
    case SDL_FINGERMOTION: return DispatchFinger(TouchPhase::Moved, event.tfinger);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return DispatchKey(event.key);
    case SDL_TEXTINPUT: return Input::Get().DispatchText(event.text.text);
    default: return;
    }
}

void Window::DispatchWindowEvent(int what)
{
    // A minimised window can come back either restored or maximised, so both end the background
    // state.
    if (what == SDL_WINDOWEVENT_MINIMIZED)
        SetInBackground(true);
    else if (what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_MAXIMIZED)
        SetInBackground(false);
    else if (what == SDL_WINDOWEVENT_FOCUS_LOST)
        Input::Get().CancelTouches();
}

void Window::SetInBackground(bool inBackground)
{
    // Reports changes only: two notices in a row that the window is hidden give one event.
    if (std::exchange(m_inBackground, inBackground) != inBackground)
        EmitEvent(inBackground ? event::kEnterBackground : event::kEnterForeground);
}

} // namespace host

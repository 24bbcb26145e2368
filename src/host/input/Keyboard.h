// Hardware keys and typed text. Engine thread only.
#pragma once

#include <string_view>

namespace host {

/// A key that prints is the ASCII code of its unshifted character, such as `Key{'a'}`.
enum class Key : int {
    Unknown = 0,
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    Left = 256,
    Right,
    Up,
    Down,
    Home,
    End,
    Shift,
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool pressed = true;
    bool shift = false;
    /// A listener sets this to keep the event from the listeners after it.
    mutable bool stopped = false;
};

/// Emitted (see Events.h) with a `const KeyEvent*`, after the text receiver has had the key.
inline constexpr std::string_view kKeyEventName = "host.key";

/// What the system's input method types into; see Input::SetTextReceiver.
class ITextReceiver {
public:
    virtual ~ITextReceiver() = default;
    virtual void OnTextTyped(std::string_view utf8) = 0;
    virtual void OnKeyPressed(Key key) = 0;
    /// The input method has been closed or given to another receiver.
    virtual void OnTextFocusLost() = 0;
};

} // namespace host

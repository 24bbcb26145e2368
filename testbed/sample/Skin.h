/// The look that all sample windows share: dark lacquer with gilt edges.
#pragma once

#include "testbed/sample/Canvas.h"

namespace testbed::skin {

inline constexpr Ink kLacquer{0x222222};
inline constexpr Ink kCinnabar{0x8C2B1E};
inline constexpr Ink kGilt{0xD6A44A};
inline constexpr Ink kIvory{0xF4ECD8};

inline constexpr int kTitleHeight = 56;

enum class Look { Normal, Pressed, Disabled };

/// A framed window; with a title (UTF-8), its top kTitleHeight pixels are a title bar.
Canvas Panel(int width, int height, std::string_view title = {});
/// A sunken area for typed text, a list or an item.
Canvas Field(int width, int height);
Canvas Button(int width, int height, Look look, std::string_view label = {});
Canvas RoundButton(int size, Look look, std::string_view label = {});
Canvas CheckBox(int size, bool checked);

/// The frames normal, pressed and disabled.
std::vector<SpriteImage> ButtonFrames(int width, int height, std::string_view label = {});
std::vector<SpriteImage> RoundButtonFrames(int size, std::string_view label = {});

} // namespace testbed::skin

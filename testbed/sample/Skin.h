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

/// Where an item grid shows cell (column, row) of `box` pixels, from the grid's top left corner: the gap between
/// columns grows with their number, and rows are 4.5 pixels apart. The pictures behind the grids follow it, and the
/// grids' sizes in the schemes hold it.
Point GridCell(int column, int row, int columns, int box);
/// Sunken cells for such a grid, with its top left corner there.
Canvas& DrawGrid(Canvas& canvas, Point corner, int columns, int rows, int box);

/// The size of letters, at most `size`, at which UTF-8 text leaves `margin` pixels free on each side of a box `width`
/// wide: a label never fills its box from edge to edge.
double FittingSize(const Canvas& canvas, std::string_view text, double size, double width, double margin = 8);

/// The frames normal, pressed and disabled.
std::vector<SpriteImage> ButtonFrames(int width, int height, std::string_view label = {});
std::vector<SpriteImage> RoundButtonFrames(int size, std::string_view label = {});

} // namespace testbed::skin

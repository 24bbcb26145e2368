#include "testbed/sample/Skin.h"

#include <algorithm>

namespace testbed::skin {
namespace {

constexpr Ink kOutline{0x111111};

/// A line break in the text starts a second line below the first; the two are centred together.
void Letter(Canvas& canvas, std::string_view text, Point centre, double size, Ink ink)
{
    const size_t lineBreak = text.find('\n');
    if (lineBreak != std::string_view::npos) {
        const Point half(0, size * 0.55);
        Letter(canvas, text.substr(0, lineBreak), centre - half, size, ink);
        Letter(canvas, text.substr(lineBreak + 1), centre + half, size, ink);
        return;
    }
    canvas.Text(text, centre, size).Stroke(kOutline, 3).Fill(ink).Stroke(ink, 0.5);
}

/// Paints the present shape as a button's face. The pressed face is also what a check button, a chosen tab or a mode
/// shows for as long as it is on: it is lit in gilt, so that the state shows at a glance and not by a shade.
Canvas Face(Canvas canvas, Point size, Look look, std::string_view label, double labelSize)
{
    const bool pressed = look == Look::Pressed;
    const Ink face = look == Look::Disabled ? Ink(0x555555) : pressed ? kGilt : kCinnabar;
    const Ink edge = look == Look::Disabled ? Ink(0x888888) : pressed ? kIvory : kGilt;
    canvas.Fill(Linear({}, {0, size.y}, face.Shaded(pressed ? 1.05 : 1.1), face.Shaded(pressed ? 0.6 : 0.65)));
    canvas.Stroke(kOutline, 4).Stroke(edge, pressed ? 3 : 2);
    Letter(canvas, label, size * 0.5, labelSize, look == Look::Disabled ? edge : kIvory);
    return canvas;
}

template <typename Draw>
std::vector<SpriteImage> EachLook(Draw draw)
{
    return {draw(Look::Normal).ToImage(), draw(Look::Pressed).ToImage(), draw(Look::Disabled).ToImage()};
}

} // namespace

Canvas Panel(int width, int height, std::string_view title)
{
    const Point size(width, height);
    Canvas canvas(width, height);
    canvas.RoundRect({3, 3}, size - Point(6, 6), 12).Fill(kLacquer.Faded(0.95));
    if (!title.empty()) {
        canvas.Save().Clip().Rect({}, Point(width, kTitleHeight));
        canvas.Fill(Linear({}, {0, kTitleHeight}, kCinnabar, kCinnabar.Shaded(0.6))).Stroke(kGilt, 2).Restore();
        Letter(canvas, title, Point(width, kTitleHeight + 4) * 0.5, 28, kIvory);
    }
    canvas.RoundRect({3, 3}, size - Point(6, 6), 12).Stroke(kOutline, 6).Stroke(kGilt, 2.5);
    for (const auto& [corner, inward] : {std::pair(Point(11, height - 11), 1), {Point(width - 11, height - 11), -1}})
        canvas.Line({corner - Point(0, 16), corner, corner + Point(16 * inward, 0)}).Stroke(kGilt.Faded(0.7), 2);
    return canvas;
}

Canvas Field(int width, int height)
{
    Canvas canvas(width, height);
    canvas.RoundRect({1, 1}, Point(width - 2, height - 2), 6).Fill(kOutline).Stroke(kGilt.Shaded(0.55), 1.5);
    return canvas;
}

Point GridCell(int column, int row, int columns, int box)
{
    return {column * (box + columns - 0.5), row * (box + 4.5)};
}

Canvas& DrawGrid(Canvas& canvas, Point corner, int columns, int rows, int box)
{
    const SpriteImage cell = Field(box, box).ToImage();
    for (int i = 0; i < columns * rows; ++i)
        canvas.Draw(cell, corner + GridCell(i % columns, i / columns, columns, box));
    return canvas;
}

double FittingSize(const Canvas& canvas, std::string_view text, double size, double width, double margin)
{
    double widest = 0;
    for (size_t begin = 0; begin <= text.size();) {
        const size_t end = std::min(text.find('\n', begin), text.size());
        widest = std::max(widest, canvas.TextWidth(text.substr(begin, end - begin), size));
        begin = end + 1;
    }
    const double room = width - 2 * margin;
    return widest > room ? size * room / widest : size;
}

Canvas Button(int width, int height, Look look, std::string_view label)
{
    Canvas canvas(width, height);
    canvas.RoundRect({2, 2}, Point(width - 4, height - 4), 9);
    // A long label gets smaller letters, so that it keeps a margin inside the frame on each side.
    const double size = label.empty() ? 0 : FittingSize(canvas, label, std::min(height * 0.44, 28.0), width);
    return Face(std::move(canvas), Point(width, height), look, label, size);
}

Canvas RoundButton(int size, Look look, std::string_view label)
{
    Canvas canvas(size, size);
    canvas.Circle(Point(size, size) * 0.5, size / 2.0 - 2);
    // Two words that would not fit across the circle go on two lines; a long single word gets smaller letters, so
    // that it stays inside the circle: a letter is about half as wide as high.
    constexpr size_t kOneLine = 7;
    const size_t space = label.find(' ');
    if (label.size() > kOneLine && space != std::string_view::npos) {
        // The two lines stand within the square that the circle holds, a little in from its sides.
        const std::string lines = std::string(label.substr(0, space)) + '\n' + std::string(label.substr(space + 1));
        // Measured before the canvas moves into the face: the order in which a call's arguments are made is the
        // compiler's, and clang makes them from the left.
        const double fitting = FittingSize(canvas, lines, size * 0.22, size * 0.7, size * 0.04);
        return Face(std::move(canvas), Point(size, size), look, lines, fitting);
    }
    const auto letters = static_cast<double>(std::ranges::count_if(label, [](char c) { return (c & 0xC0) != 0x80; }));
    const double fitting = letters > 0 ? size * 0.8 / (0.55 * letters) : size;
    return Face(std::move(canvas), Point(size, size), look, label,
                std::min(size * (label.size() > 3 ? 0.22 : 0.42), fitting));
}

Canvas CheckBox(int size, bool checked)
{
    Canvas canvas = Field(size, size);
    if (checked)
        canvas.Scale(size, size).Line({{0.24, 0.52}, {0.43, 0.72}, {0.77, 0.28}}).Stroke(kGilt.Shaded(1.3), 0.11);
    return canvas;
}

std::vector<SpriteImage> ButtonFrames(int width, int height, std::string_view label)
{
    return EachLook([&](Look look) { return Button(width, height, look, label); });
}

std::vector<SpriteImage> RoundButtonFrames(int size, std::string_view label)
{
    return EachLook([&](Look look) { return RoundButton(size, look, label); });
}

} // namespace testbed::skin

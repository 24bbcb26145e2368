/*
 * Draws vector shapes, text and other sprites with cairo onto an ARGB32 image held in memory. A
 * shape call replaces cairo's current path, and Fill, Stroke and Clip keep that path so that they
 * can be chained. Text and Draw also gather labels, whose boxes are converted to canvas pixels at
 * once, so later transforms don't affect them. Colours cross between the straight RGBA of a
 * SpriteImage and cairo's premultiplied pixels in Draw and, the other way, in ToImage.
 */
#include "testbed/sample/Canvas.h"

#include <cairo-ft.h>
#include <cairo.h>

#include <algorithm>
#include <mutex>
#include <numbers>

namespace testbed {
namespace {

using std::numbers::pi;
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The surface starts out fully transparent. The pointer owns one reference, which is not
// necessarily the last.
Surface NewSurface(int width, int height)
{
    return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy};
}

// Shift 16 picks red, 8 green and 0 blue: 0x804020 with 16 gives 128 / 255, about 0.5.
double Channel(Ink ink, int shift)
{
    return (ink.rgb >> shift & 0xFF) / 255.0;
}

/// The font lives as long as the program, like the glyphs that cairo caches from it.
cairo_font_face_t* FontFace()
{
    // Set up once, on first use, even if threads race for it. If the function throws, nothing is
    // kept and the next call tries again.
    static cairo_font_face_t* const font = [] {
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        if (FT_Init_FreeType(&library) || FT_New_Face(library, ORVO_FONT_FILE, 0, &face))
            throw std::runtime_error("cannot read " ORVO_FONT_FILE);
        // Without hinting the outlines are not snapped to the pixel grid.
        return cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    }();
    return font;
}

// Cairo knows only cubic curves, so each control point goes two thirds of the way to the quadratic
// one: from (0, 0) by (3, 3) to (6, 0) gives (2, 2) and (4, 2). On an empty path the line acts as
// a move; otherwise it joins the curve to what precedes it.
void QuadraticTo(cairo_t* cairo, Point from, Point control, Point to)
{
    const Point a = from + (control - from) * (2.0 / 3);
    const Point b = to + (control - to) * (2.0 / 3);
    cairo_line_to(cairo, from.x, from.y);
    cairo_curve_to(cairo, a.x, a.y, b.x, b.y, to.x, to.y);
}

Brush Gradient(Brush::Kind kind, Point from, Point to, Ink first, Ink second)
{
    Brush brush(first);
    brush.kind = kind;
    brush.second = second;
    brush.from = from;
    brush.to = to;
    return brush;
}

/// A box of the user's space as the canvas's pixels hold it.
PaintedLabel OnCanvas(cairo_t* cairo, PaintedLabel label)
{
    // All four corners are needed: under a rotation any of them may become the outermost. The
    // result is the upright box around the turned one.
    double xs[] = {label.left, label.right, label.left, label.right};
    double ys[] = {label.top, label.top, label.bottom, label.bottom};
    for (int i = 0; i < 4; ++i)
        cairo_user_to_device(cairo, &xs[i], &ys[i]);
    label.left = *std::ranges::min_element(xs);
    label.right = *std::ranges::max_element(xs);
    label.top = *std::ranges::min_element(ys);
    label.bottom = *std::ranges::max_element(ys);
    return label;
}

} // namespace

Ink Ink::Shaded(double light) const
{
    uint32_t shaded = 0;
    for (const int shift : {0, 8, 16}) {
        const double channel = Channel(*this, shift);
        // For a channel of 128, light 0.5 gives 64 and light 1.5 gives 191, halfway to white. The
        // clamp below keeps a light outside 0 to 2 from spilling into the neighbouring channel.
        const double level = light <= 1 ? channel * light : channel + (1 - channel) * (light - 1);
        shaded |= static_cast<uint32_t>(std::clamp(level, 0.0, 1.0) * 255) << shift;
    }
    return {shaded, alpha};
}

Brush Linear(Point from, Point to, Ink first, Ink second)
{
    return Gradient(Brush::Kind::Linear, from, to, first, second);
}

Brush Radial(Point centre, double radius, Ink inner, Ink outer)
{
    // The radius travels as the distance between the two points in x; Use takes it back out as
    // to.x - from.x.
    return Gradient(Brush::Kind::Radial, centre, centre + Point(radius, 0), inner, outer);
}

// The context takes its own reference to the surface, so the image outlives the temporary pointer
// and goes away with the context.
Canvas::Canvas(int width, int height) : m_pCairo(cairo_create(NewSurface(width, height).get()), cairo_destroy)
{
    cairo_set_line_cap(m_pCairo.get(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m_pCairo.get(), CAIRO_LINE_JOIN_ROUND);
}

Canvas& Canvas::Rect(Point corner, Point size)
{
    cairo_new_path(m_pCairo.get());
    cairo_rectangle(m_pCairo.get(), corner.x, corner.y, size.x, size.y);
    return *this;
}

Canvas& Canvas::RoundRect(Point corner, Point size, double radius)
{
    // The centres of the corner arcs: corner (2, 2), size (60, 28) and radius 6 give (8, 8) and
    // (56, 24). The radius must not exceed half the shorter side, or the two would pass each
    // other.
    const Point low = corner + Point(radius, radius);
    const Point high = corner + size - Point(radius, radius);
    cairo_new_path(m_pCairo.get());
    double angle = 0;
    // Starts at the lower right, where angle 0 to a quarter turn runs from the right side to the
    // bottom, y being down. The order of the centres has to match the growing angle; cairo_arc
    // itself draws the straight sides between the arcs.
    for (const Point centre : {high, Point(low.x, high.y), low, Point(high.x, low.y)}) {
        cairo_arc(m_pCairo.get(), centre.x, centre.y, radius, angle, angle + pi / 2);
        angle += pi / 2;
    }
    cairo_close_path(m_pCairo.get());
    return *this;
}

Canvas& Canvas::Ellipse(Point centre, Point radii)
{
    // A scale of zero has no inverse and would put the context into an error state that stops all
    // further drawing, so flat ellipses keep a sliver.
    constexpr double kThinnest = 0.01;
    // A unit circle, stretched by the transform. The path survives Restore, so a later Stroke
    // draws with an even width rather than a stretched one.
    Save().Translate(centre).Scale(std::max(radii.x, kThinnest), std::max(radii.y, kThinnest)).Arc({}, 1, 0, 2 * pi);
    cairo_close_path(m_pCairo.get());
    return Restore();
}

Canvas& Canvas::Arc(Point centre, double radius, double from, double to)
{
    cairo_new_path(m_pCairo.get());
    cairo_arc(m_pCairo.get(), centre.x, centre.y, radius, from, to);
    return *this;
}

Canvas& Canvas::Polygon(const std::vector<Point>& corners)
{
    Line(corners);
    cairo_close_path(m_pCairo.get());
    return *this;
}

Canvas& Canvas::Line(const std::vector<Point>& points)
{
    cairo_new_path(m_pCairo.get());
    // The first line_to on an empty path only sets the starting point. No points leave an empty
    // shape.
    for (const Point point : points)
        cairo_line_to(m_pCairo.get(), point.x, point.y);
    return *this;
}

Canvas& Canvas::Curve(Point from, Point control, Point to)
{
    cairo_new_path(m_pCairo.get());
    QuadraticTo(m_pCairo.get(), from, control, to);
    return *this;
}

Canvas& Canvas::Blob(const std::vector<Point>& corners)
{
    cairo_new_path(m_pCairo.get());
    // Wraps around, since the last turns of the loop ask for corners past the end. With no corners
    // the loop doesn't run, so nothing is divided by zero. For the square (0, 0), (10, 0), (10,
    // 10), (0, 10) the first curve goes from (5, 0) by (10, 0) to (10, 5).
    const auto corner = [&](size_t i) { return corners[i % corners.size()]; };
    for (size_t i = 1; i <= corners.size(); ++i)
        QuadraticTo(m_pCairo.get(), (corner(i - 1) + corner(i)) * 0.5, corner(i), (corner(i) + corner(i + 1)) * 0.5);
    cairo_close_path(m_pCairo.get());
    return *this;
}

Canvas& Canvas::Text(std::string_view text, Point centre, double size)
{
    cairo_t* cairo = m_pCairo.get();
    // A string_view need not end in a zero byte, which cairo's text functions rely on.
    const std::string terminated(text);
    cairo_set_font_face(cairo, FontFace());
    cairo_set_font_size(cairo, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, terminated.c_str(), &extents);
    cairo_new_path(cairo);
    // The baseline does not depend on the letters, so that labels side by side line up.
    cairo_move_to(cairo, centre.x - extents.x_advance / 2, centre.y + size * 0.36);
    cairo_text_path(cairo, terminated.c_str());
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_path_extents(cairo, &x1, &y1, &x2, &y2);
    // Blank text has an outline without area and leaves no label. The label is recorded here,
    // whether or not the outline is painted afterwards.
    if (x2 > x1 && y2 > y1)
        m_Labels.push_back(OnCanvas(cairo, {terminated, x1, y1, x2, y2}));
    return *this;
}

double Canvas::TextWidth(std::string_view text, double size) const
{
    cairo_t* cairo = m_pCairo.get();
    const std::string terminated(text);
    // Keeps the caller's font and size untouched by the measuring.
    cairo_save(cairo);
    cairo_set_font_face(cairo, FontFace());
    cairo_set_font_size(cairo, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, terminated.c_str(), &extents);
    cairo_restore(cairo);
    return extents.x_advance;
}

void Canvas::Use(const Brush& brush)
{
    // Bound by position, so the names must follow the order in which Brush declares its members.
    const auto& [kind, first, second, from, to] = brush;
    if (kind == Brush::Kind::Solid)
        return cairo_set_source_rgba(m_pCairo.get(), Channel(first, 16), Channel(first, 8), Channel(first, 0),
                                     first.alpha);
    cairo_pattern_t* pattern = kind == Brush::Kind::Linear
                                   ? cairo_pattern_create_linear(from.x, from.y, to.x, to.y)
                                   : cairo_pattern_create_radial(from.x, from.y, 0, from.x, from.y, to.x - from.x);
    for (const auto& [stop, ink] : {std::pair(0.0, first), std::pair(1.0, second)})
        cairo_pattern_add_color_stop_rgba(pattern, stop, Channel(ink, 16), Channel(ink, 8), Channel(ink, 0), ink.alpha);
    // Cairo takes a reference of its own, so the pattern can be released right away. It also ties
    // the gradient to the transform in force now, so its points use the same coordinates as shapes
    // drawn under that transform.
    cairo_set_source(m_pCairo.get(), pattern);
    cairo_pattern_destroy(pattern);
}

Canvas& Canvas::Fill(const Brush& brush)
{
    Use(brush);
    cairo_fill_preserve(m_pCairo.get());
    return *this;
}

Canvas& Canvas::Stroke(const Brush& brush, double width)
{
    Use(brush);
    // Measured in the current user space, so a Scale in force widens the line too.
    cairo_set_line_width(m_pCairo.get(), width);
    cairo_stroke_preserve(m_pCairo.get());
    return *this;
}

Canvas& Canvas::Clip()
{
    // Intersects with the clip already set; a clip can only shrink until Restore.
    cairo_clip_preserve(m_pCairo.get());
    return *this;
}

Canvas& Canvas::Paint(const Brush& brush)
{
    Use(brush);
    // Covers the whole clip region and ignores the current shape.
    cairo_paint(m_pCairo.get());
    return *this;
}

Canvas& Canvas::Draw(const SpriteImage& image, Point corner)
{
    // Cairo's pixels are blue, green, red and alpha, premultiplied.
    const Surface surface = NewSurface(image.width, image.height);
    uint8_t* out = cairo_image_surface_get_data(surface.get());
    for (const uint8_t* in = image.rgba.data(), *end = in + image.rgba.size(); in != end; in += 4, out += 4) {
        // Premultiplies and swaps red with blue: 200 at alpha 128 is stored as 100. ToImage turns
        // that back into 199, so a round trip may lose a little.
        for (int channel = 0; channel < 3; ++channel)
            out[2 - channel] = static_cast<uint8_t>(in[channel] * in[3] / 255);
        out[3] = in[3];
    }
    // The pixels were written without cairo's knowledge; this makes it drop anything it holds
    // about the old contents.
    cairo_surface_mark_dirty(surface.get());
    cairo_set_source_surface(m_pCairo.get(), surface.get(), corner.x + image.offsetX, corner.y + image.offsetY);
    cairo_paint(m_pCairo.get());
    for (const PaintedLabel& label : image.labels) {
        m_Labels.push_back(OnCanvas(m_pCairo.get(), {label.text, corner.x + label.left, corner.y + label.top,
                                                     corner.x + label.right, corner.y + label.bottom}));
    }
    return *this;
}

Canvas& Canvas::Save()
{
    cairo_save(m_pCairo.get());
    return *this;
}

Canvas& Canvas::Restore()
{
    // The path and the labels are not part of the saved state. Each Restore needs its Save, as an
    // unmatched one puts the context into an error state.
    cairo_restore(m_pCairo.get());
    return *this;
}

Canvas& Canvas::Translate(Point offset)
{
    cairo_translate(m_pCairo.get(), offset.x, offset.y);
    return *this;
}

Canvas& Canvas::Rotate(double radians)
{
    cairo_rotate(m_pCairo.get(), radians);
    return *this;
}

Canvas& Canvas::Scale(double x, double y)
{
    cairo_scale(m_pCairo.get(), x, y);
    return *this;
}

SpriteImage Canvas::ToImage() const
{
    cairo_surface_t* surface = cairo_get_target(m_pCairo.get());
    // Completes pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    SpriteImage image{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    image.labels = m_Labels;
    // Starting with a size_t keeps the product from being computed in int, where a huge picture
    // could overflow.
    image.rgba.resize(size_t{4} * image.width * image.height);
    const uint8_t* in = cairo_image_surface_get_data(surface);
    for (uint8_t *out = image.rgba.data(), *end = out + image.rgba.size(); out != end; in += 4, out += 4) {
        // Fully transparent pixels skip the division by zero and keep the zeros that resize wrote.
        for (int channel = 0; channel < 3 && in[3] != 0; ++channel)
            out[channel] = static_cast<uint8_t>(in[2 - channel] * 255 / in[3]);
        out[3] = in[3];
    }
    return image;
}

Bytes Canvas::ToPng() const
{
    Bytes png;
    // Cairo hands over the file in pieces, hence the appending. Without captures the lambda
    // converts to the plain function pointer that cairo wants, and the target comes in through the
    // closure.
    const auto append = [](void* closure, const unsigned char* data, unsigned size) {
        auto& bytes = *static_cast<Bytes*>(closure);
        bytes.insert(bytes.end(), data, data + size);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_write_to_png_stream(cairo_get_target(m_pCairo.get()), append, &png);
    return png;
}

} // namespace testbed

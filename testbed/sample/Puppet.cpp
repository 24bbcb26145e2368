/*
 * Renders figures of tapered capsules into shaded, outlined sprite frames in software. A Stage
 * projects each capsule for one direction, fills its pixels against a nearness buffer, then crops
 * the touched box and draws edges where the nearness jumps. The buffer outlives a shot while the
 * colours do not, so the layers of a frame have to be shot from one Stage, in the order they
 * stack. Shadows are drawn apart on a Canvas and placed by the same foot point.
 */
#include "testbed/sample/Puppet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace testbed {
namespace {

constexpr int kWidth = 152;
constexpr int kHeight = 152;
constexpr int kFootX = kWidth / 2;
constexpr int kFootY = 118;
/// The camera looks down by 30 degrees.
constexpr double kGroundShare = 0.5;
constexpr double kHeightShare = 0.866;
// Has to lie below the nearness of whatever is drawn, since a surface shows only where it is
// nearer than the stored value.
constexpr float kNothing = -1000;
/// A surface so much nearer than its neighbour gets an outline.
constexpr float kEdgeDepth = 5;
// Every drawn pixel carries this, so even a black one is nonzero and Outline can read 0 as not
// drawn in this shot.
constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kOutline = 0xD8201418;

double Heading(int direction)
{
    return direction * 2 * std::numbers::pi / kFigureDirections;
}

} // namespace

Joint Joint::Pitched(double angle) const
{
    return {right, ahead * std::cos(angle) + up * std::sin(angle), up * std::cos(angle) - ahead * std::sin(angle)};
}

Joint Joint::Rolled(double angle) const
{
    return {right * std::cos(angle) + up * std::sin(angle), ahead, up * std::cos(angle) - right * std::sin(angle)};
}

Joint Swing(double angle, double length)
{
    return {0, std::sin(angle) * length, -std::cos(angle) * length};
}

Stage::Stage(int direction) : m_Sin(std::sin(Heading(direction))), m_Cos(std::cos(Heading(direction)))
{
    static const std::vector<float> kEmpty(kWidth * kHeight, kNothing);
    m_Nearness = kEmpty;
}

SpriteHeader Stage::Header()
{
    return {.width = kWidth, .height = kHeight, .centerX = kFootX, .centerY = kFootY, .directions = kFigureDirections};
}

SpriteImage Stage::Shoot(const Puppet& puppet)
{
    uint32_t colors[kWidth * kHeight] = {};
    // Needs at least one capsule. Starting from the first one's box keeps the crop tight.
    Box all = BoxAround(puppet.capsules.front());
    for (const Capsule& capsule : puppet.capsules) {
        Rasterize(capsule, colors);
        const Box box = BoxAround(capsule);
        all = {std::min(all.left, box.left), std::min(all.top, box.top), std::max(all.right, box.right),
               std::max(all.bottom, box.bottom)};
    }
    return Outline(colors, all);
}

std::pair<int, int> Stage::Rows(const Puppet& puppet) const
{
    std::pair<int, int> rows{kHeight, 0};
    for (const Capsule& capsule : puppet.capsules) {
        const Box box = BoxAround(capsule);
        rows = {std::min(rows.first, box.top), std::max(rows.second, box.bottom)};
    }
    return {rows.first - kFootY, rows.second - kFootY};
}

Stage::Dot Stage::Project(Joint joint) const
{
    // At direction 0, a joint 10 ahead lands 5 rows below the foot with nearness 8.66; one 100 up
    // lands 86.6 rows above it with nearness 50.
    const double towardsViewer = joint.ahead * m_Cos - joint.right * m_Sin;
    return {kFootX - joint.ahead * m_Sin - joint.right * m_Cos,
            kFootY + towardsViewer * kGroundShare - joint.up * kHeightShare,
            towardsViewer * kHeightShare + joint.up * kGroundShare};
}

/// With room for the outline, and never on the stage's border.
Stage::Box Stage::BoxAround(const Capsule& capsule) const
{
    const Dot a = Project(capsule.from);
    const Dot b = Project(capsule.to);
    // The right and bottom are exclusive, so the pixels visited run from 1 to size - 2 and Outline
    // can read all four neighbours without a bounds check. A capsule wholly off the stage gets an
    // empty box.
    const auto inside = [](double value, int size) { return std::clamp(static_cast<int>(value), 1, size - 1); };
    const double ra = capsule.fromRadius;
    const double rb = capsule.toRadius;
    return {inside(std::min(a.x - ra, b.x - rb) - 1, kWidth), inside(std::min(a.y - ra, b.y - rb) - 1, kHeight),
            inside(std::max(a.x + ra, b.x + rb) + 2, kWidth), inside(std::max(a.y + ra, b.y + rb) + 2, kHeight)};
}

// This loop and the next call nothing but sqrt, so that the sample is made quickly in an unoptimised build too.
void Stage::Rasterize(const Capsule& capsule, uint32_t* colors)
{
    const Dot a = Project(capsule.from);
    const Dot b = Project(capsule.to);
    // The nudge keeps the length from being zero for a Ball, whose ends coincide.
    const Dot axis{b.x - a.x + 1e-3, b.y - a.y, b.nearness - a.nearness};
    const double length = std::hypot(axis.x, axis.y);
    // The sine of the limb's tilt towards the viewer. It shifts the chosen ball from the pixel's
    // foot on the axis to the nearer end: at radius 5, 3 pixels off the axis and slope 0.6, by 0.6
    // * 4 = 2.4 pixels. This is exact for equal radii; a tapered limb uses its widest.
    const double slope = axis.nearness / std::hypot(length, axis.nearness);
    const double widest = std::max(capsule.fromRadius, capsule.toRadius);
    const Ink ink(capsule.rgb);
    const uint32_t shades[] = {ink.Shaded(0.62).rgb, ink.Shaded(0.8).rgb, ink.rgb, ink.Shaded(1.12).rgb};

    const Box box = BoxAround(capsule);
    float* nearness = m_Nearness.data();
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const double px = x + 0.5 - a.x;
            const double py = y + 0.5 - a.y;
            const double across = (px * axis.y - py * axis.x) / length;
            if (across * across >= widest * widest)
                continue;
            // The capsule is a row of balls; find the one that bulges out the most here.
            double t =
                ((px * axis.x + py * axis.y) / length + slope * std::sqrt(widest * widest - across * across)) / length;
            // Past either end the end ball itself is taken, which rounds the caps.
            t = t < 0 ? 0 : t > 1 ? 1 : t;
            const double radius = capsule.fromRadius + (capsule.toRadius - capsule.fromRadius) * t;
            const double dx = px - axis.x * t;
            const double dy = py - axis.y * t;
            const double bulgeSquared = radius * radius - dx * dx - dy * dy;
            const double bulge = bulgeSquared > 0 ? std::sqrt(bulgeSquared) : 0;
            const double near = a.nearness + axis.nearness * t + bulge;
            // On a tie the surface drawn first stays, also one from an earlier shot.
            if (bulge == 0 || near <= nearness[y * kWidth + x])
                continue;
            const double light = (0.66 * bulge - 0.45 * dx - 0.6 * dy) / radius;
            nearness[y * kWidth + x] = static_cast<float>(near);
            // The light comes from the upper left in front, and each threshold passed picks the
            // next brighter shade. A ball's centre gets 0.66, passes two and shows the plain
            // colour.
            colors[y * kWidth + x] = kOpaque | shades[(light > 0.05) + (light > 0.45) + (light > 0.9)];
        }
    }
}

SpriteImage Stage::Outline(const uint32_t* colors, Box box) const
{
    SpriteImage image{box.right - box.left, box.bottom - box.top, {}, box.left, box.top};
    image.rgba.resize(size_t{4} * image.width * image.height);
    const float* nearness = m_Nearness.data();
    uint8_t* out = image.rgba.data();
    for (int y = box.top; y < box.bottom; ++y) {
        for (int at = y * kWidth + box.left; at < y * kWidth + box.right; ++at, out += 4) {
            uint32_t color = colors[at];
            const float edge = nearness[at] + kEdgeDepth;
            // The neighbour must belong to this shot, so earlier layers cast no outline here. An
            // empty pixel beside the figure takes the outline colour; a drawn one behind a nearer
            // limb has its channels halved, 0xC08040 becoming 0x604020.
            if ((colors[at - 1] && nearness[at - 1] > edge) || (colors[at + 1] && nearness[at + 1] > edge) ||
                (colors[at - kWidth] && nearness[at - kWidth] > edge) ||
                (colors[at + kWidth] && nearness[at + kWidth] > edge))
                color = color ? kOpaque | (color >> 1 & 0x7F7F7F) : kOutline;
            out[0] = static_cast<uint8_t>(color >> 16);
            out[1] = static_cast<uint8_t>(color >> 8);
            out[2] = static_cast<uint8_t>(color);
            out[3] = static_cast<uint8_t>(color >> 24);
        }
    }
    return image;
}

std::vector<SpriteImage> ShadowFrames(double length, double width, int frames)
{
    std::vector<SpriteImage> sheet;
    // Sized by the length alone, so the width must not exceed it.
    const int side = static_cast<int>(length) + 2;
    for (int direction = 0; direction < kFigureDirections; ++direction) {
        Canvas canvas(side, side / 2);
        canvas.Translate(Point(side / 2.0, side / 4.0)).Scale(1, kGroundShare).Rotate(Heading(direction));
        SpriteImage image = canvas.Ellipse({}, {width / 2, length / 2}).Fill(Ink(0, 0.3)).ToImage();
        image.offsetX = kFootX - side / 2;
        image.offsetY = kFootY - side / 4;
        // Frames of one direction lie together: with 4 frames, direction 2 starts at index 8.
        sheet.insert(sheet.end(), frames, image);
    }
    return sheet;
}

} // namespace testbed

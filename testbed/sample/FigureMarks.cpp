// What is drawn around a figure: target rings, aiming aids, menu icons and one-off effects. The
// client places the rings and the aids by their top left corner.
#include "testbed/sample/Canvas.h"
#include "testbed/sample/Content.h"

#include <cmath>
#include <fmt/format.h>
#include <numbers>

namespace testbed {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

/// Calls `draw(canvas, phase)` for each frame, with the origin at `centre`.
template <class Function>
std::vector<SpriteImage> Frames(int count, Point size, Point centre, Function draw)
{
    // The phase is frame / count, so five frames give 0, 0.2, 0.4, 0.6 and 0.8. It stays below 1,
    // where a cyclic motion would repeat its first frame.
    std::vector<SpriteImage> frames;
    for (int frame = 0; frame < count; ++frame) {
        Canvas canvas(static_cast<int>(size.x), static_cast<int>(size.y));
        draw(canvas.Translate(centre), static_cast<double>(frame) / count);
        frames.push_back(canvas.ToImage().Trimmed());
    }
    return frames;
}

std::vector<SpriteImage> TurningRing(int count, double width, double centreY, Ink ink)
{
    return Frames(count, {width, 2 * centreY + 4}, {width / 2, centreY}, [&](Canvas& canvas, double phase) {
        // The drawing is halved in height, so the radius may reach twice centreY. Width 72 and
        // centreY 18 give 33, or 16.5 after halving, which leaves room for the stroke.
        const double radius = std::min(width / 2, 2 * centreY) - 3;
        canvas.Scale(1, 0.5).Circle({}, radius).Fill(ink.Faded(0.18));
        // Four arcs, with gaps of 0.3 of a quarter. Over the whole loop they advance by one
        // quarter, which brings them onto their neighbours' places, so the turning has no jump.
        for (const double quarter : {0, 1, 2, 3})
            canvas.Arc({}, radius, (quarter + phase) * kTurn / 4, (quarter + phase + 0.7) * kTurn / 4).Stroke(ink, 4);
    });
}

std::vector<SpriteImage> RisingSparks(Ink ink)
{
    return Frames(10, {80, 120}, {40, 100}, [&](Canvas& canvas, double phase) {
        // Fades slowly at first: 0.75 is left at phase 0.5 and 0.19 in the last frame.
        const Ink faded = ink.Faded(1 - phase * phase);
        canvas.Ellipse({0, -70 * phase}, Point(32, 14) * (1 - phase / 2)).Stroke(faded, 3);
        for (int spark = 0; spark < 9; ++spark) {
            // Steps of 2.4 radians scatter the sparks sideways. The highest rises 81.5 above the
            // origin in the last frame, within the 100 available there.
            const Point at(30 * std::cos(spark * 2.4), -(spark * 4 + 55 * phase));
            canvas.Line({at, at + Point(0, 7)}).Stroke(faded.Shaded(1.5), 2);
        }
    });
}

const Maker kAids([](Content& content) {
    content.AddSprite(R"(\spr\npcres\focused_enemy_circle.spr)", {}, TurningRing(5, 72, 18, 0xE83020));
    content.AddSprite(R"(\spr\npcres\focused_non_enemy_circle.spr)", {}, TurningRing(5, 72, 18, 0x50E060));
    content.AddSprite(R"(\spr\npcres\attack_direction.spr)", {}, TurningRing(10, 90, 20, 0x60C8F0));
    content.AddSprite(R"(\spr\npcres\direction_arrow.spr)", {},
                      Frames(8, {158, 140}, {79, 108}, [](Canvas& canvas, double phase) {
                          // The scale comes before the rotation so that the arrow turns first and
                          // is flattened afterwards, as if lying on the ground. In the other order
                          // it would keep its flattened shape and merely spin.
                          canvas.Scale(1, 0.5).Rotate(phase * kTurn).Polygon({{0, 58}, {-13, 36}, {0, 42}, {13, 36}});
                          canvas.Fill(Ink(0xF8E080, 0.85)).Stroke(Ink(0x503810, 0.8), 1.5);
                      }));
    content.AddSprite(R"(\spr\attack_radius.spr)", {}, Frames(1, {824, 414}, {412, 207}, [](Canvas& canvas, double) {
                          canvas.Ellipse({}, {409, 204}).Stroke(Ink(0x60C8F0, 0.7), 3);
                      }));
});

const Maker kMenuIcons([](Content& content) {
    for (const auto& [name, sign] : {std::pair{"team", "+"}, {"trade", "$"}, {"sleep", "z"}}) {
        Canvas icon(28, 28);
        icon.Circle({14, 14}, 12).Fill(0xF4E8C8).Stroke(0x503810, 2).Text(sign, {14, 14}, 18).Fill(0x903018);
        // The centre lies 14 pixels below the foot of the 28 pixel icon, so the icon floats above
        // the point where it is placed.
        content.AddSprite(fmt::format(R"(\spr\npcres\menu\{}.spr)", name), {.centerX = 14, .centerY = 42},
                          {icon.ToImage()});
    }
});

const Maker kEffects([](Content& content) {
    // The size and centre repeat those that RisingSparks gives to Frames, so change them together.
    const SpriteHeader header{.width = 80, .height = 120, .centerX = 40, .centerY = 100, .interval = 80};
    content.AddSprite(R"(\spr\effect\gold.spr)", header, RisingSparks(0xF8C840));
    content.AddSprite(R"(\spr\effect\green.spr)", header, RisingSparks(0x70E070));
    content.AddSprite(R"(\spr\effect\blue.spr)", header, RisingSparks(0x70B8F8));
});

} // namespace
} // namespace testbed

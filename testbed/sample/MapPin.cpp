// The marks of a destination that the server pins on the map.
#include "testbed/sample/Canvas.h"
#include "testbed/sample/Content.h"

#include <cmath>
#include <numbers>

namespace testbed {
namespace {

constexpr uint32_t kGold = 0xF4E0A6;
constexpr int kFrames = 8;
constexpr double kTurn = 2 * std::numbers::pi;

SpriteImage Ring(double phase)
{
    Canvas canvas(96, 48);
    canvas.Ellipse({48, 24}, {20, 10}).Stroke(kGold, 2);
    canvas.Ellipse({48, 24}, Point(20, 10) * (1 + 1.2 * phase)).Stroke(Ink(kGold, 1 - phase), 2);
    return canvas.ToImage();
}

SpriteImage Beam(double phase)
{
    // The opacity at the foot swings between 0.4 and 0.8, over one full sine, so the loop closes.
    const Ink foot(kGold, 0.6 + 0.2 * std::sin(kTurn * phase));
    return Canvas(24, 160)
        .RoundRect({0, 0}, {24, 160}, 6)
        .Fill(Linear({0, 0}, {0, 160}, foot.Faded(0), foot))
        .ToImage();
}

SpriteImage Arrow(int heading, int phase)
{
    Canvas canvas(160, 80);
    // The steps act on the arrow from last to first: it is moved out, turned, flattened to half
    // its height and centred. Flattening before turning would distort it differently.
    canvas.Translate({80, 40}).Scale(1, 0.5).Rotate(kTurn * heading / 32).Translate({44.0 + 3 * phase, 0});
    return canvas.Polygon({{22, 0}, {0, 14}, {6, 0}, {0, -14}}).Fill(kGold).Stroke(0x705018, 2).ToImage();
}

const Maker kMapPin([](Content& content) {
    std::vector<SpriteImage> rings, beams, arrows;
    for (int i = 0; i < kFrames; ++i) {
        rings.push_back(Ring(1.0 * i / kFrames));
        beams.push_back(Beam(1.0 * i / kFrames));
    }
    // All 32 headings of one phase come before the next phase: frame 37 is heading 5 in phase 1.
    for (int i = 0; i < 4 * 32; ++i)
        arrows.push_back(Arrow(i % 32, i / 32));
    content.AddSprite(R"(\spr\Ui3\MapPin\ring.spr)", {.centerX = 48, .centerY = 24}, rings);
    content.AddSprite(R"(\spr\Ui3\MapPin\beam.spr)", {.centerX = 12, .centerY = 158}, beams);
    content.AddSprite(R"(\spr\Ui3\MapPin\arrow.spr)", {.centerX = 80, .centerY = 40}, arrows);
});

} // namespace
} // namespace testbed

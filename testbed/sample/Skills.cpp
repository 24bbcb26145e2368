// The icons, missiles, bursts and sounds of the sample's skills.
#include "testbed/sample/Canvas.h"
#include "testbed/sample/Content.h"
#include "testbed/writer/WaveWriter.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <random>

namespace testbed {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr int kDirections = 16;
constexpr int kFlightFrames = 4;
constexpr int kBurstFrames = 8;
constexpr int kCanvasSize = 112;
constexpr int kIconSize = 36;
/// The skill sticks show an icon at several times that size.
constexpr int kIconDetail = 3;
/// The companion window draws its skills' icons as they are, each in a box of this size whose outline they leave.
constexpr int kCompanionIconBox = 37;
/// Missiles fly low, to be able to hit; their pictures are drawn this much higher, at the chest.
constexpr int kLift = 24;

/// Draws a thing at the origin, pointing along +x. The phase runs from 0 to 1 and repeats.
using Shape = void (*)(Canvas&, double phase);

Point Polar(double radius, double angle)
{
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

void Glow(Canvas& canvas, Point centre, double radius, Ink ink)
{
    canvas.Circle(centre, radius).Fill(Radial(centre, radius, ink, ink.Faded(0)));
}

void FireBall(Canvas& canvas, double phase)
{
    Glow(canvas, {}, 24, {0xFF6010, 0.6});
    for (int i = 7; i > 0; --i) {
        const Point puff{-5.0 * i, std::sin(phase * kTurn + i) * i * 0.6};
        canvas.Circle(puff, 11 - i * 1.2).Fill(Ink(i > 3 ? 0xE03810 : 0xFF8018, 1 - i * 0.11));
    }
    canvas.Circle({}, 11).Fill(Radial({2, 0}, 12, 0xFFFFD0, 0xFF9818));
}

void Ember(Canvas& canvas, double phase)
{
    FireBall(canvas.Scale(0.4, 0.4), phase);
}

void IceDart(Canvas& canvas, double phase)
{
    Glow(canvas, {}, 18, {0x80D0FF, 0.5});
    for (int i = 0; i < 3; ++i)
        canvas.Circle({-20 - (i + phase) * 8, i % 2 ? 2.5 : -2.5}, 2.2 - i * 0.5).Fill(Ink(0xE0F8FF, 0.8));
    canvas.Polygon({{20, 0}, {-6, -5}, {-18, 0}, {-6, 5}})
        .Fill(Linear({0, -5}, {0, 5}, 0xFFFFFF, 0x50A8F0))
        .Stroke(0x2868B8, 1);
}

void Spark(Canvas& canvas, double phase)
{
    Glow(canvas, {}, 20, {0xA070FF, 0.7});
    std::vector<Point> bolt;
    for (int i = -3; i <= 3; ++i)
        bolt.emplace_back((i % 2 ? 4 : -3) * std::cos(phase * kTurn + i * 0.5), i * 6.5);
    canvas.Line(bolt).Stroke(Ink(0x9060FF, 0.8), 5).Stroke(0xFFFFFF, 2);
    Glow(canvas, {}, 8, 0xFFFFFF);
}

void Dart(Canvas& canvas, double /*phase*/)
{
    canvas.Polygon({{-6, 0}, {-18, -5}, {-15, 0}, {-18, 5}}).Fill(0xD03028);
    canvas.Polygon({{18, 0}, {0, -4}, {-8, 0}, {0, 4}}).Fill(Linear({0, -4}, {0, 4}, 0xFFFFFF, 0x8890A0));
    canvas.Stroke(0x303840, 1);
}

void Sword(Canvas& canvas, double /*phase*/)
{
    canvas.Polygon({{24, 0}, {18, -3.5}, {-10, -3.5}, {-10, 3.5}, {18, 3.5}})
        .Fill(Linear({0, -3}, {0, 3}, 0xFFFFFF, 0x8890A0));
    canvas.Line({{-11, 0}, {-21, 0}}).Stroke(0x804020, 4);
    canvas.Line({{-11, -7}, {-11, 7}}).Stroke(0xE0B040, 3);
}

void Fist(Canvas& canvas, double /*phase*/)
{
    constexpr uint32_t kSkin = 0xE8B888;
    constexpr uint32_t kOutline = 0x704020;
    canvas.Rect({-22, -7}, {14, 14}).Fill(0xB03028);
    canvas.RoundRect({-11, -11}, {20, 22}, 6).Fill(kSkin).Stroke(kOutline, 1);
    for (int i = 0; i < 4; ++i)
        canvas.RoundRect({3, -12 + i * 6.0}, {12, 6}, 3).Fill(kSkin).Stroke(kOutline, 1);
}

void AddMissile(Content& content, std::string_view name, Shape shape)
{
    std::vector<SpriteImage> frames;
    for (int i = 0; i < kDirections * kFlightFrames; ++i) {
        // Direction 0 points down, and the screen shows y at half its size.
        const Point heading = Polar(1, kTurn / 4 + kTurn * (i / kFlightFrames) / kDirections);
        Canvas canvas(kCanvasSize, kCanvasSize);
        canvas.Translate({kCanvasSize / 2, kCanvasSize / 2}).Rotate(std::atan2(heading.y / 2, heading.x));
        shape(canvas, static_cast<double>(i % kFlightFrames) / kFlightFrames);
        frames.push_back(canvas.ToImage().Trimmed());
    }
    content.AddSprite(fmt::format(R"(\spr\skill\{}.spr)", name),
                      {kCanvasSize, kCanvasSize, kCanvasSize / 2, kCanvasSize / 2 + kLift, kDirections}, frames);
}

void AddBurst(Content& content, std::string_view name, Ink ink, double size)
{
    constexpr int kRays = 10;
    std::vector<SpriteImage> frames;
    for (int i = 0; i < kBurstFrames; ++i) {
        const double age = (i + 1.0) / (kBurstFrames + 1);
        const double radius = size * std::sqrt(age);
        Canvas canvas(kCanvasSize, kCanvasSize);
        canvas.Translate({kCanvasSize / 2, kCanvasSize / 2});
        Glow(canvas, {}, radius, ink.Faded(1 - age));
        Glow(canvas, {}, radius * (1 - age), ink.Shaded(1.9));
        for (int ray = 0; ray < kRays; ++ray) {
            const Point tip = Polar(radius * (ray % 2 ? 0.75 : 1), kTurn * ray / kRays + 0.2);
            canvas.Line({tip * (0.3 + age * 0.6), tip}).Stroke(ink.Shaded(1.4).Faded(1 - age * age), 3 - 2 * age);
        }
        frames.push_back(canvas.ToImage().Trimmed());
    }
    content.AddSprite(fmt::format(R"(\spr\skill\burst_{}.spr)", name),
                      {kCanvasSize, kCanvasSize, kCanvasSize / 2, kCanvasSize / 2 + kLift}, frames);
}

/// A round icon of the size given, drawn at that size times the detail, its rim just inside the picture's edge.
void AddIcon(Content& content, std::string_view path, Shape shape, Ink ground, double size, int detail)
{
    const Point centre{size / 2, size / 2};
    const double inset = kIconSize / 2.0 - 1;
    Canvas canvas(static_cast<int>(size) * detail, static_cast<int>(size) * detail);
    canvas.Scale(detail, detail);
    canvas.Save().Circle(centre, centre.x - 1).Fill(Radial(centre, centre.x, ground, ground.Shaded(0.35))).Clip();
    // The picture keeps its place on the rim whatever the icon's size.
    const double scale = 0.62 * (centre.x - 1) / inset;
    shape(canvas.Translate(centre).Rotate(-kTurn / 8).Scale(scale, scale), 0);
    canvas.Restore().Circle(centre, centre.x - 1).Stroke(0xD8B060, 1.5);
    content.AddSprite(path, {}, {canvas.ToImage()});
}

/// A hero's skill icon, which the skill sticks and the skill window scale, and its companion's own at its box's size.
void AddIcons(Content& content, std::string_view name, Shape shape, Ink ground)
{
    AddIcon(content, fmt::format(R"(\spr\skill\icon_{}.spr)", name), shape, ground, kIconSize, kIconDetail);
    AddIcon(content, fmt::format(R"(\spr\skill\companion_{}.spr)", name), shape, ground, kCompanionIconBox, 1);
}

/// A tone that glides between two pitches, mixed with a share of softened noise, and dies away.
void AddSound(Content& content, std::string_view name, double seconds, double fromHertz, double toHertz, double noise)
{
    constexpr double kAttack = 0.08;
    std::vector<float> samples(static_cast<size_t>(seconds * kWaveSampleRate));
    std::minstd_rand random;
    double angle = 0;
    double hiss = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double time = static_cast<double>(i) / static_cast<double>(samples.size());
        angle += kTurn * std::lerp(fromHertz, toHertz, time) / kWaveSampleRate;
        hiss = std::lerp(hiss, static_cast<double>(random() % 2001) / 1000 - 1, 0.4);
        const double loudness = 0.6 * std::min(time / kAttack, 1.0) * (1 - time) * (1 - time);
        samples[i] = static_cast<float>(loudness * std::lerp(std::sin(angle), hiss, noise));
    }
    content.Add(fmt::format(R"(\sound\skill\{}.wav)", name), WriteWave(samples));
}

const Maker kSkills([](Content& content) {
    AddMissile(content, "fire", FireBall);
    AddMissile(content, "ember", Ember);
    AddMissile(content, "ice", IceDart);
    AddMissile(content, "spark", Spark);
    AddMissile(content, "dart", Dart);
    // What every missile looks like when the player asks for plain looks.
    AddMissile(content, R"(峨嵋\mag_em_02_四象同归)", Ember);

    AddBurst(content, "strike", 0xFFE0A0, 24);
    AddBurst(content, "fire", 0xFF7018, 48);
    AddBurst(content, "ice", 0x70C8FF, 32);
    AddBurst(content, "spark", 0xA878FF, 34);

    AddIcons(content, "fist", Fist, 0x807050);
    AddIcons(content, "sword", Sword, 0x507060);
    AddIcons(content, "dart", Dart, 0x607040);
    AddIcons(content, "fire", FireBall, 0x802010);
    AddIcons(content, "ice", IceDart, 0x204880);
    AddIcons(content, "spark", Spark, 0x402870);

    AddSound(content, "swing", 0.18, 500, 200, 0.92);
    AddSound(content, "fire", 0.5, 180, 70, 0.75);
    AddSound(content, "ice", 0.35, 1500, 2400, 0.4);
    AddSound(content, "spark", 0.45, 900, 120, 0.55);
    AddSound(content, "hit", 0.14, 160, 60, 0.45);
});

} // namespace
} // namespace testbed

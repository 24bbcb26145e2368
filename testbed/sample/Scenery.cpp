/*
 * Draws the ground, props and wall of the sample maps in code and adds them to the content as
 * sprites. The work starts in the two Maker lambdas at the end: one paints repeating surfaces and
 * blends them into ground sheets, the other gives each prop a fresh canvas and a drawing function.
 * Props are painted from back to front, shadow first, with the origin at the foot and negative y
 * upwards. Randomness comes from dice whose seeds are fixed or taken from a colour, so a picture
 * comes out alike on each run.
 */
#include "testbed/sample/Scenery.h"

#include "testbed/sample/Canvas.h"
#include "testbed/sample/Content.h"
#include "testbed/writer/RegionWriter.h"

#include <random>

namespace testbed {
namespace {

constexpr int kTile = 32;
// The side of a surface picture: 4 tiles of 32, so 128 pixels, after which the ground repeats.
constexpr int kPeriod = kTile * kTileRepeat;
constexpr Ink kShadow{0x0A1408, 0.35};
constexpr Ink kTimber{0x5A3A22};

/// The same numbers on every machine, which the standard distributions do not promise.
class Dice {
public:
    explicit Dice(unsigned seed) : m_Generator(seed) {}
    // The remainder is 0 to 999, so the result starts at low and stays just below high: dice(0,
    // 128) gives at most 127.872.
    double operator()(double low, double high) { return low + (high - low) * (m_Generator() % 1000) / 1000.0; }
    // The braces fix the order of the two draws, x before y; a plain argument list would leave it
    // open.
    Point Within(Point radii) { return {(*this)(-radii.x, radii.x), (*this)(-radii.y, radii.y)}; }

private:
    std::minstd_rand m_Generator;
};

/// A surface that repeats without a seam, covered in small marks such as blades or pebbles.
SpriteImage Surface(Ink base, Point mark, int marks)
{
    Canvas canvas(kPeriod, kPeriod);
    canvas.Paint(base);
    // The marks are drawn nine times, shifted by a whole period each way, so that a mark cut off
    // at one edge reappears at the opposite one.
    for (const int dy : {-kPeriod, 0, kPeriod}) {
        for (const int dx : {-kPeriod, 0, kPeriod}) {
            // Seeded anew for each copy: all nine must draw the same marks, or the edges would no
            // longer match.
            Dice dice(base.rgb);
            const auto anywhere = [&] { return Point(dice(0, kPeriod) + dx, dice(0, kPeriod) + dy); };
            for (int i = 0; i < marks; ++i) {
                const Point at = anywhere();
                const Point to = at + mark + dice.Within({1.5, 1});
                canvas.Line({at, to}).Stroke(base.Shaded(i % 2 ? dice(0.8, 0.95) : dice(1.02, 1.12)), 1.3);
            }
        }
    }
    return canvas.ToImage();
}

// Both surfaces must be kPeriod square, as one pixel index serves them both. The sheet holds 16
// corner sets of 4 by 4 tiles, 256 frames, in the order of GroundFrame.
std::vector<SpriteImage> GroundSheet(const SpriteImage& grass, const SpriteImage& other)
{
    constexpr int kCornerSets = 16;
    std::vector<SpriteImage> frames(GroundFrame(kCornerSets, 0, 0), SpriteImage::Filled(kTile, kTile, {}));
    for (int corners = 0; corners < kCornerSets; ++corners) {
        for (int y = 0; y < kPeriod; ++y) {
            for (int x = 0; x < kPeriod; ++x) {
                // Measured at the pixel's centre, from 0.5 / 32 to 31.5 / 32, so that tiles treat
                // opposite edges alike.
                const double u = (x % kTile + 0.5) / kTile;
                const double v = (y % kTile + 0.5) / kTile;
                // How far the pixel belongs to the other surface, blended from the four corners.
                // With corners 5, both left ones, it is 1 - u, so the border runs down the middle
                // of the tile. Along a tile's edge the two corners there decide almost alone,
                // which lets neighbours join.
                const double share = std::lerp(std::lerp(corners & 1, corners >> 1 & 1, u),
                                               std::lerp(corners >> 2 & 1, corners >> 3, u), v);
                const size_t pixel = size_t{4} * (y * kPeriod + x);
                // The blades of grass fray the border.
                const double border = 0.5 + std::clamp((grass.rgba[pixel + 1] - 127) / 90.0, -0.3, 0.3);
                // The border stays within 0.2 and 0.8, so corner set 0 is pure grass and set 15
                // purely the other surface. Green 145 moves it to 0.7, where the grass reaches
                // further; green 100 moves it to 0.2.
                const uint8_t* from = &(share > border ? other : grass).rgba[pixel];
                // A darker rim on the other surface, right beside the grass. Set 15 has none, as
                // its share of 1 exceeds even 0.8 + 0.12.
                const double light = share > border && share < border + 0.12 ? 0.8 : 1;
                const auto lit = [&](int channel) { return static_cast<uint8_t>(from[channel] * light); };
                frames[GroundFrame(corners, x / kTile, y / kTile)].Set(x % kTile, y % kTile,
                                                                       {lit(0), lit(1), lit(2), 255});
            }
        }
    }
    return frames;
}

// The leaf colour seeds the dice, so another colour also arranges the clumps differently. Clumps
// reach beyond the radii by up to 0.312 of radii.x: the tree's crown, 82 wide to a side, needs
// nearly 108 of the 110 pixels that its picture has there.
void DrawFoliage(Canvas& canvas, Point centre, Point radii, Ink leaf, int clumps)
{
    Dice dice(leaf.rgb);
    for (int i = 0; i < clumps; ++i) {
        // Later clumps lie higher and catch more light.
        const double height = static_cast<double>(i) / clumps;
        const double angle = dice(0, 6.283);
        // The square root spreads the clumps evenly over the ellipse's area instead of crowding
        // them at its centre. Higher clumps keep closer in, which rounds the crown.
        const double reach = std::sqrt(dice(0, 1)) * (1 - 0.35 * height);
        const Point at = centre + Point(std::cos(angle) * radii.x, std::sin(angle) * radii.y) * reach +
                         Point(-0.1 * radii.x, -0.3 * radii.y) * height;
        const double size = dice(0.16, 0.26) * radii.x * (1.2 - 0.5 * height);
        const Ink ink = leaf.Shaded(0.55 + 0.65 * height);
        canvas.Circle(at, size).Fill(Radial(at - Point(size / 3, size / 2), size * 1.5, ink, ink.Shaded(0.72)));
    }
}

void DrawTree(Canvas& canvas, Ink leaf)
{
    canvas.Ellipse({0, -16}, {70, 15}).Fill(kShadow);
    canvas.Polygon({{-20, -12},
                    {-10, -34},
                    {-9, -90},
                    {-36, -130},
                    {0, -106},
                    {34, -134},
                    {9, -88},
                    {11, -34},
                    {22, -12},
                    {0, -8}});
    canvas.Fill(Linear({-12, 0}, {14, 0}, kTimber.Shaded(1.15), kTimber.Shaded(0.6)));
    DrawFoliage(canvas, {0, -160}, {82, 56}, leaf, 150);
}

void DrawBamboo(Canvas& canvas)
{
    canvas.Ellipse({0, -12}, {54, 11}).Fill(kShadow);
    Dice dice(7);
    for (int cane = 0; cane < 8; ++cane) {
        // Each cane stands a pixel nearer to the viewer than the last and is painted over it, in a
        // lighter green.
        const Point foot(dice(-24, 24), -16 + cane);
        const Point tip(foot.x * 2 + dice(-8, 8), -dice(190, 255));
        const Ink green = Ink(0x6FA33C).Shaded(0.65 + cane * 0.06);
        // Sideways the cane follows the square of t, so it leaves the ground upright and bends
        // mostly near its top.
        const auto at = [&](double t) { return Point(std::lerp(foot.x, tip.x, t * t), std::lerp(foot.y, tip.y, t)); };
        // The limit is 0.99 because ten steps of 0.1 add up to slightly less than 1, which would
        // let an eleventh segment through.
        for (double t = 0; t < 0.99; t += 0.1) {
            canvas.Line({at(t), at(t + 0.1)}).Stroke(green, 6 - 4 * t);
            canvas.Line({at(t) - Point(3, 0), at(t) + Point(3, 0)}).Stroke(green.Shaded(0.6), 1.5);
            for (int leaf = 0; leaf < 4 && t > 0.4; ++leaf) {
                // The leaf's ellipse begins at the origin, so it turns about its stalk; every
                // second one is swung round to the other side. Restore undoes this before the next
                // leaf.
                canvas.Save().Translate(at(t + dice(0, 0.1))).Rotate(dice(-0.6, 0.9) + (leaf % 2 ? 2.8 : 0));
                canvas.Ellipse({14, 0}, {14, 2.4}).Fill(green.Shaded(dice(0.75, 1.15))).Restore();
            }
        }
    }
}

void DrawBush(Canvas& canvas)
{
    canvas.Ellipse({0, -9}, {40, 8}).Fill(kShadow);
    DrawFoliage(canvas, {0, -24}, {32, 15}, 0x4E9440, 50);
    Dice dice(3);
    for (int i = 0; i < 9; ++i)
        canvas.Circle(Point(0, -28) + dice.Within({26, 11}), 2.2).Fill(0xF4D35E);
}

void DrawRock(Canvas& canvas)
{
    canvas.Ellipse({4, -11}, {45, 10}).Fill(kShadow);
    canvas.Polygon({{-40, -12}, {-32, -44}, {-8, -60}, {22, -52}, {40, -16}, {8, -5}});
    canvas.Fill(Linear({-30, -50}, {30, -5}, 0x9A9C96, 0x50544F)).Stroke(0x383B37, 1.5);
    canvas.Polygon({{-32, -44}, {-8, -60}, {22, -52}, {2, -36}}).Fill(0xB2B4AC);
    canvas.Line({{2, -36}, {8, -6}}).Stroke(Ink(0x383B37, 0.5), 1.5);
}

/// A hipped roof with swept eaves, from its eaves' half width and the heights of eaves and ridge.
void DrawRoof(Canvas& canvas, double half, double eaves, double ridge, Ink tile)
{
    const double top = half * 0.62;
    canvas.Polygon({{-half, eaves - 10},
                    {-half * 0.85, eaves},
                    {half * 0.85, eaves},
                    {half, eaves - 10},
                    {half * 0.76, (eaves + ridge) / 2},
                    {top, ridge},
                    {-top, ridge},
                    {-half * 0.76, (eaves + ridge) / 2}});
    canvas.Fill(Linear({0, ridge}, {0, eaves}, tile.Shaded(1.12), tile.Shaded(0.78))).Stroke(tile.Shaded(0.4), 2.5);
    // Clips to the roof's outline, still the current path here, so this must precede the tile
    // lines. The outermost of them end at 0.66 of the half width on the ridge, beyond the roof's
    // 0.62, and are cut off.
    canvas.Save().Clip();
    for (double x = -half; x <= half; x += 11)
        canvas.Line({{x * 0.66, ridge}, {x, eaves}}).Stroke(tile.Shaded(0.55).Faded(0.7), 1.6);
    for (double y = ridge + 14; y < eaves; y += 14)
        canvas.Line({{-half, y}, {half, y}}).Stroke(tile.Shaded(0.6).Faded(0.35), 1.2);
    // The clip has to go before the ridge is drawn, as that juts out 8 pixels past the roof on
    // either side.
    canvas.Restore();
    canvas.Curve({-top - 8, ridge - 7}, {0, ridge + 8}, {top + 8, ridge - 7}).Stroke(tile.Shaded(0.5), 7);
}

void DrawWell(Canvas& canvas)
{
    canvas.Ellipse({3, -16}, {50, 15}).Fill(kShadow);
    canvas.RoundRect({-36, -48}, {72, 42}, 14)
        .Fill(Linear({-36, 0}, {36, 0}, 0xA5A59C, 0x62645E))
        .Stroke(0x383B37, 1.5);
    canvas.Ellipse({0, -44}, {36, 13}).Fill(0xB8B8AE).Stroke(0x383B37, 1.5).Ellipse({0, -44}, {27, 8}).Fill(0x16303C);
    for (const double x : {-33, 33})
        canvas.Line({{x, -42}, {x, -100}}).Stroke(kTimber, 5);
    canvas.Line({{0, -96}, {0, -52}}).Stroke(0xC8B080, 1.5);
    DrawRoof(canvas, 52, -92, -124, 0xA8503A);
}

void DrawHouse(Canvas& canvas, Ink plaster, Ink roof)
{
    canvas.Ellipse({6, -22}, {172, 21}).Fill(kShadow);
    canvas.Rect({-152, -28}, {304, 20}).Fill(0x85867E).Stroke(0x44463F, 1.5);
    // Darkest at the top, as if shaded by the eaves.
    canvas.Rect({-140, -140}, {280, 112}).Fill(Linear({0, -140}, {0, -80}, plaster.Shaded(0.55), plaster));
    for (const double x : {-138, -46, 46, 138})
        canvas.Rect({x - 5, -140}, {10, 112}).Fill(kTimber);
    for (const double x : {-92, 92}) {
        canvas.Rect({x - 24, -102}, {48, 40}).Fill(0x2A1C14).Stroke(kTimber, 4);
        for (const double bar : {-12, 0, 12})
            canvas.Line({{x + bar, -102}, {x + bar, -62}}).Stroke(kTimber.Shaded(1.2), 2.5);
        canvas.Ellipse({x / 2, -108}, {9, 11}).Fill(Radial({x / 2, -108}, 12, 0xFFB050, 0xC02818));
    }
    canvas.Rect({-28, -110}, {56, 82})
        .Fill(0x7A3422)
        .Stroke(0x301810, 2)
        .Line({{0, -110}, {0, -28}})
        .Stroke(0x301810, 2);
    canvas.Rect({-40, -14}, {80, 12}).Fill(0x9C9D94).Stroke(0x44463F, 1.5);
    // Comes last to cover the upper ends of wall and posts, which reach to -140 while the eaves
    // hang down to -126.
    DrawRoof(canvas, 174, -126, -248, roof);
}

SpriteImage Wall()
{
    const tagSIZE size = WallPictureSize({0, 0}, kWallRun, kWallHeight);
    // Slants the wall along its run. The screen halves y, so 192 pixels to the right drop 48, not
    // 96.
    const auto at = [&](double x, double y) { return Point(x, y + x * kWallRun.y / 2 / kWallRun.x); };
    Canvas canvas(size.cx, size.cy);
    Dice dice(11);
    constexpr int kCourse = 11;
    constexpr int kBrick = 32;
    // Courses go from the bottom up, at y = 65, 54 and so on to -1. That last one is cut at the
    // top edge and takes the roof colour as a coping.
    for (int y = kWallHeight - kCourse; y > -kCourse; y -= kCourse) {
        const int top = std::max(y, 0);
        // Odd courses start half a brick to the left. The bond alternates only because kCourse is
        // odd, which flips the parity of y at each step.
        for (int x = (y & 1) * -kBrick / 2; x < size.cx; x += kBrick) {
            canvas.Polygon({at(x, top), at(x + kBrick, top), at(x + kBrick, y + kCourse), at(x, y + kCourse)});
            canvas.Fill(Ink(y < 0 ? 0xA8503A : 0x97917F).Shaded(dice(0.8, 1.08))).Stroke(0x4A463C, 1);
        }
    }
    return canvas.ToImage();
}

// Moves the origin to the middle of the picture's lower edge, the point on which a prop stands,
// before drawing. What exceeds prop.size is lost, so a drawing and its size must change together.
void AddProp(Content& content, const Prop& prop, const std::function<void(Canvas&)>& draw)
{
    Canvas canvas(prop.size.cx, prop.size.cy);
    draw(canvas.Translate(Point(prop.size.cx / 2.0, prop.size.cy)));
    content.AddSprite(prop.sprite, {}, {canvas.ToImage()});
}

// Both sheets share one grass picture, so their grass matches where they meet. Each corner set
// becomes a direction of 16 frames.
const Maker kGround([](Content& content) {
    const SpriteImage grass = Surface(kGrassColour, {0, -4}, 1100);
    content.AddSprite(kRoadSheet, {.directions = 16}, GroundSheet(grass, Surface(kRoadColour, {1, 0}, 500)));
    content.AddSprite(kPondSheet, {.directions = 16}, GroundSheet(grass, Surface(kPondColour, {9, 0}, 90)));
});

// The wall bypasses AddProp because it is laid out from its picture's upper left corner, not from
// a foot.
const Maker kProps([](Content& content) {
    AddProp(content, kTree, [](Canvas& canvas) { DrawTree(canvas, 0x4C9238); });
    AddProp(content, kBlossom, [](Canvas& canvas) { DrawTree(canvas, 0xE088A4); });
    AddProp(content, kBamboo, DrawBamboo);
    AddProp(content, kBush, DrawBush);
    AddProp(content, kRock, DrawRock);
    AddProp(content, kWell, DrawWell);
    AddProp(content, kHouse, [](Canvas& canvas) { DrawHouse(canvas, 0xDCCFA8, 0xA8503A); });
    AddProp(content, kHut, [](Canvas& canvas) { DrawHouse(canvas, 0xB49868, 0xB89A4C); });
    content.AddSprite(kWallSprite, {}, {Wall()});
});

} // namespace
} // namespace testbed

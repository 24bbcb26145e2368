// The icons of items, each one cell in size, and the pictures of what lies on the ground.
#include "testbed/sample/Canvas.h"
#include "testbed/sample/Content.h"
#include "testbed/sample/SampleWorld.h"

#include <cmath>
#include <fmt/format.h>
#include <numbers>

namespace testbed {
namespace {

// Draws items from plain shapes and hands them over as sprites, through two Maker lambdas that are
// given the Content to fill. The drawing functions work in the coordinates of a 59 by 59 cell, and
// most build on Solid for their light and outline. The first lambda paints them at that size under
// \spr\item\, while the second reuses some through AddObject, which shrinks them where asked, sets
// them on the ground and animates them under \spr\obj\. The tables of items and objects name these
// sprites by path, so a name changed here must change there too.
constexpr int kCell = 59;
constexpr Ink kOutline = 0x241A12;
constexpr Ink kSteel = 0xB8C2CC;
constexpr Ink kGold = 0xE8B830;
constexpr Ink kLeather = 0x96602E;

using Drawing = std::function<void(Canvas&)>;

/// Paints the current shape, lit from the top left.
void Solid(Canvas& shape, Ink ink)
{
    // The gradient runs between fixed points of the cell, not across the shape's own bounds, so
    // the parts of one icon share one light.
    shape.Fill(Linear({12, 8}, {46, 54}, ink.Shaded(1.35), ink.Shaded(0.6))).Stroke(kOutline, 1.5);
}

void Sword(Canvas& c)
{
    // Later shapes cover earlier ones: the guard comes last because it hides the joint of blade
    // and hilt.
    Solid(c.Polygon({{52, 7}, {50, 16}, {23, 42}, {17, 36}, {43, 9}}), kSteel);
    c.Line({{48, 11}, {21, 38}}).Stroke(Ink(0xFFFFFF, 0.7), 1);
    Solid(c.Polygon({{17, 38}, {21, 42}, {11, 52}, {7, 48}}), kLeather);
    Solid(c.Polygon({{14, 30}, {29, 45}, {26, 48}, {11, 33}}), kGold);
}

void Dart(Canvas& c)
{
    Solid(c.Polygon({{50, 9}, {40, 28}, {18, 43}, {16, 41}, {31, 19}}), 0x9CB858);
    Solid(c.Polygon({{19, 40}, {18, 52}, {13, 46}, {7, 41}}), 0xD04030);
}

void Armour(Canvas& c, Ink ink)
{
    Solid(c.Polygon({{22, 9},
                     {29, 16},
                     {37, 9},
                     {53, 18},
                     {48, 28},
                     {42, 25},
                     {44, 52},
                     {15, 52},
                     {17, 25},
                     {11, 28},
                     {6, 18}}),
          ink);
    c.Line({{29, 17}, {29, 38}}).Stroke(kOutline, 1);
    Solid(c.Rect({16, 38}, {27, 5}), 0xA03028);
}

/// A long robe with wide sleeves and a sash.
void Robe(Canvas& c, Ink ink)
{
    Solid(c.Polygon({{22, 6},
                     {29, 13},
                     {37, 6},
                     {54, 20},
                     {47, 30},
                     {41, 26},
                     {46, 55},
                     {13, 55},
                     {18, 26},
                     {12, 30},
                     {5, 20}}),
          ink);
    c.Line({{29, 14}, {29, 55}}).Stroke(kOutline, 1);
    Solid(c.Rect({17, 30}, {25, 5}), 0xF4ECD8);
}

void Helm(Canvas& c, Ink ink)
{
    Solid(c.Blob({{29, 2}, {40, 6}, {32, 20}, {24, 16}}), 0xD04030);
    Solid(c.Blob({{12, 14}, {47, 14}, {50, 46}, {48, 56}, {11, 56}, {9, 46}}), ink);
    c.RoundRect({20, 34}, {19, 20}, 5).Fill(kOutline);
    // The nose guard goes over the dark opening and starts 4 above it, at 30 against 34, so that
    // it joins the bowl.
    Solid(c.Rect({27, 30}, {5, 14}), ink);
}

void Horse(Canvas& c)
{
    Solid(c.Blob({{30, 6}, {50, 14}, {56, 50}, {40, 50}}), 0x403020);
    Solid(c.Polygon({{28, 5}, {33, 13}, {43, 22}, {49, 53}, {24, 53}, {28, 33}, {14, 39}, {7, 32}, {23, 15}}),
          kLeather);
    c.Circle({25, 22}, 2).Fill(kOutline).Line({{15, 25}, {20, 36}, {40, 42}}).Stroke(0xC03028, 1.5);
}

void Potion(Canvas& c, Ink ink)
{
    // The neck comes first, since the body and the stopper hide its ends: it reaches down to 26,
    // while the round body begins at 37 - 16 = 21.
    Solid(c.Rect({24, 12}, {11, 14}), 0xC8DCE0);
    Solid(c.Circle({29.5, 37}, 16), ink);
    Solid(c.RoundRect({23, 6}, {13, 7}, 2), kLeather);
    c.Ellipse({23, 31}, {3, 5}).Fill(Ink(0xFFFFFF, 0.6));
}

void Scroll(Canvas& c)
{
    Solid(c.Rect({15, 11}, {29, 37}), 0xF0DCA0);
    for (const double y : {7.0, 46.0})
        Solid(c.RoundRect({10, y}, {39, 6}, 3), kLeather);
    c.Line({{23, 39}, {23, 28}, {29.5, 21}, {36, 28}, {36, 39}, {23, 39}}).Stroke(0xB02820, 2.5);
}

void Ring(Canvas& c)
{
    // One path is stroked twice. The narrower line leaves (8 - 5) / 2 = 1.5 of the dark one on
    // either side, as wide as the outline that Solid draws.
    c.Circle({29.5, 35}, 13).Stroke(kOutline, 8).Stroke(0xD08C48, 5);
    Solid(c.Circle({29.5, 19}, 7), 0x48B8D8);
}

void Charm(Canvas& c)
{
    c.Curve({12, 7}, {29.5, 55}, {47, 7}).Stroke(0xB03028, 2.5);
    Solid(c.Ellipse({29.5, 40}, {10, 12}), 0x50C090);
}

void Bundle(Canvas& c)
{
    Solid(c.Polygon({{19, 10}, {40, 10}, {33, 24}, {26, 24}}), 0xB89868);
    Solid(c.Blob({{29, 15}, {52, 34}, {50, 54}, {9, 54}, {7, 34}}), 0xB89868);
    c.Line({{23, 22}, {36, 22}}).Stroke(0xB03028, 3);
}

/// A seal: a knob on a square block, with its red face below.
void Signet(Canvas& c)
{
    Solid(c.Circle({29.5, 14}, 8), 0xC88A3C);
    Solid(c.Polygon({{23, 20}, {36, 20}, {40, 40}, {19, 40}}), 0xC88A3C);
    Solid(c.Rect({14, 40}, {31, 12}), 0xB03028);
    c.Line({{20, 46}, {39, 46}}).Stroke(0xF0E0C0, 2);
}

void Coins(Canvas& c)
{
    for (const Point centre : {Point(30, 38), Point(18, 46), Point(41, 47)}) {
        Solid(c.Ellipse(centre, {12, 7}), kGold);
        c.Rect(centre - Point(2.5, 1.5), {5, 3}).Fill(kOutline);
    }
}

/// A wooden tablet on a cord, with a gilt seal and a red tassel below.
void Token(Canvas& c)
{
    c.Curve({22, 4}, {29.5, -4}, {37, 4}).Stroke(0xB03028, 2);
    Solid(c.RoundRect({17, 5}, {25, 38}, 5), kLeather);
    c.RoundRect({20, 8}, {19, 32}, 3).Stroke(kGold, 1.5);
    Solid(c.Circle({29.5, 24}, 6), kGold);
    c.Line({{26.5, 24}, {32.5, 24}}).Stroke(0xB03028, 1.5);
    c.Line({{29.5, 21}, {29.5, 27}}).Stroke(0xB03028, 1.5);
    for (const double x : {26.0, 29.5, 33.0})
        c.Line({{29.5, 43}, {x, 56}}).Stroke(0xB03028, 2);
}

const Maker kIcons([](Content& content) {
    const std::pair<const char*, Drawing> icons[] = {
        {"sword", Sword},
        {"dart", Dart},
        {"armour", [](Canvas& c) { Armour(c, kLeather); }},
        {"goldarmour", [](Canvas& c) { Armour(c, kGold); }},
        {"helm", [](Canvas& c) { Helm(c, kSteel); }},
        {"goldhelm", [](Canvas& c) { Helm(c, kGold); }},
        {"horse", Horse},
        {"life", [](Canvas& c) { Potion(c, 0xE03028); }},
        {"mana", [](Canvas& c) { Potion(c, 0x3068E0); }},
        {"scroll", Scroll},
        {"coin", Coins},
        {"ring", Ring},
        {"charm", Charm},
        {"bundle", Bundle},
        {"signet", Signet},
        {"token", Token},
        {"tusk",
         [](Canvas& c) {
             Solid(c.Polygon({{47, 7}, {45, 30}, {33, 46}, {14, 52}, {10, 40}, {28, 35}, {40, 23}}), 0xF0E8D0);
         }},
        {"unknownitem",
         [](Canvas& c) {
             // The glyph serves as the current shape, so Solid shades and outlines it like any
             // other.
             Solid(c.Text("?", {29.5, 29.5}, 48), kSteel);
         }},
        {R"(equip\brokenequip)",
         [](Canvas& c) {
             Armour(c, 0x707070);
             c.Line({{38, 10}, {27, 26}, {35, 33}, {23, 52}}).Stroke(0xE03028, 3);
         }},
    };
    for (const auto& [name, draw] : icons) {
        Canvas canvas(kCell, kCell);
        draw(canvas);
        // The name becomes the path, and a backslash in it leads to a folder below \spr\item\.
        // Icon() in the item tables builds the same path.
        content.AddSprite(fmt::format(R"(\spr\item\{}.spr)", name), {}, {canvas.ToImage()});
    }
    // One index picks both the colour and the word in the name, and the armour table asks for
    // robes by the same word.
    for (int element = 0; element < kElements; ++element) {
        Canvas canvas(kCell, kCell);
        Robe(canvas, kElementRobes[element]);
        content.AddSprite(fmt::format(R"(\spr\item\robe_{}.spr)", kElementWords[element]), {}, {canvas.ToImage()});
    }
    // The companion's AI tab shows this flask, at half an icon's size, until a potion of the bag is chosen.
    Canvas flask(kCell / 2, kCell / 2);
    // Scaling has to come before drawing. The canvas is 59 / 2 = 29 wide, as integers divide,
    // which still holds the flask: its right edge at 45.5 lands near 23.
    flask.Scale(0.5, 0.5);
    Potion(flask, 0xE03028);
    content.AddSprite(R"(\spr\item\medecine\baiguolu.spr)", {}, {flask.ToImage()});
});

/// `draw` is given the progress from 0 to 1, and paints as in an icon, with the ground at the height of 48.
void AddObject(Content& content, std::string_view name, int frameCount, double scale,
               const std::function<void(Canvas&, double)>& draw)
{
    constexpr SpriteHeader kHeader{.width = 72, .height = 100, .centerX = 36, .centerY = 86};
    std::vector<SpriteImage> frames;
    for (int i = 0; i < frameCount; ++i) {
        Canvas canvas(kHeader.width, kHeader.height);
        // The last transform applies to points first: the icon's ground point (29.5, 48) moves to
        // zero, is scaled, and lands on the sprite's centre (36, 86). At a scale of 0.6, a point
        // 40 above the ground is drawn 24 above it, at 62.
        canvas.Translate({kHeader.centerX, kHeader.centerY}).Scale(scale, scale).Translate({-29.5, -48});
        // The shadow is painted before the object and outside its own transforms, so it stays on
        // the ground while a drop falls.
        canvas.Ellipse({29.5, 51}, {25, 7}).Fill(Ink(0, 0.3));
        // Dividing by one less than the count lets the last frame reach 1: four frames get 0, 1/3,
        // 2/3 and 1. A single frame gets 0, which avoids dividing by zero.
        draw(canvas, frameCount > 1 ? double(i) / (frameCount - 1) : 0);
        frames.push_back(canvas.ToImage().Trimmed());
    }
    content.AddSprite(fmt::format(R"(\spr\obj\{}.spr)", name), kHeader, frames);
}

void AddSparkling(Content& content, std::string_view name, const Drawing& draw)
{
    AddObject(content, name, 6, 0.6, [&](Canvas& c, double progress) {
        draw(c);
        // Half a sine wave makes the star grow and fade: over six frames its reach is about 0,
        // 7.6, 12.4, 12.4, 7.6 and 0. It starts and ends dark, so the loop doesn't jump.
        const double reach = 13 * std::sin(progress * std::numbers::pi);
        const Ink light(0xFFFFE0, reach / 13);
        c.Line({{38 - reach, 32}, {38 + reach, 32}}).Stroke(light, 2.5);
        c.Line({{38, 32 - reach}, {38, 32 + reach}}).Stroke(light, 2.5);
    });
}

void AddDrop(Content& content, std::string_view name, const Drawing& draw)
{
    AddSparkling(content, name, draw);
    AddObject(content, fmt::format("fall_{}", name), 6, 0.6, [&](Canvas& c, double progress) {
        // The square makes the fall gather speed: the height goes 85, 81.6, 71.4, 54.4, 30.6, 0
        // before scaling. The last frame matches the first of the sparkling sprite, whose star is
        // still dark.
        draw(c.Translate({0, -85 * (1 - progress * progress)}));
    });
}

const Maker kGroundObjects([](Content& content) {
    AddDrop(content, "gear", Bundle);
    AddDrop(content, "potion", [](Canvas& c) { Potion(c, 0xE03028); });
    AddSparkling(content, "money", Coins);
    AddObject(content, "remains", 1, 1, [](Canvas& c, double) {
        // The two tilts mirror each other, so the bones cross in the middle.
        for (const double tilt : {-5.0, 5.0})
            c.Line({{14, 48 + tilt}, {45, 48 - tilt}}).Stroke(kOutline, 6).Stroke(0xE8E0C8, 4);
    });
    AddObject(content, "chest", 4, 1, [](Canvas& c, double open) {
        Solid(c.Rect({9, 28}, {41, 24}), kLeather);
        c.Rect({11, 29}, {37, 6}).Fill(kGold);
        // The lid and its lock rise together by 10. Closed, the lid spans 22 to 37 and hides the
        // gold at 29 to 35; open, it ends at 27 and the gold shows.
        Solid(c.RoundRect({8, 22 - 10 * open}, {43, 15}, 5), kLeather.Shaded(1.15));
        Solid(c.Rect({26, 32 - 10 * open}, {7, 8}), kGold);
    });
    AddObject(content, "boulder", 1, 1, [](Canvas& c, double) {
        Solid(c.Blob({{4, 56}, {8, 22}, {32, 10}, {54, 28}, {56, 56}}), 0x8C9090);
    });
});

} // namespace
} // namespace testbed

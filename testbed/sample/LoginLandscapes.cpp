// The landscapes behind the front end, and those of the birthplaces.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

#include <cmath>

namespace testbed {
namespace {

using namespace skin;

// Between the two shapes of screen, so that neither stretches it much.
constexpr int kWidth = 1600;
constexpr int kHeight = 810;
// The waterline, as y in the 1600 by 810 scene. The ridges stand on it and the lake fills the 170
// below it, so moving it moves both.
constexpr double kShore = 640;

// One time of day. The landscape helpers take their inks and the place of the sun or moon from
// here, while the shapes stay the same for each light.
struct Light {
    Ink zenith;
    Ink horizon;
    Ink disc;
    Ink land;
    Point discCentre;
    int stars;
};

constexpr Ink kLamp{0xFFC060};
const Light kDusk{0x1A2350, 0xF0A068, 0xFFF0C8, 0x141428, {340, 400}, 40};
const Light kNight{0x070C22, 0x3E5C8C, 0xE8F0FF, 0x080C1A, {1130, 170}, 160};
const Light kMorning{0x5C9CD0, 0xF8E8C0, 0xFFFCE8, 0x244830, {1050, 260}, 0};
const Light kMist{0x2C5C58, 0xB8D8B8, 0xE8F8E0, 0x0E241C, {700, 250}, 0};

/// From 0 to 1, and the same in every build.
double Scatter(int index)
{
    // Taking the floor away, rather than truncating, keeps the result at or above 0 for negative
    // values too: -3.25 gives 0.75. DrawSky relies on this, as it passes negative indexes.
    const double value = std::sin(index * 12.9898) * 43758.5453;
    return value - std::floor(value);
}

void DrawSky(Canvas& canvas, const Light& light)
{
    canvas.Paint(Linear({}, {0, kShore - 60}, light.zenith, light.horizon));
    // Each star draws its x, y and radius from separate ranges of indexes, so the three do not
    // follow one another. With 0 stars the loop does not run.
    for (int i = 1; i <= light.stars; ++i)
        canvas.Circle({Scatter(i) * kWidth, Scatter(-i - 500) * 300}, 0.6 + Scatter(i + 900)).Fill(kIvory.Faded(0.7));
    // The halo falls to nothing at its rim, so no edge shows, and it is painted before the disc
    // that lies over it.
    canvas.Circle(light.discCentre, 300)
        .Fill(Radial(light.discCentre, 300, light.disc.Faded(0.5), light.disc.Faded(0)));
    canvas.Circle(light.discCentre, 64).Fill(light.disc);
}

/// Limestone peaks, whose feet fade into the haze. Ridge 0 is the farthest.
void DrawRidge(Canvas& canvas, const Light& light, int ridge)
{
    // 300, 230 and 160 for ridges 0 to 2: the nearer ones are lower, so those behind still show
    // above them.
    const double tallest = 300 - 70 * ridge;
    std::vector<Point> outline{{0, kShore}};
    for (double x = 0; x <= kWidth; x += 4) {
        // A nearer ridge divides x by less, 95, 83 and then 71, which makes its peaks narrower.
        // The offset keeps the peaks of the three from lining up.
        const double at = x / (95 - 12 * ridge) + 2.3 * ridge + 1;
        // The absolute value is needed because a negative base with the power 2.2 gives NaN. The
        // result stays between 0 and 1.
        const double peak = std::pow(std::abs(std::sin(at * 0.62)), 2.2) * (0.62 + 0.38 * std::sin(at * 0.23 + ridge));
        // At most 0.047 either way, so with the base of 0.25 the outline never sinks to the shore.
        const double crags = 0.035 * std::sin(at * 3.1) + 0.012 * std::sin(at * 9.7);
        outline.emplace_back(x, kShore - tallest * (0.25 + peak + crags));
    }
    outline.emplace_back(kWidth, kShore);
    const Brush haze = Linear({0, kShore - tallest}, {0, kShore}, light.horizon.Shaded(0.75), light.horizon);
    // Gives 0.4, 0.65 and 0.9. The tint's opacity is then 0.5, 0.75 and 1 at the top but 0.16,
    // 0.42 and 0.81 at the shore, so far ridges stay pale. A fourth ridge would go past 1.
    const double depth = 0.4 + 0.25 * ridge;
    canvas.Polygon(outline).Fill(haze);
    // Fills the same outline a second time, over the haze.
    canvas.Fill(Linear({0, kShore - tallest}, {0, kShore}, light.zenith.Shaded(0.8).Faded(depth + 0.1),
                       light.zenith.Shaded(0.8).Faded(depth * depth)));
}

void DrawLake(Canvas& canvas, const Light& light)
{
    canvas.Rect({0, kShore}, {kWidth, kHeight - kShore});
    canvas.Fill(Linear({0, kShore}, {0, kHeight}, light.horizon.Shaded(0.72), light.zenith.Shaded(0.8)));
    // Glints under the disc, from y = 646 to 799, which is still inside the picture. Their opacity
    // falls from 0.6 to 0.09; more than 20 strips would bring it to 0 or below.
    for (int i = 0; i < 18; ++i) {
        const Point middle(light.discCentre.x + 50 * (Scatter(i + 40) - 0.5), kShore + 6 + i * 9);
        canvas.Ellipse(middle, {24 + 60 * Scatter(i + 70), 1.4}).Fill(light.disc.Faded(0.6 - i * 0.03));
    }
}

/// `foot` is the middle of its lower edge.
void DrawPavilion(Canvas& canvas, Ink ink, Point foot, int storeys)
{
    canvas.Save().Translate(foot);
    // The shift and the scale add up from storey to storey. The second stands 56 above the foot
    // and the third 56 + 47.04 = 103.04, each 0.84 times the size of the one below.
    for (int storey = 0; storey < storeys; ++storey) {
        canvas.Rect({-34, -36}, {68, 37}).Fill(ink);
        for (const double x : {-22, -5, 12})
            canvas.Rect({x, -24}, {10, 16}).Fill(kLamp);
        // The roof's ridge is at -60 and the next storey starts at -56, so the two overlap and
        // leave no gap.
        canvas.Polygon({{-66, -48}, {-50, -32}, {50, -32}, {66, -48}, {46, -43}, {22, -60}, {-22, -60}, {-46, -43}});
        canvas.Fill(ink).Translate({0, -56}).Scale(0.84, 0.84);
    }
    // After the loop the origin is on top of the last storey, so the spike lands there at that
    // storey's reduced scale.
    canvas.Line({{0, 0}, {0, -18}}).Stroke(ink, 4).Restore();
}

void DrawBoat(Canvas& canvas, Ink ink, Point at)
{
    canvas.Save().Translate(at);
    canvas.Polygon({{-70, -16}, {-42, 4}, {42, 4}, {70, -16}, {36, -7}, {-36, -7}}).Fill(ink);
    canvas.Polygon({{12, -6}, {17, -38}, {27, -38}, {32, -6}}).Fill(ink);
    canvas.Polygon({{6, -39}, {22, -52}, {38, -39}}).Fill(ink);
    canvas.Line({{20, -30}, {78, 14}}).Stroke(ink, 2.5);
    // The glow goes first, and the small bright lamp over its middle.
    canvas.Circle({-50, -26}, 26).Fill(Radial({-50, -26}, 26, kLamp.Faded(0.6), kLamp.Faded(0)));
    canvas.Circle({-50, -26}, 5).Fill(kLamp).Restore();
}

void DrawBamboo(Canvas& canvas, Ink ink, double x, double lean, int seed)
{
    constexpr int kJoints = 9;
    // Joint 0 is on the lower edge of the scene. The lean grows with the square of the height, so
    // the stem bends: a lean of -0.5 moves joint 9 by 40.5 to the left.
    const auto joint = [&](int i) { return Point(x + lean * i * i, kHeight - i * (82 + 14 * Scatter(seed))); };
    for (int i = 0; i < kJoints; ++i) {
        // Each piece stops 5 short of both its joints, which leaves a gap of 10 between
        // neighbours. The width tapers from 13 to 5.
        canvas.Line({joint(i) - Point(0, 5), joint(i + 1) + Point(0, 5)}).Stroke(ink, 13 - i);
        // The test on i keeps the lowest three pieces bare.
        for (int leaf = 0; i > 2 && leaf < 4; ++leaf) {
            const double chance = Scatter(seed * 100 + i * 4 + leaf);
            // In radians: odd leaves turn between -0.1 and 0.9 and point right, even ones between
            // 2.2 and 3.2 and point left.
            canvas.Save().Translate(joint(i + 1)).Rotate(leaf % 2 ? chance - 0.1 : 3.2 - chance);
            canvas.Blob({{0, 0}, {0, 0}, {36, -10}, {92, 0}, {92, 0}, {36, 8}}).Fill(ink).Restore();
        }
    }
}

// Paints from back to front, as each layer covers the one before. The helpers that move the origin
// restore it, so a caller can go on drawing in the same coordinates.
void DrawLandscape(Canvas& canvas, const Light& light)
{
    DrawSky(canvas, light);
    for (int ridge = 0; ridge < 3; ++ridge)
        DrawRidge(canvas, light, ridge);
    DrawLake(canvas, light);
    canvas.Blob({{-200, 900}, {-120, 640}, {170, 690}, {330, 740}, {460, 900}}).Fill(light.land);
    DrawPavilion(canvas, light.land, {170, 712}, 3);
    DrawBoat(canvas, light.land, {540, 715});
    DrawBamboo(canvas, light.land, 1540, -0.5, 1);
    DrawBamboo(canvas, light.land, 1585, -0.2, 2);
    DrawBamboo(canvas, light.land, 14, 0.3, 3);
}

void DrawTitle(Canvas& canvas, std::string_view text, Point centre, double size)
{
    const Brush gold = Linear(centre - Point(0, size / 2), centre + Point(0, size / 2), 0xFFF4C8, kGilt);
    // The strokes go from wide to narrow, so each leaves a rim of the one below in sight. At size
    // 150 the shadow is 6 lower and 16.7 wide, the dark edge 12.5 and the gold 4.2.
    canvas.Text(text, centre + Point(0, size / 25), size).Stroke(Ink(0, 0.35), size / 9);
    canvas.Text(text, centre, size).Stroke(0x3A1410, size / 12).Stroke(gold, size / 36).Fill(gold);
}

const Maker kDuskPicture([](Content& content) {
    Canvas canvas(kWidth, kHeight);
    DrawLandscape(canvas, kDusk);
    // Left of the server selection, which leaves the right edge to the link buttons.
    constexpr double kTitleX = 320;
    DrawTitle(canvas, "ORVO", {kTitleX, 160}, 150);
    for (const double side : {-1, 1})
        canvas.Line({{kTitleX + 150 * side, 262}, {kTitleX + 215 * side, 262}}).Stroke(kGilt, 2);
    canvas.Text("Non nước ngàn dặm", {kTitleX, 260}, 27).Fill(kIvory);
    content.Add(R"(\spr\ui\login\dusk.png)", canvas.ToPng());
});

const Maker kNightPicture([](Content& content) {
    Canvas canvas(kWidth, kHeight);
    DrawLandscape(canvas, kNight);
    content.Add(R"(\spr\ui\login\night.png)", canvas.ToPng());
});

/// The new-character window covers the screen. Its name box keeps to the bottom, so the field is drawn with room to
/// spare for either stretch.
const Maker kCreationFrame([](Content& content) {
    Canvas canvas(kWidth, kHeight);
    DrawTitle(canvas, "Tạo nhân vật", {790, 70}, 56);
    canvas.Draw(Panel(380, 340).ToImage(), {1160, 230});
    // The band runs past the left, right and lower edges, so only its upper gilt line is seen.
    canvas.Rect({-4, kHeight - 104}, {kWidth + 8, 110}).Fill(kLacquer.Faded(0.92)).Stroke(kGilt, 2);
    canvas.Text("Tên nhân vật", {570, kHeight - 50}, 26).Fill(kGilt.Shaded(1.25));
    // From y = 730 to 790, so its middle is level with the caption at 760.
    canvas.Draw(Field(360, 60).ToImage(), {670, kHeight - 80});
    content.Add(R"(\spr\ui\login\creation.png)", canvas.ToPng());
});

const Maker kBirthplaces([](Content& content) {
    const auto view = [](const Light& light) {
        Canvas canvas(504, 240);
        // The scale stays on the returned canvas, so what is added later is still given in the
        // coordinates of the 1600 by 810 scene.
        DrawLandscape(canvas.Scale(504.0 / kWidth, 240.0 / kHeight), light);
        return canvas;
    };
    Canvas village = view(kMorning);
    // The scale applies to what follows, not to this bank. A pavilion at (650, 490) therefore
    // stands at (975, 735) of the scene, half as large again.
    village.Blob({{700, 900}, {820, 680}, {1500, 660}, {1900, 900}}).Fill(kMorning.land).Scale(1.5, 1.5);
    for (const double x : {650, 790, 930})
        DrawPavilion(village, 0x5A3424, {x, 490}, 1);
    content.Add(R"(\spr\ui\login\village.png)", village.ToPng());

    Canvas forest = view(kMist);
    // Each foot lies within 70 of its own multiple of 100, so the stems keep their order and the
    // last stays left of 1570.
    for (int i = 0; i < 16; ++i)
        DrawBamboo(forest, kMist.land.Shaded(1 + 0.1 * (i % 3)), i * 100 + 70 * Scatter(i + 9), Scatter(i) - 0.5, i);
    content.Add(R"(\spr\ui\login\forest.png)", forest.ToPng());
});

} // namespace
} // namespace testbed

// The figures and the series buttons of the new-character window.
#include "testbed/sample/Content.h"
#include "testbed/sample/SampleWorld.h"
#include "testbed/sample/Skin.h"

#include <fmt/format.h>

namespace testbed {
namespace {

using namespace skin;

// One row feeds both the figures and the button of a series. `button` and `word` become parts of
// file names, so changing them renames the pictures, while `label` is only drawn.
struct Series {
    const char* button;
    const char* word; ///< In the figures' file names.
    const char* label;
    Ink robe;
};

/// The robes are those that the world's figures wear.
constexpr Series kSeries[] = {
    {"gold", "金", "Kim", kElementRobes[0]},   {"wood", "木", "Mộc", kElementRobes[1]},
    {"water", "水", "Thủy", kElementRobes[2]}, {"fire", "火", "Hỏa", kElementRobes[3]},
    {"earth", "土", "Thổ", kElementRobes[4]},
};

/// Draws about the line x = 0, from the hair at y = 20 to the ground at y = 410.
class Portrait {
public:
    // The whole figure is drawn here, from back to front, and ToImage only reads the result. The
    // order matters: the robe hides the tops of the legs, and the head covers the middle of the
    // hair behind it.
    Portrait(Ink robe, bool female, bool chosen) : m_Robe(robe), m_Female(female), m_Light(chosen ? 1 : 0.5)
    {
        // Drawn on a 440-tall sheet, shown in the creation window's 420-tall figure buttons: shrunk alike both ways.
        m_Canvas.Translate({150, 0}).Scale(kFit, kFit).Ellipse({0, 408}, {120, 22}).Fill(Ink(0, 0.5));
        // Strokes the shadow's ellipse, which is still the current shape. This has to come before
        // DrawBack sets another.
        if (chosen)
            m_Canvas.Stroke(kGilt, 3);
        DrawBack();
        BothSides(&Portrait::DrawLeg);
        DrawRobe();
        BothSides(&Portrait::DrawArm);
        DrawHead();
        BothSides(&Portrait::DrawEye);
    }

    SpriteImage ToImage() const { return m_Canvas.ToImage(); }

private:
    static constexpr Ink kSkin{0xE4BC98};
    static constexpr Ink kHair{0x302838};
    // Used without shading, so outlines are as dark on a dimmed figure as on a chosen one.
    static constexpr Ink kLine{0x181018};

    // Fills and outlines the shape set last, so a shape must be set first. The dimming happens
    // here, which lets the drawing methods pass full-strength inks.
    void Paint(Ink ink) { m_Canvas.Fill(ink.Shaded(m_Light)).Stroke(kLine, 2.5); }
    void Shape(const std::vector<Point>& corners, Ink ink)
    {
        m_Canvas.Polygon(corners);
        Paint(ink);
    }
    void Round(const std::vector<Point>& corners, Ink ink)
    {
        m_Canvas.Blob(corners);
        Paint(ink);
    }
    void Oval(Point centre, Point radii, Ink ink)
    {
        m_Canvas.Ellipse(centre, radii);
        Paint(ink);
    }
    // Runs `draw` once as it is and once mirrored about x = 0. The method therefore draws only the
    // right side, and must leave the transform as it found it, or the two sides would not match.
    void BothSides(void (Portrait::*draw)())
    {
        (this->*draw)();
        m_Canvas.Save().Scale(-1, 1);
        (this->*draw)();
        m_Canvas.Restore();
    }

    /// The sword on the back, and the hair behind the head.
    void DrawBack()
    {
        // The sword is drawn upright and turned by 0.62 radians, about 36 degrees, around (0,
        // 210). That brings the hilt out above the right shoulder and the tip out at the lower
        // left.
        m_Canvas.Save().Translate({0, 210}).Rotate(0.62);
        Shape({{-8, -100}, {8, -100}, {8, 160}, {0, 172}, {-8, 160}}, 0x503020);
        Shape({{-5, -152}, {5, -152}, {5, -104}, {-5, -104}}, kCinnabar);
        Oval({0, -104}, {21, 6}, kGilt);
        Oval({0, -156}, {8, 8}, kGilt);
        // The hair that follows must not be turned with the sword.
        m_Canvas.Restore();
        // DrawHead later covers the middle of these shapes, so only what reaches past the head
        // stays in sight.
        if (m_Female) {
            Round({{-52, 50}, {52, 50}, {62, 170}, {78, 260}, {-78, 260}, {-62, 170}}, kHair);
            Oval({-38, 50}, {19, 19}, kHair);
            Oval({38, 50}, {19, 19}, kHair);
        } else {
            Round({{0, 40}, {-50, 20}, {-92, 70}, {-92, 70}, {-46, 42}}, m_Robe);
            Oval({0, 34}, {17, 18}, kHair);
        }
    }

    void DrawLeg()
    {
        // Starts at 290, above both hems, so that the robe drawn next leaves no gap at the top. A
        // man's hem at 340 shows the shin; a woman's at 394 leaves little more than the shoes.
        Shape({{5, 290}, {44, 290}, {42, 366}, {14, 366}}, 0x484050);
        Round({{12, 350}, {12, 350}, {44, 350}, {44, 350}, {40, 392}, {66, 400}, {60, 412}, {12, 412}, {12, 412}},
              0x403028);
    }

    void DrawRobe()
    {
        const double shoulder = m_Female ? 36 : 46;
        const double waist = m_Female ? 27 : 38;
        const double hem = m_Female ? 394 : 340;
        // The pale skirt goes under the coat and shows wherever the two panels leave it free.
        Shape({{-waist, 230}, {waist, 230}, {70, hem}, {0, hem + 6}, {-70, hem}}, kIvory.Shaded(0.88));
        // The panels meet at the waist and part to 24 either side of the middle, so a pale wedge
        // opens downwards. They also end above the hem, which leaves a pale border.
        for (const double side : {-1, 1})
            Shape({{0, 230}, {waist * side, 230}, {74 * side, hem - 16}, {24 * side, hem - 6}}, m_Robe);
        Shape({{-shoulder, 152}, {0, 140}, {shoulder, 152}, {waist, 232}, {-waist, 232}}, m_Robe);
        Shape({{-13, 128}, {13, 128}, {15, 150}, {0, 176}, {-15, 150}}, kSkin.Shaded(0.9));
        Shape({{-24, 145}, {-14, 142}, {8, 174}, {0, 186}}, kIvory.Shaded(0.88));
        // Drawn after the other half of the collar, which it crosses on its way to the far side of
        // the waist. The crossing is not symmetrical, so BothSides would not do here.
        Shape({{24, 145}, {14, 142}, {-waist + 4, 210}, {-waist + 8, 224}}, kIvory.Shaded(0.88));
        // The sash covers y = 220 to 244, and with it the seam between skirt and bodice at 230 to
        // 232.
        Shape({{-waist - 2, 220}, {waist + 2, 220}, {waist + 4, 244}, {-waist - 4, 244}}, m_Robe.Shaded(0.45));
        Shape({{-4, 240}, {4, 240}, {9, 300}, {-9, 300}}, kCinnabar);
        Oval({0, 232}, {11, 11}, kGilt);
    }

    void DrawArm()
    {
        // 4 less than in DrawRobe. The sleeve begins 8 further in, at 24 or 34, so it overlaps the
        // bodice's edge at 36 or 46. Change the two together.
        const double shoulder = m_Female ? 32 : 42;
        // Widens only the lower end of the sleeve.
        const double cuff = m_Female ? 18 : 0;
        // The hand comes first, so that the sleeve and its cuff cover the wrist.
        Oval({shoulder + 36, 272}, {11, 14}, kSkin);
        Round({{shoulder - 8, 146},
               {shoulder + 24, 152},
               {shoulder + 54 + cuff, 258},
               {shoulder + 54 + cuff, 258},
               {shoulder + 14, 268},
               {shoulder + 14, 268},
               {shoulder - 4, 200}},
              m_Robe.Shaded(0.85));
        Shape({{shoulder + 11, 256}, {shoulder + 50 + cuff, 246}, {shoulder + 55 + cuff, 259}, {shoulder + 14, 269}},
              kIvory.Shaded(0.88));
    }

    void DrawHead()
    {
        Oval({0, 84}, {47, 44}, kHair);
        Round({{-42, 60}, {42, 60}, {42, 118}, {0, 146}, {-42, 118}}, kSkin);
        for (const double side : {-1, 1})
            Round({{0, 48}, {0, 48}, {44 * side, 46}, {46 * side, 112}, {46 * side, 112}, {30 * side, 76}, {0, 66}},
                  kHair);
        if (m_Female)
            Oval({34, 58}, {9, 9}, 0xE07898);
        else
            Shape({{-14, 42}, {14, 42}, {16, 51}, {-16, 51}}, kGilt);
        // Stroked directly, without Paint, so the ink must be dimmed here and gets no dark
        // outline.
        m_Canvas.Curve({-7, 123}, {0, 128}, {7, 123}).Stroke(kCinnabar.Shaded(m_Light), 2.5);
    }

    void DrawEye()
    {
        m_Canvas.Ellipse({16, 103}, {4.5, m_Female ? 7.0 : 5.5}).Fill(kLine);
        // The glint sits 1 nearer the nose than the pupil, and the mirroring keeps it so on the
        // other eye.
        m_Canvas.Circle({15, 101}, 1.6).Fill(kIvory.Shaded(m_Light));
        // The brow of a woman is thin and comes down at its outer end; that of a man is thick and
        // stays up.
        m_Canvas.Curve({9, 91}, {17, 86}, {25, m_Female ? 90.0 : 86.0}).Stroke(kLine, m_Female ? 1.5 : 3);
    }

    // About 0.955. The ground ring reaches y = 430 on the drawing, which becomes 410.5 and stays
    // inside the 420 of the canvas.
    static constexpr double kFit = 420.0 / 440.0;
    Canvas m_Canvas{300, 420};
    Ink m_Robe;
    bool m_Female;
    // Multiplies the inks: 1 for a chosen figure, 0.5 for the others.
    double m_Light;
};

SpriteImage SeriesButton(const Series& series, bool chosen)
{
    Canvas canvas(200, 84);
    // The radius is half the height of 78, so the ends are half circles.
    canvas.RoundRect({3, 3}, {194, 78}, 39).Fill(chosen ? kCinnabar : kLacquer.Faded(0.92));
    canvas.Stroke(kGilt.Shaded(chosen ? 1.3 : 0.6), chosen ? 4 : 2);
    // The gradient's centre lies up and left of the disc's, which makes the disc look like a lit
    // ball.
    canvas.Circle({44, 42}, 26).Fill(Radial({36, 33}, 34, series.robe.Shaded(1.5), series.robe)).Stroke(kIvory, 2);
    return canvas.Text(series.label, {128, 42}, 32).Fill(kIvory).ToImage();
}

// Writes three files for each series. Pictures 0 and 1 are the same bright figure, encoded once
// and stored under both names; picture 2 is the dimmed one.
void AddFigures(Content& content, bool female)
{
    for (const Series& series : kSeries) {
        const auto name = [&](int picture) {
            return fmt::format(R"(\spr\ui\login\hero_{}_{}_{}.spr)", series.word, female ? "女" : "男", picture);
        };
        const Bytes chosen = WriteSprite({}, {Portrait(series.robe, female, true).ToImage()});
        content.Add(name(0), chosen);
        content.Add(name(1), chosen);
        content.AddSprite(name(2), {}, {Portrait(series.robe, female, false).ToImage()});
    }
}

const Maker kMen([](Content& content) { AddFigures(content, false); });
const Maker kWomen([](Content& content) { AddFigures(content, true); });

// Frame 0 is the plain button and frame 1 the chosen one.
const Maker kSeriesButtons([](Content& content) {
    for (const Series& series : kSeries)
        content.AddSprite(fmt::format(R"(\spr\ui\login\{}.spr)", series.button), {},
                          {SeriesButton(series, false), SeriesButton(series, true)});
});

} // namespace
} // namespace testbed

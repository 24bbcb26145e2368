// The sticks, the skill slots and the windows that arrange them.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

#include <fmt/format.h>

namespace testbed {
namespace {

using namespace skin;

// Shared by the empty slot and the focus ring, so that the two pictures have the same size and
// centre. Both halve it as a whole number, so it should stay even.
constexpr int kSlotSize = 144;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\Ui3\hud\{}.spr)", name), {}, frames);
}

Canvas StickBase()
{
    constexpr int kQuarters = 4;
    constexpr double kQuarterTurn = 1.5708;
    Canvas canvas(200, 200);
    // Moving the origin to the middle comes first, because the turns below go round the origin.
    // The wide dark stroke lies under the narrower gilt one and shows 1.5 pixels on either side of
    // it.
    canvas.Translate({100, 100}).Circle({}, 96).Fill(kLacquer.Faded(0.45)).Stroke(kLacquer, 7).Stroke(kGilt, 4);
    // Each turn adds to the one before, so the same arrow lands on all four sides.
    for (int i = 0; i < kQuarters; ++i)
        canvas.Rotate(kQuarterTurn).Polygon({{86, 0}, {68, 13}, {68, -13}}).Fill(kIvory);
    return canvas;
}

Canvas StickKnob()
{
    Canvas canvas(92, 92);
    canvas.Circle({46, 46}, 42).Fill(Radial({46, 46}, 42, kIvory, kGilt)).Stroke(kLacquer, 4);
    return canvas;
}

/// A skill's icon covers the plus sign.
SpriteImage EmptySlot()
{
    const Point centre(kSlotSize / 2, kSlotSize / 2);
    Canvas canvas(kSlotSize, kSlotSize);
    canvas.Translate(centre).Circle({}, centre.x - 4).Fill(kLacquer.Faded(0.6)).Stroke(kLacquer, 7).Stroke(kGilt, 4);
    canvas.Line({{-20, 0}, {20, 0}}).Stroke(kGilt, 7).Line({{0, -20}, {0, 20}}).Stroke(kGilt, 7);
    return canvas.ToImage();
}

SpriteImage FocusRing()
{
    const Point centre(kSlotSize / 2, kSlotSize / 2);
    Canvas canvas(kSlotSize, kSlotSize);
    // The glow is 16 wide around radius 64 and so reaches from 56 to 72, exactly the picture's
    // edge; a wider one would be cut.
    return canvas.Circle(centre, centre.x - 8).Stroke(Ink(0xFFE040, 0.5), 16).Stroke(0xFFF8C0, 7).ToImage();
}

/// At twice its window's size, as the scheme enlarges that. The icons start in the very corner, so there is no frame.
SpriteImage Picker()
{
    // These give the picture's size below: 11 * 80 + 72 = 952 across, and 4 * 80 + 72 = 392 down,
    // plus 72 for the line of text. Change them together.
    constexpr int kColumns = 12, kRows = 5, kPitch = 80, kCell = 72;
    const Point size(952, 464);
    Canvas canvas(952, 464);
    canvas.RoundRect({1, 1}, size - Point(2, 2), kCell / 2).Fill(kLacquer.Faded(0.95)).Stroke(kGilt, 2);
    // Cells are counted row by row: i = 13 is column 1, row 1, with its middle at (116, 116).
    for (int i = 0; i < kColumns * kRows; ++i)
        canvas.Circle(Point(i % kColumns, i / kColumns) * kPitch + Point(kCell, kCell) * 0.5, 30).Fill(Ink(0, 0.35));
    return canvas.Text("Chọn kỹ năng cho ô đang sáng", {size.x / 2, 426}, 34).Fill(kIvory).ToImage();
}

SpriteImage LayoutEditor()
{
    Canvas canvas = Panel(640, 280, "Sắp xếp nút bấm");
    return canvas.Text("Ngang", {76, 100}, 24).Fill(kIvory).Text("Dọc", {76, 160}, 24).Fill(kIvory).ToImage();
}

const Maker kSticks([](Content& content) {
    content.AddAsset("PWRM_Ui/joystick/bg.png", StickBase().ToPng());
    content.AddAsset("PWRM_Ui/joystick/control.png", StickKnob().ToPng());
    Add(content, "slot", {EmptySlot()});
    Add(content, "focus", {FocusRing()});
    // Two frames with different words: the pressed one, lit in gilt, says something else than the
    // normal one.
    Add(content, "switch",
        {RoundButton(72, Look::Normal, "Đổi").ToImage(), RoundButton(72, Look::Pressed, "Xong").ToImage()});
});

const Maker kSkillWindows([](Content& content) {
    Add(content, "picker", {Picker()});
    Add(content, "assign", {Panel(320, 400, "Kỹ năng").ToImage()});
    // The first entry names std::pair so that the loop knows the element type of the rest.
    for (const auto& [name, label] : {std::pair("mainskill", "Đặt vào ô chính"),
                                      {"removemainskill", "Gỡ khỏi ô chính"},
                                      {"subskill", "Đặt vào ô phụ"},
                                      {"removesubskill", "Gỡ khỏi ô phụ"},
                                      {"increasepoint", "Tăng cấp"}})
        Add(content, name, ButtonFrames(248, 54, label));
});

const Maker kLayoutEditor([](Content& content) {
    Add(content, "layout", {LayoutEditor()});
    // The bar, 14 high, sits in the middle of a picture of 44: 15 above and 15 below.
    Add(content, "track", {Canvas(300, 44).Draw(Field(300, 14).ToImage(), {0, 15}).ToImage()});
    // Without a label the button's face stays blank.
    Add(content, "thumb", RoundButtonFrames(36));
    Add(content, "less", ButtonFrames(44, 44, "−"));
    Add(content, "more", ButtonFrames(44, 44, "+"));
    Add(content, "finish", ButtonFrames(200, 54, "Hoàn tất"));
    Add(content, "recover", ButtonFrames(200, 54, "Khôi phục"));
});

} // namespace
} // namespace testbed

// The pictures of the task notebook, the task guide, the daily activities, the rules and the handbook.
#include "testbed/sample/Content.h"
#include "testbed/sample/SampleWorld.h"
#include "testbed/sample/Skin.h"

namespace testbed {
namespace {

using namespace skin;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\ui3\task\{}.spr)", name), {}, frames);
}

void Add(Content& content, std::string_view name, const Canvas& canvas)
{
    // Wrapping the image in a vector selects the overload for frames; every sprite of these
    // windows thus gets its path in one place.
    Add(content, name, std::vector{canvas.ToImage()});
}

// Takes the canvas by value and hands it back, so that calls can be nested: the inner call's
// result becomes the outer call's canvas, and a window gets two fields in one expression.
Canvas WithField(Canvas canvas, int x, int y, int w, int h)
{
    canvas.Draw(Field(w, h).ToImage(), Point(x, y));
    return canvas;
}

// Draws a name on a dark plate that grows with the text: 14 pixels free on the left and right, 44
// high. A name 100 wide gets a plate of 128 by 44 whose corner lies (64, 22) before the centre.
// The width is measured at size 28, the size the text is drawn at; change them together or the
// plate no longer fits.
Canvas& Label(Canvas& canvas, std::string_view name, Point centre)
{
    canvas.RoundRect(centre - Point(canvas.TextWidth(name, 28) / 2 + 14, 22), {canvas.TextWidth(name, 28) + 28, 44}, 10)
        .Fill(Ink(kLacquer.rgb, 0.75))
        .Stroke(kGilt, 2);
    return canvas.Text(name, centre, 28).Fill(kIvory);
}

/// A kind of task as the guide shows it, its name on a scroll, in the frames normal, pressed and disabled. The guide
/// shows the open cell's picture at the head of its list, where it answers no tap, so the picture is no button's face.
std::vector<SpriteImage> CellFrames(std::string_view label)
{
    const Point size(180, 60);
    std::vector<SpriteImage> frames;
    // The order is that of the frames: normal, pressed, disabled.
    for (const double light : {1.0, 0.82, 0.55}) {
        Canvas cell(static_cast<int>(size.x), static_cast<int>(size.y));
        // Only the disabled frame, at 0.55, falls below the limit. Its letters are shaded up while
        // its paper is shaded down, so the name stands out less there.
        const Ink ink = Ink(0x3A2410).Shaded(light > 0.6 ? 1 : 1.8);
        cell.RoundRect({10, 7}, {160, 46}, 3)
            .Fill(Linear({0, 7}, {0, 53}, Ink(0xF0E4C0).Shaded(light), Ink(0xD4C49A).Shaded(light)))
            .Stroke(Ink(0x8A6A40).Shaded(light), 2);
        // The rollers cover x = 4 to 16 and 164 to 176. They are painted after the paper, which
        // runs from 10 to 170, and so hide its ends.
        for (const double x : {4.0, 164.0})
            cell.RoundRect({x, 3}, {12, 54}, 6).Fill(Ink(0x8A6A40).Shaded(light)).Stroke(0x3A2410, 1.5);
        // Between the rollers, with a margin.
        constexpr double kLetters = 26;
        // Between the rollers lie 148 pixels, so 120 leaves 14 on each side.
        constexpr double kRoom = 120;
        const double across = cell.TextWidth(label, kLetters);
        // Width is taken to grow in step with letter size: a name 150 wide at size 26 is drawn at
        // 26 * 120 / 150 = 20.8. A name that fits keeps the full size, and an empty one never
        // reaches the division.
        cell.Text(label, size * 0.5, across > kRoom ? kLetters * kRoom / across : kLetters).Fill(ink);
        frames.push_back(cell.ToImage());
    }
    return frames;
}

/// A few roofs inside a fence.
void DrawVillage(Canvas& canvas, Point centre)
{
    canvas.Ellipse(centre, {120, 80}).Fill(0xB8A070).Stroke(0x6A5030, 4);
    for (const Point offset : {Point(-60, -20), Point(0, -40), Point(55, -10), Point(-20, 30), Point(50, 40)}) {
        const Point at = centre + offset;
        canvas.Rect(at - Point(18, 4), {36, 24}).Fill(0xE0C89A).Stroke(0x5A3A20, 2);
        // The roof sticks out 8 pixels past the wall on each side, and its base lies 2 pixels
        // below the wall's top, so no gap shows between them.
        canvas.Polygon({at + Point(-26, -2), at + Point(0, -26), at + Point(26, -2)})
            .Fill(kCinnabar)
            .Stroke(0x4A1A10, 2);
    }
}

/// Clumps of bamboo.
void DrawForest(Canvas& canvas, Point centre)
{
    canvas
        .Blob({centre + Point(-150, -30), centre + Point(-60, -95), centre + Point(90, -85), centre + Point(160, 0),
               centre + Point(70, 85), centre + Point(-90, 80)})
        .Fill(0x6E9A4A)
        .Stroke(0x3A5A20, 4);
    for (int i = 0; i < 9; ++i) {
        // The clumps step right by 28 while their height cycles through -34, 0 and 34, which
        // scatters them without chance: the picture is the same on each run. For i = 5 the offset
        // is (30, 34).
        const Point at = centre + Point(-110 + i * 28, (i % 3 - 1) * 34);
        canvas.Line({at + Point(0, 30), at + Point(4, -34)}).Stroke(0x2E4A18, 5);
        canvas.Ellipse(at + Point(4, -34), {14, 9}).Fill(0x4E7A2A);
    }
}

/// Walls with a gate and a tower at each corner.
void DrawCity(Canvas& canvas, Point centre)
{
    canvas.Rect(centre - Point(110, 75), {220, 150}).Fill(0xC8B8A0).Stroke(0x504030, 6);
    canvas.Rect(centre - Point(70, 40), {140, 80}).Fill(0xA89070).Stroke(0x504030, 3);
    canvas.Polygon({centre + Point(-85, -40), centre + Point(0, -80), centre + Point(85, -40)})
        .Fill(kCinnabar)
        .Stroke(0x4A1A10, 3);
    // These offsets are half of the outer wall's 220 by 150. A wall of another size needs other
    // corners here, or the towers stand off it. They come after the walls so that they cover the
    // joints.
    for (const Point corner : {Point(-110, -75), Point(110, -75), Point(-110, 75), Point(110, 75)})
        canvas.Rect(centre + corner - Point(16, 16), {32, 32}).Fill(0x8A7A60).Stroke(0x403020, 3);
    canvas.Rect(centre + Point(-18, 45), {36, 30}).Fill(0x3A2A1A);
}

/// The handbook's picture: the sample's three places and the roads between them.
Canvas WorldMap()
{
    // The coordinates below are pixels of this panel. The map's sheet covers x = 16 to 836 and y =
    // 64 to 524, under the title bar.
    Canvas map = Panel(852, 540, "Bản đồ");
    map.Rect({16, kTitleHeight + 8}, {820, 460}).Fill(Linear({0, 60}, {0, 530}, 0xE8DCB8, 0xD4C49A)).Stroke(kGilt, 3);
    const Point village(220, 210);
    const Point forest(300, 420);
    const Point city(640, 290);
    // The roads run from centre to centre and are painted first, so that the places drawn next
    // hide their ends.
    map.Curve(village, {250, 330}, forest).Stroke(0x8A6A40, 10);
    map.Curve(village, {430, 180}, city).Stroke(0x8A6A40, 10);
    // This band touches none of the places and runs out at x = 836, the right edge of the sheet.
    map.Curve({560, 520}, {700, 450}, {836, 470}).Stroke(0x6A8AB0, 14);
    DrawVillage(map, village);
    DrawForest(map, forest);
    DrawCity(map, city);
    // The names come last, above everything else, and are read from the sample world's own places,
    // so a renamed place is renamed here too. The offsets clear the drawings: the city's plate
    // ends 93 pixels above its centre, and its towers reach up to 91.
    Label(map, kVillage.name, village + Point(0, -110));
    Label(map, kForest.name, forest + Point(0, 90));
    Label(map, kCity.name, city + Point(0, -115));
    return map;
}

const Maker kTaskWindows([](Content& content) {
    // The numbers are x, y, width and height in the panel. Fields keep 24 pixels from the panel's
    // sides, here 24 + 852 + 24 = 900; a changed panel width has to be carried into them.
    Add(content, "note", WithField(Panel(900, 640, "Sổ tay nhiệm vụ"), 24, 124, 852, 420));
    Add(content, "guide", WithField(Panel(900, 640, "Chỉ dẫn nhiệm vụ"), 230, 124, 646, 492));
    // Two fields side by side: the left one ends at 424, the right one runs from 440 to 876, with
    // a gap of 16 between them.
    Add(content, "activity",
        WithField(WithField(Panel(900, 640, "Hoạt động hằng ngày"), 24, 76, 400, 540), 440, 76, 436, 540));
    Add(content, "rules", WithField(Panel(800, 640, "Quy tắc"), 24, 124, 752, 420));
    Add(content, "camnang", WithField(WithField(Panel(900, 640, "Cẩm nang"), 24, 76, 260, 540), 300, 76, 576, 480));
    // As wide as the notebook's field above, with nothing painted on it.
    Add(content, "page", Canvas(852, 500));
    Add(content, "x", ButtonFrames(48, 48, "X"));
    // The list's type is spelled out because a bare list of braces gives the loop no element type
    // to deduce.
    for (const auto& [name, label, width] :
         std::initializer_list<std::tuple<std::string_view, std::string_view, int>>{{"tab_bulletin", "Thông báo", 150},
                                                                                    {"tab_system", "Nhiệm vụ", 150},
                                                                                    {"tab_personal", "Ghi chép", 150},
                                                                                    {"bind", "Khóa đồ", 150},
                                                                                    {"delete", "Xóa", 150},
                                                                                    {"save", "Lưu", 150},
                                                                                    {"tab_gold", "Hoàng kim", 150},
                                                                                    {"tab_task", "Nhiệm vụ", 150},
                                                                                    {"tab_event", "Sự kiện", 150},
                                                                                    {"close", "Đóng", 150},
                                                                                    {"topic", "", 240},
                                                                                    {"picture", "Hình ảnh", 150}})
        Add(content, name, ButtonFrames(width, 48, label));
    // A cell button carries the name of its kind of task; the gold tab has cells of its own.
    const std::initializer_list<std::string_view> kGoldCells = {"Hoàng kim", "Bang hội", "Tống Kim", "Phong Lăng"};
    const std::initializer_list<std::string_view> kTaskCells = {"Chính tuyến", "Dã tẩu", "Sư môn",   "Tín sứ",
                                                                "Thủy tặc",    "Boss",   "Hằng ngày"};
    // The number in the sprite's name is the label's place in the list, from gold0 to gold3. A
    // label put in anywhere but at the end renumbers those after it.
    for (int n = 0; const std::string_view label : kGoldCells)
        Add(content, fmt::format("gold{}", n++), CellFrames(label));
    // Counted anew from 0, so these are cell0 to cell6.
    for (int n = 0; const std::string_view label : kTaskCells)
        Add(content, fmt::format("cell{}", n++), CellFrames(label));
    // The same 180 by 60 as a cell picture, and only an outline, so that it can lie over a cell
    // without hiding it.
    Add(content, "select", Canvas(180, 60).Rect({0, 0}, {180, 60}).Stroke(kGilt, 4));
    Add(content, "map", WorldMap());
});

} // namespace
} // namespace testbed

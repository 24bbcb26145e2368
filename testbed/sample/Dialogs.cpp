// The pictures of the common dialogs, the options and the guide.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

namespace testbed {
namespace {

using namespace skin;

// Puts the frames in the dialog folder with a default header. The overload below wraps a single
// canvas as a sprite of one frame.
void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\ui3\dialog\{}.spr)", name), {}, frames);
}

void Add(Content& content, std::string_view name, const Canvas& canvas)
{
    Add(content, name, std::vector{canvas.ToImage()});
}

// Takes the canvas by value and hands it back, so calls can be nested to add several fields; the
// innermost field is drawn first.
Canvas WithField(Canvas canvas, Point corner, int width, int height)
{
    canvas.Draw(Field(width, height).ToImage(), corner);
    return canvas;
}

/// Lines of text, each centred, `step` apart.
Canvas WithLines(Canvas canvas, Point first, double step, std::initializer_list<std::string_view> lines,
                 double size = 22)
{
    // The starting point is a copy, so moving it down does not affect the caller. From y 106 with
    // step 62 the lines lie at 106, 168, 230 and so on.
    for (const std::string_view line : lines) {
        canvas.Text(line, first, size).Fill(kIvory);
        first.y += step;
    }
    return canvas;
}

/// A panel with a darker strip at its foot, for buttons that are only text.
Canvas Footed(int width, int height, std::string_view title = {})
{
    // Leaves 22 pixels on either side and 16 below: in a 640 by 280 panel the strip starts at (22,
    // 204) and is 596 by 60.
    return WithField(Panel(width, height, title), Point(22, height - 76), width - 44, 60);
}

const Maker kPanels([](Content& content) {
    Add(content, "message", Footed(640, 280, "Thông báo"));
    Add(content, "speech", Footed(760, 340));
    Add(content, "invite", Footed(560, 220));
    Add(content, "input", WithField(Panel(560, 270, " "), {40, 92}, 480, 60));
    Add(content, "say", WithField(Panel(800, 560, "Đối thoại"), {24, 66}, 752, 188));
    // The small field ends at x 198 and the wide one starts at 214, which leaves 16 between them.
    // Both are 224 high from y 20, so their edges line up.
    Add(content, "portrait", WithField(WithField(Panel(800, 560), {214, 20}, 562, 224), {20, 20}, 178, 224));
    Add(content, "items", Panel(800, 560, "Chọn vật phẩm"));
    Add(content, "prize", Panel(760, 410, "Chọn phần thưởng"));
    Add(content, "hand", WithField(Panel(440, 290, " "), {166, 76}, 108, 108));
    Add(content, "progress", Panel(440, 100));

    Canvas give = Panel(480, 620, " ");
    Add(content, "give", DrawGrid(give, {16, 236}, 6, 4, 70));
});

const Maker kOptionsAndHelp([](Content& content) {
    // Six labels run from y 106 to 416. The one for the shortcuts is written by itself below, as
    // its place at 496 does not follow the step of 62.
    Canvas sliders = WithLines(Panel(1040, 600, "Tùy chọn"), {110, 106}, 62,
                               {"Độ sáng", "Nhạc nền", "Âm thanh", "Người chơi", "Hình ảnh", "Phóng to"});
    sliders.Text("Phím tắt", {110, 496}, 22).Fill(kIvory);
    // The right column has the same first height and step as the left one, so that their rows line
    // up; change them together.
    Add(content, "options",
        WithLines(std::move(sliders), {880, 106}, 62,
                  {"Thời tiết", "Ẩn nhân vật", "Ẩn cảnh phụ", "Ẩn cảnh xa", "Ẩn tên người chơi"}));

    Canvas more = WithLines(Panel(640, 500, "Tùy chọn thêm"), {120, 106}, 68, {"Người chơi", "Tối ưu"});
    // This column and the next share the heights 262 and 346, which makes a grid of two by two
    // labels below the first two lines.
    more = WithLines(std::move(more), {200, 262}, 84, {"Ẩn nhân vật", "Ẩn cảnh xa"});
    Add(content, "options_more", WithLines(std::move(more), {480, 262}, 84, {"Ẩn cảnh phụ", "Ẩn tên người chơi"}));

    // The left field ends at x 314 and the right one runs from 326 to 1016, so the margin is 24 at
    // both sides and at the foot.
    Add(content, "help", WithField(WithField(Panel(1040, 600, "Trợ giúp"), {24, 74}, 290, 502), {326, 74}, 690, 502));
    const auto addPage = [&](std::string_view name, std::string_view title, std::string_view top,
                             std::string_view low) {
        // Two lines centred on the middle of the 900 wide panel, at heights 180 and 260.
        Add(content, name, WithLines(Panel(900, 400, title), {450, 180}, 80, {top, low}, 28));
    };
    addPage("help_interface", "Giao diện", "Góc trái: cần điều khiển", "Góc phải: các nút kỹ năng");
    addPage("help_keyboard", "Bàn phím", "Chạm vào ô nhập để gõ chữ", "Phím Enter: xác nhận");
    addPage("help_elements", "Ngũ hành", "Kim khắc Mộc, Mộc khắc Thổ, Thổ khắc Thủy", "Thủy khắc Hỏa, Hỏa khắc Kim");
    addPage("help_task", "Nhiệm vụ", "Nói chuyện với dân làng để nhận việc", "Xong việc, hãy quay về lĩnh thưởng");
});

const Maker kControls([](Content& content) {
    using Labelled = std::pair<std::string_view, std::string_view>;
    for (const auto& [name, label] :
         {Labelled{"ok", "Xác nhận"}, {"cancel", "Hủy bỏ"}, {"keep", "Cất đi"}, {"throw", "Vứt bỏ"}})
        Add(content, name, ButtonFrames(190, 58, label));
    for (const auto& [name, label] : {Labelled{"close", "X"}, {"less", "-"}, {"more", "+"}, {"knob", ""}})
        Add(content, name, RoundButtonFrames(44, label));
    Add(content, "letter", RoundButtonFrames(96, "Mời"));
    Add(content, "next", ButtonFrames(290, 58, "Tiếp tục"));
    Add(content, "plain", ButtonFrames(280, 56));
    Add(content, "answer", ButtonFrames(740, 56));
    Add(content, "track", Field(280, 36));
    // The bar keeps 2 transparent pixels on all four sides of its canvas.
    Add(content, "fill", Canvas(380, 24).RoundRect({2, 2}, {376, 20}, 5).Fill(kGilt));
    // The unticked box is frame 0 and the ticked one frame 1; the wide switch below keeps the same
    // order.
    Add(content, "check", {CheckBox(40, false).ToImage(), CheckBox(40, true).ToImage()});

    // As wide as the label that the panel has behind it.
    const auto wide = [](bool on) { return Canvas(260, 44).Draw(CheckBox(40, on).ToImage(), {0, 2}).ToImage(); };
    // The box of 40 lies 2 down in a height of 44, which centres it. The rest of the 260 stays
    // transparent, so the label behind it shows through.
    Add(content, "switch", {wide(false), wide(true)});

    for (const auto& [kind, label] : {Labelled{"money", "Tiền bạc"},
                                      {"exp", "Tu luyện"},
                                      {"random", "May rủi"},
                                      {"stone", "Đá quý"},
                                      {"medicine", "Thuốc"},
                                      {"equip", "Trang bị"},
                                      {"violet", "Đồ tím"},
                                      {"gold", "Đồ vàng"},
                                      {"cloud", "Mây lành"}})
        Add(content, fmt::format("prize_{}", kind), RoundButtonFrames(128, label));

    std::vector<SpriteImage> sparkle;
    std::vector<SpriteImage> pointer;
    // Grows and shrinks again in eight frames. The list stops at 1 and does not return to 0, so a
    // repeating animation does not show the smallest frame twice in a row.
    for (const int beat : {0, 1, 2, 3, 4, 3, 2, 1}) {
        // Goes from 24 to 64, which is exactly half the canvas; a larger beat would be cut off at
        // the edges.
        const double radius = 24 + beat * 10;
        sparkle.push_back(
            Canvas(128, 128).Circle({64, 64}, radius).Fill(Radial({64, 64}, radius, kIvory, kGilt.Faded(0))).ToImage());
        Canvas arrow(96, 96);
        // The arrow is symmetric about the diagonal and slides along it by up to 8 pixels. Its
        // farthest corner then reaches 86, still inside the 96 of the canvas.
        arrow.Translate(Point(beat, beat) * 2)
            .Polygon({{6, 6}, {62, 24}, {48, 36}, {78, 66}, {66, 78}, {36, 48}, {24, 62}});
        pointer.push_back(arrow.Fill(kIvory).Stroke(kCinnabar, 3).ToImage());
    }
    Add(content, "sparkle", sparkle);
    Add(content, "pointer", pointer);
});

const Maker kGuide([](Content& content) {
    struct Page {
        std::string_view name;
        std::string_view text;
        Point corner = {}; ///< Of the panel in its picture: the guide places some pictures by their far corner.
        int below = 0;     ///< Empty rows, as the continue button lies a fixed height above the picture's foot.
    };
    // Entries that leave out the corner and the empty rows get a picture of just the panel.
    const Page pages[] = {
        {"buoc_1", "Chào mừng! Hãy làm quen với giao diện.", {}, 300},
        {"buoc_2", "Kéo cần điều khiển để di chuyển.", {760, 0}},
        {"buoc_4", "Đây là quà cho người mới."},
        {"khung_item_tan_thu", "Mở hành trang để xem quà."},
        {"buoc_10", "Kéo các nút tới chỗ vừa tay."},
        {"buoc_13", "Đặt thuốc vào ô dùng nhanh."},
        {"cap2_buoc2", "Lên cấp rồi! Hãy cộng điểm tiềm năng."},
        {"cap10_buoc1", "Cấp 10: đã có thể bái sư.", {}, 300},
        {"gianhapphai_buoc1", "Mở bảng kỹ năng."},
        {"gianhapphai_buoc2", "Cộng điểm cho một kỹ năng."},
        {"cap40_buoc1", "Cấp 40: nhiều vùng đất mới đang chờ."},
        {"cap81_buoc1", "Cấp 81: hãy học các kỹ năng cao nhất."},
    };
    constexpr int kWidth = 600;
    constexpr int kHeight = 240;
    for (const Page& page : pages) {
        // There is only one line, so the step does not matter.
        const Canvas panel = WithLines(Panel(kWidth, kHeight, "Hướng dẫn"), {kWidth / 2, 116}, 0, {page.text}, 24);
        // The picture grows to make room for the shift and the empty rows: buoc_2 becomes 1360
        // wide with the panel at its right end, and buoc_1 becomes 540 high. The height takes no
        // account of the corner's y, which is 0 throughout the table.
        Canvas picture(kWidth + static_cast<int>(page.corner.x), kHeight + page.below);
        // Calls AddSprite directly, since these pictures go to another folder than the one Add
        // writes to.
        content.AddSprite(fmt::format(R"(\spr\ui3\uigui\{}.spr)", page.name), {},
                          {picture.Draw(panel.ToImage(), page.corner).ToImage()});
    }
});

} // namespace
} // namespace testbed

// The pictures of the companion window and its creation dialog: the panels, tabs, buttons and portraits. The figures,
// stars and state dots are left out on purpose: the windows must do without them.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

#include <algorithm>

namespace testbed {
namespace {

using namespace skin;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\Ui3\Companion\{}.spr)", name), {}, frames);
}

/// The window's panel: the list column on the left and the tab's area on the right, sunken.
Canvas CompanionPanel(int width, int height, std::initializer_list<std::array<int, 4>> fields)
{
    Canvas canvas = Panel(width, height);
    for (const auto& [x, y, w, h] : fields)
        canvas.Draw(Field(w, h).ToImage(), Point(x, y));
    return canvas;
}

/// Names of what a tab shows, each placed by its point: the tab writes the values beside them.
struct Label {
    std::string_view text;
    Point at;
};

/// The character tab's panel: beside its bars, attributes, statistics and star bonus, their names, and by each
/// attribute the "+" that spends a potential point on it.
Canvas CharacterPanel(std::initializer_list<std::array<int, 4>> fields)
{
    Canvas canvas = CompanionPanel(756, 560, fields);
    // Bars at y = 109 + 18 i; attributes at 213, 232, 251, 270; statistics in two columns of four rows, 15 apart.
    static const Label kLabels[] = {
        {"Sinh lực", {527, 115}},   {"Nội lực", {527, 133}},    {"Kinh nghiệm", {527, 151}}, {"Hôm nay", {527, 169}},
        {"Sức mạnh", {527, 219}},   {"Thân pháp", {527, 238}},  {"Sinh khí", {527, 257}},    {"Nội công", {527, 276}},
        {"Sát thương", {527, 301}}, {"Chính xác", {652, 301}},  {"Phòng thủ", {527, 316}},   {"Né tránh", {652, 316}},
        {"Kháng độc", {527, 331}},  {"Kháng băng", {652, 331}}, {"Kháng hỏa", {527, 346}},   {"Kháng lôi", {652, 346}},
        {"Thưởng sao", {522, 433}},
    };
    for (const auto& [text, centre] : kLabels)
        canvas.Text(text, centre, 10).Fill(kGilt);
    const SpriteImage box = Field(15, 15).ToImage();
    for (const int y : {212, 231, 250, 269}) {
        canvas.Draw(box, Point(700, y));
        canvas.Text("+", Point(707.5, y + 7.5), 14).Fill(kGilt);
    }
    return canvas;
}

/// The skills tab's panel: over the fourteen slots on the right, what they are.
Canvas SkillPanel(std::initializer_list<std::array<int, 4>> fields)
{
    Canvas canvas = CompanionPanel(756, 560, fields);
    // The slots' names stand from x 574, from y 108 down.
    canvas.Text("Chiêu AI dùng (chạm để chọn)", Point(642, 94), 10).Fill(kGilt);
    return canvas;
}

/// Names beginning just right of a point: the text is centred on a guess of its half width at size 10.
Point After(Point start, std::string_view text)
{
    const auto letters = static_cast<double>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
    return {start.x + letters * 2.7, start.y};
}

/// The AI tab's panel: the names of the four modes, of the six switches, of the four target priorities and of the
/// heal threshold, each just right of its radio, box or bar.
Canvas AiPanel(std::initializer_list<std::array<int, 4>> fields)
{
    Canvas canvas = CompanionPanel(756, 560, fields);
    // Mode radios at y 107, 120 apart; switch boxes at 185, 208, 231 in two columns; priority radios at 278 and 297.
    static const Label kLabels[] = {
        {"Theo sau", {268, 114}},
        {"Hỗ trợ", {388, 114}},
        {"Tự do", {508, 114}},
        {"Đứng yên", {628, 114}},
        {"Đánh kẻ đánh chủ nhân", {268, 193}},
        {"Đuổi theo quái bỏ chạy", {268, 216}},
        {"Tự vệ khi bị đánh", {268, 239}},
        {"Chạy tới buff đồng đội", {516, 193}},
        {"Hồi máu cho chủ nhân", {516, 216}},
        {"Phản đòn kẻ đánh mình", {516, 239}},
        {"Ưu tiên mục tiêu", {250, 262}},
        {"Gần nhất", {268, 285}},
        {"Kẻ đánh chủ nhân", {386, 285}},
        {"Ít máu nhất", {268, 304}},
        {"Nhiều máu nhất", {386, 304}},
        {"Hồi máu khi máu dưới", {248, 355}},
    };
    for (const auto& [text, start] : kLabels)
        canvas.Text(text, After(start, text), 10).Fill(kGilt);
    return canvas;
}

/// Portrait n of the twenty that a companion may wear, `size` pixels square: a head and shoulders told apart from the
/// others by the hair, the skin, the robe and the ground. The head keeps to the upper two thirds: the character tab
/// writes "Đổi" across the lowest band of its portrait, which then lies on the robe rather than on the face.
SpriteImage CompanionFace(int n, int size)
{
    constexpr uint32_t kHair[] = {0x201810, 0x5A3418, 0x8C6A3A, 0x3A2A4A, 0xB8B0A0};
    constexpr uint32_t kSkin[] = {0xF0C8A0, 0xD8A878, 0xB88858, 0xF4D8C0};
    constexpr uint32_t kGround[] = {0x3A4A5A, 0x4A3A2A, 0x2A4A3A, 0x4A2A3A, 0x3A3A4A};
    constexpr uint32_t kRobe[] = {0x7A3028, 0x28507A, 0x4A6A28, 0x6A5A30, 0x50307A};
    Canvas face(size, size);
    face.Scale(size / 96.0, size / 96.0);
    const uint32_t ground = kGround[n % 5];
    face.RoundRect({2, 2}, {92, 92}, 10).Fill(Linear({0, 0}, {0, 96}, ground, Ink(ground).Shaded(0.5)));
    const uint32_t hair = kHair[n / 4 % 5];
    const uint32_t skin = kSkin[n % 4];
    face.Ellipse({48, 30}, {23, 23}).Fill(hair);
    // Long hair for the second ten.
    if (n >= 10)
        face.Rect({25, 30}, {8, 24}).Fill(hair).Rect({63, 30}, {8, 24}).Fill(hair);
    // The shoulders run out at the lower edge.
    face.RoundRect({8, 52}, {80, 60}, 12).Fill(kRobe[(n + 2) % 5]);
    face.Ellipse({48, 35}, {16, 18}).Fill(skin);
    face.Circle({41, 34}, 2.4).Fill(0x201008);
    face.Circle({55, 34}, 2.4).Fill(0x201008);
    face.Curve({42, 43}, {48, 48}, {54, 43}).Stroke(0x702010, 2);
    return face.ToImage();
}

const Maker kCompanion([](Content& content) {
    // The portraits: as the picker offers them, and as the character tab's box shows the one chosen.
    for (int n = 0; n < 20; ++n) {
        Add(content, fmt::format("av{:02}", n), std::vector{CompanionFace(n, 50)});
        Add(content, fmt::format("avs{:02}", n), std::vector{CompanionFace(n, 42)});
    }
    const auto fields = {std::array{24, 40, 198, 438}, std::array{232, 78, 500, 396}};
    Add(content, "bg_nhanvat", std::vector{CharacterPanel(fields).ToImage()});
    Add(content, "bg_kynang", std::vector{SkillPanel(fields).ToImage()});
    Add(content, "bg_ai", std::vector{AiPanel(fields).ToImage()});
    // The creation dialog: its title, and beside the name's field what goes in it.
    Canvas create = Panel(600, 460, "Tạo bạn đồng hành");
    for (const auto& [x, y, w, h] : {std::array{16, 60, 290, 340}, std::array{316, 300, 190, 40}})
        create.Draw(Field(w, h).ToImage(), Point(x, y));
    create.Text("Tên", Point(540, 320), 14).Fill(kGilt);
    Add(content, "bg_create", std::vector{create.ToImage()});
    const std::array<std::string_view, 3> tabs{"Nhân vật", "Kỹ năng", "AI"};
    for (size_t n = 0; n < tabs.size(); ++n)
        Add(content, fmt::format("tab{}", n), ButtonFrames(120, 34, tabs[n]));
    const std::array<std::string_view, 7> actions{"Triệu hồi", "Thu hồi",  "Đổi tên", "Hồi sinh",
                                                  "Hồi máu",   "Mặc định", "Xóa"};
    for (size_t n = 0; n < actions.size(); ++n)
        Add(content, fmt::format("btn{}", n), ButtonFrames(112, 34, actions[n]));
    Add(content, "btn_close", ButtonFrames(756, 38, "Đóng"));
    Add(content, "btn_create_close", ButtonFrames(600, 38, "Đóng"));
    Add(content, "btn_star", ButtonFrames(90, 26, "Thăng sao"));
    Add(content, "btn_nam", ButtonFrames(84, 30, "Nam"));
    Add(content, "btn_nu", ButtonFrames(84, 30, "Nữ"));
    Add(content, "btn_fac", ButtonFrames(86, 30));
    Add(content, "btn_ok", ButtonFrames(84, 32, "Tạo"));
    Add(content, "btn_cancel", ButtonFrames(84, 32, "Hủy"));
    Add(content, "radio", std::vector{CheckBox(14, false).ToImage(), CheckBox(14, true).ToImage()});
    Add(content, "chk", std::vector{CheckBox(16, false).ToImage(), CheckBox(16, true).ToImage()});
    Add(content, "knob", std::vector{Button(14, 18, Look::Normal).ToImage()});
    // The "+" by a skill of the skills tab that a skill point raises.
    Canvas raise(16, 16);
    raise.Draw(Field(16, 16).ToImage(), Point(0, 0));
    raise.Text("+", Point(8, 8), 14).Fill(kGilt);
    content.AddSprite(R"(\spr\Ui3\tongtax\AddBtn.spr)", {}, {raise.ToImage()});
});

} // namespace
} // namespace testbed

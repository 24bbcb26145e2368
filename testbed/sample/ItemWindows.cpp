// The pictures of the bag, the status window, the equipment windows, the skills window and their small dialogs, and
// the players' portraits.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

#include <fmt/format.h>

namespace testbed {
namespace {

using namespace skin;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\ui3\item\{}.spr)", name), {}, frames);
}

void Add(Content& content, std::string_view name, const Canvas& canvas)
{
    Add(content, name, std::vector{canvas.ToImage()});
}

/// Labels on the left of rows `step` apart, each centred on its point.
void Labels(Canvas& canvas, Point first, double step, std::initializer_list<std::string_view> labels)
{
    for (const std::string_view label : labels) {
        canvas.Text(label, first, 19).Fill(kGilt);
        first.y += step;
    }
}

// Where the status window's scheme puts its parts.
constexpr int kSlotSize = 84;
constexpr int kFigureStep = 30;

/// The fifteen equipment slots, three to a row, below the portrait, each named faintly at its foot for as long as
/// nothing is worn there: in the order of the schemes' sections, Cap to Jewelry.
void EquipmentSlots(Canvas& panel)
{
    constexpr std::string_view kSlotNames[] = {"Mũ",       "Vũ khí", "Dây chuyền", "Vòng tay", "Áo",
                                               "Đai lưng", "Nhẫn",   "Nhẫn",       "Ngọc bội", "Giày",
                                               "Ngựa",     "Mặt nạ", "Phi phong",  "Ấn",       "Trang sức"};
    const SpriteImage slot = Field(kSlotSize, kSlotSize).ToImage();
    for (int i = 0; i < 15; ++i) {
        const Point corner(24 + i % 3 * (kSlotSize + 8), 168 + i / 3 * (kSlotSize + 8));
        panel.Draw(slot, corner);
        panel
            .Text(kSlotNames[i], corner + Point(kSlotSize / 2.0, kSlotSize - 15),
                  FittingSize(panel, kSlotNames[i], 14, kSlotSize, 10))
            .Fill(kGilt.Faded(0.6));
    }
    panel.Draw(Field(96, 96).ToImage(), Point(24, 66));
}

Canvas StatusPanel()
{
    Canvas panel = Panel(940, 680, "Nhân vật");
    EquipmentSlots(panel);
    Labels(panel, {400, 84}, kFigureStep,
           {"Sinh lực", "Nội lực", "Thể lực", "Kinh nghiệm", "Danh vọng", "Phúc duyên", "Điểm PK", "Xếp hạng", "Cấp",
            "Trùng sinh", "Hệ", "Sát thương trái", "Sát thương phải", "Chính xác", "Phòng thủ", "Tốc độ chạy",
            "Tốc độ đánh"});
    Labels(panel, {700, 84}, 44, {"Tiềm năng", "Sức mạnh", "Thân pháp", "Sinh khí", "Nội công"});
    Labels(panel, {700, 320}, kFigureStep, {"Kháng độc", "Kháng băng", "Kháng hỏa", "Kháng lôi", "Phòng thủ vật lý"});
    return panel;
}

Canvas BagPanel()
{
    Canvas panel = Panel(540, 690, "Hành trang");
    DrawGrid(panel, {22, 70}, 5, 6, 80);
    panel.Draw(Field(400, 40).ToImage(), Point(22, 582));
    panel.Draw(Field(400, 40).ToImage(), Point(22, 632));
    return panel;
}

Canvas SkillsPanel()
{
    Canvas panel = Panel(620, 690, "Kỹ năng");
    panel.Draw(Field(580, 450).ToImage(), Point(20, 120));
    panel.Text("Điểm kỹ năng", {120, 600}, 20).Fill(kGilt);
    return panel;
}

Canvas ParadePanel(std::string_view title)
{
    Canvas panel = Panel(700, 640, title);
    EquipmentSlots(panel);
    Labels(panel, {420, 200}, 44, {"Danh hiệu", "Xếp hạng", "Danh vọng", "Điểm PK", "Phối ngẫu"});
    return panel;
}

/// A face for the portrait folder, told apart by its colours.
SpriteImage Portrait(uint32_t skin, uint32_t hair)
{
    Canvas face(96, 96);
    face.RoundRect({2, 2}, {92, 92}, 10).Fill(Linear({0, 0}, {0, 96}, 0x3A4A5A, 0x1A2028));
    face.Ellipse({48, 40}, {28, 30}).Fill(hair);
    face.Ellipse({48, 52}, {22, 26}).Fill(skin);
    face.Rect({20, 80}, {56, 16}).Fill(hair);
    face.Circle({40, 50}, 2.6).Fill(0x201008);
    face.Circle({56, 50}, 2.6).Fill(0x201008);
    face.Curve({40, 64}, {48, 70}, {56, 64}).Stroke(0x702010, 2);
    return face.ToImage();
}

const Maker kItemWindows([](Content& content) {
    Add(content, "status", StatusPanel());
    Add(content, "bag", BagPanel());
    Add(content, "skills", SkillsPanel());
    // A layout for each sex, told apart by the title.
    Add(content, "parade", ParadePanel("Trang bị của nam hiệp"));
    Add(content, "parade_f", ParadePanel("Trang bị của nữ hiệp"));

    Canvas extra = Panel(460, 590, "Rương mở rộng");
    DrawGrid(extra, {20, 70}, 5, 6, 80);
    Add(content, "equipex", extra);

    // The buttons stand clear of the check box above them and of the frame below.
    Canvas split = Panel(480, 340, "Tách vật phẩm");
    split.Draw(Field(160, 52).ToImage(), Point(160, 128));
    split.Text("Tự động", {300, 214}, 20).Fill(kIvory);
    Add(content, "split", split);
    Canvas money = Panel(480, 240, "Số tiền");
    money.Draw(Field(400, 48).ToImage(), Point(40, 84));
    money.Text("lượng", {396, 108}, 22).Fill(kGilt);
    Add(content, "money", money);

    Add(content, "close", RoundButtonFrames(44, "X"));
    Add(content, "plus", RoundButtonFrames(34, "+"));
    Add(content, "minus", RoundButtonFrames(34, "-"));
    // The character window's three under its worn things, which the shop leaves clear.
    for (const auto& [name, label] : {std::pair{"lock", "Khóa"}, {"bind", "Khóa đồ"}, {"unbind", "Mở đồ"}})
        Add(content, name, ButtonFrames(92, 44, label));
    for (const auto& [name, label] : {std::pair{"mask", "Mặt nạ"},
                                      {"bagbtn", "Hành trang"},
                                      {"main", "Đặt chính"},
                                      {"nomain", "Bỏ chính"},
                                      {"sub", "Đặt phụ"},
                                      {"nosub", "Bỏ phụ"},
                                      {"raise", "Tăng cấp"},
                                      {"fight", "Chiến đấu"}}) {
        Add(content, name, ButtonFrames(132, 48, label));
    }
    for (const auto& [name, label] : {std::pair{"equipexbtn", "Rương"},
                                      {"sort", "Xếp"},
                                      {"stack", "Tách"},
                                      {"throw", "Bỏ"},
                                      {"price", "Giá"},
                                      {"stall", "Bán"},
                                      {"advert", "Biển"}}) {
        Add(content, name, RoundButtonFrames(64, label));
    }

    Canvas ring(96, 96);
    ring.RoundRect({4, 4}, {88, 88}, 10).Stroke(kGilt, 4);
    Canvas glow(96, 96);
    glow.RoundRect({6, 6}, {84, 84}, 10).Stroke(0xFFF0A0, 3);
    content.AddSprite(R"(\spr\ui3\item\select.spr)", {}, {ring.ToImage(), glow.ToImage()});

    constexpr std::pair<uint32_t, uint32_t> kLooks[] = {
        {0xF0C8A0, 0x302010}, {0xE8B890, 0x903020}, {0xF8D8B8, 0x202830}};
    for (size_t i = 0; i < std::size(kLooks); ++i)
        content.AddSprite(fmt::format(R"(\spr\ui3\玩家肖像\肖像\{:03}.spr)", i + 1), {},
                          {Portrait(kLooks[i].first, kLooks[i].second)});
});

} // namespace
} // namespace testbed

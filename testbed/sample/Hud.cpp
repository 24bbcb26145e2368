// The pictures of the HUD's bars, the game menu, the system message centre and the item action buttons.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

#include <fmt/format.h>

namespace testbed {
namespace {

using namespace skin;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\Ui3\hud\{}.spr)", name), {}, frames);
}

/// A gauge's fill, which the bar cuts to its share.
SpriteImage Bar(int width, int height, Ink colour)
{
    Canvas canvas(width, height);
    return canvas.RoundRect({1, 1}, Point(width - 2, height - 2), height / 2.0)
        .Fill(colour)
        .Stroke(kLacquer, 2)
        .ToImage();
}

SpriteImage TargetPlate()
{
    Canvas canvas(276, 112);
    return canvas.RoundRect({2, 2}, {272, 108}, 20).Fill(kLacquer.Faded(0.8)).Stroke(kGilt, 3).ToImage();
}

/// One frame for each type of message: a coloured seal with its sign.
std::vector<SpriteImage> MessageIcons()
{
    static constexpr std::pair<uint32_t, std::string_view> kSeals[] = {
        {0x8C2B1E, "!"}, {0x2E6B8C, "@"}, {0x2E8C4A, "Đ"}, {0xC08A20, "B"},
        {0x6B3E8C, "N"}, {0x8C6B2E, "H"}, {0x555555, "?"},
    };
    std::vector<SpriteImage> frames;
    for (const auto& [colour, sign] : kSeals) {
        Canvas canvas(72, 72);
        canvas.Circle({36, 36}, 32).Fill(Ink(colour)).Stroke(kGilt, 4);
        frames.push_back(canvas.Text(sign, {36, 38}, 34).Fill(kIvory).ToImage());
    }
    return frames;
}

const Maker kHudBars([](Content& content) {
    // The gauges end short of the round buttons, which stand in one row right of them.
    Add(content, "life", {Bar(250, 34, Ink(0xC83A2A))});
    Add(content, "mana", {Bar(250, 34, Ink(0x2A64C8))});
    Add(content, "target", {TargetPlate()});
    Add(content, "level", {RoundButton(80, Look::Normal).ToImage()});
    // The row of round buttons along the top.
    for (const auto& [name, label] : {std::pair("bag", "Túi"),
                                      {"team", "Đội"},
                                      {"friend", "Bạn"},
                                      {"guild", "Bang"},
                                      {"mail", "Thư"},
                                      {"sit", "Ngồi"},
                                      {"pick", "Nhặt"},
                                      {"talk", "Nói"},
                                      {"menu", "Menu"},
                                      {"hide", "Ẩn"},
                                      {"companion", "Đồng hành"}})
        Add(content, name, RoundButtonFrames(64, label));
    // Down the screen's left edge, under the level's.
    for (const auto& [name, label] : {std::pair("notify", "Tin"), {"trade", "Buôn"}})
        Add(content, name, RoundButtonFrames(80, label));
    // The small buttons under the character's gauges.
    for (const auto& [name, label] : {std::pair("status", "Nhân vật"), {"skills", "Kỹ năng"}, {"rules", "Quy tắc"}})
        Add(content, name, RoundButtonFrames(64, label));
    // The activities' button plays its frames over and over, to be seen: it glows and dims.
    Add(content, "activity",
        {RoundButton(64, Look::Normal, "Hoạt động").ToImage(), RoundButton(64, Look::Pressed, "Hoạt động").ToImage()});
    // A small one, under the level's.
    Add(content, "wardrobe", ButtonFrames(76, 40, "Đổi áo"));
    Add(content, "pk",
        {RoundButton(64, Look::Normal, "Luyện").ToImage(), RoundButton(64, Look::Normal, "Chiến").ToImage(),
         RoundButton(64, Look::Normal, "Sát").ToImage()});
});

const Maker kGameMenu([](Content& content) {
    Add(content, "esc", {Panel(440, 560, "Trò chơi").ToImage()});
    for (const auto& [name, label] : {std::pair("esc_continue", "Tiếp tục"),
                                      {"esc_options", "Tùy chọn"},
                                      {"esc_exit", "Chọn máy chủ"},
                                      {"esc_help", "Trợ giúp"},
                                      {"esc_offline", "Ủy thác"},
                                      {"esc_custom", "Sắp xếp nút"}})
        Add(content, name, ButtonFrames(340, 64, label));
});

const Maker kMessages([](Content& content) {
    Add(content, "msgicons", MessageIcons());
    for (const auto& [name, label] : {std::pair("act_use", "Sử dụng"),
                                      {"act_take", "Lấy lại"},
                                      {"act_store", "Cất vào"},
                                      {"act_put", "Đặt vào"},
                                      {"act_chat", "Gửi chat"},
                                      {"act_throw", "Vứt bỏ"},
                                      {"act_split", "Tách"},
                                      {"act_slot1", "Ô 1"},
                                      {"act_slot2", "Ô 2"},
                                      {"act_slot3", "Ô 3"},
                                      {"act_slot4", "Ô 4"}})
        Add(content, name, ButtonFrames(136, 52, label));
});

} // namespace
} // namespace testbed

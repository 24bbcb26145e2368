// The pictures of the appearance changer: its panel with the list, the preview and the item cell, its tabs and its
// buttons.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

namespace testbed {
namespace {

using namespace skin;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\ui3\wardrobe\{}.spr)", name), {}, frames);
}

const Maker kWardrobe([](Content& content) {
    // Where uiitemchangeres.ini puts the list, the preview and the item box.
    Canvas panel = Panel(1000, 660, "Đổi ngoại trang");
    panel.Draw(Field(300, 420).ToImage(), Point(24, 130));
    panel.Draw(Field(300, 420).ToImage(), Point(344, 130));
    panel.Draw(Field(70, 70).ToImage(), Point(650, 140));
    panel.Text("Vật phẩm", {800, 175}, 22).Fill(kIvory);
    panel.Text("Chọn kiểu dáng và vật phẩm cần đổi", {820, 450}, 18).Fill(kGilt);
    Add(content, "changeres", {panel.ToImage()});

    // The list's rows: the chosen one wears a gilt frame.
    std::vector<SpriteImage> row = ButtonFrames(290, 48);
    row[1] = Button(290, 48, Look::Pressed).RoundRect({2, 2}, {286, 44}, 8).Stroke(kGilt, 3).ToImage();
    Add(content, "look_row", row);
    using Labelled = std::pair<std::string_view, std::string_view>;
    for (const auto& [name, label] : {Labelled{"tab_weapon", "Vũ khí"},
                                      {"tab_armor", "Áo giáp"},
                                      {"tab_helm", "Mũ"},
                                      {"tab_horse", "Ngựa"},
                                      {"man", "Nam"},
                                      {"woman", "Nữ"},
                                      {"death", "Ngã xuống"},
                                      {"skill", "Xuất chiêu"},
                                      {"done", "Đổi"},
                                      {"cancel", "Khôi phục"}}) {
        const bool bTab = name.starts_with("tab");
        Add(content, name, ButtonFrames(bTab ? 148 : 150, bTab ? 50 : 52, label));
    }
    Add(content, "close", RoundButtonFrames(44, "X"));
});

} // namespace
} // namespace testbed

// The pictures of the guild windows: the manager's frame and its tabs, the pages' fields, the buttons that carry
// their labels from the schemes, the dialogs and the workshops.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

namespace testbed {
namespace {

using namespace skin;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\ui3\guild\{}.spr)", name), {}, frames);
}

// For still pictures: the canvas becomes a list of one frame. It is turned into an image during
// the call, so anything drawn on the canvas afterwards is missing from the sprite.
void Add(Content& content, std::string_view name, const Canvas& canvas)
{
    Add(content, name, std::vector{canvas.ToImage()});
}

// Constructing the constant is what hands the lambda over; nothing reads the constant later.
const Maker kGuild([](Content& content) {
    Add(content, "manager", Panel(1240, 700, "Bang hội"));
    Add(content, "field", Field(760, 470));
    // As tall as the page's field and half its width, 380 of 760.
    Add(content, "head", Field(380, 470));
    // The founding sheet and the distribution dialog, with fields under their edits, which draw no box of their own.
    Canvas sheet = Panel(620, 420, "Lập bang hội");
    // Must come before the sheet is added, which copies the canvas as it stands.
    sheet.Draw(Field(380, 44).ToImage(), Point(200, 80));
    Add(content, "sheet", sheet);
    Add(content, "camp", Panel(620, 360, "Đổi phe"));
    Add(content, "assign", Panel(600, 380, "Bổ nhiệm"));
    Canvas distribute = Panel(600, 420, "Phân phối");
    // Fields 44 tall at a step of 54 leave gaps of 10 between them.
    for (const int y : {80, 134, 188})
        distribute.Draw(Field(240, 44).ToImage(), Point(280, y));
    Add(content, "distribute", distribute);
    Canvas tax = Panel(600, 400, "Thuế suất");
    tax.Text("NPC", {140, 196}, 22).Fill(kIvory);
    tax.Text("Người chơi", {140, 256}, 22).Fill(kIvory);
    Add(content, "tax", tax);
    Add(content, "edit", Field(200, 40));
    using Labelled = std::pair<std::string_view, std::string_view>;
    // Only the first pair names its type; the list takes its element type from that one. Labels
    // may repeat, as "Thành viên" does, but names may not, since each is a file.
    for (const auto& [name, label] : {Labelled{"tab_info", "Thông tin"},
                                      {"tab_members", "Thành viên"},
                                      {"tab_recruit", "Chiêu mộ"},
                                      {"tab_boards", "Bảng chiêu mộ"},
                                      {"tab_workshop", "Tác phường"},
                                      {"tab_rights", "Quyền hạn"},
                                      {"tab_records", "Ghi chép"},
                                      {"refresh", "Làm mới"},
                                      {"enter", "Vào bản đồ"},
                                      {"sub_members", "Thành viên"},
                                      {"sub_guilds", "Bang hội"},
                                      {"sub_unions", "Liên minh"},
                                      {"camp_order", "Chánh phái"},
                                      {"camp_chaos", "Tà phái"},
                                      {"camp_natural", "Trung lập"}})
        Add(content, name, ButtonFrames(160, 50, label));
    // No label is given here, so the frames stay blank for the scheme's text.
    Add(content, "button", ButtonFrames(176, 44));
    Add(content, "button_wide", ButtonFrames(192, 44));
    Add(content, "sort", ButtonFrames(200, 44, "Sắp xếp"));
    Add(content, "small", RoundButtonFrames(44, ""));
    Add(content, "close", RoundButtonFrames(44, "X"));
    Add(content, "mask", Canvas(500, 4).RoundRect({0, 0}, {500, 4}, 2).Fill(kGilt));
    // Files count from 0 and the numbers drawn from 1: workshop0_0 shows "1" and workshop6_2 shows
    // "7". Each state is a sprite of its own with a single frame.
    for (int i = 0; i < 7; ++i) {
        // The order fixes the file's suffix: 0 normal, 1 pressed, 2 disabled.
        const std::vector<SpriteImage> looks = {RoundButton(96, Look::Normal, fmt::format("{}", i + 1)).ToImage(),
                                                RoundButton(96, Look::Pressed, fmt::format("{}", i + 1)).ToImage(),
                                                RoundButton(96, Look::Disabled, fmt::format("{}", i + 1)).ToImage()};
        for (int state = 0; state < 3; ++state)
            Add(content, fmt::format("workshop{}_{}", i, state), std::vector{looks[state]});
    }
    // The inset of 2 is half the stroke of 4, so the outline just fits: 2 + 102 + 2 = 106 across
    // and 2 + 100 + 2 = 104 down.
    Add(content, "ring", Canvas(106, 104).RoundRect({2, 2}, {102, 100}, 50).Stroke(kGilt, 4));
    Add(content, "cell", Field(110, 110));
});

} // namespace
} // namespace testbed

// The pictures of the mailbox and of the ranking window, and the portraits that the portrait picker offers.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

#include <array>

namespace testbed {
namespace {

using namespace skin;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\ui3\mail\{}.spr)", name), {}, frames);
}

/// Unread, opened with something to take, and done: the same paper, dimmer each time. The date under a title is drawn
/// in a mid grey, which reads only on a light ground, and so the titles' colours (the scheme's) are dark.
std::vector<SpriteImage> RowFrames(int width, int height)
{
    std::vector<SpriteImage> frames;
    for (const double light : {1.0, 0.92, 0.84}) {
        Canvas row(width, height);
        row.RoundRect({2, 2}, {width - 4.0, height - 4.0}, 8).Fill(kIvory.Shaded(light)).Stroke(kGilt, 2);
        frames.push_back(row.ToImage());
    }
    return frames;
}

const Maker kMailBox([](Content& content) {
    Add(content, "mailbox", {Panel(900, 660, "Hòm thư").ToImage()});
    Canvas compose = Field(860, 476);
    for (const auto& [label, y] : {std::pair{"Người nhận", 34}, {"Tiêu đề", 86}, {"Nội dung", 138}})
        compose.Text(label, {80, static_cast<double>(y)}, 20).Fill(kIvory);
    // A box under each edit of the form: recipient, subject, text and money, where the scheme puts them.
    for (const auto& [x, y, w, h] : {std::array{156, 10, 308, 48}, std::array{156, 62, 688, 48},
                                     std::array{156, 114, 448, 268}, std::array{276, 388, 188, 48}})
        compose.Draw(Field(w, h).ToImage(), Point(x, y));
    Add(content, "compose_bg", {compose.ToImage()});
    Canvas inbox = Field(860, 476);
    inbox.Rect({400, 12}, {2, 452}).Fill(kGilt.Faded(0.6));
    Add(content, "inbox_bg", {inbox.ToImage()});
    Add(content, "row", RowFrames(370, 64));
    for (const auto& [name, label] : {std::pair{"btn_take", "Nhận"},
                                      {"btn_delete", "Xóa"},
                                      {"btn_send", "Gửi"},
                                      {"btn_cancel", "Hủy"},
                                      {"btn_ok", "Đồng ý"}})
        Add(content, name, ButtonFrames(120, 48, label));
    // The window shows the tab of its page in the first frame and the other tab in the second: the first is lit.
    for (const auto& [name, label] : {std::pair{"tab_inbox", "Hộp thư"}, {"tab_compose", "Viết thư"}}) {
        Add(content, name,
            {Button(140, 40, Look::Pressed, label).ToImage(), Button(140, 40, Look::Normal, label).ToImage(),
             Button(140, 40, Look::Disabled, label).ToImage()});
    }
    Canvas slot(32, 32);
    slot.RoundRect({1, 1}, {30, 30}, 4).Fill(kLacquer.Shaded(1.3)).Stroke(kGilt.Faded(0.7), 1.5);
    Add(content, "slot", {slot.ToImage()});
    Canvas input = Panel(480, 240);
    input.RoundRect({38, 78}, {404, 48}, 6).Fill(kLacquer.Shaded(0.6)).Stroke(kGilt.Faded(0.6), 1.5);
    Add(content, "room_input", {input.ToImage()});
});

const Maker kRanking([](Content& content) {
    content.AddSprite(R"(\spr\ui3\rank\rank.spr)", {}, {Panel(760, 560, "Bảng xếp hạng").ToImage()});
    content.AddSprite(R"(\spr\ui3\rank\board.spr)", {}, ButtonFrames(230, 52));
    // The player's rank in the world, under the level: a small cup on its left says what the number is.
    std::vector<SpriteImage> badge;
    for (const Look look : {Look::Normal, Look::Pressed, Look::Disabled}) {
        Canvas canvas = Button(76, 40, look);
        canvas.Polygon({{6, 11}, {18, 11}, {16, 20}, {13, 22}, {11, 22}, {8, 20}}).Fill(kGilt);
        canvas.Line({{12, 22}, {12, 27}}).Stroke(kGilt, 2).Line({{8, 29}, {16, 29}}).Stroke(kGilt, 2.5);
        badge.push_back(canvas.ToImage());
    }
    content.AddSprite(R"(\spr\ui3\rank\badge.spr)", {}, badge);
});

/// Portraits 4 to 12 beside the first three of the status window; the picker hides the rest, which are missing.
const Maker kPortraits([](Content& content) {
    content.AddSprite(R"(\spr\ui3\avatar\avatar.spr)", {}, {Panel(860, 480, "Chọn chân dung").ToImage()});
    content.AddSprite(R"(\spr\ui3\avatar\confirm.spr)", {}, ButtonFrames(120, 48, "Xác nhận"));
    std::vector<SpriteImage> glow;
    for (const double alpha : {1.0, 0.7, 0.4, 0.7}) {
        Canvas frame(80, 80);
        frame.RoundRect({3, 3}, {74, 74}, 10).Stroke(kGilt.Faded(alpha), 4);
        glow.push_back(frame.ToImage());
    }
    content.AddSprite(R"(\spr\ui3\avatar\select.spr)", {}, glow);
    constexpr uint32_t kRobes[] = {0x3B6EA5, 0x8C2B1E, 0x2F7D4A, 0x6B3FA0, 0xC08A2E,
                                   0x2B8C8C, 0x9C4A6E, 0x55606B, 0xA0522D};
    for (size_t i = 0; i < std::size(kRobes); ++i) {
        Canvas face(72, 72);
        face.RoundRect({2, 2}, {68, 68}, 8).Fill(kLacquer.Shaded(1.5)).Stroke(kGilt, 2);
        face.Ellipse({36, 64}, {26, 16}).Fill(Ink(kRobes[i]));
        face.Circle({36, 32}, 16).Fill(Ink(0xF0C8A0)).Stroke(Ink(0x5A3A20), 1.5);
        face.Ellipse({36, 20}, {17, 9}).Fill(Ink(i % 2 ? 0x302010 : 0x7A4A20));
        content.AddSprite(fmt::format(R"(\spr\ui3\玩家肖像\肖像\{:03}.spr)", i + 4), {}, {face.ToImage()});
    }
});

} // namespace
} // namespace testbed

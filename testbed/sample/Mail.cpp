// The pictures of the mailbox and of the ranking window, and the portraits that the portrait picker offers.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

namespace testbed {
namespace {

using namespace skin;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\ui3\mail\{}.spr)", name), {}, frames);
}

/// Unread, opened with something to take, and done: the same row, lighter each time.
std::vector<SpriteImage> RowFrames(int width, int height)
{
    std::vector<SpriteImage> frames;
    for (const double light : {1.0, 0.8, 0.6}) {
        Canvas row(width, height);
        row.RoundRect({2, 2}, {width - 4.0, height - 4.0}, 8).Fill(kLacquer.Shaded(1.6 * light)).Stroke(kGilt, 2);
        frames.push_back(row.ToImage());
    }
    return frames;
}

const Maker kMailBox([](Content& content) {
    Add(content, "mailbox", {Panel(900, 660, "Hòm thư").ToImage()});
    Canvas compose = Field(860, 476);
    for (const auto& [label, y] : {std::pair{"Người nhận", 34}, {"Tiêu đề", 86}, {"Nội dung", 138}})
        compose.Text(label, {80, static_cast<double>(y)}, 20).Fill(kIvory);
    Add(content, "compose_bg", {compose.ToImage()});
    Canvas inbox = Field(860, 476);
    inbox.Rect({400, 12}, {2, 452}).Fill(kGilt.Faded(0.6));
    Add(content, "inbox_bg", {inbox.ToImage()});
    Add(content, "row", RowFrames(370, 56));
    for (const auto& [name, label] : {std::pair{"btn_take", "Nhận"},
                                      {"btn_delete", "Xóa"},
                                      {"btn_send", "Gửi"},
                                      {"btn_cancel", "Hủy"},
                                      {"tab_inbox", "Hộp thư"},
                                      {"tab_compose", "Viết thư"}})
        Add(content, name, ButtonFrames(name[0] == 't' ? 140 : 120, name[0] == 't' ? 40 : 48, label));
    Canvas slot(32, 32);
    slot.RoundRect({1, 1}, {30, 30}, 4).Fill(kLacquer.Shaded(1.3)).Stroke(kGilt.Faded(0.7), 1.5);
    Add(content, "slot", {slot.ToImage()});
});

const Maker kRanking([](Content& content) {
    content.AddSprite(R"(\spr\ui3\rank\rank.spr)", {}, {Panel(760, 560, "Bảng xếp hạng").ToImage()});
    content.AddSprite(R"(\spr\ui3\rank\board.spr)", {}, ButtonFrames(230, 52));
    content.AddSprite(R"(\spr\ui3\rank\badge.spr)", {}, ButtonFrames(76, 40));
});

} // namespace
} // namespace testbed

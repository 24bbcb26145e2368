// The pictures of the open market, the limited-stock shop and the stall owner's panel.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

namespace testbed {
namespace {

using namespace skin;

// Files the frames as one sprite of the market folder. The overload below wraps a single picture
// as a sprite of one frame.
void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\ui3\market\{}.spr)", name), {}, frames);
}

void Add(Content& content, std::string_view name, const Canvas& canvas)
{
    Add(content, name, std::vector{canvas.ToImage()});
}

// Takes the canvas by value, draws the fields onto it and returns it, so a Panel made in the call
// can be passed straight in. Each entry is left, top, width, height.
Canvas WithFields(Canvas canvas, std::initializer_list<std::array<int, 4>> fields)
{
    for (const auto& [x, y, w, h] : fields)
        canvas.Draw(Field(w, h).ToImage(), Point(x, y));
    return canvas;
}

const Maker kMarket([](Content& content) {
    // The edits of the market lie on fields of the panel: name, price cap and attribute minimum.
    const auto edits = {std::array{24, 160, 300, 40}, std::array{336, 160, 160, 40}, std::array{870, 160, 100, 40},
                        std::array{24, 206, 952, 352}};
    // The list named edits keeps its array alive as long as the name, so it may be passed on here.
    // Its largest field ends 976 across, which leaves 24 pixels on the right as on the left.
    Add(content, "chotroi", WithFields(Panel(1000, 640, "Chợ Trời"), edits));
    Add(content, "history", WithFields(Panel(1000, 640, "Lịch sử mua bán"), {std::array{24, 206, 952, 352}}));
    const std::array<std::string_view, 6> tabs{"Vũ khí", "Trang bị", "Trang sức", "Dược phẩm", "Nguyên liệu", "Khác"};
    // The position in the array becomes part of the sprite's name, tab0 to tab5, so a reordered
    // label moves to another sprite. The history buttons below work the same way, his0 to his4.
    for (size_t n = 0; n < tabs.size(); ++n)
        Add(content, fmt::format("tab{}", n), ButtonFrames(112, 44, tabs[n]));
    const std::array<std::string_view, 5> history{"Đang bán", "Đã bán", "Đã mua", "Đã gỡ", "Hết hạn"};
    for (size_t n = 0; n < history.size(); ++n)
        Add(content, fmt::format("his{}", n), ButtonFrames(112, 44, history[n]));
    Add(content, "filter", ButtonFrames(110, 40));
    Add(content, "filterwide", ButtonFrames(136, 40));
    Add(content, "attrfilter", ButtonFrames(230, 40));
    // Each entry is name, label and width. The height is picked in the loop: refresh and
    // showhistory are 40 high like the filter buttons, the others 48.
    for (const auto& [name, label, width] :
         std::initializer_list<std::tuple<std::string_view, std::string_view, int>>{{"prev", "<", 60},
                                                                                    {"next", ">", 60},
                                                                                    {"refresh", "Tải lại", 110},
                                                                                    {"showhistory", "Lịch sử", 110},
                                                                                    {"bump", "Đẩy lên", 150},
                                                                                    {"unlist", "Gỡ bán", 150},
                                                                                    {"buy", "Mua", 150},
                                                                                    {"close", "Đóng", 150}})
        Add(content, name, ButtonFrames(width, name == "refresh" || name == "showhistory" ? 40 : 48, label));
    Add(content, "buydialog", WithFields(Panel(520, 420, "Mua vật phẩm"), {std::array{30, 70, 80, 80}}));
    Add(content, "selldialog",
        WithFields(Panel(520, 440, "Đăng bán"), {std::array{30, 70, 80, 80}, std::array{180, 226, 220, 40}}));
    // Frame 0 is the box drawn with false, frame 1 the one drawn with true.
    Add(content, "check", std::vector{CheckBox(40, false).ToImage(), CheckBox(40, true).ToImage()});
});

const Maker kLimitShop([](Content& content) {
    // This panel lies in a folder of its own, so it bypasses Add, which would file it under market
    // like the three sprites below.
    content.AddSprite(R"(\spr\ui3\dibao\main.spr)", {}, {Panel(900, 640, "Dị Bảo").ToImage()});
    Add(content, "slot", Field(280, 160));
    Add(content, "slotbuy", ButtonFrames(118, 36, "Mua"));
    Add(content, "x", ButtonFrames(48, 48, "X"));
});

const Maker kStall([](Content& content) {
    // The stall's title and the price of what is put on sale next, each under its name.
    Canvas panel =
        WithFields(Panel(520, 700, "Sạp hàng"), {std::array{20, 540, 240, 40}, std::array{270, 540, 100, 40}});
    // The names are centred over their fields: 140 is 20 plus half of 240, and 320 in the next
    // line is 270 plus half of 100.
    panel.Text("Tên sạp", {140, 526}, 18).Fill(kGilt);
    panel.Text("Giá bán", {320, 526}, 18).Fill(kGilt);
    Add(content, "stall", DrawGrid(panel, {20, 64}, 5, 6, 70));
    for (const auto& [name, label] :
         std::initializer_list<std::pair<std::string_view, std::string_view>>{{"stall_title", "Đặt tên"},
                                                                              {"stall_take", "Lấy về"},
                                                                              {"stall_price", "Đổi giá"},
                                                                              {"stall_withdraw", "Rút tiền"},
                                                                              {"stall_destroy", "Dẹp sạp"},
                                                                              {"stall_close", "Đóng"}})
        Add(content, name, ButtonFrames(120, 48, label));
    // The stall as its ghost shows while the player chooses its place: a counter under an awning.
    Canvas stall(120, 100);
    // The counter reaches from 14 to 106 across and starts at 44 down, where the awning of the
    // next line ends, so the two meet without a gap.
    stall.Rect({14, 44}, {92, 44}).Fill(Ink{0x8A5A2B}).Stroke(kGilt, 2);
    stall.Polygon({{6, 44}, {114, 44}, {100, 14}, {20, 14}}).Fill(kCinnabar).Stroke(kGilt, 2);
    // Stripes at 24, 48, 72 and 96 slant 4 pixels to the left. The casts are needed because braces
    // do not let an int variable narrow to double.
    for (int x = 24; x <= 96; x += 24)
        stall.Line({{static_cast<double>(x), 16}, {static_cast<double>(x) - 4, 44}}).Stroke(kIvory, 2);
    Add(content, "stallghost", stall);
    Add(content, "stall_money", ButtonFrames(58, 40, "Lượng"));
    Add(content, "stall_xu", ButtonFrames(58, 40, "Xu"));
});

} // namespace
} // namespace testbed

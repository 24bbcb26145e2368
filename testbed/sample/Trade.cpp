// The pictures of the storage, shop and trade windows.
#include "testbed/sample/Content.h"
#include "testbed/sample/SampleItems.h"
#include "testbed/sample/Skin.h"

#include <algorithm>
#include <string_view>
#include <tuple>

namespace testbed {
namespace {

using namespace skin;

// Five cells span 350, so a grid that starts at x = 35 in a panel 420 wide leaves 35 free on both
// sides.
constexpr int kCell = 70;
// The coin icons of the coin-shop confirm carry the name of their currency beside them.
constexpr int kCurrencyIconWidth = 100;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\ui3\trade\{}.spr)", name), {}, frames);
}

// Makes a sprite of a single frame. The canvas is turned into an image here, so all drawing on it
// has to come before.
void Add(Content& content, std::string_view name, const Canvas& canvas)
{
    Add(content, name, std::vector{canvas.ToImage()});
}

/// Sunken cells of a grid, with their top left corner there.
Canvas& WithCells(Canvas& canvas, Point corner, int columns, int rows)
{
    return DrawGrid(canvas, corner, columns, rows, kCell);
}

// Draws on the caller's canvas and hands the same one back, so calls can be nested: the innermost
// draws first and the outermost last.
Canvas& WithField(Canvas& canvas, Point corner, int width, int height)
{
    canvas.Draw(Field(width, height).ToImage(), corner);
    return canvas;
}

// The point is the middle of the text, not its corner, so a longer text grows to both sides.
Canvas& WithLabel(Canvas& canvas, std::string_view text, Point centre, double size = 22)
{
    canvas.Text(text, centre, size).Fill(kIvory);
    return canvas;
}

// The program runs the makers at the same time, a thread each. The canvases are therefore local,
// and only the content is shared.
const Maker kStorage([](Content& content) {
    Canvas box = Panel(420, 700, "Rương chứa đồ");
    WithField(box, {35, 62}, 350, 40);
    // The field ends at y = 102 and the grid begins 10 below it. Its six rows end at 532, which
    // leaves the lower part of the panel free.
    Add(content, "storebox", WithCells(box, {35, 112}, 5, 6));

    Canvas pages = Panel(420, 660, "Rương mở rộng");
    Add(content, "storeboxex", WithCells(pages, {35, 132}, 5, 6));

    Canvas entry = Panel(440, 560, "Nhập mật khẩu");
    Add(content, "enterpass", WithField(entry, {40, 72}, 360, 56));
    Canvas create = Panel(480, 340, "Tạo mật khẩu");
    // A label stands level with its field when its centre is the field's top plus half its height:
    // 80 + 52 / 2 = 106. The fields below follow the same sum, with 176 for 150 and 246 for 220.
    WithLabel(WithField(create, {180, 80}, 260, 52), "Mật khẩu", {100, 106});
    Add(content, "newpass", WithLabel(WithField(create, {180, 150}, 260, 52), "Nhập lại", {100, 176}));
    Canvas change = Panel(480, 410, "Đổi mật khẩu");
    WithLabel(WithField(change, {180, 80}, 260, 52), "Mật khẩu cũ", {100, 106});
    WithLabel(WithField(change, {180, 150}, 260, 52), "Mật khẩu mới", {100, 176});
    Add(content, "changepass", WithLabel(WithField(change, {180, 220}, 260, 52), "Nhập lại", {100, 246}));

    using Labelled = std::pair<std::string_view, std::string_view>;
    // The first text names the sprite, the second is drawn on the button. Names have to differ,
    // while labels may repeat, as with "lock" and "tradelock". Only the first entry spells out its
    // type; the bare braces after it take theirs from it.
    for (const auto& [name, label] : {Labelled{"withdraw", "Rút tiền"},
                                      {"deposit", "Gửi tiền"},
                                      {"lock", "Khóa"},
                                      {"password", "Mật khẩu"},
                                      {"expand", "Mở rộng"},
                                      {"sort", "Sắp xếp"},
                                      {"buy", "Mua"},
                                      {"sell", "Bán"},
                                      {"repair", "Sửa"},
                                      {"coin", "Xu"},
                                      {"coinlock", "Xu khóa"},
                                      {"tradelock", "Khóa"},
                                      {"exchange", "Giao dịch"},
                                      {"page1", "Rương 1"},
                                      {"page2", "Rương 2"},
                                      {"page3", "Rương 3"},
                                      {"prev", "<"},
                                      {"next", ">"},
                                      {"tradecancel", "Hủy bỏ"}})
        Add(content, name, ButtonFrames(110, 50, label));
    // Gives key0 to key9, each with its own digit as the label.
    for (int digit = 0; digit < 10; ++digit)
        Add(content, fmt::format("key{}", digit), RoundButtonFrames(72, fmt::format("{}", digit)));
    Add(content, "keydel", RoundButtonFrames(72, "<"));
    // Nothing is drawn on this one: the sprite gives just an area of 360 by 330.
    Add(content, "keypad", Canvas(360, 330));
});

const Maker kShops([](Content& content) {
    Canvas narrow = Panel(420, 640, "Cửa hàng");
    Add(content, "shop", WithCells(narrow, {35, 70}, 5, 6));
    Canvas wide = Panel(860, 640, "Cửa hàng");
    // Ten columns reach from x = 35 to 735, so the wide panel keeps 125 free at its right.
    Add(content, "shopwide", WithCells(wide, {35, 70}, 10, 6));
    Add(content, "shoptitle", Canvas(300, 40).RoundRect({0, 0}, {300, 40}, 8).Fill(kCinnabar));

    Canvas market = Panel(1240, 700, "Kỳ Trân Các");
    // Fills two rows of three. The remainder picks the column and the quotient the row: slot 4 is
    // column 1, row 1, at (30 + 400, 135 + 245) = (430, 380). The steps exceed the field's size by
    // 20 across and 10 down, which are the gaps.
    for (int slot = 0; slot < 6; ++slot)
        WithField(market, Point(30 + slot % 3 * 400, 135 + slot / 3 * 245), 380, 235);
    Add(content, "market", market);
    // A blank picture of the same size as one field of the market panel; the two sizes have to
    // change together.
    Add(content, "slot", Canvas(380, 235));
    // The number in the name is the place in kMarketTabs, so reordering that table changes which
    // label each tab file carries.
    for (size_t tab = 0; tab < kMarketTabs.size(); ++tab)
        Add(content, fmt::format("tab{}", tab), ButtonFrames(160, 50, kMarketTabs[tab]));
    // The coin beside a total names the currency that pays it.
    for (const auto& [name, label, ink] :
         {std::tuple{"coinicon", "Xu", kGilt}, std::tuple{"coinlockicon", "Xu khóa", kCinnabar}}) {
        Canvas icon(kCurrencyIconWidth, 32);
        // The coin covers x = 3 to 29, which leaves the text to start at 36.
        icon.Circle({16, 16}, 13).Fill(ink);
        // Beside the coin: a letter is about half as wide as high.
        const auto letters = static_cast<double>(
            std::ranges::count_if(std::string_view(label), [](char c) { return (c & 0xC0) != 0x80; }));
        // Text is placed by its centre, so half its estimated width is added to the left edge:
        // "Xu" has 2 letters, giving 36 + 2 * 0.55 * 18 / 2 = 45.9. The count above skips UTF-8
        // continuation bytes, since an accented letter takes several bytes but one place.
        Add(content, name, WithLabel(icon, label, {36 + letters * 0.55 * 18 / 2, 17}, 18));
    }

    Canvas confirm = Panel(460, 300, "Xác nhận");
    Add(content, "confirm", WithField(confirm, {30, 70}, 400, 110));
    // The captions have no panel behind them; (60, 18) is the middle of the 120 by 36 canvas.
    Add(content, "caption_buy", Canvas(120, 36).Text("Mua", {60, 18}, 24).Fill(kGilt));
    Add(content, "caption_sell", Canvas(120, 36).Text("Bán", {60, 18}, 24).Fill(kGilt));
    Add(content, "caption_repair", Canvas(120, 36).Text("Sửa", {60, 18}, 24).Fill(kGilt));
    Canvas count = Panel(480, 360, "Mua vật phẩm");
    count.Text("Thành tiền", {100, 128}, 20).Fill(kGilt);
    // The field is centred: 150 + 180 + 150 makes the panel's 480.
    Add(content, "buycount", WithField(count, {150, 170}, 180, 52));
    Canvas mall = Panel(480, 440, "Mua ở Kỳ Trân Các");
    WithCells(mall, {40, 80}, 1, 1);
    mall.Text("Thành tiền", {100, 168}, 20).Fill(kGilt);
    Add(content, "marketconfirm", WithField(mall, {150, 230}, 180, 52));
});

// Three blocks, each 350 wide, start at x = 35, 415 and 795, so 30 lies between them and 35 at
// either edge. Moving one means moving its grid, its field and any text over it together.
const Maker kTrading([](Content& content) {
    Canvas trade = Panel(1180, 700, "Giao dịch");
    WithCells(trade, {35, 120}, 5, 6);
    WithField(trade, {35, 568}, 350, 44);
    WithCells(trade, {415, 120}, 5, 2);
    WithField(trade, {415, 280}, 350, 44);
    // The money offered is typed as a bare number: the field names its unit.
    trade.Text("lượng", {720, 302}, 22).Fill(kGilt);
    WithCells(trade, {795, 120}, 5, 2);
    WithField(trade, {795, 280}, 350, 44);
    // The middle of the first block: 35 + 350 / 2 = 210.
    WithLabel(trade, "Hành trang", {210, 92});
    WithLabel(trade, "Của ta", {599, 92});
    Add(content, "trade", trade);

    Canvas price = Panel(460, 280, "Định giá");
    Add(content, "setprice", WithField(price, {40, 120}, 380, 52));
    Canvas sign = Panel(520, 270, "Quảng cáo");
    Add(content, "promote", WithLabel(WithField(sign, {40, 92}, 440, 56), "Lời rao của sạp hàng", {260, 74}, 18));
    // The title is a single space, so the panel shows no readable heading.
    Canvas stall = Panel(420, 620, " ");
    Add(content, "playershop", WithCells(stall, {35, 110}, 5, 6));
});

} // namespace
} // namespace testbed

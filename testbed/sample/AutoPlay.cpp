// The pictures of the auto-play window, its pages, the series order, the route editor and the errand settings.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

namespace testbed {
namespace {

using namespace skin;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\ui3\autoplay\{}.spr)", name), {}, frames);
}

// For a picture of a single frame: copies the pixels out of the canvas and passes them on as a
// list of one. Overload resolution picks between the two by the last argument, a canvas or a list
// of frames.
void Add(Content& content, std::string_view name, const Canvas& canvas)
{
    Add(content, name, std::vector{canvas.ToImage()});
}

/// A label beside a control, centred in its slot whose left edge and middle are given; without a text, the sunken
/// field behind an edit.
struct Label {
    // In pixels of the page picture, from its upper left corner. Mind that x is an edge while y is
    // a middle: the slot {290, 70, 110} runs from x 290 to 400 and is centred on y 70.
    int x;
    int y;
    int width;
    // Only a view of the characters, which must outlive the table; the string literals below do.
    // Being empty is what turns the entry into a field, so a caption must never be left blank by
    // accident.
    std::string_view text;
};

// One page of the window: PagePicture draws its labels in the order of the list, so a later one
// would lie over an earlier one where they overlap.
struct PageLabels {
    // Completes the sprite name after "page_". The tabs further down repeat these names by hand,
    // so a page that is renamed or added here needs the same change there.
    std::string_view name;
    std::vector<Label> labels;
};

/// Where the scheme puts the pages' controls, the pictures put their labels.
const std::vector<PageLabels> kPages = {
    {"recover",
     {
         {62, 30, 336, "Uống thuốc sinh lực"},
         {14, 70, 268, "  khi sinh lực dưới"},
         {290, 70, 110, ""},
         {14, 110, 268, "  hoặc dưới (0 = tắt)"},
         {290, 110, 110, ""},
         {14, 150, 268, "  cách nhau (ms)"},
         {290, 150, 110, ""},
         {62, 190, 336, "Uống thuốc nội lực"},
         {14, 230, 268, "  khi nội lực dưới"},
         {290, 230, 110, ""},
         {14, 270, 268, "  hoặc dưới (0 = tắt)"},
         {290, 270, 110, ""},
         {14, 310, 268, "  cách nhau (ms)"},
         {290, 310, 110, ""},
         {62, 350, 218, "Về thành: sinh lực dưới"},
         {290, 350, 110, ""},
         {62, 390, 218, "Về thành: nội lực dưới"},
         {290, 390, 110, ""},
         {62, 430, 336, "Về thành khi hết thuốc sinh lực"},
         {62, 470, 336, "Về thành khi hết thuốc nội lực"},
         {462, 30, 218, "Về thành: tiền trên (vạn)"},
         {690, 30, 110, ""},
         {462, 70, 218, "Về thành: độ bền dưới"},
         {690, 70, 110, ""},
         {462, 110, 130, "Về khi túi đầy"},
         {462, 150, 336, "Giải độc"},
         {462, 190, 336, "Dùng vật phẩm nhân đôi kinh nghiệm"},
         {462, 230, 336, "Hồi sinh tại thành"},
         {462, 270, 336, "Uống thuốc khi túi đầy"},
         {462, 310, 336, "Sửa trang bị"},
         {462, 350, 218, "Trị thương khi thiếu"},
         {690, 350, 110, ""},
         {462, 390, 336, "Gọi tên kẻ thù"},
         {462, 430, 336, "Mở hộp thuốc khi hết thuốc"},
         {462, 470, 336, "Buff đồng đội lần lượt"},
         {862, 30, 336, "Dùng vật phẩm kỹ năng"},
         {862, 70, 336, "Dùng vật phẩm may mắn"},
         {862, 110, 336, "Tự động nói chuyện"},
         {814, 150, 386, ""},
         {858, 190, 84, "Lân cận"},
         {986, 190, 84, "Thế giới"},
         {1114, 190, 84, "Thành"},
     }},
    {"pick",
     {
         {62, 30, 110, "Nhặt đồ"},
         {62, 70, 218, "Chỉ nhặt trong bán kính"},
         {290, 70, 110, ""},
         {62, 110, 336, "Nhặt cả trong thành"},
         {62, 150, 336, "Tự sắp xếp hành trang"},
         {62, 190, 336, "Sắp xếp rương khi về thành"},
         {62, 230, 218, "Giữ đồ giá bán trên"},
         {290, 230, 110, ""},
         {62, 270, 218, "Giữ đồ cấp trên"},
         {290, 270, 110, ""},
         {62, 310, 336, "Giữ nhẫn và dây chuyền"},
         {62, 350, 336, "Không nhặt các vật phẩm:"},
         {862, 30, 336, "Lọc đồ theo thuộc tính:"},
         {1040, 70, 160, ""},
     }},
    {"fight",
     {
         {14, 30, 268, "Bán kính tìm mục tiêu"},
         {290, 30, 110, ""},
         {62, 70, 336, "Đuổi theo mục tiêu"},
         {62, 110, 218, "Giữ khoảng cách"},
         {290, 110, 110, ""},
         {62, 150, 336, "Đánh quái"},
         {62, 190, 336, "Đánh người chơi"},
         {62, 230, 200, "Ưu tiên ngũ hành"},
         {62, 270, 336, "Bỏ qua boss vàng"},
         {62, 310, 336, "Chỉ đánh khi giữ phím"},
         {14, 350, 158, "Ngựa khi đánh"},
         {14, 390, 268, "Đổi kỹ năng phụ (giây)"},
         {290, 390, 110, ""},
         {14, 430, 148, "Kỹ năng phụ"},
         {414, 30, 148, "Hỗ trợ 1"},
         {414, 70, 148, "Hỗ trợ 2"},
         {414, 110, 148, "Hỗ trợ 3"},
         {414, 150, 148, "Vòng sáng 1"},
         {414, 190, 148, "Vòng sáng 2"},
         {414, 230, 148, "Gặp người chơi"},
         {414, 270, 148, "Gặp boss"},
         {414, 310, 148, "Bùa chú 1"},
         {414, 350, 148, "Bùa chú 2"},
         {414, 390, 148, "Bùa chú 3"},
     }},
    {"move",
     {
         {62, 30, 336, "Đi theo người chơi"},
         {14, 70, 148, "  tên"},
         {14, 110, 268, "  khoảng cách"},
         {290, 110, 110, ""},
         {62, 150, 336, "Đánh quanh điểm"},
         {62, 230, 336, "Cưỡi ngựa khi di chuyển"},
         {62, 270, 336, "Gom quái"},
         {462, 30, 336, "Đi theo lộ trình"},
         {414, 70, 128, "Bản đồ"},
     }},
    {"home",
     {
         {62, 30, 336, "Làm việc khi về thành"},
         {62, 70, 336, "Bán đồ không cần"},
         {62, 110, 238, "Mua thuốc sinh lực"},
         {310, 110, 90, ""},
         {62, 190, 238, "Mua thuốc nội lực"},
         {310, 190, 90, ""},
         {62, 270, 238, "Mua thuốc giải độc"},
         {310, 270, 90, ""},
         {62, 350, 336, "Mua thổ địa phù"},
         {462, 30, 188, "Rút tiền (vạn)"},
         {660, 30, 140, ""},
         {462, 70, 188, "Gửi tiền, giữ (vạn)"},
         {660, 70, 140, ""},
         {414, 110, 218, "Mật khẩu rương"},
         {640, 110, 160, ""},
         {462, 150, 336, "Nhờ xa phu về chỗ cũ"},
         {462, 190, 110, "Đi trạm"},
         {462, 230, 110, "Về bãi luyện"},
     }},
    {"other",
     {
         {62, 30, 110, "Mời tổ đội"},
         {14, 70, 158, "  người gần"},
         {462, 30, 110, "Vào tổ đội"},
         {470, 129, 150, "Nhiệm vụ Dã Tẩu"},
     }},
};

// The widest entries of the table reach just to this edge: the field at x 814 with width 386 ends
// at 1200. Anything placed further right would be cut off by the picture.
constexpr int kPageWidth = 1200;
constexpr int kPageHeight = 510;

// Draws one page from its labels alone: the ground first, as later painting covers earlier, then
// for each label either a sunken field or a caption.
Canvas PagePicture(const std::vector<Label>& labels)
{
    Canvas page(kPageWidth, kPageHeight);
    // Faded multiplies the alpha and leaves the colour, so what lies behind the page shows
    // through. Outside the rounded corners the picture stays transparent.
    page.RoundRect({0, 0}, {kPageWidth, kPageHeight}, 8).Fill(kLacquer.Faded(0.6));
    // Each field has this height whatever its label says. Half of it is taken off y to get from
    // the middle to the upper edge: a field at y 70 covers 52 to 88.
    constexpr int kFieldHeight = 36;
    for (const Label& label : labels) {
        // A caption is centred in its slot: {62, 30, 336} puts the text around x 230, which is 62
        // + 168. Leading spaces count in the advance that Text centres by, so they push the
        // visible words to the right by half of their own width. That is how the indented lines of
        // the table come about.
        if (label.text.empty())
            page.Draw(Field(label.width, kFieldHeight).ToImage(),
                      {static_cast<double>(label.x), label.y - kFieldHeight / 2.0});
        else
            page.Text(label.text, {label.x + label.width / 2.0, static_cast<double>(label.y)},
                      FittingSize(page, label.text, 19, label.width))
                .Fill(kIvory);
    }
    // A canvas owns its cairo context through a unique_ptr and can't be copied; returning the
    // local hands it over.
    return page;
}

/// A check box whose two frames say what it does: off, then on.
std::vector<SpriteImage> TwoStates(int width, int height, std::string_view off, std::string_view on)
{
    // The order of the frames carries the meaning, unpressed for off and then pressed for on.
    // Where both texts are the same, as for the tabs, the look alone tells the states apart.
    return {Button(width, height, Look::Normal, off).ToImage(), Button(width, height, Look::Pressed, on).ToImage()};
}

// This object is built during static initialisation. It has to stay below kPages: within one
// source file such objects are initialised from top to bottom, so the table is ready whenever the
// function runs.
const Maker kAutoPlay([](Content& content) {
    Add(content, "window", Panel(1240, 710, "Tự động luyện công"));
    Add(content, "dtask", Panel(1240, 700, "Thiết lập nhiệm vụ Dã Tẩu"));
    Add(content, "series_panel", Panel(420, 440, "Ngũ hành"));
    Add(content, "coord_panel", Panel(560, 680, "Lộ trình"));
    // One picture for each entry of kPages, so a new page in the table needs no further line here.
    for (const PageLabels& page : kPages)
        Add(content, fmt::format("page_{}", page.name), PagePicture(page.labels));

    using Tab = std::pair<std::string_view, std::string_view>;
    // The first pair names its type because the loop deduces the element type of the braced list
    // from it; the bare pairs after it convert to that type. Without it the loop would not
    // compile. The first text ends up in the sprite name, the second is the caption.
    for (const auto& [name, label] : {Tab{"recover", "Hồi phục"},
                                      {"pick", "Nhặt đồ"},
                                      {"fight", "Chiến đấu"},
                                      {"move", "Di chuyển"},
                                      {"home", "Về thành"},
                                      {"other", "Khác"}})
        Add(content, fmt::format("tab_{}", name), TwoStates(192, 52, label, label));
    // Unlike the tabs this one changes its words with its state: "Bắt đầu" while off, "Đang chạy"
    // while on. The two buttons after it hold no state and get the usual button frames.
    Add(content, "start", TwoStates(210, 58, "Bắt đầu", "Đang chạy"));
    Add(content, "restore", ButtonFrames(210, 58, "Mặc định"));
    Add(content, "trainoff", ButtonFrames(210, 58, "Ủy thác"));
    // These names get no prefix and share one folder with the window, the pages and the tabs, so a
    // new one has to differ from all of those. All nine buttons have the same size, which leaves
    // "Lấy tọa độ" no more room than "Sửa".
    for (const auto& [name, label] : {Tab{"add", "Thêm"},
                                      {"del", "Xóa"},
                                      {"delall", "Xóa hết"},
                                      {"up", "Lên"},
                                      {"down", "Xuống"},
                                      {"edit", "Sửa"},
                                      {"here", "Lấy tọa độ"},
                                      {"series", "Thứ tự"},
                                      {"setting", "Thiết lập"}})
        Add(content, name, ButtonFrames(120, 42, label));
    Add(content, "pop", ButtonFrames(44, 40, "v"));
    // No caption is given, so the picture itself carries no words.
    Add(content, "row", ButtonFrames(366, 34));
    // Off comes first and on second, the same order as in TwoStates. Two images in braces can only
    // become the list of frames, since a canvas is made from two integers.
    Add(content, "tick", {CheckBox(24, false).ToImage(), CheckBox(24, true).ToImage()});
});

} // namespace
} // namespace testbed

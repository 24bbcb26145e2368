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

void Add(Content& content, std::string_view name, const Canvas& canvas)
{
    Add(content, name, std::vector{canvas.ToImage()});
}

/// A label beside a control, centred in its slot whose left edge and middle are given; without a text, the sunken
/// field behind an edit.
struct Label {
    int x;
    int y;
    int width;
    std::string_view text;
};

struct PageLabels {
    std::string_view name;
    std::vector<Label> labels;
};

/// Where the scheme puts the pages' controls, the pictures put their labels.
const std::vector<PageLabels> kPages = {
    {"recover",
     {
         {62, 31, 336, "Uống thuốc sinh lực"},
         {14, 78, 268, "  khi sinh lực dưới"},
         {290, 78, 110, ""},
         {14, 125, 268, "  hoặc dưới (0 = tắt)"},
         {290, 125, 110, ""},
         {14, 172, 268, "  cách nhau (ms)"},
         {290, 172, 110, ""},
         {62, 219, 336, "Uống thuốc nội lực"},
         {14, 266, 268, "  khi nội lực dưới"},
         {290, 266, 110, ""},
         {14, 313, 268, "  hoặc dưới (0 = tắt)"},
         {290, 313, 110, ""},
         {14, 360, 268, "  cách nhau (ms)"},
         {290, 360, 110, ""},
         {62, 407, 218, "Về thành: sinh lực dưới"},
         {290, 407, 110, ""},
         {62, 454, 218, "Về thành: nội lực dưới"},
         {290, 454, 110, ""},
         {62, 501, 336, "Về thành khi hết thuốc sinh lực"},
         {62, 548, 336, "Về thành khi hết thuốc nội lực"},
         {462, 31, 218, "Về thành: tiền trên (vạn)"},
         {690, 31, 110, ""},
         {462, 78, 218, "Về thành: độ bền dưới"},
         {690, 78, 110, ""},
         {462, 125, 130, "Về khi túi đầy"},
         {462, 172, 336, "Giải độc"},
         {462, 219, 336, "Dùng vật phẩm nhân đôi kinh nghiệm"},
         {462, 266, 336, "Hồi sinh tại thành"},
         {462, 313, 336, "Uống thuốc khi túi đầy"},
         {462, 360, 336, "Sửa trang bị"},
         {462, 407, 218, "Trị thương khi thiếu"},
         {690, 407, 110, ""},
         {462, 454, 336, "Gọi tên kẻ thù"},
         {462, 501, 336, "Mở hộp thuốc khi hết thuốc"},
         {462, 548, 336, "Buff đồng đội lần lượt"},
         {862, 31, 336, "Dùng vật phẩm kỹ năng"},
         {862, 78, 336, "Dùng vật phẩm may mắn"},
         {862, 125, 336, "Tự động nói chuyện"},
         {814, 172, 386, ""},
         {858, 219, 84, "Lân cận"},
         {986, 219, 84, "Thế giới"},
         {1114, 219, 84, "Thành"},
     }},
    {"pick",
     {
         {62, 31, 110, "Nhặt đồ"},
         {62, 78, 218, "Chỉ nhặt trong bán kính"},
         {290, 78, 110, ""},
         {62, 125, 336, "Nhặt cả trong thành"},
         {62, 172, 336, "Tự sắp xếp hành trang"},
         {62, 219, 336, "Sắp xếp rương khi về thành"},
         {62, 266, 218, "Giữ đồ giá bán trên"},
         {290, 266, 110, ""},
         {62, 313, 218, "Giữ đồ cấp trên"},
         {290, 313, 110, ""},
         {62, 360, 336, "Giữ nhẫn và dây chuyền"},
         {62, 407, 336, "Không nhặt các vật phẩm:"},
         {862, 31, 336, "Lọc đồ theo thuộc tính:"},
         {1040, 78, 160, ""},
     }},
    {"fight",
     {
         {14, 31, 268, "Bán kính tìm mục tiêu"},
         {290, 31, 110, ""},
         {62, 78, 336, "Đuổi theo mục tiêu"},
         {62, 125, 218, "Giữ khoảng cách"},
         {290, 125, 110, ""},
         {62, 172, 336, "Đánh quái"},
         {62, 219, 336, "Đánh người chơi"},
         {62, 266, 200, "Ưu tiên ngũ hành"},
         {62, 313, 336, "Bỏ qua boss vàng"},
         {62, 360, 336, "Chỉ đánh khi giữ phím"},
         {14, 407, 158, "Ngựa khi đánh"},
         {14, 454, 268, "Đổi kỹ năng phụ (giây)"},
         {290, 454, 110, ""},
         {14, 501, 148, "Kỹ năng phụ"},
         {414, 31, 148, "Hỗ trợ 1"},
         {414, 78, 148, "Hỗ trợ 2"},
         {414, 125, 148, "Hỗ trợ 3"},
         {414, 172, 148, "Vòng sáng 1"},
         {414, 219, 148, "Vòng sáng 2"},
         {414, 266, 148, "Gặp người chơi"},
         {414, 313, 148, "Gặp boss"},
         {414, 360, 148, "Bùa chú 1"},
         {414, 407, 148, "Bùa chú 2"},
         {414, 454, 148, "Bùa chú 3"},
     }},
    {"move",
     {
         {62, 31, 336, "Đi theo người chơi"},
         {14, 78, 148, "  tên"},
         {14, 125, 268, "  khoảng cách"},
         {290, 125, 110, ""},
         {62, 172, 336, "Đánh quanh điểm"},
         {62, 266, 336, "Cưỡi ngựa khi di chuyển"},
         {62, 313, 336, "Gom quái"},
         {462, 31, 336, "Đi theo lộ trình"},
         {414, 78, 128, "Bản đồ"},
     }},
    {"home",
     {
         {62, 31, 336, "Làm việc khi về thành"},
         {62, 78, 336, "Bán đồ không cần"},
         {62, 125, 238, "Mua thuốc sinh lực"},
         {310, 125, 90, ""},
         {62, 219, 238, "Mua thuốc nội lực"},
         {310, 219, 90, ""},
         {62, 313, 238, "Mua thuốc giải độc"},
         {310, 313, 90, ""},
         {62, 407, 336, "Mua thổ địa phù"},
         {462, 31, 188, "Rút tiền (vạn)"},
         {660, 31, 140, ""},
         {462, 78, 188, "Gửi tiền, giữ (vạn)"},
         {660, 78, 140, ""},
         {414, 125, 218, "Mật khẩu rương"},
         {640, 125, 160, ""},
         {462, 172, 336, "Nhờ xa phu về chỗ cũ"},
         {462, 219, 110, "Đi trạm"},
         {462, 266, 110, "Về bãi luyện"},
     }},
    {"other",
     {
         {62, 31, 110, "Mời tổ đội"},
         {14, 78, 158, "  người gần"},
         {462, 31, 110, "Vào tổ đội"},
         {470, 147, 150, "Nhiệm vụ Dã Tẩu"},
     }},
};

constexpr int kPageWidth = 1200;
constexpr int kPageHeight = 600;

Canvas PagePicture(const std::vector<Label>& labels)
{
    Canvas page(kPageWidth, kPageHeight);
    page.RoundRect({0, 0}, {kPageWidth, kPageHeight}, 8).Fill(kLacquer.Faded(0.6));
    constexpr int kFieldHeight = 40;
    for (const Label& label : labels) {
        if (label.text.empty())
            page.Draw(Field(label.width, kFieldHeight).ToImage(), {static_cast<double>(label.x), label.y - 19.0});
        else
            page.Text(label.text, {label.x + label.width / 2.0, static_cast<double>(label.y)}, 19).Fill(kIvory);
    }
    return page;
}

/// A check box whose two frames say what it does: off, then on.
std::vector<SpriteImage> TwoStates(int width, int height, std::string_view off, std::string_view on)
{
    return {Button(width, height, Look::Normal, off).ToImage(), Button(width, height, Look::Pressed, on).ToImage()};
}

const Maker kAutoPlay([](Content& content) {
    Add(content, "window", Panel(1240, 800, "Tự động luyện công"));
    Add(content, "dtask", Panel(1240, 800, "Thiết lập nhiệm vụ Dã Tẩu"));
    Add(content, "series_panel", Panel(420, 440, "Ngũ hành"));
    Add(content, "coord_panel", Panel(560, 680, "Lộ trình"));
    for (const PageLabels& page : kPages)
        Add(content, fmt::format("page_{}", page.name), PagePicture(page.labels));

    using Tab = std::pair<std::string_view, std::string_view>;
    for (const auto& [name, label] : {Tab{"recover", "Hồi phục"},
                                      {"pick", "Nhặt đồ"},
                                      {"fight", "Chiến đấu"},
                                      {"move", "Di chuyển"},
                                      {"home", "Về thành"},
                                      {"other", "Khác"}})
        Add(content, fmt::format("tab_{}", name), TwoStates(192, 52, label, label));
    Add(content, "start", TwoStates(210, 58, "Bắt đầu", "Đang chạy"));
    Add(content, "restore", ButtonFrames(210, 58, "Mặc định"));
    Add(content, "trainoff", ButtonFrames(210, 58, "Ủy thác"));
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
    Add(content, "row", ButtonFrames(366, 34));
    Add(content, "tick", {CheckBox(24, false).ToImage(), CheckBox(24, true).ToImage()});
});

} // namespace
} // namespace testbed

// The pictures of the task notebook, the task guide, the daily activities, the rules and the handbook.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

namespace testbed {
namespace {

using namespace skin;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\ui3\task\{}.spr)", name), {}, frames);
}

void Add(Content& content, std::string_view name, const Canvas& canvas)
{
    Add(content, name, std::vector{canvas.ToImage()});
}

Canvas WithField(Canvas canvas, int x, int y, int w, int h)
{
    canvas.Draw(Field(w, h).ToImage(), Point(x, y));
    return canvas;
}

const Maker kTaskWindows([](Content& content) {
    Add(content, "note", WithField(Panel(900, 640, "Sổ tay nhiệm vụ"), 24, 124, 852, 420));
    Add(content, "guide", WithField(Panel(900, 640, "Chỉ dẫn nhiệm vụ"), 230, 124, 646, 492));
    Add(content, "activity",
        WithField(WithField(Panel(900, 640, "Hoạt động hằng ngày"), 24, 76, 400, 540), 440, 76, 436, 540));
    Add(content, "rules", WithField(Panel(800, 640, "Quy tắc"), 24, 124, 752, 420));
    Add(content, "camnang", WithField(WithField(Panel(900, 640, "Cẩm nang"), 24, 76, 260, 540), 300, 76, 576, 480));
    Add(content, "page", Canvas(852, 500));
    Add(content, "x", ButtonFrames(48, 48, "X"));
    for (const auto& [name, label, width] :
         std::initializer_list<std::tuple<std::string_view, std::string_view, int>>{{"tab_bulletin", "Thông báo", 150},
                                                                                    {"tab_system", "Nhiệm vụ", 150},
                                                                                    {"tab_personal", "Ghi chép", 150},
                                                                                    {"bind", "Khóa đồ", 150},
                                                                                    {"delete", "Xóa", 150},
                                                                                    {"save", "Lưu", 150},
                                                                                    {"tab_gold", "Hoàng kim", 150},
                                                                                    {"tab_task", "Nhiệm vụ", 150},
                                                                                    {"tab_event", "Sự kiện", 150},
                                                                                    {"close", "Đóng", 150},
                                                                                    {"topic", "", 240},
                                                                                    {"picture", "Hình ảnh", 150}})
        Add(content, name, ButtonFrames(width, 48, label));
    // A cell button carries the name of its kind of task; the gold tab has cells of its own.
    const std::initializer_list<std::string_view> kGoldCells = {"Hoàng kim", "Bang hội", "Tống Kim", "Phong Lăng"};
    const std::initializer_list<std::string_view> kTaskCells = {"Chính tuyến", "Dã tẩu", "Sư môn",   "Tín sứ",
                                                                "Thủy tặc",    "Boss",   "Hằng ngày"};
    for (int n = 0; const std::string_view label : kGoldCells)
        Add(content, fmt::format("gold{}", n++), ButtonFrames(180, 60, label));
    for (int n = 0; const std::string_view label : kTaskCells)
        Add(content, fmt::format("cell{}", n++), ButtonFrames(180, 60, label));
    Add(content, "select", Canvas(180, 60).Rect({0, 0}, {180, 60}).Stroke(kGilt, 4));
    Add(content, "map", Panel(852, 540, "Bản đồ").Text("Ba Lăng Huyện", {426, 300}, 40).Fill(kIvory));
});

} // namespace
} // namespace testbed

// The pictures of the lucky wheel, the treasure pick, the bottle game, the duel and the mystery box.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

#include <array>

namespace testbed {
namespace {

using namespace skin;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\ui3\game\{}.spr)", name), {}, frames);
}

void Add(Content& content, std::string_view name, const Canvas& canvas)
{
    Add(content, name, std::vector{canvas.ToImage()});
}

/// A die's six faces, two for each of the three dice.
std::vector<SpriteImage> DiceFrames()
{
    std::vector<SpriteImage> frames;
    for (int n = 1; n <= 6; ++n)
        frames.push_back(Button(80, 80, Look::Normal, std::to_string(n)).ToImage());
    return frames;
}

/// The bottle game's table: the names of the figures in the left column, and of the six slots with their two rows of
/// bets, the whole table's and the player's own.
Canvas BottleTable()
{
    Canvas canvas = Panel(1000, 760, "Xúc xắc");
    // The figures stand from x 260 in rows 40 apart from y 70; the slots are columns 135 apart from x 170.
    const std::array<std::string_view, 8> figures{"Thời gian còn (giây)", "Chủ phòng", "Tiền chủ phòng",
                                                  "Số lượt còn",          "Mức cược",  "Kết quả lượt trước",
                                                  "Tài khoản ở bàn",      "Xu đang có"};
    for (size_t n = 0; n < figures.size(); ++n)
        canvas.Text(figures[n], Point(145, 88 + 40.0 * n), 18).Fill(kGilt);
    for (int n = 0; n < 6; ++n)
        canvas.Text(fmt::format("Cửa {}", n + 1), Point(215 + 135 * n, 400), 18).Fill(kGilt);
    canvas.Text("Cả bàn", Point(100, 438), 18).Fill(kGilt);
    canvas.Text("Của bạn", Point(100, 478), 18).Fill(kGilt);
    return canvas;
}

/// The treasure pick's panel: what the column of six kinds on the right is, and the row of the draw's results.
Canvas TreasurePanel()
{
    Canvas canvas = Panel(1000, 712, "Lật bài tìm báu vật");
    // The kinds stand at x 800 from y 80; the five results at y 600, from x 200 to 648, their caption left of them.
    canvas.Text("Phần thưởng", Point(840, 68), 16).Fill(kGilt);
    canvas.Text("Đã lật được", Point(110, 624), 18).Fill(kGilt);
    return canvas;
}

/// The duel's panel: who the rival is, and over the two columns of amounts what each holds: the stake on the left,
/// the player's own silver and Xu on the right.
Canvas DuelPanel()
{
    Canvas canvas = Panel(900, 640, "Oẳn tù tì");
    // The rival's name stands from x 150 at y 76; the amounts from x 40 and 520, at y 140 and 200.
    canvas.Text("Đối thủ:", Point(90, 96), 20).Fill(kGilt);
    canvas.Text("Tiền cược", Point(90, 124), 18).Fill(kGilt);
    canvas.Text("Bạn đang có", Point(580, 124), 18).Fill(kGilt);
    return canvas;
}

const Maker kGames([](Content& content) {
    Add(content, "wheel", Panel(1000, 760, "Vòng quay may mắn"));
    Add(content, "treasure", TreasurePanel());
    Add(content, "bottle", BottleTable());
    Add(content, "rps", DuelPanel());
    Add(content, "mysbox", Panel(900, 560, "Bảo rương thần bí"));
    Add(content, "cell", Field(80, 80));
    Add(content, "slider", Canvas(110, 110).Rect({4, 4}, {102, 102}).Stroke(kGilt, 6));
    Add(content, "cover", ButtonFrames(110, 110, "?"));
    Add(content, "x", ButtonFrames(48, 48, "X"));
    Add(content, "dice", DiceFrames());
    for (const auto& [name, label, width] :
         std::initializer_list<std::tuple<std::string_view, std::string_view, int>>{{"play", "Quay", 150},
                                                                                    {"playall", "Quay hết", 150},
                                                                                    {"award", "Nhận thưởng", 180},
                                                                                    {"bonus", "Thưởng", 150},
                                                                                    {"begin", "", 180},
                                                                                    {"add", "+", 48},
                                                                                    {"sign", "Đăng ký", 150},
                                                                                    {"stop", "Dừng", 150},
                                                                                    {"withdraw", "Rút", 110},
                                                                                    {"sendto", "Nạp", 110},
                                                                                    {"input", "Nhập", 110},
                                                                                    {"rock", "Búa", 150},
                                                                                    {"paper", "Bao", 150},
                                                                                    {"scissors", "Kéo", 150},
                                                                                    {"chest", "Rương", 200}})
        Add(content, name, ButtonFrames(width, name == "add" ? 48 : 52, label));
    Add(content, "chestopen", Panel(200, 200, "Mở"));
    std::vector<SpriteImage> opening;
    for (int n = 0; n < 4; ++n)
        opening.push_back(Canvas(200, 200).Circle({100, 100}, 20 + n * 20).Stroke(kGilt, 6).ToImage());
    Add(content, "opening", opening);
});

} // namespace
} // namespace testbed

// The bar along the bottom of the game screen: its frame, the chat field, its buttons, the daily-experience bar, the
// auto-play lamp and the icons of two timed states.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

#include <fmt/format.h>

namespace testbed {
namespace {

using namespace skin;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\Ui3\playerbar\{}.spr)", name), {}, frames);
}

/// The daily-experience bar stands right of its caption, which says what its share is of.
constexpr int kExpLeft = 236, kExpWidth = 468, kExpHeight = 12;

SpriteImage Frame()
{
    constexpr int kWidth = 720, kHeight = 86;
    Canvas canvas(kWidth, kHeight);
    canvas.RoundRect({1, 13}, {kWidth - 2, kHeight - 14}, 14).Fill(kLacquer.Faded(0.8)).Stroke(kGilt, 2);
    canvas.Text("Kinh nghiệm hôm nay / 1000", {(18 + kExpLeft) / 2.0, 21}, 13).Fill(kGilt);
    // The chat input has no picture of its own.
    return canvas.Draw(Field(420, 52).ToImage(), {68, 30}).ToImage();
}

/// A speech bubble, as the bar's face button shows it until the picker comes.
Canvas Bubble(int size, Look look)
{
    Canvas canvas = RoundButton(size, look);
    const double c = size / 2.0;
    canvas.Ellipse({c, c - 2}, {c * 0.5, c * 0.36}).Fill(kIvory);
    canvas.Polygon({{c - 6, c + 6}, {c - 12, c + 16}, {c + 2, c + 8}}).Fill(kIvory);
    for (int i = -1; i <= 1; ++i)
        canvas.Circle({c + i * 8, c - 2}, 2.5).Fill(kLacquer);
    return canvas;
}

std::vector<SpriteImage> ExpBar()
{
    constexpr int kWidth = kExpWidth, kHeight = kExpHeight;
    Canvas back(kWidth, kHeight);
    back.RoundRect({0, 0}, {kWidth, kHeight}, 6).Fill(Ink(0x101010, 0.8)).Stroke(kGilt.Faded(0.6), 1);
    return {back.ToImage()};
}

SpriteImage ExpFill()
{
    constexpr int kWidth = kExpWidth, kHeight = kExpHeight;
    Canvas fill(kWidth, kHeight);
    return fill.RoundRect({1, 1}, {kWidth - 2, kHeight - 2}, 5)
        .Fill(Linear({0, 0}, {0, kHeight}, 0xF0D060, 0xA07010))
        .ToImage();
}

std::vector<SpriteImage> Lamp()
{
    std::vector<SpriteImage> frames;
    for (const double light : {1.0, 0.7, 0.4, 0.7})
        frames.push_back(Canvas(40, 40).Circle({20, 20}, 16).Fill(Ink(0x40E060, light)).Stroke(kGilt, 2).ToImage());
    return frames;
}

SpriteImage StateIcon(uint32_t rgb, std::string_view mark)
{
    Canvas canvas(40, 40);
    return canvas.RoundRect({1, 1}, {38, 38}, 6)
        .Fill(rgb)
        .Stroke(kGilt, 2)
        .Text(mark, {20, 21}, 22)
        .Fill(kIvory)
        .ToImage();
}

const Maker kPlayerBar([](Content& content) {
    Add(content, "frame", {Frame()});
    Add(content, "face", {Bubble(52, Look::Normal).ToImage(), Bubble(52, Look::Pressed).ToImage()});
    content.AddAsset("PWRM_Ui/Emoji/emoj.png", Bubble(52, Look::Normal).ToPng());
    Add(content, "send", ButtonFrames(110, 52, "Gửi"));
    Add(content, "channel", RoundButtonFrames(52, "Kênh"));
    Add(content, "gm", ButtonFrames(64, 40, "GM"));
    Add(content, "hidegm", ButtonFrames(32, 40, "›"));
    Add(content, "exp", ExpBar());
    Add(content, "expfill", {ExpFill()});
    Add(content, "lamp", Lamp());
    Add(content, "shield", {StateIcon(0x2E5C9A, "Hộ")});
    Add(content, "haste", {StateIcon(0x2E8A4A, "Tốc")});
});

} // namespace
} // namespace testbed

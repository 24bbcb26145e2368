// The pictures of the goldsmith's windows: smelting, gem assembling and signet engraving.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

#include <cmath>
#include <numbers>

namespace testbed {
namespace {

using namespace skin;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\ui3\smithy\{}.spr)", name), {}, frames);
}

void Add(Content& content, std::string_view name, const Canvas& canvas)
{
    // A vector holding a single image picks the overload above, so a still picture is a sprite of
    // one frame and both kinds share one path pattern.
    Add(content, name, std::vector{canvas.ToImage()});
}

/// A sunken square for one item, with a faint name of what belongs there.
Canvas Slot(int size, std::string_view label = {}, Ink tint = kGilt)
{
    Canvas slot = Field(size, size);
    // The ring scales with the slot, but the label's middle stays 14 pixels above the bottom edge.
    // At size 90 the ring ends at y = 45 + 28.8 = 73.8 and the label is centred on y = 76.
    slot.Circle({size / 2.0, size / 2.0}, size * 0.32).Stroke(tint.Faded(0.5), 3);
    if (!label.empty())
        slot.Text(label, {size / 2.0, size - 14.0}, 16).Fill(kIvory.Faded(0.6));
    return slot;
}

/// Flames that rise and fall over a box, one frame each.
std::vector<SpriteImage> Flames(int size, int frames)
{
    std::vector<SpriteImage> pictures;
    for (int n = 0; n < frames; ++n) {
        // Dividing by the number of frames, not by one less, leaves the last frame one step short
        // of a full turn, so the loop runs on into frame 0 without a repeated picture. With no
        // frames the body never runs and the list is empty.
        const double phase = 2 * std::numbers::pi * n / frames;
        // The glow swings between 0.18 and 0.42 of the size. For size 200 and 8 frames it is 60 at
        // n = 0, 84 at n = 2 and 36 at n = 6.
        const double radius = size * (0.3 + 0.12 * std::sin(phase));
        Canvas frame(size, size);
        frame.Circle({size / 2.0, size / 2.0}, radius)
            .Fill(Radial({size / 2.0, size / 2.0}, radius, Ink(0xFFE08A, 0.9), Ink(0xC0401A, 0)));
        for (int tongue = 0; tongue < 6; ++tongue) {
            // The six tongues stand 60 degrees apart and make one full turn per loop. Tips at 0.45
            // of the size stay inside the picture: 90 of the 100 pixels from middle to edge at
            // size 200.
            const double angle = phase + tongue * std::numbers::pi / 3;
            const Point tip{size / 2.0 + std::cos(angle) * size * 0.45, size / 2.0 + std::sin(angle) * size * 0.45};
            frame.Line({{size / 2.0, size / 2.0}, tip}).Stroke(Ink(0xFF9A3C, 0.7), 5);
        }
        pictures.push_back(frame.ToImage());
    }
    return pictures;
}

/// Rings that shake around the item in the middle of the gem window.
std::vector<SpriteImage> Tremble(int width, int height, int frames)
{
    std::vector<SpriteImage> pictures;
    for (int n = 0; n < frames; ++n) {
        const double shift = std::sin(2 * std::numbers::pi * n / frames) * 10;
        Canvas frame(width, height);
        // The radii start at 60, 100 and 140 and pulse by 0, 4 or 8 from frame to frame. At 320
        // pixels and 10 frames the widest reach is 148 + 9.5 of shift + 2 of stroke, just under
        // the 160 to the edge; larger rings would be cut off.
        for (int ring = 0; ring < 3; ++ring)
            frame.Circle({width / 2.0 + shift, height / 2.0}, 60.0 + ring * 40 + n % 3 * 4)
                .Stroke(Ink(0x9ED8FF, 0.8 - ring * 0.2), 4);
        pictures.push_back(frame.ToImage());
    }
    return pictures;
}

const Maker kSmelting([](Content& content) {
    Add(content, "smelt", Panel(640, 700, "Luyện đúc"));
    Canvas page = Panel(600, 560);
    // The two slots differ in size but share a middle line: 60 + 70 and 75 + 55 both give y = 130.
    page.Draw(Slot(140).ToImage(), {90, 60});
    page.Draw(Slot(110, {}, kCinnabar).ToImage(), {390, 75});
    page.Draw(Field(552, 214).ToImage(), {24, 232});
    Add(content, "smelt_page", page);
    Add(content, "smelt_tab", ButtonFrames(200, 52));
    Add(content, "smelt_do", ButtonFrames(190, 58, "Luyện"));
    Add(content, "smelt_undo", ButtonFrames(190, 58, "Tách"));
    Add(content, "smelt_cancel", ButtonFrames(190, 58, "Trả lại"));
    Add(content, "close", RoundButtonFrames(44, "X"));
    Add(content, "flames", Flames(200, 8));
});

// The slots of 90 pixels stand 100 apart down each column, and the first row at y = 90 clears the
// title bar. Size and positions belong together: a slot above 100 would overlap the one below.
const Maker kGems([](Content& content) {
    Canvas gems = Panel(700, 600, "Khảm đá quý");
    const struct {
        Point at;
        std::string_view label;
        Ink tint;
    } slots[] = {{{40, 90}, "Kim", Ink(0xE8C85A)},   {{40, 190}, "Mộc", Ink(0x5DBB63)},
                 {{40, 290}, "Thủy", Ink(0x4E8FD9)}, {{40, 390}, "Hỏa", Ink(0xD9543C)},
                 {{150, 90}, "Thổ", Ink(0xA6794A)},  {{150, 190}, "Cấp", kIvory},
                 {{150, 290}, "Linh", Ink(0xB07AD9)}};
    for (const auto& slot : slots)
        gems.Draw(Slot(90, slot.label, slot.tint).ToImage(), slot.at);
    gems.Draw(Slot(160, "Vật phẩm").ToImage(), {450, 150});
    Add(content, "gems", gems);
    Add(content, "gem_shadow", Field(90, 90));
    Add(content, "assemble", ButtonFrames(190, 58, "Khảm"));
    Add(content, "gem_close", ButtonFrames(190, 58, "Đóng"));
    Add(content, "tremble", Tremble(320, 320, 10));
});

const Maker kSignet([](Content& content) {
    Canvas signet = Panel(640, 620, "Khắc ấn");
    signet.Draw(Slot(130, "Ấn").ToImage(), {40, 90});
    // The field ends at x = 600, which leaves the same 40 pixels on the right as the slot has on
    // the left. Rows and bar, 360 wide, are narrower than its 400.
    signet.Draw(Field(400, 300).ToImage(), {200, 90});
    Add(content, "signet", signet);
    Add(content, "signet_row", ButtonFrames(360, 40));
    Add(content, "signet_bar", Field(360, 24));
    Add(content, "engrave", ButtonFrames(190, 58, "Khắc"));
    Add(content, "signet_close", ButtonFrames(190, 58, "Đóng"));
    Add(content, "engrave_light", Flames(160, 8));
});

} // namespace
} // namespace testbed

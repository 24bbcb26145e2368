// The pictures of the crafting and alchemy windows: each page is drawn over the whole window, with sunken fields where
// its boxes and lists lie, so that it hides the other pages' fields.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

namespace testbed {
namespace {

using namespace skin;

// The windows and their pages share this size, so a field's coordinates mean the same place in
// both.
constexpr int kWidth = 940;
constexpr int kHeight = 700;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\ui3\craft\{}.spr)", name), {}, frames);
}

void Add(Content& content, std::string_view name, const Canvas& canvas)
{
    Add(content, name, std::vector{canvas.ToImage()});
}

/// A sunken field of a page.
struct Area {
    int x, y, width, height;
};

/// The boxes of eight materials, four in a row.
void AddItems(std::vector<Area>& fields, Point corner, Point step, int size)
{
    // Column is i % 4 and row is i / 4: with corner (40, 364) and step (110, 100), box 5 lies at
    // (150, 464).
    for (int i = 0; i < 8; ++i) {
        const Point at = corner + Point(i % 4 * step.x, i / 4 * step.y);
        fields.push_back({static_cast<int>(at.x), static_cast<int>(at.y), size, size});
    }
}

/// A page: transparent but for its fields.
Canvas Page(const std::vector<Area>& fields)
{
    Canvas page(kWidth, kHeight);
    for (const Area& field : fields)
        page.Draw(Field(field.width, field.height).ToImage(), Point(field.x, field.y));
    return page;
}

// Shared by the crafting pages. The alchemy pages leave it out, because their right side is laid
// out differently.
const Area kGuide{550, 124, 360, 480};

const Maker kCraftingWindows([](Content& content) {
    Add(content, "enchase", Panel(kWidth, kHeight, "Chế tạo"));
    Canvas alchemy = Panel(kWidth, kHeight, "Luyện đan");
    // Belongs to the window, not to a page, so it shows through the transparent part of the
    // alchemy pages. It starts at 416, just below the field that the anchsmelt page puts at 124 to
    // 404; move one and the other has to follow.
    alchemy.Draw(Field(370, 190).ToImage(), Point(540, 416));
    Add(content, "anchemy", alchemy);

    using Labelled = std::pair<std::string_view, std::string_view>;
    // Only the first entry names the pair type; the loop takes the list's type from it, and the
    // other braces convert to it.
    for (const auto& [name, label] : {Labelled{"tab_compound", "Hợp thành"},
                                      {"tab_distill", "Tinh luyện"},
                                      {"tab_forge", "Rèn"},
                                      {"tab_enchase", "Khảm nạm"},
                                      {"tab_atlas", "Đồ phổ"},
                                      {"tab_anchdistill", "Luyện đan"},
                                      {"tab_anchsmelt", "Nung chảy"}})
        Add(content, name, ButtonFrames(170, 48, label));
    for (const auto& [name, label] : {Labelled{"craft", "Chế tạo"}, {"cancel", "Lấy lại"}, {"preview", "Xem trước"}})
        Add(content, name, ButtonFrames(190, 58, label));
    Add(content, "row", ButtonFrames(370, 44));
    Add(content, "close", RoundButtonFrames(44, "X"));

    // A ring of light that opens out over a stone box.
    std::vector<SpriteImage> put;
    // The radius grows from 30 to 128, within the half height of 147, while the stroke thins from
    // 10 to 3 and the opacity falls from 1 to 0.3.
    for (int beat = 0; beat < 8; ++beat) {
        const double radius = 30 + beat * 14;
        put.push_back(
            Canvas(334, 294).Circle({167, 147}, radius).Stroke(kGilt.Faded(1 - beat / 10.0), 10 - beat).ToImage());
    }
    Add(content, "put", put);
});

const Maker kCraftingPages([](Content& content) {
    Add(content, "compound", Page({{50, 150, 80, 80}, {210, 150, 80, 80}, {370, 150, 80, 80}, kGuide}));

    // Two pages use this same layout, stored under two names.
    std::vector<Area> stones = {{40, 124, 160, 160}, {220, 124, 80, 80}, {220, 212, 80, 80}, kGuide};
    AddItems(stones, {40, 364}, {110, 100}, 80);
    Add(content, "distill", Page(stones));
    Add(content, "enchasing", Page(stones));

    Add(content, "forge", Page({{40, 124, 160, 160}, {300, 164, 80, 80}, kGuide}));

    std::vector<Area> atlas = {{60, 124, 80, 80}, {210, 124, 80, 80}, kGuide};
    // Three in a row: box 4 lies at (210, 360).
    for (int i = 0; i < 6; ++i)
        atlas.push_back({60 + i % 3 * 150, 250 + i / 3 * 110, 80, 80});
    AddItems(atlas, {40, 510}, {100, 80}, 70);
    Add(content, "atlas", Page(atlas));

    // The list is built up in stages: anchdistill is saved with these fields and the eight
    // materials, then the same list grows for anchsmelt. Fields pushed before the first save would
    // appear on both pages.
    std::vector<Area> alchemy = {{40, 124, 160, 160}, {220, 124, 80, 80}, {220, 212, 80, 80}};
    AddItems(alchemy, {40, 506}, {110, 86}, 80);
    Add(content, "anchdistill", Page(alchemy));
    // Six more boxes, three in a row: box 5 lies at (430, 385).
    for (int j = 0; j < 6; ++j)
        alchemy.push_back({240 + j % 3 * 95, 300 + j / 3 * 85, 80, 80});
    alchemy.push_back({540, 124, 370, 280});
    Add(content, "anchsmelt", Page(alchemy));
});

} // namespace
} // namespace testbed

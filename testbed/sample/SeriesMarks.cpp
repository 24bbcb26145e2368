// The badges of the five elements, shown beside a monster's name.
#include "testbed/sample/Canvas.h"
#include "testbed/sample/Content.h"

namespace testbed {
namespace {

const Maker kSeriesMarks([](Content& content) {
    const std::pair<const char*, Ink> elements[] = {
        {"metal", 0xE8C030}, {"wood", 0x48B040}, {"water", 0x3888E8}, {"fire", 0xE84828}, {"earth", 0xA87848}};
    for (const auto& [name, ink] : elements) {
        Canvas badge(18, 18);
        badge.Polygon({{9, 1}, {17, 9}, {9, 17}, {1, 9}})
            .Fill(Radial({7, 6}, 10, ink.Shaded(1.6), ink))
            .Stroke(ink.Shaded(0.3), 1.5);
        content.AddSprite(fmt::format(R"(\spr\ui3\npc\series_{}.spr)", name), {}, {badge.ToImage()});
    }
});

} // namespace
} // namespace testbed

// The pictures of the minimap, the world and cave maps, the battle boards, the boss bar and the kill count.
#include "testbed/sample/MapWindows.h"

#include "testbed/sample/Content.h"
#include "testbed/sample/SampleWorld.h"
#include "testbed/sample/Skin.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace testbed {
namespace {

using namespace skin;

constexpr std::string_view kFolder = R"(\spr\ui3\minimap\)";
constexpr int kRoundButton = 52;
constexpr uint32_t kSea = 0x3A5C78;
constexpr uint32_t kLand = 0x7D8A4E;
constexpr uint32_t kRock = 0x4A3C34;

void AddRound(Content& content, std::string_view name, std::string_view label, int size = kRoundButton)
{
    content.AddSprite(fmt::format("{}{}.spr", kFolder, name), {}, RoundButtonFrames(size, label));
}

void AddPicture(Content& content, std::string_view name, const Canvas& canvas)
{
    content.AddSprite(fmt::format("{}{}.spr", kFolder, name), {}, {canvas.ToImage()});
}

/// A land of hills under a sea, with a road between the cities.
Canvas WorldPicture()
{
    Canvas world(1200, 640);
    world.Paint(kSea);
    world.Blob({{120, 80}, {520, 40}, {1040, 90}, {1120, 380}, {900, 600}, {300, 590}, {70, 360}})
        .Fill(Linear({0, 0}, {0, 640}, Ink(kLand), Ink(kLand).Shaded(0.7)))
        .Stroke(0xD8C89A, 4);
    world.Line({{240, 200}, {420, 300}, {620, 240}, {800, 330}, {960, 220}}).Stroke(0xC8B48A, 6);
    world.Line({{420, 300}, {380, 470}, {640, 520}, {800, 330}}).Stroke(0xC8B48A, 6);
    // The cities of the window's scheme, each named above its dot, or beside it where another city's note lies above;
    // the window writes each city's owner below it.
    struct City {
        Point at;
        Point name;
        std::string_view text;
    };
    static const City kCities[] = {{{240, 200}, {240, 170}, "Phượng Tường"}, {{620, 240}, {620, 210}, "Biện Kinh"},
                                   {{960, 220}, {960, 190}, "Dương Châu"},   {{380, 470}, {380, 440}, "Lâm An"},
                                   {{640, 520}, {640, 490}, "Tương Dương"},  {{800, 330}, {800, 300}, "Thành Đô"},
                                   {{420, 300}, {350, 300}, "Đại Lý"}};
    for (const City& city : kCities) {
        world.Circle(city.at, 12).Fill(kCinnabar).Stroke(kIvory, 3);
        world.Text(city.text, city.name, 24).Stroke(0x3A1410, 4).Fill(kIvory);
    }
    // The sample's own places that are no city: each a green mark with its name above, the forest on a path from the
    // village.
    const auto point = [](Spot spot) { return Point(spot.x, spot.y); };
    world.Line({point(kForestOnWorldMap), point(kVillageOnWorldMap)}).Stroke(0xC8B48A, 3);
    for (const WorldMapPlace& place : kWorldMapPlaces) {
        if (place.map.id == kCity.id)
            continue;
        world.Circle(point(place.at), 10).Fill(0x3C8850).Stroke(kIvory, 3);
        world.Text(place.map.name, point(place.at) - Point(0, 30), 22).Stroke(0x143A1A, 4).Fill(kIvory);
    }
    return world;
}

Canvas CavePicture()
{
    Canvas cave(1200, 640);
    cave.Paint(0x1A1410);
    cave.Blob({{80, 120}, {400, 60}, {760, 140}, {1120, 90}, {1100, 520}, {700, 590}, {240, 560}})
        .Fill(Radial({600, 320}, 600, Ink(kRock).Shaded(1.3), Ink(kRock).Shaded(0.6)));
    cave.Line({{160, 320}, {420, 260}, {700, 380}, {1000, 300}}).Stroke(0x8C7A5C, 18);
    return cave;
}

std::vector<SpriteImage> Blink(uint32_t rgb, int size)
{
    std::vector<SpriteImage> frames;
    for (const double glow : {1.0, 0.75, 0.5, 0.75}) {
        Canvas canvas(size, size);
        canvas.Circle({size / 2.0, size / 2.0}, size / 2.0 - 2).Fill(Ink(rgb).Faded(glow)).Stroke(kIvory, 2);
        frames.push_back(canvas.ToImage());
    }
    return frames;
}

/// A tall gilt pennant on its pole, its foot at the bottom left.
SpriteImage Flag()
{
    Canvas flag(22, 28);
    flag.Rect({1, 0}, {2, 28}).Fill(0x3A2A1A);
    flag.Polygon({{3, 1}, {21, 6}, {3, 12}}).Fill(kCinnabar).Stroke(kGilt, 1);
    return flag.ToImage();
}

std::vector<SpriteImage> Digits()
{
    std::vector<SpriteImage> digits;
    for (int digit = 0; digit < 10; ++digit) {
        Canvas canvas(64, 96);
        canvas.Text(std::to_string(digit), {32, 50}, 84).Fill(kGilt).Stroke(0x3A1410, 3);
        digits.push_back(canvas.ToImage());
    }
    return digits;
}

std::vector<SpriteImage> KillBackground()
{
    std::vector<SpriteImage> frames;
    for (int i = 0; i < 4; ++i) {
        Canvas canvas(560, 160);
        canvas.RoundRect({0, 20}, {560, 120}, 30).Fill(Ink(0x3A1410, 0.8)).Stroke(kGilt.Faded(0.5 + i * 0.15), 4);
        canvas.Text("Hạ gục", {120, 80}, 40).Fill(kIvory);
        frames.push_back(canvas.ToImage());
    }
    return frames;
}

/// The sheet of small frames that the windows take by name.
void AddSheet(Content& content)
{
    content.AddAsset("PWRM_Ui/SpriteGame.png", Canvas(8, 8).Rect({0, 0}, {5, 5}).Fill(0xF0C840).ToPng());
    constexpr std::string_view kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>Dot_Yellow.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{5,5}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{5,5}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>textureFileName</key><string>SpriteGame.png</string>
    </dict>
</dict>
</plist>
)";
    content.AddAsset("PWRM_Ui/SpriteGame.plist", AsBytes(kPlist));
}

/// The large layout's edit boxes draw no frame of their own: the panel shows where the x and y to go to are typed.
/// The layout has no search box, nor its search and NPC buttons: the client gives them nothing to do.
Canvas LargePanel()
{
    Canvas panel = Panel(1000, 480, "Bản đồ");
    for (const auto& [left, axis] : {std::pair(630, "X"), {740, "Y"}})
        panel.Draw(Field(100, 40).Text(axis, {86, 20}, 18).Fill(kIvory.Faded(0.4)).ToImage(), Point(left, 344));
    return panel;
}

const Maker kMiniMap([](Content& content) {
    AddPicture(content, "small", Panel(420, 410));
    AddPicture(content, "large", LargePanel());
    AddPicture(content, "browse", Panel(720, 560));
    for (const auto& [name, label] :
         std::initializer_list<std::pair<std::string_view, std::string_view>>{{"auto", "Tự động"},
                                                                              {"battle", "Chiến"},
                                                                              {"citywar", "Thành"},
                                                                              {"task", "NV"},
                                                                              {"team", "Đội"},
                                                                              {"friend", "Bạn"},
                                                                              {"world", "Giới"},
                                                                              {"cave", "Động"},
                                                                              {"goto", "Đi"},
                                                                              {"route", "Lộ"},
                                                                              {"close", "X"}})
        AddRound(content, name, label);
    // The market button blinks through its frames.
    std::vector<SpriteImage> market = RoundButtonFrames(kRoundButton, "Shop");
    market.push_back(RoundButton(kRoundButton, Look::Pressed, "Shop").ToImage());
    content.AddSprite(fmt::format("{}market.spr", kFolder), {}, market);
    // The PK selector shows the mode by its frame: peace, fight, slaughter.
    std::vector<SpriteImage> pk;
    for (const std::string_view label : {"Hòa", "Đấu", "Sát"})
        pk.push_back(RoundButton(kRoundButton, Look::Normal, label).ToImage());
    content.AddSprite(fmt::format("{}pk.spr", kFolder), {}, pk);
    // An empty quick-use slot says which it is, by the name that the item popup gives it; an item covers the name.
    for (int slot = 1; slot <= 4; ++slot)
        content.AddSprite(
            fmt::format("{}slot{}.spr", kFolder, slot), {},
            {Field(64, 64).Text(fmt::format("Ô {}", slot), {32, 32}, 18).Fill(kIvory.Faded(0.45)).ToImage()});
    content.AddSprite(fmt::format("{}edit.spr", kFolder), {}, {Field(110, 40).ToImage()});
    content.AddSprite(R"(\Spr\UiNew\MinMapSmall\bat_auto.spr)", {}, RoundButtonFrames(44, "Bật"));
    content.AddSprite(R"(\Spr\UiNew\MinMapSmall\tat_auto.spr)", {}, RoundButtonFrames(44, "Tắt"));
    content.AddSprite(R"(\Spr\UiNew\MinMapSmall\cai_auto.spr)", {}, RoundButtonFrames(44, "Cài"));
    content.AddSprite(fmt::format("{}portal.spr", kFolder), {.centerX = 6, .centerY = 6},
                      {Canvas(12, 12).Circle({6, 6}, 5).Fill(0x60B0F0).Stroke(kIvory, 1.5).ToImage()});
    content.AddSprite(R"(\Spr\Ui3\小地图\地图小旗帜.spr)", {}, {Flag()});
    std::vector<SpriteImage> pin;
    for (const double size : {7.0, 5.0})
        pin.push_back(Canvas(16, 16).Circle({8, 8}, size).Fill(kGilt).Stroke(0x705018, 1.5).ToImage());
    content.AddSprite(R"(\spr\Ui3\MapPin\mini.spr)", {.centerX = 8, .centerY = 8}, pin);
    AddSheet(content);
});

const Maker kWorldMaps([](Content& content) {
    content.Add(R"(\spr\ui3\worldmap\world.jpg)", WriteJpeg(WorldPicture().ToImage()));
    content.Add(R"(\spr\ui3\worldmap\cave.jpg)", WriteJpeg(CavePicture().ToImage()));
    content.AddSprite(R"(\spr\ui3\worldmap\sign.spr)", {}, Blink(0xF0C840, 28));
    content.AddSprite(R"(\spr\ui3\worldmap\close.spr)", {}, RoundButtonFrames(56, "X"));
});

const Maker kBoards([](Content& content) {
    content.AddSprite(R"(\spr\ui3\battle\close.spr)", {}, RoundButtonFrames(44, "X"));
    content.AddSprite(R"(\spr\ui3\battle\achieve.spr)", {}, {Panel(300, 180).ToImage()});
    content.AddSprite(R"(\spr\ui3\battle\bossbar.spr)", {},
                      {Canvas(460, 64).RoundRect({0, 0}, {460, 64}, 12).Fill(Ink(0x3A1410, 0.85)).ToImage()});
    content.AddSprite(R"(\spr\ui3\battle\killbg.spr)", {}, KillBackground());
    content.AddSprite(R"(\spr\ui3\battle\digits.spr)", {}, Digits());
});

} // namespace

std::string MapWindowListLines()
{
    std::string lines = "WorldMapImage=\\spr\\ui3\\worldmap\\world.jpg\nCaveMapImage=\\spr\\ui3\\worldmap\\cave.jpg\n";
    for (const WorldMapPlace& place : kWorldMapPlaces)
        lines += fmt::format("{}_MapPos={},{}\n{}_MapType={}\n", place.map.id, place.at.x, place.at.y, place.map.id,
                             place.sign);
    return lines;
}

} // namespace testbed

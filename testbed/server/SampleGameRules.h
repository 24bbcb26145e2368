/// The times, reaches and places that the sample game's files share, for them alone. Times are ticks, lengths map
/// pixels.
#pragma once

#include "testbed/server/NameRoom.h"
#include "testbed/server/SampleActors.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace testbed::rules {

constexpr uint32_t kSecond = 18;
constexpr uint32_t kRefreshPeriod = 9;
/// How near a player comes to strike a beast with his sword.
constexpr int kStrokeReach = 90;
constexpr int kHeroLife = Hero::kMaxLife;

/// A client holds the region that its player is in, and the eight around it.
inline bool Sees(const Hero& hero, const Dweller& actor)
{
    return hero.send && hero.mapId == actor.mapId && std::abs(hero.at.x / 512 - actor.at.x / 512) <= 1 &&
           std::abs(hero.at.y / 1024 - actor.at.y / 1024) <= 1;
}

inline Spot OnMap(int mapId, int x, int y)
{
    const MapArea area = AreaOf(mapId);
    return {std::clamp(x, area.firstRegionX * 512, (area.firstRegionX + kRegionColumns) * 512 - 1),
            std::clamp(y, area.firstRegionY * 1024, (area.firstRegionY + kRegionRows) * 1024 - 1)};
}

/// The heights of the scene, in map pixels from the hero's feet to the screen's top or bottom, at the screens that
/// the sample's skin is laid out for: 1024x600, then 1280x720 and 1600x900, then 2000x900. The client draws the hero
/// at the screen's centre, gives the scene a width of 1600 whatever the screen, 800 map pixels to either side, and
/// shows the ground's depth at half size.
inline constexpr std::array kSceneHalfHeights{938, 900, 720};

/// A control of the skin's HUD that takes a tap, at the middle height of 900, in map pixels from the hero's feet (y
/// grows towards the screen's bottom). The client pins each to the screen's top or bottom edge, so on a taller screen
/// it lies further from the centre.
struct HudControl {
    NameRoom room;
    bool bFromTop = true;
};
/// Round the hero, what the HUD takes of the screen: the header's column of buttons, bars and round buttons, the tools
/// bar and the talk button's caption, the minimap with its buttons, the column of item slots, then the chat's tabs and
/// strips (whose system strip takes every tap in it even when empty), the move stick's ground, the player bar and the
/// skill buttons.
inline constexpr std::array kHudControls{
    HudControl{{-792, -712, -884, -200}},      HudControl{{-268, -12, -884, -600}},
    HudControl{{-20, 792, -884, -756}},        HudControl{{580, 792, -756, -696}},
    HudControl{{376, 796, -692, 24}},          HudControl{{298, 362, -500, 36}},
    HudControl{{-708, -268, -84, 436}, false}, HudControl{{-800, -216, 140, 900}, false},
    HudControl{{-400, 320, 720, 900}, false},  HudControl{{304, 800, 400, 900}, false},
};

/// Whether one who stands `dx`, `dy` map pixels from a player can be tapped on that player's screen at every size of
/// it: the part of his figure where a tap picks him, up to 120 map pixels over his feet, lies on the screen and clear
/// of every control of the HUD, with a margin for the measure.
inline bool TappableAt(int dx, int dy)
{
    constexpr int kMargin = 4;
    constexpr int kHalfWidth = 20;
    constexpr int kTapHeight = 120;
    constexpr int kHalfWidthOfScene = 800;
    constexpr int kMiddleHeight = 900;
    const NameRoom body = NameRoom{dx - kHalfWidth, dx + kHalfWidth, dy - kTapHeight, dy}.Grown(kMargin, kMargin);
    return std::ranges::all_of(kSceneHalfHeights, [&](int half) {
        if (body.left < -kHalfWidthOfScene || body.right > kHalfWidthOfScene || body.top < -half || body.bottom > half)
            return false;
        const int shift = half - kMiddleHeight;
        return std::ranges::none_of(kHudControls, [&](const HudControl& control) {
            const int y = control.bFromTop ? -shift : shift;
            return body.Meets({control.room.left, control.room.right, control.room.top + y, control.room.bottom + y});
        });
    });
}

/// Whether two who stand there can tap each other, each on the other's screen.
inline bool TapEachOther(Spot a, Spot b)
{
    return TappableAt(b.x - a.x, b.y - a.y) && TappableAt(a.x - b.x, a.y - b.y);
}

/// Whether one who stands `dx`, `dy` map pixels from a player stands on that player's screen at some size of it.
inline bool OnSomeScreen(int dx, int dy)
{
    constexpr int kHalfWidthOfScene = 800;
    return std::abs(dx) < kHalfWidthOfScene && std::abs(dy) < kSceneHalfHeights.front();
}

} // namespace testbed::rules

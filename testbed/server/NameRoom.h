/// Where the client prints the lines over the heads of the map's actors and the names of the things on the ground, as
/// the sample server reckons it to keep them apart: in map pixels, of which the screen shows the depth at half size.
/// A letter of the names is some 16 pixels wide and a line 24 high on the screen, 48 of the map's depth. Any thread.
#pragma once

#include "testbed/server/SampleActors.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

namespace testbed {

struct NameRoom {
    int left = 0;
    int right = 0;
    int top = 0; ///< the smaller y
    int bottom = 0;

    bool Meets(const NameRoom& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    /// The area that the two have in common.
    int64_t Shared(const NameRoom& other) const
    {
        const int64_t width = std::min(right, other.right) - std::max(left, other.left);
        const int64_t height = std::min(bottom, other.bottom) - std::max(top, other.top);
        return width > 0 && height > 0 ? width * height : 0;
    }
    /// The room with a margin on each side.
    NameRoom Grown(int x, int y) const { return {left - x, right + x, top - y, bottom + y}; }
    /// The room that the lines take on their way from here to there.
    NameRoom Joined(const NameRoom& other) const
    {
        return {std::min(left, other.left), std::max(right, other.right), std::min(top, other.top),
                std::max(bottom, other.bottom)};
    }
};

/// Whether the room meets any of those.
inline bool MeetsAny(std::span<const NameRoom> rooms, const NameRoom& room)
{
    return std::ranges::any_of(rooms, [&](const NameRoom& other) { return other.Meets(room); });
}

/// The lines over the head of an actor who stands there: his name, and over a player's the title of his guild.
NameRoom OverHead(const Actor& actor, Spot at);
/// The lines over the head of a summoned companion who stands there: its name, over it the line that names its owner
/// ("Bạn đồng hành của" and his name), the wider of the two, and its stars over both when it has any.
NameRoom FollowerOverHead(const Actor& follower, std::string_view ownerName, int stars, Spot at);
/// The figure of a player who stands there: some 150 map pixels high from his feet, the ground's depth being drawn at
/// half size, and 40 wide.
NameRoom PlayerFigure(Spot at);
/// The name of the drop, which the client writes from a little left of where it lies, a line above it.
NameRoom OnGround(const Drop& drop);

/// The ground on which a tap picks a person who stands there: the client looks for a body within 80 pixels either
/// way of the tap and up to 120 map pixels behind it, nearer the eye than his feet.
NameRoom PersonTapRoom(Spot at);
/// The ground on which a tap picks a thing that lies there: within 40 map pixels either way, and behind it as far
/// again and its height.
NameRoom DropTapRoom(Spot at);

} // namespace testbed

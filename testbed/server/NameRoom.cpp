#include "testbed/server/NameRoom.h"

#include "base/text/Literals.h"

namespace testbed {
namespace {

constexpr int kLetterWidth = 16;
/// What the measure of the letters may be short of, on either side.
constexpr int kSlack = 4;

int Letters(std::string_view name)
{
    return static_cast<int>(name.size());
}

} // namespace

NameRoom OverHead(const Actor& actor, Spot at)
{
    // The heights of the lines above the feet follow from the height of the heads, which the client's tables give:
    // a beast's name lies lowest, a townsman's a little higher, the stone guardian's higher still, and a player's
    // name with his title above it the highest.
    struct Lines {
        int above; ///< the top of the highest line
        int below; ///< the bottom of the lowest
        int extra; ///< on each side beyond the name: a beast's element mark
    };
    const Lines lines = actor.kind == kMonsterKind                                ? Lines{168, 112, 24}
                        : actor.kind == kTalkerKind && actor.setting == kGuardian ? Lines{258, 202, 0}
                        : actor.kind == kTalkerKind                               ? Lines{180, 124, 0}
                        : actor.kind == kPartnerKind                              ? Lines{300, 148, 0}
                                                                                  : Lines{248, 148, 0};
    const int half = Letters(actor.name) * kLetterWidth / 2 + kSlack + lines.extra;
    return {at.x - half, at.x + half, at.y - lines.above, at.y - lines.below};
}

NameRoom FollowerOverHead(const Actor& follower, std::string_view ownerName, int stars, Spot at)
{
    // Its name lies where a partner's lowest line lies, one line of the map's depth for each line above it; the stars
    // take 18 pixels of the screen.
    constexpr int kBelow = 148;
    constexpr int kLine = 48;
    constexpr int kStars = 36;
    const std::string_view kOwnerLine = "Bạn đồng hành của "_tcvn;
    const int letters = std::max(Letters(follower.name), static_cast<int>(kOwnerLine.size()) + Letters(ownerName));
    const int half = letters * kLetterWidth / 2 + kSlack;
    const int above = kBelow + 2 * kLine + (stars > 0 ? kStars : 0);
    return {at.x - half, at.x + half, at.y - above, at.y - kBelow};
}

NameRoom PlayerFigure(Spot at)
{
    constexpr int kHalfWidth = 20;
    constexpr int kHeight = 150;
    return {at.x - kHalfWidth, at.x + kHalfWidth, at.y - kHeight, at.y};
}

NameRoom OnGround(const Drop& drop)
{
    // The client starts the name some two fifths of its width to the left, and its line ends just over the spot.
    const int letters = Letters(drop.Name());
    const int left = drop.at.x - letters * 44 / 7 - kSlack;
    return {left, left + letters * kLetterWidth + 2 * kSlack, drop.at.y - 52, drop.at.y};
}

NameRoom PersonTapRoom(Spot at)
{
    constexpr int kReach = 80;
    constexpr int kDepth = 120;
    return NameRoom{at.x - kReach, at.x + kReach, at.y - kDepth, at.y}.Grown(kSlack, kSlack);
}

NameRoom DropTapRoom(Spot at)
{
    constexpr int kReach = 40;
    // The client reaches further behind a thing by its height, which the sample's table of things gives as 40.
    constexpr int kThingHeight = 40;
    return NameRoom{at.x - kReach, at.x + kReach, at.y - kReach - kThingHeight, at.y}.Grown(kSlack, kSlack);
}

} // namespace testbed

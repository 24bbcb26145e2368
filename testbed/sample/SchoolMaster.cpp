// The village's master of the school, who lets his pupils go out into the world: an old fighter with a white beard and
// a grey topknot, in an indigo robe over a red skirt.
#include "testbed/sample/Creatures.h"

#include <map>

namespace testbed {
namespace {

/// The hero's water robe and his plain head, dyed.
const std::map<uint32_t, uint32_t> kDyes = {
    {0x3878B8, 0x2A3060}, // the robe
    {0xE8DCC0, 0xA8302A}, // its skirt, collar and belt
    {0x484050, 0x302C34}, // the trousers
    {0x342830, 0x8C8C8A}, // the hair
    {0xC83830, 0x8C8C8A}, // the tuft
};

void Dye(Puppet& puppet)
{
    for (Capsule& capsule : puppet.capsules) {
        if (const auto dye = kDyes.find(capsule.rgb); dye != kDyes.end())
            capsule.rgb = dye->second;
    }
}

} // namespace

Puppet PoseMaster(Motion motion, double phase)
{
    constexpr int kWater = 2;
    constexpr uint32_t kWhite = 0xE4E4E0;
    const Hero hero = PoseHero(false, motion, phase);
    Puppet master = hero.robes[kWater];
    Puppet head = hero.heads[0];
    Dye(master);
    Dye(head);
    // The head's first ball is the face, around its middle.
    const Joint face = head.capsules.front().from;
    head.Limb(face + Joint{0, 7.5, -3}, face + Joint{0, 9, -16}, 3.4, 1.1, kWhite);
    for (const double side : {-1, 1})
        head.Limb(face + Joint{1 * side, 8.6, -1.5}, face + Joint{5 * side, 8, -5}, 0.9, 0.6, kWhite);
    head.Ball(face + Joint{0, -2, 10.5}, 3.6, 0x8C8C8A);
    head.Limb(face + Joint{-3, -2, 10.5}, face + Joint{3, -2, 10.5}, 0.8, 0.8, 0x5A3A22);
    master.capsules.insert(master.capsules.end(), head.capsules.begin(), head.capsules.end());
    return master;
}

} // namespace testbed

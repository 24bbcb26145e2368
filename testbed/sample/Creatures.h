/// The people and beasts of the sample as puppets, in every motion. A phase runs from 0 to 1 through the motion.
#pragma once

#include "testbed/sample/Puppet.h"
#include "testbed/sample/SampleWorld.h"

namespace testbed {

enum class Motion { Stand, Walk, Run, Hurt, Die, Attack, Cast, Sit, Ride, Gallop, RideAttack };

constexpr bool IsMounted(Motion motion)
{
    return motion >= Motion::Ride;
}

/// The parts of a hero. The second body is the armoured one, and the second head wears the helm.
struct Hero {
    Puppet bodies[2];
    Puppet heads[2];
    Puppet sword;
    Puppet robes[kElements]; ///< more bodies, in the order of the elements
};

/// How one of the village's people dresses, so that each can be told from the others at a glance.
struct VillagerLook {
    enum Hat { kBareHead, kCap, kHeadband, kBun, kTallHat };
    enum Tool { kNoTool, kHammer, kWhip, kGourd, kScroll, kBasket, kAbacus, kRing, kNeedle };
    uint32_t coat;
    uint32_t trim;
    uint32_t trousers;
    uint32_t hair;
    Hat hat;
    uint32_t hatColour;
    Tool tool;
    double chest = 8.2;
    double hem = 8;
    bool open = false;
    bool beard = false;
    uint32_t apron = 0; ///< none when 0
};

Hero PoseHero(bool female, Motion motion, double phase);
Puppet PoseElder(Motion motion, double phase);
Puppet PoseVillager(const VillagerLook& look, Motion motion, double phase);
Puppet PoseMaster(Motion motion, double phase);
Puppet PoseHorse(Motion motion, double phase);
Puppet PoseBoar(Motion motion, double phase);
Puppet PoseWolf(Motion motion, double phase);

} // namespace testbed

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

Hero PoseHero(bool female, Motion motion, double phase);
Puppet PoseElder(Motion motion, double phase);
Puppet PoseMaster(Motion motion, double phase);
Puppet PoseHorse(Motion motion, double phase);
Puppet PoseBoar(Motion motion, double phase);
Puppet PoseWolf(Motion motion, double phase);

} // namespace testbed

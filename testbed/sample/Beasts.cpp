/*
 * Poses a horse, a boar and a wolf as puppets for one motion at one phase, where a phase from 0 to
 * 1 is a full cycle. Beast's constructor builds the trunk and the legs from a handful of measures,
 * and each pose function then hangs head, tail and markings on it. These parts are placed through
 * Front and Rump, so they follow the bobbing of the trunk. Finish comes last: it applies the
 * attack, hurt or death movement and returns a copy, which parts added afterwards would not reach.
 */
#include "testbed/sample/Creatures.h"

#include <cmath>
#include <numbers>

namespace testbed {
namespace {

constexpr double kPi = std::numbers::pi;
// Also colours the tails of the horse and the boar and the bristles on the boar's back, so a
// change here shows in more than the feet.
constexpr uint32_t kHoof = 0x302420;
constexpr uint32_t kIvory = 0xE8E0C8;

// Filled by position in the pose functions. Five of the six are plain doubles, so a swapped pair
// would still compile and only distort the animal.
struct Build {
    uint32_t fur;
    double height; ///< of the spine
    // Shoulders and rump lie this far ahead of and behind the middle: 16 makes the horse's trunk
    // 32 long.
    double halfLength;
    double chest;
    double rump;
    // The radius at the top of the lower leg; the other leg radii are multiples of it. For the
    // horse's 2.7 the upper leg narrows from 5.4 to 2.97.
    double leg;
};

/// A trunk on four legs. The head and the tail are added around its shoulders and its rump.
class Beast : public Puppet {
public:
    Beast(const Build& build, Motion motion, double phase)
        : m_Build(build), m_Motion(motion), m_Phase(phase), m_Wave(std::sin(2 * kPi * phase)),
          m_Running(motion == Motion::Run || motion == Motion::Gallop)
    {
        Limb(Rump({}), Front({}), build.rump, build.chest, build.fur);
        for (const double side : {-1, 1}) {
            // A walk moves diagonal pairs together, a run the two front legs.
            const double lag = side * (m_Running ? 0.06 : 0.25);
            // Walking, the front leg of side -1 has lag -0.25 and the rear leg of side 1 has 0.75,
            // a full cycle apart and thus in step. Running, the front legs are at -0.06 and 0.06,
            // the rear ones half a cycle later.
            AddLeg(Front({side * build.chest * 0.5, 0, 0}), lag);
            AddLeg(Rump({side * build.rump * 0.55, 0, 0}), lag + 0.5);
        }
    }

    // Offsets at the front are tilted a little with the wave, so all that hangs there nods
    // together; the rump does not tilt.
    Joint Front(Joint offset) const { return Joint{0, m_Build.halfLength, Spine()} + offset.Pitched(0.04 * m_Wave); }
    Joint Rump(Joint offset) const { return Joint{0, -m_Build.halfLength, Spine()} + offset; }
    double Wag() const { return 3 * m_Wave; }

    /// Adds the limb on both sides of the front.
    void Pair(Joint from, Joint to, double fromRadius, double toRadius, uint32_t rgb)
    {
        for (const double side : {-1, 1}) {
            Limb(Front({from.right * side, from.ahead, from.up}), Front({to.right * side, to.ahead, to.up}), fromRadius,
                 toRadius, rgb);
        }
    }

    /// With what moves the whole of it.
    Puppet Finish()
    {
        // Zero at both ends of the phase and 1 in the middle, so an attack leaps forward and lands
        // where it began.
        const double surge = std::sin(kPi * m_Phase);
        // Starts at 0.1, is 0.8 at phase 0.5 and reaches 1 near 0.64; from then on the body lies
        // still.
        const double fall = std::min(1.0, 0.1 + m_Phase * 1.4);
        // Motions not named here, such as walking, keep the pose as built.
        if (m_Motion == Motion::Attack)
            Move([&](Joint joint) { return joint.Pitched(-0.25 * m_Wave) + Joint{0, 14, 5} * surge; });
        else if (m_Motion == Motion::Hurt)
            Move([&](Joint joint) { return joint.Pitched(0.2 * m_Phase - 0.2) + Joint{0, -4, 2}; });
        else if (m_Motion == Motion::Die)
            Move([&](Joint joint) { return joint.Rolled(fall * kPi / 2) + Joint{-Spine(), 0, m_Build.rump} * fall; });
        return *this;
    }

private:
    // The wave runs in every motion, so a standing animal still rises and sinks by 0.4, as if
    // breathing.
    double Spine() const { return m_Build.height + (m_Running ? 2 : 0.4) * m_Wave; }

    void AddLeg(Joint top, double lag)
    {
        // Without a stride both angles below come to zero and the leg is straight.
        const double reach = m_Running ? 0.75 : m_Motion == Motion::Walk ? 0.4 : 0;
        const double angle = 2 * kPi * (m_Phase + lag);
        const double swing = reach * std::sin(angle);
        const Joint knee = top + Swing(swing, m_Build.height * 0.55);
        // The bend subtracted lies between 0 and 1.2 times the reach, so the knee folds one way
        // only. It is greatest at angle 0, where a walking leg has its thigh at 0 and its shin at
        // -0.48. Thigh and shin take 0.95 of the height, which leaves the rest for the hoof.
        const Joint foot = knee + Swing(swing - reach * (0.6 + 0.6 * std::cos(angle)), m_Build.height * 0.4);
        Limb(top, knee, m_Build.leg * 2, m_Build.leg * 1.1, m_Build.fur);
        Limb(knee, foot, m_Build.leg, m_Build.leg * 0.85, m_Build.fur);
        Ball(foot, m_Build.leg * 1.1, kHoof);
    }

    const Build m_Build;
    const Motion m_Motion;
    const double m_Phase;
    const double m_Wave;
    const bool m_Running;
};

} // namespace

Puppet PoseHorse(Motion motion, double phase)
{
    constexpr uint32_t kCoat = 0xA86838;
    Beast horse({kCoat, 40, 16, 11, 11, 2.7}, motion, phase);
    horse.Limb(horse.Front({0, 2, 3}), horse.Front({0, 14, 22}), 8, 5, kCoat);
    horse.Limb(horse.Front({0, 15, 23}), horse.Front({0, 28, 14}), 5.6, 3.6, kCoat);
    horse.Limb(horse.Front({0, 20, 25}), horse.Front({0, 29, 16.5}), 1.8, 1.8, kIvory);
    horse.Limb(horse.Front({0, -2, 11}), horse.Front({0, 11, 27}), 2.8, 2.8, kHoof);
    horse.Pair({2.8, 14, 27}, {3.4, 13, 33}, 1.8, 0.8, kCoat);
    horse.Pair({4.5, 19, 23}, {4.5, 19, 23}, 1.2, 1.2, 0x100808);
    horse.Limb(horse.Rump({0, -10, 6}), horse.Rump({horse.Wag(), -20, -12}), 2.5, 4, kHoof);
    // Sixteen ahead of the rump is the middle of the trunk. With the trunk's own radius but set
    // 1.4 higher, the red band shows mainly over the back.
    horse.Limb(horse.Rump({0, 13, 1.4}), horse.Rump({0, 19, 1.4}), 11, 11, 0xA82828);
    return horse.Finish();
}

Puppet PoseBoar(Motion motion, double phase)
{
    constexpr uint32_t kHide = 0x785438;
    Beast boar({kHide, 23, 10, 14, 11.5, 2.8}, motion, phase);
    boar.Limb(boar.Front({0, 10, -1}), boar.Front({0, 22, -6}), 10, 5, kHide);
    boar.Ball(boar.Front({0, 25, -6.5}), 4, 0xC88878);
    boar.Pair({4.5, 21, -8}, {8, 26, 0}, 1.8, 0.9, kIvory);
    boar.Pair({7, 9, 6}, {10, 9, 13}, 3.2, 1, 0x583828);
    boar.Pair({5, 18, 2.5}, {5, 18, 2.5}, 1.4, 1.4, 0x200808);
    // Six bristles, at back = -4, 1, 6, 11, 16 and 21. Their tips sink from 19 to 12.75 above the
    // spine, so the crest flattens towards the rump.
    for (double back = -4; back < 22; back += 5)
        boar.Limb(boar.Front({0, -back, 12 - back / 8}), boar.Front({0, -back - 3, 18 - back / 4}), 3, 1, kHoof);
    boar.Limb(boar.Rump({0, -11, 3}), boar.Rump({boar.Wag(), -16, -3}), 1.2, 1.4, kHoof);
    return boar.Finish();
}

Puppet PoseWolf(Motion motion, double phase)
{
    constexpr uint32_t kFur = 0x808894;
    constexpr uint32_t kPale = 0xC8CCD0;
    Beast wolf({kFur, 28, 12, 9.5, 7, 2.3}, motion, phase);
    wolf.Limb(wolf.Front({0, 4, -1}), wolf.Front({0, 9, 4}), 7.5, 6.5, kPale);
    wolf.Limb(wolf.Front({0, 3, 4}), wolf.Front({0, 13, 9}), 7.5, 6.5, kFur);
    wolf.Limb(wolf.Front({0, 17, 7}), wolf.Front({0, 25, 5}), 3.8, 2.4, kPale);
    wolf.Ball(wolf.Front({0, 27, 6}), 1.6, 0x181418);
    wolf.Pair({3.8, 11, 14}, {4.8, 11, 21}, 2.6, 0.7, 0x505864);
    wolf.Pair({3.2, 17.6, 11.5}, {3.2, 17.6, 11.5}, 1.3, 1.3, 0xE8B020);
    // Stands out above the trunk by only 0.6 at the rump and 0.7 at the shoulders, which makes a
    // dark stripe along the back.
    wolf.Limb(wolf.Rump({0, 2, 3}), wolf.Front({0, -2, 5}), 4.6, 5.2, 0x505864);
    wolf.Limb(wolf.Rump({0, -6, 3}), wolf.Rump({wolf.Wag(), -17, -2}), 2, 3.8, kFur);
    // Shares its sideways swing with the limb before it and starts inside that one's end, so the
    // tail stays in one piece.
    wolf.Limb(wolf.Rump({wolf.Wag(), -18, -3}), wolf.Rump({wolf.Wag(), -23, -8}), 3.4, 1, kPale);
    return wolf.Finish();
}

} // namespace testbed

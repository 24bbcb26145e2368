/*
 * Builds figures of people out of capsules and balls for one moment of a motion. PoseOf turns the
 * motion and its phase, a fraction of the cycle, into the angles and heights of a Pose. A Person
 * keeps that pose unchanged and derives the joints from it, from the hips up to the shoulders and
 * on to the hands. Outfits and head functions then give the shapes their colours and trimmings. A
 * hero comes back as separate bodies, heads and sword to combine, while the elder and the
 * villagers are merged into one puppet each.
 */
#include "testbed/sample/Creatures.h"

#include <cmath>
#include <numbers>

namespace testbed {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr uint32_t kSkin = 0xE2B088;
constexpr uint32_t kGold = 0xD8A830;
constexpr uint32_t kSteel = 0x98A4B4;
constexpr uint32_t kLeather = 0x48301E;
constexpr uint32_t kDarkHair = 0x342830;

/// Angles are those of Swing. Each pair is left, then right.
struct Pose {
    // Two leg parts of 16 end about 3 above the ground from here, which is the thickness of the
    // boot.
    double hips = 35; ///< above the ground
    double lean = 0;
    double thigh[2] = {0.08, -0.08};
    // The bend is taken off the thigh's angle to get the shin's.
    double knee[2] = {};
    double straddle = 1;
    double arm[2] = {-0.05, 0.05};
    double elbow[2] = {0.25, 0.45};
    // An angle of its own, not added to the arm's: code that moves the arm must adjust the sword
    // too.
    double sword = 1.15;
    // From 0, upright, to 1, lying.
    double fall = 0;
};

struct Outfit {
    uint32_t coat;
    uint32_t trim;
    uint32_t trousers;
    double chest;
    double hem; ///< how far the coat hangs below the hips
    bool plated = false;
    /// The coat hangs open in front, over a skirt of the trim's colour.
    bool open = false;
};

// Reach sets the size of the whole stride: 0.45 walks, 0.85 runs. The two sides are half a cycle
// apart, and each arm swings against the leg of its own side, the sword arm about half as far.
void Stride(Pose& pose, double phase, double reach)
{
    for (const int side : {0, 1}) {
        const double angle = 2 * kPi * phase + side * kPi;
        pose.thigh[side] = reach * (std::sin(angle) + 0.15);
        // The knee bends most, by 1.5 times reach, as the thigh swings forward through the middle,
        // and is straight half a cycle later when that leg passes back.
        pose.knee[side] = reach * (0.75 + 0.75 * std::cos(angle));
        pose.arm[side] = -reach * std::sin(angle) * (side ? 0.5 : 0.9);
        pose.elbow[side] = reach * 1.3;
    }
    // The hips sink twice a cycle, when the legs are farthest apart, and are at full height as
    // they pass each other. A walk sinks by up to 1.35.
    pose.hips -= reach * (1.5 - 1.5 * std::cos(4 * kPi * phase));
    pose.lean = 0.35 * reach * reach;
    // No higher when running: ahead of a figure that faces away is up the screen, and a raised blade shrinks it.
    pose.sword = 1.2 + std::min(reach, 0.45) + pose.arm[1];
}

/// Drawn back to a level guard at the shoulder, then cut down in front.
void Slash(Pose& pose, double phase)
{
    // The guard rises from 0.45 to about 1.05 just before phase 0.4; then the cut begins at 0.85
    // and ends at 0 near phase 0.68, after which the pose holds. Only arms, sword and lean are
    // written, so the same cut serves a lunge and a rider.
    const double raised = phase < 0.4 ? 0.45 + phase * 1.5 : std::max(0.0, 1 - (phase - 0.35) * 3);
    pose.arm[1] = 0.8 + 0.8 * raised;
    pose.elbow[1] = 0.1 + 0.2 * raised;
    pose.sword = 1.1 + 0.45 * raised;
    pose.arm[0] = raised - 0.6;
    pose.lean = 0.35 - 0.5 * raised;
}

void SitDown(Pose& pose, double hips, double thigh, double knee, double straddle)
{
    // Replaces the whole pose, so anything set before is lost. Callers add their own lean or sword
    // afterwards.
    pose = {.hips = hips, .thigh = {thigh, thigh}, .knee = {knee, knee}, .straddle = straddle};
    pose.arm[0] = pose.arm[1] = 0.35;
    pose.elbow[0] = pose.elbow[1] = 0.8;
    pose.sword = 1.7;
}

Pose PoseOf(Motion motion, double phase)
{
    const double wave = std::sin(2 * kPi * phase);
    const Pose lunge{.hips = 32.5, .thigh = {0.6, -0.25}, .knee = {0.5, 0.3}, .straddle = 2.5};
    Pose pose;
    // Riders are seated before the switch, whose riding cases then change only lean, arms and
    // sword. The hips ride at 55 and sway by 2 at a gallop.
    if (IsMounted(motion))
        SitDown(pose, 55 + (motion == Motion::Gallop ? 2 : 0.4) * wave, 0.8, 0.9, 9);
    switch (motion) {
    case Motion::Stand:
        pose.hips += 0.6 * wave;
        pose.elbow[0] += 0.08 * wave;
        break;
    case Motion::Walk:
    case Motion::Run: Stride(pose, phase, motion == Motion::Walk ? 0.45 : 0.85); break;
    case Motion::Hurt:
        pose = lunge;
        pose.lean = 0.4 * phase - 0.45;
        pose.arm[0] = pose.arm[1] = 0.9 - phase;
        break;
    case Motion::Die:
        // The fall starts at 0.15 and is complete from about phase 0.71, so the figure lies still
        // after that.
        pose.fall = std::min(1.0, 0.15 + phase * phase * 1.7);
        pose.arm[0] = pose.arm[1] = 1.2 * std::sin(kPi * pose.fall);
        pose.knee[0] = 2 * (pose.thigh[0] = 0.4);
        pose.sword = 1.15 - pose.fall;
        break;
    case Motion::Attack: Slash(pose = lunge, phase); break;
    case Motion::Cast:
        pose = lunge;
        pose.arm[0] = phase < 0.45 ? 0.2 - phase * 2 : 1.55;
        pose.elbow[0] = phase < 0.45 ? 2 : 0.1;
        pose.lean = phase < 0.45 ? -0.4 * phase : 0.22;
        pose.arm[1] = 0.5;
        pose.elbow[1] = 1.4;
        pose.sword = 1.3; // the blade kept forward, below the head
        break;
    // The thighs lie nearly level and the knees fold by 2.9, which brings the shins back under
    // them at -1.4.
    case Motion::Sit: SitDown(pose, 9, 1.5, 2.9, 11); break;
    case Motion::Ride:
    case Motion::Gallop:
        pose.lean = motion == Motion::Gallop ? 0.3 : 0;
        pose.sword = 2.4;
        break;
    case Motion::RideAttack: Slash(pose, phase); break;
    }
    return pose;
}

class Person {
public:
    Person(Motion motion, double phase) : m_Pose(PoseOf(motion, phase)) {}

    Puppet Body(const Outfit& outfit) const
    {
        Puppet body;
        // The hem stays at least 9 above the ground: at hips 35 it may hang 26, but sitting at 9
        // it hangs 0. Only riders have hips above 50, and their coat ends at most 2 below the
        // hips.
        const double hem = std::min(outfit.hem, m_Pose.hips > 50 ? 2 : m_Pose.hips - 9);
        body.Limb(Trunk({0, 0, 10}), Trunk({0, 0, 19}), outfit.chest - 1.5, outfit.chest, outfit.coat);
        if (outfit.open) {
            body.Limb(Trunk({0, 0, 4}), Hips() - Joint{0, 0, hem}, outfit.chest - 2, outfit.chest + 1, outfit.trim);
            // The flaps at the sides and the back hide all of the skirt but its front.
            for (const Joint flap : {Joint{-3.5, -0.5, 0}, Joint{3.5, -0.5, 0}, Joint{0, -3, 0}}) {
                body.Limb(Trunk(flap + Joint{0, 0, 4}), Hips() + flap * 1.2 - Joint{0, 0, hem + 0.5},
                          outfit.chest - 2.5, outfit.chest - 0.5, outfit.coat);
            }
        } else {
            body.Limb(Trunk({0, 0, 4}), Hips() - Joint{0, 0, hem}, outfit.chest - 2, outfit.chest + 0.5, outfit.coat);
        }
        body.Ball(Trunk({0, 0, 7}), outfit.chest - 0.6, outfit.trim);
        body.Limb(Trunk({3, outfit.chest - 2.5, 24}), Trunk({-2, outfit.chest - 1.4, 13}), 1.4, 1.2, outfit.trim);
        for (const int side : {0, 1}) {
            AddLeg(body, side, outfit);
            body.Limb(Shoulder(side), Elbow(side), 3.6, 3.3, outfit.coat);
            // Stops short of the hand by about a third of the forearm, so that the sleeve does not
            // swallow it.
            body.Limb(Elbow(side), Hand(side) - Forearm(side) * 0.35, 3.2, 3, outfit.plated ? kSteel : outfit.coat);
            body.Ball(Hand(side), 2.6, kSkin);
            if (outfit.plated)
                body.Ball(Shoulder(side) + Joint{0, 0, 1}, 5, kSteel);
        }
        if (outfit.plated)
            body.Ball(Trunk({0, 2.6, 18}), outfit.chest - 1.4, kSteel);
        return Fallen(body);
    }

    /// `top` adds hair or a hat, around the middle of the head.
    template <class Function>
    Puppet Head(uint32_t hair, Function top) const
    {
        Puppet head;
        head.Ball({}, 8.6, kSkin);
        // The hair is larger than the head but set back: its front reaches 6.7 ahead, the skin's
        // 8.6, which leaves the face bare.
        head.Ball({0, -2.2, 1.6}, 8.9, hair);
        for (const double side : {-1, 1})
            head.Limb({3.2 * side, 7.2, 1.2}, {3.2 * side, 7.3, -0.2}, 1.15, 1.15, 0x181018);
        top(head);
        // The head is built around its own middle and only then raised 35 above the hips and into
        // the trunk's lean. What top adds must come before this, or it would stay behind near the
        // ground.
        head.Move([&](Joint joint) { return Trunk(Joint{0, 0.5, 35} + joint.Pitched(-0.25)); });
        return Fallen(head);
    }

    Puppet Sword() const
    {
        // Lengths run from the right hand along the blade, so the grip starts 5 behind it and the
        // blade ends at 32.
        const auto along = [&](double length) { return Hand(1) + Swing(m_Pose.sword, length); };
        const Joint guard = Swing(m_Pose.sword + kPi / 2, 3.5);
        Puppet sword;
        sword.Limb(along(-5), along(4), 1.2, 1.2, kLeather);
        sword.Limb(along(4) - guard, along(4) + guard, 1.3, 1.3, kGold);
        sword.Limb(along(6), along(32), 1.7, 1, 0xDCE6F0);
        return Fallen(sword);
    }

    Joint Hand(int side) const { return Elbow(side) + Forearm(side); }

private:
    static Joint Outwards(int side, double distance) { return {side ? distance : -distance, 0, 0}; }
    Joint Hips() const { return {0, 0, m_Pose.hips}; }
    // Takes a joint as measured from the hips of an upright figure and turns it by the lean.
    Joint Trunk(Joint joint) const { return Hips() + joint.Pitched(m_Pose.lean); }
    Joint Shoulder(int side) const { return Trunk(Outwards(side, 9) + Joint{0, 0, 22}); }
    Joint Elbow(int side) const { return Shoulder(side) + Swing(m_Pose.arm[side], 11) + Outwards(side, 2.5); }
    Joint Forearm(int side) const { return Swing(m_Pose.arm[side] + m_Pose.elbow[side], 11); }

    void AddLeg(Puppet& body, int side, const Outfit& outfit) const
    {
        const double shin = m_Pose.thigh[side] - m_Pose.knee[side];
        const Joint hip = Hips() + Outwards(side, 3.8);
        const Joint knee = hip + Swing(m_Pose.thigh[side], 16) + Outwards(side, m_Pose.straddle);
        const Joint ankle = knee + Swing(shin, 16);
        body.Limb(hip, knee, 4.4, 3.7, outfit.trousers);
        body.Limb(knee, ankle, 3.6, 2.6, outfit.trousers);
        body.Limb(knee + Swing(shin, 8), ankle, 3.4, 2.9, kLeather);
        body.Limb(ankle, ankle + Swing(shin + kPi / 2, 4.5), 2.9, 2.4, kLeather);
    }

    // Body, head and sword are each passed through here, so that the parts fall together. The turn
    // is about the ground below the figure and carries the hips some 35 away at full fall; the
    // shift of 34 brings them back.
    Puppet Fallen(Puppet puppet) const
    {
        const double fall = m_Pose.fall;
        if (fall > 0)
            puppet.Move([&](Joint joint) { return joint.Pitched(-fall * kPi / 2) + Joint{0, 34, 6} * fall; });
        return puppet;
    }

    const Pose m_Pose;
};

void AddHair(Puppet& head, bool female)
{
    if (!female) {
        head.Limb({0, -4, 9}, {0, -5, 11.5}, 2.8, 3.2, kDarkHair);
        head.Limb({0, -8, 8}, {0, -14, 2}, 1.3, 1, 0xC83830);
        return;
    }
    head.Limb({0, -6, 0}, {0, -11, -19}, 6, 2.5, kDarkHair);
    for (const double side : {-1, 1}) {
        head.Ball({7.5 * side, -3, 7}, 3.8, kDarkHair);
        head.Ball({7.8 * side, 1, 6}, 1.9, 0xE87898);
    }
}

void AddHelm(Puppet& head, bool female)
{
    head.Ball({0, -1.6, 3.2}, 9.3, kSteel);
    head.Ball({0, 6, 7}, 2, kGold);
    head.Limb({0, -3, 13}, {0, -11, 10}, 2.2, 3, 0xC83830);
    if (female)
        head.Limb({0, -6, -2}, {0, -11, -19}, 5, 2.5, kDarkHair);
}

} // namespace

Hero PoseHero(bool female, Motion motion, double phase)
{
    // One Person serves every part, so bodies, heads, robes and sword share the same joints and
    // fit together in each combination.
    const Person person(motion, phase);
    const Outfit plain =
        female ? Outfit{0xD05878, 0xE8DCC0, 0xB84868, 7.2, 12} : Outfit{0x3868B0, 0xE0D8C0, 0x484050, 8.2, 4};
    const Outfit armour{female ? 0x288878u : 0x983028u, kGold, 0x403848, plain.chest, plain.hem, true};
    Hero hero{{person.Body(plain), person.Body(armour)},
              {person.Head(kDarkHair, [&](Puppet& head) { AddHair(head, female); }),
               person.Head(kDarkHair, [&](Puppet& head) { AddHelm(head, female); })},
              person.Sword()};
    // Open over an ivory skirt and trousers of the figures' grey, with an ivory collar and belt; a woman's hangs lower.
    for (int element = 0; element < kElements; ++element)
        hero.robes[element] =
            person.Body({kElementRobes[element], 0xE8DCC0, 0x484050, plain.chest, female ? 18.0 : 10, false, true});
    return hero;
}

Puppet PoseElder(Motion motion, double phase)
{
    constexpr uint32_t kWhiteHair = 0xDCDCD8;
    const Person person(motion, phase);
    Puppet elder = person.Head(kWhiteHair, [](Puppet& head) {
        head.Limb({0, 6, -6}, {0, 13, -16}, 3.8, 1.2, kWhiteHair);
        head.Ball({0, -3, 11}, 3.4, kWhiteHair);
        head.Limb({-6, -3, 11}, {6, -3, 11}, 0.9, 0.9, kGold);
    });
    // The loop keeps the temporary body alive to its end, since the range binds to a member of it.
    for (const Capsule& capsule : person.Body({0x8A6840, 0x486838, 0x605040, 8.4, 20}).capsules)
        elder.capsules.push_back(capsule);
    const Joint hand = person.Hand(1);
    const Joint knob = hand + Joint{2, 2, 36};
    // The staff's foot stays 1 above the ground straight below the hand, however high the hand is.
    elder.Limb({hand.right, hand.ahead, 1}, knob, 1.3, 1.5, 0x5A3A22);
    elder.Ball(knob, 3, 0xB87830);
    return elder;
}

Puppet PoseVillager(const VillagerLook& look, Motion motion, double phase)
{
    const Person person(motion, phase);
    Puppet villager = person.Head(look.hair, [&](Puppet& head) {
        switch (look.hat) {
        case VillagerLook::kBareHead: head.Ball({0, -3, 10}, 3, look.hair); break;
        case VillagerLook::kCap:
            head.Ball({0, -1.5, 4}, 9.4, look.hatColour);
            head.Ball({0, 0, 12}, 2.2, kGold);
            break;
        case VillagerLook::kHeadband:
            head.Limb({-8.6, 0, 5}, {8.6, 0, 5}, 2, 2, look.hatColour);
            head.Limb({0, -9, 5}, {0, -13, -1}, 1.2, 0.8, look.hatColour);
            break;
        case VillagerLook::kBun:
            head.Ball({0, -6, 9}, 4.5, look.hair);
            head.Limb({-5, -6, 10}, {5, -6, 10}, 0.8, 0.8, look.hatColour);
            break;
        case VillagerLook::kTallHat:
            head.Limb({0, -1.5, 5}, {0, -1.5, 15}, 9.2, 8, look.hatColour);
            head.Limb({-12, -1.5, 11}, {12, -1.5, 11}, 1.4, 1.4, look.hatColour);
            break;
        }
        if (look.beard)
            head.Limb({0, 6, -6}, {0, 9, -12}, 3, 1.5, look.hair);
    });
    for (const Capsule& capsule :
         person.Body({look.coat, look.trim, look.trousers, look.chest, look.hem, false, look.open}).capsules)
        villager.capsules.push_back(capsule);
    // A colour of 0 means no apron, so pure black cannot be chosen.
    if (look.apron)
        villager.Limb({0, 10, 26}, {0, 11, 12}, 6, 7, look.apron);
    const Joint hand = person.Hand(1);
    // Tools are placed from the right hand at offsets along the figure's axes; they do not turn
    // with the forearm.
    switch (look.tool) {
    case VillagerLook::kNoTool: break;
    case VillagerLook::kHammer:
        villager.Limb(hand, hand + Joint{0, 3, 14}, 1.1, 1.1, kLeather);
        villager.Limb(hand + Joint{-4, 3, 14}, hand + Joint{4, 3, 14}, 2.6, 2.6, 0x505860);
        break;
    case VillagerLook::kWhip:
        villager.Limb(hand, hand + Joint{0, 4, 20}, 0.9, 0.7, kLeather);
        villager.Limb(hand + Joint{0, 4, 20}, hand + Joint{0, 14, 14}, 0.6, 0.5, 0x302018);
        break;
    case VillagerLook::kGourd:
        villager.Ball(hand + Joint{0, 1, -3}, 3.4, 0xC89040);
        villager.Ball(hand + Joint{0, 1, 2}, 2.4, 0xC89040);
        break;
    case VillagerLook::kScroll: villager.Limb(hand + Joint{-5, 2, 0}, hand + Joint{5, 2, 0}, 2, 2, 0xE8DCB8); break;
    case VillagerLook::kBasket: villager.Limb(hand + Joint{0, 1, -6}, hand + Joint{0, 1, -1}, 5, 6, 0xA07840); break;
    case VillagerLook::kAbacus:
        villager.Limb(hand + Joint{-6, 3, 0}, hand + Joint{6, 3, 0}, 1.8, 1.8, 0x6A4020);
        villager.Limb(hand + Joint{-6, 3, 6}, hand + Joint{6, 3, 6}, 1.8, 1.8, 0x6A4020);
        break;
    case VillagerLook::kRing: villager.Ball(hand + Joint{0, 2, 2}, 2, kGold); break;
    case VillagerLook::kNeedle: villager.Limb(hand, hand + Joint{0, 3, 9}, 0.5, 0.3, kSteel); break;
    }
    return villager;
}

} // namespace testbed

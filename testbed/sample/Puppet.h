/// Figures built of tapered capsules, and the camera that turns them into outlined, shaded sprite frames. Any thread.
#pragma once

#include "testbed/sample/Canvas.h"

#include <utility>

namespace testbed {

inline constexpr int kFigureDirections = 8;

/// In pixels, seen from the figure itself; the origin is on the ground between its feet.
struct Joint {
    Joint operator+(Joint other) const { return {right + other.right, ahead + other.ahead, up + other.up}; }
    Joint operator-(Joint other) const { return *this + other * -1; }
    Joint operator*(double factor) const { return {right * factor, ahead * factor, up * factor}; }
    /// Turned about the origin by radians: the top goes forwards, or to the right.
    Joint Pitched(double angle) const;
    Joint Rolled(double angle) const;

    double right = 0;
    double ahead = 0;
    double up = 0;
};

/// A limb of that length that hangs straight down at angle 0, and swings forwards.
Joint Swing(double angle, double length);

struct Capsule {
    Joint from;
    Joint to;
    double fromRadius;
    double toRadius;
    uint32_t rgb;
};

struct Puppet {
    void Limb(Joint from, Joint to, double fromRadius, double toRadius, uint32_t rgb)
    {
        capsules.push_back({from, to, fromRadius, toRadius, rgb});
    }
    void Ball(Joint centre, double radius, uint32_t rgb) { Limb(centre, centre, radius, radius, rgb); }
    /// About the ground between its feet.
    void Scale(double factor)
    {
        for (Capsule& capsule : capsules)
            capsule = {capsule.from * factor, capsule.to * factor, capsule.fromRadius * factor,
                       capsule.toRadius * factor, capsule.rgb};
    }

    template <class Function>
    void Move(Function move)
    {
        for (Capsule& capsule : capsules) {
            capsule.from = move(capsule.from);
            capsule.to = move(capsule.to);
        }
    }

    std::vector<Capsule> capsules;
};

/// One frame, shot in layers. A layer lacks what the earlier ones hide, so the layers stack in one order from any side.
class Stage {
public:
    /// Direction 0 faces the viewer, and 2 the left.
    explicit Stage(int direction);

    static SpriteHeader Header();
    SpriteImage Shoot(const Puppet& puppet);
    /// The rows from the top of a shot of the puppet to just below its bottom, outline included, counted down from the
    /// point that it stands on. Found without shooting it, and never narrower than the shot.
    std::pair<int, int> Rows(const Puppet& puppet) const;

private:
    struct Dot {
        double x;
        double y;
        double nearness;
    };
    struct Box {
        int left;
        int top;
        int right;
        int bottom;
    };

    Dot Project(Joint joint) const;
    Box BoxAround(const Capsule& capsule) const;
    void Rasterize(const Capsule& capsule, uint32_t* colors);
    SpriteImage Outline(const uint32_t* colors, Box box) const;

    double m_Sin;
    double m_Cos;
    std::vector<float> m_Nearness;
};

/// The shadow of a figure that is so long and wide, `frames` times for each direction.
std::vector<SpriteImage> ShadowFrames(double length, double width, int frames);

} // namespace testbed

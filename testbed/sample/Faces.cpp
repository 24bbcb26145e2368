// The faces of \ui\chatpics.ini. Messages draw them half as large again, which makes them one line high.
#include "testbed/sample/Canvas.h"
#include "testbed/sample/Content.h"

namespace testbed {
namespace {

constexpr Ink kFeatures{0x4A2808};

enum class Mouth { Smile, Laugh, Frown };

// A wink flattens only the eye at x 12, from 1.1 by 1.6 to 1.9 by 0.6. Heights count downwards, so
// a curve whose middle point lies lower than its ends is a smile, and one whose middle lies higher
// is a frown.
SpriteImage Face(Mouth mouth, bool winking = false)
{
    Canvas face(18, 18);
    face.Circle({9, 9}, 8.2).Fill(Radial({7, 6}, 12, 0xFFF090, 0xF0A820)).Stroke(0x8A5410, 1);
    face.Ellipse({6, 7}, {1.1, 1.6}).Fill(kFeatures);
    face.Ellipse({12, 7}, winking ? Point(1.9, 0.6) : Point(1.1, 1.6)).Fill(kFeatures);
    if (mouth == Mouth::Laugh)
        face.Arc({9, 10}, 4.5, 0, 3.14).Fill(0x902018);
    else if (mouth == Mouth::Smile)
        face.Curve({5, 11}, {9, 15.5}, {13, 11}).Stroke(kFeatures, 1.2);
    else
        face.Curve({6, 13.5}, {9, 10}, {12, 13.5}).Stroke(kFeatures, 1.2);
    return face.ToImage();
}

const Maker kFaces([](Content& content) {
    // Only the wink has two frames, closed eye first and then open, so it alone needs an interval;
    // the other faces keep the default header.
    SpriteHeader slow;
    slow.interval = 400;
    content.AddSprite(R"(\spr\ui\faces\smile.spr)", {}, {Face(Mouth::Smile)});
    content.AddSprite(R"(\spr\ui\faces\laugh.spr)", {}, {Face(Mouth::Laugh)});
    content.AddSprite(R"(\spr\ui\faces\sad.spr)", {}, {Face(Mouth::Frown)});
    content.AddSprite(R"(\spr\ui\faces\wink.spr)", slow, {Face(Mouth::Smile, true), Face(Mouth::Smile)});
});

} // namespace
} // namespace testbed

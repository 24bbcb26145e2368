/*
 * Runs the engine for tests without real time: the clock moves only when a frame is stepped, and
 * input goes straight to the dispatcher. The constructor opens the engine with an empty scene and
 * the destructor closes it. Gestures such as Tap and Drag combine single touches with frames, so
 * that the scene can react in between. The helpers at the end find nodes and compare or print
 * values for test messages.
 */
#include "tests/support/HostFixture.h"

#include "host/app/Clock.h"
#include "host/input/Input.h"
#include "tests/support/Paths.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

using host::Color;
using host::Engine;
using host::Input;
using host::TouchPhase;
using host::Vec2;

namespace {

constexpr int kFramesPerSecond = 60;

// Goes up to the root first and lays out on the way back, so a parent has its final size before
// its children are placed by it.
void LayOutFromRoot(host::Node* node)
{
    if (!node)
        return;
    LayOutFromRoot(node->GetParent());
    node->DoLayout();
}

} // namespace

// A constructor cannot use ASSERT, so a failed opening throws, which keeps the test body from
// running without an engine.
HostFixture::HostFixture(int windowWidth, int windowHeight)
{
    host::UseManualClock();
    Engine& engine = Engine::Get();
    if (!engine.Open({.width = windowWidth, .height = windowHeight}))
        throw std::runtime_error("the engine does not open");
    engine.SetDrawingEnabled(false);
    engine.RunScene(host::MakeRef<host::Node>());
}

HostFixture::~HostFixture()
{
    Engine::Get().Close();
}

void HostFixture::StepFrames(int count)
{
    for (int frame = 0; frame < count; ++frame)
        StepLongFrame(1.0 / kFramesPerSecond);
}

void HostFixture::StepSeconds(double seconds)
{
    // Part of a frame counts as a whole one: 0.51 s is 30.6 frames and steps 31. The small
    // deduction keeps a rounding error just above a whole number from adding a frame, and zero
    // seconds steps none.
    StepFrames(static_cast<int>(std::ceil(seconds * kFramesPerSecond - 1e-4)));
}

void HostFixture::StepLongFrame(double seconds)
{
    // The clock moves before the step, so code run in the frame reads the time at its end. It
    // counts whole microseconds: a 1/60 s frame adds 16667, and 60 frames add 1.00002 s.
    host::AdvanceClock(std::chrono::round<host::Microseconds>(std::chrono::duration<double>(seconds)));
    Engine::Get().Step(static_cast<float>(seconds));
}

void HostFixture::TouchDown(Vec2 point, int finger)
{
    Input::Get().DispatchTouch(TouchPhase::Began, finger, point);
}

void HostFixture::TouchMove(Vec2 point, int finger)
{
    Input::Get().DispatchTouch(TouchPhase::Moved, finger, point);
}

void HostFixture::TouchUp(Vec2 point, int finger)
{
    Input::Get().DispatchTouch(TouchPhase::Ended, finger, point);
}

void HostFixture::TouchCancel(Vec2 point, int finger)
{
    Input::Get().DispatchTouch(TouchPhase::Cancelled, finger, point);
}

void HostFixture::Tap(Vec2 point)
{
    // With zero steps the loop in Drag is skipped, and with it the division by the step count.
    Drag(point, point, 0);
}

void HostFixture::Drag(Vec2 from, Vec2 to, int steps)
{
    TouchDown(from);
    StepFrames();
    for (int step = 1; step <= steps; ++step) {
        // The last move has a fraction of 1 and so arrives at the end point before the finger is
        // lifted. From x 0 to 80 in 8 steps the moves are at 10, 20 and so on up to 80.
        TouchMove(from + (to - from) * (static_cast<float>(step) / steps));
        StepFrames();
    }
    TouchUp(to);
    StepFrames();
}

Vec2 HostFixture::CenterOf(const host::Node& node)
{
    // The ancestors are laid out first because a change made since the last frame may not have
    // reached the node's position yet. A node without a parent needs nothing here.
    LayOutFromRoot(node.GetParent());
    return node.ToWorldSpace(host::Rect({}, node.GetContentSize()).GetCenter());
}

void HostFixture::TypeText(std::string_view utf8)
{
    Input::Get().DispatchText(utf8);
}

void HostFixture::PressKey(host::Key key)
{
    Input::Get().DispatchKey({.key = key, .pressed = true});
    Input::Get().DispatchKey({.key = key, .pressed = false});
}

host::Image HostFixture::Capture()
{
    return Engine::Get().CaptureScreen();
}

Color HostFixture::PixelAt(Vec2 point)
{
    return PixelAt(Capture(), point);
}

Color HostFixture::PixelAt(const host::Image& screen, Vec2 point)
{
    // A pixel owns its lower and left edges, as the world sees them.
    const Vec2 pixel = Engine::Get().WorldToWindow(point);
    // On an exact border x takes the pixel that starts there and y the one before it: 10.0 gives
    // column 10 but row 9. Clamping lets points on the screen's outer edge, or beyond it, read the
    // nearest pixel.
    return screen.At(std::clamp(static_cast<int>(pixel.x), 0, screen.width - 1),
                     std::clamp(static_cast<int>(std::ceil(pixel.y)) - 1, 0, screen.height - 1));
}

host::Path HostFixture::SaveScreenshot(std::string_view name)
{
    const host::Path path = ScreenshotPath(name);
    EXPECT_TRUE(Engine::Get().SaveScreenshot(path)) << path;
    return path;
}

host::Node* FindDescendant(const host::Node& root, std::string_view name)
{
    // A direct child wins over a deeper node of the same name, even one in an earlier branch. The
    // root itself is not considered.
    host::Node* found = root.FindChild(name);
    for (const host::Node* child : root.GetChildren())
        found = found ? found : FindDescendant(*child, name);
    return found;
}

::testing::AssertionResult ColorNear(Color actual, Color expected, int tolerance)
{
    // The largest difference of a single channel counts, not the sum, and alpha is included. With
    // a tolerance of 2, being off by 2 in all channels passes and by 3 in one fails.
    const int distance = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                                   std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (distance <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not "
                                         << ::testing::PrintToString(expected);
}

namespace host {

// GoogleTest finds these overloads through the namespace of their argument, so they have to stay
// in host.
void PrintTo(Color color, std::ostream* out)
{
    *out << fmt::format("rgba({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}

void PrintTo(Vec2 point, std::ostream* out)
{
    *out << fmt::format("({}, {})", point.x, point.y);
}

void PrintTo(Size size, std::ostream* out)
{
    *out << fmt::format("{} x {}", size.width, size.height);
}

void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << fmt::format("{} x {} at ({}, {})", rect.width, rect.height, rect.x, rect.y);
}

} // namespace host

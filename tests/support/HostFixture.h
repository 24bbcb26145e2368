// A test with the engine open off screen, on scratch folders and a manual clock, with an empty scene running.
#pragma once

#include "host/app/Engine.h"
#include "host/input/Keyboard.h"
#include "host/input/Touch.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <ostream>

/// Points are in world units, y up: the world is 1600 wide whatever the window's size.
class HostFixture : public ::testing::Test {
protected:
    /// By default a pixel covers two units each way. 1600 x 1200 gives a pixel for each unit.
    explicit HostFixture(int windowWidth = 800, int windowHeight = 600);
    ~HostFixture() override;

    static host::Node& Scene() { return *host::Engine::Get().GetScene(); }

    /// Each frame moves the clock on by 1/60 s. Frames are not drawn unless a test asks for it with
    /// `host::Engine::Get().SetDrawingEnabled(true)`; Capture, PixelAt and SaveScreenshot always draw.
    static void StepFrames(int count = 1);
    static void StepSeconds(double seconds);
    /// One frame that takes this long.
    static void StepLongFrame(double seconds);

    /// These four are delivered at once and step no frame.
    static void TouchDown(host::Vec2 point, int finger = 0);
    static void TouchMove(host::Vec2 point, int finger = 0);
    static void TouchUp(host::Vec2 point, int finger = 0);
    static void TouchCancel(host::Vec2 point, int finger = 0);
    /// Down, a frame, up, a frame.
    static void Tap(host::Vec2 point);
    static void Tap(const host::Node& node) { Tap(CenterOf(node)); }
    /// Down, `steps` even moves with a frame after each, up, a frame.
    static void Drag(host::Vec2 from, host::Vec2 to, int steps = 8);
    static host::Vec2 CenterOf(const host::Node& node);

    static void TypeText(std::string_view utf8);
    /// Presses and releases.
    static void PressKey(host::Key key);

    static host::Image Capture();
    /// Draws the whole screen for each call; for many points, Capture once. The alpha is always 255.
    static host::Color PixelAt(host::Vec2 point);
    static host::Color PixelAt(const host::Image& screen, host::Vec2 point);
    /// Writes <name>.png to the build's screenshots folder and returns its path.
    static host::Path SaveScreenshot(std::string_view name);

    ScratchFolder m_scratch;
};

/// The first node of that name anywhere below `root`, or null.
host::Node* FindDescendant(const host::Node& root, std::string_view name);

/// `EXPECT_TRUE(ColorNear(PixelAt(p), host::kRed))`
::testing::AssertionResult ColorNear(host::Color actual, host::Color expected, int tolerance = 2);

namespace host {
void PrintTo(Color color, std::ostream* out);
void PrintTo(Vec2 point, std::ostream* out);
void PrintTo(Size size, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);
} // namespace host

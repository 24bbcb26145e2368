/*
 * Runs the whole client through its fixture, from the launch over changes of the window to a
 * shutdown during a download. The tests step the client until a condition holds, then check the
 * host's records and the client's globals.
 */
#include "base/state/GameState.h"
#include "host/device/DesktopDevice.h"
#include "host/device/Log.h"
#include "net/login/KActiveState.h"
#include "scene/draw/W9Client.h"
#include "tests/support/app/ClientFixture.h"

#include <gmock/gmock.h>

namespace {

using App = ClientFixture;

TEST_F(App, StartsOnTheSampleWithoutComplaintAndFollowsItsWindow)
{
    ASSERT_TRUE(LaunchAndUpdate());
    // The errors are checked only after the state has left emSTATE_DEAD, so that those of the
    // start are included.
    ASSERT_TRUE(StepUntil([] { return g_cActiveState.GetState() != KActiveState::emSTATE_DEAD; }));
    EXPECT_THAT(host::LoggedErrors(), testing::IsEmpty());
    for (const auto& box : host::ShownMessageBoxes())
        ADD_FAILURE() << box.title << ": " << box.text;

    host::EmitEvent(host::event::kEnterBackground);
    EXPECT_TRUE(host::Engine::Get().IsPaused());
    host::EmitEvent(host::event::kEnterForeground);
    EXPECT_FALSE(host::Engine::Get().IsPaused());

    // 1000 x 450 has the same 20:9 shape as 1600 x 720, so the content size comes out as exactly
    // that.
    host::Engine::Get().SetWindowSize(1000, 450);
    StepFrames();
    EXPECT_EQ(g_W9Client->m_UiNode->GetContentSize(), host::Size(1600, 720));
}

TEST_F(App, ANewDrawingSurfaceTakesTheSizeThatTheDeviceReports)
{
    /// Its window has turned round while the surface was lost.
    struct TurnedDevice : host::DesktopDevice {
        TurnedDevice() { host::SetDevice(this); }
        ~TurnedDevice() override { host::SetDevice(nullptr); }
        std::optional<host::WindowPixels> GetWindowSize() override { return host::WindowPixels{720, 1280}; }
    };
    Launch();
    // Created after the launch, so the client starts without it and meets the turned size only
    // through the event.
    const TurnedDevice device;
    host::EmitEvent(host::event::kContextRecreated);
    EXPECT_EQ(host::Engine::Get().GetWindowSize(), host::Size(720, 1280));
    EXPECT_EQ(g_cVisibleSize, host::Engine::Get().GetVisibleSize());
}

TEST_F(App, EndsCleanlyInTheMiddleOfADownload)
{
    // Injected before the launch, so that the download already stalls on its first request.
    m_servers.update.Inject("data/sample.pak", testbed::UpdateServer::Fault::Stall);
    Launch();
    ASSERT_TRUE(StepUntil([] { return DialogButton("Tải xuống") != nullptr; }));
    Tap(*DialogButton("Tải xuống"));
    // Once the server has counted the request, the download is under way, and the shutdown really
    // interrupts it.
    ASSERT_TRUE(StepUntil([&] { return m_servers.update.RequestCount("data/sample.pak") == 1; }));

    Shutdown();
    EXPECT_EQ(g_W9Client, nullptr);
    EXPECT_THAT(host::ListFolder(m_scratch.Writable() / "data"), testing::IsEmpty());
}

} // namespace

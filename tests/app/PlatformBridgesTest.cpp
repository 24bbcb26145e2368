#include "app/PlatformBridges.h"
#include "host/app/Clock.h"
#include "host/device/DesktopDevice.h"
#include "net/login/KLoginLogic.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

/// Reports changes of the network path when the test says so.
struct PathDevice : host::DesktopDevice {
    PathDevice() { host::SetDevice(this); }
    ~PathDevice() override { host::SetDevice(nullptr); }

    void WatchNetworkPath(std::function<void(bool)> onChange) override { report = std::move(onChange); }

    std::function<void(bool)> report;
};

/// A reconnection at work, which hears of every path change that gets through.
struct ReconnectingView : ISessionView {
    ReconnectingView() { g_LoginLogic.SetSessionView(this); }
    ~ReconnectingView() override { g_LoginLogic.SetSessionView(nullptr); }

    bool IsReconnecting() const override { return true; }
    void NotifyPathAvailable() override { heard += '+'; }
    void NotifyPathChanged() override { heard += '-'; }

    std::string heard;
};

TEST(PlatformBridges, ARepeatedReportOfTheSamePathIsForwardedOnce)
{
    host::UseManualClock();
    PathDevice device;
    ReconnectingView view;
    const PlatformBridges bridges;
    ASSERT_TRUE(device.report);

    // Each step: the time since the step before, and the connectivity reported.
    const std::pair<std::chrono::milliseconds, bool> reports[] = {
        {0ms, true}, {200ms, true}, {200ms, false}, {100ms, false}, {340ms, false}, {10ms, false}, {1000ms, true},
    };
    for (const auto& [pause, hasConnectivity] : reports) {
        host::AdvanceClock(pause);
        device.report(hasConnectivity);
    }
    EXPECT_EQ(view.heard, "+--+");
}

} // namespace

/*
 * Records the attribution events that AppsFlyerBridge sends by standing in as the host device,
 * then compares the whole list in order.
 */
#include "base/platform/AppsFlyerBridge.h"
#include "host/device/DesktopDevice.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

namespace {

struct RecordingDevice : host::DesktopDevice {
    // Construction makes this the host's device and destruction unsets it, so the host is not left
    // pointing at a dead recorder.
    RecordingDevice() { host::SetDevice(this); }
    ~RecordingDevice() override { host::SetDevice(nullptr); }

    void LogAttributionEvent(std::string_view name, std::string_view parameters) override
    {
        events.push_back(std::string(name).append(parameters));
    }

    std::vector<std::string> events;
};

TEST(AppsFlyerBridge, MilestonesAndTutorialsAreReportedOnce)
{
    const ScratchFolder scratch;
    RecordingDevice device;
    // Going from 9 to 31 passes 10, 20 and 30, yet only 10 and 30 are expected; 90 to 95 adds
    // nothing.
    AppsFlyerBridge::OnPlayerLevelChanged(9, 31);
    AppsFlyerBridge::OnPlayerLevelChanged(90, 95);
    // The second "An" adds no event, so three calls leave two completions.
    for (const char* role : {"An", "A", "An"})
        AppsFlyerBridge::LogTutorialCompletion("account", role);

    EXPECT_THAT(device.events,
                testing::ElementsAre(R"(af_level_achieved{"af_level":10})", R"(af_level_achieved{"af_level":30})",
                                     "af_tutorial_completion", "af_tutorial_completion"));
}

} // namespace

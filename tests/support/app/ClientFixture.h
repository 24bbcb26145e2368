/// The whole client in a test, on the sample's assets and an empty data folder, against the loopback servers of the
/// sample. Its timers run as frames are stepped.
#pragma once

#include "app/AppDelegate.h"
#include "testbed/server/SampleServers.h"
#include "tests/support/HostFixture.h"

class ClientFixture : public HostFixture {
protected:
    explicit ClientFixture(int windowWidth = 1280, int windowHeight = 720);

    /// Starts the client, or ends it as closing the window does. The data folder stays for the next launch.
    void Launch();
    void Shutdown() { m_client.reset(); }
    /// Launches, consents to the download if there is one, and waits until the user interface runs.
    [[nodiscard]] bool LaunchAndUpdate();

    /// Launches, logs in with a new account, makes its first role of that series ("Water"...) and gender ("Male",
    /// "Female") and enters the world with it.
    void EnterWithNewRole(std::string_view account, std::string_view password, std::string_view series,
                          std::string_view gender, std::string_view utf8Name);

    /// Steps frames, no faster than real time so that other threads keep up. False after a minute without success.
    [[nodiscard]] static bool StepUntil(const std::function<bool()>& condition);
    /// A button of the device's dialogs, by its label; null while none is shown.
    static host::Node* DialogButton(std::string_view label);

    testbed::SampleServers m_servers;
    std::optional<AppDelegate> m_client;
};

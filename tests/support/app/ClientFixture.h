/// The whole client in a test, on the sample's assets and an empty data folder, against the loopback servers of the
/// sample. Its timers run as frames are stepped.
#pragma once

#include "app/AppDelegate.h"
#include "testbed/server/SampleServers.h"
#include "tests/support/HostFixture.h"

#include <optional>

class ClientFixture : public HostFixture {
protected:
    explicit ClientFixture(int windowWidth = 1280, int windowHeight = 720);

    /// Starts the client, or ends it as closing the window does. The data folder stays for the next launch.
    void Launch();
    void Shutdown() { m_client.reset(); }
    /// Launches, consents to the download if there is one, and waits until the user interface runs.
    [[nodiscard]] bool LaunchAndUpdate();

    /// After LaunchAndUpdate: logs in at the server selection with a new account, makes its first role (of the water
    /// series) and waits for the world. False when a step did not come.
    [[nodiscard]] static bool EnterAsNewRole(std::string_view account, std::string_view password,
                                             std::string_view roleUtf8);

    /// Steps frames, no faster than real time so that other threads keep up. False after a minute without success.
    [[nodiscard]] static bool StepUntil(const std::function<bool()>& condition);
    /// A button of the device's dialogs, by its label; null while none is shown.
    static host::Node* DialogButton(std::string_view label);

    /// Talks to the NPC of that server id, once the client shows it, and taps the answer that holds the text. Fails the
    /// test when the dialogue or the answer never comes.
    static void TalkAndAnswer(uint32_t npcId, std::string_view answerUtf8);

    /// The touch that lands on a world point, which must be on the screen.
    static host::Vec2 TouchOn(testbed::Spot spot);
    /// Where the client shows the actor of that server id.
    static std::optional<testbed::Spot> ClientSpot(uint32_t id);

    testbed::SampleServers m_servers;
    std::optional<AppDelegate> m_client;
};

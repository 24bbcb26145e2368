/// The whole client in a test, on the sample's assets and an empty data folder, against the loopback servers of the
/// sample. Its timers run as frames are stepped.
#pragma once

#include "app/AppDelegate.h"
#include "testbed/server/SampleServers.h"
#include "tests/support/HostFixture.h"

#include <optional>

class KWndWindow;

/// The whole client on the sample's assets and an empty data folder, against servers that run elsewhere: it updates
/// from `updateUrl`.
class WholeClient : public HostFixture {
public:
    WholeClient(int windowWidth, int windowHeight, const std::string& updateUrl);

    /// Starts the client, or ends it as closing the window does. The data folder stays for the next launch.
    void Launch();
    void Shutdown() { m_client.reset(); }
    /// Launches, consents to the download if there is one, and waits until the user interface runs.
    [[nodiscard]] bool LaunchAndUpdate();

    /// After LaunchAndUpdate: logs in at the server selection with a new account, makes its first role (of the water
    /// series) and waits for the world. False when a step did not come.
    [[nodiscard]] static bool EnterAsNewRole(std::string_view account, std::string_view password,
                                             std::string_view roleUtf8);

    /// Steps frames, no faster than real time so that other threads keep up. False when the patience runs out first.
    [[nodiscard]] static bool StepUntil(const std::function<bool()>& condition);
    /// Steps frames until this much of the client's time has passed: its clock moves a frame at a time, so a loaded
    /// machine spends longer on it, never less. For what the client times itself: a double tap, a slide, a cool-down.
    static void StepFor(std::chrono::milliseconds duration);
    /// A button of the device's dialogs, by its label; null while none is shown.
    static host::Node* DialogButton(std::string_view label);

    /// Talks to the NPC of that server id, once the client shows it, and taps the answer that holds the text. Fails the
    /// test when the dialogue or the answer never comes.
    static void TalkAndAnswer(uint32_t npcId, std::string_view answerUtf8);

    /// The touch that lands on a world point, which must be on the screen.
    static host::Vec2 TouchOn(testbed::Spot spot);
    /// Whether a tap there would reach the world: it lies on the screen, and no shown window of the game takes it.
    static bool ReachesWorld(host::Vec2 touch);
    /// Walks the hero by the move stick towards a point of the world until a tap on it reaches the world, as a player
    /// does who sees whom he wants under a window or past the screen's edge, and waits until he stands. `target` gives
    /// the point as the client shows it now, or nothing while it is not shown. False when it does not come in reach.
    [[nodiscard]] static bool WalkIntoReach(const std::function<std::optional<testbed::Spot>()>& target);
    /// Where the client shows the actor of that server id.
    static std::optional<testbed::Spot> ClientSpot(uint32_t id);
    /// Whether the client comes to show every one of those creatures. False when one does not come.
    [[nodiscard]] static bool ShowsAll(const std::vector<uint32_t>& ids);

    /// Steps frames for this long on the client's clock, as StepFor.
    static void Pause(int milliseconds);
    /// A button of the tools bar or of the header bar, by its section; null while neither shows it.
    static KWndWindow* HudButton(std::string_view section);
    /// The same, for a button that must be there: a failure of the test when it is not.
    static KWndWindow& ToolButton(std::string_view section);
    /// Once the player of that name is shown standing on the screen, taps him there, then the target plate and the
    /// action of the menu that opens. False when one of them does not come.
    [[nodiscard]] static bool ActOnPlayer(std::string_view nameTcvn3, int nAction);
    /// Taps the notices' button, the newest notice in their list, and the first button of the box that it opens.
    [[nodiscard]] static bool AcceptNotice();
    /// Closes the list of notices when it is open.
    static void PutAwayNotices();
    /// Whether the answer comes to be read on the window that asked or in front of it, while the window is shown, in a
    /// window drawn above it (tests/support/ui/LayoutCheck.h). The text is TCVN3, its line breaks as the server sent.
    [[nodiscard]] static bool ReadsOnTop(const KWndWindow& asker, std::string_view answerTcvn3);
    /// Touches the talk box away, as a player does once he has read it, when it shows. False when it does not go.
    [[nodiscard]] static bool PutAwayTalkBox();
    /// Leaves the world by the game menu's exit, to the server list of this login. False when a step does not come.
    [[nodiscard]] static bool ExitToServerList();
    /// From the server list that the exit leads to, taps through to the login window and logs in with what it
    /// remembers. False when the login window does not come.
    [[nodiscard]] static bool LogInAgain();

    std::optional<AppDelegate> m_client;
};

/// The whole client against the loopback servers of the sample, which it starts.
class ClientFixture : public WholeClient {
protected:
    explicit ClientFixture(int windowWidth = 1280, int windowHeight = 720);

    /// Runs the action under the game server's lock, as its own thread would, and answers what the action answers.
    template <class Action>
    auto OnServer(Action action)
    {
        return m_servers.login.game.Link().Locked(action);
    }
    /// The living boars of the forest, nearest to that hero first.
    std::vector<uint32_t> ForestBoarsNearest(const std::string& roleName);

    testbed::SampleServers m_servers;
};

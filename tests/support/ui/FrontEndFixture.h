/// The user interface at the server selection, with loopback servers that serve the sample world. It is driven as a
/// player would: controls are found by their scheme sections, tapped and typed into.
#pragma once

#include "testbed/server/LoopbackServers.h"
#include "testbed/server/SampleGame.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/login/KUiConnectInfo.h"

class FrontEndFixture : public UiFixture {
protected:
    explicit FrontEndFixture(int windowHeight = 900) : FrontEndFixture(1600, windowHeight) {}
    FrontEndFixture(int windowWidth, int windowHeight);
    ~FrontEndFixture() override;
    void SetUp() override;

    /// Replaces the server list and opens the server selection anew.
    void UseServerList(std::string_view text);

public:
    // These serve any test on the real windows, with the whole client too.

    /// These throw when the window is not there, or has no control of that section.
    static KWndWindow& Control(KWndWindow* pWindow, std::string_view section);
    static void TapOn(KWndWindow* pWindow, std::string_view section);
    static void TapRow(KWndWindow* pWindow, std::string_view list, int nRow);
    /// In place of what the edit box holds.
    static void TypeInto(KWndWindow* pWindow, std::string_view section, std::string_view utf8);
    static std::string TextOf(KWndWindow* pWindow, std::string_view section);
    /// A button of the tools bar, by the name of its kind ("Tool_Player_Option"); null when there is none.
    static KWndWindow* ToolsBarButton(std::string_view kind);

    /// From the server selection or the login window, up to the tap on the login button.
    static void LogIn(std::string_view account, std::string_view password);

protected:
    /// Gives kAccount a role and logs in with it.
    void LogInAndPlay();
    [[nodiscard]] static bool AwaitMessage(LOGIN_BG_INFO_MSG_INDEX eIndex);
    [[nodiscard]] static bool AwaitWorld();

    testbed::SampleGame m_world;
    testbed::LoopbackServers m_servers;
};

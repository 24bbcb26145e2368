#include "tests/support/app/ClientFixture.h"
#include "tests/support/Patience.h"

#include "base/settings/ClientConfig.h"
#include "tests/support/Paths.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/login/KUiSelNativePlace.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/shell/UiShell.h"

using namespace std::chrono_literals;

ClientFixture::ClientFixture(int windowWidth, int windowHeight)
    : HostFixture(windowWidth, windowHeight), m_servers(BuildPath("sample/www"))
{
    std::filesystem::copy(BuildPath("sample/assets"), m_scratch.Assets(), std::filesystem::copy_options::recursive);
    g_ClientConfig.updateBaseUrls = {m_servers.update.BaseUrl()};
}

void ClientFixture::Launch()
{
    m_client.emplace();
}

bool ClientFixture::LaunchAndUpdate()
{
    Launch();
    return StepUntil([] {
        if (host::Node* consent = DialogButton("Tải xuống"))
            Tap(*consent);
        return !UiIsAlreadyQuit();
    });
}

bool ClientFixture::StepUntil(const std::function<bool()>& condition)
{
    return AwaitCondition(condition, [] {
        const auto frameEnd = std::chrono::steady_clock::now() + 1000ms / 60;
        StepFrames();
        std::this_thread::sleep_until(frameEnd);
    });
}

host::Node* ClientFixture::DialogButton(std::string_view label)
{
    return FindDescendant(host::Engine::Get().GetOverlay(), label);
}

std::string ClientFixture::EnterAsNewcomer(std::string_view account, std::string_view password,
                                           std::string_view roleUtf8)
{
    using UI = FrontEndFixture;
    const auto step = [](const std::function<bool()>& condition) {
        if (!StepUntil(condition))
            throw std::runtime_error("the way into the world stopped");
    };
    if (!LaunchAndUpdate())
        throw std::runtime_error("the client did not start");
    step([] { return KUiSelectServer::GetIfVisible() != nullptr; });
    UI::LogIn(account, password);
    step([] { return KUiSelNativePlace::GetIfVisible() != nullptr; });
    UI::TapOn(KUiSelNativePlace::GetIfVisible(), "OK");
    step([] { return KUiNewPlayer::GetIfVisible() != nullptr; });
    UI::TapOn(KUiNewPlayer::GetIfVisible(), "Water");
    UI::TapOn(KUiNewPlayer::GetIfVisible(), "Male");
    UI::TypeInto(KUiNewPlayer::GetIfVisible(), "Name", roleUtf8);
    UI::TapOn(KUiNewPlayer::GetIfVisible(), "OK");
    step([] { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); });
    return m_servers.login.accounts.Roles(std::string(account)).at(0).Name;
}

KWndWindow* ClientFixture::ToolsBarButton(std::string_view kind)
{
    const KUiToolsControlBar* pBar = KUiToolsControlBar::GetSelf();
    if (!pBar)
        return nullptr;
    for (const auto& button : pBar->GetButtons()) {
        if (button.szTitle == kind)
            return button.m_pButton.Get();
    }
    return nullptr;
}

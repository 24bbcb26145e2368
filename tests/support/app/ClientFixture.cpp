#include "tests/support/app/ClientFixture.h"
#include "tests/support/Patience.h"

#include "base/settings/ClientConfig.h"
#include "tests/support/Paths.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/login/KUiSelNativePlace.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/shell/UiShell.h"

#include <gtest/gtest.h>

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

void ClientFixture::EnterWithNewRole(std::string_view account, std::string_view password, std::string_view series,
                                     std::string_view gender, std::string_view utf8Name)
{
    using UI = FrontEndFixture;
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr; }));
    UI::TapOn(KUiSelectServer::GetIfVisible(), "OKBtn");
    UI::TypeInto(KUiLoginEx::GetIfVisible(), "Account", account);
    UI::TypeInto(KUiLoginEx::GetIfVisible(), "Password", password);
    UI::TapOn(KUiLoginEx::GetIfVisible(), "LoginBtn");
    ASSERT_TRUE(StepUntil([] { return KUiSelNativePlace::GetIfVisible() != nullptr; }));
    UI::TapOn(KUiSelNativePlace::GetIfVisible(), "OK");
    ASSERT_TRUE(StepUntil([] { return KUiNewPlayer::GetIfVisible() != nullptr; }));
    UI::TapOn(KUiNewPlayer::GetIfVisible(), series);
    UI::TapOn(KUiNewPlayer::GetIfVisible(), gender);
    UI::TypeInto(KUiNewPlayer::GetIfVisible(), "Name", utf8Name);
    UI::TapOn(KUiNewPlayer::GetIfVisible(), "OK");
    ASSERT_TRUE(StepUntil([] { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); }));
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

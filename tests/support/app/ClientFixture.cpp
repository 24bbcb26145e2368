#include "tests/support/app/ClientFixture.h"
#include "tests/support/Patience.h"

#include "base/settings/ClientConfig.h"
#include "base/text/CodePage.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "scene/draw/SceneView.h"
#include "tests/support/Paths.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/dialog/KUiMsgSel.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/login/KUiSelNativePlace.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/shell/UiShell.h"
#include "widgets/list/KWndMessageButton.h"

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

bool ClientFixture::EnterAsNewRole(std::string_view account, std::string_view password, std::string_view roleUtf8)
{
    using UI = FrontEndFixture;
    if (!StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr; }))
        return false;
    UI::LogIn(account, password);
    if (!StepUntil([] { return KUiSelNativePlace::GetIfVisible() != nullptr; }))
        return false;
    UI::TapOn(KUiSelNativePlace::GetIfVisible(), "OK");
    if (!StepUntil([] { return KUiNewPlayer::GetIfVisible() != nullptr; }))
        return false;
    UI::TapOn(KUiNewPlayer::GetIfVisible(), "Water");
    UI::TypeInto(KUiNewPlayer::GetIfVisible(), "Name", roleUtf8);
    UI::TapOn(KUiNewPlayer::GetIfVisible(), "OK");
    return StepUntil([] { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); });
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

void ClientFixture::TalkAndAnswer(uint32_t npcId, std::string_view answerUtf8)
{
    ASSERT_TRUE(StepUntil([&] { return NpcSet.SearchID(npcId) > 0; }));
    LocalPlayer().DialogNpc(NpcSet.SearchID(npcId), false);
    ASSERT_TRUE(StepUntil([] { return KUiMsgSel::GetIfVisible() != nullptr; }));
    const int nAnswer = KUiMsgSel::FindSelAnswerStr(Utf8ToTcvn3(answerUtf8));
    ASSERT_GE(nAnswer, 0);
    Tap(*KUiMsgSel::GetIfVisible()->m_MsgScrollList.FindLabelBtn(nAnswer));
}

host::Vec2 ClientFixture::TouchOn(testbed::Spot spot)
{
    int x = spot.x;
    int y = spot.y;
    g_SceneView.GetLocalPositionByMps(x, y, 0);
    const host::Size design = SceneDesignSize();
    const host::Vec2 centre = host::Vec2(design.width, design.height) / 2;
    const host::Vec2 point(static_cast<float>(x), static_cast<float>(g_cVisibleSize.height - y));
    return centre + (point + g_cOrigin - centre) * SceneZoom();
}

std::optional<testbed::Spot> ClientFixture::ClientSpot(uint32_t id)
{
    const int nIndex = NpcSet.SearchID(id);
    if (nIndex <= 0)
        return std::nullopt;
    const tagPOINT at = Npc[nIndex].GetMpsPos();
    return testbed::Spot{at.x, at.y};
}

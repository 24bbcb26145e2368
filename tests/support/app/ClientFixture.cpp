#include "tests/support/app/ClientFixture.h"
#include "tests/support/Patience.h"

#include "base/settings/ClientConfig.h"
#include "base/text/CodePage.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/UiGlobals.h"
#include "host/app/Clock.h"
#include "scene/draw/SceneView.h"
#include "tests/support/Paths.h"
#include "tests/support/core/MessageRecorder.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/dialog/KUiInformation3.h"
#include "ui/hud/KUiESCDlg.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/login/KUiSelNativePlace.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/mail/MailText.h"
#include "ui/shell/UiShell.h"
#include "ui/social/KUiNotify.h"
#include "ui/social/UiPlayer_Interract.h"
#include "ui/trade/KUiTrade.h"
#include "widgets/list/KWndMessageButton.h"
#include "widgets/list/KWndMessageListBox.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

WholeClient::WholeClient(int windowWidth, int windowHeight, const std::string& updateUrl)
    : HostFixture(windowWidth, windowHeight)
{
    std::filesystem::copy(BuildPath("sample/assets"), m_scratch.Assets(), std::filesystem::copy_options::recursive);
    RecordMessagesIfAsked();
    if (!updateUrl.empty())
        g_ClientConfig.updateBaseUrls = {updateUrl};
}

ClientFixture::ClientFixture(int windowWidth, int windowHeight)
    : WholeClient(windowWidth, windowHeight, {}), m_servers(BuildPath("sample/www"))
{
    g_ClientConfig.updateBaseUrls = {m_servers.update.BaseUrl()};
}

void WholeClient::Launch()
{
    m_client.emplace();
}

bool WholeClient::LaunchAndUpdate()
{
    Launch();
    return StepUntil([] {
        if (host::Node* consent = DialogButton("Tải xuống"))
            Tap(*consent);
        return !UiIsAlreadyQuit();
    });
}

bool WholeClient::EnterAsNewRole(std::string_view account, std::string_view password, std::string_view roleUtf8)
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

bool WholeClient::StepUntil(const std::function<bool()>& condition)
{
    return AwaitCondition(condition, [] {
        const auto frameEnd = std::chrono::steady_clock::now() + 1000ms / 60;
        StepFrames();
        std::this_thread::sleep_until(frameEnd);
    });
}

void WholeClient::StepFor(std::chrono::milliseconds duration)
{
    const host::Microseconds until = host::SteadyTime() + duration;
    ASSERT_TRUE(StepUntil([&] { return host::SteadyTime() >= until; }));
}

host::Node* WholeClient::DialogButton(std::string_view label)
{
    return FindDescendant(host::Engine::Get().GetOverlay(), label);
}

void WholeClient::TalkAndAnswer(uint32_t npcId, std::string_view answerUtf8)
{
    ASSERT_TRUE(StepUntil([&] { return NpcSet.SearchID(npcId) > 0; }));
    LocalPlayer().DialogNpc(NpcSet.SearchID(npcId), false);
    ASSERT_TRUE(StepUntil([] { return ShownDialogue::GetIfVisible() != nullptr; }));
    const int nAnswer = ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3(answerUtf8));
    ASSERT_GE(nAnswer, 0);
    Tap(*ShownDialogue::Answers().FindLabelBtn(nAnswer));
}

host::Vec2 WholeClient::TouchOn(testbed::Spot spot)
{
    int x = spot.x;
    int y = spot.y;
    g_SceneView.GetLocalPositionByMps(x, y, 0);
    const host::Size design = SceneDesignSize();
    const host::Vec2 centre = host::Vec2(design.width, design.height) / 2;
    const host::Vec2 point(static_cast<float>(x), static_cast<float>(g_cVisibleSize.height - y));
    return centre + (point + g_cOrigin - centre) * SceneZoom();
}

std::optional<testbed::Spot> WholeClient::ClientSpot(uint32_t id)
{
    const int nIndex = NpcSet.SearchID(id);
    if (nIndex <= 0)
        return std::nullopt;
    const tagPOINT at = Npc[nIndex].GetMpsPos();
    return testbed::Spot{at.x, at.y};
}

void WholeClient::Pause(int milliseconds)
{
    StepFor(std::chrono::milliseconds(milliseconds));
}

KWndWindow* WholeClient::HudButton(std::string_view section)
{
    for (const KWndToolBar* pBar :
         std::initializer_list<const KWndToolBar*>{KUiToolsControlBar::GetSelf(), KUiHeaderControlBar::GetSelf()}) {
        if (!pBar)
            continue;
        for (const auto& button : pBar->GetButtons()) {
            if (button.szTitle == section && button.m_pButton->IsVisible())
                return button.m_pButton.Get();
        }
    }
    return nullptr;
}

bool WholeClient::ActOnPlayer(std::string_view nameTcvn3, int nAction)
{
    // A tap may go astray as a player's does (a notice slides in over him, he takes a step as the finger comes down):
    // the player taps again, on where the other stands now.
    const auto within = [](std::chrono::seconds wait, const std::function<bool()>& condition) {
        const auto until = std::chrono::steady_clock::now() + wait;
        return StepUntil([&] { return condition() || std::chrono::steady_clock::now() > until; }) && condition();
    };
    for (int nTry = 0; nTry < 4; ++nTry) {
        PutAwayNotices();
        int nIndex = 0;
        if (!StepUntil([&] { return (nIndex = NpcSet.SearchName(nameTcvn3)) > 0; }))
            return false;
        // On his body, above the feet.
        const uint32_t id = Npc[nIndex].m_dwID;
        const tagPOINT at = Npc[nIndex].GetMpsPos();
        Tap(TouchOn({at.x, at.y - 40}));
        if (!within(10s, [&] { return m_SelectPlayer.uId == id && HudButton("Target"); }))
            continue;
        Tap(*HudButton("Target"));
        if (!within(10s, [] { return UiPlayer_Interract::GetIfVisible() != nullptr; }))
            continue;
        UiPlayer_Interract& menu = *UiPlayer_Interract::GetSelf();
        if (!StepUntil([&] { return menu.IsActionShown(nAction); }))
            return false;
        KWndWindow* pAction = menu.GetFirstChild();
        for (int i = 0; i < nAction && pAction; ++i)
            pAction = pAction->GetNextWnd();
        if (!pAction)
            return false;
        Tap(*pAction);
        return true;
    }
    return false;
}

namespace {

/// The newest row of the notices that asks something: the notice of unread letters, which comes as the player enters,
/// only opens the mailbox.
int AskingRow(const KWndMessageListBox& list)
{
    const std::string newMail = MailText("NewMail", 255);
    for (int i = 0; list.FindLabelBtn(i); ++i) {
        const std::string text = list.GetOneMessage(i, true).value_or("");
        if (newMail.empty() || text.find(newMail) == std::string::npos)
            return i;
    }
    return -1;
}

} // namespace

bool WholeClient::AcceptNotice()
{
    if (!StepUntil([] { return HudButton("Notify") != nullptr; }))
        return false;
    if (!KUiNotify::GetIfVisible())
        Tap(*HudButton("Notify"));
    KWndMessageListBox* pList = nullptr;
    if (!StepUntil([&] {
            if (!KUiNotify::GetIfVisible())
                return false;
            for (KWndWindow* pChild = KUiNotify::GetSelf()->GetFirstChild(); pChild && !pList;
                 pChild = pChild->GetNextWnd())
                pList = dynamic_cast<KWndMessageListBox*>(pChild);
            return pList && AskingRow(*pList) >= 0;
        }))
        return false;
    Tap(*pList->FindLabelBtn(AskingRow(*pList)));
    if (!StepUntil([] { return g_UiInformation3.IsVisible(); }))
        return false;
    Tap(g_UiInformation3.m_FirstBtn);
    // The list stays open. It is put away now, unless a trade opened over it: then PutAwayNotices does so later.
    Pause(600);
    if (!KUiTrade::GetIfVisible())
        PutAwayNotices();
    return true;
}

void WholeClient::PutAwayNotices()
{
    if (KUiNotify::GetIfVisible())
        FrontEndFixture::TapOn(KUiNotify::GetIfVisible(), "CloseBtn");
}

bool WholeClient::ExitToServerList()
{
    KWndWindow* pMenuButton = FrontEndFixture::ToolsBarButton("Tool_Player_Option");
    if (!pMenuButton)
        return false;
    Tap(*pMenuButton);
    if (!StepUntil([] { return KUiESCDlg::GetIfVisible() != nullptr; }))
        return false;
    Tap(KUiESCDlg::GetIfVisible()->m_ExitGameBtn);
    return StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr; });
}

bool WholeClient::LogInAgain()
{
    FrontEndFixture::TapOn(KUiSelectServer::GetIfVisible(), "OKBtn");
    if (!StepUntil([] { return KUiLoginEx::GetIfVisible() != nullptr; }))
        return false;
    FrontEndFixture::TapOn(KUiLoginEx::GetIfVisible(), "LoginBtn");
    return true;
}

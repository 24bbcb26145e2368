#include "tests/support/app/ClientFixture.h"
#include "tests/support/Patience.h"

#include "base/settings/ClientConfig.h"
#include "base/text/CodePage.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/UiGlobals.h"
#include "host/app/Clock.h"
#include "host/widget/Widget.h"
#include "scene/draw/SceneView.h"
#include "tests/support/Paths.h"
#include "tests/support/core/MessageRecorder.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/LayoutCheck.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/dialog/KUiInformation3.h"
#include "ui/hud/KUiESCDlg.h"
#include "ui/hud/KUiSkillControl.h"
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

bool WholeClient::ShowsAll(const std::vector<uint32_t>& ids)
{
    return StepUntil([&] { return std::ranges::all_of(ids, [](uint32_t id) { return ClientSpot(id).has_value(); }); });
}

std::vector<uint32_t> ClientFixture::ForestBoarsNearest(const std::string& roleName)
{
    return OnServer([&] {
        const testbed::Hero* hero = m_servers.world.FindHero(roleName);
        std::vector<std::pair<int, uint32_t>> found;
        for (const testbed::Creature& creature : m_servers.world.Creatures()) {
            if (creature.setting == testbed::kBoar && creature.mapId == testbed::kForest.id && creature.life > 0)
                found.emplace_back(testbed::Distance(creature.at, hero->at), creature.id);
        }
        std::ranges::sort(found);
        std::vector<uint32_t> ids;
        for (const auto& [distance, id] : found)
            ids.push_back(id);
        return ids;
    });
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

bool WholeClient::ReachesWorld(host::Vec2 touch)
{
    const host::Size screen = SceneDesignSize();
    if (touch.x < 0 || touch.y < 0 || touch.x >= screen.width || touch.y >= screen.height)
        return false;
    // The game's windows stand side by side under one node, the tool bar among them; a window that lets touches
    // through may hold a control that takes them, as the chat's list of lines does.
    const KUiToolsControlBar* pBar = KUiToolsControlBar::GetSelf();
    const host::Node* pWindows = pBar ? pBar->GetParent() : nullptr;
    const std::function<bool(const host::Node&)> takes = [&](const host::Node& node) {
        if (!node.IsVisible())
            return false;
        if (const auto* pWnd = dynamic_cast<const KWndWindow*>(&node); pWnd && pWnd->TakesTouchAt(touch))
            return !pWnd->IsDestroying();
        if (const auto* pWidget = dynamic_cast<const host::Widget*>(&node);
            pWidget && pWidget->IsTouchEnabled() && pWidget->IsEnabled() && pWidget->CanBeSeen() &&
            pWidget->ContainsWorldPoint(touch) && !pWidget->IsClippedAt(touch))
            return true;
        return std::ranges::any_of(node.GetChildren(), [&](const host::Node* pChild) { return takes(*pChild); });
    };
    return !pWindows || std::ranges::none_of(pWindows->GetChildren(), [&](const host::Node* pNode) {
        return dynamic_cast<const KWndWindow*>(pNode) && takes(*pNode);
    });
}

bool WholeClient::WalkIntoReach(const std::function<std::optional<testbed::Spot>()>& target)
{
    const KNpc& me = Npc[LocalPlayer().m_nIndex];
    const host::Vec2 stick(250, 200);
    const auto inReach = [&] {
        const std::optional<testbed::Spot> at = target();
        return at && ReachesWorld(TouchOn(*at));
    };
    for (int nTry = 0; nTry < 3; ++nTry) {
        if (!StepUntil([&] { return me.m_Doing == do_stand && target().has_value(); }))
            return false;
        if (inReach())
            return true;
        if (!KUiSkillControl::IsTouchOnMoveJoystick(stick))
            return false;
        // Pushed towards the point as it is seen, whose depth the screen shows at half size, and aimed anew as the
        // hero goes, until it comes out from under the window.
        host::Vec2 pushed = stick;
        TouchDown(stick);
        int nFrames = 0;
        (void)StepUntil([&] {
            const std::optional<testbed::Spot> at = target();
            if (!at || inReach() || ++nFrames > 10 * 60)
                return true;
            const tagPOINT now = me.GetMpsPos();
            const host::Vec2 way(static_cast<float>(at->x - now.x), static_cast<float>(now.y - at->y) / 2);
            const float length = std::hypot(way.x, way.y);
            if (length < 6)
                return true;
            pushed = stick + way * (60 / length);
            TouchMove(pushed);
            return false;
        });
        TouchUp(pushed);
    }
    return StepUntil([&] { return me.m_Doing == do_stand; }) && inReach();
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

KWndWindow& WholeClient::ToolButton(std::string_view section)
{
    if (KWndWindow* pButton = HudButton(section))
        return *pButton;
    ADD_FAILURE() << "no " << section << " on the HUD's bars";
    return *KUiToolsControlBar::GetSelf();
}

namespace {

/// On a player's body, above the feet.
host::Vec2 BodyTouch(tagPOINT at)
{
    return WholeClient::TouchOn({at.x, at.y - 40});
}

/// Tells when the player of that name stands where this client shows him on the screen. Another player's walk reaches
/// this client as goals a step ahead of him and, when he stops, a last move back to where he stands. Each client's
/// clock moves a frame at a time, and on a loaded machine the two drift apart: he may be shown far past where he
/// stopped, off the screen even, until that last move arrives. A player taps the one whom he sees standing, so this
/// waits until he has kept his spot for a while of this client's time.
class StandingInView {
public:
    explicit StandingInView(std::string_view nameTcvn3) : m_Name(nameTcvn3) {}

    /// His NPC's index once he stands so, else 0.
    int operator()()
    {
        constexpr host::Microseconds kStill = 500ms;
        const int nIndex = NpcSet.SearchName(m_Name);
        if (nIndex <= 0)
            return 0;
        const tagPOINT at = Npc[nIndex].GetMpsPos();
        const host::Microseconds now = host::SteadyTime();
        if (!m_bSeen || at.x != m_At.x || at.y != m_At.y) {
            m_bSeen = true;
            m_At = at;
            m_Since = now;
            return 0;
        }
        const host::Vec2 touch = BodyTouch(at);
        const host::Size screen = SceneDesignSize();
        const bool bOnScreen = touch.x >= 0 && touch.y >= 0 && touch.x < screen.width && touch.y < screen.height;
        return now - m_Since >= kStill && bOnScreen ? nIndex : 0;
    }

private:
    std::string_view m_Name;
    bool m_bSeen = false;
    tagPOINT m_At{};
    host::Microseconds m_Since{};
};

} // namespace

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
        StandingInView standing(nameTcvn3);
        if (!StepUntil([&] { return (nIndex = standing()) > 0; }))
            return false;
        const uint32_t id = Npc[nIndex].m_dwID;
        // A window of this screen may lie on him.
        if (!WalkIntoReach([&]() -> std::optional<testbed::Spot> {
                const int nNow = NpcSet.SearchID(id);
                if (nNow <= 0)
                    return std::nullopt;
                const tagPOINT at = Npc[nNow].GetMpsPos();
                return testbed::Spot{at.x, at.y - 40};
            }))
            continue;
        nIndex = NpcSet.SearchID(id);
        if (nIndex <= 0)
            continue;
        Tap(BodyTouch(Npc[nIndex].GetMpsPos()));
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
    // A notice that only tells something (that the player was sent away from a team, say) may stand where the request
    // is looked for while the request is still on its way: that row is tapped, as a player would, which lets such a
    // notice go, until the request has come and its tap opens the box that answers it.
    const auto answerBoxOpens = [] {
        if (g_UiInformation3.IsVisible())
            return true;
        if (!KUiNotify::GetIfVisible()) {
            if (KWndWindow* pButton = HudButton("Notify"))
                Tap(*pButton);
            return false;
        }
        KWndMessageListBox* pList = nullptr;
        for (KWndWindow* pChild = KUiNotify::GetSelf()->GetFirstChild(); pChild && !pList;
             pChild = pChild->GetNextWnd())
            pList = dynamic_cast<KWndMessageListBox*>(pChild);
        if (const int nRow = pList ? AskingRow(*pList) : -1; nRow >= 0)
            Tap(*pList->FindLabelBtn(nRow));
        return g_UiInformation3.IsVisible();
    };
    if (!StepUntil(answerBoxOpens))
        return false;
    Tap(g_UiInformation3.m_FirstBtn);
    // The list stays open. It is put away now, unless a trade opened over it: then PutAwayNotices does so later.
    Pause(600);
    if (!KUiTrade::GetIfVisible())
        PutAwayNotices();
    return true;
}

bool WholeClient::ReadsOnTop(const KWndWindow& asker, std::string_view answer)
{
    const std::string sought = WithoutBlanks(answer);
    return StepUntil([&] {
        if (!asker.IsVisible())
            return false;
        const std::vector<std::string> shown = ReadOnAndAbove(asker);
        return std::ranges::any_of(shown,
                                   [&](const std::string& text) { return text.find(sought) != std::string::npos; });
    });
}

bool WholeClient::PutAwayTalkBox()
{
    // Its pages come one to a touch.
    return StepUntil([] {
        if (g_UiInformation2.IsVisible())
            Tap(g_UiInformation2);
        return !g_UiInformation2.IsVisible();
    });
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

// Forming a team from the team window's list of players nearby, with a second client beside this one, against the
// sample's servers: a tap on a row chooses that player, the window's buttons follow the team, and the one who joins
// gets a line in the chat. Each stage leaves a picture of both screens.
#include "base/text/CodePage.h"
#include "base/text/FixedField.h"
#include "core/npc/KNpcSet.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/app/PeerClient.h"
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "ui/social/KUiTeamManage.h"
#include "ui/social/PlayerActions.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/list/KWndMessageButton.h"
#include "widgets/window/WndStation.h"

namespace {

constexpr std::string_view kRole = "Lục Bình";
constexpr std::string_view kPeerRole = "Hạc Vàng";

class TeamListRoad : public ClientFixture {
protected:
    TeamListRoad() : ClientFixture(1280, 720) {}

    void EnterBoth()
    {
        ASSERT_TRUE(LaunchAndUpdate());
        ASSERT_TRUE(EnterAsNewRole("reed", "pond-water", kRole));
        m_roleName = m_servers.login.accounts.Roles("reed").at(0).Name;
        m_peer.emplace(m_servers.update.BaseUrl());
        ASSERT_TRUE(Peer({"enter", "crane", "gold-wing", std::string(kPeerRole)}));
        m_peerName = m_servers.login.accounts.Roles("crane").at(0).Name;
        ASSERT_TRUE(StepUntil([this] { return NpcSet.SearchName(m_peerName) > 0; })) << "the peer is not shown here";
        // Apart, so that a tap finds the one or the other.
        ASSERT_TRUE(Peer({"walk"}));
    }

    ::testing::AssertionResult Peer(const std::vector<std::string>& command)
    {
        const PeerClient::Answer answer = m_peer->Do(command);
        m_peerSaid = answer.text;
        if (answer.bOk)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << command[0] << ": " << answer.text;
    }

    void Shoot(std::string_view stage)
    {
        ++m_nStage;
        Pause(1000);
        SaveScreenshot(fmt::format("e2e-team-list-{:02}-{}", m_nStage, stage));
        EXPECT_TRUE(Peer({"shoot", fmt::format("e2e-team-list-{:02}-peer-{}", m_nStage, stage)}));
    }

    static KWndWindow* Child(KWndWindow& window, std::string_view section)
    {
        for (KWndWindow* pChild = window.GetFirstChild(); pChild; pChild = pChild->GetNextWnd()) {
            if (pChild->m_szWndName == section)
                return pChild;
        }
        return nullptr;
    }
    static bool Enabled(KWndWindow& window, std::string_view section)
    {
        const KWndWindow* pButton = Child(window, section);
        return pButton && !pButton->IsDisabled() && pButton->IsVisible();
    }
    /// The row of the nearby list that names that player.
    static KWndMessageButton* NearbyRow(KUiTeamManage& team, const std::string& name)
    {
        const auto& records = team.Nearby();
        auto* pList = dynamic_cast<KWndMessageListBox*>(Child(team, "NearbyList"));
        for (size_t i = 0; pList && i < records.size(); ++i) {
            if (FieldText(records[i].Name) == name)
                return pList->FindLabelBtn(static_cast<int>(i));
        }
        return nullptr;
    }
    /// Whether the chat's own lines or its system lines hold that text.
    static bool ChatHas(std::string_view tcvn3)
    {
        const KUiMsgCentrePad* pPad = KUiMsgCentrePad::GetSelf();
        for (const KWndMessageListBox* pList : {pPad ? &pPad->m_ChatRoom : nullptr, pPad ? &pPad->m_Sys : nullptr}) {
            for (int i = 0; pList && i < pList->GetMsgCount(); ++i) {
                if (pList->GetOneMessage(i, true).value_or("").find(tcvn3) != std::string::npos)
                    return true;
            }
        }
        return false;
    }

    std::optional<PeerClient> m_peer;
    std::string m_peerSaid;
    std::string m_roleName;
    std::string m_peerName;
    int m_nStage = 0;
};

TEST_F(TeamListRoad, ATapOnANearbyRowChoosesThePlayerToInvite)
{
    ASSERT_NO_FATAL_FAILURE(EnterBoth());

    // Friends first: a tap on the friend's row opens the friend's menu, all of it on the screen.
    ASSERT_TRUE(ActOnPlayer(m_peerName, kActBefriend));
    ASSERT_TRUE(Peer({"accept"}));
    ASSERT_TRUE(StepUntil([this] { return KUiChatCentre::IsMyFriend(m_peerName) == 1; }));
    Tap(*HudButton("Tool_Player_Friend"));
    ASSERT_TRUE(StepUntil([] { return KUiChatCentre::GetIfVisible() != nullptr; }));
    KUiChatCentre& friends = *KUiChatCentre::GetSelf();
    const auto friendRow = [&]() -> KWndMessageButton* {
        auto* pList = dynamic_cast<KWndMessageListBox*>(Child(friends, "MemberList"));
        for (size_t i = 0; pList && i < friends.Rows().size(); ++i) {
            if (FieldText(friends.Rows()[i].Name) == m_peerName)
                return pList->FindLabelBtn(static_cast<int>(i));
        }
        return nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return friendRow() != nullptr; }));
    Tap(*friendRow());
    ASSERT_TRUE(StepUntil([&] { return KPopupMenu::GetMenu() != nullptr && KPopupMenu::GetCaller() == &friends; }))
        << "the tap on the friend's row opened nothing";
    Pause(200);
    const host::Rect screen({}, Wnd_GetVisibleSize());
    for (const host::Node* pNode : Wnd_GetTopNode()->GetChildren()) {
        const host::Rect box = pNode->GetBoundingBox();
        const host::Rect shown(Wnd_GetTopNode()->ToWorldSpace(box.GetOrigin()), box.GetSize());
        EXPECT_EQ(shown.Intersection(screen), shown) << "a part of the menu off the screen";
    }
    ASSERT_NO_FATAL_FAILURE(Shoot("friend-menu"));
    KPopupMenu::Cancel();
    Tap(*HudButton("Tool_Player_Friend"));

    Tap(*HudButton("Tool_Player_Team"));
    ASSERT_TRUE(StepUntil([] { return KUiTeamManage::GetIfVisible() != nullptr; }));
    KUiTeamManage& team = *KUiTeamManage::GetSelf();
    ASSERT_TRUE(StepUntil([&] { return NearbyRow(team, m_peerName) != nullptr; }));
    EXPECT_FALSE(Enabled(team, "Invite")) << "nobody is chosen yet";
    ASSERT_NO_FATAL_FAILURE(Shoot("nearby"));

    Tap(*NearbyRow(team, m_peerName));
    EXPECT_TRUE(Enabled(team, "Invite")) << "the tap chose nobody";
    ASSERT_NO_FATAL_FAILURE(Shoot("chosen"));

    KWndWindow* pInvite = Child(team, "Invite");
    ASSERT_NE(pInvite, nullptr);
    Tap(*pInvite);
    ASSERT_TRUE(Peer({"accept"}));
    ASSERT_TRUE(StepUntil([&] {
        return KUiTeamManage::GetIfVisible() && KUiTeamManage::GetSelf()->Members().size() == 2;
    })) << "the peer did not join";
    KUiTeamManage& formed = *KUiTeamManage::GetSelf();
    EXPECT_FALSE(Enabled(formed, "CloseTeam")) << "a team is formed already";
    const std::string joined = m_peerName + Utf8ToTcvn3(" trở thành bằng hữu của nhóm bạn");
    EXPECT_TRUE(StepUntil([&] { return ChatHas(joined); })) << "no line for the one who joined";
    ASSERT_NO_FATAL_FAILURE(Shoot("formed"));
}

} // namespace

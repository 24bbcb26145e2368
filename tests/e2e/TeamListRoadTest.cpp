// Forming a team from the team window's list of players nearby, with a second client beside this one, against the
// sample's servers: a tap on a row chooses that player, the window's buttons follow the team, and the one who joins
// gets a line in the chat; the captain sends a member away, and hands the lead to one. Each stage leaves a picture of
// both screens.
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

#include <gmock/gmock.h>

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
    /// The row of the list `section` of the window that names that player, its records those the list shows.
    template <typename Records>
    static KWndMessageButton* RowNaming(KUiTeamManage& team, const Records& records, std::string_view section,
                                        const std::string& name)
    {
        auto* pList = dynamic_cast<KWndMessageListBox*>(Child(team, section));
        for (size_t i = 0; pList && i < records.size(); ++i) {
            if (FieldText(records[i].Name) == name)
                return pList->FindLabelBtn(static_cast<int>(i));
        }
        return nullptr;
    }
    static KWndMessageButton* NearbyRow(KUiTeamManage& team, const std::string& name)
    {
        return RowNaming(team, team.Nearby(), "NearbyList", name);
    }
    static KWndMessageButton* MemberRow(KUiTeamManage& team, const std::string& name)
    {
        return RowNaming(team, team.Members(), "MemberList", name);
    }
    /// The ids of the server's team that holds the player, its captain first.
    std::vector<uint32_t> ServerTeamOf(const std::string& name)
    {
        return OnServer([&] { return m_servers.world.Teams().TeamOf(m_servers.world.FindHero(name)->id); });
    }
    uint32_t ServerId(const std::string& name)
    {
        return OnServer([&] { return m_servers.world.FindHero(name)->id; });
    }
    /// The peer chosen in the nearby list and invited; he accepts.
    void InviteFromTheList()
    {
        KUiTeamManage& team = *KUiTeamManage::GetSelf();
        ASSERT_TRUE(StepUntil([&] { return NearbyRow(team, m_peerName) != nullptr; }));
        Tap(*NearbyRow(team, m_peerName));
        ASSERT_NO_FATAL_FAILURE(InviteTheChosen());
    }
    /// "Mời" for the player chosen in the nearby list; he accepts.
    void InviteTheChosen()
    {
        KWndWindow* pInvite = Child(*KUiTeamManage::GetSelf(), "Invite");
        ASSERT_NE(pInvite, nullptr);
        Tap(*pInvite);
        ASSERT_TRUE(Peer({"accept"}));
        ASSERT_TRUE(StepUntil([&] {
            return KUiTeamManage::GetIfVisible() && KUiTeamManage::GetSelf()->Members().size() == 2;
        })) << "the peer did not join";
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

    ASSERT_NO_FATAL_FAILURE(InviteTheChosen());
    KUiTeamManage& formed = *KUiTeamManage::GetSelf();
    EXPECT_FALSE(Enabled(formed, "CloseTeam")) << "a team is formed already";
    const std::string joined = m_peerName + Utf8ToTcvn3(" trở thành bằng hữu của nhóm bạn");
    EXPECT_TRUE(StepUntil([&] { return ChatHas(joined); })) << "no line for the one who joined";
    ASSERT_NO_FATAL_FAILURE(Shoot("formed"));
}

TEST_F(TeamListRoad, TheCaptainSendsAMemberAwayThenHandsTheLeadToHim)
{
    m_nStage = 10;
    ASSERT_NO_FATAL_FAILURE(EnterBoth());
    Tap(*HudButton("Tool_Player_Team"));
    ASSERT_TRUE(StepUntil([] { return KUiTeamManage::GetIfVisible() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(InviteFromTheList());
    const uint32_t myId = ServerId(m_roleName);
    const uint32_t peerId = ServerId(m_peerName);

    // The peer's row chosen, "Đuổi" sends him away: the server's team and both windows lose him, and the captain is
    // told whom he sent away.
    KUiTeamManage& team = *KUiTeamManage::GetSelf();
    ASSERT_TRUE(StepUntil([&] { return MemberRow(team, m_peerName) != nullptr; }));
    Tap(*MemberRow(team, m_peerName));
    ASSERT_TRUE(Enabled(team, "Kick"));
    Tap(*Child(team, "Kick"));
    EXPECT_TRUE(StepUntil([&] { return team.Members().size() == 1; })) << "the window still shows him";
    EXPECT_THAT(ServerTeamOf(m_roleName), testing::ElementsAre(myId));
    EXPECT_TRUE(ServerTeamOf(m_peerName).empty());
    EXPECT_TRUE(StepUntil([&] { return ChatHas(m_peerName + Utf8ToTcvn3(" bị khai trừ khỏi đội")); }))
        << "nothing says that he was sent away";
    ASSERT_NO_FATAL_FAILURE(Shoot("kicked"));

    // Invited again, he takes the lead from "Giao": the server's team has him first, and this window shows him as its
    // captain and no longer lets this player send anyone away. He opens his notices before the invitation comes, while
    // only the one that told him he was sent away waits there.
    ASSERT_TRUE(m_peer->Send({"accept"}));
    Pause(1000);
    Tap(*Child(team, "Refresh"));
    ASSERT_TRUE(StepUntil([&] { return NearbyRow(team, m_peerName) != nullptr; }));
    Tap(*NearbyRow(team, m_peerName));
    Tap(*Child(team, "Invite"));
    const PeerClient::Answer accepted = m_peer->Await();
    ASSERT_TRUE(accepted.bOk) << accepted.text;
    ASSERT_TRUE(StepUntil([&] { return team.Members().size() == 2; })) << "the peer did not join";
    ASSERT_TRUE(StepUntil([&] { return MemberRow(team, m_peerName) != nullptr; }));
    Tap(*MemberRow(team, m_peerName));
    ASSERT_TRUE(Enabled(team, "Appoint"));
    Tap(*Child(team, "Appoint"));
    EXPECT_TRUE(StepUntil([&] { return !team.Info().bTeamLeader; })) << "this player still leads";
    EXPECT_THAT(ServerTeamOf(m_roleName), testing::ElementsAre(peerId, myId));
    ASSERT_TRUE(StepUntil([&] { return team.Members().size() == 2; })) << "the window lost the team";
    EXPECT_EQ(FieldText(team.Members()[0].Name), m_peerName);
    EXPECT_FALSE(Enabled(team, "Kick"));
    ASSERT_NO_FATAL_FAILURE(Shoot("appointed"));

    // This player leaves the peer's team, and is told so.
    Tap(*Child(team, "Leave"));
    EXPECT_TRUE(StepUntil([&] { return ServerTeamOf(m_peerName).size() == 1; }));
    EXPECT_TRUE(StepUntil([&] { return ChatHas(Utf8ToTcvn3("Bạn đã rời khỏi nhóm của ") + m_peerName); }))
        << "nothing says that he left";
    ASSERT_NO_FATAL_FAILURE(Shoot("left"));
}

} // namespace

/*
 * Opens the team, nearby-player, player-action and chat-item windows over small schemes and a
 * recording core, and checks what they show and which operations they ask for. The fixture's
 * constructor makes the core answer team and nearby queries from the fields teamInfo, members and
 * around, so a test changes those before the window reads them. The number of each team operation
 * lands in teamCalls, in order. A test puts its scheme first, opens the window, and then calls the
 * window's handlers directly instead of tapping. Lists that fill a frame later need a Beat before
 * they are checked.
 */
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiPostMsgItem.h"
#include "ui/social/KUiSelPlayerNearby.h"
#include "ui/social/KUiTeamManage.h"
#include "ui/social/UiPlayer_Interract.h"

#include "base/text/FixedField.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "tests/support/RecordingCoreShell.h"
#include "tests/support/WindowFixture.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/shell/BlackList.h"

using testing::_;

namespace {

// Spliced into the sections of the lists by fmt::format; btn.png is the sprite that the fixture's
// constructor puts.
constexpr std::string_view kButtons = "BtnImg=btn.png BtnImgW=200 BtnImgH=30 MaxRow=1";

class SocialWindows : public WindowFixture {
protected:
    SocialWindows()
    {
        PutSprite("btn.png", {host::kWhite});
        KUiPlayerBar::SetSelfName("Me");
        // The default captures the fixture and not its values, so a test may set teamInfo and
        // members after construction and the next call sees them.
        ON_CALL(core, TeamOperation(_, _, _)).WillByDefault([this](unsigned uOper, uintptr_t uParam, intptr_t nParam) {
            teamCalls.push_back(uOper);
            if (uOper == TEAM_OI_GD_INFO) {
                ParamRef<KUiPlayerTeam>(uParam) = teamInfo;
                // Answers 1 when there is a team and 0 when cNumMember is 0; the structure is
                // filled in both cases.
                return intptr_t{teamInfo.cNumMember != 0};
            }
            if (uOper == TEAM_OI_GD_MEMBER_LIST) {
                // Bounded by the asker's room as well as by the names at hand: with room for 8 and
                // two members, only rows 0 and 1 are written. The answer below is 0 even then, so
                // a test keeps teamInfo.cNumMember in step with members.
                for (intptr_t i = 0; i < nParam && i < std::ssize(members); ++i)
                    SetField(ParamAs<KUiPlayerItem>(uParam)[i].Name, members[i]);
            }
            return intptr_t{0};
        });
        const auto nearby = [this](uintptr_t uParam, intptr_t nParam) -> intptr_t {
            // Asked in two steps: without a buffer it answers how many there are, and with one it
            // fills nParam rows. The loop relies on nParam being no more than the count given
            // first.
            if (uParam == 0)
                return std::ssize(around);
            for (intptr_t i = 0; i < nParam; ++i)
                SetField(ParamAs<KUiPlayerItem>(uParam)[i].Name, around[i]);
            return nParam;
        };
        core.OnQuery(GDI_NEARBY_IDLE_PLAYER_LIST, nearby);
        core.OnQuery(GDI_NEARBY_PLAYER_LIST, nearby);
    }
    // The body of a destructor runs before the members go, so the windows close while core and the
    // lists that it answers from still exist.
    ~SocialWindows() override
    {
        KUiTeamManage::CloseWindow();
        KUiSelPlayerNearby::CloseWindow(true);
        UiPlayer_Interract::CloseWindow(true);
        KUiChatCentre::CloseWindow(true);
        KUiPostMsgItem::CloseWindow();
    }

    RecordingCoreShell core;
    KUiPlayerTeam teamInfo;
    std::vector<std::string> members;
    std::vector<std::string> around = {"Ann", "Bob"};
    std::vector<unsigned> teamCalls;
};

TEST_F(SocialWindows, TeamListsFillAFrameLaterButNotAfterTheWindowIsCleared)
{
    PutScheme("UiTeamManage.ini",
              fmt::format("[Main] Width=400 Height=400 [MemberList] Width=200 Height=200 {0} "
                          "[NearbyList] Width=200 Height=200 {0} [Kick] Width=60 Height=30 Image=btn.png",
                          kButtons));
    teamInfo = {.bTeamLeader = true, .cNumMember = 2, .nCaptainPower = 3};
    // "Me" is the name that the fixture set as the player's own, which makes row 0 the leader's
    // own row and row 1 another member's.
    members = {"Me", "Cid"};
    KUiTeamManage& team = *KUiTeamManage::OpenWindow();
    EXPECT_TRUE(team.Members().empty());
    Beat(2);
    ASSERT_EQ(team.Members().size(), 2u);
    EXPECT_EQ(team.Nearby().size(), 2u);

    // The leader's own row leaves Kick off; another member's puts it on.
    const auto kickable = [&] {
        // Finds the button by its name among the window's children. A missing button also gives
        // false, so it is the later EXPECT_TRUE for row 1 that proves the button is there at all.
        for (KWndWindow* pChild = team.GetFirstChild(); pChild; pChild = pChild->GetNextWnd()) {
            if (pChild->m_szWndName == "Kick")
                return !pChild->IsDisabled();
        }
        return false;
    };
    team.OnSelTeamMember(0);
    EXPECT_FALSE(kickable());
    team.OnSelTeamMember(1);
    EXPECT_TRUE(kickable());

    // Asks for the lists again and clears the window before they can arrive. The two beats that
    // follow give a late fill the time to show itself; without them the lists would be empty in
    // any case.
    team.UpdateData(nullptr);
    team.Clear();
    Beat(2);
    EXPECT_TRUE(team.Members().empty());
    EXPECT_TRUE(team.Nearby().empty());
}

TEST_F(SocialWindows, InvitingWithoutATeamMakesOneFirst)
{
    PutScheme("UiTeamManage.ini",
              fmt::format("[Main] Width=400 Height=400 [NearbyList] Width=200 Height=200 {}", kButtons));
    KUiTeamManage& team = *KUiTeamManage::OpenWindow();
    Beat(2);
    team.OnSelNearby(1);
    // Drops the calls that opening the window made, so that only those of the invitation are
    // compared. Their order matters: the team has to exist before somebody is invited to it.
    teamCalls.clear();
    team.OnInvite();
    EXPECT_EQ(teamCalls, (std::vector<unsigned>{TEAM_OI_CREATE, TEAM_OI_INVITE}));
}

TEST_F(SocialWindows, NearbyActionsComeFromTheSchemeAndATypedNameActsOnABlankRecord)
{
    // The scheme claims 12 actions but describes two; the window is expected to hold the count to
    // 8.
    PutScheme("UiSelPlayerNearby.ini", fmt::format("[Main] Width=400 Height=400 [PlayerList] Width=200 Height=200 {} "
                                                   "[InterPlayerAction] Count=12 0_Id=8 1_Id=5",
                                                   kButtons));
    KUiSelPlayerNearby& nearby = *KUiSelPlayerNearby::OpenWindow();
    EXPECT_EQ(nearby.ActionCount(), 8);
    ASSERT_EQ(nearby.Players().size(), 2u);

    // Without a name nothing happens; a typed name is blacklisted, but cannot be followed without its NPC.
    nearby.OnClickXButton(0);
    EXPECT_FALSE(IsInBlackName("Zed"));
    // The name field is found by its type, as the test has no other handle on it.
    for (KWndWindow* pChild = nearby.GetFirstChild(); pChild; pChild = pChild->GetNextWnd()) {
        if (auto* pEdit = dynamic_cast<KWndEdit*>(pChild))
            pEdit->SetText("Zed");
    }
    nearby.OnClickXButton(0);
    nearby.OnClickXButton(1);
    EXPECT_TRUE(IsInBlackName("Zed"));
    // Looks through all recorded operations, since button 1 must be refused before anything
    // reaches the core.
    EXPECT_THAT(core.operations, testing::Not(testing::Contains(testing::Field(&CoreCall::uId, GOI_FOLLOW_SOMEONE))));
    // The black list does not belong to the fixture, so the name is taken out here lest it stay
    // for the tests that follow.
    ClearBlackList();
}

TEST_F(SocialWindows, TheActionColumnShowsWhatFitsTheTargetAndNeverOneself)
{
    PutScheme("InterRact.ini", "[Main] Width=160 Height=600 [Select_0] Width=150 Height=40 Image=btn.png "
                               "[Select_1] Width=150 Height=40 Image=btn.png [Select_8] Width=150 Height=40 "
                               "Image=btn.png [Select_23] Width=150 Height=40 Image=btn.png");
    KUiChatCentre::OpenWindow(false);
    // Ann has to be a friend before Show is called, as this is what hides the offer to befriend
    // her.
    KUiChatCentre::AddFriendInfo(0, "Ann", 1, false);
    UiPlayer_Interract* pMenu = UiPlayer_Interract::OpenWindow(false);
    ASSERT_TRUE(pMenu);
    KUiPlayerItem ann;
    SetField(ann.Name, "Ann");
    EXPECT_EQ(pMenu->Show(ann, 0, 0, false), 1);
    EXPECT_TRUE(pMenu->IsActionShown(kActWhisper));
    EXPECT_FALSE(pMenu->IsActionShown(kActBefriend)) << "a friend already";
    EXPECT_TRUE(pMenu->IsActionShown(kActBlackList));
    EXPECT_TRUE(pMenu->IsActionShown(kActClose)) << "from Select_23";
    EXPECT_FALSE(pMenu->IsActionShown(kActManageNpc));

    KUiPlayerItem me;
    SetField(me.Name, "Me");
    // Show answers 0 for the player's own name, where it gave 1 for Ann.
    EXPECT_EQ(pMenu->Show(me, 0, 0, false), 0);
}

TEST_F(SocialWindows, TheGuildActionOpensTheManagerOfTheTargetsGuild)
{
    // The player in NPC slot 5 is in guild 77; the one in slot 6 is in none.
    ON_CALL(core, TongOperation(GTOI_TONG_GET_NPC_NAMEID, 1, _)).WillByDefault([](unsigned, uintptr_t, intptr_t nNpc) {
        return intptr_t{nNpc == 5 ? 77 : 0};
    });
    KUiPlayerItem loner{.nIndex = 6};
    SetField(loner.Name, "Bob");
    // The player without a guild goes first: after the other one the manager would already be
    // open, and the check for none could not tell the two apart.
    PlayerActions::Run(loner, kActGuild);
    EXPECT_EQ(KUiTongManager::GetSelf(), nullptr);
    KUiPlayerItem member{.nIndex = 5};
    SetField(member.Name, "Ann");
    PlayerActions::Run(member, kActGuild);
    EXPECT_NE(KUiTongManager::GetSelf(), nullptr);
    // The fixture's destructor does not close this window, so the test does it.
    KUiTongManager::CloseWindow();
}

TEST_F(SocialWindows, AnItemWithoutDescriptionShowsNoPopupAndPicturesFitIn120)
{
    PutScheme("PostMsgItemInfo.ini", "[Main] Width=300 Height=200 [ItemImage] Width=64 Height=64");
    PutSprite("wide.spr", {host::kWhite}, 200, 100);
    core.OnQuery(GDI_CHAT_ITEM_IMAGE, [](uintptr_t uParam, intptr_t) -> intptr_t {
        ParamRef<std::string>(uParam) = "wide.spr";
        return 1;
    });
    // The picture is known by now but no description is, and that alone keeps the popup from
    // opening.
    EXPECT_EQ(KUiPostMsgItem::OpenWindow(5), nullptr);
    EXPECT_EQ(KUiPostMsgItem::GetSelf(), nullptr);
    EXPECT_EQ(KUiPostMsgItem::OpenWindow(0), nullptr);

    // The description is written through nParam, whereas the picture's name above goes through
    // uParam.
    core.OnQuery(GDI_CHAT_ITEM_DESC, [](uintptr_t, intptr_t nParam) -> intptr_t {
        ParamRef<std::string>(nParam) = "A sword";
        return 1;
    });
    KUiPostMsgItem* pPopup = KUiPostMsgItem::OpenWindow(5);
    ASSERT_TRUE(pPopup);
    ASSERT_TRUE(pPopup->HasItemImage());
    // The picture of 200 by 100 is scaled by 0.6 to 120 by 60, so its sides keep their ratio. The
    // 64 by 64 of the scheme's ItemImage is not the limit.
    EXPECT_EQ(pPopup->GetItemImageSize().width, 120);
    EXPECT_EQ(pPopup->GetItemImageSize().height, 60);
}

TEST_F(SocialWindows, TheItemPopupIsThePanelItShowsAroundTheSchemesCentre)
{
    PutScheme("PostMsgItemInfo.ini", "[Main] Left=100 Top=50 Width=300 Height=200 [ItemImage] Width=64 Height=64");
    PutSprite("wide.spr", {host::kWhite}, 200, 100);
    core.OnQuery(GDI_CHAT_ITEM_IMAGE, [](uintptr_t uParam, intptr_t) -> intptr_t {
        ParamRef<std::string>(uParam) = "wide.spr";
        return 1;
    });
    core.OnQuery(GDI_CHAT_ITEM_DESC, [](uintptr_t, intptr_t nParam) -> intptr_t {
        ParamRef<std::string>(nParam) =
            "A sword that the smith of the village made, long and sharp, with a hilt of oak";
        return 1;
    });
    KUiPostMsgItem* pPopup = KUiPostMsgItem::OpenWindow(5);
    ASSERT_TRUE(pPopup);
    const host::Size panel = pPopup->GetPanelSize();
    // The panel must outgrow the scheme's 300; with an equal width, a popup that merely stayed at
    // the scheme's corner would pass the checks of the centre too.
    ASSERT_GT(panel.width, 300);
    EXPECT_EQ(pPopup->GetSize().cx, static_cast<int>(panel.width));
    EXPECT_EQ(pPopup->GetSize().cy, static_cast<int>(panel.height));
    // The scheme's centre is 100 + 300 / 2 = 250 across and 50 + 200 / 2 = 150 down. A panel 340
    // wide, for instance, would have to start at 80. The tolerance of 1 takes up the rounding of
    // the halves.
    EXPECT_NEAR(pPopup->GetPosition().x + panel.width / 2, 100 + 150, 1);
    EXPECT_NEAR(pPopup->GetPosition().y + panel.height / 2, 50 + 100, 1);
}

} // namespace

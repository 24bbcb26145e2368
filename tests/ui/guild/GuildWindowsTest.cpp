// The guild windows with the real core, served by the testbed's guild: what the player sees and what goes out.
#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/TongCommands.h"
#include "net/protocol/TongRecords.h"
#include "testbed/server/SampleGuild.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/guild/KUiTongCreateSheet.h"
#include "ui/guild/KUiTongDialogs.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/guild/TongText.h"
#include "ui/guild/TongWire.h"
#include "ui/hud/KUiToolsControlBar.h"

#include <algorithm>

namespace {

// Plays both ends of the guild protocol. The player leads m_guild, and what he sends is handed to
// it by Serve; its answers come back through m_hero.send into the client. A test works the
// windows, then reads what went out with Commands.
class GuildWindows : public UiFixture {
protected:
    void SetUp() override
    {
        // The order matters: the hero's id exists only once the game is entered, the guild needs
        // the id and the send function before HandLead, and the closing Serve answers whatever
        // entering the game has asked.
        UiFixture::SetUp();
        EnterGame();
        m_hero.id = Hero().m_dwID;
        m_hero.name = "Hero";
        m_hero.send = [](ByteSpan message) { Feed(message); };
        m_guild.HandLead(m_hero);
        Serve();
    }

    /// Hands the guild requests to the guild; keeps every message that went out.
    void Serve()
    {
        // An answer fed in one round can make the client ask again during the Beat, and the next
        // round serves that request. What goes out in the last Beat waits for the next Serve or
        // Commands.
        for (int round = 0; round < 3; ++round) {
            for (Bytes& message : TakeSent()) {
                // The command byte sits at index 3, so a message needs at least four bytes to
                // count as a guild command.
                if (message.size() > 3 && message[0] == c2s_extendtong)
                    m_guild.Receive(m_hero, message);
                // Moved only after Receive has read it; the other way round the guild would get an
                // emptied message.
                m_sent.push_back(std::move(message));
            }
            Beat();
        }
    }

    /// The guild commands that went out, by command byte.
    std::vector<Bytes> Commands(uint8_t btCommand)
    {
        // Messages fetched here have not passed through Serve, so the guild has not acted on them.
        // A test that wants the effect hands the command to m_guild.Receive itself.
        for (Bytes& message : TakeSent())
            m_sent.push_back(std::move(message));
        std::vector<Bytes> found;
        // The exchange empties m_sent, so commands of other kinds are dropped as well and the next
        // call sees only what is sent from here on.
        for (const Bytes& message : std::exchange(m_sent, {}))
            if (message.size() > 3 && message[0] == c2s_extendtong && message[3] == btCommand)
                found.push_back(message);
        return found;
    }

    // A failed assertion returns from this helper alone; the calling test goes on and fails at its
    // own checks.
    static void TapRow(KWndMessageListBox& list, int nRow)
    {
        ASSERT_NE(list.GetListView(), nullptr);
        ASSERT_NE(list.GetListView()->GetItem(nRow), nullptr);
        Tap(*list.GetListView()->GetItem(nRow));
        Beat();
    }

    // Answers yes in the shared question box. The guild actions below ask there first, and their
    // command is looked for after this tap.
    static void Confirm()
    {
        ASSERT_TRUE(g_UiInformation.IsVisible());
        Tap(g_UiInformation.m_FirstBtn);
        Beat();
    }

    // Returns with the first member page already in place: one Serve for the window's own
    // requests, a second for those of the member page.
    KUiTongManager& OpenMembers()
    {
        KUiTongManager* pManager = KUiTongManager::OpenWindow(0);
        Serve();
        Tap(pManager->m_BtnFunUse);
        Serve();
        return *pManager;
    }

    static std::string Name(const VTMemInfomation& member) { return std::string(FieldText(member.szName)); }

    // Holds the guild's state on the server's side; expected names, offers and positions are read
    // from it.
    testbed::SampleGuild m_guild;
    testbed::Hero m_hero;
    // Everything that went out since the last Commands, guild command or not.
    std::vector<Bytes> m_sent;
};

TEST_F(GuildWindows, TheToolsBarsGuildButtonOpensAndClosesTheManagerOnTheOwnGuild)
{
    KUiToolsControlBar* pBar = KUiToolsControlBar::GetSelf();
    ASSERT_NE(pBar, nullptr);
    pBar->Show();
    const auto& buttons = pBar->GetButtons();
    const auto guild = std::ranges::find(buttons, "Tool_Player_Faction", &KWndToolBar::KButtonInfo::szTitle);
    ASSERT_NE(guild, buttons.end());
    Tap(*guild->m_pButton);
    // The window opens before its contents are there; the labels below are filled by the guild's
    // answers.
    Serve();
    KUiTongManager* pManager = KUiTongManager::GetIfVisible();
    ASSERT_NE(pManager, nullptr);
    EXPECT_EQ(pManager->m_GuildInfoPad.TongName.value.GetLabel(), "Thiên Long"_tcvn);
    EXPECT_EQ(pManager->m_GuildInfoPad.MemberList.GetMsgCount(), 8);
    EXPECT_FALSE(pManager->m_BtnOtherRecruit.IsVisible()) << "A member gets the management pages";
    ShootWindow("guild-information", pManager);
    pManager->Show();
    // The same button toggles, so the manager has to be visible before this tap for it to close.
    Tap(*guild->m_pButton);
    Beat();
    EXPECT_EQ(KUiTongManager::GetIfVisible(), nullptr);
}

TEST_F(GuildWindows, MemberPageArrivesInPacketsSortsAndExpelsTheSelectedMember)
{
    KUiTongManager& manager = OpenMembers();
    VUiFunUse& members = manager.m_FunUsePad;
    ASSERT_EQ(members.MemberList.GetMsgCount(), testbed::SampleGuild::kMembersPerPage);
    // One arriving page fills both lists, the member page's and the rights page's.
    EXPECT_EQ(manager.m_RightMgrPad.MemberList.GetMsgCount(), testbed::SampleGuild::kMembersPerPage);
    ShootWindow("guild-members", &manager);
    manager.Show();

    // By offer: the largest first, compared as the server's values.
    std::vector<VTMemInfomation> page(m_guild.Members().begin(), m_guild.Members().begin() + 25);
    page.front().nOffer = m_guild.Members().front().nOffer;
    members.SortMember(2);
    // The cast makes the comparison unsigned, so a negative offer ranks above every positive one:
    // -1 counts as 4294967295.
    const auto best = std::ranges::max_element(page, {}, [](const auto& m) { return static_cast<uint32_t>(m.nOffer); });
    EXPECT_NE(members.MemberList.GetOneMessage(0)->find(Name(*best)), std::string::npos);

    // Row 4 is the first manager: the guild's own leader, who stepped down for this player, and two directors are
    // above.
    members.SortMember(6);
    // Sorting by 6 leaves the rows in the order of m_guild.Members(), which is why row 4 can be
    // checked against Members()[4] below.
    TapRow(members.MemberList, 4);
    Tap(members.BtnKickOut);
    Beat();
    Confirm();
    const std::vector<Bytes> kicks = Commands(6);
    ASSERT_EQ(kicks.size(), 1u);
    const auto kick = ByteReader(kicks[0]).Read<TONG_APPLY_KICK_COMMAND>();
    ASSERT_TRUE(kick);
    // The command names its target by an id computed from the member's name, so the expected id is
    // computed the same way.
    EXPECT_EQ(+kick->m_dwTargetID, g_FileName2Id(Name(m_guild.Members()[4])));
    EXPECT_EQ(kick->m_btTargetFg, m_guild.Members()[4].MemberClass);

    // Commands took the request before a Serve could deliver it, so it is delivered by hand; Serve
    // then lets the client take in the answer.
    m_guild.Receive(m_hero, kicks[0]);
    Serve();
    EXPECT_EQ(members.MemberList.GetMsgCount(), 0) << "The pages from the member's on are dropped";
}

TEST_F(GuildWindows, AnAppointmentGoesOutWithThePositionChosenInThePositionDialog)
{
    KUiTongManager& manager = OpenMembers();
    VUiFunUse& members = manager.m_FunUsePad;
    members.SortMember(6);
    // Finds the first member of class 1. Its index doubles as the row to tap, as the list was
    // sorted by 6 just before.
    const auto plain = std::ranges::find(m_guild.Members(), uint8_t{1}, &VTMemInfomation::MemberClass);
    ASSERT_NE(plain, m_guild.Members().end());
    TapRow(members.MemberList, static_cast<int>(plain - m_guild.Members().begin()));
    Tap(members.BtnDepose);
    Beat();
    KUiTongAssignBox* pBox = KUiTongAssignBox::GetIfVisible();
    ASSERT_NE(pBox, nullptr);
    // The choice only marks the position; the command needs the dialog's confirm button and then
    // the question box as well.
    Tap(pBox->m_BtnCaptain);
    Tap(pBox->m_BtnConfirm);
    Beat();
    Confirm();
    const std::vector<Bytes> appointments = Commands(5);
    ASSERT_EQ(appointments.size(), 1u);
    const auto appointment = ByteReader(appointments[0]).Read<TONG_APPLY_INSTATE_COMMAND>();
    ASSERT_TRUE(appointment);
    EXPECT_EQ(+appointment->m_dwTargetID, g_FileName2Id(Name(*plain)));
    // The unary plus turns a byte-wide field into an int, so a failure prints a number and not a
    // character.
    EXPECT_EQ(+appointment->m_btCurFigure, 1);
    EXPECT_EQ(+appointment->m_btNewFigure, 2) << "The manager chosen in the dialog";
}

TEST_F(GuildWindows, TheLastOfTwentyThreeApplicantsCanBeAccepted)
{
    KUiTongManager& manager = OpenMembers();
    Tap(manager.m_BtnRecruit);
    Serve();
    VUiRecruit& recruit = manager.m_RecruitPad;
    ASSERT_TRUE(recruit.IsVisible());
    const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int i = 0; i < 25; ++i)
            all.push_back(FormatText("Applicant %02d", i));
        return all;
    }();
    TongRecordList list{.btKind = 4, .btPage = 2};
    // The id has 7 in its upper 32 bits and 1000 + i in its lower ones. Applicant 22 is therefore
    // expected as 1022 in the answer, which carries the lower half alone.
    for (int i = 0; i < 25; ++i)
        list.applicants.push_back(
            {.id = 0x100000000ull * 7 + 1000 + i, .btLevel = 10, .btOnline = 1, .name = names[i]});
    // Goes straight to the page, past the guild, so the test decides the number of applicants.
    recruit.GetJoinMemResult(list);
    ASSERT_EQ(recruit.ApplyerList.GetMsgCount(), 23) << "The 24th applicant and later are not listed";
    // Row 22 lies at the end of the list and has to be scrolled into view before a tap can reach
    // it.
    recruit.ApplyerList.SetScrollPercentVertical(100);
    Beat();
    TapRow(recruit.ApplyerList, 22);
    ASSERT_EQ(recruit.ApplyerList.GetSelAbsIndex(), 22);
    Tap(recruit.AcceptApply);
    Beat();
    const std::vector<Bytes> answers = Commands(28);
    ASSERT_EQ(answers.size(), 1u);
    const auto answer = ByteReader(answers[0]).Read<TONG_APPLY_JOINR_ACCEPT_COMMAND>();
    ASSERT_TRUE(answer);
    EXPECT_EQ(+answer->m_dwDestID, 1022u) << "The low 32 bits of the applicant's id";
    EXPECT_EQ(+answer->m_bRefuse, 0);
    // The answer repeats the page number of the list the applicant came from.
    EXPECT_EQ(+answer->m_btPage, 2);
}

TEST_F(GuildWindows, AContinuedPageShowsOnlyOnceItEnds)
{
    KUiTongManager& manager = OpenMembers();
    // Both packets belong to page 2; m_nTime numbers them and m_bEnd marks the last.
    VTongMemInfo first{.m_nPage = 2, .m_nTime = 0, .m_bEnd = 0, .m_btMemCount = 1};
    SetField(first.m_sMember[0].szName, "A");
    VTongMemInfo second{.m_nPage = 2, .m_nTime = 1, .m_bEnd = 1, .m_btMemCount = 1};
    SetField(second.m_sMember[0].szName, "B");
    KUiTongManager::NewDataArrive(&first);
    // The first packet already clears the rows of the page shown before, but its own member waits
    // for the end.
    EXPECT_EQ(manager.m_FunUsePad.MemberList.GetMsgCount(), 0);
    KUiTongManager::NewDataArrive(&second);
    ASSERT_EQ(manager.m_FunUsePad.MemberList.GetMsgCount(), 2);
    // Pages count from 0 and hold 25 members, so page 2 starts at 2 * 25 + 1 = 51. The number is
    // padded to four characters.
    EXPECT_EQ(manager.m_FunUsePad.MemberList.GetOneMessage(0)->substr(0, 4), "51  ");
    EXPECT_EQ(manager.m_FunUsePad.MemberList.GetOneMessage(1)->substr(0, 4), "52  ");
}

TEST_F(GuildWindows, SearchThenRightsForTheFoundDirectorGoOutWithoutTheHiddenBits)
{
    KUiTongManager& manager = OpenMembers();
    // Sorting by 1 asks for a name and starts a search instead of reordering the page.
    manager.m_FunUsePad.SortMember(1);
    KUiTongGetString* pInput = KUiTongGetString::GetIfVisible();
    ASSERT_NE(pInput, nullptr);
    const std::string director = Name(m_guild.Members()[1]);
    pInput->m_StringEdit.SetText(director);
    Tap(pInput->m_OkBtn);
    Serve();
    // This also empties the record of sent messages, so the later look for command 8 starts fresh.
    EXPECT_EQ(Commands(30).size(), 1u);

    Tap(manager.m_BtnRightMgr);
    Beat();
    VUiRightMgr& rights = manager.m_RightMgrPad;
    ASSERT_TRUE(rights.IsRightFoundShow());
    ASSERT_EQ(rights.FoundList.GetMsgCount(), 1);
    TapRow(rights.FoundList, 0);
    EXPECT_TRUE(rights.RightButtons[12].IsVisible()) << "A director shows all thirteen";
    Tap(rights.BtnSelectAll);
    Beat();
    ShootWindow("guild-rights", &manager);
    manager.Show();
    Tap(rights.BtnDistribute);
    Beat();
    Confirm();
    const std::vector<Bytes> given = Commands(8);
    ASSERT_EQ(given.size(), 1u);
    const auto right = ByteReader(given[0]).Read<TONG_APPLY_RIGHT_COMMAND>();
    ASSERT_TRUE(right);
    EXPECT_EQ(+right->m_dwTargetID, g_FileName2Id(director));
    EXPECT_EQ(+right->m_btTargetFg, 3);
    // 0x6FFE has bits 1 to 11, 13 and 14 set, thirteen in all, one for each button shown. Bits 0
    // and 12 stay clear although everything was selected.
    EXPECT_EQ(+right->m_dwRParam, 0x6FFEu);
}

TEST_F(GuildWindows, TheRightsPagesPagingButtonsLeaveASearchForTheMemberPageShownBefore)
{
    KUiTongManager& manager = OpenMembers();
    VUiFunUse& members = manager.m_FunUsePad;
    // Moves off page 0 first, so that a return to the first page could not pass for staying on the
    // page shown before.
    Tap(members.BtnNextPage);
    Serve();
    ASSERT_EQ(members.GetCurPage(), 1);
    members.SortMember(1);
    KUiTongGetString* pInput = KUiTongGetString::GetIfVisible();
    ASSERT_NE(pInput, nullptr);
    pInput->m_StringEdit.SetText(Name(m_guild.Members()[1]));
    Tap(pInput->m_OkBtn);
    Serve();
    Tap(manager.m_BtnRightMgr);
    Beat();
    VUiRightMgr& rights = manager.m_RightMgrPad;
    // Both buttons go through the same steps; the search at the end of a pass sets up the state
    // the next one starts from.
    for (KWndLabeledButton* pButton : {&rights.BtnPrevPage, &rights.BtnNextPage}) {
        ASSERT_TRUE(rights.IsRightFoundShow());
        Tap(*pButton);
        Serve();
        EXPECT_FALSE(rights.IsRightFoundShow());
        EXPECT_EQ(members.GetCurPage(), 1) << "Leaving the search turns no page";
        members.SortMember(1);
        KUiTongGetString::GetIfVisible()->m_StringEdit.SetText(Name(m_guild.Members()[1]));
        Tap(KUiTongGetString::GetIfVisible()->m_OkBtn);
        Serve();
    }
}

TEST_F(GuildWindows, CampChangeAsksThenGoesOutAndTheInformationPageShowsTheNewCamp)
{
    KUiTongManager& manager = OpenMembers();
    Tap(manager.m_FunUsePad.BtnSubPage[1]);
    Serve();
    Tap(manager.m_FunUsePad.BtnChangeCamp);
    Beat();
    KUiTongChangeCamp* pCamp = KUiTongChangeCamp::GetIfVisible();
    ASSERT_NE(pCamp, nullptr);
    Tap(pCamp->m_BtnOrder);
    Beat();
    ShootWindow("guild-camp", pCamp);
    pCamp->Show();
    Tap(pCamp->m_BtnDone);
    Beat();
    Confirm();
    const std::vector<Bytes> camps = Commands(13);
    ASSERT_EQ(camps.size(), 1u);
    // The byte after the command byte carries the chosen camp, 1 for the order button.
    EXPECT_EQ(camps[0].at(4), 1);
    m_guild.Receive(m_hero, camps[0]);
    Serve();
    EXPECT_EQ(manager.m_GuildInfoPad.Camp.value.GetLabel(), "Chánh phái"_tcvn);
}

TEST_F(GuildWindows, LeavingWhileAnInputDialogWaitsLeavesItsAnswerWithNobody)
{
    KUiTongManager& manager = OpenMembers();
    // Opens the amount dialog, whose answer would normally go to the member page.
    manager.m_FunUsePad.ActionStoreMoney(0, true, true, nullptr);
    KUiTongGetString* pInput = KUiTongGetString::GetIfVisible();
    ASSERT_NE(pInput, nullptr);

    // A join flag of 0 tells the client that the player is in no guild, which closes the manager
    // while the dialog is still waiting.
    TONG_SELF_INFO_SYNC left{.m_btMsgId = s2c_tong_self_info, .m_btJoinFlag = 0};
    FeedRecord(left);
    Beat(3);
    EXPECT_EQ(KUiTongManager::GetSelf(), nullptr);
    ASSERT_EQ(KUiTongGetString::GetIfVisible(), pInput) << "The close-all of a server change leaves it open";
    pInput->m_StringEdit.SetText("1000");
    // The window that asked is gone by now, so the answer must neither reach it nor send command
    // 14.
    Tap(pInput->m_OkBtn);
    Beat(3);
    EXPECT_TRUE(Commands(14).empty());
}

TEST_F(GuildWindows, TheSheetFoundsAGuildWithTheChosenCamp)
{
    // Takes the player out of the guild that SetUp gave him, so that he can found one.
    FeedRecord(TONG_SELF_INFO_SYNC{.m_btMsgId = s2c_tong_self_info, .m_btJoinFlag = 0});
    // The guild's camp stays on the body until the server says otherwise.
    Hero().m_CurrentCamp = camp_free;
    Beat();
    KUiTongCreateSheet* pSheet = KUiTongCreateSheet::OpenWindow();
    Beat();
    // Without a name the sheet shows its error and sends nothing, which the single command 1
    // counted below confirms.
    Tap(pSheet->m_BtnDone);
    EXPECT_EQ(pSheet->m_TextError.GetText(), pSheet->m_szNameNullString);
    pSheet->m_EditTongName.SetText("Kim Long Bang Hoi Lon");
    Tap(pSheet->m_BtnChaos);
    Beat();
    ShootWindow("guild-create", pSheet);
    pSheet->Show();
    Tap(pSheet->m_BtnDone);
    Serve();
    const std::vector<Bytes> created = Commands(1);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].at(4), 2);
    // The name fills the rest of the message from byte 5, without a closing zero, and is cut to
    // ten characters: "Kim Long B".
    EXPECT_EQ(std::string(created[0].begin() + 5, created[0].end()), "Kim Long B");
}

TEST_F(GuildWindows, TaxRatesAnswerTheServerAsSixDigits)
{
    FeedRecord(OPEN_UI_BOX{.btUiKind = UI_INTERFACE_TONG_RATE});
    Beat();
    KUiTongRate* pRate = KUiTongRate::GetIfVisible();
    ASSERT_NE(pRate, nullptr);
    // A rate above 20 is pulled back on the next beat, so 21 becomes 20.
    pRate->m_NpcRate.SetText("21");
    Beat();
    EXPECT_EQ(pRate->m_NpcRate.GetIntNumber(), 20);
    pRate->m_PlayerRate.SetText("0");
    ShootWindow("guild-tax", pRate);
    pRate->Show();
    Tap(pRate->m_OkBtn);
    Serve();
    // The answer is no guild command, so it is looked up in m_sent directly; Commands would filter
    // it out and empty the record.
    const auto answer = std::ranges::find_if(m_sent, [](const Bytes& m) { return m[0] == c2s_getstring; });
    ASSERT_NE(answer, m_sent.end());
    // The text occupies the last 32 bytes of the message. It reads 020 for the rate of 20,
    // followed by 000 for the rate of 0.
    const std::string text(reinterpret_cast<const char*>(answer->data()) + answer->size() - 32, 32);
    EXPECT_EQ(FieldText(text), "020000");
}

} // namespace

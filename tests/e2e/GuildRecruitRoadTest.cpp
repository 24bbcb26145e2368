// The sample's guild as a new player meets it: outside it, his guild window is the board of recruiting guilds, where
// the guild's notice stands and a look shows it led by one of its own; once he has left his school, at its level, he
// joins from the board and is a plain member, over his head and in the window; he gives the guild money, towards the
// week's goal. Each stage leaves a picture.
#include "base/text/CodePage.h"
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/GameEnums.h"
#include "net/protocol/PlayerRecords.h"
#include "testbed/server/SampleSchool.h"
#include "testbed/server/WorldMessages.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/LayoutCheck.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/guild/KUiTongDialogs.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/guild/TongText.h"
#include "widgets/list/KWndMessageButton.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using UI = FrontEndFixture;

class GuildRecruitRoad : public ClientFixture {
protected:
    GuildRecruitRoad() : ClientFixture(1600, 900) {}

    void Shoot(std::string_view stage)
    {
        StepFor(1200ms);
        SaveScreenshot(fmt::format("e2e-guild-{:02}-{}", ++m_nStage, stage));
    }
    /// The guild button of the tools bar, which opens the window or closes it.
    static void ToggleGuild()
    {
        KWndWindow* pButton = UI::ToolsBarButton("Tool_Player_Faction");
        ASSERT_NE(pButton, nullptr);
        Tap(*pButton);
    }
    static bool BoardShowsTheGuild()
    {
        const KUiTongManager* pGuild = KUiTongManager::GetIfVisible();
        return pGuild && pGuild->m_OtherRecruitPad.m_Boards[0].m_TName.IsVisible() &&
               pGuild->m_OtherRecruitPad.m_Boards[0].m_TName.GetText() == testbed::kGuildName;
    }
    /// Reaching the school's leaving level takes a while of play, which the server shortens.
    void RaiseToSchoolLeaving()
    {
        OnServer([this] {
            testbed::Hero& hero = *m_servers.world.FindHero(m_roleName);
            hero.level = testbed::kSchoolLeavingLevel;
            hero.send(testbed::Message(PLAYER_LEVEL_UP_SYNC{.m_btLevel = static_cast<uint8_t>(hero.level),
                                                            .m_nAttributePoint = hero.attributePoints,
                                                            .m_nSkillPoint = hero.skillPoints,
                                                            .m_nNextExp = testbed::Hero::kExpPerLevel * hero.level}));
        });
        ASSERT_TRUE(StepUntil([] { return LocalPlayer().Body().m_Level == testbed::kSchoolLeavingLevel; }));
    }
    std::string m_roleName;
    /// Every text of the window can be read.
    static void ExpectReadable(const KWndWindow& window)
    {
        for (const LayoutFault& fault : FindLayoutFaults(window))
            ADD_FAILURE() << fault.text;
    }

    int m_nStage = 0;
};

TEST_F(GuildRecruitRoad, ANewPlayerFindsTheGuildOnTheBoardAndJoinsFromItOnceHeHasLeftHisSchool)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("recruit", "by-the-board", "Tân Binh"));
    m_roleName = m_servers.login.accounts.Roles("recruit").at(0).Name;
    StepFor(1s);
    EXPECT_EQ(LocalPlayer().m_cTong.m_nFlag, 0) << "a new role starts outside the guild";
    EXPECT_EQ(LocalPlayer().Body().m_btTFigure, 0) << "no guild title over his head";

    // Outside, the window opens on the board; its refresh asks again, and the notice stays.
    ASSERT_NO_FATAL_FAILURE(ToggleGuild());
    ASSERT_TRUE(StepUntil(BoardShowsTheGuild));
    KUiTongManager& window = *KUiTongManager::GetSelf();
    EXPECT_FALSE(window.m_BtnFunUse.IsVisible()) << "no member pages for one outside";
    Tap(window.m_BtnRefresh);
    StepFor(500ms);
    EXPECT_TRUE(BoardShowsTheGuild());
    Shoot("board");
    ExpectReadable(window);
    // A look at the notice shows the guild, whose master is one of its own members.
    Tap(window.m_OtherRecruitPad.m_Boards[0].m_LookBtn);
    ASSERT_TRUE(StepUntil([&] { return window.m_GuildInfoPad.Master.value.GetLabel() == testbed::kGuildLeaderName; }));
    EXPECT_EQ(window.m_GuildInfoPad.TongName.value.GetLabel(), testbed::kGuildName);
    Shoot("looked-at");
    ExpectReadable(window);
    ASSERT_NO_FATAL_FAILURE(ToggleGuild());

    // He leaves his school at its level, by the village's master.
    ASSERT_NO_FATAL_FAILURE(RaiseToSchoolLeaving());
    const uint32_t master = OnServer([this] {
        return std::ranges::find(m_servers.world.Creatures(), testbed::kSchoolMasterName, &testbed::Actor::name)->id;
    });
    ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(master, "Xin được xuất sư"));
    ASSERT_TRUE(StepUntil([] {
        return ShownDialogue::GetIfVisible() && ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3("Đa tạ sư phụ")) >= 0;
    }));
    Tap(*ShownDialogue::Answers().FindLabelBtn(ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3("Đa tạ sư phụ"))));
    ASSERT_TRUE(StepUntil([this] {
        return OnServer([this] { return m_servers.world.FindHero(m_roleName)->camp; }) == testbed::kFreeCamp;
    }));

    // From the board he applies, and is in at once: a plain member, over his head too.
    ASSERT_NO_FATAL_FAILURE(ToggleGuild());
    ASSERT_TRUE(StepUntil(BoardShowsTheGuild));
    Tap(KUiTongManager::GetSelf()->m_OtherRecruitPad.m_Boards[0].m_ApplyBtn);
    ASSERT_TRUE(StepUntil(
        [] { return LocalPlayer().m_cTong.m_nFlag && LocalPlayer().m_cTong.m_nFigure == enumTONG_FIGURE_MEMBER; }));
    ASSERT_TRUE(StepUntil([] { return LocalPlayer().Body().m_btTFigure == enumTONG_FIGURE_MEMBER; }));
    const auto row = OnServer([this] { return m_servers.world.Guild().PlayerRow(m_roleName); });
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(int{row->MemberClass}, enumTONG_FIGURE_MEMBER);
    Shoot("joined");

    // His window is now his guild's: its members' page lists him.
    if (KUiTongManager::GetIfVisible()) {
        ASSERT_NO_FATAL_FAILURE(ToggleGuild());
    }
    ASSERT_NO_FATAL_FAILURE(ToggleGuild());
    ASSERT_TRUE(StepUntil([] {
        const KUiTongManager* pGuild = KUiTongManager::GetIfVisible();
        return pGuild && pGuild->m_BtnFunUse.IsVisible() &&
               pGuild->m_GuildInfoPad.TongName.value.GetLabel() == testbed::kGuildName;
    }));
    Shoot("his-guild");
    Tap(KUiTongManager::GetSelf()->m_BtnFunUse);
    ASSERT_TRUE(StepUntil([] {
        const KUiTongManager* pGuild = KUiTongManager::GetIfVisible();
        return pGuild && pGuild->m_FunUsePad.MemberList.GetMsgCount() == testbed::SampleGuild::kMembersPerPage;
    }));
    Shoot("members");

    // He gives money from his bag to the guild; its money shows it. Money comes slowly in play: the server gives it.
    OnServer([this] {
        testbed::Hero& hero = *m_servers.world.FindHero(m_roleName);
        hero.money = 60'000;
        hero.SendPurse();
    });
    ASSERT_TRUE(StepUntil([] { return LocalPlayer().m_ItemList.GetEquipmentMoney() == 60'000; }));
    VUiFunUse& members = KUiTongManager::GetSelf()->m_FunUsePad;
    Tap(members.BtnStoreTongMoney);
    ASSERT_TRUE(StepUntil([] { return KUiTongGetString::GetIfVisible() != nullptr; }));
    KUiTongGetString::GetIfVisible()->m_StringEdit.SetText("50000");
    Tap(KUiTongGetString::GetIfVisible()->m_OkBtn);
    ASSERT_TRUE(StepUntil([&] { return members.TongMoney.value.GetLabel() == FormatTongMoney(3'550'000); }));
    EXPECT_EQ(LocalPlayer().m_ItemList.GetEquipmentMoney(), 10'000);
    Shoot("money-given");
    ExpectReadable(*KUiTongManager::GetSelf());

    // The records pages tell of it: his coming in among the affairs, the guild's founding in its history, and the
    // notice on its page.
    KUiTongManager& his = *KUiTongManager::GetSelf();
    VUiRecord& records = his.m_RecordPad;
    const auto holds = [](const KWndMessageListBox& list, std::string_view text) {
        for (int i = 0; i < list.GetMsgCount(); ++i)
            if (list.GetOneMessage(i)->find(text) != std::string::npos)
                return true;
        return false;
    };
    // The week's goal comes first, with what he gave towards it.
    Tap(his.m_BtnRecord);
    ASSERT_TRUE(StepUntil([&] { return holds(records.RecordListWeek, "cần 1000000, đã đạt 470000"_tcvn); }));
    EXPECT_TRUE(holds(records.RecordListWeek, "cần 50000, đã đạt 50000"_tcvn));
    Shoot("week-goal");
    ExpectReadable(his);
    Tap(records.BtnTongAffair);
    const std::string joined = m_roleName + " gia nhập bang hội."_tcvn;
    ASSERT_TRUE(StepUntil([&] { return holds(records.RecordListAffair, joined); }));
    Shoot("affairs");
    ExpectReadable(his);
    Tap(records.BtnTongHistory);
    ASSERT_TRUE(StepUntil([&] { return holds(records.RecordListHistory, "lập nên bang"_tcvn); }));
    Shoot("history");
    Tap(records.BtnAnnounce);
    ASSERT_TRUE(StepUntil([&] { return records.AnnounceText.GetText().find("Trần Vũ"_tcvn) != std::string::npos; }));
    EXPECT_TRUE(records.AnnounceEditor.IsDisabled()) << "a plain member only reads it";
    Shoot("notice");
    ExpectReadable(his);
}

TEST_F(GuildRecruitRoad, ItsMasterReadsTheWorkshopsAndFindsNoOtherGuildForAUnion)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("master", "of-the-guild", "Chưởng Môn"));
    m_roleName = m_servers.login.accounts.Roles("master").at(0).Name;
    StepFor(1s);
    // No play makes a player lead: the road hands him the lead on the server.
    OnServer([this] { m_servers.world.Guild().HandLead(*m_servers.world.FindHero(m_roleName)); });
    ASSERT_TRUE(StepUntil([] { return LocalPlayer().m_cTong.m_nFigure == enumTONG_FIGURE_MASTER; }));

    ASSERT_NO_FATAL_FAILURE(ToggleGuild());
    ASSERT_TRUE(StepUntil([] { return KUiTongManager::GetIfVisible() != nullptr; }));
    KUiTongManager& window = *KUiTongManager::GetSelf();
    Tap(window.m_BtnWorkshop);
    // The summary comes first, then each workshop.
    ASSERT_TRUE(StepUntil([&] { return window.m_WorkshopPad.TxtShopRank[0].GetText() == "Cấp 2"_tcvn; }));
    EXPECT_EQ(window.m_WorkshopPad.WorkshopNum.value.GetLabel(), "2 / 7");
    Shoot("workshops");
    ExpectReadable(window);

    // The guild list holds his guild alone, and the union page no union.
    Tap(window.m_BtnFunUse);
    StepFor(300ms);
    VUiFunUse& members = window.m_FunUsePad;
    Tap(members.BtnSubPage[1]);
    ASSERT_TRUE(StepUntil([&] { return members.TongList.GetMsgCount() == 1; }));
    EXPECT_NE(members.TongList.GetOneMessage(0)->find(testbed::kGuildName), std::string::npos);
    Shoot("guild-list");
    Tap(members.BtnSubPage[2]);
    StepFor(500ms);
    EXPECT_EQ(members.UnionList.GetMsgCount(), 0);
    Tap(members.BtnCreateUnion);
    ASSERT_TRUE(StepUntil([] { return KUiTongGetString::GetIfVisible() != nullptr; }));
    KUiTongGetString::GetIfVisible()->m_StringEdit.SetText("Lien Minh");
    Tap(KUiTongGetString::GetIfVisible()->m_OkBtn);
    // He is told why in the chat, behind the window; the page stays without a union.
    StepFor(1s);
    EXPECT_EQ(members.UnionList.GetMsgCount(), 0);
    EXPECT_TRUE(members.TongUnion.value.GetLabel().empty());
    Shoot("no-union");
    ExpectReadable(window);
}

} // namespace

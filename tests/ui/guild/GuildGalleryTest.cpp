// The guild's windows, served by the sample's guild, on every screen.
#include "base/text/CodePage.h"
#include "core/npc/KNpc.h"
#include "graphics/font/AsfMeasure.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/TongCommands.h"
#include "net/protocol/TongRecords.h"
#include "testbed/server/SampleGuild.h"
#include "tests/support/ui/LayoutCheck.h"
#include "tests/support/ui/Screens.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/guild/KUiTongCreateSheet.h"
#include "ui/guild/KUiTongDialogs.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/guild/VUiFunUse.h"
#include "ui/guild/VUiGuildInfo.h"
#include "ui/guild/VUiRightMgr.h"

namespace {

// Opens the guild's windows for a hero who leads the guild, takes pictures of them and measures
// their headings. SetUp links the client to a SampleGuild: Serve hands over the client's guild
// requests, and the answers come back through the hero's send callback into Feed. A page needs its
// data before it is worth looking at, so the tests tap, call Serve, and only then shoot or
// measure. After a shot the manager is shown again before the next tap.
class GuildGallery : public OnScreens<UiFixture> {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        // The hero's id can be read only once the game is entered. Id, name and callback are set
        // before the guild gets him, since its answers go out through that callback.
        m_hero.id = Hero().m_dwID;
        m_hero.name = "Hero";
        m_hero.send = [](ByteSpan message) { Feed(message); };
        m_guild.HandLead(m_hero);
        Serve();
    }

    void Serve()
    {
        // An answer can make a window ask again at the next beat, so three rounds serve a chain of
        // up to three requests. What is sent during the last beat waits for the next Serve.
        for (int round = 0; round < 3; ++round) {
            for (Bytes& message : TakeSent()) {
                // The length is tested first, so a message too short to hold a guild request is
                // not indexed. Requests of other kinds are dropped.
                if (message.size() > 3 && message[0] == c2s_extendtong)
                    m_guild.Receive(m_hero, message);
            }
            Beat();
        }
    }

    testbed::SampleGuild m_guild;
    testbed::Hero m_hero;
};
GALLERY_ON_SCREENS(GuildGallery);

TEST_P(GuildGallery, TheManagersPages)
{
    KUiTongManager* pManager = KUiTongManager::OpenWindow(0);
    Serve();
    ShootWindow(Named("guild_information"), pManager);
    pManager->Show();
    Tap(pManager->m_BtnFunUse);
    Serve();
    ShootWindow(Named("guild_members"), pManager);
    pManager->Show();
    Tap(pManager->m_BtnRightMgr);
    Serve();
    ShootWindow(Named("guild_rights"), pManager);
    pManager->Show();
    // The alliance is a sub-page of the members' page, so the tests go back there from the rights
    // first.
    Tap(pManager->m_BtnFunUse);
    Serve();
    Tap(pManager->m_FunUsePad.BtnSubPage[1]);
    Serve();
    ShootWindow(Named("guild_alliance"), pManager);
    pManager->Show();
    Tap(pManager->m_FunUsePad.BtnChangeCamp);
    Beat();
    ShootWindow(Named("guild_camp"), KUiTongChangeCamp::GetIfVisible());
}

/// Where the text drawn inside the box starts; the box's right end when none is.
float DrawnLeft(const KWndWindow& window, const host::Rect& box)
{
    float left = box.MaxX();
    // A text belongs to the box by its centre, so one that sticks out a little over the edge still
    // counts.
    for (const DrawnText& text : FindDrawnTexts(window))
        if (box.Contains(text.rect.GetCenter()))
            left = std::min(left, text.rect.x);
    return left;
}

// Over each member list the headings of the name and the figure stand where the rows draw those columns, whatever
// the names that the blanks pad.
TEST_P(GuildGallery, TheMemberListsHeadingsStandOverTheirColumns)
{
    KUiTongManager* pManager = KUiTongManager::OpenWindow(0);
    Serve();
    const auto check = [&](const char* page, const KWndWindow& pad, const KWndMessageListBox& list,
                           const KWndWindow& title, const KWndWindow& type) {
        const host::Rect box = WindowBox(list);
        // Turns the list's own units into pixels of this screen: a list 200 wide that is drawn 300
        // wide gives 1.5.
        const float scale = box.width / static_cast<float>(list.m_Width);
        const float left = DrawnLeft(pad, box);
        const float titleX = DrawnLeft(pad, WindowBox(title));
        const float typeHeadX = DrawnLeft(pad, WindowBox(type));
        // A failed assertion leaves only this lambda, so the other pages are still checked.
        ASSERT_GT(list.GetMsgCount(), 1) << page;
        // The columns move with the digits and the letters before them, a few pixels either way: each heading stands
        // within that spread.
        float nameFrom = box.MaxX(), nameTo = box.x, typeFrom = box.MaxX(), typeTo = box.x;
        for (int k = 0; k < list.GetMsgCount(); ++k) {
            const std::string line = list.GetOneMessage(k, true).value_or("");
            // "%-4d%-17s%s": the name from the fifth byte, the figure from the twenty-second.
            ASSERT_GT(line.size(), 21u) << page;
            const std::string_view text = line;
            // The first 4 bytes are the number with its blanks, and the first 21 add the padded
            // name (4 + 17). Letters, digits and blanks need not be equally wide, so each row is
            // measured.
            const float nameX = left + scale * MeasureAsfTextWidth(text.substr(0, 4), list.m_nFontSize);
            const float typeX = left + scale * MeasureAsfTextWidth(text.substr(0, 21), list.m_nFontSize);
            nameFrom = std::min(nameFrom, nameX);
            nameTo = std::max(nameTo, nameX);
            typeFrom = std::min(typeFrom, typeX);
            typeTo = std::max(typeTo, typeX);
        }
        const float slack = 3 * scale;
        EXPECT_TRUE(titleX >= nameFrom - slack && titleX <= nameTo + slack)
            << page << ": the name heading at " << titleX << ", the names from " << nameFrom << ".." << nameTo;
        EXPECT_TRUE(typeHeadX >= typeFrom - slack && typeHeadX <= typeTo + slack)
            << page << ": the figure heading at " << typeHeadX << ", the figures from " << typeFrom << ".." << typeTo;
    };
    VUiGuildInfo& info = pManager->m_GuildInfoPad;
    check("information", info, info.MemberList, info.TxtTitle, info.TxtType);
    Tap(pManager->m_BtnFunUse);
    Serve();
    VUiFunUse& members = pManager->m_FunUsePad;
    check("members", members, members.MemberList, members.TxtTitle, members.TxtType);
    Tap(pManager->m_BtnRightMgr);
    Serve();
    VUiRightMgr& rights = pManager->m_RightMgrPad;
    check("rights", rights, rights.MemberList, rights.TxtTitle, rights.TxtType);
}

TEST_P(GuildGallery, TheSheetAndTheTaxDialog)
{
    // SetUp made the hero a guild's leader. Join flag 0 and the free camp make him a man without a
    // guild before the founding sheet opens.
    FeedRecord(TONG_SELF_INFO_SYNC{.m_btMsgId = s2c_tong_self_info, .m_btJoinFlag = 0});
    Hero().m_CurrentCamp = camp_free;
    Beat();
    KUiTongCreateSheet* pSheet = KUiTongCreateSheet::OpenWindow();
    Beat();
    pSheet->m_EditTongName.SetText("Kim Long");
    ShootWindow(Named("guild_create"), pSheet);
    // The tax dialog is brought up by the server's record and not by a call to the window.
    FeedRecord(OPEN_UI_BOX{.btUiKind = UI_INTERFACE_TONG_RATE});
    Beat();
    ShootWindow(Named("guild_tax"), KUiTongRate::GetIfVisible());
}

} // namespace

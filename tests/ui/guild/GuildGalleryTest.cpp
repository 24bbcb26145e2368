// The guild's windows, served by the sample's guild, on every screen.
#include "core/npc/KNpc.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/TongCommands.h"
#include "net/protocol/TongRecords.h"
#include "testbed/server/SampleGuild.h"
#include "tests/support/ui/Screens.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/guild/KUiTongCreateSheet.h"
#include "ui/guild/KUiTongDialogs.h"
#include "ui/guild/KUiTongManager.h"

namespace {

class GuildGallery : public OnScreens<UiFixture> {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        m_hero.id = Hero().m_dwID;
        m_hero.name = "Hero";
        m_hero.send = [](ByteSpan message) { Feed(message); };
        m_guild.HandLead(m_hero);
        Serve();
    }

    void Serve()
    {
        for (int round = 0; round < 3; ++round) {
            for (Bytes& message : TakeSent()) {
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

TEST_P(GuildGallery, TheSheetAndTheTaxDialog)
{
    FeedRecord(TONG_SELF_INFO_SYNC{.m_btMsgId = s2c_tong_self_info, .m_btJoinFlag = 0});
    Hero().m_CurrentCamp = camp_free;
    Beat();
    KUiTongCreateSheet* pSheet = KUiTongCreateSheet::OpenWindow();
    Beat();
    pSheet->m_EditTongName.SetText("Kim Long");
    ShootWindow(Named("guild_create"), pSheet);
    FeedRecord(OPEN_UI_BOX{.btUiKind = UI_INTERFACE_TONG_RATE});
    Beat();
    ShootWindow(Named("guild_tax"), KUiTongRate::GetIfVisible());
}

} // namespace

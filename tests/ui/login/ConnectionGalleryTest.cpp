// What the game shows of its connection, as the sample's servers give cause: the notice of a way to another server
// that leads nowhere, on the system message bar, and the box of a reconnection after the line dropped, on every screen.
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/Screens.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/hud/KUiSysMsgCentre.h"
#include "ui/login/KReconnectWnd.h"

namespace {

class ConnectionGallery : public OnScreens<FrontEndFixture> {};
GALLERY_ON_SCREENS(ConnectionGallery);

TEST_P(ConnectionGallery, TheNoticeOfAWayThatLeadsNowhereAndTheReconnectionsBox)
{
    ASSERT_NO_FATAL_FAILURE(LogInAndPlay());
    Beat(10);
    // The server sends the player on to a port of none.
    m_servers.game.SwitchPlayersTo(0);
    ASSERT_TRUE(BeatUntil([] { return KUiSysMsgCentre::GetIfVisible() != nullptr; }));
    AwaitPictures();
    ShootWindow(Named("system_notice"), KUiSysMsgCentre::GetSelf());

    m_servers.game.Link().CloseAll();
    ASSERT_TRUE(BeatUntil([] { return KReconnectWnd::IsReconnecttingGoingOn() && g_UiInformation.IsVisible(); }));
    AwaitPictures();
    ShootWindow(Named("reconnect"), &g_UiInformation);
}

} // namespace

// What the game shows of its connection, as the sample's servers give cause: the notice of a way to another server
// that leads nowhere, on the system message bar, and the box of a reconnection after the line dropped, on every screen.
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/LayoutCheck.h"
#include "tests/support/ui/Screens.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/hud/KUiSysMsgCentre.h"
#include "ui/login/KReconnectWnd.h"
#include "widgets/window/KWndWindow.h"

#include <fmt/format.h>

namespace {

/// The bar is only a frame: its text stands on the world, and must not lie on another window of the HUD.
void ExpectTextOnNoOtherWindow(const KWndWindow& bar)
{
    const std::vector<DrawnText> texts = FindDrawnTexts(bar);
    ASSERT_FALSE(texts.empty());
    for (const host::Node* pNode : bar.GetParent()->GetChildren()) {
        const auto* pWnd = dynamic_cast<const KWndWindow*>(pNode);
        if (!pWnd || pWnd == &bar || !pWnd->IsVisible() || pWnd->HasStyle(WND_S_DUMMY))
            continue;
        const host::Rect box = WindowBox(*pWnd);
        for (const DrawnText& text : texts) {
            const host::Rect common = text.rect.Intersection(box);
            EXPECT_FALSE(common.width > 1 && common.height > 1)
                << fmt::format("{} at ({}, {}) lies on {} at ({}, {}) {} x {}", text.text, text.rect.x, text.rect.y,
                               pWnd->m_szWndName, box.x, box.y, box.width, box.height);
        }
    }
}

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
    ExpectTextOnNoOtherWindow(*KUiSysMsgCentre::GetSelf());
    ShootWindow(Named("system_notice"), KUiSysMsgCentre::GetSelf());

    m_servers.game.Link().CloseAll();
    ASSERT_TRUE(BeatUntil([] { return KReconnectWnd::IsReconnecttingGoingOn() && g_UiInformation.IsVisible(); }));
    AwaitPictures();
    ShootWindow(Named("reconnect"), &g_UiInformation);
}

} // namespace

// Every window of the game's table that a button opens, as the sample server fills it, on every screen.
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/Screens.h"
#include "ui/shell/UiShell.h"
#include "ui/shell/UiWindowLists.h"
#include "widgets/window/KWndWindow.h"

#include <algorithm>

namespace {

class PanelGallery : public OnScreens<FrontEndFixture> {};
GALLERY_ON_SCREENS(PanelGallery);

/// The picture's name: the scheme's file without its folder and its ending, where that is a plain name.
std::string PictureOf(const KWndWindow& wnd, size_t nIndex)
{
    std::string name = wnd.GetName();
    if (const size_t slash = name.find_last_of("\\/"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    const bool bPlain = !name.empty() && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    return bPlain ? name : fmt::format("window{:02}", nIndex);
}

TEST_P(PanelGallery, EveryWindowWithAnOpener)
{
    ASSERT_NO_FATAL_FAILURE(LogInAndPlay());
    Beat(10);
    std::vector<std::string> shot;
    for (const UiWindows::PanelView& panel : UiWindows::ListPanels()) {
        if (!panel.open)
            continue;
        UiCloseWndsInGame(false);
        Beat(2);
        KWndWindow* pWnd = panel.open();
        if (!pWnd)
            continue;
        // What the window asked the server for comes back, and some windows slide in.
        Beat(20);
        if (pWnd->HasStyle(WND_S_DUMMY) || !panel.isShown())
            continue;
        const std::string name = PictureOf(*pWnd, shot.size());
        shot.push_back(name);
        ShootWindow(Named(fmt::format("panel_{}", name)), pWnd);
    }
    UiCloseWndsInGame(false);
    EXPECT_GE(shot.size(), 20u);
    fmt::print("{} windows: {}\n", shot.size(), fmt::join(shot, " "));
}

} // namespace

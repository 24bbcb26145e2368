/// A test with the real user interface and the real core started on the sample content, out of the game. All of
/// CoreFixture serves (Feed, TakeSent, AddNpc, Hero), except that notifications go to the windows and are not recorded.
///
///     EnterGame();
///     KUiOptions::OpenWindow();
///     Beat();
///     SaveUiScreenshot("options");
///
/// The window is 1600 x 900. To start on odd files, `m_store.Put` them in a derived fixture's constructor.
#pragma once

#include "tests/support/core/CoreFixture.h"
#include "tests/support/ui/LayoutCheck.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"

#include <gmock/gmock.h>

class UiFixture : public CoreFixture {
protected:
    static constexpr const char* kAccount = "tester";

    /// 1600 x 720 is the other shape that the schemes must fit.
    explicit UiFixture(int windowWidth = 1600, int windowHeight = 900);
    ~UiFixture() override;
    void SetUp() override { StartUi(); }

    /// Runs UiStartApp to its end.
    static void StartUi();
    /// Without a server: sets the account, puts "Hero" on a sample map and opens the in-game windows.
    KNpc& EnterGame(int nMapId = testbed::kVillage.id, testbed::Spot spot = testbed::kArrival);
    /// From here on the game's messages go to the real connection instead of TakeSent.
    static void UseRealConnection();

    /// What the program's timers do in 1/20 s: the network tick, the UI heartbeat and, in the game, a game tick. The
    /// world is painted only on request, as that is slow without a graphics card.
    static void Beat(int count = 1, bool bPaintWorld = false);
    /// Beats, for at most 20 seconds of real time, so that other threads get on. False when that ran out. The game's
    /// clock moves on by about 10 seconds in each real one.
    [[nodiscard]] static bool BeatUntil(const std::function<bool()>& condition);
    /// Beats for about a second of real time: the HUD's pictures, and those of a window that has just opened beside it,
    /// take that long to show; a picture taken before holds only their texts.
    static void AwaitPictures();
    /// SaveScreenshot, after the beats that sprites need to be decoded.
    static host::Path SaveUiScreenshot(std::string_view name);
    /// SaveUiScreenshot of a shown window, which must lie whole on the screen and show no text over another, no control
    /// over a text or another control, nor anything outside itself, and whose lists' captions read on their rows'
    /// pictures (see FindLayoutFaults); hidden afterwards, for the next one.
    static void ShootWindow(std::string_view name, KWndWindow* pWnd, const LayoutAllowance& allowance = {});
    /// In the game: no shown top-level window lies on the text of one drawn before it (see FindCoveredTexts), and in
    /// none of them does a control lie on a text or on another control (see FindStackedControls).
    static void ExpectNoTextCovered();
    /// The top-level windows shown in the game, in the order they are drawn.
    static std::vector<const KWndWindow*> ShownWindows();
    /// Of the windows shown now, those that were not shown `before` lie on none of each other's controls (see
    /// FindCoveredControls): the windows that one tap opens together.
    static void ExpectOpenedApart(const std::vector<const KWndWindow*>& before);
};

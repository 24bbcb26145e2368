// No tap on a window that shows reaches the world behind it: not on any window of the game's table, and not twice on
// a line of the ranking with a villager standing behind it. Each window leaves a picture.
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "scene/draw/W9Client.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/app/WorldProbe.h"
#include "ui/shell/UiShell.h"
#include "ui/shell/UiWindowLists.h"
#include "ui/social/KUiStrengthRank.h"
#include "widgets/window/KWndWindow.h"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;

class WindowTapsRoad : public ClientFixture {
protected:
    void EnterWorld(std::string_view account)
    {
        ASSERT_TRUE(LaunchAndUpdate());
        ASSERT_TRUE(EnterAsNewRole(account, "secret", "Co Gian"));
    }
    static void Shoot(std::string_view step) { SaveScreenshot(fmt::format("window-taps-{}", step)); }

    /// The corners of the window, a little inside, and its centre, where they lie on the screen.
    static std::vector<host::Vec2> PointsOn(const KWndWindow& wnd)
    {
        constexpr float kInset = 12;
        const host::Vec2 low = wnd.ToWorldSpace({}) + host::Vec2(kInset, kInset);
        const host::Vec2 high =
            wnd.ToWorldSpace({wnd.GetContentSize().width, wnd.GetContentSize().height}) - host::Vec2(kInset, kInset);
        const host::Rect screen({}, g_cVisibleSize);
        std::vector<host::Vec2> points;
        for (const host::Vec2 point :
             {low, high, host::Vec2(low.x, high.y), host::Vec2(high.x, low.y), (low + high) / 2}) {
            if (low.x < high.x && low.y < high.y && screen.Contains(point))
                points.push_back(point);
        }
        return points;
    }
};

/// The game's table of windows, walked a third at a time so that each road keeps far from its timeout.
class WindowTapsByThirds : public WindowTapsRoad, public testing::WithParamInterface<int> {};

TEST_P(WindowTapsByThirds, NoTapOnAWindowOfTheGameReachesTheWorld)
{
    ASSERT_NO_FATAL_FAILURE(EnterWorld("everywindow"));
    const WorldProbe world;
    const std::vector<UiWindows::PanelView> panels = UiWindows::ListPanels();
    const size_t nFrom = panels.size() * static_cast<size_t>(GetParam()) / 3;
    const size_t nTo = panels.size() * static_cast<size_t>(GetParam() + 1) / 3;
    std::vector<std::string> opened;
    std::vector<std::string> through;
    std::vector<std::string> frames;
    int nWithoutOpener = 0;
    for (size_t i = nFrom; i < nTo; ++i) {
        const UiWindows::PanelView& panel = panels[i];
        if (!panel.open) {
            ++nWithoutOpener;
            continue;
        }
        UiCloseWndsInGame(false);
        StepFrames(2);
        const KWndWindow* pWnd = panel.open();
        if (!pWnd)
            continue;
        // Some slide in.
        StepFor(500ms);
        const std::string name = pWnd->GetName();
        if (pWnd->HasStyle(WND_S_DUMMY)) {
            frames.push_back(name);
            continue;
        }
        opened.push_back(name);
        Shoot(fmt::format("{:02}", i + 1));
        for (const host::Vec2 point : PointsOn(*pWnd)) {
            if (!panel.isShown())
                break;
            const int nBefore = world.Reached();
            Tap(point);
            if (world.Reached() != nBefore)
                through.push_back(fmt::format("{} at {},{}", name, point.x, point.y));
        }
    }
    UiCloseWndsInGame(false);
    EXPECT_THAT(through, testing::IsEmpty());
    // The skill panel is only the frame of its sticks and slots, between which the world keeps its taps.
    EXPECT_THAT(frames, testing::Each(testing::EndsWith("UiSkillControl.ini")));
    // Those that are left need a request or a caller: the dialogs that answer, the shop, the storage, the trade.
    EXPECT_GE(opened.size(), 10U) << nWithoutOpener << " of windows " << nFrom << " to " << nTo << " have no opener";
    fmt::print("{} windows opened: {}\n", opened.size(), fmt::join(opened, " "));
}

INSTANTIATE_TEST_SUITE_P(Table, WindowTapsByThirds, testing::Range(0, 3));

TEST_F(WindowTapsRoad, ATapTwiceOnARankingLineSelectsNobodyBehindIt)
{
    ASSERT_NO_FATAL_FAILURE(EnterWorld("ranker"));
    Tap(*HudButton("WorldSort"));
    ASSERT_TRUE(StepUntil([] { return KUiStrengthRank::GetIfVisible() != nullptr; }));
    KUiStrengthRank& ranks = *KUiStrengthRank::GetSelf();
    ASSERT_TRUE(StepUntil([&] { return !ranks.m_RankText[0].GetText().empty(); }));

    // A line with a villager standing behind it, where a tap that went through would pick him.
    std::optional<host::Vec2> line;
    for (const KWndText32& text : ranks.m_RankText) {
        const host::Vec2 at = CenterOf(text);
        const tagPOINT point = W9Client::TouchToScreen(at);
        KUiPlayerItem behind;
        int nKind = -1;
        if (!text.GetText().empty() &&
            g_pCoreShell->FindSelectNPC(point.x, point.y, relation_all, false, &behind, nKind)) {
            line = at;
            break;
        }
    }
    ASSERT_TRUE(line) << "nobody stands behind the ranking's lines";
    Shoot("ranking");

    const WorldProbe world;
    ASSERT_EQ(LocalPlayer().m_nPeapleIdx, 0);
    Tap(*line);
    StepFor(100ms);
    Tap(*line);
    StepFor(500ms);
    EXPECT_EQ(world.Reached(), 0);
    EXPECT_EQ(LocalPlayer().m_nPeapleIdx, 0) << "the tap picked the character behind the ranking";
    EXPECT_NE(KUiStrengthRank::GetIfVisible(), nullptr);
    Shoot("ranking-tapped");
}

} // namespace

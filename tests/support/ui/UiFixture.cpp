/*
 * Runs the real user interface over the core for tests. StartUi boots it, EnterGame puts a hero in
 * the world and opens the in-game windows, and Beat then moves login, core and interface on
 * together. The screenshots and layout checks build on Beat and on the windows found beside the
 * player bar. Connection state is global and outlives a test, so the destructor puts it back.
 * StartUi has to come before EnterGame, and EnterGame before the checks that go through
 * KUiPlayerBar.
 */
#include "tests/support/ui/UiFixture.h"
#include "tests/support/Patience.h"
#include "tests/support/ui/LayoutCheck.h"

#include "graphics/font/AsfGlyphBatchNode.h"
#include "net/login/KActiveState.h"
#include "net/login/KLoginLogic.h"
#include "net/protocol/Send.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/shell/UiWindowLists.h"
#include "widgets/window/KWndWindow.h"

#include <algorithm>
#include <array>
#include <functional>
#include <thread>

using namespace std::chrono_literals;

namespace {

/// What the HUD's own layout puts where the window check would not: the minimap's quick-use column and its row of
/// buttons stand beside and above its frame, the chat room's lines are the players' own, and the tickers run through
/// their boxes.
const LayoutAllowance kHudAllowance{
    .outside = {"Item_0", "Item_1", "Item_2", "Item_3", "WorldMap", "CaveMap", "Team", "Friend", "Market"},
    .cut = {"ChatRoom"},
    .moving = {"ScrollText"},
};

void CollectShownGlyphs(host::Node& node, std::vector<AsfGlyphBatchNode*>& found)
{
    // Batches that are already skipped stay out of the list, so that ShootWindow does not switch
    // them on when it restores the others.
    if (auto* pGlyphs = dynamic_cast<AsfGlyphBatchNode*>(&node); pGlyphs && !pGlyphs->m_skipDraw)
        found.push_back(pGlyphs);
    for (host::Node* child : node.GetChildren())
        CollectShownGlyphs(*child, found);
}

/// Channel by channel, of a grid of points inside the rectangle: the ground, even where a few pixels of it differ.
host::Color MedianColor(const host::Rect& rect, const std::function<host::Color(host::Vec2)>& pixelAt)
{
    constexpr int kSteps = 5;
    std::array<std::vector<uint8_t>, 3> channels;
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            // Samples the centres of a 5 x 5 grid, so none falls on the edge: a width of 100 from
            // x = 0 is read at 10, 30, 50, 70 and 90.
            const host::Vec2 point(rect.x + rect.width * (i + 0.5f) / kSteps,
                                   rect.y + rect.height * (j + 0.5f) / kSteps);
            const host::Color color = pixelAt(point);
            channels[0].push_back(color.r);
            channels[1].push_back(color.g);
            channels[2].push_back(color.b);
        }
    }
    // Of 25 samples the one at index 12 is the median, so up to 12 stray pixels leave an even
    // ground's value unchanged. A partial sort is enough, as only that index is read below.
    for (auto& channel : channels)
        std::ranges::nth_element(channel, channel.begin() + std::ssize(channel) / 2);
    const auto middle = [](const std::vector<uint8_t>& channel) { return channel[channel.size() / 2]; };
    return {middle(channels[0]), middle(channels[1]), middle(channels[2]), 255};
}

} // namespace

UiFixture::UiFixture(int windowWidth, int windowHeight) : CoreFixture(windowWidth, windowHeight) {}

UiFixture::~UiFixture()
{
    UiExit();
    GameExit();
    // These two globals would otherwise carry a test's login state or lost connection into the
    // next one.
    g_cActiveState = {};
    g_bDisconnect = false;
}

void UiFixture::StartUi()
{
    constexpr int kStartFrames = 4;
    UiStartApp();
    StepFrames(kStartFrames);
    ASSERT_FALSE(UiIsAlreadyQuit()) << "the user interface did not start";
}

KNpc& UiFixture::EnterGame(int nMapId, testbed::Spot spot)
{
    // The account and the world come first, as the interface is started on top of them.
    g_UiBase.SetUserAccount(kAccount, "Hero");
    KNpc& hero = EnterWorld(nMapId, spot);
    m_bIsPlayerInGame = true;
    UiOnGameServerStartSyncEnd();
    UiStartGame();
    StepFrames(UiWindows::kGameStageCount);
    // Drops what entering the world recorded, so that a test finds just its own messages.
    ClearRecords();
    return hero;
}

void UiFixture::UseRealConnection()
{
    SetMessageOutlet({});
}

void UiFixture::Beat(int count, bool bPaintWorld)
{
    for (int i = 0; i < count; ++i) {
        g_LoginLogic.Update();
        StepFrames(3);
        // Decided once per beat, after the network tick, so that the game tick and the painting
        // agree even if the heartbeat changes the connection. BeginPaintFrame stands last and is
        // not reached while disconnected or reconnecting.
        const bool bPlaying = !g_bDisconnect && !UiWindows::IsReconnecting() && g_W9Client->BeginPaintFrame();
        if (bPlaying)
            g_pCoreShell->Breathe();
        UiHeartBeat();
        if (bPlaying && bPaintWorld) {
            g_W9Client->BeginSceneDrawing();
            UiPaint();
            g_W9Client->EndPaintFrame();
        }
    }
}

bool UiFixture::BeatUntil(const std::function<bool()>& condition)
{
    return AwaitCondition(condition, [] {
        Beat();
        // Without the pause the beats would use up the game's clock before other threads got
        // anywhere.
        std::this_thread::sleep_for(5ms);
    });
}

void UiFixture::AwaitPictures()
{
    // 40 beats of 25 ms make the second of real time.
    constexpr int kBeats = 40;
    for (int i = 0; i < kBeats; ++i) {
        Beat();
        std::this_thread::sleep_for(25ms);
    }
}

host::Path UiFixture::SaveUiScreenshot(std::string_view name)
{
    constexpr int kDecodeBeats = 12;
    for (int i = 0; i < kDecodeBeats; ++i) {
        // Paints the world on odd beats, six of the twelve; the last, i = 11, is one of them, so
        // the screenshot follows a painted beat.
        Beat(1, i % 2 == 1);
        std::this_thread::sleep_for(15ms);
    }
    return SaveScreenshot(name);
}

void UiFixture::ShootWindow(std::string_view name, KWndWindow* pWnd, const LayoutAllowance& allowance)
{
    SCOPED_TRACE(name);
    ASSERT_NE(pWnd, nullptr);
    SaveUiScreenshot(name);
    // Not fatal, so that the faults are still listed and the window is still hidden at the end.
    EXPECT_TRUE(pWnd->IsVisible() && !pWnd->GetBoundingBox().GetSize().IsEmpty());
    // The screen as it would be without its texts, to tell what each text lies on.
    std::vector<AsfGlyphBatchNode*> glyphs;
    CollectShownGlyphs(Scene(), glyphs);
    // The screenshot with texts is already saved. No beat runs until the flags are restored, so
    // the collected pointers still stand for the same nodes.
    for (AsfGlyphBatchNode* pGlyphs : glyphs)
        pGlyphs->m_skipDraw = true;
    const host::Image bare = Capture();
    for (AsfGlyphBatchNode* pGlyphs : glyphs)
        pGlyphs->m_skipDraw = false;
    const auto ground = [&bare](const host::Rect& glyph) -> std::optional<host::Color> {
        return MedianColor(glyph, [&bare](host::Vec2 point) { return PixelAt(bare, point); });
    };
    for (const LayoutFault& fault : FindLayoutFaults(*pWnd, allowance, ground))
        ADD_FAILURE() << fault.text;
    pWnd->Hide();
}

std::vector<const KWndWindow*> UiFixture::ShownWindows()
{
    std::vector<const KWndWindow*> windows;
    const KUiPlayerBar* pBar = KUiPlayerBar::GetSelf();
    // Without the bar there is no layer to search, and the result is empty; callers must not take
    // that for a clean layout.
    if (!pBar || !pBar->GetParent())
        return windows;
    for (const host::Node* pNode : pBar->GetParent()->GetChildren()) {
        if (const auto* pWnd = dynamic_cast<const KWndWindow*>(pNode); pWnd && pWnd->IsVisible())
            windows.push_back(pWnd);
    }
    return windows;
}

void UiFixture::ExpectOpenedApart(const std::vector<const KWndWindow*>& before)
{
    std::vector<const KWndWindow*> opened = ShownWindows();
    // Compares addresses without reading through `before`, so windows destroyed since then do no
    // harm there. One that was closed and shown again still counts as old.
    std::erase_if(opened, [&](const KWndWindow* pWnd) { return std::ranges::find(before, pWnd) != before.end(); });
    // With nothing opened, the check below would pass without having looked at a window.
    EXPECT_FALSE(opened.empty());
    for (const LayoutFault& fault : FindCoveredControls(opened))
        ADD_FAILURE() << fault.text;
}

void UiFixture::ExpectNoTextCovered()
{
    // ShownWindows would quietly return nothing here, so a missing bar has to fail first.
    ASSERT_NE(KUiPlayerBar::GetSelf(), nullptr);
    ASSERT_NE(KUiPlayerBar::GetSelf()->GetParent(), nullptr);
    const std::vector<const KWndWindow*> windows = ShownWindows();
    EXPECT_GT(windows.size(), 3u);
    for (const LayoutFault& fault : FindCoveredTexts(windows))
        ADD_FAILURE() << fault.text;
    for (const KWndWindow* pWnd : windows) {
        for (const LayoutFault& fault : FindLayoutFaults(*pWnd, kHudAllowance))
            ADD_FAILURE() << typeid(*pWnd).name() << ": " << fault.text;
    }
}

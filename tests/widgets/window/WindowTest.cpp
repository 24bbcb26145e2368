/*
 * Drives windows through the station's global calls and checks placement, messages, hit tests,
 * focus, stacking and lifetime. Most tests hang windows under the fixture's recording parent or
 * add them to the station, then run a heartbeat, a paint or a tap and compare what was recorded.
 * Scripted windows run a test's own code in the middle of a walk, which is how the lifetime tests
 * raise, destroy or free windows while the station is still visiting them. The last test covers
 * colour, splitting and string buffer helpers that need no window.
 */
#include "tests/support/WindowFixture.h"
#include "widgets/control/KWndButton.h"
#include "widgets/window/KStringBuff.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class WindowTest : public WindowFixture {};

/// Does whatever a test wants in the station's walks.
struct ScriptedWindow : KWndWindow {
    void Breathe() override { onBeat(); }
    void PaintWindow() override { onPaint(); }

    std::function<void()> onBeat = [] {};
    std::function<void()> onPaint = [] {};
};

} // namespace

TEST_F(WindowTest, SchemePlacesTopLevelWindowsUpwardsAndChildrenDownwards)
{
    // Positions of children count down from the parent's top, while nodes count up from the
    // bottom: on a screen 1200 high, Top=20 with height 40 gives a node y of 1200 - 20 - 40 =
    // 1140. Top-level windows have the same numbers for both. AssignPos=3,2 aligns right and
    // centres vertically before PosExtra is added: 1600 - 100 - 5 = 1495 and (1200 - 40) / 2 + 6 =
    // 586.
    const struct {
        const char* keys;
        bool bChild;
        tagPOINT position;
        host::Vec2 node;
    } cases[] = {
        {"Left=10 Top=20", false, {10, 20}, {10, 20}},
        {"Left=10 Top=20", true, {10, 20}, {10, 1140}},
        {"Top=7 AssignPos=2,0", false, {750, 40}, {750, 40}},
        {"AssignPos=3,2 PosExtra=-5,6", false, {1495, 586}, {1495, 586}},
        {"Top=7 AssignPos=0,1", false, {0, 0}, {0, 0}},
        {"Top=7 AssignPos=0,1", true, {0, 1160}, {0, 0}},
    };
    for (const auto& [keys, bChild, position, node] : cases) {
        SCOPED_TRACE(keys);
        KWndWindow wnd;
        if (bChild)
            m_parent.AddChild(&wnd);
        // A child has to be attached before Init, as its placement depends on the parent.
        ASSERT_TRUE(wnd.Init(Scheme(fmt::format("[W] Width=100 Height=40 {}", keys)), "W"));
        EXPECT_EQ(wnd.GetPosition(), position);
        EXPECT_EQ(wnd.GetNodePosition(), node);
    }
    EXPECT_FALSE(KWndWindow().Init(KIniFile(), "W"));
}

TEST_F(WindowTest, MessagesBubbleUntilAWindowIsBeingDestroyed)
{
    KWndWindow panel, older, newer;
    m_parent.AddChild(&panel);
    panel.AddChild(&older);
    panel.AddFirstChild(&newer);

    older.NotifyParent(WND_N_CHILD_EVENT, 7);
    // The panel passes the message on unchanged, so the first parameter still names the window
    // that sent it, not the panel.
    EXPECT_THAT(m_parent.Take(), ElementsAre(Message{WND_N_CHILD_EVENT, ToParam(&older), 7}));

    panel.Destroy();
    // A destroyed ancestor breaks the chain: the message yields 0 and does not reach the recording
    // parent.
    EXPECT_EQ(newer.WndProc(WND_N_CHILD_EVENT, 0, 0, 0), 0);
    EXPECT_THAT(m_parent.Take(), IsEmpty());
}

TEST_F(WindowTest, HitTestFindsTheDeepestEnabledWindow)
{
    KWndWindow below, above, dummy, inner;
    Mount(below, "Left=10 Top=10 Width=50 Height=50");
    Mount(above, "Left=30 Top=10 Width=50 Height=50");
    Mount(dummy, "Left=200 Width=100 Height=100 DummyWnd=1");
    inner.SetSize(10, 10);
    dummy.AddChild(&inner);

    // The point lies in both windows, as they overlap from x 30 to 59; the one mounted later wins.
    EXPECT_EQ(m_parent.TopChildFromPoint(40, 20), &above);
    above.Enable(false);
    EXPECT_EQ(m_parent.TopChildFromPoint(40, 20), &below);
    below.SetPenetrate(true);
    EXPECT_EQ(m_parent.TopChildFromPoint(40, 20), &m_parent);
    // Penetrating takes a window out of the hit test, but its area still contains the point.
    EXPECT_TRUE(below.PtInWindow(40, 20, true));
    EXPECT_EQ(m_parent.TopChildFromPoint(205, 5), &inner);
    // A dummy window is hit only through its children. Here the point misses the inner window,
    // which ends at x 209, so the hit falls to the parent.
    EXPECT_EQ(m_parent.TopChildFromPoint(250, 50), &m_parent);
    // The bounds still count penetrating and dummy windows: the left edge 10 comes from one, the
    // right edge 300 from the other.
    EXPECT_EQ(m_parent.GetAllChildLayoutRect(), (tagRECT{10, 0, 300, 100}));
}

TEST_F(WindowTest, WalksSurviveRaisingDestroyingAndFreeingOnTheWay)
{
    std::string order;
    std::array<std::unique_ptr<ScriptedWindow>, 4> wnds;
    for (size_t i = 0; i < wnds.size(); ++i) {
        wnds[i] = std::make_unique<ScriptedWindow>();
        wnds[i]->onBeat = wnds[i]->onPaint = [&order, i] { order += std::to_string(i); };
        Wnd_AddWindow(wnds[i].get(), WL_NORMAL);
    }
    Wnd_Heartbeat();
    Wnd_RenderWindows();
    // Heartbeats go from the top window down and painting from the bottom up, hence 3210 and then
    // 0123.
    EXPECT_EQ(std::exchange(order, {}), "32100123");

    wnds[0]->onPaint = [&] {
        order += '0';
        wnds[0]->BringToTop();
        wnds[1]->Destroy();
        wnds[2].reset();
    };
    Wnd_RenderWindows();
    // Window 0 now lies above window 3 but is not painted twice in one walk. Windows 1 and 2 went
    // before their turn, so only 3 follows.
    EXPECT_EQ(order, "03");
}

TEST_F(WindowTest, AWindowFreedInItsOwnPaintEndsWhenItsOwnerSays)
{
    // A counted window lives until its visit ends; a by-value one ends at once. Neither has its children painted
    // after it, and the walk goes on with the next window.
    for (const bool bCounted : {true, false}) {
        SCOPED_TRACE(bCounted);
        std::string order;
        ScriptedWindow child, later;
        host::RefPtr<ScriptedWindow> pCounted = bCounted ? host::MakeRef<ScriptedWindow>() : nullptr;
        auto pOwned = bCounted ? nullptr : std::make_unique<ScriptedWindow>();
        ScriptedWindow* pWnd = bCounted ? pCounted.Get() : pOwned.get();
        const host::WeakPtr<KWndWindow> life(pWnd);
        Wnd_AddWindow(pWnd, WL_NORMAL);
        Wnd_AddWindow(&later, WL_NORMAL);
        pWnd->AddChild(&child);
        // Drops the test's own reference, so that it cannot be what keeps the counted window alive
        // during the paint.
        pCounted.Reset();

        // Kept outside the window because its last line still runs after the reset has destroyed
        // the window and the paint closure stored in it.
        const std::function<void()> free = [&] {
            if (bCounted) {
                life->Destroy();
                Wnd_FlushPendingDestroyAll();
            } else {
                pOwned.reset();
            }
            order += life ? 'a' : 'd';
        };
        // Freeing is the paint's last step, as a by-value window takes its paint with it.
        pWnd->onPaint = [&] {
            order += 'w';
            free();
        };
        child.onPaint = [&] { order += 'c'; };
        later.onPaint = [&] { order += 'l'; };
        Wnd_RenderWindows();
        EXPECT_EQ(order, bCounted ? "wal" : "wdl");
        EXPECT_FALSE(life);
    }
}

TEST_F(WindowTest, DestroyedWindowsAreFreedInBatches)
{
    // Up to 20 queued windows, a heartbeat frees 3. The larger rows fit four fifths of the queue,
    // rounded down: 16 of 21 and 80 of 100. Either leaves 20 or fewer, so the second heartbeat
    // frees 3 again.
    for (const auto& [nQueued, nFirstBatch] : {std::pair{20, 3}, {21, 16}, {100, 80}}) {
        std::vector<host::WeakPtr<KWndWindow>> wnds;
        for (int i = 0; i < nQueued; ++i) {
            const auto pWnd = host::MakeRef<KWndWindow>();
            Wnd_AddWindow(pWnd, WL_NORMAL);
            pWnd->Destroy();
            // Destroying a window twice must not queue it twice, or the batch counts below would
            // be off.
            pWnd->Destroy();
            wnds.emplace_back(pWnd.Get());
        }
        const auto freed = [&] { return std::ranges::count_if(wnds, [](const auto& pWnd) { return !pWnd; }); };
        Wnd_Heartbeat();
        EXPECT_EQ(freed(), nFirstBatch);
        Wnd_Heartbeat();
        EXPECT_EQ(freed(), nFirstBatch + 3);
        Wnd_FlushPendingDestroyAll();
        EXPECT_EQ(freed(), nQueued);
    }
}

TEST_F(WindowTest, FocusIsLostToHidingAndToAnotherExclusiveWindow)
{
    KWndWindow panel, dialog;
    RecordingWindow field;
    m_parent.AddChild(&panel);
    panel.AddChild(&field);
    const Message gained{WND_M_SETFOCUS, 0, 0};
    const Message lost{WND_M_KILLFOCUS, 0, 0};

    Wnd_SetFocusWnd(&field);
    // Setting the same focus again sends no second message.
    Wnd_SetFocusWnd(&field);
    panel.Hide();
    EXPECT_THAT(field.Take(), ElementsAre(gained, lost));

    Wnd_SetFocusWnd(&field);
    // The parent is an ancestor of the field, so making it exclusive leaves the focus alone; the
    // unrelated dialog takes it away.
    Wnd_SetExclusive(&m_parent);
    EXPECT_EQ(Wnd_GetFocusWnd(), &field);
    Wnd_SetExclusive(&dialog);
    EXPECT_THAT(field.Take(), ElementsAre(gained, lost));
}

TEST_F(WindowTest, LatestExclusiveWindowIsRaisedAndBlocksNothing)
{
    KWndButton button;
    Mount(button, "Width=100 Height=100");
    KWndWindow first, second;
    for (KWndWindow* pWnd : {&first, &second}) {
        Wnd_AddWindow(pWnd, WL_TOPMOST);
        Wnd_SetExclusive(pWnd);
    }
    first.BringToTop();
    // The heartbeat puts the latest exclusive window back on top, even after another was raised by
    // hand. Once that one is destroyed, the earlier exclusive window takes over the role.
    Beat();
    EXPECT_GT(second.GetZOrder(), first.GetZOrder());
    second.Destroy();
    m_parent.BringToTop();
    Beat();
    EXPECT_GT(first.GetZOrder(), m_parent.GetZOrder());

    Tap(button);
    EXPECT_EQ(m_parent.messages.size(), 1u);
}

TEST_F(WindowTest, PopUpIsPlacedBesideTheCursorAndOnTheScreen)
{
    Wnd_SetCursorPos(700, 900);
    // The pop-up is centred on the cursor, 700 - 200 / 2 = 600, and ends at its height, 900 - 100
    // = 800. Near the top it goes 32 below the point instead.
    EXPECT_EQ(ALW_GetWndPosition({200, 100}), (tagPOINT{600, 800}));
    EXPECT_EQ(ALW_GetWndPosition({200, 100}, {700, 100}), (tagPOINT{600, 132}));
    EXPECT_EQ(ALW_GetWndPosition({200, 100}, {10, 100}, true), (tagPOINT{0, 100}));
    // Centring would give x 1490, which is pulled back to 1600 - 200 = 1400. A pop-up taller than
    // the screen starts at 0.
    EXPECT_EQ(ALW_GetWndPosition({200, 1300}, {1590, 100}), (tagPOINT{1400, 0}));
}

TEST_F(WindowTest, RearrangedControlsComeBackWhereThePlayerLeftThem)
{
    const auto keys = "Left=100 Top=100 Width=80 Height=80 PosCustom=1 PosCustomSec=Mine";
    const auto rearrange = [&]<class Control>(Control&& control) {
        // Both control types use the same keys, so a place left by the first would already move
        // the second.
        m_shell.places.clear();
        Mount(control, keys);
        control.Show();
        m_shell.bEditingLayout = true;
        // A heartbeat follows each change of the editing flag, before the drag and again before
        // the place is read back.
        Beat();
        Drag(CenterOf(control), CenterOf(control) + host::Vec2(40, -80));
        m_shell.bEditingLayout = false;
        Beat();

        Control next;
        Mount(next, keys);
        // The drag is in node coordinates, where y points up, so -80 moves the control down: 100 +
        // 40 = 140 and 100 + 80 = 180.
        EXPECT_EQ(next.GetPosition(), (tagPOINT{140, 180}));
        EXPECT_EQ(next.GetNodePosition(), control.GetNodePosition());
    };
    rearrange(KWndButton());
    rearrange(KWndImage());
    EXPECT_THAT(m_shell.calls, ElementsAre("SelectInLayoutEditor Control", "SelectInLayoutEditor Control"));
    // Dragging a button in the layout editor must not count as a click.
    EXPECT_THAT(m_parent.messages, IsEmpty());
}

TEST_F(WindowTest, TextHelpers)
{
    EXPECT_EQ(GetColor("255,0,0"), 0x00FF0000u);
    EXPECT_EQ(GetColor(""), kNoColor);
    EXPECT_EQ(GetColor("white"), 0x00FFFFFFu);
    EXPECT_EQ(GetColor("black"), 0u);
    // The top byte 0x12 is dropped; the rest reads as red, green and blue.
    EXPECT_EQ(GetColorString(0x12FF8000), "255,128,0");
    // Empty pieces are kept, so four commas give five pieces, yet an empty text gives none.
    EXPECT_THAT(split(",a,,b,", ","), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(split("", ","), IsEmpty());

    KStringBuff buffer(4);
    buffer = "0123456789";
    EXPECT_EQ(buffer.GetCapacity(), 16u);
    // The source lies in the very buffer that has to grow from 16 to 32, so its text must survive
    // the move.
    buffer += buffer.GetText();
    EXPECT_EQ(buffer.GetText(), "01234567890123456789");
    EXPECT_EQ(buffer.GetCapacity(), 32u);
}

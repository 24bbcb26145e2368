/*
 * Taps and restacks real windows to check which of them takes a touch and which one lies in front.
 * A listener behind the windows counts the taps that get past them, so a tap was taken if that
 * count stands still. The restacking test sends no touches and instead reads the order of sibling
 * nodes as a string of names.
 */
#include "host/input/Input.h"
#include "tests/support/WindowFixture.h"
#include "widgets/control/KWndButton.h"
#include "widgets/window/KWndWindow.h"

namespace {

class StationTouchTest : public WindowFixture {
protected:
    StationTouchTest() : WindowFixture(1600, 1200)
    {
        // Stands for what lies below every window: the HUD's sticks and the world.
        m_pBelow = host::Input::Get().AddTouchListener(20000);
        m_pBelow->onBegan = [this](const host::Touch&) {
            ++m_nBelow;
            return true;
        };
        // A dummy window lets taps through, so the fixture's own window cannot swallow one meant
        // for the listener.
        m_parent.SetDummyWnd(true);
    }
    // The callback holds this, so the listener must go before the fixture does.
    ~StationTouchTest() override { m_pBelow->Remove(); }

    /// A top-level window of 200 x 100 with its lower left corner at (100, 100).
    static host::RefPtr<KWndImage> MakePanel()
    {
        auto pPanel = host::MakeRef<KWndImage>();
        Wnd_AddWindow(pPanel, WL_NORMAL);
        pPanel->Init(Scheme("[Main] Left=100 Top=100 Width=200 Height=100"), "Main");
        return pPanel;
    }

    host::RefPtr<host::TouchListener> m_pBelow;
    int m_nBelow = 0;
};

TEST_F(StationTouchTest, ATapOnAShownWindowGoesNoFurtherUnlessItIsOnlyAFrame)
{
    const host::RefPtr<KWndImage> pPanel = MakePanel();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        host::Vec2 at;
        bool bReachesBelow;
    };
    // The rows share one panel and run in order, each starting from the state the last one left.
    // That is why the penetrating row first turns the dummy flag off. The panel covers x 100 to
    // 299 and y 100 to 199, so (299, 199) is the last point inside it.
    const Case cases[] = {
        {"on the window", [] {}, {150, 150}, false},
        {"on its edge", [] {}, {299, 199}, false},
        {"beside it", [] {}, {320, 150}, true},
        {"hidden", [&] { pPanel->Hide(); }, {150, 150}, true},
        {"shown again", [&] { pPanel->Show(); }, {150, 150}, false},
        {"a frame", [&] { pPanel->SetDummyWnd(true); }, {150, 150}, true},
        {"penetrating",
         [&] {
             pPanel->SetDummyWnd(false);
             pPanel->SetPenetrate(true);
         },
         {150, 150},
         true},
    };
    for (const Case& c : cases) {
        c.arrange();
        const int nBefore = m_nBelow;
        Tap(c.at);
        EXPECT_EQ(m_nBelow != nBefore, c.bReachesBelow) << c.what;
    }
}

TEST_F(StationTouchTest, AControlOnTheWindowHearsTheTapFirst)
{
    const auto pPanel = host::MakeRef<RecordingWindow>();
    Wnd_AddWindow(pPanel, WL_NORMAL);
    pPanel->Init(Scheme("[Main] Left=100 Top=100 Width=200 Height=100"), "Main");
    KWndButton button;
    pPanel->AddChild(&button);
    button.Init(Scheme("[Btn] Left=10 Top=10 Width=40 Height=40"), "Btn");

    Tap(CenterOf(button));
    // Contains leaves room for other messages that the same tap may send to the panel.
    EXPECT_THAT(pPanel->Take(), testing::Contains(testing::Field(&Message::uMsg, WND_N_BUTTON_CLICK)));
    EXPECT_EQ(m_nBelow, 0);
}

TEST_F(StationTouchTest, RebuiltWindowsComeBackInTheirForerunnersPlaces)
{
    const auto order = [this] {
        std::string names;
        // Children are listed from back to front, so the window raised last ends the string.
        // Hidden and unnamed nodes are left out.
        for (const host::Node* pNode : m_parent.GetParent()->GetChildren())
            names += pNode->IsVisible() && !pNode->GetName().empty() ? pNode->GetName() + " " : "";
        return names;
    };
    const auto make = [](std::string_view name) {
        auto pWnd = host::MakeRef<KWndWindow>();
        pWnd->SetName(name);
        Wnd_AddWindow(pWnd, WL_TOPMOST);
        pWnd->BringToTop();
        return pWnd;
    };
    const auto pBar = make("bar");
    const auto pBag = make("bag");
    const auto pStatus = make("status");
    ASSERT_EQ(order(), "bar bag status ");

    // The order is noted on construction, so this must stand before the bar is destroyed.
    const WndStackingOrder noted;
    pBar->Destroy();
    const auto pNewBar = make("newbar");
    ASSERT_EQ(order(), "bag status newbar ");
    noted.Restore();
    EXPECT_EQ(order(), "newbar bag status ") << "what was not noted goes behind";

    WndStackingOrder renoted;
    pNewBar->Destroy();
    const auto pThirdBar = make("thirdbar");
    // Hands the place noted for the old bar to its successor, before Restore applies the order.
    renoted.Replace(pNewBar.Get(), pThirdBar.Get());
    renoted.Restore();
    EXPECT_EQ(order(), "thirdbar bag status ");
    EXPECT_EQ(pStatus->GetParent(), m_parent.GetParent());
}

} // namespace

/*
 * Drives scroll bars, page sets and tool bars by touches and direct calls, and checks their state
 * along with the messages they send to m_parent. Take hands out the collected messages and empties
 * the list, so each check sees what came since the last one. Touch points count upwards from the
 * bottom of the screen, whereas Top in a scheme counts downwards.
 */
#include "tests/support/WindowFixture.h"
#include "widgets/control/KWndPageSet.h"
#include "widgets/control/KWndScrollBar.h"
#include "widgets/control/KWndToolBar.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

class ContainerTest : public WindowFixture {};

} // namespace

TEST_F(ContainerTest, ScrollBarReportsItsValueInAnyRange)
{
    KWndScrollBar bar;
    m_parent.AddChild(&bar);
    bar.Init(Scheme("[S] Left=200 Top=100 Width=400 Height=40 Min=10 Max=20 PageSize=4 [S_Btn] Width=40 Height=40 "
                    "[S_PreBtn] Width=40 Height=40 [S_NextBtn] Width=40 Height=40"),
             "S");
    const auto changed = [&](int nValue) { return Message{WND_N_SCROLL_CHANGE, ToParam(&bar), nValue}; };

    // The slide has 400 - 40 = 360 to travel. A tap in the middle puts it at 180, half way, which
    // is 15 between 10 and 20.
    Tap(bar);
    EXPECT_EQ(bar.m_SlideBtn.m_Left, 180);
    Tap(bar.m_PreBtn);
    // Pages of 4 lead from 14 to 18 and then to the end at 20, so the tap on the next button
    // changes nothing and sends nothing.
    bar.ScrollPage(false);
    bar.ScrollPage(false);
    Tap(bar.m_NextBtn);
    // The false keeps this move silent. The two ranges after it send a single 5 between them.
    bar.SetScrollPos(-3, false);
    bar.SetValueRange(5, 3);
    bar.SetValueRange(5, 5);
    EXPECT_THAT(m_parent.Take(), ElementsAre(changed(15), changed(14), changed(18), changed(20), changed(5)));
    EXPECT_FALSE(bar.m_SlideBtn.IsVisible());
}

TEST_F(ContainerTest, ScrollBarLeavesItsSlideWhereTheSchemePutItUntilTheValueMoves)
{
    KWndScrollBar bar;
    m_parent.AddChild(&bar);
    bar.Init(Scheme("[S] Width=400 Height=40 Max=10 [S_Btn] Left=77 Top=3 Width=40 Height=20"), "S");
    EXPECT_EQ(bar.m_SlideBtn.m_Left, 77);
    EXPECT_EQ(bar.m_SlideBtn.m_Top, 3);

    // Without a track of its own the bar's width is the track.
    bar.SetScrollPos(10);
    // Along the bar 400 - 40 = 360; across it the slide is centred, (40 - 20) / 2 = 10.
    EXPECT_EQ(bar.m_SlideBtn.m_Left, 360);
    EXPECT_EQ(bar.m_SlideBtn.m_Top, 10);
}

TEST_F(ContainerTest, VerticalScrollBarIsDraggedDownwards)
{
    KWndScrollBar bar;
    Mount(bar, "Left=200 Top=100 Width=40 Height=400 Type=1 Max=1000 SlideEnd=400");
    // The bar's upper edge lies at 1200 - 100 = 1100, so the finger ends 300 below it, and 300 of
    // 400 is 750 of 1000.
    Drag({220, 1090}, {220, 800});
    EXPECT_EQ(bar.GetScrollPos(), 750);
}

TEST_F(ContainerTest, TabsShowOnePageAtATime)
{
    KWndPageSet set;
    std::array<KWndPage, 2> pages;
    std::array<KWndButton, 2> tabs;
    Mount(set, "Width=400 Height=400");
    for (int i = 0; i < 2; ++i) {
        pages[i].Init(Scheme("[P] Width=400 Height=400 LockTouchThrough=1"), "P");
        tabs[i].Init(Scheme(fmt::format("[T] Left={} Width=100 Height=40 CheckBox=1", 100 * i)), "T");
        set.AddPage(&pages[i], &tabs[i]);
    }
    const auto state = [&] {
        return fmt::format("{:d}{:d} {:d}{:d}", pages[0].IsVisible(), pages[1].IsVisible(), tabs[0].IsButtonChecked(),
                           tabs[1].IsButtonChecked());
    };
    // The first page added opens by itself, without a message.
    EXPECT_EQ(state(), "10 10");
    EXPECT_THAT(m_parent.messages, IsEmpty());

    Tap(tabs[1]);
    EXPECT_EQ(state(), "01 01");
    EXPECT_EQ(m_parent.Take().at(0), (Message{WND_N_PAGE_ACTIVATE, ToParam(&set), 1}));
    // A lone check box would come off at a second tap; the set keeps the tab of the open page
    // checked.
    Tap(tabs[1]);
    EXPECT_EQ(state(), "01 01");
    EXPECT_THAT(m_parent.Take(), SizeIs(1));
}

TEST_F(ContainerTest, ToolBarMakesAndOwnsTheButtonsThatItsSchemeNames)
{
    EXPECT_NE(gGetComClassFactory()->RegisterComClass(KComClassInfo::Of<KWndButton>("Plain")), 0);
    // A name that is taken gives 0 and the first class stays, so A still becomes a KWndButton
    // below.
    EXPECT_EQ(gGetComClassFactory()->RegisterComClass(KComClassInfo::Of<KWndImage>("Plain")), 0);
    const KIniFile ini = Scheme("[Bar] Button0=A Button1=B Button3=A [A] ClassType=Plain [B] ClassType=Unknown");

    host::WeakPtr<KWndWindow> pButton;
    {
        KWndToolBar bar;
        bar.Init(ini, "Bar");
        // Repeating Init must not pile up buttons. B names an unknown class and yields none.
        bar.Init(ini, "Bar");
        ASSERT_THAT(bar.GetButtons(), SizeIs(1));
        pButton = bar.GetButtons()[0].m_pButton.Get();
        EXPECT_NE(dynamic_cast<KWndButton*>(pButton.Get()), nullptr);
    }
    EXPECT_FALSE(pButton);
}

/*
 * Drives a list control and a popup menu through schemes, taps and drags, then checks their sizes,
 * the messages that reach m_parent and what is left on the screen. KPopupMenu works through static
 * calls on one current menu, so SetPos or SetAnchor follows Popup, and a beat passes before a test
 * taps the menu or reads its nodes. Taps use coordinates that count upwards from the bottom of the
 * screen. A parameterised fixture repeats the placement checks at two screen sizes.
 */
#include "base/text/Literals.h"
#include "graphics/font/AsfGlyphBatchNode.h"
#include "graphics/font/AsfMeasure.h"
#include "host/widget/Button.h"
#include "tests/support/WindowFixture.h"
#include "widgets/control/KWndText.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/list/KWndList.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ListTest : public WindowFixture {
protected:
    /// Items of 200 by 50 with the ids 100, 101 and on.
    static KPopupMenuData Menu(int nCount)
    {
        KPopupMenuData menu = KPopupMenu::InitMenuData(nCount);
        menu.nItemWidth = 200;
        menu.nItemHeight = 50;
        menu.byFontSize = 28;
        for (KPopupMenuItem& item : menu.Items) {
            item.uID += 100;
            item.szData = fmt::format("Item {}", item.uID);
        }
        return menu;
    }
    // The 2 in the high word is the number that the tapped menus hand to Popup as its last
    // argument, and the low word is the id of the item. Item 103 therefore arrives as 0x20067.
    Message Chosen(int nId) const { return {WND_N_POPUPMENU_SELECT, ToParam(&m_parent), 0x20000 + nId}; }
};

} // namespace

TEST_F(ListTest, ListGrowsWithItsLinesAndReportsASelection)
{
    KWndList list;
    Mount(list, "Width=200 AutoSize=1 Font=20 LineHeight=10 RowSpacing=1 Cell=3 CellWidth=100,,50");
    EXPECT_EQ(list.GetColumns()[1].nWidth, 50);
    // The 50 written after the empty entry of CellWidth does not end up in column 2, which is 16
    // wide.
    EXPECT_EQ(list.GetColumns()[2].nWidth, 16);

    EXPECT_TRUE(list.SetCell(7, 0, "short"));
    EXPECT_TRUE(list.SetCell(9, 1, "two lines"));
    // The scheme asks for three cells, so 2 is the last valid column. The refused call must leave
    // the height below unchanged.
    EXPECT_FALSE(list.SetCell(9, 3, "no such column"));
    EXPECT_EQ(list.m_Height, 16 + 31);
    EXPECT_EQ(list.GetLineKey(5, 15), 7);
    EXPECT_EQ(list.GetLineKey(5, 16), 9);
    EXPECT_EQ(list.GetLineKey(0, 16), 0);

    list.Select(0);
    list.Select(list.FindSel("two lines"));
    list.RemoveLine(9);
    EXPECT_THAT(m_parent.Take(), ElementsAre(Message{WND_N_LIST_SELECT, ToParam(&list), 9}));
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(list.m_Height, 16);
}

TEST_F(ListTest, ReadingAgainOnlyAddsAnAlignmentAndSkipsTheFramesWithoutALineBackground)
{
    KWndList list;
    Mount(list, "VAlign=2 LineBg=line.spr Up=1 UpOver=2 Down=3");
    // The second scheme has no LineBg, so its Up=7 and Down=8 must not replace the frames 1 and 3
    // read before. Its VAlign adds a style and leaves the earlier one set.
    list.Init(Scheme("[Control] VAlign=1 Up=7 Down=8"), "Control");
    EXPECT_TRUE(list.HasStyle(WND_S_TEXT_BOTTOM));
    EXPECT_TRUE(list.HasStyle(WND_S_TEXT_VCENTRE));

    list.SetCell(1, 0, "a");
    list.SetCell(2, 0, "b");
    list.Select(2);
    list.PaintWindow();
    EXPECT_EQ(list.GetLines()[0].nBgFrame, 1);
    EXPECT_EQ(list.GetLines()[1].nBgFrame, 3); // "DownOver" is "Down" unless given
}

TEST_F(ListTest, MenuOfButtonsGrowsUpwardsAndMayStayOpen)
{
    KPopupMenuData menu = Menu(4);
    // With this flag a choice does not close the menu, which is why the second tap still finds a
    // row to report.
    menu.usMenuFlag |= PM_F_CANCEL_BY_CALLER;
    KPopupMenu::Popup(menu, &m_parent, 2);
    KPopupMenu::SetPos(300, 200);
    Beat();
    // Rows of 50 lie 2 apart, so they repeat every 52. Item 100 is the lowest, from 200 to 250,
    // and item 103 starts at 200 + 3 * 52 = 356 with its middle at 381.
    Tap(host::Vec2(400, 200 + 3 * 52 + 25));
    Tap(host::Vec2(400, 225));
    EXPECT_THAT(m_parent.Take(), ElementsAre(Chosen(103), Chosen(100)));

    m_parent.Destroy();
    EXPECT_EQ(KPopupMenu::GetMenu(), nullptr);
    EXPECT_THAT(Wnd_GetTopNode()->GetChildren(), IsEmpty());
}

TEST_F(ListTest, MenuTakesItsSizeFromItsTextsAndTheTheme)
{
    PutScheme("弹出说明文字.ini"_gbk, "[Main] Indent=5 [Menu] TextColor=1,2,3");
    KPopupMenu::LoadTheme(m_shell.schemeFolder);
    KPopupMenuData menu = KPopupMenu::InitMenuData(2);
    EXPECT_EQ(menu.usMenuFlag, 0);
    EXPECT_EQ(menu.uTextColor, 0x010203u);
    menu.Items[0].szData = "abcdef";
    // The first text is the widest and the second has the most lines, so the width and the height
    // expected below come from different items.
    menu.Items[1].szData = "a\nb";
    KPopupMenu::Popup(menu, &m_parent, 0);
    // The glyphs of this font are wider and taller than half the font size and the font size.
    EXPECT_EQ(KPopupMenu::GetMenu()->nItemWidth, 2 * 5 + MeasureAsfTextWidth("abcdef", 16));
    EXPECT_EQ(KPopupMenu::GetMenu()->nItemHeight, 2 * MeasureAsfLineHeight(16) + 2);

    menu.nItemWidth = 30;
    menu.nItemHeight = 20;
    KPopupMenu::Popup(menu, &m_parent, 0);
    EXPECT_EQ(KPopupMenu::GetMenu()->nItemWidth, 30) << "a size that the caller gives stands";
    EXPECT_EQ(KPopupMenu::GetMenu()->nItemHeight, 20);
}

TEST_F(ListTest, EachTextOfAMenuSizedByItsTextsLiesOnItsOwnButton)
{
    for (const int nFontSize : {12, 16, 24, 28}) {
        KPopupMenuData menu = KPopupMenu::InitMenuData(4);
        menu.byFontSize = static_cast<uint8_t>(nFontSize);
        menu.Items[0].szData = "Luyện công"_tcvn;
        menu.Items[1].szData = "Chiến đấu"_tcvn;
        menu.Items[2].szData = "Đồ sát"_tcvn;
        menu.Items[3].szData = "Mời vào đội\nrồi theo sau"_tcvn;
        KPopupMenu::Popup(std::move(menu), &m_parent, 0);
        KPopupMenu::SetPos(300, 200);
        Beat();

        std::vector<host::Rect> buttons;
        std::vector<host::Rect> texts;
        for (const host::Node* pNode : Wnd_GetTopNode()->GetChildren()) {
            // Both kinds of node are children of the top node. The checks below pair them by
            // index, so they rely on texts and buttons being listed in the same order.
            if (dynamic_cast<const host::Button*>(pNode))
                buttons.push_back(pNode->GetBoundingBox());
            else if (dynamic_cast<const AsfGlyphBatchNode*>(pNode))
                texts.push_back(pNode->GetBoundingBox());
        }
        ASSERT_EQ(buttons.size(), 4u);
        ASSERT_EQ(texts.size(), 4u);
        for (size_t i = 0; i < buttons.size(); ++i) {
            // The part of a text inside its button has the full size of the text only when nothing
            // sticks out.
            EXPECT_EQ(texts[i].Intersection(buttons[i]).GetSize(), texts[i].GetSize())
                << "at size " << nFontSize << ", text " << i << " leaves its button";
            if (i > 0) {
                EXPECT_FALSE(buttons[i].Intersects(buttons[i - 1])) << "at size " << nFontSize;
            }
        }
        KPopupMenu::Cancel();
    }
}

TEST_F(ListTest, AnchoredMenuOpensWhereThereIsRoomAndClosesAtATapOutside)
{
    // At 600 the menu opens below the anchor: 4 of gap, then half a row of 25, gives 571. At 50
    // there is no room for its height of 158, so it opens above: 50 + 40 + 4 + 158 is its top
    // edge, and 25 less is the first row.
    for (const auto& [nAnchor, nFirstRow] : {std::pair{600, 600 - 4 - 25}, {50, 50 + 40 + 4 + 158 - 25}}) {
        KPopupMenu::Popup(Menu(3), &m_parent, 2);
        // A menu 200 wide that starts at 1500 would pass the right edge of the 1600 wide screen,
        // so it has to move left for the tap at 1400 to hit it.
        KPopupMenu::SetAnchor(1500, nAnchor, 40);
        Beat();
        Tap(host::Vec2(1400, nFirstRow));
        EXPECT_THAT(m_parent.Take(), ElementsAre(Chosen(100)));
    }
    KPopupMenu::Popup(Menu(3), &m_parent, 2);
    KPopupMenu::SetAnchor(100, 600, 40);
    Beat();
    Tap(host::Vec2(900, 100));
    EXPECT_EQ(KPopupMenu::GetMenu(), nullptr);
    EXPECT_THAT(m_parent.messages, IsEmpty());
}

TEST_F(ListTest, ScrolledMenuReportsTheRowUnderTheFinger)
{
    KPopupMenu::Popup(Menu(30), &m_parent, 2);
    KPopupMenu::SetAnchor(100, 600, 40);
    Beat();
    Drag({200, 100}, {200, 1100});
    // The list needs time to come to rest at its end before the tap. The drag itself must not
    // count as a choice.
    StepSeconds(3);
    EXPECT_THAT(m_parent.messages, IsEmpty());
    SaveScreenshot("widgets-menu");

    // 12 + 54 passes over the last row, item 129, and 25 more lands in the row above it, item 128.
    Tap(host::Vec2(200, 12 + 54 + 25));
    EXPECT_THAT(m_parent.Take(), ElementsAre(Chosen(128)));
    EXPECT_THAT(Wnd_GetTopNode()->GetChildren(), IsEmpty());
}

namespace {

class MenuOnScreen : public WindowFixture, public ::testing::WithParamInterface<host::Size> {
protected:
    // GetParam is static in googletest, so it can be called here although the WithParamInterface
    // base is constructed after WindowFixture.
    MenuOnScreen() : WindowFixture(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)) {}

    /// Whatever the menu shows that lies off the screen, by its corner.
    static std::vector<host::Vec2> OffScreen()
    {
        const host::Rect screen({}, Wnd_GetVisibleSize());
        std::vector<host::Vec2> outside;
        for (const host::Node* pNode : Wnd_GetTopNode()->GetChildren()) {
            const host::Rect box = pNode->GetBoundingBox();
            // A bounding box is given in the coordinates of the parent, so its origin is converted
            // before it is compared with the screen.
            const host::Rect shown(Wnd_GetTopNode()->ToWorldSpace(box.GetOrigin()), box.GetSize());
            if (shown.Intersection(screen).GetSize() != shown.GetSize())
                outside.push_back(shown.GetOrigin());
        }
        return outside;
    }
};

TEST_P(MenuOnScreen, EveryItemLiesOnTheScreenWhereverTheCallerPlacesTheMenu)
{
    const auto [fWidth, fHeight] = Wnd_GetVisibleSize();
    const int nWidth = static_cast<int>(fWidth);
    const int nHeight = static_cast<int>(fHeight);
    // The corners, the middles of two edges, and two points 300 beyond the screen on both axes.
    const std::vector<tagPOINT> places = {
        {0, 0},          {nWidth, 0},           {0, nHeight}, {nWidth, nHeight},
        {nWidth / 2, 0}, {nWidth, nHeight / 2}, {-300, -300}, {nWidth + 300, nHeight + 300}};
    for (const bool bAnchored : {false, true}) {
        for (const tagPOINT& place : places) {
            KPopupMenuData menu = KPopupMenu::InitMenuData(6);
            menu.nItemWidth = 240;
            menu.nItemHeight = 50;
            for (KPopupMenuItem& item : menu.Items)
                item.szData = fmt::format("Item {}", item.uID);
            KPopupMenu::Popup(std::move(menu), &m_parent, 0);
            if (bAnchored)
                KPopupMenu::SetAnchor(place.x, place.y, 40);
            else
                KPopupMenu::SetPos(place.x, place.y);
            Beat();
            // Without this check a menu that failed to open would pass, since nothing would lie
            // off the screen.
            ASSERT_FALSE(Wnd_GetTopNode()->GetChildren().empty());
            EXPECT_THAT(OffScreen(), IsEmpty())
                << (bAnchored ? "anchored at " : "placed at ") << place.x << ", " << place.y;
            KPopupMenu::Cancel();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuOnScreen, ::testing::Values(host::Size(1024, 600), host::Size(1280, 720)),
                         [](const ::testing::TestParamInfo<host::Size>& info) {
                             // Googletest takes only letters, digits and underscores in these
                             // names. Whole sizes give names such as 1024x600.
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

} // namespace

/*
 * Checks the message list from its text layout up to its reports: inline pictures, links and
 * wrapping, the rows kept for chat, rewrapping after a resize, and rows or buttons that answer
 * taps. The fixture first sets up a picture list that m_sink loads, then each test mounts m_list,
 * or a box of its own, and adds messages. Messages and rows are counted separately, because a chat
 * list may hold many messages and build rows for the newest alone. Rows are built and rewrapped
 * over frames, so tests step frames or force a layout before they measure.
 */
#include "base/settings/KIniFile.h"
#include "graphics/font/AsfMeasure.h"
#include "tests/support/WindowFixture.h"
#include "widgets/list/KInlinePicSink.h"
#include "widgets/list/KMessageRow.h"
#include "widgets/list/KScrollMessageListBox.h"
#include "widgets/list/KWndMessageButton.h"

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::SizeIs;

namespace {

class MessageList : public WindowFixture {
protected:
    MessageList()
    {
        PutSprite(R"(\f\a.spr)", {host::kRed, host::kBlue}, 20, 10);
        // Entry 1 is left out on purpose. Loading stops there, so entry 2 is never read although
        // Count is far larger.
        m_store.Put(R"(\Ui\ChatPics.ini)", "[Main]\nPath=\\f\nCount=5000\n0=a.spr\n2=a.spr\n");
        m_sink.Init();
    }
    void AddNumbered(int nCount, std::string_view text = "line")
    {
        for (int i = 0; i < nCount; ++i)
            m_list.AddOneMessage(text, {.nPos = i});
    }
    int Rows() const { return m_list.GetListView()->GetItemCount(); }
    // The result of GetItem is dereferenced unchecked, so nRow must be below Rows().
    host::Node& Row(int nRow) const { return *m_list.GetListView()->GetItem(nRow); }
    Message From(uint32_t uMsg, int nParam) const { return {uMsg, ToParam(&m_list), nParam}; }

    KInlinePicSink m_sink;
    KWndMessageListBox m_list;
};

TEST_F(MessageList, PictureListEndsAtAGapAndCustomIndicesAreReused)
{
    EXPECT_EQ(m_sink.GetPicPath(0), R"(\f\a.spr)");
    EXPECT_EQ(m_sink.GetPicPath(2), "");
    uint16_t wIndex = 0;
    // The three additions get 4096, 4097 and 4098, and wIndex keeps the last.
    for (int i = 0; i < 3; ++i)
        m_sink.AddCustomInlinePic(wIndex, R"(\f\a.spr)");
    EXPECT_EQ(wIndex, 4098);
    EXPECT_TRUE(m_sink.RemoveCustomInlinePic(4097));
    EXPECT_FALSE(m_sink.RemoveCustomInlinePic(4097));
    // Index 0 belongs to the picture list that was loaded, not to the custom pictures, so it
    // cannot be removed this way.
    EXPECT_FALSE(m_sink.RemoveCustomInlinePic(0));
    // A file that does not exist must not use up an index: the next addition still gets the freed
    // 4097.
    EXPECT_FALSE(m_sink.AddCustomInlinePic(wIndex, R"(\f\none.spr)"));
    EXPECT_TRUE(m_sink.AddCustomInlinePic(wIndex, R"(\f\a.spr)"));
    EXPECT_EQ(wIndex, 4097);

    EXPECT_TRUE(m_sink.UnInit());
    EXPECT_FALSE(m_sink.UnInit());
}

TEST_F(MessageList, LayoutFollowsPicturesLinksAndTheWidth)
{
    const MsgLink link{7, '>', host::kRed};
    // The encoded picture takes 3 bytes and "a> b" takes 4, so the link at 7 starts exactly at
    // "<c>". The earlier ">" lies before the link and does not end it. The two bytes added at the
    // end leave no run behind.
    const MsgLayout linked =
        LayOutMessage(TEncodeTextCopy("<pic=0>a> b<c> d") + "\x02x", {600, 28, host::kWhite, link});
    ASSERT_THAT(linked.runs, SizeIs(3));
    EXPECT_EQ(linked.runs[0].x, 30 + 5);
    EXPECT_EQ(linked.runs[1].text, "<c>");
    EXPECT_EQ(linked.runs[1].color, host::kRed);
    EXPECT_EQ(linked.runs[2].text, " d");
    EXPECT_EQ(linked.pictures.at(0).nInterval, 80);

    // A position link before the item link is coloured too, and the first link to end ends both.
    const auto colours = [](const MsgLayout& layout) {
        std::vector<std::pair<std::string, host::Color>> pieces;
        for (const MsgRun& run : layout.runs)
            pieces.emplace_back(run.text, run.color);
        return pieces;
    };
    const MsgLink moveAt1{1, ']', host::kBlue};
    // The position link runs from 1 to the "]" at 3. The item link would start at 5, but both are
    // already over by then, so "<i>" stays white.
    EXPECT_THAT(colours(LayOutMessage("a[1]b<i>c", {600, 28, host::kWhite, MsgLink{5, '>', host::kRed}, moveAt1})),
                ElementsAre(Pair("a", host::kWhite), Pair("[1]", host::kBlue), Pair("b<i>c", host::kWhite)));
    // Here the item link starts at 2, inside the position link, and takes over the colour. The "]"
    // at 3 no longer ends anything, and red lasts to the ">" at 7.
    EXPECT_THAT(colours(LayOutMessage("a[1]b<i>c", {600, 28, host::kWhite, MsgLink{2, '>', host::kRed}, moveAt1})),
                ElementsAre(Pair("a", host::kWhite), Pair("[", host::kBlue), Pair("1]b<i>", host::kRed),
                            Pair("c", host::kWhite)));

    // The width has room for three letters and not for a fourth, so the text becomes the lines
    // "ooo", "o" and "o".
    const int nWidth = 7 + MeasureAsfTextWidth("ooo", 28) + 8;
    const MsgLayout wrapped = LayOutMessage("oooo\no", {nWidth, 28, host::kWhite, {}});
    EXPECT_EQ(wrapped.runs.at(0).text, "ooo");
    EXPECT_THAT(wrapped.lineHeights, SizeIs(3));
    // Even at a width of 0 each line takes one letter, so wrapping always moves forward.
    EXPECT_THAT(LayOutMessage("\x07\x40WWW", {0, 4, host::kWhite, {}}).runs, SizeIs(3));
}

TEST_F(MessageList, ChatKeepsFewRowsAndRemovesTheRowOfTheRightMessage)
{
    m_list.m_bContentAlignTop = false;
    Mount(m_list, "Width=300 Height=290 Font=28 MaxMsgCount=50");
    AddNumbered(2);
    m_list.GetListView()->DoLayout();
    // With the content aligned to the bottom, the newest row rests on the lower edge.
    EXPECT_EQ(Row(1).GetBoundingBox().y, 0);

    m_list.Clear();
    AddNumbered(101);
    // The 101st message pushes out the oldest one, so the first that is left carries the position
    // 1.
    EXPECT_EQ(m_list.GetMsgCount(), 100);
    EXPECT_EQ(m_list.GetMsgPosParam(0), 1);
    EXPECT_EQ(Rows(), 16);

    const host::WeakPtr<host::Node> newest = &Row(15);
    // The 16 rows stand for messages 84 to 99, so message 3 has no row to lose. Its removal moves
    // every later message down by one, and the newest becomes 98, whose row must go next.
    m_list.RemoveAMessage(3);
    EXPECT_EQ(Rows(), 16);
    m_list.RemoveAMessage(98);
    EXPECT_EQ(Rows(), 15);
    EXPECT_FALSE(newest);
}

TEST_F(MessageList, AChatListShowsWholeLinesInOrderAndTheNewestMessageWhole)
{
    m_list.m_bContentAlignTop = false;
    Mount(m_list, "Width=300 Height=100 Font=20 Margin=6 MaxMsgCount=40");
    // Every line of every message, as (message, line), and whether the view shows it whole, part of it, or nothing.
    enum class Seen { kWhole, kCut, kNot };
    const auto lines = [this] {
        host::ListView& view = *m_list.GetListView();
        const host::Rect kept = view.ClipArea();
        std::vector<std::tuple<int, int, Seen>> all;
        for (int nRow = 0; nRow < Rows(); ++nRow) {
            const auto& row = dynamic_cast<const KMessageRow&>(Row(nRow));
            const float y = row.GetBoundingBox().y + view.GetInnerPosition().y;
            const std::vector<int>& tops = row.LineTops();
            // LineTops has one entry more than there are lines, so that each line ends where the
            // next one starts. The values fall from line to line, because heights count upwards
            // from the bottom of the row.
            for (size_t i = 0; i + 1 < tops.size(); ++i) {
                const float top = y + static_cast<float>(tops[i]);
                const float bottom = y + static_cast<float>(tops[i + 1]);
                const bool bWhole = bottom >= kept.y && top <= kept.MaxY();
                const bool bNone = top <= kept.y || bottom >= kept.MaxY();
                // Rows exist for the newest messages only. With 40 messages and 16 rows, row 0
                // would be message 24.
                all.emplace_back(m_list.GetMsgCount() - Rows() + nRow, static_cast<int>(i),
                                 bWhole  ? Seen::kWhole
                                 : bNone ? Seen::kNot
                                         : Seen::kCut);
            }
        }
        return all;
    };
    const std::string wrapped(60, 'w');
    const std::string broken = TEncodeTextCopy("one<enter>two<enter>three");
    for (const std::string& text : {wrapped, std::string("a"), broken, std::string("b"), wrapped, broken}) {
        m_list.AddOneMessage(text);
        // The check runs after every single message, since each addition may shift the older lines
        // across the upper edge.
        Beat();
        const auto all = lines();
        ASSERT_FALSE(all.empty());
        bool bSeenBefore = false;
        for (const auto& [nMessage, nLine, seen] : all) {
            EXPECT_NE(seen, Seen::kCut) << "message " << nMessage << " line " << nLine << " of " << all.size();
            // Shown lines run without a gap down to the newest.
            if (bSeenBefore) {
                EXPECT_EQ(seen, Seen::kWhole) << "message " << nMessage << " line " << nLine;
            }
            bSeenBefore = bSeenBefore || seen == Seen::kWhole;
            if (nMessage == m_list.GetMsgCount() - 1) {
                EXPECT_EQ(seen, Seen::kWhole) << "the newest message, line " << nLine;
            }
        }
    }
}

TEST_F(MessageList, RowsAreRewrappedNewestFirstAndCatchUpAfterHiding)
{
    Mount(m_list, "Width=300 Height=60 Font=28");
    AddNumbered(10);
    const auto widthAfter = [this](int nFrames, int nRow) {
        StepFrames(nFrames);
        return Row(nRow).GetContentSize().width;
    };
    m_list.SetSize(295, 60);
    m_list.RelayoutMessages();
    // A change of 5 in width is too small to rewrap anything, even after 12 frames. The change of
    // 12 below is enough.
    EXPECT_EQ(widthAfter(12, 9), 300);

    m_list.SetSize(288, 60);
    m_list.RelayoutMessages();
    EXPECT_EQ(widthAfter(2, 9), 288);
    // No frame passes here, so this is the same moment as the line before: row 9 is done while row
    // 7 still waits.
    EXPECT_EQ(widthAfter(0, 7), 300);
    EXPECT_EQ(widthAfter(10, 0), 288);

    m_list.SetSize(200, 60);
    // A live relayout reaches row 7 near the end of the list but never row 0. The full relayout
    // below brings the old rows up to date.
    m_list.RequestLiveRelayout();
    EXPECT_EQ(widthAfter(2, 7), 200);
    EXPECT_EQ(widthAfter(12, 0), 288);
    m_list.RelayoutMessages();
    EXPECT_EQ(widthAfter(12, 0), 200);

    m_list.Hide();
    AddNumbered(2);
    // A hidden list takes in messages without building rows. They follow on the beat after it is
    // shown.
    EXPECT_EQ(Rows(), 10);
    m_list.Show();
    Beat();
    EXPECT_EQ(Rows(), 12);
}

TEST_F(MessageList, ATapSelectsARowAndAPositionLinkReportsNothing)
{
    Mount(m_list, "Left=50 Top=50 Width=300 Height=200 Font=28 Selable=1 MsgColor=255,255,255");
    m_list.AddOneMessage("[1/2]", {.sMove = GetMovePos()});
    m_list.AddOneMessage(TEncodeTextCopy("a<color=0xFF0000>b"));
    StepFrames();
    m_list.GetListView()->DoLayout();
    // This is a reference into the row, so the comparison at the end sees the glyphs as they are
    // after selecting and deselecting. The colour itself is copied.
    const auto& glyphs = static_cast<KMessageRow&>(Row(1)).GetText().m_quads;
    const host::Color red = glyphs.back().color;

    Tap(Row(1));
    EXPECT_THAT(m_parent.Take(), ElementsAre(From(WND_N_MSGLIST_PRESS, 1), From(WND_N_LIST_SELECT, 1)));
    EXPECT_TRUE(Row(1).FindChild("SelBg"));
    // The position link takes the tap, so the owner hears nothing, yet the selection moves to row
    // 0.
    Tap(Row(0));
    EXPECT_THAT(m_parent.Take(), IsEmpty());
    EXPECT_EQ(m_list.GetCurSel(), 0);
    EXPECT_FALSE(Row(1).FindChild("SelBg"));
    EXPECT_EQ(glyphs.back().color, red);
    // An index of -1 means the last message, whichever row is selected. The text comes back
    // without its colour code.
    EXPECT_EQ(m_list.GetOneMessage(-1, true), "ab");
}

TEST_F(MessageList, ButtonsFillAGridCutTheirCaptionsAndReportTheirTags)
{
    Mount(m_list, R"(Left=50 Top=50 Width=480 Height=200 Font=20 MaxRow=3 BtnImg=\f\a.spr BtnImgW=150 BtnImgH=50)");
    m_list.AddLabelBtn("a\tb", 10);
    m_list.AddLabelBtn(std::string(40, 'x'), 11, {.nNormalFrame = 2, .line2 = "second"});
    m_list.AddLabelBtn("many words that go on and on, far too long for this one button", 12);
    m_list.AddLabelBtn("last", 13);
    m_list.GetListView()->DoLayout();

    EXPECT_EQ(Rows(), 2);
    // Buttons of 150 repeat every 156. The third one starts at 312, and with MaxRow=3 the fourth
    // begins a second row.
    EXPECT_EQ(m_list.FindLabelBtn(12)->GetPosition().x, 2 * 156);
    EXPECT_EQ(m_list.GetOneMessage(0), "a  b");
    // A second line leaves the caption one line, which is cut with two dots. The caption without
    // one may wrap, and its last line ends in three.
    EXPECT_THAT(m_list.FindLabelBtn(11)->GetCaptionLines(), ElementsAre("xxxxx.."));
    EXPECT_TRUE(m_list.FindLabelBtn(11)->findNamedRowChild("MsgText2"));
    EXPECT_FALSE(m_list.FindLabelBtn(11)->findNamedRowChild(""));
    EXPECT_THAT(m_list.FindLabelBtn(12)->GetCaptionLines().back(), EndsWith("..."));
    float fBlockHeight = 0;
    for (const host::Node* pChild : m_list.FindLabelBtn(12)->GetChildren()) {
        if (pChild->GetName() == "MsgText")
            fBlockHeight += pChild->GetContentSize().height;
    }
    EXPECT_LE(fBlockHeight, 50) << "the caption stays inside its button";

    const host::Vec2 centre = CenterOf(*m_list.FindLabelBtn(12));
    Tap(centre);
    // The first two messages carry the index 2 of the button, and the click carries its tag 12, as
    // does GetCurSel.
    EXPECT_THAT(m_parent.Take(),
                ElementsAre(From(WND_N_MSGLIST_PRESS, 2), From(WND_N_LIST_SELECT, 2), From(WND_N_MSGLIST_CLICK, 12)));
    EXPECT_EQ(m_list.GetCurSel(), 12);
    Drag(centre, centre + host::Vec2(400, 0));
    // The press is reported when the finger goes down. Leaving the button before lifting it drops
    // the selection and the click.
    EXPECT_THAT(m_parent.Take(), ElementsAre(From(WND_N_MSGLIST_PRESS, 2)));
}

TEST_F(MessageList, LoadedContentEndsAtAGapAndAllOfItFits)
{
    KScrollMessageListBox box;
    box.Init(Scheme("[A] MsgLineCount=5,5 [A_List] Width=200 Height=100"), "A");
    EXPECT_EQ(box.m_nMaxLineCount, 6);

    KIniFile page;
    // Key 240 is written as 999, so the keys run from 0 to 239 and then break off. The nine keys
    // from 241 on must not be loaded.
    for (int i = 0; i < 250; ++i)
        page.WriteString("P", std::to_string(i == 240 ? 999 : i), "text");
    MsgListBox_LoadContent(box.m_MsgList, page, "P");
    EXPECT_EQ(box.m_MsgList.GetMsgCount(), 240);
    // Unlike the chat list above, loaded content has a row for each of its messages.
    EXPECT_EQ(box.m_MsgList.GetListView()->GetItemCount(), 240);
}

} // namespace

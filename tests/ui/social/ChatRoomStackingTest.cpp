// The chat room as the sample fills it: three lines of others, then the player's own line or whisper, whether the
// room was shown, hidden or folded when they came, resized between them, built again, or rewrapped one row a frame.
// The rows hug the bottom and stand one under the other, the player's own line last and lowest.
#include "testbed/sample/SampleWorld.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/Screens.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "widgets/list/KMessageRow.h"

namespace {

constexpr unsigned kWorldChannel = 3;

class ChatRoomStacking : public OnScreens<UiFixture> {
protected:
    void SetUp() override
    {
        OnScreens<UiFixture>::SetUp();
        EnterGame(testbed::kVillage.id);
        KUiPlayerBar::SetSelfName("Dung");
        KUiMsgCentrePad::OpenWindow();
        KUiMsgCentrePad::OpenChannel("WORLD", kWorldChannel, 0);
        Beat(3);
    }

    static KUiMsgCentrePad& Pad() { return *KUiMsgCentrePad::GetSelf(); }

    static void Say(std::string_view name, std::string_view text)
    {
        KUiMsgCentrePad::NewChannelMessageArrival(kWorldChannel, name, text.data(),
                                                  static_cast<unsigned short>(text.size()), 0);
    }

    static void OthersSpeak()
    {
        Say("An", "xin chao");
        Say("Binh", "co ai di san khong");
        Say("Chi", "cho toi voi");
    }

    static constexpr std::string_view kOwnText = "toi day";

    static void SpeakMyself() { Say(KUiPlayerBar::GetSelfName(), kOwnText); }

    struct Row {
        host::Rect box;    ///< in the world
        float fInkTop = 0; ///< of its glyphs, in the world
        float fInkBottom = 0;
        size_t nGlyphs = 0;
    };

    /// The rows of the chat room, oldest first.
    static std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        for (const host::Node* pNode : Pad().m_ChatRoom.GetListView()->GetItems()) {
            const auto* pRow = dynamic_cast<const KMessageRow*>(pNode);
            if (!pRow)
                continue;
            const host::Vec2 low = pRow->ToWorldSpace({0, 0});
            const host::Vec2 high = pRow->ToWorldSpace({pRow->GetContentSize().width, pRow->GetContentSize().height});
            Row row{.box = {low.x, low.y, high.x - low.x, high.y - low.y},
                    .fInkTop = low.y,
                    .fInkBottom = high.y,
                    .nGlyphs = 0};
            const AsfGlyphBatchNode& text = pRow->GetText();
            for (const AsfGlyphBatchNode::Quad& quad : text.m_quads) {
                if (quad.ink.width <= 0 || quad.ink.height <= 0)
                    continue;
                const float fBottom = text.ToWorldSpace({quad.x, quad.y + quad.ink.y}).y;
                const float fTop = text.ToWorldSpace({quad.x, quad.y + quad.ink.y + quad.ink.height}).y;
                row.fInkTop = row.nGlyphs ? std::max(row.fInkTop, fTop) : fTop;
                row.fInkBottom = row.nGlyphs ? std::min(row.fInkBottom, fBottom) : fBottom;
                ++row.nGlyphs;
            }
            rows.push_back(row);
        }
        return rows;
    }

    /// Four rows, each below the one before with no more than the margin between, the last at the view's bottom; the
    /// glyphs of each within a line of those of the row above. Answers the glyphs of each row, oldest first.
    static std::vector<size_t> ExpectStacked(std::string_view path, std::string_view ownText = kOwnText)
    {
        SCOPED_TRACE(path);
        const KWndMessageListBox& room = Pad().m_ChatRoom;
        EXPECT_EQ(room.GetMsgCount(), 4);
        EXPECT_TRUE(room.GetOneMessage(3, true).value_or("").ends_with(ownText));
        const std::vector<Row> rows = Rows();
        EXPECT_EQ(rows.size(), 4u);
        const host::ListView& view = *room.GetListView();
        const float fMargin = view.GetItemMargin();
        std::vector<size_t> glyphs;
        for (size_t i = 0; i < rows.size(); ++i) {
            glyphs.push_back(rows[i].nGlyphs);
            EXPECT_GT(rows[i].nGlyphs, 0u) << "row " << i << " shows nothing";
            if (i == 0)
                continue;
            const float fGap = rows[i - 1].box.y - rows[i].box.MaxY();
            EXPECT_GE(fGap, -0.5f) << "row " << i << " overlaps the one above";
            EXPECT_LE(fGap, fMargin + 0.5f) << "row " << i << " stands apart from the one above";
            const float fInkGap = rows[i - 1].fInkBottom - rows[i].fInkTop;
            EXPECT_LE(fInkGap, fMargin + static_cast<float>(room.m_nFontSize))
                << "the text of row " << i << " stands apart from the text above";
        }
        if (!rows.empty()) {
            EXPECT_NEAR(rows.back().box.y, view.ToWorldSpace({0, 0}).y, fMargin + 0.5f)
                << "the last line is not at the bottom";
        }
        return glyphs;
    }
};
GALLERY_ON_SCREENS(ChatRoomStacking);

TEST_P(ChatRoomStacking, OwnLineFollowsThreeOthersOnEveryPath)
{
    OthersSpeak();
    Beat(3);
    SpeakMyself();
    Beat(3);
    // The same lines in the same rows on every path, the own line last.
    const std::vector<size_t> shown = ExpectStacked("shown");

    // Lines that come while the room is hidden are laid out when it shows again.
    KUiMsgCentrePad::Clear();
    Pad().m_ChatRoom.Hide();
    OthersSpeak();
    SpeakMyself();
    Pad().m_ChatRoom.Show();
    Beat(3);
    EXPECT_EQ(ExpectStacked("hidden, then shown"), shown);

    // Others speak while the room is hidden, the player once it shows.
    KUiMsgCentrePad::Clear();
    Pad().m_ChatRoom.Hide();
    OthersSpeak();
    Pad().m_ChatRoom.Show();
    Beat(3);
    SpeakMyself();
    Beat(3);
    EXPECT_EQ(ExpectStacked("others hidden, own shown"), shown);

    // Others speak while the whispers' tab is chosen, the player once the chat room's tab is chosen again.
    KUiMsgCentrePad::Clear();
    FrontEndFixture::TapOn(&Pad(), "Whisper");
    Beat();
    ASSERT_FALSE(Pad().m_ChatRoom.IsVisible());
    OthersSpeak();
    FrontEndFixture::TapOn(&Pad(), "AllChannel");
    Beat(3);
    SpeakMyself();
    Beat(3);
    EXPECT_EQ(ExpectStacked("another tab, then the room's"), shown);

    // Folded and opened again with the mode button.
    KUiMsgCentrePad::Clear();
    OthersSpeak();
    FrontEndFixture::TapOn(&Pad(), "Mode");
    Beat();
    SpeakMyself();
    while (Pad().GetMode() != 0) {
        StepSeconds(1);
        FrontEndFixture::TapOn(&Pad(), Pad().GetMode() == 2 ? "Restore" : "Mode");
        Beat();
    }
    Beat(3);
    EXPECT_EQ(ExpectStacked("folded, then opened"), shown);

    // The room made taller, then shorter, between the others' lines and the player's.
    for (const int nChange : {80, -80}) {
        KUiMsgCentrePad::Clear();
        OthersSpeak();
        Beat();
        KWndMessageListBox& room = Pad().m_ChatRoom;
        room.SetSize(room.m_Width, room.m_Height + nChange);
        Beat();
        SpeakMyself();
        Beat(3);
        EXPECT_EQ(ExpectStacked(nChange > 0 ? "taller" : "shorter"), shown);
    }

    // The centre built again around the lines it holds.
    KUiMsgCentrePad::Clear();
    OthersSpeak();
    SpeakMyself();
    KUiMsgCentrePad::Rebuild();
    Beat(3);
    EXPECT_EQ(ExpectStacked("rebuilt"), shown);

    // Narrower, with the rows rebuilt one a frame.
    KWndMessageListBox& room = Pad().m_ChatRoom;
    room.SetSize(room.m_Width - 60, room.m_Height);
    room.RelayoutMessages(true);
    for (int i = 0; i < 8; ++i) {
        Beat();
        EXPECT_EQ(ExpectStacked("relaid out"), shown);
    }
}

TEST_P(ChatRoomStacking, OwnWhisperFollowsThreeOthers)
{
    OthersSpeak();
    const std::string text = "di dau vay";
    KUiMsgCentrePad::NewMSNMessageArrival(KUiPlayerBar::GetSelfName(), "An", text.data(),
                                          static_cast<unsigned short>(text.size()));
    Beat(3);
    ExpectStacked("own whisper", text);
}

} // namespace

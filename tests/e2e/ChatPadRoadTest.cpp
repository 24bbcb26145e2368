// The chat centre as a new player meets it, with a second player on the server's side whose name holds a blank: a
// whisper to a name that is not online, whose notice shows whole in the system strip above the tabs; long lines of the
// other player, whole lines in order under the tabs; and a whisper to him by his name as typed, once his line has been
// tapped, which he gets and the sender sees; and a line too long to go whole, which the box cuts where it is
// cut. Each stage leaves a picture.
#include "base/container/ByteWriter.h"
#include "base/text/CodePage.h"
#include "base/text/FixedField.h"
#include "host/widget/ListView.h"
#include "net/protocol/ChatRecords.h"
#include "net/protocol/ProtocolIds.h"
#include "tests/support/ChannelLine.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "widgets/list/KMessageRow.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <mutex>

namespace {

using namespace std::chrono_literals;
using UI = FrontEndFixture;

/// A line of a list as the screen shows it: its place in world space, and whether the list shows it whole or not at
/// all (a cut line is a fault).
struct ShownLine {
    int nMessage;
    float fTop, fBottom;
    enum { kWhole, kCut, kNot } seen;
};

std::vector<ShownLine> LinesOf(KWndMessageListBox& list)
{
    host::ListView& view = *list.GetListView();
    const host::Rect kept = view.ClipArea();
    const float fBase = view.ToWorldSpace({0, 0}).y;
    std::vector<ShownLine> lines;
    for (int nRow = 0; nRow < view.GetItemCount(); ++nRow) {
        const auto& row = dynamic_cast<const KMessageRow&>(*view.GetItem(nRow));
        const float y = row.GetBoundingBox().y + view.GetInnerPosition().y;
        const std::vector<int>& tops = row.LineTops();
        for (size_t i = 0; i + 1 < tops.size(); ++i) {
            const float top = y + static_cast<float>(tops[i]);
            const float bottom = y + static_cast<float>(tops[i + 1]);
            const bool bWhole = bottom >= kept.y && top <= kept.MaxY();
            const bool bNone = top <= kept.y || bottom >= kept.MaxY();
            lines.push_back({list.GetMsgCount() - view.GetItemCount() + nRow, fBase + top, fBase + bottom,
                             bWhole  ? ShownLine::kWhole
                             : bNone ? ShownLine::kNot
                                     : ShownLine::kCut});
        }
    }
    return lines;
}

class ChatPadRoad : public ClientFixture {
protected:
    ChatPadRoad() : ClientFixture(1280, 720) {}
    ~ChatPadRoad() override
    {
        m_servers.login.game.Link().Locked([this] {
            if (m_pOther && m_pOther->send)
                m_servers.world.Leave(*m_pOther);
        });
    }

    void Send(std::string_view typed)
    {
        KUiPlayerBar* pBar = KUiPlayerBar::GetIfVisible();
        UI::TypeInto(pBar, "InputEdit", typed);
        UI::TapOn(pBar, "SendBtn");
    }
    void Shoot(std::string_view stage)
    {
        StepFor(1200ms);
        SaveScreenshot(fmt::format("e2e-chatpad-{:02}-{}", ++m_nStage, stage));
    }
    static KUiMsgCentrePad& Pad() { return *KUiMsgCentrePad::GetSelf(); }
    static std::string Plain(const KWndMessageListBox& list, int nIndex)
    {
        return Tcvn3ToUtf8(list.GetOneMessage(nIndex, true).value_or(""));
    }
    /// No line cut; those shown run to the newest, whose lines all show, in order from the top.
    static void ExpectWholeLinesInOrder(KWndMessageListBox& list, std::string_view name)
    {
        const std::vector<ShownLine> lines = LinesOf(list);
        ASSERT_FALSE(lines.empty()) << name;
        bool bShown = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NE(lines[i].seen, ShownLine::kCut) << name << " line " << i;
            if (bShown || lines[i].nMessage == list.GetMsgCount() - 1) {
                EXPECT_EQ(lines[i].seen, ShownLine::kWhole) << name << " line " << i;
            }
            bShown = bShown || lines[i].seen == ShownLine::kWhole;
            if (i > 0) {
                EXPECT_LE(lines[i].fTop, lines[i - 1].fBottom) << name << " line " << i << " under the one before";
            }
        }
    }

    std::mutex m_mutex; ///< The world may call the other player's outlet from the server's thread.
    std::vector<Bytes> m_otherGot;
    testbed::Hero* m_pOther = nullptr;
    int m_nStage = 0;
};

TEST_F(ChatPadRoad, LinesShowWholeAndInOrderAndANameWithABlankIsWhisperedAsTyped)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("talker", "two-words", "Thanh Vân"));
    ASSERT_TRUE(StepUntil([] { return KUiMsgCentrePad::GetChannelCount() == 4; }));
    int nWorld = -1;
    const uint32_t uWorld = KUiMsgCentrePad::GetWorldChannelID(nWorld);
    // Names keep a blank as the game's hard space, which shows as a blank (U+00A0 in the plain text here).
    const std::string other = Utf8ToTcvn3("Hiệp") + "\xD9" + Utf8ToTcvn3("Khách");
    m_servers.login.game.Link().Locked([&] {
        m_pOther = &m_servers.world.Join({.Name = other}, [this](ByteSpan message) {
            const std::lock_guard lock(m_mutex);
            m_otherGot.emplace_back(message.begin(), message.end());
        });
    });

    // Typed before his name was ever picked, the name ends at its first blank: "Hiệp", another, who is not online. The
    // notice wraps to three lines, all of which the system strip shows.
    m_servers.login.game.Link().Locked([&] {
        testbed::Hero& away = m_servers.world.Join({.Name = Utf8ToTcvn3("Hiệp")}, [](ByteSpan) {});
        m_servers.world.Leave(away);
    });
    Send("/Hiệp Khách chào bạn");
    const std::string notice = "Xin thông cảm, Hiệp không có trên mạng, người ấy sẽ nhận được tin tức khi trực tuyến";
    ASSERT_TRUE(StepUntil([] { return Pad().m_Sys.GetMsgCount() >= 1; }));
    EXPECT_EQ(Plain(Pad().m_Sys, -1), notice);
    Shoot("offline-notice");
    EXPECT_GE(LinesOf(Pad().m_Sys).size(), 2u) << "wrapped";
    ExpectWholeLinesInOrder(Pad().m_Sys, "system strip");

    // Three long lines of his, and a short one: under the tabs, whole lines, in the order they came.
    for (int i = 1; i <= 3; ++i) {
        m_servers.login.game.Link().Locked([&] {
            m_servers.world.Receive(
                *m_pOther, ChannelLine(uWorld, Utf8ToTcvn3(fmt::format("Dòng {} dài của người chơi kia, dài hơn "
                                                                       "một dòng của khung trò chuyện, để xem nó "
                                                                       "xuống dòng thế nào",
                                                                       i))));
        });
    }
    m_servers.login.game.Link().Locked(
        [&] { m_servers.world.Receive(*m_pOther, ChannelLine(uWorld, Utf8ToTcvn3("ngắn thôi"))); });
    ASSERT_TRUE(StepUntil([] { return Pad().m_ChatRoom.GetMsgCount() == 4; }));
    EXPECT_THAT(Plain(Pad().m_ChatRoom, 0), ::testing::StartsWith("Hiệp\u00A0Khách:Dòng 1"));
    Shoot("long-lines");
    ExpectWholeLinesInOrder(Pad().m_ChatRoom, "chat room");
    // The system strip lies above the tabs and the room below them: no line of either is drawn over a tab.
    KWndWindow& tab = UI::Control(&Pad(), "AllChannel");
    const float fTabBottom = tab.ToWorldSpace({0, 0}).y;
    const float fTabTop = fTabBottom + tab.GetContentSize().height;
    for (KWndMessageListBox* pList : {&Pad().m_Sys, &Pad().m_ChatRoom}) {
        for (const ShownLine& line : LinesOf(*pList)) {
            if (line.seen == ShownLine::kWhole) {
                EXPECT_TRUE(line.fBottom >= fTabTop || line.fTop <= fTabBottom) << line.fTop << " " << line.fBottom;
            }
        }
    }

    // His line tapped, his name is one of the recent names, and typed as the player sees it, blank and all, it finds
    // him: he gets the whisper, and the sender sees his own line.
    host::ListView& rows = *Pad().m_ChatRoom.GetListView();
    Tap(*rows.GetItem(rows.GetItemCount() - 1));
    ASSERT_TRUE(StepUntil([] {
        return UI::TextOf(KUiPlayerBar::GetIfVisible(), "InputEdit").starts_with(Utf8ToTcvn3("/Hiệp") + "\xD9");
    }));
    {
        const std::lock_guard lock(m_mutex);
        m_otherGot.clear();
    }
    Send("/Hiệp Khách chào bạn");
    ASSERT_TRUE(StepUntil([this] {
        const std::lock_guard lock(m_mutex);
        return std::ranges::any_of(m_otherGot, [](const Bytes& message) {
            return message[0] == s2c_extendchat && message[3] == chat_someonechat &&
                   AsText(message).find(Utf8ToTcvn3("chào bạn")) != std::string_view::npos;
        });
    }));
    ASSERT_TRUE(StepUntil([] { return Plain(Pad().m_ChatRoom, -1) == "Hiệp\u00A0Khách:chào bạn"; }))
        << Plain(Pad().m_ChatRoom, -1);
    Shoot("whispered");
    ExpectWholeLinesInOrder(Pad().m_ChatRoom, "chat room");

    // A line longer than a chat line carries: the box takes no more than goes out, so that what the player sees
    // typed is what the other reads, to its last digit.
    const std::string prefix = "/Hiệp Khách ";
    std::string digits;
    while (digits.size() < 200)
        digits += "0123456789";
    KUiPlayerBar* pBar = KUiPlayerBar::GetIfVisible();
    UI::TypeInto(pBar, "InputEdit", prefix + digits);
    const std::string typed = Tcvn3ToUtf8(UI::TextOf(pBar, "InputEdit"));
    ASSERT_THAT(typed, ::testing::StartsWith(prefix));
    UI::TapOn(pBar, "SendBtn");
    const std::string line = "Hiệp\u00A0Khách:" + typed.substr(prefix.size());
    ASSERT_TRUE(StepUntil([&] { return Plain(Pad().m_ChatRoom, -1).starts_with("Hiệp\u00A0Khách:0123"); }));
    EXPECT_EQ(Plain(Pad().m_ChatRoom, -1), line);
    Shoot("long-whisper");
}

} // namespace

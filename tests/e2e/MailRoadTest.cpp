// The mail in the whole client against the sample's post office: a box of 25 letters over two pages, a letter opened,
// its ring taken and the letter deleted, and two letters written to a second player, whom the test plays on the
// server: one sent, one dropped by hiding the mailbox before it left. Each stage leaves a picture.
#include "base/settings/KIniFile.h"
#include "base/text/CodePage.h"
#include "base/text/FixedField.h"
#include "core/item/KItemSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/MailRecords.h"
#include "host/app/Clock.h"
#include "host/device/FileUtils.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/ShellRecords.h"
#include "tests/support/TestData.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/item/KUiItem.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/shell/UiShell.h"
#include "ui/social/KUiStrengthRank.h"
#include "widgets/list/KWndMessageButton.h"

#include <gmock/gmock.h>

#include <thread>

namespace {

using namespace std::chrono_literals;
using UI = FrontEndFixture;
using testbed::SamplePost;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A mail action as the core sends it: the id's low half first.
Bytes MailAction(uint32_t op, int64_t id = 0)
{
    const auto whole = static_cast<uint64_t>(id);
    return Join(Bytes{106, 20}, Le32(op), Le32(static_cast<uint32_t>(whole)), Le32(static_cast<uint32_t>(whole >> 32)),
                Bytes(20, 0));
}

class MailRoad : public ClientFixture {
protected:
    MailRoad() : ClientFixture(1600, 900)
    {
        m_servers.login.game.Link().SetInterceptor([this](testbed::Session&, ByteSpan message) {
            if (message[0] == c2s_send3dword || message[0] == c2s_mailcompose || message[0] == c2s_sync_2dword ||
                message[0] == c2s_ladderquery)
                m_received.emplace_back(message.begin(), message.end());
            // While the ranks are held back, what the ranking shows can only come from its cache.
            return message[0] == c2s_ladderquery && m_bHoldRanks;
        });
    }
    ~MailRoad() override
    {
        m_servers.login.game.Link().Locked([this] {
            if (m_pPartner)
                m_pPartner->send = [](ByteSpan) {};
        });
        m_servers.login.game.Link().SetInterceptor({});
    }

    /// Lets this much of the game's time pass at a slow device's pace of 15 frames a second, and no faster than real
    /// time: for a wait in which nothing is tapped or looked at, where a sanitizer's slow frames would make four times
    /// as many take four times as long.
    static void LetTimePass(std::chrono::milliseconds duration)
    {
        constexpr double kFrameSeconds = 1.0 / 15;
        const host::Microseconds until = host::SteadyTime() + duration;
        while (host::SteadyTime() < until) {
            const auto frameEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000 / 15);
            StepLongFrame(kFrameSeconds);
            std::this_thread::sleep_until(frameEnd);
        }
    }

    void Shoot(std::string_view stage)
    {
        StepFor(1200ms);
        SaveScreenshot(fmt::format("e2e-mail-{:02}-{}", ++m_nStage, stage));
    }

    /// The mail requests since the last call: the actions, the open request and the compose record, in order.
    std::vector<Bytes> TakeMail()
    {
        return OnServer([&] {
            std::vector<Bytes> taken;
            std::erase_if(m_received, [&](Bytes& message) {
                const bool bMail = message[0] == c2s_mailcompose ||
                                   (message[0] == c2s_send3dword && (message[1] == 14 || message[1] == 20));
                if (bMail)
                    taken.push_back(std::move(message));
                return bMail;
            });
            return taken;
        });
    }
    /// TakeMail, once that many have come.
    std::vector<Bytes> AwaitMail(size_t n)
    {
        EXPECT_TRUE(StepUntil([&] {
            return OnServer([&] {
                return std::ranges::count_if(m_received, [](const Bytes& message) {
                           return message[0] == c2s_mailcompose ||
                                  (message[0] == c2s_send3dword && (message[1] == 14 || message[1] == 20));
                       }) >= static_cast<ptrdiff_t>(n);
            });
        }));
        return TakeMail();
    }
    std::vector<Bytes> TakeItemMoves() { return TakeOf(c2s_sync_2dword); }
    std::vector<Bytes> TakeOf(uint8_t id)
    {
        return OnServer([&] {
            std::vector<Bytes> taken;
            std::erase_if(m_received, [&](Bytes& message) {
                const bool bMove = message[0] == id;
                if (bMove)
                    taken.push_back(std::move(message));
                return bMove;
            });
            return taken;
        });
    }

    testbed::Hero Me()
    {
        return OnServer([this] { return *m_servers.world.FindHero(m_roleName); });
    }

    void EnterGame()
    {
        ASSERT_TRUE(LaunchAndUpdate());
        ASSERT_TRUE(EnterAsNewRole("postman", "letters", "Bưu Tá"));
        m_roleName = m_servers.login.accounts.Roles("postman").at(0).Name;
        OnServer([this] {
            testbed::Hero& hero = *m_servers.world.FindHero(m_roleName);
            hero.money = 80000;
            hero.SendPurse();
        });
        // Mail is taken in peace, which the village keeps.
        ASSERT_TRUE(StepUntil([] {
            return LocalPlayer().m_ItemList.GetEquipmentMoney() == 80000 && !g_pCoreShell->GetGameData(GDI_IS_FIGHTING);
        }));
    }

    /// A second player on the server, whose client is the inbox that the test reads.
    void JoinPartner()
    {
        OnServer([this] {
            KRoleChiefInfo role;
            role.Name = Utf8ToTcvn3("Bạn Thư");
            m_pPartner = &m_servers.world.Join(
                role, [this](ByteSpan message) { m_partnerInbox.emplace_back(message.begin(), message.end()); });
        });
    }
    /// The mail records that reached the partner, each without its script action's head.
    std::vector<Bytes> PartnerMail()
    {
        return OnServer([this] {
            std::vector<Bytes> mail;
            for (const Bytes& message : m_partnerInbox) {
                if (message[0] != s2c_scriptaction || message[3] != UI_MAIL)
                    continue;
                mail.emplace_back(message.begin() + sizeof(PLAYER_SCRIPTACTION_SYNC), message.end());
            }
            m_partnerInbox.clear();
            return mail;
        });
    }

    static void Type(KWndEdit& edit, std::string_view utf8)
    {
        edit.SetText(Utf8ToTcvn3(utf8));
        edit.GetParentWnd()->WndProc(WND_N_EDIT_CHANGE, ToParam(&edit), 0, 0);
    }

    /// Two taps on a bag cell, a double tap.
    static void DoubleTapBag(int x, int y)
    {
        KWndObjectMatrix& grid = KUiItem::GetSelf()->GetItemBox();
        const host::Vec2 point = grid.ToWorldSpace(grid.GetCellRect(x, y).GetCenter());
        Tap(point);
        Tap(point);
    }

    static KWndWindow& HeaderButton(std::string_view title)
    {
        for (const auto& button : KUiHeaderControlBar::GetSelf()->GetButtons())
            if (button.szTitle == title)
                return *button.m_pButton.Get();
        ADD_FAILURE() << title;
        return *KUiHeaderControlBar::GetSelf();
    }

    std::vector<Bytes> m_received; ///< Guarded by the game server's lock, as are the next three.
    bool m_bHoldRanks = false;
    std::vector<Bytes> m_partnerInbox;
    testbed::Hero* m_pPartner = nullptr;
    std::string m_roleName;
    int m_nStage = 0;
};

TEST_F(MailRoad, ReadTakeDeleteAndWrite)
{
    ASSERT_NO_FATAL_FAILURE(EnterGame());
    ASSERT_NO_FATAL_FAILURE(JoinPartner());
    // Two letters of welcome, then 23 more: the box holds 25, sent a minute apart.
    OnServer([this] {
        for (int i = 1; i <= 23; ++i)
            m_servers.world.Post().Post({.from = Utf8ToTcvn3("Bạn Thư"),
                                         .to = m_roleName,
                                         .subject = Utf8ToTcvn3(fmt::format("Thư số {}", i)),
                                         .body = Utf8ToTcvn3("Chào bạn.")});
    });
    const std::vector<SamplePost::Letter> box = OnServer([this] { return m_servers.world.Post().BoxOf(m_roleName); });
    ASSERT_EQ(box.size(), 25U);

    // ---- The HUD's button asks; two pages come, and the 20 oldest show, the newest of them on top.
    Tap(ToolButton("Tool_Player_Mail"));
    ASSERT_TRUE(StepUntil([] { return KUiMailBox::GetIfVisible() && KUiMailBox::GetSelf()->RowCount() == 20; }));
    KUiMailBox& mail = *KUiMailBox::GetSelf();
    EXPECT_EQ(mail.Row(0).nMailId, box[19].id);
    EXPECT_EQ(mail.Row(19).nMailId, box[0].id);
    EXPECT_EQ(mail.Row(0).szLine, Utf8ToTcvn3("Thư số 18"));
    EXPECT_EQ(mail.Row(18).szLine, Utf8ToTcvn3("[1] Quà của làng"));
    StepFor(500ms);
    EXPECT_THAT(TakeMail(), ElementsAre(Join(Bytes{106, 14}, Bytes(32, 0)))) << "no request for another page";
    Shoot("inbox");

    // ---- The village's gift: opened, its ring taken into the bag, and the letter deleted at once.
    const SamplePost::Letter& gift = box[1];
    ASSERT_GT(gift.id, int64_t{1} << 32);
    mail.m_MailList.SetScrollPercentVertical(100);
    StepFor(300ms);
    Tap(*mail.m_MailList.FindLabelBtn(18));
    ASSERT_TRUE(StepUntil([&] { return mail.ShownMailId() == gift.id && mail.PreviewCount() == 1; }));
    EXPECT_THAT(AwaitMail(1), ElementsAre(MailAction(1, gift.id)));
    Shoot("letter");
    // The ring's picture lies under the letters of its caption, "1 vật phẩm", not over them (y runs upwards).
    {
        const KWndText& caption = mail.m_LblAttachInbox;
        ASSERT_NE(caption.m_TextRoot, nullptr);
        float fInkBottom = std::numeric_limits<float>::max();
        for (const AsfGlyphBatchNode::Quad& glyph : caption.m_TextRoot->m_quads)
            fInkBottom = std::min(fInkBottom, caption.m_TextRoot->ToWorldSpace({glyph.x, glyph.y + glyph.ink.y}).y);
        const KWndObjectBox& ring = mail.m_ItemBox[0];
        EXPECT_LE(ring.ToWorldSpace({0, ring.GetContentSize().height}).y, fInkBottom);
    }
    const auto rings = [this] {
        return std::ranges::count_if(Me().things, [](const testbed::Possession& thing) {
            return thing.type.detail == testbed::kRing.detail && thing.place == pos_equiproom;
        });
    };
    const auto ringsBefore = rings();
    Tap(mail.m_BtnTake);
    EXPECT_EQ(mail.PreviewCount(), 0) << "taken before the server answers";
    ASSERT_TRUE(StepUntil([&] { return rings() == ringsBefore + 1; }));
    Tap(mail.m_BtnDelete);
    EXPECT_EQ(mail.ShownMailId(), 0);
    EXPECT_THAT(AwaitMail(3), ElementsAre(MailAction(2, gift.id), MailAction(3, gift.id), MailAction(9)));
    // The box settles to the 20 oldest of the 24 left, the newest on top, whatever pages were on their way.
    std::vector<int64_t> left;
    for (size_t i = 20; i >= 2; --i)
        left.push_back(box[i].id);
    left.push_back(box[0].id);
    const auto shownIds = [&mail] {
        std::vector<int64_t> ids;
        for (int i = 0; i < mail.RowCount(); ++i)
            ids.push_back(mail.Row(i).nMailId);
        return ids;
    };
    EXPECT_TRUE(StepUntil([&] { return shownIds() == left; })) << ::testing::PrintToString(shownIds());
    EXPECT_EQ(OnServer([this] { return m_servers.world.Post().BoxOf(m_roleName).size(); }), 24U);

    // ---- A letter to the partner with 2 vạn and the ring, sent after its 2.5 seconds.
    Tap(mail.m_BtnCompose);
    ASSERT_TRUE(StepUntil([] { return KUiMailBox::IsComposeMode() && KUiItem::GetIfVisible(); }));
    Type(mail.m_EditTo, " Bạn Thư ");
    // Typed as a player types, through the text input: every letter of the language arrives.
    Tap(mail.m_EditSubject);
    TypeText("Chào bạn, cùng đi săn");
    PressKey(host::Key::Enter);
    Tap(mail.m_EditBody);
    TypeText("Gửi bạn chiếc nhẫn. Đường xa, ăn uống đủ nhé!");
    Tap(mail.m_LblMoney); // a tap beside the input bar closes it
    ASSERT_FALSE(mail.m_EditBody.IsInputDialogOpen());
    Type(mail.m_EditMoney, "2");
    const std::vector<testbed::Possession> things = Me().things;
    const testbed::Possession ring = *std::ranges::find_if(things, [](const testbed::Possession& thing) {
        return thing.type.detail == testbed::kRing.detail && thing.place == pos_equiproom && thing.id > 700000;
    });
    DoubleTapBag(ring.x, ring.y);
    ASSERT_TRUE(StepUntil([&] {
        KUiDraggedObject held;
        return mail.m_AttachBox[0].GetObject(held) && held.uId == static_cast<uint32_t>(ItemSet.SearchID(ring.id));
    }));
    EXPECT_THAT(TakeItemMoves(), ElementsAre(Join(Bytes{82, 10}, Le32(ring.id), Le32(pos_mail))));
    Shoot("compose");
    // The tab of the page shown is the lit one, its gilt edge the brighter.
    const auto edge = [](const KWndWindow& tab) {
        const host::Image screen = Capture();
        const host::Size size = tab.GetContentSize();
        int nBrightest = 0;
        for (float y = size.height - 8; y < size.height; ++y) {
            const host::Color pixel = PixelAt(screen, tab.ToWorldSpace({size.width / 2, y}));
            nBrightest = std::max(nBrightest, pixel.r + pixel.g + pixel.b);
        }
        return nBrightest;
    };
    EXPECT_GT(edge(mail.m_BtnCompose), edge(mail.m_BtnInbox) + 30) << "the inbox's tab looks chosen";
    Tap(mail.m_BtnSend);
    EXPECT_TRUE(mail.IsSending());
    SaveScreenshot(fmt::format("e2e-mail-{:02}-sending", ++m_nStage));
    StepFor(1500ms);
    EXPECT_THAT(TakeMail(), ElementsAre(MailAction(6))) << "nothing before 2.5 s";
    ASSERT_TRUE(StepUntil([&] { return !mail.IsSending() && !mail.IsComposing(); }));
    const std::vector<Bytes> sent = AwaitMail(2);
    ASSERT_EQ(sent.size(), 2U);
    MAIL_UI_COMPOSE_C2S expected{};
    SetField(expected.szTo, Utf8ToTcvn3("Bạn Thư"));
    SetField(expected.szSubject, Utf8ToTcvn3("Chào bạn, cùng đi săn"));
    SetField(expected.szBody, Utf8ToTcvn3("Gửi bạn chiếc nhẫn. Đường xa, ăn uống đủ nhé!"));
    expected.dwMoney = 20000;
    EXPECT_EQ(sent[0], Bytes(RecordBytes(expected).begin(), RecordBytes(expected).end()));
    EXPECT_EQ(sent[1], MailAction(7));
    EXPECT_EQ(Me().money, 80000 - 20000);

    // The partner's client is told, and finds the letter with the ring in its box.
    const std::vector<Bytes> told = PartnerMail();
    ASSERT_FALSE(told.empty());
    const auto notice = ByteReader(told.back()).Read<MAIL_UI_NOTIFY>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->byNewMail, 1);
    EXPECT_EQ(FieldText(notice->szSubject), Utf8ToTcvn3("Chào bạn, cùng đi săn"));
    OnServer([this] { m_servers.world.Receive(*m_pPartner, RecordBytes(SEND_3DWORD_COMMAND{.btType = 14})); });
    const std::vector<Bytes> partnerBox = PartnerMail();
    ASSERT_EQ(partnerBox.size(), 2U) << "open, then one page";
    ByteReader page(partnerBox[1]);
    const auto list = page.Read<MAIL_UI_LIST>();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->byCount, 3) << "two letters of welcome and ours";
    std::vector<std::pair<std::string, int>> rows;
    for (int i = 0; i < list->byCount; ++i) {
        const MAIL_UI_ROW row = *page.Read<MAIL_UI_ROW>();
        rows.emplace_back(FieldText(row.szFrom), row.byItemCount);
    }
    EXPECT_EQ(rows.back(), std::pair(m_roleName, 1));

    Tap(g_UiInformation.m_FirstBtn);

    // ---- A second letter, dropped by hiding the mailbox with the HUD's button within its 2.5 seconds.
    Tap(mail.m_BtnCompose);
    ASSERT_TRUE(StepUntil([] { return KUiMailBox::IsComposeMode(); }));
    EXPECT_EQ(mail.m_EditTo.GetText(), Utf8ToTcvn3(" Bạn Thư ")) << "the last letter's texts stay";
    Type(mail.m_EditMoney, "");
    Tap(mail.m_BtnSend);
    ASSERT_TRUE(mail.IsSending());
    Tap(ToolButton("Tool_Player_Mail"));
    EXPECT_EQ(KUiMailBox::GetIfVisible(), nullptr);
    StepFor(3500ms);
    EXPECT_THAT(AwaitMail(3), ElementsAre(MailAction(6), MailAction(8), MailAction(5)));
    EXPECT_EQ(OnServer([this] { return m_servers.world.Post().BoxOf(Utf8ToTcvn3("Bạn Thư")).size(); }), 3U);
}

TEST_F(MailRoad, RankingShowsBoardsFromTheServerAndThenFromItsCache)
{
    ASSERT_NO_FATAL_FAILURE(EnterGame());
    const std::string cache = KUiStrengthRank::TempFilePath();

    // ---- The HUD's rank badge opens the boards; the first one is asked for and kept in the cache.
    Tap(HeaderButton("WorldSort"));
    ASSERT_TRUE(StepUntil([] { return KUiStrengthRank::GetIfVisible() != nullptr; }));
    KUiStrengthRank& ranks = *KUiStrengthRank::GetSelf();
    ASSERT_TRUE(StepUntil([&] { return !ranks.m_RankText[0].GetText().empty(); }));
    EXPECT_EQ(ranks.RowBoards(), (std::vector<int>{0, 2})) << "board 2 has no title";
    EXPECT_THAT(TakeOf(c2s_ladderquery), ElementsAre(Join(Bytes{130}, Le32(1))));
    EXPECT_EQ(ranks.m_RankText[0].GetText(), Utf8ToTcvn3("Độc Cô Kiếm"));
    EXPECT_EQ(ranks.m_UnitText[0].GetText(), Utf8ToTcvn3("90 cấp"));
    Shoot("ranking");

    // The second row, tagged with its board, is board 3: the one after the untitled board.
    UI::TapRow(&ranks, "IndexList", 2);
    ASSERT_TRUE(StepUntil([&] { return ranks.CurrentBoardId() == 3 && ranks.m_UnitText[0].GetText().size() > 8; }));
    EXPECT_THAT(TakeOf(c2s_ladderquery), ElementsAre(Join(Bytes{130}, Le32(3))));
    EXPECT_EQ(ranks.m_UnitText[0].GetText(), Utf8ToTcvn3("1111 vạn 1130 lượng")) << "90 x 123457";
    Shoot("ranking-money");
    Tap(ranks.m_BtnClose);
    ASSERT_EQ(KUiStrengthRank::GetIfVisible(), nullptr);

    // Board 3's entry is damaged by hand: it holds more lines than a board has.
    {
        const auto file = g_OpenIniFile(cache);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->GetInteger("1", "Version"), testbed::SampleRanks::kVersion);
        file->WriteInteger("3", "Count", 11);
        ASSERT_TRUE(file->Save(cache));
    }

    // ---- More than 10 s later, in the same game: board 1 shows from the cache at once, and is asked again with the
    // version that the cache holds. The server's answers are held back.
    LetTimePass(10500ms);
    OnServer([this] { m_bHoldRanks = true; });
    Tap(HeaderButton("WorldSort"));
    ASSERT_TRUE(StepUntil([&] { return KUiStrengthRank::GetIfVisible() && !ranks.m_RankText[0].GetText().empty(); }));
    EXPECT_EQ(ranks.m_RankText[0].GetText(), Utf8ToTcvn3("Độc Cô Kiếm"));
    ASSERT_TRUE(StepUntil([&] { return !OnServer([this] { return m_received.empty(); }); }));
    EXPECT_THAT(TakeOf(c2s_ladderquery), ElementsAre(Join(Bytes{130}, Le32(1 | testbed::SampleRanks::kVersion << 16))));
    Shoot("ranking-cached");
    UI::TapRow(&ranks, "IndexList", 2);
    ASSERT_TRUE(StepUntil([&] { return !OnServer([this] { return m_received.empty(); }); }));
    EXPECT_THAT(TakeOf(c2s_ladderquery), ElementsAre(Join(Bytes{130}, Le32(3)))) << "as if nothing were cached";

    // ---- The cache goes with the program.
    EXPECT_TRUE(host::FileExists(cache));
    Shutdown();
    EXPECT_FALSE(host::FileExists(cache));
}

} // namespace

// The mailbox with the real core, whose server is the test: it says what the post office says and reads what the
// window sends. The texts are markers, so that each check names the text and the arguments that it was given.
#include "base/container/ByteWriter.h"
#include "base/text/FixedField.h"
#include "core/item/KItem.h"
#include "core/item/KItemSet.h"
#include "core/shell/MailRecords.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/ShellRecords.h"
#include "tests/support/TestData.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/item/KUiItem.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/social/KUiNotify.h"
#include "ui/social/PlayerActions.h"
#include "ui/social/UiPlayer_Interract.h"
#include "widgets/list/KWndMessageButton.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The expected strings of the tests are these lines with their %d and %s filled in, so a change
// here has to be carried over to the checks.
constexpr std::string_view kTexts = R"([Text]
StatusUnread=unread %d of %d
NewMail=new mail
NewMailSubject=new: %s %s %d
FullInbox=full
BtnConfirm=OK
NeedRecipient=need recipient
NoSelfMail=no self
MoneyInvalid=invalid
MoneyOverLimit=over
MoneyNotEnough=short
WaitOpenMail=wait
ItemCountPrefix=[%d]
NoSubject=none
DeleteConfirm=sure?
BtnNoDelete=keep
AttachInbox=inbox
AttachNone=nothing
AttachTaken=taken
PayMoneyXuVan=XuVan %d %d
PayMoneyVan=Van %d
PayMoneyLuong=Luong %d
PayXu=Xu %d
AttVan=AttVan %d %d
AttOnly=AttOnly %d
AttMixedExpiredXu=Mixed %d %d %d
AttAllExpiredVan=AllVan %d
AttachAllExpired=
AttMixedExpired=mixed

[MailList]
Width=380
Height=460
Font=17
BtnImg=\spr\ui3\mail\row.spr
BtnImgW=370
BtnImgH=56
MaxRow=1
MaxMsgCount=20
)";

// Feeds the window raw records as the server would send them and reads back the messages it sends.
// The window is reached through static functions and outlives a single call, so each test starts
// and ends by clearing what it keeps.
class MailBox : public UiFixture {
protected:
    // The texts are stored at construction, before SetUp enters the game, so they are in place
    // when the interface first looks for them.
    MailBox() { m_store.Put(R"(\Ui\Ui3\MailBox.ini)", kTexts); }

    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        Beat(10);
        // Drops what entering the game has sent, so that a test sees only messages it caused
        // itself.
        TakeSent();
        // The notices come once in a login and the memory of them is static; without this reset an
        // earlier test could silence them.
        KUiMailBox::ResetSessionNotify();
    }
    void TearDown() override
    {
        KUiMailBox::CloseWindow(true);
        UiCloseMessageBox();
        Beat(2);
        UiFixture::TearDown();
    }

    // Wraps the content in a script message for the mail window and beats once, so the window has
    // handled it on return. The length in the head leaves out one byte, while m_nBufferLen counts
    // the content in full.
    static void Say(ByteSpan content)
    {
        const PLAYER_SCRIPTACTION_SYNC head{
            .m_wProtocolLong = static_cast<uint16_t>(sizeof(PLAYER_SCRIPTACTION_SYNC) + content.size() - 1),
            .m_bUIId = UI_MAIL,
            .m_nBufferLen = static_cast<int32_t>(content.size())};
        ByteWriter message;
        message.Write(head).WriteBytes(content);
        Feed(message.Take());
        Beat();
    }
    template <PlainRecord Record>
    static void SayRecord(const Record& record)
    {
        Say(RecordBytes(record));
    }

    static MAIL_UI_ROW Row(int64_t nId, uint32_t dwTime, std::string_view subject = "s", uint8_t byFlags = 0)
    {
        MAIL_UI_ROW row{.nMailId = nId, .dwSendTime = dwTime, .byFlags = byFlags};
        SetField(row.szSubject, subject);
        return row;
    }
    /// A page of a list: its head, then its rows.
    static Bytes Page(const std::vector<MAIL_UI_ROW>& rows, uint8_t byHasMore = 0, uint8_t byAppend = 0,
                      uint32_t dwTotal = 0)
    {
        // A dwTotal of 0 stands for the number of rows given. Tests that split a box over several
        // pages pass the size of the whole box instead.
        ByteWriter page;
        page.Write(MAIL_UI_LIST{.dwTotal = dwTotal ? dwTotal : static_cast<uint32_t>(rows.size()),
                                .byHasMore = byHasMore,
                                .byCount = static_cast<uint8_t>(rows.size()),
                                .byAppend = byAppend});
        for (const MAIL_UI_ROW& row : rows)
            page.Write(row);
        return page.Take();
    }
    /// Mails 1.. n, a minute apart from 1 000 000 on.
    static std::vector<MAIL_UI_ROW> Rows(int n, int nFirst = 1)
    {
        // The time grows with the id, so a higher id is a newer mail: Rows(3) gives mails 1, 2 and
        // 3 at 1000060, 1000120 and 1000180. The window shows them the other way round, 3 at the
        // top.
        std::vector<MAIL_UI_ROW> rows;
        for (int i = nFirst; i < nFirst + n; ++i)
            rows.push_back(Row(i, 1000000 + 60 * i));
        return rows;
    }
    // The item count in the detail and the records behind it are given separately, so a test can
    // let them disagree.
    static Bytes Detail(const MAIL_UI_DETAIL& detail, const std::vector<PostMsgItem>& items = {})
    {
        ByteWriter record;
        record.Write(detail);
        for (const PostMsgItem& item : items)
            record.Write(item);
        return record.Take();
    }
    // An expiry of 0 counts as an item that does not expire; a small minute count such as 1 is
    // long past.
    static PostMsgItem Sword(uint32_t nExpireMn = 0)
    {
        PostMsgItem item;
        item.nLevel = 1;
        item.nCount = 1;
        item.nDurability = 30;
        item.nExpireMn = nExpireMn;
        return item;
    }

    // The open record has to come before the page: opening a hidden window empties it, so rows
    // said first would be lost. A window that is already shown keeps its rows. The reference holds
    // until the window is destroyed; hiding leaves it valid.
    static KUiMailBox& Open(const std::vector<MAIL_UI_ROW>& rows = {})
    {
        SayRecord(MAIL_UI_HDR{mail_ui_cmd_open});
        if (!rows.empty())
            Say(Page(rows));
        EXPECT_NE(KUiMailBox::GetIfVisible(), nullptr);
        return *KUiMailBox::GetSelf();
    }

    static std::vector<int64_t> ShownIds(const KUiMailBox& mail)
    {
        std::vector<int64_t> ids;
        for (int i = 0; i < mail.RowCount(); ++i)
            ids.push_back(mail.Row(i).nMailId);
        return ids;
    }

    /// The mail actions sent since the last call, as (op, id).
    std::vector<std::pair<uint32_t, int64_t>> TakeActions()
    {
        std::vector<std::pair<uint32_t, int64_t>> actions;
        // TakeSent empties the whole queue, so messages of other kinds are thrown away here too. A
        // test that needs them must call TakeSent itself.
        for (const Bytes& message : TakeSent()) {
            const auto command = ByteReader(message).Read<SEND_3DWORD_COMMAND>();
            if (message[0] == c2s_send3dword && command && command->btType == 20) {
                // The command is packed: its fields are copied out before they are bound to anything.
                const uint32_t op = command->dwParam1;
                // The id travels as two 32-bit halves. They are widened before the shift, since
                // shifting a 32-bit value by 32 is undefined: low 7 and high 1 give 4294967303.
                const uint64_t low = command->dwParam2, high = command->dwParam3;
                actions.emplace_back(op, static_cast<int64_t>(low | high << 32));
            }
        }
        return actions;
    }
    std::vector<MAIL_UI_COMPOSE_C2S> TakeComposed()
    {
        // Like TakeActions this uses up the queue, and a compose message of another size is left
        // out, so a wrong size shows up as a missing message.
        std::vector<MAIL_UI_COMPOSE_C2S> composed;
        for (const Bytes& message : TakeSent())
            if (message[0] == c2s_mailcompose && message.size() == sizeof(MAIL_UI_COMPOSE_C2S))
                composed.push_back(*ByteReader(message).Read<MAIL_UI_COMPOSE_C2S>());
        return composed;
    }
    // An empty result means that no message box is showing, which the tests use as "nothing was
    // said".
    static std::string Shown() { return g_UiInformation.IsVisible() ? g_UiInformation.GetInformation() : ""; }
};

TEST_F(MailBox, RecordsThatAreShortOrOfAnotherVersionChangeNothing)
{
    const auto withVersion = [](uint8_t byVer) {
        Bytes record = Page(Rows(1));
        // Byte 1 of a record holds its version. The rest of the page is sound, so the version
        // alone must make the window refuse it.
        record[1] = byVer;
        return record;
    };
    for (const Bytes& record : {withVersion(4), withVersion(6), Bytes{mail_ui_cmd_open}, Bytes(12, 0)}) {
        Say(record);
        // Not even a hidden window may come of these records, unlike the short list below, whose
        // command and version are accepted before its length matters.
        EXPECT_EQ(KUiMailBox::GetSelf(), nullptr) << record.size() << " bytes";
    }
    // A list one byte short makes the window, hidden, and fills nothing.
    Bytes shortList = Page(Rows(1));
    shortList.resize(sizeof(MAIL_UI_LIST) - 1);
    Say(shortList);
    ASSERT_NE(KUiMailBox::GetSelf(), nullptr);
    EXPECT_EQ(KUiMailBox::GetSelf()->RowCount(), 0);
    EXPECT_EQ(KUiMailBox::GetIfVisible(), nullptr);
}

TEST_F(MailBox, ListBeforeAnyOpenFillsAHiddenWindowThatTheOpenShowsAndEmpties)
{
    Bytes page = Page(Rows(2));
    page[12 - 1] = 5; // byCount says 5; the bytes hold 2.
    Say(page);
    ASSERT_NE(KUiMailBox::GetSelf(), nullptr);
    EXPECT_EQ(KUiMailBox::GetIfVisible(), nullptr);
    // The rows are counted by the bytes that arrived, so a byCount that is too large does not make
    // the window read past the page.
    EXPECT_EQ(KUiMailBox::GetSelf()->RowCount(), 2);
    SayRecord(MAIL_UI_HDR{mail_ui_cmd_open});
    EXPECT_NE(KUiMailBox::GetIfVisible(), nullptr);
    EXPECT_EQ(KUiMailBox::GetSelf()->RowCount(), 0);
}

TEST_F(MailBox, ShowsTheTwentyOldestOfTheGatheredPagesNewestFirst)
{
    KUiMailBox& mail = Open();
    std::vector<MAIL_UI_ROW> rows = Rows(25);
    std::ranges::reverse(rows);
    // 14 and 15 sent at once, 14 first to arrive: both sorts keep that order.
    std::swap(rows[10], rows[11]);
    rows[11].dwSendTime = rows[10].dwSendTime;
    Say(Page({rows.begin(), rows.begin() + 18}, 1, 0, 25));
    // The first 18 rows are only gathered. Showing them now would be wrong, because the oldest
    // mails come on the last page.
    EXPECT_EQ(mail.RowCount(), 0) << "more pages are announced";
    Say(Page({rows.begin() + 18, rows.end()}, 0, 1, 25));
    // Of the 25 gathered rows the five newest, 21 to 25, are left out. Mails 14 and 15 share one
    // time, so they stand in their order of arrival, 14 first.
    const std::vector<int64_t> expected{20, 19, 18, 17, 16, 14, 15, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(ShownIds(mail), expected);
    EXPECT_THAT(TakeActions(), IsEmpty()) << "no request for another page";

    // A full window takes only the flags of its rows.
    std::vector<MAIL_UI_ROW> later = Rows(18);
    // Mail 1 is the oldest and so stands last, in row 19 of the twenty. The page of 18 must not
    // shrink the list; it only brings this row its read flag.
    later[0].byFlags = mail_flag_read;
    Say(Page(later, 0, 0, 25));
    EXPECT_EQ(ShownIds(mail), expected);
    EXPECT_EQ(mail.Row(19).byFlags, mail_flag_read);

    // 60 rows over three pages: the list applies when the 50th row comes, whatever the page announces.
    SayRecord(MAIL_UI_HDR{mail_ui_cmd_open});
    // Hiding keeps the object, so the reference stays good; the open record that follows then
    // empties the list.
    KUiMailBox::CloseWindow(false);
    Open();
    Say(Page(Rows(18, 101), 1, 0, 60));
    Say(Page(Rows(18, 119), 1, 1, 60));
    EXPECT_EQ(mail.RowCount(), 0);
    // Two pages make 36 rows; the third brings the 50th as its 14th row, mail 150. The twenty
    // oldest are then 101 to 120, though byHasMore is still 1.
    Say(Page(Rows(18, 137), 1, 1, 60));
    EXPECT_EQ(ShownIds(mail).front(), 120);
    EXPECT_EQ(ShownIds(mail).back(), 101);
}

TEST_F(MailBox, PagesKeepWhatWasReadHereAndLeaveOutWhatWasDeleted)
{
    KUiMailBox& mail = Open(Rows(3));
    mail.OnSelectMail(2); // mail 1, the oldest
    EXPECT_THAT(TakeActions(), ElementsAre(std::pair(1U, int64_t{1})));
    // The detail marks the mail read and brings no items, so the deletion that follows asks
    // nothing.
    SayRecord(MAIL_UI_DETAIL{.nMailId = 1, .byFlags = mail_flag_read});
    mail.OnDelete();
    // Op 3 deletes the mail, and op 9 with id 0 then asks for the list again.
    EXPECT_THAT(TakeActions(), ElementsAre(std::pair(3U, int64_t{1}), std::pair(9U, int64_t{0})));

    // This page still holds mail 1, which was just deleted here and must not return, and names
    // mail 2 twice, of which the later row counts.
    std::vector<MAIL_UI_ROW> again = Rows(3);
    again[1] = Row(2, again[1].dwSendTime, "first");
    again.push_back(Row(2, again[1].dwSendTime, "twice")); // a repeated id rewrites its slot
    Say(Page(again));
    EXPECT_EQ(ShownIds(mail), (std::vector<int64_t>{3, 2}));
    EXPECT_EQ(mail.Row(1).szLine, "twice");

    // Rows open at most once in two seconds. Without these beats the selection would only bring up
    // the wait message.
    Beat(40);
    mail.OnSelectMail(0);
    // The page says unread for mail 3, and no detail has come for it. Selecting it here is enough,
    // and the page must not take that mark away.
    Say(Page(Rows(3)));
    EXPECT_TRUE(mail.Row(0).byFlags & mail_flag_read) << "read in this window, unread by the page";

    // An empty fresh page for a box that is not empty keeps the rows.
    Say(Page({}, 0, 0, 5));
    EXPECT_EQ(mail.RowCount(), 2);
}

TEST_F(MailBox, ARowReadsTheCountOfThingsThatTheLastListGave)
{
    // What the row reads, as the list shows it.
    const auto caption = [](const KUiMailBox& mail, int k) {
        // A row that is missing or has no lines reads "(none)", so a failed check shows which of
        // the two sides was absent rather than an empty string.
        const KWndMessageButton* pRow = mail.m_MailList.FindLabelBtn(k);
        return pRow && !pRow->GetCaptionLines().empty() ? pRow->GetCaptionLines().front() : std::string("(none)");
    };
    MAIL_UI_ROW gift = Row(1, 1000, "gift");
    gift.byItemCount = 1;
    // The gift is the newer of the two, 1000 against 900, and so stands in row 0; its count of 1
    // gives the "[1]" before the subject.
    KUiMailBox& mail = Open({gift, Row(2, 900, "note")});
    ASSERT_EQ(caption(mail, 0), "[1]gift");

    // Taken here, and by a list that goes on counting the thing beside the taken mark: only the row's colour changes.
    mail.OnSelectMail(0);
    Say(Detail({.nMailId = 1, .byFlags = mail_flag_read, .byItemCount = 1}, {Sword()}));
    // Makes sure that there is something to take; without a preview OnTake would not test the
    // caption.
    ASSERT_EQ(mail.PreviewCount(), 1);
    mail.OnTake();
    EXPECT_EQ(caption(mail, 0), "[1]gift");
    gift.byFlags = mail_flag_read | mail_flag_taken;
    Say(Page({gift, Row(2, 900, "note")}));
    EXPECT_EQ(caption(mail, 0), "[1]gift");
    // A list that counts none: the row reads anew.
    gift.byItemCount = 0;
    Say(Page({gift, Row(2, 900, "note")}));
    EXPECT_EQ(caption(mail, 0), "gift");
    EXPECT_EQ(caption(mail, 1), "note");

    // A full window of 20 that only takes the flags and counts of its rows: one emptied elsewhere reads anew.
    SayRecord(MAIL_UI_HDR{mail_ui_cmd_open});
    std::vector<MAIL_UI_ROW> rows = Rows(25);
    // rows[0] is mail 1, the oldest, which ends up in row 19.
    rows[0].byItemCount = 2;
    Say(Page({rows.begin(), rows.begin() + 18}, 1, 0, 25));
    Say(Page({rows.begin() + 18, rows.end()}, 0, 1, 25));
    ASSERT_EQ(mail.RowCount(), 20);
    ASSERT_EQ(caption(mail, 19), "[2]s");
    rows[0].byFlags = mail_flag_read | mail_flag_taken;
    Say(Page({rows.begin(), rows.begin() + 18}, 0, 0, 25));
    EXPECT_EQ(caption(mail, 19), "[2]s");
    rows[0].byItemCount = 0;
    Say(Page({rows.begin(), rows.begin() + 18}, 0, 0, 25));
    EXPECT_EQ(caption(mail, 19), "s");
    // Row 0 is mail 20, which the page of mails 1 to 18 does not name, so it has to read as
    // before.
    EXPECT_EQ(caption(mail, 0), "s");
}

TEST_F(MailBox, AMailDeletedWhileTheBoxIsSentAgainStaysGone)
{
    KUiMailBox& mail = Open();
    const std::vector<MAIL_UI_ROW> rows = Rows(25);
    // Sends a box in two pages cut after 18 rows, or just one of them, so that something can
    // happen in between. The box needs at least 18 rows for the cut.
    const auto sayList = [&](const std::vector<MAIL_UI_ROW>& box, bool bFirstPage, bool bLastPage) {
        const auto split = box.begin() + 18;
        if (bFirstPage)
            Say(Page({box.begin(), split}, 1, 0, static_cast<uint32_t>(box.size())));
        if (bLastPage)
            Say(Page({split, box.end()}, 0, 1, static_cast<uint32_t>(box.size())));
    };
    sayList(rows, true, true);
    ASSERT_EQ(mail.RowCount(), 20);

    // The box comes again, unasked; between its two pages the player deletes mail 2, read and with nothing in it.
    sayList(rows, true, false);
    // Twenty rows run from mail 20 down to mail 1, so row 18 is mail 2.
    mail.OnSelectMail(18);
    SayRecord(MAIL_UI_DETAIL{.nMailId = 2, .byFlags = mail_flag_read});
    mail.OnDelete();
    ASSERT_THAT(TakeActions(),
                ElementsAre(std::pair(1U, int64_t{2}), std::pair(3U, int64_t{2}), std::pair(9U, int64_t{0})));
    // The first page, gathered before the deletion, still holds mail 2. The window must leave it
    // out when this last page completes the list.
    sayList(rows, false, true);
    // The answer to the refresh: the 24 that are left.
    std::vector<MAIL_UI_ROW> left = rows;
    left.erase(left.begin() + 1);
    sayList(left, true, true);

    // With mail 2 gone, the twenty oldest of the remaining 24 are mail 1 and mails 3 to 21.
    std::vector<int64_t> expected{1};
    for (int64_t id = 3; id <= 21; ++id)
        expected.push_back(id);
    std::ranges::reverse(expected);
    EXPECT_EQ(ShownIds(mail), expected);
}

TEST_F(MailBox, CaptionsAndTextsStopAtTheirFields)
{
    MAIL_UI_ROW full = Row(1, 1000);
    // Fills the field to its last byte, leaving no closing zero, so the window has to stop by the
    // field's size. The "[2]" comes on top of the 64 characters.
    std::ranges::fill(full.szSubject, 'A');
    full.byItemCount = 2;
    KUiMailBox& mail = Open({full, Row(2, 900, "next")});
    EXPECT_EQ(mail.Row(0).szLine, "[2]" + std::string(64, 'A'));

    MAIL_UI_DETAIL detail{.nMailId = 1};
    std::ranges::fill(detail.szSubject, 'S');
    std::ranges::fill(detail.szFrom, 'F');
    std::ranges::fill(detail.szBody, 'B');
    Say(Detail(detail));
    // Each field is filled with its own letter, so a text that ran on into the next field would
    // contain a foreign one. Only an upper bound is checked, as the control may show less than the
    // field holds.
    const auto only = [](const std::string& text, char c, size_t nMost) {
        return !text.empty() && text.size() <= nMost && text.find_first_not_of(c) == std::string::npos;
    };
    EXPECT_TRUE(only(mail.m_Subject.GetText(), 'S', 64));
    EXPECT_EQ(mail.m_From.GetText(), std::string(32, 'F'));
    EXPECT_TRUE(only(mail.m_Body.GetOneMessage(0).value_or(""), 'B', 512));
}

TEST_F(MailBox, DetailPlacesPreviewsOnlyForWholeItemRecords)
{
    KUiMailBox& mail = Open(Rows(1));
    // The number of items before any preview. Previews hold display items from this set, and the
    // count must return here whenever the window is hidden, or they would pile up.
    const int nPool = ItemSet.GetCount();
    // The detail takes 632 bytes and an item record 136. At 767 bytes the first item lacks one
    // byte and is not shown, at 768 it is whole, and ten records fill 1992 bytes. The announced
    // count of 31 changes none of this.
    for (const auto& [nBytes, nShown] : {std::pair(632, 0), {767, 0}, {768, 1}, {632 + 10 * 136, 10}}) {
        Bytes record = Detail({.nMailId = 1, .byItemCount = 31}, std::vector<PostMsgItem>(10, Sword()));
        record.resize(static_cast<size_t>(nBytes));
        Say(record);
        EXPECT_EQ(mail.PreviewCount(), nShown) << nBytes;
        SayRecord(MAIL_UI_HDR{mail_ui_cmd_open});
        SayRecord(MAIL_UI_HDR{mail_ui_cmd_open}); // still shown: no reset
        EXPECT_EQ(mail.PreviewCount(), nShown);
        KUiMailBox::CloseWindow(false);
        EXPECT_EQ(ItemSet.GetCount(), nPool) << "the display items go back";
        Open(Rows(1));
    }
    // Preview records add up to 30.
    Say(Detail({.nMailId = 1, .byItemCount = 40}, std::vector<PostMsgItem>(10, Sword())));
    // The detail gives 10 previews and the first record raises them to 24; of the second record's
    // 14 only 6 still fit under 30.
    for (int i = 0; i < 2; ++i) {
        ByteWriter preview;
        preview.Write(MAIL_UI_PREVIEW{.nMailId = 1, .byCount = 14});
        for (int j = 0; j < 14; ++j)
            preview.Write(Sword());
        Say(preview.Take());
    }
    EXPECT_EQ(mail.PreviewCount(), 30);
    KUiMailBox::CloseWindow(false);
    EXPECT_EQ(ItemSet.GetCount(), nPool);
    Open(Rows(1));

    // A second detail of the shown mail adds no previews; a preview record adds them.
    Say(Detail({.nMailId = 1, .byItemCount = 3}, {Sword()}));
    Say(Detail({.nMailId = 1, .byItemCount = 3}, {Sword(), Sword()}));
    EXPECT_EQ(mail.PreviewCount(), 1);
    ByteWriter preview;
    // Announces five items but carries two, so the previews go from 1 to 3.
    preview.Write(MAIL_UI_PREVIEW{.nMailId = 1, .byCount = 5}).Write(Sword()).Write(Sword());
    Say(preview.Take());
    EXPECT_EQ(mail.PreviewCount(), 3);
    ByteWriter other;
    other.Write(MAIL_UI_PREVIEW{.nMailId = 2, .byCount = 1}).Write(Sword());
    Say(other.Take());
    EXPECT_EQ(mail.PreviewCount(), 3) << "another mail's previews";
}

TEST_F(MailBox, AttachmentLineNamesMoneyCoinsAndItemsWithWholeNumbers)
{
    KUiMailBox& mail = Open(Rows(1));
    const uint32_t uLongAgo = 1; // a minute count long past: expired
    // byItems is the count that the detail announces and items the records that it carries; {0, 0,
    // 2, {}} has a count without any records.
    struct Case {
        uint32_t dwMoney, dwCoin;
        uint8_t byItems;
        std::vector<PostMsgItem> items;
        std::string expected;
    };
    // Money that divides by 10000 is named in Van, so 250000 reads 25, while 250500 stays in
    // Luong. Beside coins or items the whole Van are named: 35000 gives 3. The amount 3000000001
    // lies above the signed 32-bit range and must not turn negative. Expired items are counted
    // apart: two good swords, one expired and ten coins read "Mixed 2 1 10".
    const Case cases[] = {
        {250500, 0, 0, {}, "Luong 250500"},
        {250000, 0, 0, {}, "Van 25"},
        {35000, 5, 0, {}, "XuVan 3 5"},
        {0, 7, 0, {}, "Xu 7"},
        {0, 0, 0, {}, "nothing"},
        {3000000001U, 0, 0, {}, "Luong 3000000001"},
        {0, 0, 2, {}, "AttOnly 2"},
        {30000000, 0, 1, {Sword()}, "AttVan 1 3000"},
        {0, 10, 3, {Sword(), Sword(), Sword(uLongAgo)}, "Mixed 2 1 10"},
        {0, 0, 2, {Sword(uLongAgo), Sword(uLongAgo)}, "Vat pham: (da het han)"},
        {20000, 0, 1, {Sword(uLongAgo)}, "AllVan 2"},
        {0, 0, 2, {Sword(), Sword(uLongAgo)}, "Con han: 1, het han: 1"},
    };
    // Each detail gets a new id, because a second detail of the mail already shown adds no
    // previews and the earlier case's items would still count.
    int64_t nId = 10;
    for (const Case& each : cases) {
        Say(Detail({.nMailId = ++nId, .byItemCount = each.byItems, .dwMoney = each.dwMoney, .dwCoin = each.dwCoin},
                   each.items));
        EXPECT_EQ(mail.m_LblAttachInbox.GetText(), each.expected);
    }
    // The taken mark wins over the announced count of one item.
    Say(Detail({.nMailId = ++nId, .byFlags = mail_flag_taken, .byItemCount = 1}, {}));
    EXPECT_EQ(mail.m_LblAttachInbox.GetText(), "taken");

    // The text of all-expired items, when there is one, is a format like the rest.
    std::string texts(kTexts);
    const std::string_view empty = "AttachAllExpired=\n";
    // The doubled percent sign tells whether the text goes through formatting: it must come out as
    // one.
    texts.replace(texts.find(empty), empty.size(), "AttachAllExpired=100%% gone\n");
    m_store.Put(R"(\Ui\Ui3\MailBox.ini)", texts);
    KUiMailBox::LoadScheme(g_UiBase.GetCurSchemePath());
    Say(Detail({.nMailId = ++nId, .byItemCount = 1}, {Sword(uLongAgo)}));
    EXPECT_EQ(mail.m_LblAttachInbox.GetText(), "100% gone");
    // Both the stored file and the loaded texts are put back, since LoadScheme is static and what
    // it read could outlast this window.
    m_store.Put(R"(\Ui\Ui3\MailBox.ini)", kTexts);
    KUiMailBox::LoadScheme(g_UiBase.GetCurSchemePath());
}

TEST_F(MailBox, TypedMoneyIsDigitsUpTo200000UnitsOfTenThousand)
{
    // Covers the largest amount allowed, 200000 units of 10000, which is 2000000000 and still fits
    // a signed 32-bit number. The refusals below therefore come from the typed text and not from a
    // lack of money.
    FeedRecord(PLAYER_MONEY_SYNC{.m_nMoney1 = 2000000000});
    KUiMailBox& mail = Open(Rows(1));
    mail.WndProc(WND_N_BUTTON_CLICK, ToParam(&mail.m_BtnCompose), 0, 0);
    ASSERT_TRUE(KUiMailBox::IsComposeMode());
    mail.m_EditTo.SetText("Friend");
    // An empty shown means that the send is accepted with uSent as its money; otherwise shown is
    // the message of the refusal.
    struct Case {
        std::string_view typed;
        std::string_view shown;
        uint32_t uSent;
    };
    // Spaces around the number are ignored, so " 50 " sends 500000, and an empty field sends no
    // money. Seven digits above the limit are "over", but the eight digits of 20000011 already
    // count as "invalid", as do signs, commas and letters.
    for (const Case& each : {Case{"200000", "", 2000000000U},
                             {" 50 ", "", 500000},
                             {"", "", 0},
                             {"0", "", 0},
                             {"200001", "over", 0},
                             {"2000001", "over", 0},
                             {"20000011", "invalid", 0},
                             {"12a", "invalid", 0},
                             {"1,0", "invalid", 0},
                             {"-5", "invalid", 0}}) {
        SCOPED_TRACE(each.typed);
        TakeSent();
        mail.m_EditMoney.SetText(each.typed);
        mail.DoSend();
        EXPECT_EQ(Shown(), each.shown);
        if (!each.shown.empty()) {
            EXPECT_FALSE(mail.IsSending());
            UiCloseMessageBox();
            continue;
        }
        ASSERT_TRUE(mail.IsSending());
        // The form holds the message back for 2.5 seconds: after 40 beats nothing has left, after
        // 12 more exactly one message has.
        Beat(40);
        EXPECT_THAT(TakeComposed(), IsEmpty()) << "not before 2.5 s";
        Beat(12);
        const std::vector<MAIL_UI_COMPOSE_C2S> sent = TakeComposed();
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_EQ(uint32_t{sent[0].dwMoney}, each.uSent);
        // The failure answer ends the sending state; without it the next case could not send from
        // the same form.
        SayRecord(MAIL_UI_SENT{.wResult = mail_err_notfound});
        EXPECT_FALSE(mail.IsSending());
        EXPECT_TRUE(mail.IsComposing()) << "a failed send leaves the form";
        EXPECT_EQ(Shown(), "") << "and says nothing";
    }
    // The money field still holds "-5" from the last case, so this answer and the one below also
    // show that the recipient is checked before the money.
    mail.m_EditTo.SetText(" ");
    mail.DoSend();
    EXPECT_EQ(Shown(), "need recipient");
    UiCloseMessageBox();
    KUiPlayerBaseInfo me;
    g_pCoreShell->GetGameData(GDI_PLAYER_BASE_INFO, ParamOf(me), 0);
    // An empty own name would bring up "need recipient" and hide the check for mail to oneself.
    ASSERT_FALSE(FieldText(me.Name).empty());
    mail.m_EditTo.SetText(FieldText(me.Name));
    mail.DoSend();
    EXPECT_EQ(Shown(), "no self");
}

TEST_F(MailBox, SendWaitsAndIsDroppedWhenTheFormIsLeft)
{
    KUiMailBox& mail = Open(Rows(1));
    mail.WndProc(WND_N_BUTTON_CLICK, ToParam(&mail.m_BtnCompose), 0, 0);
    mail.m_EditTo.SetText("Friend");
    mail.DoSend();
    // The second call falls into the wait of the first. Hiding the window after 20 beats, before
    // the wait is over, must drop the message, and 60 more beats prove that it does not leave
    // late.
    mail.DoSend();
    Beat(20);
    KUiMailBox::CloseWindow(false);
    Beat(60);
    EXPECT_THAT(TakeComposed(), IsEmpty());
    EXPECT_FALSE(KUiMailBox::IsComposeMode());

    // The Close button destroys without a close action; hiding sends one.
    Open();
    TakeSent();
    KUiMailBox::CloseWindow(false);
    // Op 5 tells the server that the box was closed; it carries no mail id.
    EXPECT_THAT(TakeActions(), ElementsAre(std::pair(5U, int64_t{0})));
    Open();
    TakeSent();
    KUiMailBox::GetSelf()->WndProc(WND_N_BUTTON_CLICK, ToParam(&KUiMailBox::GetSelf()->m_BtnClose), 0, 0);
    EXPECT_EQ(KUiMailBox::GetSelf(), nullptr);
    EXPECT_THAT(TakeActions(), IsEmpty());
}

TEST_F(MailBox, NoticesOfAFullBoxAndOfUnreadMailComeOnceInALogin)
{
    KUiNotify::CloseWindow(true);
    Beat();
    // Counted with the notice window closed, so the same baseline serves again after the second
    // closing below.
    const int nBefore = KUiNotify::GetNotifyCount();
    SayRecord(MAIL_UI_NOTIFY{.dwTotal = 20});
    SayRecord(MAIL_UI_NOTIFY{.dwTotal = 21});
    SayRecord(MAIL_UI_NOTIFY{.dwTotal = 21});
    // A box of 20 is full. Three such records in one login give a single notice, even though the
    // total changes from 20 to 21.
    EXPECT_EQ(KUiNotify::GetNotifyCount(), nBefore + 1);
    SayRecord(MAIL_UI_NOTIFY{.dwUnread = 3, .dwTotal = 5});
    SayRecord(MAIL_UI_NOTIFY{.dwUnread = 2, .dwTotal = 5});
    // The first unread count gives the second notice of this login; the later, smaller count
    // neither lowers the number nor gives another.
    EXPECT_EQ(KUiMailBox::GetNewMailCount(), 3) << "never lowered";
    EXPECT_EQ(KUiNotify::GetNotifyCount(), nBefore + 2);
    SayRecord(MAIL_UI_NOTIFY{.dwUnread = 4, .dwTotal = 6, .byNewMail = 1, .szSubject = "a"});
    SayRecord(MAIL_UI_NOTIFY{.dwUnread = 5, .dwTotal = 7, .byNewMail = 1, .szSubject = "b"});
    EXPECT_EQ(KUiMailBox::GetNewMailCount(), 5);
    // Records with byNewMail set are not held to once in a login: both add a notice, which makes
    // four.
    EXPECT_EQ(KUiNotify::GetNotifyCount(), nBefore + 4);
    KUiNotify::CloseWindow(true);
    Beat();
    KUiMailBox::ResetSessionNotify();
    SayRecord(MAIL_UI_NOTIFY{.dwTotal = 21});
    EXPECT_EQ(KUiNotify::GetNotifyCount(), nBefore + 1) << "again after a new login";
    Open();
    EXPECT_EQ(KUiMailBox::GetNewMailCount(), 0);
}

TEST_F(MailBox, ComposeRequestTurnsTheNextOpenIntoAForm)
{
    KUiMailBox& mail = Open(Rows(2));
    SayRecord(MAIL_UI_HDR{mail_ui_cmd_open});
    EXPECT_EQ(mail.RowCount(), 2) << "an open record leaves a shown inbox";
    TakeSent();
    KUiMailBox::RequestComposeTo(std::string(40, 'n').c_str());
    // The same record that left the shown inbox alone a moment ago now turns it into the form,
    // empties the list and sends op 6, because a recipient is waiting.
    SayRecord(MAIL_UI_HDR{mail_ui_cmd_open});
    EXPECT_TRUE(KUiMailBox::IsComposeMode());
    // Forty characters are cut to 31 for the recipient field.
    EXPECT_EQ(mail.m_EditTo.GetText(), std::string(31, 'n'));
    EXPECT_EQ(mail.RowCount(), 0);
    EXPECT_THAT(TakeActions(), ElementsAre(std::pair(6U, int64_t{0})));
}

TEST_F(MailBox, InteractionMenuMailsThePlayerItShows)
{
    UiPlayer_Interract* pMenu = UiPlayer_Interract::OpenWindow(false);
    ASSERT_NE(pMenu, nullptr);
    KUiPlayerItem target;
    SetField(target.Name, "Neighbour");
    pMenu->ProcessPeople(target, kActMail);
    const std::vector<Bytes> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1U);
    // The menu does not open the form itself. It sends the same message as the mail button of the
    // toolbar and keeps the name until the server's open record arrives.
    EXPECT_EQ(sent[0], Join(Bytes{106, 14}, Bytes(32, 0)));
    KUiMailBox& mail = Open();
    EXPECT_TRUE(KUiMailBox::IsComposeMode());
    EXPECT_EQ(mail.m_EditTo.GetText(), "Neighbour");
    UiPlayer_Interract::CloseWindow(true);
}

TEST_F(MailBox, RowsOpenAtMostOnceInTwoSeconds)
{
    // An id above 32 bits, 4294967303, proves that both halves are sent; with the low half alone
    // the action would name mail 7.
    const int64_t nBig = (int64_t{1} << 32) + 7;
    KUiMailBox& mail = Open({Row(nBig, 2000), Row(5, 1000)});
    mail.OnSelectMail(0);
    // A repeat on the same row is swallowed without a word, while another row within the two
    // seconds brings up "wait" and sends nothing.
    mail.OnSelectMail(0); // the same tap's second message
    EXPECT_THAT(TakeActions(), ElementsAre(std::pair(1U, nBig)));
    mail.OnSelectMail(1);
    EXPECT_EQ(Shown(), "wait");
    UiCloseMessageBox();
    Beat(40);
    mail.OnSelectMail(1);
    EXPECT_THAT(TakeActions(), ElementsAre(std::pair(1U, int64_t{5})));
    // Both rows were selected and so count as read, although no detail has come for either.
    EXPECT_EQ(mail.m_Status.GetText(), "unread 0 of 2");
}

TEST_F(MailBox, DeleteAsksWheneverSomethingCouldBeLost)
{
    KUiMailBox& mail = Open(Rows(2));
    // No read flag is set, so the mail counts as unread and deleting it asks first, even with
    // nothing attached.
    Say(Detail({.nMailId = 2, .byItemCount = 0}));
    mail.OnDelete();
    EXPECT_EQ(Shown(), "sure?") << "unread";
    // This result is the answer that keeps the mail; it must stay on show and in the list.
    mail.WndProc(WND_N_DIALOG_RESULT, 1, 1, 0);
    EXPECT_EQ(mail.ShownMailId(), 2) << "kept";
    UiCloseMessageBox();
    TakeSent();
    // Read and with its two items already taken, the mail has nothing left to lose, so it goes
    // without a question despite the count.
    Say(Detail({.nMailId = 2, .byFlags = mail_flag_read | mail_flag_taken, .byItemCount = 2}));
    mail.OnDelete();
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(mail.ShownMailId(), 0);
    EXPECT_EQ(ShownIds(mail), (std::vector<int64_t>{1}));
    EXPECT_THAT(TakeActions(), ElementsAre(std::pair(3U, int64_t{2}), std::pair(9U, int64_t{0})));
}

TEST_F(MailBox, HudButtonBlinksWhileNewMailWaitsAndHidesAShownBox)
{
    KWndButton* pButton = nullptr;
    for (const auto& button : KUiToolsControlBar::GetSelf()->GetButtons())
        if (button.szTitle == "Tool_Player_Mail")
            pButton = dynamic_cast<KWndButton*>(button.m_pButton.Get());
    ASSERT_NE(pButton, nullptr);
    const int nFrame = pButton->GetFrame();
    // With no new mail waiting, an update must leave the frame alone; this sets the later change
    // down to the notice.
    pButton->UpdateData();
    EXPECT_EQ(pButton->GetFrame(), nFrame);
    SayRecord(MAIL_UI_NOTIFY{.dwUnread = 1, .dwTotal = 1, .byNewMail = 1});
    pButton->UpdateData();
    EXPECT_NE(pButton->GetFrame(), nFrame) << "blinks";

    TakeSent();
    Tap(*pButton);
    const std::vector<Bytes> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1U);
    // Tapping with no box shown only sends the request; the window appears when the server's open
    // record comes.
    EXPECT_EQ(sent[0], Join(Bytes{106, 14}, Bytes(32, 0)));
    Open(Rows(1));
    Tap(*pButton);
    EXPECT_EQ(KUiMailBox::GetIfVisible(), nullptr);
    // With the box shown, the same button hides it and sends the close action instead of a new
    // request.
    EXPECT_THAT(TakeActions(), ElementsAre(std::pair(5U, int64_t{0})));
}

TEST_F(MailBox, BagItemsGoIntoTheFormAndComeBackToTheBag)
{
    constexpr uint32_t uServerId = 4242;
    // m_btY is left at 0, so the item lies in column 2 of the first row, where the grid is asked
    // for it below.
    FeedRecord(ITEM_SYNC{.m_ID = uServerId,
                         .m_Detail = 3,
                         .m_Series = series_num,
                         .m_Level = 1,
                         .m_btPlace = pos_equiproom,
                         .m_btX = 2,
                         .m_Count = 1,
                         .m_Durability = 30});
    KUiMailBox& mail = Open(Rows(1));
    mail.WndProc(WND_N_BUTTON_CLICK, ToParam(&mail.m_BtnCompose), 0, 0);
    ASSERT_NE(KUiItem::GetIfVisible(), nullptr) << "the form opens the bag";
    KUiDraggedObject ring;
    KWndObjectMatrix& grid = KUiItem::GetSelf()->GetItemBox();
    ASSERT_TRUE(grid.GetObject(ring, 2, 0));
    TakeSent();
    KUiItem::GetSelf()->WndProc(WND_N_OBJECT_ACTIVATE, ToParam(&ring), static_cast<intptr_t>(ToParam(&grid)), 0);
    // The message names the item by its server id and the place it should go to. The id of the
    // dragged object, ring.uId, is the client's own and must not be sent.
    EXPECT_THAT(TakeSent(), ElementsAre(Join(Bytes{82, 10}, Le32(uServerId), Le32(pos_mail))));

    // The item popup of a bag item puts it in; that of an attachment takes it out and empties its box.
    host::Node panel;
    panel.SetContentSize({300, 400});
    // Opens the popup for the ring and taps its main button. The container decides what that
    // button does: from the bag it puts the item into the mail, from the mail it takes it back.
    const auto popupMain = [&](int nContainer) {
        KUiButtonDesc::OpenWindow(KUiToolsControlBar::GetSelf(), ring, nContainer);
        KUiButtonDesc::DragPostion(&panel, 100, 100, true);
        Tap(KUiButtonDesc::GetIfVisible()->m_pDescBtn[KUiButtonDesc::kMain]);
    };
    popupMain(UOC_ITEM_TAKE_WITH);
    EXPECT_THAT(TakeSent(), ElementsAre(Join(Bytes{82, 10}, Le32(uServerId), Le32(pos_mail))));
    // The box is filled by hand, because no server answers the move here. Boxes 3 and 7 rather
    // than the first show that the right one is found and emptied.
    mail.m_AttachBox[3].HoldObject(CGOG_ITEM, ring.uId);
    popupMain(UOC_MAIL);
    EXPECT_THAT(TakeSent(), ElementsAre(Join(Bytes{82, 10}, Le32(uServerId), Le32(pos_equiproom))));
    KUiDraggedObject held;
    EXPECT_FALSE(mail.m_AttachBox[3].GetObject(held));

    // Back, by a double tap on its box: the box empties at once.
    mail.m_AttachBox[7].HoldObject(CGOG_ITEM, ring.uId);
    ASSERT_TRUE(mail.m_AttachBox[7].GetObject(held));
    mail.WndProc(WND_N_OBJECT_ACTIVATE, ToParam(&held), static_cast<intptr_t>(ToParam(&mail.m_AttachBox[7])), 0);
    EXPECT_THAT(TakeSent(), ElementsAre(Join(Bytes{82, 10}, Le32(uServerId), Le32(pos_equiproom))));
    EXPECT_FALSE(mail.m_AttachBox[7].GetObject(held));
    // Emptying takes out the item alone; the box has to stay visible for the next one.
    EXPECT_TRUE(mail.m_AttachBox[7].IsVisible());
}

} // namespace

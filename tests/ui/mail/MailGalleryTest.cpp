// The mailbox with the sample's texts, a page of mails and one opened, and the compose form, on every screen.
#include "base/container/ByteWriter.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/shell/MailRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "testbed/server/SamplePost.h"
#include "tests/support/ui/Screens.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/mail/KUiMailBox.h"
#include "widgets/list/KWndMessageButton.h"

#include <set>

namespace {

// Drives the mailbox by feeding script-action messages, the way the server would, and reads the
// window afterwards. Say wraps a mail record, and the tests send an open command, then a page of
// rows, then the detail of a selected mail. That order matters, as the page and the detail are
// meant for a mailbox that is already open.
class MailGallery : public OnScreens<UiFixture> {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        Beat(10);
    }
    // The mailbox and any message box are closed while the game is still up, and two beats pass
    // before the base fixture takes everything down.
    void TearDown() override
    {
        KUiMailBox::CloseWindow(true);
        UiCloseMessageBox();
        Beat(2);
        UiFixture::TearDown();
    }

    // Packs one mail record into a script-action message for the mail window, feeds it and lets
    // one beat pass, so a caller can look at the result straight away.
    static void Say(ByteSpan content)
    {
        // The two lengths differ: m_nBufferLen counts the content alone, while m_wProtocolLong
        // counts head and content less one byte. Ten bytes of content give 10 and sizeof(head) +
        // 9.
        const PLAYER_SCRIPTACTION_SYNC head{
            .m_wProtocolLong = static_cast<uint16_t>(sizeof(PLAYER_SCRIPTACTION_SYNC) + content.size() - 1),
            .m_bUIId = UI_MAIL,
            .m_nBufferLen = static_cast<int32_t>(content.size())};
        ByteWriter message;
        message.Write(head).WriteBytes(content);
        Feed(message.Take());
        Beat();
    }
};
GALLERY_ON_SCREENS(MailGallery);

TEST_P(MailGallery, TheInboxAMailAndTheComposeForm)
{
    Say(RecordBytes(MAIL_UI_HDR{mail_ui_cmd_open}));
    const char* const senders[] = {"Hệ thống"_tcvn, "Lan", "Tiểu Long Nữ"_tcvn};
    const char* const subjects[] = {"Quà đăng nhập"_tcvn, "Trả lại vật phẩm"_tcvn, "Hẹn đi săn heo"_tcvn};
    ByteWriter page;
    page.Write(MAIL_UI_LIST{.dwTotal = 6, .byCount = 6});
    for (int i = 0; i < 6; ++i) {
        // The index varies the rows: odd ones are read, and the item count cycles through 0, 1 and
        // 2. For i = 4 that is mail 5, unread, with one item, sent 14400 after the first.
        MAIL_UI_ROW row{.nMailId = i + 1,
                        .dwSendTime = 1798700000u + 3600u * static_cast<uint32_t>(i),
                        .byFlags = static_cast<uint8_t>(i % 2 ? mail_flag_read : 0),
                        .byItemCount = static_cast<uint8_t>(i % 3)};
        SetField(row.szFrom, senders[i % 3]);
        SetField(row.szSubject, subjects[i % 3]);
        page.Write(row);
    }
    Say(page.Take());
    KUiMailBox* pMail = KUiMailBox::GetIfVisible();
    ASSERT_NE(pMail, nullptr);
    pMail->OnSelectMail(0);
    // This repeats the last row of the page: i = 5 gives id 6, the read flag, and sender and
    // subject 5 % 3 = 2. Keep the two in step when the page changes.
    MAIL_UI_DETAIL detail{.nMailId = 6, .byFlags = mail_flag_read, .dwMoney = 50000, .dwExpireTime = 1799300000u};
    SetField(detail.szFrom, senders[2]);
    SetField(detail.szSubject, subjects[2]);
    SetField(detail.szBody, "Sáng mai ra cổng làng, mang theo năm bình thuốc đỏ nhé."_tcvn);
    Say(RecordBytes(detail));
    // The body is the sender's own.
    ShootWindow(Named("mail_read"), pMail, {.cut = {"Body"}});
    // The window is shown again after the shot, so that the click reaches a visible mailbox.
    pMail->Show();
    // The button's address travels as an integer, so it is first cast to KWndWindow*. Casting
    // straight from the button's own type could give another address if the base does not sit at
    // its start.
    pMail->WndProc(WND_N_BUTTON_CLICK, reinterpret_cast<uintptr_t>(static_cast<KWndWindow*>(&pMail->m_BtnCompose)), 0,
                   0);
    Beat(2);
    ShootWindow(Named("mail_compose"), pMail);
}

// Feeds two pages through the same lambdas, first with the scheme's font and then with the
// fallback, and measures the caption nodes as well as reading their text.
TEST_P(MailGallery, ALongTitleIsCutWithinItsRow)
{
    Say(RecordBytes(MAIL_UI_HDR{mail_ui_cmd_open}));
    std::vector<std::string> subjects = {"Chào mừng đến giang hồ, hãy đọc kỹ thư này trước khi lên đường"_tcvn,
                                         "Thông báo bảo trì máy chủ và phần thưởng đền bù cho mọi người"_tcvn,
                                         "Hẹn đi săn heo"_tcvn};
    int nFirstId = 1;
    // Subjects and first id are captured by reference, so a later call sends whatever they hold by
    // then: ids 1 to 3 the first time, 11 to 13 the second.
    const auto sayPage = [&subjects, &nFirstId, this] {
        ByteWriter page;
        page.Write(MAIL_UI_LIST{.dwTotal = 3, .byCount = 3});
        for (int i = 0; i < 3; ++i) {
            // Only the middle mail carries items, so rows with and without them are both measured.
            MAIL_UI_ROW row{.nMailId = nFirstId + i,
                            .dwSendTime = 1798700000u + 3600u * static_cast<uint32_t>(i),
                            .byItemCount = static_cast<uint8_t>(i == 1 ? 2 : 0)};
            SetField(row.szFrom, "Hệ thống"_tcvn);
            SetField(row.szSubject, subjects[static_cast<size_t>(i)].c_str());
            page.Write(row);
        }
        Say(page.Take());
    };
    const auto expectRowsWithin = [&](KUiMailBox& mail, std::string_view when) {
        for (int i = 0; i < 3; ++i) {
            const KWndMessageButton* pRow = mail.m_MailList.FindLabelBtn(i);
            // A failed ASSERT leaves only this lambda; the test itself goes on with its next
            // statement.
            ASSERT_NE(pRow, nullptr) << when << " " << i;
            // Child positions are relative to the row, so its width is the right edge that x plus
            // width may not pass.
            const float fRight = pRow->GetContentSize().width;
            for (const host::Node* pChild : pRow->GetChildren()) {
                if (pChild->GetName() != "MsgText" && pChild->GetName() != "MsgText2")
                    continue;
                EXPECT_LE(pChild->GetPosition().x + pChild->GetContentSize().width, fRight)
                    << when << " row " << i << " " << pChild->GetName();
            }
        }
        // The short title stays whole; the long ones end in the mark of a cut.
        EXPECT_EQ(mail.m_MailList.FindLabelBtn(0)->GetCaptionLines().at(0), subjects[2]) << when;
        for (int i = 1; i < 3; ++i)
            EXPECT_TRUE(mail.m_MailList.FindLabelBtn(i)->GetCaptionLines().at(0).ends_with("..")) << when << " " << i;
    };
    sayPage();
    KUiMailBox* pMail = KUiMailBox::GetIfVisible();
    ASSERT_NE(pMail, nullptr);
    // Titles are the senders' own.
    ShootWindow(Named("mail_long_title"), pMail, {.cut = {"MailList"}});
    expectRowsWithin(*pMail, "as the scheme sizes it");

    // A list whose scheme gives too small a font draws its labels at the fallback size, and cuts them to that size:
    // capitals are wider than the letters' guess there.
    pMail->m_MailList.m_nFontSize = 0;
    // Only the first two subjects change. The third stays short, because the lambda expects the
    // top row to show it whole.
    subjects[0] = std::string(60, 'M');
    subjects[1] = std::string(60, 'W');
    nFirstId = 11;
    sayPage();
    expectRowsWithin(*pMail, "at the fallback size");
}

// Lists the sample's welcome letters, then opens each in turn and searches the whole window for
// words cut in two by a line break.
TEST_P(MailGallery, TheSamplesLettersOfWelcomeBreakAtBlanks)
{
    Say(RecordBytes(MAIL_UI_HDR{mail_ui_cmd_open}));
    ByteWriter page;
    // The count is written by hand while the rows come from kWelcome, so adding or removing a
    // letter means changing both numbers here.
    page.Write(MAIL_UI_LIST{.dwTotal = 2, .byCount = 2});
    int nId = 0;
    for (const auto& letter : testbed::SamplePost::kWelcome) {
        MAIL_UI_ROW row{.nMailId = ++nId, .dwSendTime = 1798700000u};
        SetField(row.szFrom, letter.from);
        SetField(row.szSubject, letter.subject);
        page.Write(row);
    }
    Say(page.Take());
    KUiMailBox* pMail = KUiMailBox::GetIfVisible();
    ASSERT_NE(pMail, nullptr);
    std::set<std::string> faults;
    nId = 0;
    for (const auto& letter : testbed::SamplePost::kWelcome) {
        pMail->OnSelectMail(nId);
        MAIL_UI_DETAIL detail{.nMailId = ++nId, .dwExpireTime = 1799300000u};
        SetField(detail.szFrom, letter.from);
        SetField(detail.szSubject, letter.subject);
        SetField(detail.szBody, letter.body);
        Say(RecordBytes(detail));
        for (const LayoutFault& fault : FindCutWords(*pMail)) {
            // insert reports true only for a text not yet in the set, so a fault that shows again
            // with another letter is reported once.
            if (faults.insert(fault.text).second)
                ADD_FAILURE() << fault.text;
        }
    }
}

} // namespace

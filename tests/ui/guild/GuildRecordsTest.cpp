// What the guild windows make of the raw messages that the server sends them, and of the texts that players type.
#include "base/container/ByteWriter.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "net/protocol/TongInfoRecords.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/guild/TongText.h"
#include "ui/guild/TongWire.h"

namespace {

using GuildRecords = UiFixture;

// Builds raw guild messages byte by byte and gives them to the manager's arrival functions and to
// the readers, whole, cut short or with a false length. TongMessage puts the head and the length
// around a body, while WeekGoal fills in a record that has its own head. The tests count on the
// builders' exact sizes and numbers, so a change to a builder has to be followed through to the
// expected values. The last tests need no window and check how money, fees, typed amounts and
// templates are worked out.
Bytes TongMessage(uint8_t btMsgId, const Bytes& body)
{
    ByteWriter message;
    message.Write(S2C_TONG_HEAD{.m_btMsgId = btMsgId}).WriteBytes(body);
    // The length sits at byte 1 and leaves out the leading byte, so a message of 55 bytes states
    // 54. It is patched in afterwards because the size is known only once the body is written.
    message.Patch(1, static_cast<uint16_t>(message.Size() - 1));
    return message.Take();
}

Bytes RecordList(uint8_t btKind)
{
    ByteWriter body;
    // The last field is the number of entries, which has to match the loop below.
    body.Write(btKind).Write(int32_t{7}).Write(uint8_t{0}).Write(uint8_t{0}).Write(uint16_t{2});
    for (int i = 0; i < 2; ++i) {
        if (btKind == 4) {
            // Kind 4 lists applicants. The final byte is the length of the name that follows:
            // "Ngu0!" takes 3 + 1 + 1 = 5 bytes.
            body.Write(uint64_t{1000u + i}).Write(uint8_t{40}).Write(uint8_t{1}).Write(uint8_t{5});
            body.WriteBytes(AsBytes("Ngu" + std::to_string(i) + "!"));
        } else {
            body.Write(VTRecordInfo{.btType = 1,
                                    .btDay = 2,
                                    .btMon = 3,
                                    .btYear = 26,
                                    .wContVal = uint16_t(i),
                                    .wStringLen1 = 4,
                                    .wStringLen2 = 3});
            // Both strings follow without a gap or an ending zero; the lengths 4 and 3 split them
            // into "Mot1" and "Hai".
            body.WriteBytes(AsBytes("Mot1Hai"));
        }
    }
    return TongMessage(s2c_tong_records, body.Take());
}

Bytes Boards()
{
    ByteWriter body;
    // The closing 2 is the number of boards in the loop. Each board is followed by its text, whose
    // 6 bytes btMsgLen states.
    body.Write(uint8_t{0}).Write(uint16_t{3}).Write(uint8_t{2});
    for (int i = 0; i < 2; ++i) {
        VTRecruitInfoSync board{.nCost = 5000000,
                                .dwDate = 3000,
                                .btRefuseLevel = 10,
                                .TrendSel = 9,
                                .btActSel1 = 3,
                                .btActSel2 = 3,
                                .btActSel4 = 5,
                                .btLevel = 2,
                                .wMemNum = 30,
                                .btMsgLen = 6};
        // Filled to the last byte with no ending zero, so a reader must stop at the field's size.
        std::ranges::fill(board.szTong, 'T');
        body.Write(board).WriteBytes(AsBytes("Chao!!"));
    }
    return TongMessage(s2c_tong_recruit_list, body.Take());
}

Bytes Found()
{
    ByteWriter body;
    body.Write(uint8_t{3});
    for (int i = 0; i < 3; ++i) {
        VTMemInfomation member{};
        std::ranges::fill(member.szName, 'N');
        std::ranges::fill(member.szTitle, 'T');
        body.Write(member);
    }
    return TongMessage(s2c_tong_found_member, body.Take());
}

Bytes WeekGoal()
{
    VTWeekGoalInfo goal{};
    // Follows the same length rule as TongMessage, which is not used here because the head is part
    // of the record.
    goal.head = {.m_wLength = sizeof goal - 1, .m_btMsgId = s2c_tong_week_goal};
    goal.btGoalType = 200; // Beyond the table of names.
    goal.nTongNeed = 10;
    goal.btPrevGoalType = 6;
    goal.nPrevTongNeed = 5;
    return ByteWriter().Write(goal).Take();
}

Bytes WorkshopHead()
{
    return TongMessage(
        s2c_tong_workshop_head,
        ByteWriter().Write(uint8_t{3}).Write(uint8_t{7}).Write(uint8_t{5}).Write(uint32_t{90000}).Take());
}

Bytes OneWorkshop()
{
    // None of the four bytes before the name states its 6 letters, so only the end of the message
    // bounds it.
    return TongMessage(s2c_tong_one_workshop, ByteWriter()
                                                  .Write(uint8_t{2})
                                                  .Write(uint8_t{1})
                                                  .Write(uint8_t{4})
                                                  .Write(uint8_t{1})
                                                  .WriteBytes(AsBytes("Lo ren"))
                                                  .Take());
}

TEST_F(GuildRecords, EveryRawMessageCutAtEveryLengthOrOverstatedIsHarmless)
{
    EnterGame();
    // Opened before the messages arrive, so that they meet a window with pages to fill.
    KUiTongManager::OpenWindow(0);
    Beat();
    using Entry = void (*)(const void*, intptr_t);
    const std::pair<Bytes, Entry> messages[] = {
        {RecordList(1), KUiTongManager::GetRecResult},        {RecordList(3), KUiTongManager::GetRecResult},
        {RecordList(4), KUiTongManager::GetRecResult},        {Boards(), KUiTongManager::RecruitListArrive},
        {Found(), KUiTongManager::FoundMemberResult},         {WeekGoal(), KUiTongManager::WeekGoalInfoArrive},
        {WorkshopHead(), KUiTongManager::WorkShopHeadArrive}, {OneWorkshop(), KUiTongManager::OneWorkShopArrive}};
    for (const auto& [message, arrive] : messages) {
        // Runs from no bytes at all to the whole message, so a cut falls at every place inside the
        // fields, counts and strings.
        for (size_t n = 0; n <= message.size(); ++n) {
            // A copy of exactly that size, so that a read beyond it is caught.
            const auto cut = std::make_unique<uint8_t[]>(n ? n : 1);
            std::copy_n(message.begin(), n, cut.get());
            arrive(cut.get(), static_cast<intptr_t>(n));
            // Bytes 1 and 2 hold the length, so the copy must be long enough to have them. Set to
            // 0xFF, they claim 65535 bytes.
            if (n > 3) {
                cut[1] = cut[2] = 0xFF; // The message claims far more than came.
                arrive(cut.get(), static_cast<intptr_t>(n));
            }
        }
    }
    // Getting here with the window alive is the result; what the pages made of the damaged
    // messages is not checked.
    ASSERT_NE(KUiTongManager::GetSelf(), nullptr);
}

// A notice's amount is what its guild paid to put it up, and reads as such, with its unit.
TEST_F(GuildRecords, ABoardTellsWhatItsGuildPaidForTheNotice)
{
    EnterGame();
    KUiTongManager* pManager = KUiTongManager::OpenWindow(0);
    Beat();
    const Bytes boards = Boards();
    KUiTongManager::RecruitListArrive(boards.data(), static_cast<intptr_t>(boards.size()));
    // Level, members and cost come from Boards. The cost is written in full, where FormatTongMoney
    // would shorten it to 500 vạn.
    EXPECT_EQ(pManager->m_OtherRecruitPad.m_Boards[0].m_TInfo.GetText(),
              "Cấp 2, 30 thành viên, phí đăng 5000000 lượng"_tcvn);
}

TEST_F(GuildRecords, ListsStopAtTheFirstEntryThatDoesNotFit)
{
    const Bytes records = RecordList(1);
    const auto whole = ReadTongRecordList(TongMessageBytes(records.data(), std::ssize(records)));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->records.size(), 2u);
    // One byte less cuts the last string of the second entry. That entry is dropped and the first
    // stays, although the count still says 2.
    const auto cut = ReadTongRecordList(TongMessageBytes(records.data(), std::ssize(records) - 1));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->records.size(), 1u);
    // Twelve bytes end before the first entry. Such a message is refused outright, which a caller
    // can tell from a list with no entries.
    EXPECT_FALSE(ReadTongRecordList(TongMessageBytes(records.data(), 12)));

    const Bytes applicants = RecordList(4);
    const auto list = ReadTongRecordList(TongMessageBytes(applicants.data(), std::ssize(applicants)));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->applicants.size(), 2u);
    EXPECT_EQ(list->applicants[1].name, "Ngu1!");
    EXPECT_EQ(static_cast<uint32_t>(list->applicants[1].id), 1001u);

    const Bytes found = Found();
    // The missing byte belongs to the third member, so two of the three remain.
    const auto members = ReadTongFoundMembers(TongMessageBytes(found.data(), std::ssize(found) - 1));
    ASSERT_TRUE(members);
    ASSERT_EQ(members->size(), 2u);
    EXPECT_EQ(FieldText(members->front().szName).size(), 31u) << "A name that fills its field is cut to end";

    const Bytes goal = WeekGoal();
    // A record of fixed size has no part worth keeping: one byte short of 55 and it is refused.
    EXPECT_FALSE(ReadTongWeekGoal(TongMessageBytes(goal.data(), 54)));
    EXPECT_TRUE(ReadTongWeekGoal(TongMessageBytes(goal.data(), 55)));
}

TEST(GuildTexts, MoneyFeesAndTypedAmounts)
{
    // 123456 is 12 × 10000 + 3456. Amounts below 10000, negative ones included, keep the small
    // unit alone, and a zero remainder is not written.
    const std::pair<int32_t, std::string_view> money[] = {{9999, "9999 lượng"_tcvn},
                                                          {10000, "1 vạn lượng"_tcvn},
                                                          {123456, "12 vạn 3456 lượng"_tcvn},
                                                          {-5, "-5 lượng"_tcvn},
                                                          {2500000, "250 vạn lượng"_tcvn}};
    for (const auto& [value, text] : money)
        EXPECT_EQ(FormatTongMoney(value), text) << value;

    // The fee stays between 5000 and 2500000: 100 and even -1000 pay the lowest, 300000 the
    // highest.
    EXPECT_EQ(VUiFunUse::KickFee(100), 5000);
    EXPECT_EQ(VUiFunUse::KickFee(300000), 2500000);
    EXPECT_EQ(VUiFunUse::KickFee(INT32_MAX), 2500000) << "Multiplied without wrapping";
    EXPECT_EQ(VUiFunUse::KickFee(-1000), 5000);

    // -1 marks a number too large for a signed 32-bit amount, with 2147483647 the last that fits.
    // Text without a number gives 0, so callers can tell the two apart. Blanks around the digits
    // are ignored.
    EXPECT_EQ(ReadTongAmount("5000000000"), -1);
    EXPECT_EQ(ReadTongAmount("2147483648"), -1);
    EXPECT_EQ(ReadTongAmount("2147483647"), 2147483647);
    EXPECT_EQ(ReadTongAmount(" 42 "), 42);
    EXPECT_EQ(ReadTongAmount("abc"), 0);

    // Level 250 gives the same figure as level 100, so a level out of range cannot raise it
    // further.
    EXPECT_EQ(TongLevelExp(3), 9000u);
    EXPECT_EQ(TongLevelExp(100), 100000000u);
    EXPECT_EQ(TongLevelExp(250), 100000000u);
}

TEST(GuildTexts, TemplatesTakeBothStringsOnlyWhereTheyAreGiven)
{
    EXPECT_EQ(VUiRecord::FillTemplate("#s1 gave #s2 to #s1", "An", "Binh"), "An gave Binh to An");
    EXPECT_EQ(VUiRecord::FillTemplate("#s1 and #s2", "", "Binh"), "#s1 and Binh");
    // If the search began again at the front, each replacement would bring two new marks and the
    // loop would not end.
    EXPECT_EQ(VUiRecord::FillTemplate("#s1", "#s1#s1", ""), "#s1#s1") << "The search goes on after what was put in";
}

} // namespace

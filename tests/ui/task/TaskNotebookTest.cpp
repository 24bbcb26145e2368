// The task notebook's file and window, with the real shell and core.
#include "base/file/KFilePath.h"
#include "core/shell/CoreListeners.h"
#include "core/shell/CoreShell.h"
#include "core/shell/NotifyIds.h"
#include "host/device/FileUtils.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/task/KTaskDataFile.h"
#include "ui/task/KUiTaskNote.h"

#include <random>

namespace {

// The record gets the address and the length of the text, so the text has to live until the record
// has been used.
TASK_SYSTEM_RECORD Record(std::string_view text, std::time_t tTime = 1000, uint32_t uValue = 7)
{
    return {tTime, uValue, static_cast<int32_t>(text.size()), text.data()};
}

// Lists the records in the order of their index, which is newest first.
std::vector<std::string> SystemTexts()
{
    std::vector<std::string> texts;
    for (int n = 0; n < KTaskDataFile::GetSystemRecordCount(); ++n)
        texts.push_back(KTaskDataFile::GetSystemRecord(n)->text);
    return texts;
}

/// 00 TDF, personal block of "hi", one system record "abc" and one bulletin "z", worked out by hand.
const Bytes kSample = {0x00, 'T', 'D', 'F', 6,   0,   0, 0, 1, 0, 0, 0, 1, 0, 0, 0,                // header
                       2,    0,   0,   0,   'h', 'i',                                              // personal block
                       0x10, 0,   0,   0,   0,   0,   0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c', // system record
                       0x20, 0,   0,   0,   0,   0,   0, 0, 9, 0, 0, 0, 1, 0, 0, 0, 'z'};          // bulletin

class TaskNotebook : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        // Clears the records in memory only; the file is a separate matter and is removed after
        // it, so a test starts with neither.
        KTaskDataFile::ClearAll();
        host::RemoveFile(Path());
    }
    void TearDown() override
    {
        KUiTaskNote::CloseWindow(true);
        KTaskDataFile::ClearAll();
        UiFixture::TearDown();
    }

    static host::Path Path() { return g_GetFullPath(*KTaskDataFile::GetFileName()); }
    // A missing file reads as no bytes, and so cannot be told from an empty one here.
    static Bytes FileBytes() { return host::ReadFile(Path()).value_or(Bytes{}); }

    // Sends a whole record, with 0 as the last parameter. The same notification with a length
    // there carries the bare text of a bulletin instead.
    static void Notify(const KMissionRecord& record)
    {
        ::CoreDataChanged(GDCNI_MISSION_RECORD, reinterpret_cast<uintptr_t>(&record), 0);
    }
    // The content is copied without a terminator, so nContentLen has to go with it.
    static KMissionRecord Mission(std::string_view text)
    {
        KMissionRecord record;
        text.copy(record.sContent, sizeof record.sContent);
        record.nContentLen = static_cast<int32_t>(text.size());
        record.uValue = 3;
        return record;
    }
};

TEST_F(TaskNotebook, TheFileIsWrittenFieldByField)
{
    KTaskDataFile::SetPersonalRecord("hi", 2);
    KTaskDataFile::AppendSystemRecord({0x10, 5, "abc"});
    KTaskDataFile::AppendBulletinRecord({0x20, 9, "z"});
    // Compared with bytes written by hand and not only read back: a mistake made alike in writing
    // and reading would survive a round trip, but not this.
    EXPECT_EQ(KTaskDataFile::Serialize(), kSample);

    KTaskDataFile::Parse(kSample);
    // Just enough for "hi" and its terminator. With room for 2 the call answers 0 instead of
    // handing out a cut note.
    char note[3];
    EXPECT_EQ(KTaskDataFile::GetPersonalRecord(note, 3), 2);
    EXPECT_STREQ(note, "hi");
    EXPECT_EQ(KTaskDataFile::GetPersonalRecord(note, 2), 0) << "the terminator needs one more byte";
    EXPECT_EQ(KTaskDataFile::GetSystemRecord(0)->tTime, 0x10);
    EXPECT_EQ(KTaskDataFile::GetSystemRecord(0)->uReserved, 5u);
    EXPECT_EQ(KTaskDataFile::GetBulletinRecord(0)->text, "z");
}

TEST_F(TaskNotebook, TheThirtyFirstRecordPushesTheOldestOut)
{
    // Inserts "0" to "30". Each goes in at index 0, so with 30 kept, "30" is on top, "1" is at
    // index 29, and "0" is gone.
    for (int n = 0; n < 31; ++n) {
        const std::string text = std::to_string(n);
        const auto record = Record(text);
        ASSERT_EQ(KTaskDataFile::InsertSystemRecord(&record), 1);
    }
    EXPECT_EQ(KTaskDataFile::GetSystemRecordCount(), 30);
    EXPECT_EQ(KTaskDataFile::GetSystemRecord(0)->text, "30");
    EXPECT_EQ(KTaskDataFile::GetSystemRecord(29)->text, "1");
    const TASK_SYSTEM_RECORD empty = Record("");
    EXPECT_EQ(KTaskDataFile::InsertSystemRecord(&empty), 0);
    // Valid indexes are 0 to 29; one past the end and one before the start are both refused.
    EXPECT_EQ(KTaskDataFile::RemoveSystemRecord(30), 0);
    EXPECT_EQ(KTaskDataFile::RemoveSystemRecord(-1), 0);
}

TEST_F(TaskNotebook, ACutOrDamagedFileLoadsWhatIsWhole)
{
    // Every cut: whatever lies whole before it stays, and nothing after a broken record is believed.
    for (size_t n = 0; n <= kSample.size(); ++n) {
        KTaskDataFile::Parse(ByteSpan(kSample).first(n));
        // The header takes 16 bytes and the personal block 4 for its length and 2 for "hi", which
        // makes 22. The system record adds 8 + 4 + 4 + 3 = 19 and ends at 41. The bulletin's 17
        // bytes end at 58, the size of the whole sample.
        const bool bPersonal = n >= 22;
        char note[8];
        EXPECT_EQ(KTaskDataFile::GetPersonalRecord(note, 8), bPersonal ? 2 : 0) << n;
        EXPECT_EQ(KTaskDataFile::GetSystemRecordCount(), n >= 41 ? 1 : 0) << n;
        EXPECT_EQ(KTaskDataFile::GetBulletinRecordCount(), n == kSample.size() ? 1 : 0) << n;
    }
    // One changed byte in the sample, and what must still load: the number of system records, and
    // whether the personal note survives.
    struct Damage {
        size_t offset;
        uint8_t value;
        int nSystem;
        bool bPersonal;
    };
    // Numbers are stored low byte first. Bytes 4 to 7 hold the personal block's size, 16 to 19 the
    // note's length, and 34 to 37 the length of the system text, so 0x80 at 37 sets its sign.
    for (const Damage& damage : {Damage{0, 1, 0, false}, Damage{3, 'X', 0, false}, // the flag
                                 Damage{4, 3, 0, false},                           // a block too small for its length
                                 Damage{16, 3, 0, false},                          // a length that is not the block's
                                 Damage{34, 0, 0, true},                           // an empty text
                                 Damage{34, 0xFF, 0, true},                        // past the end
                                 Damage{37, 0x80, 0, true}}) {                     // a negative length
        Bytes file = kSample;
        file[damage.offset] = damage.value;
        KTaskDataFile::Parse(file);
        char note[8];
        EXPECT_EQ(KTaskDataFile::GetPersonalRecord(note, 8) > 0, damage.bPersonal) << damage.offset;
        EXPECT_EQ(KTaskDataFile::GetSystemRecordCount(), damage.nSystem) << damage.offset;
        // The bulletin is intact in each case but must not load: records vary in length, so behind
        // a broken one nobody knows where the next begins.
        EXPECT_EQ(KTaskDataFile::GetBulletinRecordCount(), 0) << damage.offset;
    }
    // Random bytes after a good header crash nothing.
    std::mt19937 random(5);
    for (int n = 0; n < 200; ++n) {
        // Keeps the flag of four bytes, so that parsing gets past it to the random part. The
        // generator's fixed seed makes a failing run repeat itself.
        Bytes file(kSample.begin(), kSample.begin() + 4);
        // Gives sizes from 4, the flag alone, to 83.
        file.resize(4 + random() % 80);
        for (size_t i = 4; i < file.size(); ++i)
            file[i] = static_cast<uint8_t>(random());
        KTaskDataFile::Parse(file);
        EXPECT_LE(KTaskDataFile::GetSystemRecordCount(), KTaskDataFile::kMaxRecords);
    }
}

TEST_F(TaskNotebook, SavingReplacesTheFileWholeAndAnEmptyNotebookRemovesIt)
{
    KTaskDataFile::SetPersonalRecord("hi", 2);
    ASSERT_EQ(KTaskDataFile::SaveData(), 1);
    const Bytes saved = FileBytes();
    // A save that is killed before its rename leaves only a file beside the notebook.
    host::SaveFile(host::Path(Path().string() + ".part"), Bytes{1, 2});
    // The stray file beside the notebook must not change what is read from the notebook's own
    // path.
    EXPECT_EQ(FileBytes(), saved);

    KTaskDataFile::ClearAll();
    // Saving an empty notebook answers 0 but still acts, by removing the file.
    EXPECT_EQ(KTaskDataFile::SaveData(), 0) << "nothing was written";
    EXPECT_FALSE(host::FileExists(Path())) << "deleted records would come back";
}

TEST_F(TaskNotebook, ANoteArrivingWhileClosedIsInTheFileAtOnce)
{
    Notify(Mission("Giết 10 con sói"));
    // With no window open, the arriving note is written to the file and memory is left empty, so
    // it takes LoadData to see it.
    EXPECT_EQ(KTaskDataFile::GetSystemRecordCount(), 0) << "the data lives only for the call";
    KTaskDataFile::LoadData();
    EXPECT_THAT(SystemTexts(), ::testing::ElementsAre("Giết 10 con sói"));
    // Memory is emptied again, so the line that the window shows below can only have come from the
    // file.
    KTaskDataFile::ClearAll();

    KUiTaskNote* pNote = KUiTaskNote::OpenWindow();
    ASSERT_NE(pNote, nullptr);
    EXPECT_EQ(pNote->m_SystemPad.m_RecordList.m_MsgList.GetMsgCount(), 1);
}

TEST_F(TaskNotebook, EveryChangeWhileOpenReachesTheFile)
{
    KUiTaskNote* pNote = KUiTaskNote::OpenWindow();
    ASSERT_NE(pNote, nullptr);
    for (const char* text : {"a", "b", "c"})
        Notify(Mission(text));
    std::string bulletin = "tin";
    ::CoreDataChanged(GDCNI_MISSION_RECORD, reinterpret_cast<uintptr_t>(bulletin.data()), 3);
    KWndMessageListBox& list = pNote->m_SystemPad.m_RecordList.m_MsgList;
    EXPECT_EQ(list.GetOneMessage(0), "c") << "the newest on top";

    // Killed now, the file holds all of it.
    auto fromFile = [] {
        // Replaces the records in memory by those of the file, so what is compared was truly
        // saved. The bulletin count is added as a last text, to fit into one comparison.
        KTaskDataFile::Parse(FileBytes());
        std::vector<std::string> texts = SystemTexts();
        texts.push_back(std::to_string(KTaskDataFile::GetBulletinRecordCount()));
        return texts;
    };
    EXPECT_THAT(fromFile(), ::testing::ElementsAre("c", "b", "a", "1"));
    KTaskDataFile::Parse(FileBytes());

    pNote->ActivePage(1);
    list.SetCurSel(2);
    Tap(pNote->m_SystemPad.m_BtnDelete);
    EXPECT_EQ(list.GetCurSel(), 1) << "the new last line";
    pNote->m_SystemPad.OnDelete(0);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_THAT(fromFile(), ::testing::ElementsAre("b", "1"));
    KTaskDataFile::Parse(FileBytes());

    pNote->ActivePage(2);
    pNote->m_PersonalPad.m_Editor.SetText("ghi chép");
    Tap(pNote->m_PersonalPad.m_BtnSave);
    KTaskDataFile::Parse(FileBytes());
    char note[32];
    // The note has 8 letters but 9 bytes, as the é takes two in UTF-8; the terminator is not
    // counted.
    EXPECT_EQ(KTaskDataFile::GetPersonalRecord(note, 32), 9);
}

TEST_F(TaskNotebook, ClosingForGoodKeepsTheUnsavedNoteAndOpeningBringsItBack)
{
    KUiTaskNote* pNote = KUiTaskNote::OpenWindow();
    ASSERT_NE(pNote, nullptr);
    pNote->m_PersonalPad.m_Editor.SetText(std::string(1023, 'x'));
    // Only hides the window, so pNote stays valid and the editor keeps its text.
    KUiTaskNote::CloseWindow(false);
    KUiTaskNote::OpenWindow();
    EXPECT_EQ(pNote->m_PersonalPad.m_Editor.GetText().size(), 1023u);
    // Destroys the window, after which pNote must not be used until it is set anew. The save
    // button was never tapped, so closing itself has to keep the note.
    Tap(pNote->m_BtnClose);
    EXPECT_EQ(KUiTaskNote::GetSelf(), nullptr);

    pNote = KUiTaskNote::OpenWindow();
    ASSERT_NE(pNote, nullptr);
    EXPECT_EQ(pNote->m_PersonalPad.m_Editor.GetText(), std::string(1023, 'x'));
    ShootWindow("task_notebook", pNote);
}

} // namespace

// The ranking window with the real core: its board rows, its cache file and the pacing of its queries.
#include "base/settings/KIniFile.h"
#include "base/text/CodePage.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "host/app/Clock.h"
#include "host/device/FileUtils.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/TeamSyncRecords.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/social/KUiStrengthRank.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Ranking : public UiFixture {
protected:
    // The ini is stored while the fixture is constructed, before SetUp enters the game. Of its
    // four boards only 2, 3 and 4 have titles, which makes three rows.
    Ranking()
    {
        // Board 1 has no title: the first row is board 2.
        m_store.Put(R"(\Ui\排名ID.ini)"_gbk, Utf8ToTcvn3("[Main]\nListCount=4\n[Index]\n2_Title=Cấp\n2_Unit=cấp\n"
                                                         "3_Title=Tiền\n3_Unit=lượng\n4_Title=Điểm\n4_Unit=điểm\n"));
    }
    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        Beat(10);
        // Discards what entering the game has sent, so that the first TakeQueries of a test starts
        // from nothing.
        TakeSent();
    }
    void TearDown() override
    {
        KUiStrengthRank::CloseWindow(true);
        g_UiInformation2.Close();
        Beat(2);
        UiFixture::TearDown();
    }

    /// The boards and versions asked for since the last call.
    std::vector<std::pair<int, int>> TakeQueries()
    {
        std::vector<std::pair<int, int>> queries;
        // The read is tested before message[0], so a message too short for a query, even an empty
        // one, is passed over without being indexed. A dwLadderID of 393218 gives board 2, version
        // 6.
        for (const Bytes& message : TakeSent())
            if (const auto query = ByteReader(message).Read<LADDER_QUERY>(); query && message[0] == c2s_ladderquery)
                queries.emplace_back(query->dwLadderID & 0xFFFF, query->dwLadderID >> 16);
        return queries;
    }
    static KUiStrengthRank& Open()
    {
        KUiStrengthRank::OpenDefaultWindow(-1);
        Beat();
        EXPECT_NE(KUiStrengthRank::GetIfVisible(), nullptr);
        return *KUiStrengthRank::GetSelf();
    }
    /// Ten lines of the server for a board, "name 1", "name 2"..., valued 10 000 x the line's number.
    static void Answer(int nBoard, int nVersion, int nLines = 10)
    {
        // Lines beyond nLines stay zeroed, and the window shows them as "N/A".
        LADDER_DATA data{.dwLadderID = static_cast<uint32_t>(nBoard | nVersion << 16)};
        for (int i = 0; i < nLines; ++i) {
            SetField(data.StatData[i].Name, fmt::format("name {}", i + 1));
            // The second line is 20005 rather than 20000, to give the money board a remainder to
            // write out.
            data.StatData[i].nValue = static_cast<uint32_t>(10000 * (i + 1) + (i == 1 ? 5 : 0));
        }
        FeedRecord(data);
        Beat();
    }
    /// The lines other than "N/A".
    static std::vector<std::string> Lines(const KUiStrengthRank& ranks)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < KUiStrengthRank::kLines; ++i)
            if (!ranks.m_RankText[i].GetText().empty() && ranks.m_RankText[i].GetText() != "N/A")
                lines.push_back(ranks.m_RankText[i].GetText() + " | " + ranks.m_UnitText[i].GetText());
        return lines;
    }
    // Sends the message of a chosen row with the list as its sender. nRow counts the rows on show,
    // not the boards: row 1 is board 3.
    static void Choose(KUiStrengthRank& ranks, int nRow)
    {
        ranks.WndProc(WND_N_LIST_SELECT, ToParam(&ranks.m_IndexList), nRow, 0);
        Beat();
    }
    static KRankMessage Line(std::string_view text, uint32_t value)
    {
        KRankMessage line;
        line.usMsgLen = static_cast<uint16_t>(SetField(line.szMsg, text));
        line.nValueAppend = value;
        return line;
    }
};

TEST_F(Ranking, RowsSkipUntitledBoardsAndFindTheirOwn)
{
    KUiStrengthRank& ranks = Open();
    // RowBoards holds places counted from 0, one less than the board's number: 1 is board 2.
    EXPECT_EQ(ranks.RowBoards(), (std::vector<int>{1, 2, 3}));
    EXPECT_THAT(TakeQueries(), ElementsAre(std::pair(2, 0))) << "row 0 is board 2";
    Answer(2, 4, 3);
    EXPECT_EQ(Lines(ranks), (std::vector<std::string>{"name 1 | 10000 cấp"_tcvn, "name 2 | 20005 cấp"_tcvn,
                                                      "name 3 | 30000 cấp"_tcvn}));
    EXPECT_EQ(ranks.m_RankText[9].GetText(), "N/A") << "the server's empty lines";
    Choose(ranks, 1);
    EXPECT_EQ(ranks.CurrentBoardId(), 3);
    Answer(3, 1);
    // Board 3 splits its values at 10000: 10000 becomes 1 vạn and 20005 becomes 2 vạn 5. Board 2
    // above writes the plain number.
    EXPECT_EQ(ranks.m_UnitText[0].GetText(), "1 vạn lượng"_tcvn);
    EXPECT_EQ(ranks.m_UnitText[1].GetText(), "2 vạn 5 lượng"_tcvn);
    Choose(ranks, 1);
    Choose(ranks, 7); // beyond the last board: nothing new
    EXPECT_EQ(ranks.CurrentBoardId(), 3);
    // One query for three choices: choosing board 3 again so soon asks nothing, and row 7 does not
    // exist. The version is 0 because the query left before the answer came.
    EXPECT_THAT(TakeQueries(), ElementsAre(std::pair(3, 0)));

    // A board that is not shown only reaches the cache.
    Answer(4, 9);
    // Row 0 still shows board 3, although the record of board 4 has just arrived.
    EXPECT_EQ(ranks.m_UnitText[0].GetText(), "1 vạn lượng"_tcvn);
    const auto cache = g_OpenIniFile(KUiStrengthRank::TempFilePath());
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->GetInteger("4", "Version"), 9);
    EXPECT_EQ(cache->GetInteger("4", "Count"), 10);
}

TEST_F(Ranking, OnlyAWholeCacheEntryIsShownAndItIsRefreshedWithItsVersion)
{
    // This first opening asks for board 2 and starts its ten seconds. They must run out before the
    // cases, or the first case would send no query.
    Open();
    KUiStrengthRank::CloseWindow(false);
    Beat(220); // past the 10 s of each board
    TakeSent();
    // Builds the cache text of board 2. nCount is the number of lines it claims, nRecords the
    // number really written, and nRecordBytes cuts each record short when it is below the full
    // 140.
    const auto entry = [](int nCount, int nRecords, size_t nRecordBytes) {
        KIniFile file = KIniFile::FromText("");
        file.WriteInteger("2", "Count", nCount);
        file.WriteInteger("2", "Version", 6);
        for (int i = 1; i <= nRecords; ++i) {
            const KRankMessage line = Line(fmt::format("cached {}", i), 70000);
            file.WriteStruct("2", std::to_string(i), RecordBytes(line).first(nRecordBytes));
        }
        return file.ToText();
    };
    struct Case {
        std::string_view what;
        std::string text;
        size_t nShown;
    };
    // One whole entry, then one fault at a time: a count outside 1 to 10, records a byte short, or
    // fewer records than claimed. A faulty entry shows no lines at all, not even its good ones.
    const Case cases[] = {
        {"whole", entry(3, 3, 140), 3},
        {"no lines", entry(0, 0, 140), 0},
        {"more lines than a board", entry(11, 11, 140), 0},
        {"a huge count", entry(200000000, 2, 140), 0},
        {"a short record", entry(3, 3, 139), 0},
        {"a missing record", entry(3, 2, 140), 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Written while the window is closed, since opening it is what reads the cache.
        ASSERT_TRUE(host::SaveFile(KUiStrengthRank::TempFilePath(), each.text));
        KUiStrengthRank& ranks = Open();
        EXPECT_EQ(Lines(ranks).size(), each.nShown);
        // A rejected entry counts as no cache: its version 6 is dropped as well and the query
        // carries 0.
        const int nVersion = each.nShown ? 6 : 0;
        EXPECT_THAT(TakeQueries(), ElementsAre(std::pair(2, nVersion)));
        KUiStrengthRank::CloseWindow(false);
        // 220 beats are 11 s, so the next case may ask for board 2 again.
        Beat(220);
    }
}

TEST_F(Ranking, ABoardAsksAtMostOnceInTenSecondsAlsoWhenTheClockWraps)
{
    // 3 s before the millisecond clock's 32 bits wrap.
    constexpr int64_t kWrap = int64_t{1} << 32;
    // The factor 400 leaves the low 32 bits alone: they stand at 2^32 - 3000. The clock is set
    // before the window opens, so the first query is already timed by it.
    host::SetWallTime(std::chrono::milliseconds(400 * kWrap - 3000));
    KUiStrengthRank& ranks = Open();
    // Each board has its own ten seconds, so board 3 may be asked right after board 2.
    Choose(ranks, 1);
    EXPECT_THAT(TakeQueries(), ElementsAre(std::pair(2, 0), std::pair(3, 0)));
    Beat(20); // 1 s
    // Board 2 was asked about 1 s ago, so the choice sends nothing and the box names the 9 s that
    // remain.
    Choose(ranks, 0);
    EXPECT_THAT(TakeQueries(), IsEmpty());
    EXPECT_EQ(g_UiInformation2.GetInformation(), "Thao tác quá nhanh. Vui lòng chọn lại sau 9 giây"_tcvn);
    Beat(200); // past the wrap and the 10 s
    // The clock's low 32 bits are now smaller than at the first queries. The time passed must
    // still come out right: from 2^32 - 3000 to 8000 is 11000 ms, so both boards may ask again.
    Choose(ranks, 1);
    Choose(ranks, 0);
    EXPECT_THAT(TakeQueries(), ElementsAre(std::pair(3, 0), std::pair(2, 0)));
}

} // namespace

// The battle and city-war boards, the boss bar, the kill count and the world map, fed as the server feeds them.
#include "base/text/CodePage.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "core/npc/KNpc.h"
#include "core/shell/CoreShell.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/PlayerStateRecords.h"
#include "testbed/sample/MapWindows.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/ui/map/MapFixture.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/map/BattleNews.h"
#include "ui/map/KUiCavemap.h"
#include "ui/map/KUiFightBoss.h"
#include "ui/map/KUiKillerNum.h"
#include "ui/map/KUiWorldmap.h"
#include "ui/map/UiBattleAchieve.h"
#include "ui/map/UiBattleRank.h"
#include "ui/map/UiCityWarRank.h"
#include "ui/shell/GameSpaceChangedNotify.h"
#include "ui/shell/KUiBase.h"

namespace {

using UI = FrontEndFixture;

// Feeds battle records, city-war texts and tax records to the interface and compares what the
// windows then hold. Boards that exist while hidden are reached through GetSelf, whereas
// GetIfVisible answers whether the player can see them. The static helpers build the messages, and
// Line turns a row of cells into strings for comparison.
class Boards : public MapFixture {
protected:
    // Sends one ranking line: the fixed record followed directly by the name's bytes, whose number
    // is in NameLen. nIndex counts from 0, while the board prints it from 1.
    static void FeedRank(int nIndex, std::string_view name, int nCamp)
    {
        BATTLERANK_INFO sync{.nIndex = static_cast<uint8_t>(nIndex), .NameLen = static_cast<uint8_t>(name.size())};
        // The camp comes first and is drawn with the place: index 3 with camp 2 reads "4.Kim". The
        // other seven values fill the columns after the name in this order.
        const std::array<int32_t, 8> values{nCamp, 500, 7, 30, 2, 4, 1, 3};
        for (size_t i = 0; i < values.size(); ++i)
            sync.nParam.value[i] = values[i];
        const ByteSpan head = RecordBytes(sync);
        Bytes message(head.begin(), head.end());
        message.insert(message.end(), name.begin(), name.end());
        // The length can be taken only once the name is appended. It leaves out the first byte of
        // the message, and is written right behind that byte.
        const auto length = static_cast<uint16_t>(message.size() - 1);
        // Offset 1 is not aligned for a 16-bit value, so the bytes are copied rather than stored
        // through a pointer.
        std::memcpy(message.data() + 1, &length, sizeof length);
        Feed(message);
    }

    // Packs two numbers into one value, a in the low 16 bits and b in the high ones: 12 and 9 give
    // 9 * 65536 + 12 = 589836. In these tests kind 2 carries the two sides' head counts, kind 1
    // the minutes left in a, and kind 0 clears the board.
    static void FeedNews(uint8_t btKind, uint16_t a, uint16_t b)
    {
        FeedRecord(BATTLE_INFO_SYNC{.btKind = btKind, .nValue = static_cast<int32_t>(a | b << 16)});
    }

    /// The text in UTF-8.
    static void SystemMessage(std::string_view text)
    {
        // The message lives on this stack frame and is passed by address, so it is valid only
        // until the callback returns.
        KSystemMessage message{};
        SetField(message.szMessage, Utf8ToTcvn3(text));
        CoreDataChangedCallback(GDCNI_SYSTEM_MESSAGE, ToParam(&message), 0);
    }

    static std::vector<std::string> Line(const std::array<KWndText, UiBattleRank::kColumns>& line)
    {
        std::vector<std::string> texts;
        // A hidden cell gets a text of its own, so that it cannot pass for a visible cell that is
        // empty.
        for (const KWndText& text : line)
            texts.push_back(text.IsVisible() ? text.GetText() : "(hidden)");
        return texts;
    }
};

TEST_F(Boards, BattleNewsFillsTheBoardAndShowsThePanel)
{
    // Checked before the references below are bound, since the board must exist even though
    // nothing has opened it yet.
    ASSERT_NE(UiBattleRank::GetSelf(), nullptr) << "made hidden with the game's windows";
    EXPECT_EQ(UiBattleAchieve::GetIfVisible(), nullptr);
    UiBattleRank& board = *UiBattleRank::GetSelf();
    UiBattleAchieve& panel = *UiBattleAchieve::GetSelf();

    FeedNews(2, 12, 9);
    EXPECT_EQ(board.m_TotalPlayer.GetText(), "Tống  12  người : Kim  9  người"_tcvn);
    EXPECT_NE(UiBattleAchieve::GetIfVisible(), nullptr);
    FeedNews(1, 25, 40);
    EXPECT_EQ(board.timeBattle.GetText(), "Còn  25  phút"_tcvn);
    EXPECT_EQ(panel.m_TimeBattle.GetText(), "25 phút"_tcvn);

    BATTLESELF_INFO self;
    // Each value is 100 plus its index, so a number on screen names its source: 103 is value 3,
    // the first cell of m_Rows, and 112 is value 12, the last cell checked.
    for (int i = 0; i < 13; ++i)
        self.nParam.value[i] = 100 + i;
    FeedRecord(self);
    EXPECT_EQ(board.m_CumulativePoints.GetText(), "100");
    EXPECT_EQ(board.m_DeathTimes.GetText(), "101");
    EXPECT_EQ(board.m_Rows[0][0].GetText(), "103");
    EXPECT_EQ(board.m_Rows[4][1].GetText(), "112");
    EXPECT_EQ(panel.m_PlayerKill.GetText(), "103");
    EXPECT_EQ(panel.m_LienTramNum.GetText(), "107");

    FeedRank(3, "Hero", 2);
    FeedRank(1, "Lan", 1);
    FeedRank(10, "Nobody", 0);
    EXPECT_EQ(Line(board.TopInfo[3]),
              (std::vector<std::string>{"4.Kim", "Hero", "500", "7", "30", "2", "4", "1", "3"}));
    EXPECT_EQ(board.TopInfo[1][0].GetText(), "2.Tống"_tcvn);
    // The panel shows the hero's own place, found by the name "Hero": index 3 makes 4. The lines
    // for other names that came after it leave it alone.
    EXPECT_EQ(panel.m_Rank.GetText(), "4");
    // The new ranking has only Lan so far, so the hero's place is unknown again. Camp 0 is drawn
    // with the same word as camp 1.
    FeedRank(0, "Lan", 0);
    EXPECT_EQ(panel.m_Rank.GetText(), "?") << "line 0 starts a new ranking";
    EXPECT_EQ(board.TopInfo[0][0].GetText(), "1.Tống"_tcvn);

    UI::TapOn(&Minimap(), "BattleRank");
    ShootWindow("map_battle_board", UiBattleRank::GetIfVisible());

    // Kind 0 has to empty both the cells and the data kept behind them, hence the check of
    // sBattleData as well as of the visible line.
    FeedNews(0, 0, 0);
    EXPECT_EQ(Line(board.TopInfo[3])[0], "(hidden)");
    EXPECT_EQ(panel.m_Rank.GetText(), "?");
    EXPECT_EQ(board.sBattleData[3].nAccum, 0);
}

TEST_F(Boards, ThePanelShowsItselfWhileTheControlsAreArrangedOutsideABattle)
{
    // The flag is global and is put back below. It is enough by itself to show the panel, and
    // clearing it hides the panel again as long as no battle news has come.
    g_UiBase.m_bCustomPos = true;
    Beat();
    EXPECT_NE(UiBattleAchieve::GetIfVisible(), nullptr);
    g_UiBase.m_bCustomPos = false;
    Beat();
    EXPECT_EQ(UiBattleAchieve::GetIfVisible(), nullptr);
    FeedNews(2, 1, 1);
    Beat();
    EXPECT_NE(UiBattleAchieve::GetIfVisible(), nullptr) << "in a battle it stays";
}

TEST_F(Boards, TheCityWarBoardKeepsTheReportsOfItsSystemMessages)
{
    UiCityWarRank& board = *UiCityWarRank::GetSelf();
    // The time is in seconds: 125 is 2 * 60 + 5. A negative time is shown as zero minutes and
    // seconds.
    SystemMessage("#7CITY#TIME#125");
    EXPECT_EQ(board.m_RemainTime.GetText(), "Thời gian còn lại: 2 phút 5 giây"_tcvn);
    SystemMessage("#7CITY#TIME#-5");
    EXPECT_EQ(board.m_RemainTime.GetText(), "Thời gian còn lại: 0 phút 0 giây"_tcvn);
    SystemMessage("#7CITY#3#Lan#-3#7#Nga My#Thiên Hạ");
    SystemMessage("#7CITY#11#Nobody#1#1#-#-");
    // Place 0 is the player's own line, which goes to SelfInfo under a fixed label instead of a
    // number. The seventh field is ignored and does not become part of the guild's name.
    SystemMessage("#7CITY#0#Hero#42#5#Thiếu Lâm#Thiên Hạ#extra");
    SystemMessage("#7CITY#1#Short");
    EXPECT_EQ(board.TopInfo[2][0].GetText(), "3");
    EXPECT_EQ(board.TopInfo[2][1].GetText(), "Lan");
    EXPECT_EQ(board.TopInfo[2][4].GetText(), "Nga My"_tcvn);
    EXPECT_EQ(board.TopInfo[2][2].GetText(), "0 phút"_tcvn);
    EXPECT_EQ(board.sTopData[2].nTimeMin, -3);
    EXPECT_FALSE(board.TopInfo[0][0].IsVisible()) << "too few fields";
    EXPECT_EQ(board.SelfInfo[0].GetText(), "Cá nhân"_tcvn);
    EXPECT_EQ(board.SelfInfo[5].GetText(), "Thiên Hạ"_tcvn);

    // What came in while the board was hidden shows when the player opens it.
    MapSetMode(MINIMAP_M_BRIEF_PIC);
    // The reports above were written to a hidden board, so opening it must not reset them before
    // the picture is taken.
    UiCityWarRank::OpenWindow(true);
    ShootWindow("map_city_war", UiCityWarRank::GetIfVisible());

    // Clearing takes away the ranked lines and the player's own line, and sets the remaining time
    // back to zero.
    SystemMessage("#7CITY#CLEAR");
    EXPECT_FALSE(board.TopInfo[2][0].IsVisible());
    EXPECT_FALSE(board.SelfInfo[0].IsVisible());
    EXPECT_EQ(board.m_RemainTime.GetText(), "Thời gian còn lại: 0 phút 0 giây"_tcvn);
}

TEST_F(Boards, TheCityWarReaderCutsALongReportAndItsTexts)
{
    UiCityWarRank& board = *UiCityWarRank::GetSelf();
    const std::string longName(40, 'n');
    // Of forty letters the name and guild fields keep 31 each. OnSystemMessage takes the text with
    // its "#7CITY#" head, while OnCityWarMessage, used below, takes what follows that head.
    ASSERT_TRUE(BattleNews::OnSystemMessage("#7CITY#2#" + longName + "#1#2#" + longName + "#" + longName));
    EXPECT_EQ(FieldText(board.sTopData[1].szName), longName.substr(0, 31));
    EXPECT_EQ(FieldText(board.sTopData[1].szTong), longName.substr(0, 31));
    // Place 0 means the player's own line, so a negative place must be dropped and not treated as
    // 0.
    BattleNews::OnCityWarMessage("-1#Below#1#2#F#G");
    EXPECT_EQ(FieldText(board.sSelfData.szName), "") << "a place below 0 is no row";

    // Numbers are read as atoi reads them: a '+' counts, and a sign parted from its digits makes 0.
    BattleNews::OnCityWarMessage("+4#Plus#1#2#F#G");
    EXPECT_EQ(FieldText(board.sTopData[3].szName), "Plus");
    BattleNews::OnCityWarMessage("- 3#Apart#1#2#F#G");
    EXPECT_EQ(FieldText(board.sSelfData.szName), "Apart");
    BattleNews::OnCityWarMessage("TIME#+90");
    EXPECT_EQ(board.m_RemainTime.GetText(), "Thời gian còn lại: 1 phút 30 giây"_tcvn);

    // Only the first 255 bytes of a report are read: a last field that runs past them is cut, and a report whose
    // fifth '#' lies past them is no report.
    const std::string padded = "5#" + std::string(242, 'n') + "#1#2#Sect#";
    // The text before the tail is 2 + 242 + 10 = 254 bytes long. The first G is therefore byte
    // 255, the last one read, and the second G of "GG" is lost.
    for (const auto& [tail, tong] : {std::pair{"G", "G"}, {"GG", "G"}}) {
        BattleNews::OnCityWarMessage(padded + tail);
        EXPECT_EQ(FieldText(board.sTopData[4].szTong), tong) << tail;
    }
    // Here the name ends at byte 248 and the fifth '#' is byte 258, past the limit, so the line
    // keeps its rank of 0.
    BattleNews::OnCityWarMessage("6#" + std::string(246, 'n') + "#1#2#Sect#G");
    EXPECT_EQ(board.sTopData[5].nRank, 0);
}

TEST_F(Boards, TheKillCountStandsOnOneLineAndFadesAway)
{
    SystemMessage("#KillNum#12");
    KUiKillerNum* pCount = KUiKillerNum::GetIfVisible();
    ASSERT_NE(pCount, nullptr);
    EXPECT_TRUE(pCount->m_Digit[0].IsVisible() && pCount->m_Digit[1].IsVisible());
    EXPECT_FALSE(pCount->m_Digit[2].IsVisible());
    EXPECT_EQ(pCount->m_Digit[0].m_Left, 220);
    // The second digit starts where the first one ends, plus a gap of 2, so its place depends on
    // the width of the first digit's picture.
    EXPECT_EQ(pCount->m_Digit[1].m_Left, 220 + pCount->m_Digit[0].m_Width + 2);
    // The digits are aligned by their bottom edges, so pictures of different heights still stand
    // on one line.
    EXPECT_EQ(pCount->m_Digit[0].m_Top + pCount->m_Digit[0].m_Height,
              pCount->m_Digit[1].m_Top + pCount->m_Digit[1].m_Height);
    ShootWindow("map_kill_count", pCount);
    pCount->Show();

    SystemMessage("#KillNum#-4");
    EXPECT_EQ(pCount->m_Digit[0].GetFrame(), 0) << "a negative count shows 0";
    EXPECT_FALSE(pCount->m_Digit[1].IsVisible());
    // After 135 beats the count is at about half of full opacity, and a further 140 take it away.
    // GetSelf is then null, so pCount must not be used past that point.
    Beat(135);
    EXPECT_NEAR(pCount->GetOpacity(), 128, 2);
    Beat(140);
    EXPECT_EQ(KUiKillerNum::GetSelf(), nullptr);
}

TEST_F(Boards, TheBossBarFollowsTheNearestGoldBoss)
{
    // Returns the NPC by reference so that the test can change its life later. The type is set
    // here because the bar follows gold bosses.
    const auto boss = [](uint32_t dwID, int dx, int dy) -> KNpc& {
        KNpc& npc = AddNpc(testbed::kWolf, dwID, dx, dy);
        npc.m_nBossType = bosstype_gold;
        return npc;
    };
    const tagPOINT at = Hero().GetMpsPos();
    KNpc& far = boss(7001, 0, 1001);
    EXPECT_FALSE(KUiFightBoss::IsBossValid(far.m_Index, at.x, at.y, 1000)) << "one unit beyond the range";
    // The range includes its end: a boss 1001 away fails at 1000 and passes at 1001. Beats alone
    // do not bring the bar up for it either.
    EXPECT_TRUE(KUiFightBoss::IsBossValid(far.m_Index, at.x, at.y, 1001));
    Beat(12);
    EXPECT_EQ(KUiFightBoss::GetIfVisible(), nullptr);

    // Both bosses are 300 away on opposite sides, which makes the choice between them a tie.
    KNpc& first = boss(7002, 300, 0);
    boss(7003, -300, 0);
    Beat(12);
    ASSERT_NE(KUiFightBoss::GetIfVisible(), nullptr);
    const char* pName = nullptr;
    int nLife = 0;
    int nLifeMax = 0;
    ASSERT_EQ(KUiFightBoss::GetBossInfo(pName, nLife, nLifeMax), 1);
    EXPECT_STREQ(pName, first.Name.c_str()) << "of two as near, the first in the NPC set";
    EXPECT_EQ(nLifeMax, first.m_CurrentLifeMax);

    // A boss without life no longer counts, and the bar moves on to boss 7003 within a single beat
    // instead of closing.
    first.m_CurrentLife = 0;
    Beat(1);
    ASSERT_EQ(KUiFightBoss::GetBossInfo(pName, nLife, nLifeMax), 1) << "the other is found at once";
    EXPECT_EQ(KUiFightBoss::GetSelf()->m_nBossID, 7003);
    ShootWindow("map_boss_bar", KUiFightBoss::GetIfVisible());
}

TEST_F(Boards, TheWorldMapShowsTheCitiesAsTheServerReportsThem)
{
    UI::TapOn(&Minimap(), "WorldMap");
    KUiWorldmap* pWorld = KUiWorldmap::GetIfVisible();
    ASSERT_NE(pWorld, nullptr);
    // Before any tax record arrives the note says that no guild holds the city. CityNo 6 below is
    // the same zero-based index, so that record replaces this very text.
    EXPECT_EQ(pWorld->m_7CityNote[6].GetText(), "Bang hội chiếm lĩnh: chưa có"_tcvn);
    // The sample's picture is as large as the window: the marker sits on the village's place.
    EXPECT_EQ(pWorld->m_Sign.m_Left, testbed::kVillageOnWorldMap.x - pWorld->m_Sign.m_Width / 2);
    // The marker is placed by its top left corner, so half its size is taken off to put its middle
    // on the village.
    EXPECT_EQ(pWorld->m_Sign.m_Top, testbed::kVillageOnWorldMap.y - pWorld->m_Sign.m_Height / 2);

    TAX_SYNC tax{.CityNo = 6, .NpcRate = 120, .PlayerRate = 10};
    SetField(tax.TongName, "Thiên Hạ"_tcvn);
    SetField(tax.MasterName, "Lan");
    FeedRecord(tax);
    EXPECT_EQ(pWorld->m_7CityNote[6].GetText(), "Bang hội chiếm lĩnh: Thiên Hạ"_tcvn);
    Tap(pWorld->m_7CityNote[6]);
    // The two lines of the box are parted by one KTC_ENTER control byte, which is why a
    // one-character string is joined in between.
    EXPECT_EQ(UIMessageBox_GetString(), "Đại Lý Thái thú: Lan"_tcvn + std::string(1, static_cast<char>(KTC_ENTER)) +
                                            "Thuế suất: 10%  Chỉ số vật giá: 120%"_tcvn);
    ShootWindow("map_world", pWorld);

    // Names that fill their fields stop at the fields' ends.
    TaxStruct full{.nNRate = 5, .nPRate = 6};
    std::ranges::fill(full.szTong, 'T');
    std::ranges::fill(full.szLead, 'L');
    KUiWorldmap::UpdateInfo(&full, 0);
    KUiWorldmap::UpdateInfo(&full, 7);
    // Both names fill their fields with no terminating zero, so reading must stop at the field's
    // size: 32 letters and nothing from the member behind it.
    EXPECT_EQ(pWorld->m_7CityNote[0].GetText(), "Bang hội chiếm lĩnh: "_tcvn + std::string(32, 'T'));
}

// The cave map is opened from its button on the minimap, and the picture is the only check made of
// it.
TEST_F(Boards, TheCaveMapMarksThePlayersMap)
{
    UI::TapOn(&Minimap(), "CaveMap");
    ShootWindow("map_cave", KUiCavemap::GetIfVisible());
}

} // namespace

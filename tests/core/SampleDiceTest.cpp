// The village's dice table, played through the real core against the testbed's game, tick by tick.
#include "testbed/server/SampleDice.h"
#include "base/text/Literals.h"
#include "core/shell/CoreParam.h"
#include "core/shell/GameRecords.h"
#include "core/shell/NotifyIds.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/ProtocolIds.h"
#include "net/protocol/Send.h"
#include "testbed/sample/SampleItems.h"
#include "tests/support/core/SampleGameFixture.h"

#include <gmock/gmock.h>

#include <array>
#include <map>
#include <set>

namespace {

using namespace testbed;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The table as the window is told of it, read field by field off the wire.
struct TableView {
    bool bClosed = false;
    int seconds = 0;
    int bank = 0;
    int turns = 0;
    int lastSum = 0;
    int account = 0;
    std::array<int, 6> total{}, mine{};
    std::array<int, 3> dice{}; ///< Faces, from 1.
    bool bThrow = false;
};

TableView ReadTable(ByteSpan message)
{
    ByteReader reader(message);
    TableView view;
    reader.Skip(1);
    view.bClosed = (*reader.Read<uint8_t>() & 1) != 0;
    view.seconds = *reader.Read<uint16_t>();
    view.bank = *reader.Read<int32_t>();
    view.turns = *reader.Read<uint16_t>();
    reader.Skip(4); // the limits
    view.lastSum = *reader.Read<int32_t>();
    view.account = *reader.Read<int32_t>();
    for (int& bet : view.total)
        bet = *reader.Read<uint16_t>();
    for (int& bet : view.mine)
        bet = *reader.Read<uint16_t>();
    for (int& die : view.dice)
        die = *reader.Read<uint8_t>() + 1;
    reader.Skip(31);
    view.bThrow = *reader.Read<uint8_t>() == 2;
    return view;
}

/// What a turn's bets bring, face by face: n times the bet for a face on n dice, the bet lost for one on none.
int SumOf(const std::array<int, 6>& bets, const std::array<int, 3>& dice)
{
    int sum = 0;
    for (int face = 1; face <= 6; ++face) {
        const int shown = static_cast<int>(std::ranges::count(dice, face));
        sum += shown > 0 ? shown * bets[face - 1] : -bets[face - 1];
    }
    return sum;
}

constexpr int kTurnTicks = SampleDice::kBetSeconds * 18;
constexpr int kRestTicks = SampleDice::kRestSeconds * 18;

class SampleDiceTable : public SampleGameFixture {
protected:
    void SetUp() override
    {
        StartCore();
        JoinAsClient({.Name = "Mai", .Gender = 1});
        m_onNotify = [this](const Notification& notification) {
            if (notification.uDataId == GDCNI_OPEN_INTERFACE && notification.uParam == UI_INTERFACE_BOTTLE)
                m_tables.push_back(ReadTable(ParamRef<const ByteSpan>(notification.nParam)));
            else if (notification.uDataId == GDCNI_UPDATE_BOTTLEUI)
                m_values[static_cast<unsigned>(notification.uParam)] = static_cast<int>(notification.nParam);
            else if (notification.uDataId == GDCNI_SPEAK_WORDS)
                for (const auto& word : ParamArray<KUiInformationParam>(notification.uParam, notification.nParam))
                    m_spoken.emplace_back(word.sInformation, word.nInforLen);
            return 0;
        };
        Play(2);
    }

    /// So many in the bag once he first sits down, the elder's Xu for a first go at his games with them.
    void GiveXu(int count)
    {
        m_pHero->things.push_back({.id = 900, .type = kCoin, .x = 0, .y = 5, .count = count - SampleGames::kFirstGoXu});
        m_pHero->SendThing(m_pHero->things.back());
        Play(1);
    }

    /// Through the elder's games, as the client answers his two questions.
    void SitDown()
    {
        SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = m_game.ElderOf(kVillage.id)});
        Play(1);
        SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 1});
        Play(1);
        SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 3});
        Play(1);
        ASSERT_FALSE(m_tables.empty());
    }

    /// Says the word to the table as its window does, and gives back what the table said.
    std::vector<std::string> Say(unsigned code, int value)
    {
        m_spoken.clear();
        g_pCoreShell->OperationRequest(GOI_SEND_WORD, code, value);
        Play(1);
        return m_spoken;
    }

    int BagXu() const { return static_cast<int>(g_pCoreShell->GetGameData(GDI_PLAYER_HOLD_MONEY, 1, 0)); }

    std::vector<TableView> m_tables;
    std::map<unsigned, int> m_values; ///< The last of each of the window's single values.
    std::vector<std::string> m_spoken;
};

TEST_F(SampleDiceTable, ATurnCountsDownThrowsSettlesEachFaceAndTheNextStartsWithTheBetsCleared)
{
    GiveXu(3000);
    ASSERT_NO_FATAL_FAILURE(SitDown());
    const TableView start = m_tables.back();
    EXPECT_FALSE(start.bClosed);
    EXPECT_EQ(start.seconds, SampleDice::kBetSeconds);
    EXPECT_EQ(start.turns, SampleDice::kTurnsPerTerm);
    EXPECT_EQ(start.account, 0);

    // Xu go from the bag into the account; the window hears of the account after the bag's coins.
    EXPECT_THAT(Say(15, 1000), IsEmpty());
    EXPECT_EQ(m_values[0], 1000);
    EXPECT_EQ(BagXu(), 2000);
    EXPECT_EQ(m_game.Games().StandingOf("Mai").tableXu, 1000);

    EXPECT_THAT(Say(18, 300), IsEmpty()); // face 2
    EXPECT_THAT(Say(21, 200), IsEmpty()); // face 5
    EXPECT_THAT(Say(21, 100), IsEmpty()); // face 5 again: the bets on a face add up
    EXPECT_EQ(m_values[2], 300);
    EXPECT_EQ(m_values[5], 300);
    EXPECT_EQ(m_values[8 + 4], 300) << "the whole table's bet on face 5";

    // The clock runs out: the dice are thrown, and the account gains or loses what the faces bring.
    m_tables.clear();
    Play(kTurnTicks);
    ASSERT_EQ(m_tables.size(), 1u);
    const TableView thrown = m_tables.back();
    EXPECT_TRUE(thrown.bThrow);
    EXPECT_TRUE(thrown.bClosed) << "no bets while the dice roll";
    const int sum = SumOf({0, 300, 0, 0, 300, 0}, thrown.dice);
    EXPECT_EQ(thrown.lastSum, sum);
    EXPECT_EQ(thrown.account, 1000 + sum);
    EXPECT_EQ(thrown.bank, start.bank - sum);
    EXPECT_EQ(thrown.turns, SampleDice::kTurnsPerTerm - 1);
    EXPECT_EQ(m_game.Games().StandingOf("Mai").tableXu, 1000 + sum);

    // Once the dice have stopped on the window, the bettor hears what he won or lost.
    m_spoken.clear();
    Play(SampleDice::kTellAfterSeconds * 18);
    const std::string outcome = sum > 0   ? fmt::format("bạn thắng {} Xu"_tcvn, sum)
                                : sum < 0 ? fmt::format("bạn thua {} Xu"_tcvn, -sum)
                                          : "bạn hòa vốn"_tcvn;
    EXPECT_THAT(m_spoken,
                ElementsAre(fmt::format("Xúc xắc ra {} - {} - {}: {}.\nTài khoản ở bàn còn {} Xu."_tcvn, thrown.dice[0],
                                        thrown.dice[1], thrown.dice[2], outcome, 1000 + sum)));

    // After the rest the next turn starts, its bets cleared.
    m_tables.clear();
    Play(kRestTicks);
    ASSERT_EQ(m_tables.size(), 1u);
    const TableView next = m_tables.back();
    EXPECT_FALSE(next.bClosed);
    EXPECT_FALSE(next.bThrow);
    EXPECT_EQ(next.seconds, SampleDice::kBetSeconds);
    EXPECT_THAT(next.mine, ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_THAT(next.total, ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(next.account, 1000 + sum);

    // A turn without bets settles nothing and tells nothing, and the turns go on counting down.
    m_spoken.clear();
    m_tables.clear();
    Play(kTurnTicks + kRestTicks);
    ASSERT_EQ(m_tables.size(), 2u);
    EXPECT_EQ(m_tables[0].turns, SampleDice::kTurnsPerTerm - 2);
    EXPECT_EQ(m_tables[0].account, 1000 + sum);
    EXPECT_EQ(m_tables[0].lastSum, 0);
    EXPECT_THAT(m_spoken, IsEmpty());

    // "Rút" takes the whole account back into the bag.
    EXPECT_THAT(Say(23, 1000 + sum), IsEmpty());
    EXPECT_EQ(m_values[0], 0);
    EXPECT_EQ(BagXu(), 3000 + sum);
}

TEST_F(SampleDiceTable, EachFaceIsPaidAsOftenAsItShowsTurnAfterTurn)
{
    GiveXu(2000);
    ASSERT_NO_FATAL_FAILURE(SitDown());
    ASSERT_THAT(Say(15, 2000), IsEmpty());
    const std::array<int, 6> bets{10, 20, 30, 40, 50, 60};
    int account = 2000;
    bool bDoubleSeen = false;
    for (int turn = 0; turn < 20 && !bDoubleSeen; ++turn) {
        for (int face = 0; face < 6; ++face)
            ASSERT_THAT(Say(17 + face, bets[face]), IsEmpty()) << turn;
        m_tables.clear();
        Play(kTurnTicks);
        ASSERT_EQ(m_tables.size(), 1u);
        const TableView& thrown = m_tables.back();
        account += SumOf(bets, thrown.dice);
        EXPECT_EQ(thrown.account, account) << turn;
        EXPECT_EQ(thrown.mine, bets) << "the bets stay on their faces while the dice roll";
        const std::set<int> faces(thrown.dice.begin(), thrown.dice.end());
        bDoubleSeen = faces.size() < 3;
        Play(kRestTicks);
    }
    EXPECT_TRUE(bDoubleSeen) << "a throw that shows a face twice";
}

TEST_F(SampleDiceTable, WhatTheAccountOrTheBagCannotCoverIsRefusedWithAWordAndLosesNothing)
{
    GiveXu(1000);
    ASSERT_NO_FATAL_FAILURE(SitDown());
    ASSERT_THAT(Say(15, 1000), IsEmpty());
    ASSERT_THAT(Say(17, 400), IsEmpty());

    struct Case {
        unsigned code;
        int value;
        std::string word;
    };
    const Case cases[] = {
        {17, 5000, "Tài khoản ở bàn còn 600 Xu chưa cược,\nkhông đủ cược 5000 Xu. Hãy nạp thêm Xu."_tcvn},
        {17, 9700, "Mỗi cửa nhận của bạn từ 1 đến 10000 Xu một lượt;\ncửa 1 đã có 400 Xu của bạn."_tcvn},
        {15, 1, "Hành trang chỉ có 0 Xu, không đủ nạp 1 Xu."_tcvn},
        {23, 700, "Tài khoản ở bàn chỉ rút được 600 Xu:\n400 Xu đang đặt cược."_tcvn},
    };
    for (const Case& refused : cases) {
        m_values.clear();
        EXPECT_THAT(Say(refused.code, refused.value), ElementsAre(refused.word)) << refused.code;
        EXPECT_THAT(m_values, IsEmpty()) << refused.code;
        EXPECT_EQ(BagXu(), 0);
        EXPECT_EQ(m_game.Games().StandingOf("Mai").tableXu, 1000);
    }

    // What the bets hold is free again once they are settled; while the dice roll nobody bets.
    Play(kTurnTicks);
    const int account = m_tables.back().account;
    EXPECT_THAT(Say(18, 1), ElementsAre("Lượt này đã hết giờ đặt cược.\nHãy đợi lượt mới."_tcvn));
    EXPECT_THAT(Say(23, account + 1), ElementsAre(fmt::format("Tài khoản ở bàn chỉ rút được {} Xu."_tcvn, account)));
    EXPECT_THAT(Say(23, account), IsEmpty());
    EXPECT_EQ(BagXu(), account);
}

TEST_F(SampleDiceTable, TheTableRestsWhileNobodySitsAndBetsOfOneWhoLeftStillSettle)
{
    GiveXu(500);
    ASSERT_NO_FATAL_FAILURE(SitDown());
    ASSERT_THAT(Say(15, 500), IsEmpty());
    ASSERT_THAT(Say(22, 500), IsEmpty());
    ASSERT_THAT(Say(16, 0), IsEmpty()); // the window closed
    m_tables.clear();
    Play(kTurnTicks + kRestTicks);
    EXPECT_THAT(m_tables, IsEmpty()) << "one who left is shown nothing";
    const int account = m_game.Games().StandingOf("Mai").tableXu;
    EXPECT_EQ(account == 0 || account >= 1000, true) << "face 6 lost, or won once or more: " << account;

    // Nobody sits: the clock stands until he comes back, and then a turn starts whole.
    Play(10 * kTurnTicks);
    ASSERT_NO_FATAL_FAILURE(SitDown());
    EXPECT_EQ(m_tables.back().seconds, SampleDice::kBetSeconds);
    EXPECT_FALSE(m_tables.back().bClosed);
    EXPECT_EQ(m_tables.back().account, account);
}

// A table that threw the same dice after every start would let one who watched a run win every bet of the next.
TEST(SampleDiceTables, TwoTablesStartedAnewThrowDiceOfTheirOwn)
{
    const auto throws = [] {
        uint32_t lastId = 0;
        SampleDice table(lastId);
        std::vector<std::array<int, 3>> dice;
        Hero hero;
        hero.name = "Mai";
        hero.send = [&](ByteSpan message) {
            if (const TableView view = ReadTable(message); view.bThrow)
                dice.push_back(view.dice);
        };
        table.Sit(hero);
        while (dice.size() < 8)
            table.OnTick();
        return dice;
    };
    EXPECT_NE(throws(), throws());
}

} // namespace

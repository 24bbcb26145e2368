// The real core against the testbed's game: the task guide's lines that a character finds, and how what he does moves
// them.
#include "base/text/Literals.h"
#include "core/shell/GameRecords.h"
#include "core/shell/NotifyIds.h"
#include "net/protocol/ClientCommands.h"
#include "net/protocol/Send.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleGame.h"
#include "tests/support/core/SampleGameFixture.h"

#include <gmock/gmock.h>

namespace {

using namespace testbed;

class SampleGuideLines : public SampleGameFixture {
protected:
    void SetUp() override
    {
        StartCore();
        m_onNotify = [this](const Notification& notice) -> intptr_t {
            if (notice.uDataId == GDCNI_ITEM_DATA_ARRIVE && notice.nParam == ITEM_DATA_TASK_GUIDE)
                m_entries.push_back(*reinterpret_cast<const VTaskGuide*>(notice.uParam));
            return 0;
        };
        // The first in the game leads the guild; Mai comes after him, outside it.
        m_game.Join({.Name = "Lan"}, [](ByteSpan) {});
        JoinAsClient({.Name = "Mai", .Gender = 1});
        Play(2);
    }

    void Answer(SampleNpc setting, int choice)
    {
        const auto& all = m_game.Creatures();
        const auto talker = std::ranges::find_if(
            all, [&](const Creature& each) { return each.setting == setting && each.mapId == m_pHero->mapId; });
        SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = talker->id});
        Play(1);
        SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = static_cast<uint8_t>(choice)});
        Play(20);
    }

    std::vector<VTaskGuide> Take() { return std::exchange(m_entries, {}); }

    /// The entry for that line among them; a failure and an empty one when there is none.
    static VTaskGuide Find(const std::vector<VTaskGuide>& entries, int tab, int cell, int id)
    {
        const auto found = std::ranges::find_if(entries, [&](const VTaskGuide& entry) {
            return entry.nTabNum == tab && entry.nTaskCell == cell && entry.nTaskID == id;
        });
        if (found != entries.end())
            return *found;
        ADD_FAILURE() << "no line " << id << " in cell " << cell << " of tab " << tab;
        return {};
    }
    static std::string Text(const VTaskGuide& entry)
    {
        return std::string(entry.szContent, static_cast<size_t>(std::max(entry.nContentLen, 0)));
    }

    std::vector<VTaskGuide> m_entries;
};

TEST_F(SampleGuideLines, ANewcomerFindsBothTabsFilledEachLineWithTheWayToItsPlace)
{
    const std::vector<VTaskGuide> entries = Take();
    std::set<std::pair<int, int>> cells;
    for (const VTaskGuide& entry : entries) {
        cells.emplace(entry.nTabNum, entry.nTaskCell);
        EXPECT_GT(entry.nContentLen, 0) << entry.nTaskID;
        EXPECT_FALSE(entry.bDone) << entry.nTaskID;
    }
    // The first cell of each tab is the one shown when the guide opens.
    EXPECT_THAT(cells, testing::IsSupersetOf({std::pair(1, 1), std::pair(2, 1), std::pair(2, 2), std::pair(2, 3)}));

    const VTaskGuide boss = Find(entries, 1, 1, 1);
    EXPECT_EQ(boss.nMoveType, WAYGUIDE_ROUTE);
    EXPECT_EQ(boss.nMap[0], kForest.id);
    EXPECT_EQ(boss.nMapX[0], kBossSpot.x);
    EXPECT_EQ(boss.nMapY[0], kBossSpot.y);
    EXPECT_EQ(boss.nMap[1], 0) << "one point";
    const VTaskGuide errand = Find(entries, 2, 2, 20);
    EXPECT_EQ(Text(errand), "Gặp Dã Tẩu ở Làng Tre nhận nhiệm vụ"_tcvn);
    EXPECT_EQ(errand.nMap[0], kVillage.id);
    EXPECT_EQ(errand.nMapX[0], kErrandGiverSpot.x);

    // Nothing changed, nothing more is sent.
    Play(30);
    EXPECT_THAT(Take(), testing::IsEmpty());
}

TEST_F(SampleGuideLines, ALineThatLeadsToAVillagerCallsHimByHisName)
{
    int nLeadingToSomeone = 0;
    for (const VTaskGuide& entry : Take()) {
        for (const Creature& each : m_game.Creatures()) {
            if (each.mapId != entry.nMap[0] || each.home.x != entry.nMapX[0] || each.home.y != entry.nMapY[0])
                continue;
            ++nLeadingToSomeone;
            EXPECT_THAT(Text(entry), testing::HasSubstr(each.name)) << entry.nTaskID;
        }
    }
    EXPECT_GE(nLeadingToSomeone, 3);
}

TEST_F(SampleGuideLines, WhatHeDoesMovesHisLines)
{
    Take();
    // The errand taken: the offer goes, the errand itself comes.
    Answer(kErrandGiver, 0);
    std::vector<VTaskGuide> entries = Take();
    EXPECT_EQ(Find(entries, 2, 2, 20).nContentLen, 0) << "taken away";
    EXPECT_EQ(Text(Find(entries, 2, 2, 21)), "Dã Tẩu: tìm một nanh heo rừng"_tcvn);

    // Of the school's leaving level and out of his school: the first of the main lines and the school's are done.
    m_pHero->level = kSchoolLeavingLevel;
    Answer(kSchoolMaster, 0);
    entries = Take();
    EXPECT_TRUE(Find(entries, 2, 1, 10).bDone);
    EXPECT_TRUE(Find(entries, 2, 3, 30).bDone);

    // A client that comes back has an empty guide, and is told every line again, as it stands.
    m_game.Leave(*m_pHero);
    JoinAsClient({.Name = "Mai", .Gender = 1});
    Play(2);
    entries = Take();
    EXPECT_TRUE(Find(entries, 2, 3, 30).bDone);
    EXPECT_GT(Find(entries, 2, 2, 21).nContentLen, 0);
    EXPECT_FALSE(Find(entries, 2, 1, 11).bDone);
}

} // namespace

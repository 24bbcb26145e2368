// The real core against the testbed's game: towns keep the peace, their people stand on free ground that a run
// straight from the arrival reaches, every question that they ask can be left, and the village's master of the school
// lets a pupil of enough level leave it, as a guild wants of who joins it.
#include "base/text/CodePage.h"
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/NotifyIds.h"
#include "core/world/KRegion.h"
#include "core/world/KSubWorld.h"
#include "net/protocol/ClientCommands.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/Send.h"
#include "net/protocol/ShellRecords.h"
#include "scene/place/KScenePlaceC.h"
#include "testbed/server/SampleGame.h"
#include "tests/support/core/SampleGameFixture.h"

#include <gmock/gmock.h>

#include <optional>
#include <ranges>

namespace {

using namespace testbed;
using ::testing::Contains;

class SampleTowns : public SampleGameFixture {
protected:
    void SetUp() override
    {
        StartCore();
        // The first in the game leads the guild; Mai comes after him.
        m_leaderId = m_game.Join({.Name = "Lan"}, [](ByteSpan) {}).id;
        JoinAsClient({.Name = "Mai", .Gender = 1});
        Play(2);
    }

    uint32_t IdOf(SampleNpc setting, int mapId) const
    {
        const auto& all = m_game.Creatures();
        return std::ranges::find_if(
                   all, [&](const Creature& each) { return each.setting == setting && each.mapId == mapId; })
            ->id;
    }

    /// Talks to him, and answers his question with that choice.
    void Answer(SampleNpc setting, int choice)
    {
        SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = IdOf(setting, m_pHero->mapId)});
        Play(1);
        SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = static_cast<uint8_t>(choice)});
        Play(20);
    }

    /// Whether the client lets her ask to join the guild through its leader.
    bool MayJoinTheGuild()
    {
        TakeSent();
        const bool bAsked = LocalPlayer().m_cTong.ApplyAddTong(m_leaderId);
        Play(1);
        return bAsked;
    }

    /// Whether the map's ground is free of walls and props at the spot, with the regions around it loaded.
    bool FreeGround(int nMapId, Spot spot)
    {
        const int nRegion = RegionIdAt(spot.x, spot.y);
        if (SubWorld.m_SubWorldID != nMapId || nRegion != m_nCentre) {
            m_nCentre = nRegion;
            SubWorld.LoadMap(nMapId, nRegion);
            g_ScenePlace.SetFocusPosition(spot.x, spot.y, 0, true);
            WaitForMap();
        }
        return !SubWorld.HaveBarrier(spot.x, spot.y);
    }

    uint32_t m_leaderId = 0;
    int m_nCentre = -1;
};

TEST_F(SampleTowns, WhoeverIsInATownIsOutOfFightModeHoweverHeCameThere)
{
    const auto fightsOn = [this](int mapId) {
        EXPECT_EQ(SubWorld.m_SubWorldID, mapId);
        return Hero().m_FightMode;
    };
    EXPECT_FALSE(fightsOn(kVillage.id)) << "a new character";
    Answer(kElder, 0);
    EXPECT_TRUE(fightsOn(kForest.id)) << "by the elder";
    // Fallen in the forest, he stands again in the village, at peace.
    m_game.Wound("Mai", 1000);
    Play(2);
    SendClientCmdRevive();
    Play(20);
    EXPECT_FALSE(fightsOn(kVillage.id)) << "revived";
    constexpr uint8_t kTravelToMap = 14;
    SendToServer(DWORD2_SYNC{.Type = kTravelToMap, .dwVar = static_cast<uint32_t>(kCity.id)});
    Play(20);
    EXPECT_FALSE(fightsOn(kCity.id)) << "by the travel charm";
    SendToServer(DWORD2_SYNC{.Type = kTravelToMap, .dwVar = static_cast<uint32_t>(kForest.id)});
    Play(20);
    Answer(kElder, 0);
    EXPECT_FALSE(fightsOn(kVillage.id)) << "back by the forest's elder";

    // A walk in a town leaves him at peace.
    SendClientCmdWalk(kArrival.x + 40, kArrival.y);
    Play(20);
    EXPECT_FALSE(fightsOn(kVillage.id)) << "walking";

    // Out of the game in the forest, he comes back to it in fight mode; in the village, at peace.
    Answer(kElder, 0);
    m_game.Leave(*m_pHero);
    JoinAsClient({.Name = "Mai", .Gender = 1});
    Play(2);
    EXPECT_TRUE(fightsOn(kForest.id)) << "coming back";
}

TEST_F(SampleTowns, TheMasterLetsAPupilOfLevelFiveLeaveHisSchoolSoThatHeMayJoinAGuild)
{
    EXPECT_EQ(Hero().m_CurrentCamp, camp_justice);
    EXPECT_FALSE(MayJoinTheGuild());
    EXPECT_THAT(TakeNotices(), Contains("Nhân vật đã xuất sư mới có thể gia nhập bang hội."_tcvn));

    // Too young: one answer, which changes nothing.
    ClearRecords();
    Answer(kSchoolMaster, 0);
    // He speaks in the dialogue with a portrait.
    EXPECT_EQ(CountNotifications(GDCNI_SAYNEW_CHOOSE), 1);
    EXPECT_EQ(m_pHero->camp, kJusticeCamp);

    // Of level five, he may stay on second thoughts, or leave.
    m_pHero->level = kSchoolLeavingLevel;
    Answer(kSchoolMaster, 1);
    EXPECT_EQ(m_pHero->camp, kJusticeCamp) << "thought better of it";
    ClearRecords();
    Answer(kSchoolMaster, 0);
    EXPECT_EQ(m_pHero->camp, kFreeCamp);
    EXPECT_EQ(CountNotifications(GDCNI_SAYNEW_CHOOSE), 2) << "the question and his farewell";
    EXPECT_EQ(Hero().m_CurrentCamp, camp_free);
    EXPECT_TRUE(MayJoinTheGuild());

    // The elder's question, left unanswered, gives way to the master's: the answer to him leads nowhere.
    SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = IdOf(kElder, kVillage.id)});
    Play(1);
    Answer(kSchoolMaster, 0);
    EXPECT_EQ(SubWorld.m_SubWorldID, kVillage.id);
    EXPECT_EQ(m_pHero->camp, kFreeCamp);
}

TEST_F(SampleTowns, EveryTownsmanStandsOnFreeGroundThatARunStraightFromTheArrivalCrosses)
{
    for (const SampleMap& town : {kVillage, kCity}) {
        std::vector<std::pair<std::string, Spot>> people;
        for (const Creature& npc : m_game.Creatures()) {
            if (npc.mapId == town.id && npc.kind == kTalkerKind)
                people.emplace_back(npc.name, npc.at);
        }
        for (const testbed::Hero& keeper : m_game.Keepers()) {
            if (keeper.mapId == town.id)
                people.emplace_back(keeper.name, keeper.at);
        }
        ASSERT_FALSE(people.empty()) << town.path;
        const Spot from = AreaOf(town.id).arrival;
        for (const auto& [name, at] : people) {
            const int nSteps = std::max(std::abs(at.x - from.x), std::abs(at.y - from.y)) / 16 + 1;
            for (int i = 0; i <= nSteps; ++i) {
                const Spot on{from.x + (at.x - from.x) * i / nSteps, from.y + (at.y - from.y) * i / nSteps};
                if (!FreeGround(town.id, on)) {
                    ADD_FAILURE() << town.path << ": the way to " << Tcvn3ToUtf8(name) << " is blocked at " << on.x
                                  << ", " << on.y;
                    break;
                }
            }
        }
    }
}

TEST_F(SampleTowns, NobodyIsPutWhereTheMapIsBlockedHoweverManyComeOrWhereverTheyStood)
{
    const auto nowhere = [](ByteSpan) {};
    for (const SampleMap& town : {kVillage, kForest}) {
        SampleGame game;
        for (int i = 0; i < 14; ++i) {
            const testbed::Hero& comer = game.Join(
                {.Name = fmt::format("Khach {}", i), .NativePlaceId = static_cast<uint16_t>(town.id)}, nowhere);
            EXPECT_TRUE(FreeGround(town.id, comer.at))
                << town.path << ": comer " << i << " at " << comer.at.x << ", " << comer.at.y;
        }
    }
    // One who comes back to where another stands now, wherever round the arrival that was: by the houses the nearest
    // free places lie behind their walls.
    const Spot arrival = AreaOf(kVillage.id).arrival;
    for (int dy = -480; dy <= 480; dy += 60) {
        for (int dx = -700; dx <= 700; dx += 70) {
            const Spot kept{arrival.x + dx, arrival.y + dy};
            if (!FreeGround(kVillage.id, kept))
                continue;
            SampleGame game;
            testbed::Hero& lan = game.Join({.Name = "Lan"}, nowhere);
            lan.at = kept;
            game.Leave(lan);
            game.Join({.Name = "Mai"}, nowhere).at = kept;
            const testbed::Hero& back = game.Join({.Name = "Lan"}, nowhere);
            EXPECT_TRUE(FreeGround(kVillage.id, back.at))
                << "kept " << kept.x << ", " << kept.y << ", put at " << back.at.x << ", " << back.at.y;
        }
    }
}

} // namespace

/// Every question that one of the sample's people asks has an answer that leaves him: the dialogue is modal, and one
/// who asked him by mistake must be able to go. Such an answer brings nothing back.
TEST(SampleTalks, EveryQuestionOfThePeopleHasAnAnswerThatLeavesThem)
{
    struct Asked {
        std::string question;
        std::vector<std::string> answers;
        bool bTalk = false; ///< in the person's talk box, not an item dialogue
    };
    const auto questionIn = [](ByteSpan message) -> std::optional<Asked> {
        if (message.size() < sizeof(PLAYER_SCRIPTACTION_SYNC) || message[0] != s2c_scriptaction)
            return std::nullopt;
        const uint8_t ui = message[offsetof(PLAYER_SCRIPTACTION_SYNC, m_bUIId)];
        if (ui != UI_SAYNEW && ui != UI_SELECTDIALOG)
            return std::nullopt;
        const std::string_view content = AsText(message.subspan(sizeof(PLAYER_SCRIPTACTION_SYNC)));
        Asked asked{.bTalk = ui == UI_SAYNEW};
        for (const auto part : std::views::split(content, SCRIPTACTION_SEPARATOR))
            (asked.question.empty() ? asked.question : asked.answers.emplace_back()) =
                std::string(part.begin(), part.end());
        return asked;
    };
    // Each talk in a game of its own, so that an answer that leads somewhere leaves the next one as it was.
    struct Talk {
        int mapId;
        uint32_t who;
    };
    std::vector<Talk> talks;
    const SampleGame census;
    for (const Creature& each : census.Creatures()) {
        if (each.kind == kTalkerKind)
            talks.push_back({each.mapId, each.id});
    }
    ASSERT_GT(talks.size(), 10u);
    const auto talkTo = [&](SampleGame& game, const Talk& talk, std::vector<Bytes>& told) -> Hero& {
        Hero& hero =
            game.Join({.Name = "Mai"}, [&](ByteSpan message) { told.emplace_back(message.begin(), message.end()); });
        if (talk.mapId != hero.mapId)
            game.Receive(hero, RecordBytes(DWORD2_SYNC{.Type = 14, .dwVar = static_cast<uint32_t>(talk.mapId)}));
        told.clear();
        game.Receive(hero, RecordBytes(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = talk.who}));
        return hero;
    };
    // A question that a person asks in turn, in his talk box, must have a way out too (an item dialogue's closing
    // gives back what lies in its boxes); a path is the answers chosen from the first.
    const auto askedAfter = [&](const Talk& talk, const std::vector<uint8_t>& path, std::vector<Bytes>& told) {
        SampleGame game;
        Hero& hero = talkTo(game, talk, told);
        for (const uint8_t choice : path) {
            told.clear();
            game.Receive(hero, RecordBytes(PLAYER_SELECTUI_COMMAND{.nSelectIndex = choice}));
        }
        std::optional<Asked> asked;
        for (const Bytes& message : told)
            asked = asked ? asked : questionIn(message);
        return asked;
    };
    int asking = 0;
    for (const Talk& talk : talks) {
        std::vector<std::vector<uint8_t>> paths{{}};
        while (!paths.empty()) {
            const std::vector<uint8_t> path = paths.back();
            paths.pop_back();
            std::vector<Bytes> told;
            const std::optional<Asked> asked = askedAfter(talk, path, told);
            if (!asked || asked->answers.empty() || (!path.empty() && !asked->bTalk))
                continue;
            ++asking;
            bool bLeaves = false;
            for (size_t choice = 0; choice < asked->answers.size(); ++choice) {
                std::vector<uint8_t> next = path;
                next.push_back(static_cast<uint8_t>(choice));
                askedAfter(talk, next, told);
                bLeaves = bLeaves || told.empty();
                if (path.empty())
                    paths.push_back(std::move(next));
            }
            EXPECT_TRUE(bLeaves) << Tcvn3ToUtf8(asked->question) << " on map " << talk.mapId;
        }
    }
    EXPECT_GT(asking, 10);
}

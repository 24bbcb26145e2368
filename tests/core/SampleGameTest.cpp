// The real core against the testbed's game, in lockstep and without a connection between them.
#include "testbed/server/SampleGame.h"
#include "base/text/CodePage.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/item/KItemSet.h"
#include "core/item/TeskMarket.h"
#include "core/npc/Companion.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/object/KObjSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/GameRecords.h"
#include "core/shell/MailRecords.h"
#include "core/shell/NotifyIds.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "core/world/KSubWorld.h"
#include "graphics/font/AsfMeasure.h"
#include "net/protocol/ChatRecords.h"
#include "net/protocol/ClientCommands.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/CompanionRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/ProtocolIds.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/Send.h"
#include "net/protocol/ShellRecords.h"
#include "net/protocol/TeamRecords.h"
#include "net/protocol/TeamSyncRecords.h"
#include "net/protocol/TradeRecords.h"
#include "net/protocol/WindowRequests.h"
#include "testbed/sample/SampleItems.h"
#include "testbed/server/FrameServer.h"
#include "testbed/server/SampleBag.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleCrafting.h"
#include "testbed/server/SampleDice.h"
#include "testbed/server/SampleNotices.h"
#include "testbed/server/SamplePost.h"
#include "testbed/server/SampleSmithy.h"
#include "testbed/server/SampleTrading.h"
#include "testbed/server/SampleWardrobe.h"
#include "tests/support/SampleFonts.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/core/SampleGameFixture.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace {

using namespace testbed;
using ::testing::Contains;
using ::testing::ElementsAre;

class SampleGamePlay : public SampleGameFixture {
protected:
    void SetUp() override
    {
        StartCore();
        JoinAsClient({.Name = "Mai", .Gender = 1}, [this](ByteSpan message) {
            const int nSize = g_pCoreShell->GetProtocolSize(message[0]);
            EXPECT_EQ(std::ssize(message), nSize > 0 ? nSize : 1 + message[1] + message[2] * 256) << int{message[0]};
            if (message[0] == s2c_scriptaction && message.size() >= sizeof(PLAYER_SCRIPTACTION_SYNC) &&
                message[offsetof(PLAYER_SCRIPTACTION_SYNC, m_bUIId)] == UI_SAYNEW)
                m_questions.emplace_back(message.begin() + sizeof(PLAYER_SCRIPTACTION_SYNC), message.end());
            if (const auto news = ByteReader(message).Read<BATTLE_INFO_SYNC>();
                news && news->ProtocolType == s2c_battleinfo && news->btKind == kBattleTimeNews)
                m_battleTimes.emplace_back(news->nValue & 0xFFFF, news->nValue >> 16);
            WatchAnswer(message);
        });
        // The scene's thread loads the regions around him, and until it has, their ground is a wall to the client's
        // own steps, as behind the loading screen: a companion that walks into a region not yet loaded would stop
        // short on a slow machine.
        WaitForMap();
    }

    /// By the elder, who also leads back.
    /// Another player, who goes to the forest through the elder as the hero did.
    testbed::Hero& AnotherInTheForest()
    {
        testbed::Hero& other = m_game.Join({.Name = "Lan"}, [](ByteSpan) {});
        m_game.Receive(other, RecordBytes(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = m_game.ElderOf(kVillage.id)}));
        m_game.Receive(other, RecordBytes(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0}));
        return other;
    }

    /// Whether the beast's name lies on the lines over the hero's head or the other's.
    bool NameOnAPlayer(const Creature& beast, const testbed::Hero& other) const
    {
        const NameRoom name = OverHead(beast, beast.at);
        return OverHead(*m_pHero, m_pHero->at).Meets(name) || OverHead(other, other.at).Meets(name);
    }

    void EnterTheForest()
    {
        const auto elder = std::ranges::find_if(m_game.Creatures(), [this](const Creature& creature) {
            return creature.setting == kElder && creature.mapId == m_pHero->mapId;
        });
        ASSERT_NE(elder, m_game.Creatures().end());
        SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = elder->id});
        Play(1);
        // A villager speaks in the dialogue with a portrait.
        ASSERT_GE(CountNotifications(GDCNI_SAYNEW_CHOOSE), 1);
        SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0});
        Play(20);
        ASSERT_EQ(SubWorld.m_SubWorldID, kForest.id);
        WaitForMap();
        ASSERT_TRUE(Hero().m_FightMode) << "the forest fights";
    }

    /// The goldsmith's question, answered with a service.
    void AskGoldsmith(int service)
    {
        SendToServer(PLAYER_DIALOG_NPC_COMMAND{
            .nNpcId = std::ranges::find(m_game.Creatures(), kGoldsmithName, &Actor::name)->id});
        Play(1);
        SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = static_cast<uint8_t>(service)});
        Play(2);
    }

    /// Asks the village elder for his games and chooses game n of them.
    void PlayElderGame(uint8_t game)
    {
        SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = m_game.ElderOf(kVillage.id)});
        Play(2);
        constexpr int kPlayGames = 1;
        SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = kPlayGames});
        Play(2);
        SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = game});
        Play(2);
    }

    /// From now on, records what is said in the box in front of the windows, and what the treasure board is told.
    void Listen()
    {
        m_onNotify = [this](const Notification& notification) {
            if (notification.uDataId == GDCNI_SPEAK_WORDS)
                for (const auto& word : ParamArray<KUiInformationParam>(notification.uParam, notification.nParam))
                    m_spoken.emplace_back(word.sInformation, word.nInforLen);
            if (notification.uDataId == GDCNI_ITEM_DATA_ARRIVE && notification.nParam == ITEM_DATA_TREASURE_RESULT)
                m_treasureKinds.push_back(ParamAs<const VDataItemRs>(notification.uParam)->ret);
            if (notification.uDataId == GDCNI_ITEM_DATA_ARRIVE && notification.nParam == ITEM_DATA_TREASURE_ITEMS)
                m_board = *ParamAs<const VDataItem>(notification.uParam);
            return 0;
        };
    }
    std::vector<std::string> TakeSpoken() { return std::exchange(m_spoken, {}); }

    const Creature& Find(SampleNpc npc) const { return *std::ranges::find(m_game.Creatures(), npc, &Actor::setting); }

    /// The first boar of the forest, weakened to fall at one blow, falls to the hero.
    void SlayABoar()
    {
        m_game.Weaken(kForest.id, kBoar, 1);
        const Creature& boar = Find(kBoar);
        for (int i = 0; i < 20 * 18 && (boar.life == 0 || !IsShown(boar)); ++i)
            Play(1);
        SendClientCmdSkill(kFireBall, -1, static_cast<int>(boar.id));
        for (int i = 0; i < 5 * 18 && boar.life > 0; ++i)
            Play(1);
        ASSERT_EQ(boar.life, 0);
        Play(2);
    }

    static bool IsShown(const Creature& creature)
    {
        const int nIdx = NpcSet.SearchID(creature.id);
        return nIdx != 0 && Npc[nIdx].IsInWorld();
    }

    /// Whatever a test plays, each line that the sample writes to the chat centre's system strip must be said at once
    /// where the player looks while a window lies over the strip: in the talk box, on the alchemy window's board or in
    /// a villager's question.
    void TearDown() override
    {
        EXPECT_THAT(m_unseenLines, testing::IsEmpty()) << "written to the system strip alone";
        SampleGameFixture::TearDown();
    }

    void WatchAnswer(ByteSpan message)
    {
        constexpr uint16_t kStripText = 36;
        constexpr uint16_t kBoardText = 38;
        const auto text = [&](size_t header) { return std::string(message.begin() + header, message.end()); };
        std::string onTop;
        if (const auto shown = ByteReader(message).Read<tagSHOW_MSG_SYNC>();
            shown && shown->ProtocolType == s2c_msgshow) {
            if (shown->m_wMsgID == kBoardText)
                onTop = text(sizeof(tagSHOW_MSG_SYNC));
            // The battle panel reads the lines that begin with its marks; the player never sees them.
            else if (shown->m_wMsgID == kStripText && !text(sizeof(tagSHOW_MSG_SYNC)).starts_with('#'))
                m_unseenLines.push_back(text(sizeof(tagSHOW_MSG_SYNC)));
        } else if (const auto action = ByteReader(message).Read<PLAYER_SCRIPTACTION_SYNC>();
                   action && action->ProtocolType == s2c_scriptaction &&
                   (action->m_bUIId == UI_TALKDIALOG || action->m_bUIId == UI_SAYNEW)) {
            onTop = text(sizeof(PLAYER_SCRIPTACTION_SYNC));
            std::ranges::replace(onTop, SCRIPTACTION_SEPARATOR, ' ');
        }
        if (onTop.empty())
            return;
        // The talk box and the board break lines where the strip does not.
        const auto flat = [](std::string text) {
            constexpr std::string_view kBreak = "<enter>";
            for (size_t at; (at = text.find(kBreak)) != std::string::npos;)
                text.replace(at, kBreak.size(), " ");
            std::ranges::replace(text, '\n', ' ');
            return text;
        };
        onTop = flat(onTop);
        std::erase_if(m_unseenLines, [&](const std::string& line) {
            // The elder says his gift in his own words at the head of his question.
            return onTop.find(flat(line)) != std::string::npos ||
                   (line == FormatText(testbed::notices::kElderXuGift, SampleGames::kFirstGoXu) &&
                    onTop.starts_with(FormatText("Ta tặng con %d Xu"_tcvn, SampleGames::kFirstGoXu)));
        });
    }

    std::vector<std::string> m_unseenLines; ///< Written to the system strip and not yet said where the player looks.
    std::vector<std::string> m_questions;   ///< What villagers said, with the answers they offered.
    static constexpr uint8_t kBattleTimeNews = 1;
    std::vector<std::pair<int, int>> m_battleTimes; ///< The minutes and seconds left of the battle, as told.
    std::vector<std::string> m_spoken;
    std::vector<int> m_treasureKinds; ///< What each turned cell held, as told.
    std::optional<VDataItem> m_board; ///< The treasure board as last sent.
};

TEST_F(SampleGamePlay, TheClientKeepsUpWithWanderingMonsters)
{
    EXPECT_EQ(CountNotifications(GDCNI_GAME_START), 1);
    EXPECT_EQ(Hero().Name, "Mai");
    EXPECT_EQ(Hero().m_CurrentLife, 150);
    EXPECT_FALSE(Hero().m_FightMode) << "the village keeps the peace";
    EXPECT_TRUE(std::ranges::none_of(m_game.Creatures(), [](const Creature& creature) {
        return creature.kind == kMonsterKind && creature.mapId != kForest.id;
    })) << "a monster that cannot be fought roams a town";

    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    const Creature& boar = Find(kBoar);
    for (int i = 0; i < 600; ++i) {
        Play(1);
        ASSERT_TRUE(IsShown(boar));
        const auto [x, y] = Npc[NpcSet.SearchID(boar.id)].GetMpsPos();
        ASSERT_LT(Distance({x, y}, boar.at), 30) << "tick " << i;
    }
    EXPECT_GT(Distance(boar.at, boar.home), 0);
}

TEST_F(SampleGamePlay, ABoarFightsBackDiesDropsItsTuskAndReturns)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    const Creature& boar = Find(kBoar);
    SendClientCmdSkill(kFireBall, -1, static_cast<int>(boar.id));
    Play(90);
    EXPECT_LT(Npc[NpcSet.SearchID(boar.id)].m_CurrentLife, boar.maxLife);
    EXPECT_LT(Hero().m_CurrentLife, 150);

    for (int i = 0; i < 10 && boar.life > 0; ++i) {
        SendClientCmdSkill(kSwordStroke, -1, static_cast<int>(boar.id));
        Play(20);
    }
    Play(20);
    EXPECT_FALSE(IsShown(boar));
    EXPECT_EQ(LocalPlayer().m_nExp, 30);
    // The player bar shows the share of the day's experience, of 100 000 000.
    EXPECT_EQ(LocalPlayer().m_nExpDayLimit, int64_t{30} * 100'000'000 / Hero::kDayExperience);

    const std::vector<Drop> drops = m_game.Drops();
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_GT(drops[0].money, 0);
    EXPECT_TRUE(drops[1].bTusk);
    // A tusk from an earlier boar: the new one joins its stack, as the errands and the smith take several.
    uint32_t lastId = 500;
    ASSERT_TRUE(GiveToBag(*m_pHero, kBoarTusk, 1, lastId));
    for (const Drop& drop : drops)
        LocalPlayer().PickUpObj(ObjSet.FindID(drop.id));
    Play(1);
    EXPECT_EQ(ObjSet.FindID(drops[0].id), 0);
    EXPECT_EQ(ObjSet.FindID(drops[1].id), 0);
    EXPECT_EQ(LocalPlayer().m_ItemList.GetEquipmentMoney(), drops[0].money);
    const auto tusk = std::ranges::find_if(m_pHero->things, [](const Possession& thing) {
        return thing.type.genre == kBoarTusk.genre && thing.type.detail == kBoarTusk.detail;
    });
    ASSERT_NE(tusk, m_pHero->things.end());
    EXPECT_EQ(tusk->place, pos_equiproom);
    EXPECT_EQ(tusk->count, 2);
    EXPECT_EQ(
        std::ranges::count(m_pHero->things, kBoarTusk.genre, [](const Possession& thing) { return thing.type.genre; }),
        1);
    const int nTusk = ItemSet.SearchID(tusk->id);
    ASSERT_GT(nTusk, 0) << "the client has the tusk in its bag";
    EXPECT_EQ(Item[nTusk].m_CommonAttrib.nCount, 2);

    Play(8 * 18);
    EXPECT_TRUE(IsShown(boar));
}

TEST_F(SampleGamePlay, ATapThatTakesAThingFallenBesideAPersonPicksNobody)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    // A beast that chased the hero falls beside one of the people there, at his feet, on either side, just behind
    // him and just before him.
    std::vector<Spot> people;
    for (const Creature& creature : m_game.Creatures()) {
        if (creature.mapId == kForest.id && creature.kind == kTalkerKind)
            people.push_back(creature.at);
    }
    ASSERT_GE(people.size(), 2u);
    const auto aBoarLives = [this] {
        return std::ranges::any_of(m_game.Creatures(), [](const Creature& beast) {
            return beast.mapId == kForest.id && beast.setting == kBoar && beast.life > 0;
        });
    };
    const Spot offsets[] = {{0, 0}, {-90, -40}, {90, -40}, {0, -100}, {20, 40}};
    for (const Spot person : people) {
        for (const Spot offset : offsets) {
            for (int i = 0; i < 20 * 18 && !aBoarLives(); ++i)
                Play(1);
            m_game.FellAt(*m_pHero, kBoar, {person.x + offset.x, person.y + offset.y});
            Play(2);
        }
    }
    const std::vector<Drop>& drops = m_game.Drops();
    ASSERT_EQ(drops.size(), std::size(offsets) * people.size() * 2) << "they lie there still";

    // Wherever the client's tap takes a thing, it finds no person to walk up to, who would talk instead.
    std::set<int> taken;
    int nWrong = 0;
    for (int y = 0; y < 900; y += 3) {
        for (int x = 0; x < 1600; x += 3) {
            int nObject = 0, nKind = -1;
            if (!g_pCoreShell->FindSelectObject(x, y, false, nObject, nKind))
                continue;
            taken.insert(Object[nObject].m_nID);
            KUiPlayerItem person{};
            nKind = -1;
            if (g_pCoreShell->FindSelectNPC(x, y, relation_dialog, false, &person, nKind) && nWrong++ < 5)
                ADD_FAILURE() << "a tap at " << x << ", " << y << " takes " << Tcvn3ToUtf8(Object[nObject].m_szName)
                              << " and picks " << Tcvn3ToUtf8(std::string(person.Name));
        }
    }
    EXPECT_EQ(nWrong, 0);
    for (const Drop& drop : drops)
        EXPECT_TRUE(taken.contains(drop.id)) << "a tap takes the drop at " << drop.at.x << ", " << drop.at.y;
}

TEST_F(SampleGamePlay, TheBattlePanelCountsDownTheMinutesLeftOfTheRound)
{
    const auto inSeconds = [](std::pair<int, int> time) { return time.first * 60 + time.second; };
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    ASSERT_FALSE(m_battleTimes.empty()) << "the arrival tells the time";
    const int arrival = inSeconds(m_battleTimes.back());
    EXPECT_LE(arrival, 45 * 60);
    m_battleTimes.clear();
    Play(3 * 60 * 18);
    // The panel shows whole minutes: the news comes as each turns, a minute less each time.
    ASSERT_EQ(m_battleTimes.size(), 3U);
    EXPECT_LE(inSeconds(m_battleTimes[0]), arrival);
    EXPECT_GT(inSeconds(m_battleTimes[0]), arrival - 60);
    for (size_t i = 0; i < m_battleTimes.size(); ++i) {
        EXPECT_EQ(m_battleTimes[i].second, 0) << i;
        EXPECT_EQ(m_battleTimes[i].first, m_battleTimes[0].first - static_cast<int>(i)) << i;
    }

    const int lastTurn = inSeconds(m_battleTimes.back());
    ASSERT_NO_FATAL_FAILURE(SlayABoar());
    ASSERT_GT(m_battleTimes.size(), 3U) << "a kill tells the time with the ranking";
    EXPECT_LT(inSeconds(m_battleTimes.back()), lastTurn);
    EXPECT_GT(inSeconds(m_battleTimes.back()), lastTurn - 60);
}

TEST_F(SampleGamePlay, OneWhoFallsInTheForestAndAsksToGoBackToTownStandsInTheVillage)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    m_game.Wound("Mai", 1000);
    Play(5);
    ASSERT_TRUE(Hero().IsDead());

    // The wounded box offers only the way back to town.
    ASSERT_TRUE(SendClientCmdRevive());
    Play(20);
    EXPECT_EQ(m_pHero->mapId, kVillage.id);
    EXPECT_EQ(Distance(m_pHero->at, kArrival), 0);
    EXPECT_EQ(SubWorld.m_SubWorldID, kVillage.id);
    EXPECT_FALSE(Hero().IsDead());
    EXPECT_EQ(Hero().m_CurrentLife, 150);
    EXPECT_FALSE(Hero().m_FightMode) << "the village keeps the peace";
}

TEST_F(SampleGamePlay, WhatFallsBesideDropsStillLyingLeavesTheirNamesRoom)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    m_game.Weaken(kForest.id, kBoar, 1);
    const Creature& boar = Find(kBoar);
    // The boar falls three times where it comes back, before the first drops are gone.
    for (int kill = 0; kill < 3; ++kill) {
        for (int i = 0; i < 20 * 18 && (boar.life == 0 || !IsShown(boar)); ++i)
            Play(1);
        ASSERT_TRUE(boar.life > 0 && IsShown(boar));
        SendClientCmdSkill(kFireBall, -1, static_cast<int>(boar.id));
        for (int i = 0; i < 5 * 18 && boar.life > 0; ++i)
            Play(1);
        ASSERT_EQ(boar.life, 0);
        Play(2);
    }
    const std::vector<Drop>& drops = m_game.Drops();
    ASSERT_EQ(drops.size(), 6u);
    // A name is up to some 200 pixels wide (the tusk's) and a line high, which is 60 pixels of the map's depth.
    for (size_t i = 0; i < drops.size(); ++i) {
        for (size_t j = i + 1; j < drops.size(); ++j) {
            EXPECT_TRUE(std::abs(drops[i].at.x - drops[j].at.x) >= 200 || std::abs(drops[i].at.y - drops[j].at.y) >= 64)
                << i << " at " << drops[i].at.x << ", " << drops[i].at.y << " and " << j << " at " << drops[j].at.x
                << ", " << drops[j].at.y;
        }
    }
}

TEST_F(SampleGamePlay, AStruckBeastBitesFromBelowItsFoeAndTheRoamingBeastsKeepTheirNamesOffEachOther)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    // The names of the beasts are some 120 pixels wide with their element marks, and a line of the screen high,
    // which is 48 pixels of the map's depth; the lines over a player's head start a line higher.
    const auto apart = [](Spot a, Spot b) { return std::abs(a.x - b.x) >= 120 || std::abs(a.y - b.y) >= 48; };
    std::vector<const Creature*> beasts;
    for (const Creature& creature : m_game.Creatures()) {
        if (creature.kind == kMonsterKind && creature.mapId == kForest.id)
            beasts.push_back(&creature);
    }
    for (int tick = 0; tick < 40 * 18; ++tick) {
        Play(1);
        for (size_t i = 0; i < beasts.size(); ++i) {
            for (size_t j = i + 1; j < beasts.size(); ++j)
                ASSERT_TRUE(apart(beasts[i]->at, beasts[j]->at))
                    << Tcvn3ToUtf8(beasts[i]->name) << " at " << beasts[i]->at.x << ", " << beasts[i]->at.y << " and "
                    << beasts[j]->at.x << ", " << beasts[j]->at.y << " on tick " << tick;
        }
    }

    // From the arrival a fireball reaches the nearest boar, which comes to bite.
    const Creature& boar = Find(kBoar);
    SendClientCmdSkill(kFireBall, -1, static_cast<int>(boar.id));
    for (int i = 0; i < 10 * 18 && Hero().m_CurrentLife == 150; ++i)
        Play(1);
    ASSERT_LT(Hero().m_CurrentLife, 150) << "the boar bit";
    EXPECT_LE(Distance(boar.at, m_pHero->at), 70);
    EXPECT_GT(boar.at.y - m_pHero->at.y, 24) << "nearer the eye, its name under his";
}

TEST_F(SampleGamePlay, AStruckBeastWaitsAsideWhileAnotherPlayerStandsWhereItWouldBiteFrom)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    testbed::Hero& other = AnotherInTheForest();
    ASSERT_EQ(other.mapId, kForest.id);
    // He stands just below the hero, where his name prints under the hero's: every place within a bite of the hero
    // has the one's lines or the other's on its name.
    other.at = {m_pHero->at.x, m_pHero->at.y + 96};
    const Creature& boar = Find(kBoar);
    SendClientCmdSkill(kFireBall, -1, static_cast<int>(boar.id));
    int nStill = 0;
    for (int tick = 0; tick < 8 * 18; ++tick) {
        Play(1);
        if (boar.doing == kRunning)
            continue;
        ++nStill;
        ASSERT_FALSE(NameOnAPlayer(boar, other)) << "on tick " << tick << " at " << boar.at.x << ", " << boar.at.y;
    }
    EXPECT_GT(nStill, 18) << "it came to a stand";
    EXPECT_EQ(Hero().m_CurrentLife, 150) << "it bit from under a name";
    // Waiting, it stands: so it is shown to one who comes upon it now, not caught in its flinch.
    EXPECT_EQ(boar.doing, kStanding);

    // Once he has gone, it bites from a free place.
    other.at = {m_pHero->at.x + 600, m_pHero->at.y};
    for (int i = 0; i < 5 * 18 && Hero().m_CurrentLife == 150; ++i)
        Play(1);
    EXPECT_LT(Hero().m_CurrentLife, 150) << "the boar bit";
    EXPECT_LE(Distance(boar.at, m_pHero->at), 70);
    EXPECT_FALSE(NameOnAPlayer(boar, other));
}

TEST_F(SampleGamePlay, ABeastThatLosesItsPlaceInAFightDoesNotRunAheadOfItsFoeWithItsNameOnHisLines)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    testbed::Hero& other = AnotherInTheForest();
    other.at = {m_pHero->at.x + 600, m_pHero->at.y};
    const Creature& boar = Find(kBoar);
    // He goes at it as a client's attack does, walking up to it until it is within a stroke and striking it; once it
    // has bitten him the other comes to stand just below him, where it bites from. Its name may cross his lines as
    // the two pass, but lies on a player's lines no longer than a passing takes, and the fight goes on to its end.
    int nOn = 0;
    int nLongest = 0;
    bool bCame = false;
    for (int tick = 0; tick < 40 * 18 && boar.life > 0; ++tick) {
        if (Distance(m_pHero->at, boar.at) > 90) {
            if (tick % 9 == 0)
                SendClientCmdWalk(boar.at.x, boar.at.y);
        } else {
            SendClientCmdSkill(kSwordStroke, -1, static_cast<int>(boar.id));
        }
        if (!bCame && Hero().m_CurrentLife < 150) {
            bCame = true;
            m_game.Receive(other, RecordBytes(NPC_RUN_COMMAND{.nMpsX = m_pHero->at.x, .nMpsY = m_pHero->at.y + 96}));
        }
        Play(1);
        nOn = NameOnAPlayer(boar, other) ? nOn + 1 : 0;
        nLongest = std::max(nLongest, nOn);
    }
    EXPECT_TRUE(bCame) << "it bit him";
    EXPECT_EQ(boar.life, 0) << "it fell";
    EXPECT_LE(nLongest, 20) << "ticks together that its name lay on a player's lines";
}

TEST_F(SampleGamePlay, ABeastStruckWhereItWaitsAsideIsShownOnItsWayWhenItsPlaceFreesDuringItsFlinch)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    testbed::Hero& other = AnotherInTheForest();
    const Creature& boar = Find(kBoar);
    const Spot below{m_pHero->at.x, m_pHero->at.y + 96};
    // The other stands below the hero, so that the beast waits aside; a dart makes it flinch where it waits, and the
    // other leaves at that moment, so that it sets off to bite at its next look, which falls anywhere in its flinch or
    // after it. The client takes no other command from a beast while it shows it flinching.
    int nFlinches = 0;
    for (int round = 0; round < 4 && boar.life > 0; ++round) {
        other.at = below;
        for (int i = 0; i < 4 * 18 && !(boar.foe != 0 && boar.doing == kStanding); ++i)
            Play(1);
        ASSERT_EQ(boar.doing, kStanding) << "it waits aside, round " << round;
        SendClientCmdSkill(kDartThrow, -1, static_cast<int>(boar.id));
        for (int i = 0; i < 2 * 18 && boar.doing != kFlinching && boar.life > 0; ++i)
            Play(1);
        if (boar.life == 0)
            break;
        ASSERT_EQ(boar.doing, kFlinching) << "round " << round;
        ++nFlinches;
        other.at = {m_pHero->at.x + 600, m_pHero->at.y};
        for (int tick = 0; tick < 2 * 18 && boar.life > 0; ++tick) {
            Play(1);
            const auto [x, y] = Npc[NpcSet.SearchID(boar.id)].GetMpsPos();
            // Within a few of its strides, 12 pixels a tick: the client hears of each a tick after the server.
            ASSERT_LE(Distance({x, y}, boar.at), 3 * 12)
                << "flinch " << nFlinches << ", tick " << tick << ": shown at " << x << ", " << y << ", at "
                << boar.at.x << ", " << boar.at.y << " on the server";
        }
    }
    EXPECT_GE(nFlinches, 2);
}

TEST_F(SampleGamePlay, AHuntCountsTheWolvesAndNotTheBoars)
{
    m_pHero->level = kHuntLevel;
    const auto giver = std::ranges::find(m_game.Creatures(), kErrandGiverName, &Actor::name);
    ASSERT_NE(giver, m_game.Creatures().end());
    SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = giver->id});
    Play(1);
    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0});
    Play(1);
    ASSERT_TRUE(m_game.Errands().ErrandOf(m_pHero->id).bHunt);
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());

    const auto slay = [&](const Creature& monster) {
        for (int i = 0; i < 20 && monster.life > 0; ++i) {
            SendClientCmdSkill(kSwordStroke, -1, static_cast<int>(monster.id));
            Play(20);
        }
        ASSERT_EQ(monster.life, 0);
    };
    ASSERT_NO_FATAL_FAILURE(slay(Find(kBoar)));
    EXPECT_EQ(m_game.Errands().ErrandOf(m_pHero->id).kills, 0);
    ASSERT_NO_FATAL_FAILURE(slay(Find(kWolf)));
    EXPECT_EQ(m_game.Errands().ErrandOf(m_pHero->id).kills, 1);
}

TEST_F(SampleGamePlay, TheElderLeadsToTheOtherMap)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    EXPECT_TRUE(Hero().IsInWorld());
    EXPECT_EQ(Hero().m_ArmorType, 2) << "the gold robe goes along";
    EXPECT_TRUE(IsShown(Find(kWolf)));
    EXPECT_TRUE(IsShown(Find(kBoar)));
}

/// Where a spot lies from the forest's arrival, as the elder says it: a main point where one way is more than twice the
/// other, else the two between.
static std::string Bearing(Spot spot)
{
    const int dx = spot.x - kArrival.x;
    const int dy = spot.y - kArrival.y;
    const std::string northSouth(dy < 0 ? "bắc"_tcvn : "nam"_tcvn);
    const std::string eastWest(dx < 0 ? "tây"_tcvn : "đông"_tcvn);
    if (std::abs(dx) > 2 * std::abs(dy))
        return eastWest;
    if (std::abs(dy) > 2 * std::abs(dx))
        return northSouth;
    return eastWest + " " + northSouth;
}

TEST_F(SampleGamePlay, TheElderSendsThePlayerWhereTheBoarsAndTheWolvesRoam)
{
    const std::string boars = "heo rừng ở bãi phía "_tcvn + Bearing(kBoarMeadow);
    const std::string wolves = "sói ở phía "_tcvn + Bearing(kMeadow);
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    ASSERT_FALSE(m_questions.empty());
    const std::string inTheVillage = m_questions.front();
    EXPECT_NE(inTheVillage.find(boars), std::string::npos);
    EXPECT_NE(inTheVillage.find(wolves), std::string::npos);

    m_questions.clear();
    const auto elder = std::ranges::find_if(m_game.Creatures(), [this](const Creature& creature) {
        return creature.setting == kElder && creature.mapId == m_pHero->mapId;
    });
    ASSERT_NE(elder, m_game.Creatures().end());
    SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = elder->id});
    Play(1);
    ASSERT_EQ(m_questions.size(), 1u);
    std::string inTheForest = m_questions.front();
    inTheForest[0] = 'h'; // it begins the sentence there
    EXPECT_NE(inTheForest.find(boars), std::string::npos);
    EXPECT_NE(inTheForest.find(wolves), std::string::npos);
}

TEST_F(SampleGamePlay, TheErrandGiverGivesAnErrandTakesTheTuskAndLetsThePlayerChooseAPrize)
{
    std::vector<std::array<int, 3>> records;
    std::vector<intptr_t> styles;
    std::vector<std::string> notes;
    m_onNotify = [&](const Notification& note) -> intptr_t {
        if (note.uDataId == GDCNI_ITEM_DATA_ARRIVE && note.nParam == ITEM_DATA_ERRAND)
            records.push_back(*reinterpret_cast<const std::array<int, 3>*>(note.uParam));
        if (note.uDataId == GDCNI_MISSION_RECORD && note.nParam == 0) {
            const auto& record = ParamRef<const KMissionRecord>(note.uParam);
            notes.emplace_back(record.sContent, record.nContentLen);
        }
        if (note.uDataId == GDCNI_QUESTION_CHOOSE)
            styles.push_back(note.nParam);
        return 0;
    };
    const auto giver = std::ranges::find(m_game.Creatures(), kErrandGiverName, &Actor::name);
    ASSERT_NE(giver, m_game.Creatures().end());
    const auto talk = [&](uint8_t answer, uint8_t putItem = 0) {
        SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = giver->id});
        Play(1);
        SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = answer, .bPutItem = putItem});
        Play(1);
    };

    // Held, type 2, the second town; then a boar tusk of any level and series, one of it.
    talk(0);
    EXPECT_THAT(records, ElementsAre(std::array{-1, 120000001, 0}, std::array{-2, 4000000, 501000}));
    EXPECT_TRUE(m_game.Errands().ErrandOf(m_pHero->id).bHeld);
    // The task notebook's errands page keeps what was asked.
    EXPECT_THAT(notes, ElementsAre("Dã Tẩu nhờ tìm một nanh heo rừng mang về cho ông."_tcvn));

    // Asked for the tusk without one: the give window, and a confirmation with nothing in it changes nothing.
    styles.clear();
    talk(1);
    ASSERT_EQ(styles, std::vector<intptr_t>({QUESTION_DIALOG, QUESTION_GIVE}));
    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0, .bPutItem = 1});
    Play(1);
    EXPECT_TRUE(m_game.Errands().ErrandOf(m_pHero->id).bHeld);

    m_pHero->things.push_back({.id = 900, .type = kBoarTusk, .x = 5, .y = 4});
    m_pHero->SendThing(m_pHero->things.back());
    records.clear();
    styles.clear();
    talk(1);
    SendToServer(PLAYER_EAT_ITEM_COMMAND{.m_btPlace = pos_equiproom, .m_btX = 5, .m_btY = 4});
    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0, .bPutItem = 1});
    Play(2);
    EXPECT_FALSE(m_game.Errands().ErrandOf(m_pHero->id).bHeld);
    EXPECT_EQ(m_game.Errands().ErrandOf(m_pHero->id).done, 1);
    EXPECT_EQ(std::ranges::count(m_pHero->things, 900u, &Possession::id), 0);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0], (std::array{-1, 20000001, 0})) << "the errand is over";
    EXPECT_EQ(styles, std::vector<intptr_t>({QUESTION_DIALOG, QUESTION_GIVE, QUESTION_PRIZE}));

    const int nMoney = m_pHero->money;
    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0});
    Play(1);
    EXPECT_EQ(m_pHero->money, nMoney + kErrandPrizeMoney);
}

TEST_F(SampleGamePlay, TheErrandGiverSaysWhatAHandInLacksAndOffersAPrizeLeftUnchosenAgain)
{
    std::vector<std::string> said;
    std::vector<intptr_t> styles;
    m_onNotify = [&](const Notification& note) -> intptr_t {
        if (note.uDataId == GDCNI_QUESTION_CHOOSE) {
            const auto& asked = ParamRef<const KUiQuestionAndAnswer>(note.uParam);
            said.emplace_back(asked.Question, asked.QuestionLen);
            styles.push_back(note.nParam);
        }
        return 0;
    };
    const uint32_t giver = std::ranges::find(m_game.Creatures(), kErrandGiverName, &Actor::name)->id;
    const auto talk = [&](uint8_t answer) {
        SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = giver});
        Play(1);
        SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = answer});
        Play(1);
    };
    // The give window's confirmation, with the thing in the cell put in first.
    const auto give = [&](std::optional<std::pair<uint8_t, uint8_t>> cell) {
        talk(1);
        if (cell)
            SendToServer(
                PLAYER_EAT_ITEM_COMMAND{.m_btPlace = pos_equiproom, .m_btX = cell->first, .m_btY = cell->second});
        SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0, .bPutItem = 1});
        Play(2);
    };
    talk(0);
    ASSERT_TRUE(m_game.Errands().ErrandOf(m_pHero->id).bHeld);

    const int nPotions = m_pHero->Potions();
    const struct {
        std::optional<std::pair<uint8_t, uint8_t>> cell;
        std::string word;
    } kWrong[] = {{std::nullopt, "Con chưa đặt nanh heo rừng vào."_tcvn},
                  {std::pair<uint8_t, uint8_t>{0, 0}, "Đây không phải nanh heo rừng."_tcvn}};
    for (const auto& wrong : kWrong) {
        said.clear();
        give(wrong.cell);
        EXPECT_EQ(said.back(), wrong.word) << "in front of the windows, once the give window has closed";
        EXPECT_TRUE(m_game.Errands().ErrandOf(m_pHero->id).bHeld);
    }
    EXPECT_EQ(m_pHero->Potions(), nPotions) << "what was not a tusk is not taken";

    // A tusk of his stack of two handed in, he walks off from the prizes and comes back: they are offered again,
    // once.
    m_pHero->things.push_back({.id = 900, .type = kBoarTusk, .x = 5, .y = 4, .count = 2});
    m_pHero->SendThing(m_pHero->things.back());
    give(std::pair<uint8_t, uint8_t>{5, 4});
    ASSERT_EQ(m_game.Errands().ErrandOf(m_pHero->id).done, 1);
    const auto tusks = std::ranges::find(m_pHero->things, 900u, &Possession::id);
    ASSERT_NE(tusks, m_pHero->things.end()) << "one tusk asked, one taken";
    EXPECT_EQ(tusks->count, 1);
    Play(1);
    EXPECT_EQ(Item[ItemSet.SearchID(900)].GetCount(), 1) << "as the bag shows it";
    styles.clear();
    SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = giver});
    Play(1);
    EXPECT_EQ(styles, std::vector<intptr_t>{QUESTION_PRIZE});
    const int nMoney = m_pHero->money;
    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0});
    Play(1);
    EXPECT_EQ(m_pHero->money, nMoney + kErrandPrizeMoney);
    talk(0);
    EXPECT_EQ(m_pHero->money, nMoney + kErrandPrizeMoney) << "one prize for one errand";
    EXPECT_TRUE(m_game.Errands().ErrandOf(m_pHero->id).bHeld) << "the next errand";

    // A hunt handed in short of its wolves is told how many are lacking.
    m_game.Errands().Restore(m_pHero->id, {});
    m_pHero->level = kHuntLevel;
    talk(0);
    ASSERT_TRUE(m_game.Errands().ErrandOf(m_pHero->id).bHunt);
    m_game.Errands().Killed(*m_pHero, kForest.id, kWolf);
    said.clear();
    talk(1);
    EXPECT_EQ(said.back(), "Con mới diệt được 1 trong 3 con\nsói. Diệt đủ rồi hãy quay lại."_tcvn);
    EXPECT_TRUE(m_game.Errands().ErrandOf(m_pHero->id).bHeld);
}

TEST_F(SampleGamePlay, TheTownsfolkOpenTheShopAndTheCarterTakesThePlayerBack)
{
    const auto talkTo = [&](const std::string& name, std::initializer_list<uint8_t> answers) {
        const auto npc = std::ranges::find(m_game.Creatures(), name, &Actor::name);
        ASSERT_NE(npc, m_game.Creatures().end());
        SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = npc->id});
        Play(1);
        for (const uint8_t answer : answers) {
            SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = answer});
            Play(1);
        }
    };
    for (const std::string& seller : {kPotionSellerName, kGrocerName}) {
        ClearRecords();
        talkTo(seller, {0});
        EXPECT_EQ(CountNotifications(GDCNI_NPC_TRADE), 1) << seller;
    }
    // Through the list of places been to.
    talkTo(kCarterName, {1, 0});
    Play(20);
    EXPECT_EQ(SubWorld.m_SubWorldID, kForest.id);
}

TEST_F(SampleGamePlay, TheSmithLaysInTheHerosOwnThingsAndRefusesACraftThatLacksAnyLosingNothing)
{
    Play(2);
    const Creature& smith = *std::ranges::find(m_game.Creatures(), kSmithName, &Actor::name);
    const KInventory& room = LocalPlayer().m_ItemList.m_Room[room_compound];
    const std::vector<Possession> before = m_pHero->things;
    SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = smith.id});
    Play(1);
    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0});
    Play(2);
    EXPECT_EQ(CountNotifications(GDCNI_OPEN_ENCHASE_BOARD), 1);
    EXPECT_EQ(LocalPlayer().m_shEnchasing, STATUS_COMPOUND_JBSTAR_ORE);
    EXPECT_TRUE(LocalPlayer().IsState(PLAYER_MENU_STATE_ENCHASE));

    // The first kind takes the ring and a tusk: the hero's own ring lies in, the tusk's box stays empty.
    const int nRing = room.FindItem(0, 0);
    ASSERT_GT(nRing, 0);
    EXPECT_EQ(Item[nRing].m_dwID, 4u) << "the ring of the hero's bag";
    EXPECT_EQ(room.FindItem(2, 0), 0);
    // What the server tells of one request of the window.
    const auto told = [&](int nOperation, uintptr_t uParam) {
        ClearRecords();
        TakeNotices();
        g_pCoreShell->OperationRequest(nOperation, uParam, 0);
        Play(2);
        return TakeNotices();
    };
    const auto craft = [&] { return told(GOI_TOTAL_ENCHASE_ITEM, 0); };
    const auto refused = [&](int status, std::string_view needs) {
        SCOPED_TRACE(status);
        g_pCoreShell->OperationRequest(GOI_SET_SOME_STATUS, 1, status);
        Play(2);
        EXPECT_THAT(craft(), ElementsAre(std::string("Nguyên liệu chưa đủ. Cần: "_tcvn).append(needs) + "."));
        EXPECT_EQ(std::ranges::count(m_notifications, Notification{GDCNI_ENCHASE_MESSAGE, 0, 1}), 1);
        g_pCoreShell->OperationRequest(GOI_RETURN_ITEM, 0, 0);
        Play(2);
        EXPECT_TRUE(m_game.Crafting().RoomOf(*m_pHero).empty());
        EXPECT_EQ(m_pHero->things.size(), before.size());
        for (const Possession& thing : before) {
            const auto now = std::ranges::find(m_pHero->things, thing.id, &Possession::id);
            ASSERT_NE(now, m_pHero->things.end());
            EXPECT_EQ(std::tie(now->place, now->x, now->y, now->count),
                      std::tie(thing.place, thing.x, thing.y, thing.count))
                << "thing " << thing.id << " came home whole";
        }
    };
    // With a box of the recipe left empty, and with all of them empty: the mana potions the hero has none of.
    refused(STATUS_COMPOUND_JBSTAR_ORE, "1 Nhẫn Đồng, 1 Nanh Heo Rừng"_tcvn);
    refused(STATUS_UPGRADE_ATTRIB_ORE, "2 Thuốc Xanh 1"_tcvn);
    refused(STATUS_FORGE, "1 Kiếm Sắt, 1 Nanh Heo Rừng"_tcvn);

    // Crafting again after a refusal, with what was given back: the box is empty, so is the refusal's count.
    g_pCoreShell->OperationRequest(GOI_SET_SOME_STATUS, 1, STATUS_ATLAS);
    Play(2);
    g_pCoreShell->OperationRequest(GOI_RETURN_ITEM, 0, 0);
    Play(2);
    // The atlas page's preview of the empty boxes says what they lack, in the window too, and changes nothing.
    const auto preview = [&] { return told(GOI_SEND_WORD, 25); };
    EXPECT_THAT(preview(), ElementsAre(std::string("Nguyên liệu chưa đủ. Cần: 2 Thuốc Đỏ 1."_tcvn)));
    EXPECT_THAT(m_notifications, Contains(Notification{GDCNI_ENCHASE_MESSAGE, 0, 1}));
    EXPECT_THAT(craft(), ElementsAre(std::string("Nguyên liệu chưa đủ. Cần: 2 Thuốc Đỏ 1."_tcvn)));
    EXPECT_EQ(m_pHero->Potions(), std::ranges::find(before, Hero::kPotionsId, &Possession::id)->count);

    // The alchemy window waits for a tab: a craft before it is refused too.
    g_pCoreShell->OperationRequest(GOI_SET_SOME_STATUS, 1, STATUS_NONE);
    Play(2);
    EXPECT_TRUE(LocalPlayer().IsState(PLAYER_MENU_STATE_NORMAL));
    std::vector<std::string> boardTexts;
    m_onNotify = [&boardTexts](const Notification& notification) -> intptr_t {
        if (notification.uDataId == GDCNI_SETTING_FOR_UI && notification.uParam == UI_SETTING_ALCHEMY_TEXT)
            boardTexts.emplace_back(ParamText(static_cast<uintptr_t>(notification.nParam)));
        return 0;
    };
    SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = smith.id});
    Play(1);
    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 1});
    Play(2);
    EXPECT_EQ(std::ranges::count(m_notifications, Notification{GDCNI_OPEN_INTERFACE, UI_INTERFACE_ALCHEMY, 0}), 1);
    EXPECT_TRUE(m_game.Crafting().RoomOf(*m_pHero).empty());
    // Its rows are lit from the start: it is a tab that it waits for, as its board says from the opening.
    const std::string chooseTab = "Hãy chọn trang Luyện đan hoặc Nung chảy trước."_tcvn;
    const std::string onBoard = "Hãy chọn trang Luyện đan<enter>hoặc Nung chảy trước."_tcvn;
    EXPECT_THAT(boardTexts, ElementsAre(onBoard));
    EXPECT_THAT(craft(), ElementsAre(chooseTab));
    EXPECT_THAT(boardTexts, ElementsAre(onBoard, onBoard));
    EXPECT_THAT(preview(), ElementsAre(chooseTab));
    EXPECT_EQ(m_pHero->things.size(), before.size());
}

TEST_F(SampleGamePlay, EachKindOfCraftingTakesItsRecipeFromTheBoxesAndGivesItsProduct)
{
    Play(2);
    // What the newcomer gets in play beside the starting bag: tusks from the boars, the village's ring, and the blue
    // potions and the sword of the coin shop.
    uint32_t lastId = 500;
    struct Gotten {
        SampleItem type;
        int count;
        bool bStacks;
    };
    for (const Gotten& got :
         {Gotten{kBoarTusk, 5, true}, Gotten{kManaPotion, 2, true}, Gotten{kRing, 1, false}, Gotten{kSword, 1, false}})
        ASSERT_TRUE(got.bStacks ? StackInBag(*m_pHero, got.type, got.count, lastId)
                                : GiveToBag(*m_pHero, got.type, got.count, lastId));
    Play(2);
    const auto countOf = [&](const SampleItem& type) {
        int count = 0;
        for (const Possession& thing : m_pHero->things) {
            if (thing.type.genre == type.genre && thing.type.detail == type.detail &&
                thing.type.particular == type.particular && thing.type.level == type.level)
                count += thing.count;
        }
        return count;
    };
    const Creature& smith = *std::ranges::find(m_game.Creatures(), kSmithName, &Actor::name);
    SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = smith.id});
    Play(1);
    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0});
    Play(2);
    for (int status = STATUS_COMPOUND_JBSTAR_ORE; status < STATUS_ENCHASENUM; ++status) {
        SCOPED_TRACE(status);
        const CraftRecipe* recipe = RecipeFor(status);
        ASSERT_NE(recipe, nullptr);
        std::vector<int> left; ///< Of each material, after the craft.
        for (const CraftRecipe::Material& material : recipe->materials)
            left.push_back(countOf(material.type) - material.count);
        const int nProducts = countOf(recipe->product);
        g_pCoreShell->OperationRequest(GOI_SET_SOME_STATUS, 1, status);
        Play(2);
        // The room shows each material at its cell, as the hero's own thing.
        for (const CraftRecipe::Material& material : recipe->materials) {
            const int nIdx = LocalPlayer().m_ItemList.m_Room[room_compound].FindItem(material.x, material.y);
            ASSERT_GT(nIdx, 0) << material.x << "," << material.y;
            EXPECT_NE(std::ranges::find(m_pHero->things, Item[nIdx].m_dwID, &Possession::id), m_pHero->things.end());
        }
        TakeNotices();
        ClearRecords();
        g_pCoreShell->OperationRequest(GOI_SEND_WORD, 25, 0);
        Play(2);
        EXPECT_THAT(
            TakeNotices(),
            ElementsAre(std::string("Đủ nguyên liệu. Chế tạo sẽ được "_tcvn).append(recipe->productName) + "."));
        if (status != STATUS_ANCHDISTILL && status != STATUS_ANCHSMELT) {
            EXPECT_THAT(m_notifications, Contains(Notification{GDCNI_ENCHASE_MESSAGE, 0, 4})) << "in the window too";
        }
        EXPECT_EQ(countOf(recipe->product), nProducts) << "a preview makes nothing";
        g_pCoreShell->OperationRequest(GOI_TOTAL_ENCHASE_ITEM, 0, 0);
        Play(2);
        EXPECT_THAT(TakeNotices(), ElementsAre(std::string("Chế tạo được "_tcvn).append(recipe->productName) + "."));
        g_pCoreShell->OperationRequest(GOI_RETURN_ITEM, 0, 0);
        Play(2);
        EXPECT_TRUE(m_game.Crafting().RoomOf(*m_pHero).empty());
        for (size_t i = 0; i < left.size(); ++i)
            EXPECT_EQ(countOf(recipe->materials[i].type), left[i]) << i;
        EXPECT_EQ(countOf(recipe->product), nProducts + 1);
        // The client's bag holds the same things as the hero's.
        std::set<uint32_t> shownIds;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 5; ++x) {
                if (const int nIdx = LocalPlayer().m_ItemList.m_Room[room_equipment].FindItem(x, y); nIdx > 0)
                    shownIds.insert(Item[nIdx].m_dwID);
            }
        }
        std::set<uint32_t> bagIds;
        for (const Possession& thing : m_pHero->things) {
            if (thing.place == pos_equiproom)
                bagIds.insert(thing.id);
        }
        EXPECT_EQ(shownIds, bagIds);
    }
}

TEST_F(SampleGamePlay, TheCoinShopSaysItsGiftAndChargesEachUnitItsShownPriceOrSaysWhyNot)
{
    Play(2);
    const auto coins = [&] {
        int count = 0;
        for (const Possession& thing : m_pHero->things)
            count += thing.type.particular == kCoin.particular && thing.place == pos_equiproom ? thing.count : 0;
        return count;
    };
    const auto openTab = [&] {
        TakeNotices();
        SendToServer(SEND_WORD_COMMAND{.byCode = 5, .wValue = 0});
        Play(2);
        return TakeNotices();
    };
    EXPECT_THAT(openTab(), ElementsAre("Kỳ Trân Các tặng 50 Xu cho lần ghé thăm đầu tiên."_tcvn));
    EXPECT_EQ(coins(), kStartingCoins);
    EXPECT_TRUE(openTab().empty()) << "the gift comes once";
    EXPECT_EQ(coins(), kStartingCoins);

    struct Case {
        int index;
        int price;
        int lock;
        int coinsAfter;
        std::string said;
    };
    const Case cases[] = {
        {2, 20, 0, 30, "Đã mua Nhẫn Đồng giá 20 Xu,\ncòn 30 Xu."_tcvn},
        {0, 10, 0, 20, "Đã mua Thuốc Đỏ 1 giá 10 Xu,\ncòn 20 Xu."_tcvn},
        // A price that is not the ware's, too few coins, no locked coins, and a ware not on offer take nothing.
        {2, 5, 0, 20, "Giá của Nhẫn Đồng là 20 Xu, không phải 5 Xu."_tcvn},
        {6, 50, 0, 20, "Cần 50 Xu để mua Ngựa Nâu,\nchỉ còn 20 Xu."_tcvn},
        {0, 10, 1, 20, "Cần 10 Xu khóa để mua Thuốc Đỏ 1,\nchỉ còn 0 Xu khóa."_tcvn},
        {42, 10, 0, 20, "Kỳ Trân Các không bán món hàng này."_tcvn},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.said);
        const size_t nThings = m_pHero->things.size();
        const bool bBought = test.coinsAfter != coins();
        SendToServer(PLAYER_BUY_MARKET_COMMAND{.m_Index = test.index, .m_Price = test.price, .n_nTypeLock = test.lock});
        Play(2);
        EXPECT_THAT(TakeNotices(), ElementsAre(test.said));
        EXPECT_EQ(coins(), test.coinsAfter);
        EXPECT_EQ(LocalPlayer().GetExtPointItem(false), test.coinsAfter) << "the client counts the same coins";
        if (!bBought) {
            EXPECT_EQ(m_pHero->things.size(), nThings);
        }
    }

    // A full bag keeps the coins.
    uint32_t lastId = 700;
    while (GiveToBag(*m_pHero, kHelm, 1, lastId)) {
    }
    Play(2);
    TakeNotices();
    SendToServer(PLAYER_BUY_MARKET_COMMAND{.m_Index = 2, .m_Price = 20});
    Play(2);
    EXPECT_THAT(TakeNotices(), ElementsAre("Hành trang hết chỗ cho Nhẫn Đồng."_tcvn));
    EXPECT_EQ(coins(), 20);
}

TEST_F(SampleGamePlay, EveryTabOfTheCoinShopOffersWaresThatTheClientNames)
{
    Play(2);
    for (int tab = 0; tab < static_cast<int>(testbed::kMarketTabs.size()); ++tab) {
        SCOPED_TRACE(testbed::kMarketTabs[static_cast<size_t>(tab)]);
        ASSERT_TRUE(SuperMarket.BeginSync(tab));
        SendToServer(SEND_WORD_COMMAND{.byCode = 5, .wValue = static_cast<uint16_t>(tab)});
        Play(2);
        ASSERT_GT(SuperMarket.GetCount(tab), 0) << "a tab that shows nothing";
        for (int i = 0; i < SuperMarket.GetCount(tab); ++i) {
            const KItem* pItem = SuperMarket.GetItem(i, tab);
            ASSERT_NE(pItem, nullptr) << i;
            EXPECT_FALSE(pItem->GetName().empty()) << i;
            EXPECT_GT(SuperMarket.GetItemPrice(i, tab), 0) << i;
        }
    }
}

TEST_F(SampleGamePlay, AHeroWhoLeavesAtTheSmithComesBackFree)
{
    SendToServer(
        PLAYER_DIALOG_NPC_COMMAND{.nNpcId = std::ranges::find(m_game.Creatures(), kSmithName, &Actor::name)->id});
    Play(1);
    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0});
    Play(2);
    ASSERT_TRUE(LocalPlayer().IsState(PLAYER_MENU_STATE_ENCHASE));

    // The client's closing status never arrives once the connection is gone.
    m_game.Leave(*m_pHero);
    const testbed::Hero& back = m_game.Join({.Name = "Mai", .Gender = 1}, [](ByteSpan) {});
    EXPECT_EQ(back.menuState, PLAYER_MENU_STATE_NORMAL);
    EXPECT_TRUE(m_game.Crafting().RoomOf(back).empty());
    // The ring that the smith had laid in is in the bag again.
    const auto ring = std::ranges::find(back.things, 4u, &Possession::id);
    ASSERT_NE(ring, back.things.end());
    EXPECT_EQ(ring->place, pos_equiproom);
}

TEST_F(SampleGamePlay, TheTailorOpensTheChangerOnATabAndPutsALookForABagThingOnTheFigure)
{
    Play(2);
    const uint32_t tailor = std::ranges::find(m_game.Creatures(), kTailorName, &Actor::name)->id;
    SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = tailor});
    Play(1);
    EXPECT_EQ(CountNotifications(GDCNI_SAYNEW_CHOOSE), 1);
    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 1});
    Play(1);
    EXPECT_THAT(m_notifications, testing::Contains(Notification{GNID_OPENMASKITEN_GUI, 1, 0}));

    // The armour lies at (1, 0) of the bag, the ring at (3, 0). The bodies have seven styles, the helms two.
    constexpr int kChangeLook = 13;
    const int nRobe = Hero().m_ArmorType;
    EXPECT_EQ(nRobe, kFirstElementRobe) << "a new metal hero";
    // Each refusal says what is missing: the window sends -1 for a thing or a look that was not chosen.
    TakeNotices();
    g_pCoreShell->Send4Dword2Server(kChangeLook, 1, 3, 0, 1, 0);
    g_pCoreShell->Send4Dword2Server(kChangeLook, 1, 1, 0, kFirstElementRobe + kElements, 0);
    g_pCoreShell->Send4Dword2Server(kChangeLook, 2, 1, 0, 1, 0);
    g_pCoreShell->Send4Dword2Server(kChangeLook, 1, -1, -1, 1, 0);
    g_pCoreShell->Send4Dword2Server(kChangeLook, 1, 1, 0, -1, 0);
    g_pCoreShell->Send4Dword2Server(kChangeLook, 1, -1, -1, -1, 0);
    Play(2);
    EXPECT_EQ(std::tuple(Hero().m_ArmorType, Hero().m_HelmType), std::tuple(nRobe, 0)) << "refused, one and all";
    EXPECT_THAT(TakeNotices(), ElementsAre(wardrobe::kOtherCategory, wardrobe::kNoSuchLook, wardrobe::kOtherCategory,
                                           wardrobe::kChooseThing, wardrobe::kChooseLook, wardrobe::kChooseThing));
    g_pCoreShell->Send4Dword2Server(kChangeLook, 1, 1, 0, 1, 0);
    Play(2);
    EXPECT_THAT(TakeNotices(), ElementsAre(wardrobe::kChanged));
    EXPECT_EQ(Hero().m_ArmorType, 1);
    EXPECT_EQ(m_pHero->look.armor, 1);
    EXPECT_EQ(Hero().m_WeaponType, 1) << "the rest of the look stays";
}

} // namespace

TEST_F(SampleGamePlay, TheServerUsesMovesWearsAndSortsTheHerosThingsAndSpendsHisPoints)
{
    Play(2);
    KItemList& items = LocalPlayer().m_ItemList;
    const auto at = [&](int x, int y) { return items.m_Room[room_equipment].FindItem(x, y); };
    const int nPotions = at(0, 0);
    const int nArmour = at(1, 0);
    const int nRing = at(3, 0);
    ASSERT_TRUE(nPotions > 0 && nArmour > 0 && nRing > 0);
    EXPECT_EQ(Item[nArmour].GetWidth(), 2);
    EXPECT_EQ(at(2, 1), -1) << "the armour covers four cells";

    const int nSignet = at(4, 0);
    g_pCoreShell->Send4Dword2Server(4, 0, 3, 0, 1, 0);
    Play(2);
    EXPECT_EQ(at(1, 0), nArmour) << "where the ring was, the armour would cover the signet";
    EXPECT_EQ(at(3, 0), nRing);
    EXPECT_EQ(at(4, 0), nSignet);
    EXPECT_THAT(TakeNotices(), ElementsAre("Không đủ chỗ đặt món đồ vào đó."_tcvn));

    LocalPlayer().ApplyUseItem(nPotions, {pos_equiproom, 0, 0});
    g_pCoreShell->Send4Dword2Server(3, 0, 3, 0, 4, 5);
    g_pCoreShell->Send4Dword2Server(4, 0, 4, 5, 1, 0);
    Play(2);
    EXPECT_EQ(Item[nPotions].GetCount(), 4);
    EXPECT_EQ(m_pHero->Potions(), 4);
    EXPECT_EQ(at(4, 5), nRing) << "the armour does not fit where the ring was, so they stay";

    // The robe worn from the start goes where the armour lay. A thing that comes again takes the pool's next free
    // slot, so they are told apart by their names.
    const auto nameOf = [](int nIdx) { return nIdx > 0 ? Item[nIdx].GetName() : std::string(); };
    EXPECT_EQ(nameOf(items.GetEquipment(itempart_body)), "Áo Bào Kim"_tcvn);
    LocalPlayer().ApplyUseItem(nArmour, {pos_equiproom, 1, 0});
    Play(2);
    EXPECT_EQ(nameOf(items.GetEquipment(itempart_body)), "Áo Da"_tcvn);
    EXPECT_EQ(nameOf(at(1, 0)), "Áo Bào Kim"_tcvn);
    const std::array<uint32_t, 2> takeOff{static_cast<uint32_t>(items.GetEquipment(itempart_body)), pos_equiproom};
    g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, SOME_COMMAND_MOVE_ITEM, ParamOf(takeOff.data()));
    Play(2);
    EXPECT_EQ(items.GetEquipment(itempart_body), 0);
    int nBagArmours = 0;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 5; ++x)
            nBagArmours += at(x, y) > 0 && nameOf(at(x, y)) == "Áo Da"_tcvn;
    }
    EXPECT_EQ(nBagArmours, 1) << "the armour is back in the bag";

    g_pCoreShell->OperationRequest(GOI_SEND_WORD, 6, 0);
    Play(2);
    // Each thing comes again at its new cell, in the pool's next free slot.
    ASSERT_GT(at(0, 0), 0);
    ASSERT_GT(at(2, 0), 0);
    ASSERT_GT(at(3, 0), 0);
    EXPECT_EQ(Item[at(0, 0)].GetDetailType(), kBigArmour.detail) << "the biggest first";
    EXPECT_EQ(nameOf(at(2, 0)), "Áo Bào Kim"_tcvn) << "then the others in the order they came";
    EXPECT_EQ(Item[at(3, 0)].GetGenre(), kLifePotion.genre);

    g_pCoreShell->OperationRequest(GOI_SEND_WORD, 1, 2);
    g_pCoreShell->OperationRequest(GOI_TONE_UP_SKILL, 0, kFireBall);
    Play(2);
    EXPECT_EQ(LocalPlayer().m_nStrength, 27);
    EXPECT_EQ(m_pHero->attributePoints, 3);
    EXPECT_EQ(Hero().m_SkillList.GetLevel(kFireBall), 2);
    EXPECT_EQ(LocalPlayer().m_nSkillPoint, 2);
}

TEST_F(SampleGamePlay, TheShopRepairsForThePriceItsDialogShowsAndSellsForThePriceItsDialogShows)
{
    // The price that the bag's confirmation dialog shows for a thing.
    const auto quote = [](unsigned uQuery, uint32_t id) {
        KUiObjAtContRegion record;
        record.Obj = {CGOG_ITEM, static_cast<unsigned>(ItemSet.SearchID(id)), 0};
        record.nContainer = UOC_ITEM_TAKE_WITH;
        KUiItemBuySelInfo info;
        EXPECT_TRUE(g_pCoreShell->GetGameData(uQuery, ParamOf(record), ParamOf(info))) << id;
        return int{info.nPrice};
    };
    m_pHero->money = 1000;
    m_pHero->SendPurse();
    Play(2);
    TakeNotices();
    // The sword worn, the big armour and the ring in the bag, each of its own price.
    for (const uint32_t id : {1u, 3u, 4u}) {
        const int nIdx = ItemSet.SearchID(id);
        ASSERT_GT(nIdx, 0) << id;
        const KItem& item = Item[nIdx];
        const int nPrice = quote(GDI_REPAIR_ITEM_PRICE, id);
        const int nMoney = m_pHero->money;
        SendClientCmdRepair(id);
        Play(2);
        EXPECT_EQ(m_pHero->money, nMoney - nPrice) << id;
        EXPECT_EQ(LocalPlayer().m_ItemList.GetEquipmentMoney(), nMoney - nPrice) << id;
        EXPECT_EQ(item.m_nCurrentDur, item.GetMaxDurability()) << id;
        EXPECT_FALSE(item.CanBeRepaired()) << id;
        const auto held = std::ranges::find(m_pHero->things, id, &Possession::id);
        EXPECT_EQ(held->durability, item.GetMaxDurability()) << id;
    }
    EXPECT_EQ(m_pHero->money, 1000 - 100 - 300 - 50);
    // Whole, it costs nothing more; and a repair that cannot be paid takes nothing.
    SendClientCmdRepair(1);
    Play(2);
    EXPECT_EQ(m_pHero->money, 550);
    EXPECT_THAT(TakeNotices(), ElementsAre("Món này không cần sửa."_tcvn));
    m_pHero->things.push_back({.id = 9, .type = kHelm, .x = 0, .y = 5});
    m_pHero->SendThing(m_pHero->things.back());
    m_pHero->money = 10;
    m_pHero->SendPurse();
    Play(2);
    SendToServer(ITEM_REPAIR{.dwItemID = 9});
    Play(2);
    EXPECT_EQ(m_pHero->money, 10);
    EXPECT_EQ(m_pHero->things.back().durability, kWornDurability);
    EXPECT_THAT(TakeNotices(), ElementsAre("Không đủ tiền sửa món này."_tcvn));

    // A sale pays what the dialog said, of one thing or of a stack.
    m_pHero->SetPotions(12);
    Play(2);
    for (const uint32_t id : {4u, testbed::Hero::kPotionsId}) {
        const int nQuoted = quote(GDI_TRADE_ITEM_PRICE, id);
        ASSERT_GT(nQuoted, 0) << id;
        const int nMoney = m_pHero->money;
        SendToServer(PLAYER_SELL_ITEM_COMMAND{.m_ID = static_cast<int32_t>(id)});
        Play(2);
        EXPECT_EQ(m_pHero->money, nMoney + nQuoted) << id;
    }
}

TEST_F(SampleGamePlay, TheShopSellsOnlyWhatTheBagTakesAndChargesForThat)
{
    // A bag with one free cell.
    uint32_t id = 100;
    while (true) {
        const auto cell = FreeBagCell(*m_pHero, kHelm);
        ASSERT_TRUE(cell);
        m_pHero->things.push_back({.id = ++id, .type = kHelm, .x = cell->x, .y = cell->y});
        if (!FreeBagCell(*m_pHero, kHelm))
            break;
    }
    m_pHero->things.pop_back();
    m_pHero->money = 10000;
    m_pHero->SendEntry();
    Play(2);
    TakeNotices();
    constexpr uint8_t kSword = 10;
    constexpr int kSwordPrice = 220;
    const size_t nThings = m_pHero->things.size();
    SendToServer(PLAYER_BUY_ITEM_COMMAND{.m_BuyIdx = kSword, .m_Count = 3});
    Play(2);
    EXPECT_EQ(m_pHero->things.size(), nThings + 1);
    EXPECT_EQ(m_pHero->money, 10000 - kSwordPrice) << "one sword is paid for, the one that found room";
    EXPECT_THAT(TakeNotices(), ElementsAre("Hành trang đầy, chỉ mua được 1."_tcvn));
    SendToServer(PLAYER_BUY_ITEM_COMMAND{.m_BuyIdx = kSword, .m_Count = 1});
    Play(2);
    EXPECT_EQ(m_pHero->money, 10000 - kSwordPrice);
    EXPECT_THAT(TakeNotices(), ElementsAre("Hành trang đã đầy, không mua được."_tcvn));

    // Potions go onto their stack as far as it holds, and no further.
    const int nPotions = m_pHero->Potions();
    constexpr uint8_t kLifePotionWare = 0;
    constexpr int kPotionPrice = 16;
    SendToServer(PLAYER_BUY_ITEM_COMMAND{.m_BuyIdx = kLifePotionWare, .m_Count = 60});
    Play(2);
    EXPECT_EQ(m_pHero->Potions(), 50);
    EXPECT_EQ(m_pHero->money, 10000 - kSwordPrice - (50 - nPotions) * kPotionPrice);
}

TEST_F(SampleGamePlay, AnEntrustTokenFromTheShopGivesOneHandOverMoreThanTheDays)
{
    std::set<std::string> trainedToday;
    m_game.SetTrainedToday([&](const std::string& name) { return trainedToday.contains(name); });
    // Without a villager to speak, the game asks in the plain dialogue.
    std::vector<std::string> asked;
    m_pHero->send = [&asked, feed = m_pHero->send](ByteSpan message) {
        if (message[0] == s2c_scriptaction && message.size() >= sizeof(PLAYER_SCRIPTACTION_SYNC) &&
            message[offsetof(PLAYER_SCRIPTACTION_SYNC, m_bUIId)] == UI_SELECTDIALOG)
            asked.emplace_back(message.begin() + sizeof(PLAYER_SCRIPTACTION_SYNC), message.end());
        feed(message);
    };
    const auto handOver = [&] {
        asked.clear();
        m_game.Receive(*m_pHero, Bytes{c2s_offline});
        Play(2);
        EXPECT_EQ(asked.size(), 1u);
        return asked.empty() ? std::string() : asked.back();
    };
    const auto contains = [](const std::string& text, std::string_view part) {
        return text.find(part) != std::string::npos;
    };
    const auto token = [&]() -> const Possession* {
        const auto found = std::ranges::find_if(m_pHero->things, [](const Possession& thing) {
            return thing.type.genre == kEntrustToken.genre && thing.type.detail == kEntrustToken.detail;
        });
        return found != m_pHero->things.end() ? &*found : nullptr;
    };

    // The day's hand-over taken, the game tells where to get another.
    trainedToday.insert("Mai");
    const std::string used = handOver();
    EXPECT_TRUE(contains(used, "Chủ Tiệm trong làng bán Lệnh Bài Ủy Thác"_tcvn)) << Tcvn3ToUtf8(used);
    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0});
    Play(2);
    EXPECT_EQ(CountNotifications(GNID_START_TRAINOFF), 0) << "\"Đã hiểu\" hands nothing over";

    // The shopkeeper's first page sells it at its price and the surcharge.
    m_pHero->money = 100;
    m_pHero->SendPurse();
    constexpr uint8_t kTokenWare = 12;
    SendToServer(PLAYER_BUY_ITEM_COMMAND{.m_BuyIdx = kTokenWare, .m_Count = 1});
    Play(2);
    EXPECT_EQ(m_pHero->money, 100 - kEntrustTokenPrice - kEntrustTokenPrice * kShopRate / 100);
    const Possession* pToken = token();
    ASSERT_NE(pToken, nullptr);
    const auto cell = std::pair(static_cast<uint8_t>(pToken->x), static_cast<uint8_t>(pToken->y));

    // Used from the bag, it gives the hand-over and goes.
    TakeNotices();
    SendToServer(PLAYER_EAT_ITEM_COMMAND{.m_btPlace = pos_equiproom, .m_btX = cell.first, .m_btY = cell.second});
    Play(2);
    EXPECT_EQ(token(), nullptr);
    EXPECT_EQ(m_pHero->extraHandOvers, 1);
    EXPECT_THAT(TakeNotices(), ElementsAre(FormatText(notices::kHandOversLeft, 1)));

    const std::string again = handOver();
    EXPECT_TRUE(contains(again, "Lần này dùng lượt của Lệnh Bài Ủy Thác."_tcvn)) << Tcvn3ToUtf8(again);
    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0});
    Play(2);
    EXPECT_EQ(CountNotifications(GNID_START_TRAINOFF), 1) << "the client is asked to hand the order over";

    // The console spends it once.
    EXPECT_TRUE(m_game.SpendExtraHandOver("Mai"));
    EXPECT_FALSE(m_game.SpendExtraHandOver("Mai"));
    EXPECT_FALSE(m_game.SpendExtraHandOver("Lan")) << "nobody of that name";
    EXPECT_TRUE(contains(handOver(), "đã được ủy thác rồi."_tcvn));
}

TEST_F(SampleGamePlay, ATradeThatABagHasNoRoomForIsCalledOffAndLosesNothing)
{
    testbed::Hero& lan = m_game.Join({.Name = "Lan"}, [](ByteSpan) {});
    lan.things.push_back({.id = 50, .type = kHelm, .x = 0, .y = 5});
    uint32_t id = 100;
    while (const auto cell = FreeBagCell(*m_pHero, kHelm))
        m_pHero->things.push_back({.id = ++id, .type = kHelm, .x = cell->x, .y = cell->y});
    const size_t nMine = m_pHero->things.size();
    Play(2);
    TakeNotices();
    const auto says = [&](testbed::Hero& hero, const auto& record) { m_game.Receive(hero, RecordBytes(record)); };
    says(*m_pHero, TRADE_APPLY_START_COMMAND{.m_dwID = lan.id});
    says(lan, TRADE_REPLY_START_COMMAND{.m_bDecision = 1, .m_nDestIdx = static_cast<int32_t>(m_pHero->id)});
    constexpr uint8_t kMoveToBox = 10;
    says(lan, DWORD2_SYNC{.Type = kMoveToBox, .dwVar = 50, .dwmVar = pos_traderoom});
    for (const uint8_t decision : {TRADE_LOCK, TRADE_CONFIRM}) {
        says(*m_pHero, TRADE_DECISION_COMMAND{.m_btDecision = decision});
        says(lan, TRADE_DECISION_COMMAND{.m_btDecision = decision});
    }
    Play(2);
    EXPECT_EQ(m_pHero->things.size(), nMine);
    const auto helm = std::ranges::find(lan.things, 50u, &Possession::id);
    ASSERT_NE(helm, lan.things.end()) << "the helm stays his";
    EXPECT_EQ(helm->place, pos_equiproom);
    EXPECT_THAT(TakeNotices(), Contains("Hành trang không đủ chỗ nhận đồ,\ngiao dịch bị hủy."_tcvn));
    EXPECT_EQ(m_pHero->menuState, PLAYER_MENU_STATE_NORMAL);
}

TEST_F(SampleGamePlay, AStallIsSeenSeatedUnderItsSignByThoseAroundAndThoseWhoComeLaterUntilItCloses)
{
    const auto openStall = [this](testbed::Hero& keeper, std::string_view sign) {
        keeper.things.push_back({.id = 50, .type = kHelm, .x = 0, .y = 5});
        m_game.Receive(keeper, RecordBytes(ITEM_PRICED{.dwItemID = 50, .Priced = 150}));
        m_game.Receive(keeper, Message(ACTIVE_SALE_COMMAND{}, AsBytes(sign)));
    };
    const auto shown = [](const testbed::Hero& keeper) {
        const int nIdx = NpcSet.SearchID(keeper.id);
        return nIdx > 0 ? std::optional(std::tuple(Npc[nIdx].m_Doing == do_sit, Npc[nIdx].GetMenuState(),
                                                   std::string(Npc[nIdx].m_szSaleInfo)))
                        : std::nullopt;
    };
    const auto seated = [](std::string sign) {
        return std::optional(std::tuple(true, int{PLAYER_MENU_STATE_ACTIVED_SALE}, std::move(sign)));
    };

    // Lan, whom the hero sees, opens a stall; the refreshes that follow keep him seated.
    testbed::Hero& lan = m_game.Join({.Name = "Lan"}, [](ByteSpan) {});
    Play(20);
    ASSERT_TRUE(shown(lan));
    openStall(lan, "Rẻ đây"_tcvn);
    Play(3);
    EXPECT_EQ(shown(lan), seated("Rẻ đây"_tcvn));
    Play(30);
    EXPECT_EQ(shown(lan), seated("Rẻ đây"_tcvn)) << "stood up by a refresh";

    // Hoa opens hers as she comes, before the hero's client knows her; it asks who she is, and learns of the stall.
    testbed::Hero& hoa = m_game.Join({.Name = "Hoa"}, [](ByteSpan) {});
    openStall(hoa, "Hàng tốt"_tcvn);
    Play(30);
    EXPECT_EQ(shown(hoa), seated("Hàng tốt"_tcvn));

    // Lan closes his: he stands, and the sign is taken down.
    m_game.Receive(lan, Message(ACTIVE_SALE_COMMAND{}, {}));
    Play(3);
    EXPECT_EQ(shown(lan), std::optional(std::tuple(false, int{PLAYER_MENU_STATE_NORMAL}, std::string())));
    EXPECT_EQ(lan.doing, kStanding);
    EXPECT_EQ(shown(hoa), seated("Hàng tốt"_tcvn));
}

TEST_F(SampleGamePlay, AStallSellsForItsPriceInSilverAndTellsTheBuyerOverTheStallWhatHePaidOrWhyHeCannot)
{
    testbed::Hero& lan = m_game.Join({.Name = "Lan"}, [](ByteSpan) {});
    lan.things.push_back({.id = 50, .type = kHelm, .x = 0, .y = 5});
    m_game.Receive(lan, RecordBytes(ITEM_PRICED{.dwItemID = 50, .Priced = 150}));
    m_game.Receive(lan, Message(ACTIVE_SALE_COMMAND{}, AsBytes("Rẻ đây"_tcvn)));
    Play(20);
    TakeNotices();
    Listen();
    const auto buy = [&] {
        SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = lan.id});
        SendToServer(PLAYER_CLICK_SHOP_COMMAND{.m_DestIdx = static_cast<int32_t>(lan.id), .m_dwItemID = 50});
        Play(3);
    };
    const auto helms = [](const testbed::Hero& hero) {
        return std::ranges::count_if(hero.things, [](const auto& held) {
            return held.type.genre == kHelm.genre && held.type.detail == kHelm.detail;
        });
    };
    const auto myHelms = helms(*m_pHero);

    m_pHero->money = 100;
    buy();
    const std::string tooDear = FormatText(testbed::notices::kStallTooDear, 150, 100);
    EXPECT_THAT(TakeSpoken(), ElementsAre(tooDear));
    EXPECT_THAT(TakeNotices(), ElementsAre(tooDear));
    EXPECT_EQ(m_pHero->money, 100);
    EXPECT_EQ(helms(lan), 1);

    // What the welcome letter brings a newcomer pays for it.
    m_pHero->money = 50000;
    const int lansMoney = lan.money;
    buy();
    const std::string bought = FormatText(testbed::notices::kStallBought, 150, 50000 - 150);
    EXPECT_THAT(TakeSpoken(), ElementsAre(bought));
    EXPECT_THAT(TakeNotices(), Contains(bought));
    EXPECT_EQ(m_pHero->money, 50000 - 150);
    EXPECT_EQ(lan.money, lansMoney + 150);
    EXPECT_EQ(helms(lan), 0);
    EXPECT_EQ(helms(*m_pHero), myHelms + 1);
}

TEST_F(SampleGamePlay, TheWheelsBonusComesEveryFiveSpinsAndEachRequestIsAnsweredWithTheWheelsResult)
{
    m_pHero->things.push_back({.id = 9, .type = kWheelTicket, .x = 0, .y = 5, .count = 6});
    Play(2);
    // The answer is said in the box in front: the wheel's window covers the chat pad.
    Listen();
    const auto bonus = [&] {
        ClearRecords();
        TakeSpoken();
        SendToServer(REQUEST_DATA_COMMAND{.byParam = 3});
        Play(2);
        EXPECT_EQ(CountNotifications(GDCNI_ITEM_DATA_ARRIVE), 1) << "the window's spins line and buttons follow it";
        EXPECT_THAT(TakeNotices(), testing::IsEmpty()) << "nothing is left under the wheel";
        return TakeSpoken();
    };
    const auto spinAndTake = [&] {
        SendToServer(REQUEST_DATA_COMMAND{.byParam = 1});
        SendToServer(REQUEST_DATA_COMMAND{.byParam = 2});
        Play(2);
    };
    for (int spin = 0; spin < 4; ++spin)
        spinAndTake();
    EXPECT_THAT(bonus(), ElementsAre("Quay thêm 1 lần nữa để nhận thưởng."_tcvn));
    const int nPotions = m_pHero->Potions();
    spinAndTake();
    EXPECT_EQ(m_game.Games().StandingOf("Mai").spins, 5);
    EXPECT_THAT(bonus(), ElementsAre("Thưởng 5 lần quay: 5 bình thuốc đỏ."_tcvn));
    EXPECT_EQ(m_pHero->Potions(), nPotions + 5);
    EXPECT_THAT(bonus(), ElementsAre("Quay thêm 5 lần nữa để nhận thưởng."_tcvn)) << "a bonus is taken once";
    EXPECT_EQ(m_pHero->Potions(), nPotions + 5);
}

TEST_F(SampleGamePlay, TheElderGivesXuOnceForAFirstGoAtHisGames)
{
    constexpr uint8_t kDuel = 4;
    // What he asks after "Chơi trò chơi", the answers cut off.
    const auto gamesQuestion = [this] {
        const std::string& asked = m_questions.back();
        return asked.substr(0, asked.find(SCRIPTACTION_SEPARATOR));
    };
    PlayElderGame(kDuel);
    EXPECT_EQ(XuInBag(*m_pHero), SampleGames::kFirstGoXu);
    EXPECT_EQ(LocalPlayer().GetExtPointItem(false), SampleGames::kFirstGoXu) << "the client holds them as Xu";
    // Said in the dialogue that lies in front of the chat, and kept there.
    const std::string tickets = "\nMỗi lượt quay hay lật bài tốn một vé;\nmỗi lần con chọn, ta phát đủ 3 vé."_tcvn;
    EXPECT_EQ(gamesQuestion(),
              "Ta tặng con 100 Xu để chơi thử.\nLàng có đủ trò chơi. Con muốn chơi trò nào?"_tcvn + tickets);
    EXPECT_THAT(TakeNotices(), Contains("Trưởng Làng tặng 100 Xu để chơi thử\ncác trò chơi của làng."_tcvn));
    PlayElderGame(kDuel);
    EXPECT_EQ(XuInBag(*m_pHero), SampleGames::kFirstGoXu) << "once";
    EXPECT_EQ(gamesQuestion(), "Làng có đủ trò chơi. Con muốn chơi trò nào?"_tcvn + tickets);
    EXPECT_TRUE(m_game.Games().StandingOf("Mai").bCoinsGiven);
}

TEST_F(SampleGamePlay, ANewcomerGetsEnoughOfEachMoneyToTryOnceEachThingThatCostsIt)
{
    // What a newcomer finds in his first minutes: his letters of welcome, the coin shop's gift and the elder's games.
    Play(2 * 18);
    for (const SamplePost::Letter& letter : m_game.Post().BoxOf("Mai"))
        SendToServer(SEND_3DWORD_COMMAND{.btType = 20,
                                         .dwParam1 = mail_ui_act_take,
                                         .dwParam2 = static_cast<uint32_t>(letter.id),
                                         .dwParam3 = static_cast<uint32_t>(letter.id >> 32)});
    SendToServer(SEND_WORD_COMMAND{.byCode = 5, .wValue = 0});
    constexpr uint8_t kDuel = 4;
    PlayElderGame(kDuel);
    Play(2);

    // A letter carries money in whole vạn; the cheapest ware of the coin shop, the dice table's least bet and a duel's
    // least stake take Xu, one after another.
    constexpr int kVan = 10000;
    EXPECT_GE(m_pHero->money, kVan);
    EXPECT_GE(XuInBag(*m_pHero), kCoinPrice + SampleDice::kLeastBet + 1);
    EXPECT_EQ(LocalPlayer().GetExtPointItem(false), XuInBag(*m_pHero)) << "as the client counts them";
}

TEST_F(SampleGamePlay, ADrawOfTheTreasureBoardTakesATicketKeepsItsPicksAndGivesThePrizeTheyEarn)
{
    constexpr uint8_t kTreasure = 1;
    constexpr uint8_t kPick = 2;
    constexpr uint8_t kAskBoard = 4;
    Listen();
    PlayElderGame(kTreasure);
    ASSERT_EQ(CountInBag(*m_pHero, kTreasureTicket), 3) << "the elder hands out its tickets";
    const auto pick = [&](uint32_t cell) {
        SendToServer(DWORD2_SYNC{.Type = kPick, .dwVar = cell});
        Play(2);
    };
    const auto board = [&] {
        m_board.reset();
        SendToServer(REQUEST_DATA_COMMAND{.byParam = kAskBoard});
        Play(2);
        EXPECT_TRUE(m_board.has_value());
        return m_board.value_or(VDataItem{});
    };

    // Each draw's first pick takes a ticket; a cell tapped twice is turned once.
    pick(3);
    pick(3);
    pick(17);
    EXPECT_EQ(CountInBag(*m_pHero, kTreasureTicket), 2);
    ASSERT_EQ(m_treasureKinds.size(), 2u);
    // The window shown again rebuilds the draw from its picks.
    const VDataItem shown = board();
    EXPECT_EQ(shown.item[6].genre, m_treasureKinds[0]);
    EXPECT_EQ(shown.item[6].detail, 3);
    EXPECT_EQ(shown.item[7].genre, m_treasureKinds[1]);
    EXPECT_EQ(shown.item[7].detail, 17);
    EXPECT_EQ(shown.item[8].genre, 0);
    EXPECT_EQ(shown.item[0].detail, kHorse.detail) << "the first kind, and the best prize, is the horse";

    // Its five picks earn kind box 5 less those of the first kind, as the window lights it.
    const struct {
        SampleItem type;
        int count;
        std::string name;
    } prizes[] = {{kHorse, 1, "Ngựa Nâu"_tcvn},
                  {kBigArmour, 1, "Áo Da cấp 2"_tcvn},
                  {{0, 0, 0, 2}, 1, "Kiếm Sắt cấp 2"_tcvn},
                  {kRing, 1, "Nhẫn Đồng"_tcvn},
                  {kManaPotion, 3, "3 bình thuốc xanh"_tcvn},
                  {kLifePotion, 3, "3 bình thuốc đỏ"_tcvn}};
    std::array<int, 6> held{};
    for (size_t n = 0; n < held.size(); ++n)
        held[n] = CountInBag(*m_pHero, prizes[n].type);
    TakeSpoken();
    for (const uint32_t cell : {5u, 8u, 20u})
        pick(cell);
    ASSERT_EQ(m_treasureKinds.size(), 5u);
    const auto firstKind = static_cast<int>(std::ranges::count(m_treasureKinds, 1));
    const auto& prize = prizes[static_cast<size_t>(5 - firstKind)];
    EXPECT_EQ(CountInBag(*m_pHero, prize.type), held[static_cast<size_t>(5 - firstKind)] + prize.count);
    EXPECT_THAT(TakeSpoken(), ElementsAre(fmt::format("Lật được {} lá Ngựa Nâu: thưởng {},\nđã vào hành trang.\n"
                                                      "Lượt này tốn 1 Vé Lật Bài, con còn 2 vé."_tcvn,
                                                      firstKind, prize.name)));
    EXPECT_EQ(board().item[6].genre, 0) << "the draw is over";

    // Two draws more take the last tickets; then a pick is refused with a word and the board again.
    for (int draw = 0; draw < 2; ++draw)
        for (const uint32_t cell : {0u, 1u, 2u, 3u, 4u})
            pick(cell);
    EXPECT_EQ(CountInBag(*m_pHero, kTreasureTicket), 0);
    m_treasureKinds.clear();
    TakeSpoken();
    m_board.reset();
    pick(9);
    EXPECT_THAT(m_treasureKinds, testing::IsEmpty());
    EXPECT_THAT(TakeSpoken(), ElementsAre("Mỗi lượt lật bài cần một Vé Lật Bài.\nTrưởng Làng phát vé khi con chọn "
                                          "trò này."_tcvn));
    EXPECT_TRUE(m_board.has_value()) << "the window's start button comes back";
    EXPECT_THAT(m_game.Games().StandingOf("Mai").draw, testing::IsEmpty());
}

TEST_F(SampleGamePlay, ATreasurePrizeThatFindsNoRoomWaitsForTheBoardToOpenAgain)
{
    Listen();
    // No stack of potions that a prize of potions would go onto, and no free cell.
    std::erase_if(m_pHero->things, [](const Possession& thing) { return thing.type.genre == kLifePotion.genre; });
    m_pHero->things.push_back({.id = 9, .type = kTreasureTicket, .x = 0, .y = 5, .count = 2});
    uint32_t lastId = 700;
    while (GiveToBag(*m_pHero, kHelm, 1, lastId)) {
    }
    Play(2);
    for (uint32_t cell = 0; cell < 5; ++cell) {
        SendToServer(DWORD2_SYNC{.Type = 2, .dwVar = cell});
        Play(2);
    }
    const int waiting = m_game.Games().StandingOf("Mai").treasurePrize;
    ASSERT_GE(waiting, 1);
    const std::vector<std::string> said = TakeSpoken();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(
        said[0].ends_with(".\nHành trang hết chỗ: dọn chỗ rồi mở lại.\nLượt này tốn 1 Vé Lật Bài, con còn 1 vé."_tcvn))
        << Tcvn3ToUtf8(said[0]);

    // Room made, the board's next opening gives it.
    std::erase_if(m_pHero->things, [](const Possession& thing) { return thing.type.detail == kHelm.detail; });
    SendToServer(REQUEST_DATA_COMMAND{.byParam = 4});
    Play(2);
    EXPECT_EQ(m_game.Games().StandingOf("Mai").treasurePrize, 0);
    const std::vector<std::string> given = TakeSpoken();
    ASSERT_EQ(given.size(), 1u);
    EXPECT_TRUE(given[0].starts_with("Phần thưởng lật bài: "_tcvn)) << Tcvn3ToUtf8(given[0]);
}

TEST_F(SampleGamePlay, AWheelPrizeIsSaidAsItGoesIntoTheBagOrWaitsForRoomWithAWord)
{
    constexpr uint8_t kSpin = 1;
    constexpr uint8_t kTake = 2;
    Listen();
    m_pHero->things.push_back({.id = 9, .type = kWheelTicket, .x = 0, .y = 5});
    SendToServer(REQUEST_DATA_COMMAND{.byParam = kSpin});
    Play(2);
    const int cell = m_game.Games().StandingOf("Mai").wheelPrize;
    ASSERT_GE(cell, 1);
    uint32_t lastId = 700;
    while (GiveToBag(*m_pHero, kHelm, 1, lastId)) {
    }
    SendToServer(REQUEST_DATA_COMMAND{.byParam = kTake});
    Play(2);
    const std::vector<std::string> said = TakeSpoken();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(said[0].starts_with("Hành trang hết chỗ cho "_tcvn)) << Tcvn3ToUtf8(said[0]);
    EXPECT_EQ(m_game.Games().StandingOf("Mai").wheelPrize, cell) << "it waits";

    std::erase_if(m_pHero->things, [](const Possession& thing) { return thing.type.detail == kHelm.detail; });
    SendToServer(REQUEST_DATA_COMMAND{.byParam = kTake});
    Play(2);
    EXPECT_EQ(m_game.Games().StandingOf("Mai").wheelPrize, 0);
    // The cells hold the four kinds of equipment in turn, from the sword.
    const std::array<std::string, 4> names{"Kiếm Sắt"_tcvn, "Phi Tiêu Tre"_tcvn, "Áo Da"_tcvn, "Nhẫn Đồng"_tcvn};
    EXPECT_THAT(TakeSpoken(), ElementsAre(fmt::format("Lượt quay thứ 1 cho con {},\nđã vào hành trang."_tcvn,
                                                      names[static_cast<size_t>(cell - 1) % names.size()])));
}

TEST_F(SampleGamePlay, ALetterWhoseThingsFindNoRoomKeepsThemToBeTakenAgainAndSaysSo)
{
    Listen();
    uint32_t lastId = 700;
    while (GiveToBag(*m_pHero, kHelm, 1, lastId)) {
    }
    SamplePost::Letter gift{.from = "Lan", .to = "Mai", .subject = "Quà"_tcvn};
    gift.things.push_back({.id = 1, .type = kRing});
    const int64_t id = m_game.Post().Post(gift, m_pHero);
    const auto take = [&] {
        SendToServer(SEND_3DWORD_COMMAND{.btType = 20,
                                         .dwParam1 = mail_ui_act_take,
                                         .dwParam2 = static_cast<uint32_t>(id),
                                         .dwParam3 = static_cast<uint32_t>(id >> 32)});
        Play(2);
        const std::vector<SamplePost::Letter> box = m_game.Post().BoxOf("Mai");
        return *std::ranges::find(box, id, &SamplePost::Letter::id);
    };
    const SamplePost::Letter full = take();
    EXPECT_EQ(full.things.size(), 1u) << "the ring waits in the letter";
    EXPECT_EQ(full.flags & mail_flag_taken, 0) << "so that it can be taken again";
    EXPECT_THAT(TakeSpoken(), ElementsAre(testbed::notices::kBagNoRoom));

    std::erase_if(m_pHero->things, [](const Possession& thing) { return thing.type.detail == kHelm.detail; });
    const SamplePost::Letter taken = take();
    EXPECT_TRUE(taken.things.empty());
    EXPECT_NE(taken.flags & mail_flag_taken, 0);
    EXPECT_TRUE(std::ranges::any_of(m_pHero->things, [](const Possession& thing) {
        return thing.type.genre == kRing.genre && thing.type.detail == kRing.detail;
    }));
}

TEST_F(SampleGamePlay, TheMysteryBoxSaysWhatItGaveOrThatTheBagHasNoRoom)
{
    constexpr uint8_t kBox = 2;
    Listen();
    PlayElderGame(kBox);
    SendToServer(DWORD2_SYNC{.Type = 11, .dwVar = 2});
    Play(2);
    uint32_t lastId = 700;
    while (GiveToBag(*m_pHero, kHelm, 1, lastId)) {
    }
    SendToServer(DWORD2_SYNC{.Type = 12});
    Play(2);
    EXPECT_THAT(TakeSpoken(), ElementsAre("Hành trang hết chỗ cho Phi Tiêu Tre."_tcvn));
    EXPECT_EQ(m_game.Games().StandingOf("Mai").boxPrize, 2) << "it waits";

    std::erase_if(m_pHero->things, [](const Possession& thing) { return thing.type.detail == kHelm.detail; });
    const int darts = CountInBag(*m_pHero, {0, 1, 0, 1});
    SendToServer(DWORD2_SYNC{.Type = 12});
    Play(2);
    EXPECT_THAT(TakeSpoken(), ElementsAre("Bảo rương cho con Phi Tiêu Tre,\nđã vào hành trang."_tcvn));
    EXPECT_EQ(CountInBag(*m_pHero, {0, 1, 0, 1}), darts + 1);
}

TEST_F(SampleGamePlay, TheDuelPaysAWinTakesALossAndRefusesAStakeTheHeroDoesNotHold)
{
    constexpr uint8_t kDuel = 4;
    Listen();
    PlayElderGame(kDuel);
    m_pHero->money = 100;
    std::vector<V2ValueInfo> steps[6];
    m_onNotify = [&, listen = m_onNotify](const Notification& notification) {
        if (notification.uDataId == GDCNI_SETTING_FOR_UI && notification.uParam >= UI_SETTING_DUEL_FIRST &&
            notification.uParam <= UI_SETTING_DUEL_LAST && notification.nParam != 0)
            steps[notification.uParam - UI_SETTING_DUEL_FIRST].push_back(
                *ParamAs<const V2ValueInfo>(notification.nParam));
        return listen(notification);
    };
    const auto propose = [&](int silver, int xu) {
        SendToServer(GAME_P2P_COMMAND{.byKind = 2, .nValue1 = silver, .nValue2 = xu});
        Play(2);
    };
    constexpr int kOwnStake = 0;
    constexpr int kResult = 3;
    constexpr int kInformation = 4;

    // More than he holds of either is refused with the window's word for it.
    propose(101, 0);
    propose(0, SampleGames::kFirstGoXu + 1);
    ASSERT_EQ(steps[kInformation].size(), 2u);
    EXPECT_EQ(steps[kInformation][0].nValue1, 3) << "not enough silver";
    EXPECT_EQ(steps[kInformation][1].nValue1, 4) << "not enough Xu";
    EXPECT_THAT(steps[kOwnStake], testing::IsEmpty());

    // Each round of 10 lượng and 5 Xu: a win brings them, a loss takes them, a draw neither.
    std::set<int> outcomes;
    for (int round = 0; round < 30 && outcomes.size() < 3; ++round) {
        const int money = m_pHero->money;
        const int xu = XuInBag(*m_pHero);
        propose(10, 5);
        ASSERT_EQ(steps[kOwnStake].size(), static_cast<size_t>(round + 1));
        EXPECT_EQ(steps[kOwnStake].back().nValue2, 5) << "the Xu stake too";
        TakeSpoken();
        SendToServer(GAME_P2P_COMMAND{.byKind = 4, .nValue1 = 1 + round % 3});
        Play(2);
        ASSERT_EQ(steps[kResult].size(), static_cast<size_t>(round + 1));
        const int outcome = steps[kResult].back().nValue1 >> 8;
        outcomes.insert(outcome);
        const int sign = outcome == 3 ? 1 : outcome == 2 ? -1 : 0;
        EXPECT_EQ(m_pHero->money, money + sign * 10);
        EXPECT_EQ(XuInBag(*m_pHero), xu + sign * 5);
        EXPECT_EQ(LocalPlayer().GetExtPointItem(false), xu + sign * 5) << "the client's Xu, as the window shows them";
        const std::vector<std::string> said = TakeSpoken();
        if (sign > 0)
            EXPECT_THAT(said, ElementsAre("Con thắng 10 lượng và 5 Xu của Cháu Trưởng Làng."_tcvn));
        else if (sign < 0)
            EXPECT_THAT(said, ElementsAre("Con thua 10 lượng và 5 Xu cho Cháu Trưởng Làng."_tcvn));
        else
            EXPECT_THAT(said, testing::IsEmpty());
    }
    EXPECT_EQ(outcomes.size(), 3u) << "a win, a loss and a draw came";
}

TEST_F(SampleGamePlay, TwoPlayersDuelForAStakeThatTheLoserPaysTheWinner)
{
    constexpr uint8_t kDuel = 4;
    enum Kind : uint8_t { kAnswer = 1, kMove = 2, kSignal = 3, kValue = 4 };
    enum Step : uint8_t { kInvitation = 0, kStart = 1, kEnd = 2, kRivalStake = 4, kChoose = 5, kResult = 6, kInfo = 7 };
    struct Told {
        uint8_t step;
        int32_t value1;
        int32_t value2;
        std::string name;
    };
    std::vector<Told> toLan;
    testbed::Hero& lan = m_game.Join({.Name = "Lan"}, [&](ByteSpan message) {
        if (const auto told = ByteReader(message).Read<PLAYER_TO_PLAYER_GAME>();
            told && told->ProtocolType == s2c_invitep2p)
            toLan.push_back(
                {told->btType, told->nValue1, told->nValue2,
                 std::string(ByteReader(message.subspan(sizeof(PLAYER_TO_PLAYER_GAME))).ReadTerminatedText())});
    });
    const auto lanSends = [&](uint8_t kind, int32_t value1, int32_t value2) {
        m_game.Receive(lan, RecordBytes(GAME_P2P_COMMAND{.byKind = kind, .nValue1 = value1, .nValue2 = value2}));
        Play(2);
    };
    const auto lanWasTold = [&](uint8_t step) {
        return std::ranges::any_of(toLan, [&](const Told& told) { return told.step == step; });
    };
    Listen();
    std::vector<int> heroSteps;
    m_onNotify = [&, listen = m_onNotify](const Notification& notification) {
        if (notification.uDataId == GDCNI_SETTING_FOR_UI && notification.uParam >= UI_SETTING_DUEL_FIRST &&
            notification.uParam <= UI_SETTING_DUEL_LAST)
            heroSteps.push_back(static_cast<int>(notification.uParam - UI_SETTING_DUEL_FIRST));
        if (notification.uDataId == GDCNI_OPEN_INTERFACE && notification.uParam == UI_INTERFACE_DUEL_START)
            heroSteps.push_back(-1);
        return listen(notification);
    };
    PlayElderGame(kDuel);
    ASSERT_FALSE(m_questions.empty());
    EXPECT_EQ(m_questions.back(), fmt::format("Con muốn chơi Oẳn tù tì với ai?{0}Cháu Trưởng Làng{0}Lan{0}Rời đi"_tcvn,
                                              SCRIPTACTION_SEPARATOR))
        << "a player in sight is offered beside the nephew";
    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 1});
    Play(2);
    ASSERT_EQ(toLan.size(), 1u);
    EXPECT_EQ(toLan[0].step, kInvitation);
    EXPECT_EQ(toLan[0].name, "Mai");
    EXPECT_TRUE(heroSteps.empty()) << "nothing opens before she accepts";

    lanSends(kAnswer, toLan[0].value1, 1);
    EXPECT_THAT(heroSteps, ElementsAre(-1)) << "the inviter's window opens to set the stake";
    ASSERT_TRUE(lanWasTold(kStart));
    EXPECT_EQ(toLan.back().value1, 0) << "hers waits for the stake";

    // A stake that she cannot cover is told on both windows, and nothing moves.
    m_pHero->money = 100;
    lan.money = 5;
    SendToServer(GAME_P2P_COMMAND{.byKind = kMove, .nValue1 = 10, .nValue2 = 0});
    Play(2);
    ASSERT_TRUE(lanWasTold(kRivalStake));
    EXPECT_EQ(toLan.back().value1, 10);
    lanSends(kSignal, 0, 0);
    EXPECT_EQ(toLan.back().step, kInfo);
    EXPECT_EQ(toLan.back().value1, 3) << "she lacks silver";
    EXPECT_EQ(heroSteps.back(), 4) << "his window tells that the rival lacks it";
    EXPECT_FALSE(lanWasTold(kChoose));

    // Once she holds it: rock beats scissors, and the loser pays the winner.
    lan.money = 50;
    lanSends(kSignal, 0, 0);
    ASSERT_TRUE(lanWasTold(kChoose));
    EXPECT_EQ(heroSteps.back(), 2) << "his window asks for a hand too";
    SendToServer(GAME_P2P_COMMAND{.byKind = kValue, .nValue1 = 1});
    Play(2);
    EXPECT_FALSE(lanWasTold(kResult)) << "the round waits for both hands";
    lanSends(kValue, 3, 0);
    EXPECT_EQ(m_pHero->money, 110);
    EXPECT_EQ(lan.money, 40);
    ASSERT_EQ(toLan.back().step, kResult);
    EXPECT_EQ(toLan.back().value1, 1 | (2 << 8)) << "she saw his rock and lost";
    EXPECT_THAT(TakeSpoken(), Contains("Con thắng 10 lượng của Lan."_tcvn));

    // One who leaves ends the duel on the other's window.
    m_game.Receive(lan, RecordBytes(SET_SOME_STATUS_COMMAND{.Style = STATUS_CANCELRPS}));
    Play(2);
    EXPECT_THAT(TakeSpoken(), Contains("Lan đã rời cuộc Oẳn tù tì."_tcvn));
    EXPECT_TRUE(std::ranges::count(m_notifications, Notification{GDCNI_OPEN_INTERFACE, UI_INTERFACE_DUEL_END, 0}) >= 1);
}

TEST_F(SampleGamePlay, AnInvitationToADuelThatHasGoneIsSaidSoToTheOneWhoAcceptsIt)
{
    constexpr uint8_t kDuel = 4;
    constexpr uint8_t kAnswer = 1;
    std::vector<std::string> toLan;
    testbed::Hero& lan = m_game.Join({.Name = "Lan"}, [&](ByteSpan message) {
        toLan.emplace_back(reinterpret_cast<const char*>(message.data()), message.size());
    });
    PlayElderGame(kDuel);
    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 1});
    Play(2);
    // He leaves the duel before she answers: her yes finds no invitation, and her box has closed.
    SendToServer(SET_SOME_STATUS_COMMAND{.Style = STATUS_CANCELRPS});
    Play(2);
    toLan.clear();
    m_game.Receive(lan, RecordBytes(GAME_P2P_COMMAND{
                            .byKind = kAnswer, .nValue1 = static_cast<int32_t>(m_pHero->id), .nValue2 = 1}));
    Play(2);
    const std::string gone = "Lời mời chơi Oẳn tù tì ấy không còn nữa."_tcvn;
    EXPECT_TRUE(std::ranges::any_of(
        toLan, [&](const std::string& message) { return message.find(gone) != std::string::npos; }));
}

constexpr int kSmeltStyle = 3;

TEST_F(SampleGamePlay, WhatTheGoldsmithGivesBackFindsAFreeCellWhenItsOwnWasTakenMeanwhile)
{
    Play(2);
    const KInventory& bag = LocalPlayer().m_ItemList.m_Room[room_equipment];
    const auto detailAt = [&](int x, int y) {
        return bag.FindItem(x, y) > 0 ? Item[bag.FindItem(x, y)].GetDetailType() : -1;
    };
    AskGoldsmith(SampleSmithy::kSmelting);
    g_pCoreShell->OperationRequest(GOI_SET_SOME_STATUS, kSmeltStyle, 2);
    Play(2);
    ASSERT_EQ(bag.FindItem(1, 0), 0) << "the armour lies in the box of taking apart";

    // The bag takes moves while the smelting window shows: the potions go where the armour lay.
    constexpr int kOntoFree = 3;
    g_pCoreShell->Send4Dword2Server(kOntoFree, 0, 0, 0, 1, 0);
    Play(2);
    ASSERT_EQ(detailAt(1, 0), kLifePotion.detail);
    g_pCoreShell->OperationRequest(GOI_SET_SOME_STATUS, kSmeltStyle, 0);
    Play(2);
    EXPECT_EQ(detailAt(1, 0), kLifePotion.detail);
    EXPECT_EQ(detailAt(3, 0), kRing.detail);
    EXPECT_EQ(detailAt(0, 1), kBigArmour.detail) << "the first cell where it fits";
}

TEST_F(SampleGamePlay, TakingGearApartGivesAStoneThatSmeltingSpendsToRaiseGearALevel)
{
    Play(2);
    const auto smelt = [&] {
        ClearRecords();
        m_game.Receive(*m_pHero, Bytes{c2s_startenchasing});
        Play(2);
        std::vector<intptr_t> warnings;
        for (const Notification& shown : m_notifications) {
            if (shown.uDataId == GDCNI_ENCHASE_MESSAGE && shown.uParam == 1)
                warnings.push_back(shown.nParam);
        }
        return warnings;
    };
    const auto held = [&](uint32_t id) { return *std::ranges::find(m_pHero->things, id, &Possession::id); };
    const auto levelOnClient = [&](uint32_t id) {
        const int nIndex = LocalPlayer().m_ItemList.SearchID(id);
        return nIndex > 0 ? Item[nIndex].GetLevel() : 0;
    };
    const auto stones = [&] { return CountInBag(*m_pHero, kSmeltStone); };
    constexpr uint32_t kArmourId = 3;
    constexpr uint32_t kRingId = 4;
    constexpr intptr_t kSmelted = 0;
    constexpr intptr_t kMissing = 2;
    constexpr intptr_t kTakenApart = 4;
    constexpr intptr_t kNeverSmelted = 5;

    // A newcomer has no stone: the ring lies in the big box alone, and nothing changes.
    AskGoldsmith(SampleSmithy::kSmelting);
    EXPECT_THAT(smelt(), ElementsAre(kMissing));
    EXPECT_THAT(TakeNotices(), ElementsAre(notices::kSmeltNeedsBoth));
    EXPECT_EQ(held(kRingId).type.level, 1);

    // Taking apart lays in the armour of the second level: it comes down a level, and a stone goes to the bag.
    g_pCoreShell->OperationRequest(GOI_SET_SOME_STATUS, kSmeltStyle, 2);
    Play(2);
    TakeNotices();
    EXPECT_THAT(smelt(), ElementsAre(kTakenApart));
    EXPECT_THAT(TakeNotices(), ElementsAre(FormatText(notices::kTakenApart, 1)));
    EXPECT_EQ(held(kArmourId).type.level, 1);
    EXPECT_EQ(held(kArmourId).type.width, 1) << "the armour of the first level takes one cell";
    EXPECT_EQ(levelOnClient(kArmourId), 1);
    EXPECT_EQ(stones(), 1);
    // At the first level there is nothing left to take apart.
    EXPECT_THAT(smelt(), ElementsAre(kNeverSmelted));
    EXPECT_THAT(TakeNotices(), ElementsAre(notices::kNothingToTake));
    EXPECT_EQ(stones(), 1);

    // Smelting lays in the armour and the stone, and spends the stone to raise the armour again.
    g_pCoreShell->OperationRequest(GOI_SET_SOME_STATUS, kSmeltStyle, 1);
    Play(2);
    TakeNotices();
    EXPECT_THAT(smelt(), ElementsAre(kSmelted));
    EXPECT_THAT(TakeNotices(), ElementsAre(FormatText(notices::kSmelted, 2)));
    EXPECT_EQ(held(kArmourId).type.level, 2);
    EXPECT_EQ(held(kArmourId).type.width, kBigArmour.width);
    EXPECT_EQ(levelOnClient(kArmourId), 2);
    EXPECT_EQ(std::ranges::count_if(m_pHero->things,
                                    [](const Possession& thing) {
                                        return thing.type.genre == kSmeltStone.genre &&
                                               thing.type.detail == kSmeltStone.detail;
                                    }),
              0);
    // The stone is gone: a second smelt finds only the armour.
    EXPECT_THAT(smelt(), ElementsAre(kMissing));
    g_pCoreShell->OperationRequest(GOI_SET_SOME_STATUS, kSmeltStyle, 0);
    Play(2);
    EXPECT_EQ(held(kArmourId).place, pos_equiproom);
}

TEST_F(SampleGamePlay, AGemSetInAThingTakesTheStoneAndRaisesTheThingALevel)
{
    Play(2);
    const auto ring = [&] { return *std::ranges::find(m_pHero->things, 4u, &Possession::id); };
    const auto setGem = [&] {
        TakeNotices();
        AskGoldsmith(SampleSmithy::kGemSetting);
        SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0});
        Play(2);
        return TakeNotices();
    };
    // Without a stone nothing is set.
    EXPECT_THAT(setGem(), ElementsAre(notices::kGemNeedsBoth));
    EXPECT_EQ(ring().type.level, 1);

    // A last stone that lies ahead of the ring among his things leaves them: what the ring became is still told.
    const auto giveStones = [&](int count) {
        m_pHero->things.insert(m_pHero->things.begin(),
                               {.id = 77, .type = kSmeltStone, .x = 0, .y = 5, .count = count});
        m_pHero->SendThing(m_pHero->things.front());
        Play(1);
    };
    giveStones(1);
    EXPECT_THAT(setGem(), ElementsAre(FormatText(notices::kGemSet, 2)));
    EXPECT_EQ(ring().type.level, 2);
    EXPECT_EQ(ring().place, pos_equiproom);
    EXPECT_EQ(Item[LocalPlayer().m_ItemList.SearchID(4)].GetLevel(), 2);
    EXPECT_EQ(CountInBag(*m_pHero, kSmeltStone), 0);

    // Closing the window sets nothing; and with the ring at its highest level nothing is laid in to raise.
    giveStones(2);
    AskGoldsmith(SampleSmithy::kGemSetting);
    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 1});
    Play(2);
    EXPECT_EQ(CountInBag(*m_pHero, kSmeltStone), 2);
    EXPECT_THAT(setGem(), ElementsAre(notices::kGemNeedsBoth));
    EXPECT_EQ(ring().type.level, 2);
    EXPECT_EQ(CountInBag(*m_pHero, kSmeltStone), 2);
}

TEST_F(SampleGamePlay, EngravingTurnsTheJadeSignetIntoTheEngravedOneOnce)
{
    Play(2);
    const auto engrave = [&] {
        TakeNotices();
        AskGoldsmith(SampleSmithy::kEngraving);
        const auto signet = std::ranges::find_if(m_pHero->things, [](const Possession& thing) {
            return thing.type.detail == kSignet.detail && thing.type.particular >= kEngravableSignet.particular;
        });
        PLAYER_GETSTRING_COMMAND answer{.bOk = 1};
        const std::string cell = fmt::format("{}/{}", signet->x, signet->y);
        std::ranges::copy(cell, answer.szString);
        m_game.Receive(*m_pHero, RecordBytes(answer));
        Play(2);
        return TakeNotices();
    };
    const auto signets = [&] {
        std::vector<int> kinds;
        for (const Possession& thing : m_pHero->things) {
            if (thing.type.detail == kSignet.detail)
                kinds.push_back(thing.type.particular);
        }
        return kinds;
    };
    EXPECT_THAT(engrave(), ElementsAre(notices::kSignetCut));
    EXPECT_THAT(signets(), ElementsAre(kSignet.particular, kEngravedSignet.particular));
    // The engraved one is his signet: asking again brings no new one, and it is not engraved twice.
    EXPECT_THAT(engrave(), ElementsAre(notices::kSignetEngraved));
    EXPECT_THAT(signets(), ElementsAre(kSignet.particular, kEngravedSignet.particular));
}

TEST_F(SampleGamePlay, ARedPotionGivesBackLifeAndABlueOneMana)
{
    m_pHero->life = 100;
    m_pHero->mana = 50;
    m_pHero->SendVitals();
    m_pHero->things.push_back({.id = 9, .type = kManaPotion, .x = 0, .y = 5, .count = 2});
    m_pHero->SendThing(m_pHero->things.back());
    Play(2);
    const KInventory& bag = LocalPlayer().m_ItemList.m_Room[room_equipment];
    LocalPlayer().ApplyUseItem(bag.FindItem(0, 5), {pos_equiproom, 0, 5});
    Play(2);
    EXPECT_EQ(m_pHero->life, 100);
    EXPECT_GT(m_pHero->mana, 50);
    EXPECT_EQ(Hero().m_CurrentMana, m_pHero->mana);
    const int nMana = m_pHero->mana;
    LocalPlayer().ApplyUseItem(bag.FindItem(0, 0), {pos_equiproom, 0, 0});
    Play(2);
    EXPECT_GT(m_pHero->life, 100);
    EXPECT_EQ(m_pHero->mana, nMana);
}

TEST_F(SampleGamePlay, AStackSplitsByAnyCountBelowItsOwnAndAnyOtherCountIsRefusedWithAWord)
{
    Play(2);
    const KInventory& bag = LocalPlayer().m_ItemList.m_Room[room_equipment];
    const int nPotions = bag.FindItem(0, 0);
    ASSERT_EQ(Item[nPotions].GetCount(), 5);
    const auto split = [&](int nCount) {
        KUiObjAtRegion stack{};
        stack.Obj = {CGOG_ITEM, static_cast<uint32_t>(nPotions)};
        stack.Region.h = 0;
        stack.Region.v = 0;
        const KUiItemSplitInfo info{.nNum = nCount, .bAuto = 0};
        g_pCoreShell->OperationRequest(GOI_SPLIT_ITEM, ParamOf(stack), ParamOf(info));
        Play(2);
    };
    for (const int nCount : {5, 9}) {
        split(nCount);
        EXPECT_EQ(Item[bag.FindItem(0, 0)].GetCount(), 5) << nCount;
        EXPECT_THAT(TakeNotices(), ElementsAre("Chỉ tách được từ 1 đến 4."_tcvn)) << nCount;
    }
    split(2);
    EXPECT_EQ(Item[bag.FindItem(0, 0)].GetCount(), 3);
    EXPECT_EQ(Item[bag.FindItem(0, 1)].GetCount(), 2) << "in the first free cell";
    EXPECT_THAT(TakeNotices(), testing::IsEmpty());

    // Sorting gathers the two stacks again, on the one that the hero's potions are counted by.
    g_pCoreShell->OperationRequest(GOI_SEND_WORD, 6, 0);
    Play(2);
    int nStacks = 0;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 5; ++x) {
            const int nIdx = bag.FindItem(x, y);
            if (nIdx > 0 && Item[nIdx].GetGenre() == kLifePotion.genre && (x == 0 || bag.FindItem(x - 1, y) != nIdx)) {
                ++nStacks;
                EXPECT_EQ(Item[nIdx].GetCount(), 5);
            }
        }
    }
    EXPECT_EQ(nStacks, 1);
    EXPECT_EQ(m_pHero->Potions(), 5);
}

TEST_F(SampleGamePlay, MorePointsThanTheHeroHasLeftAreRefusedWithWhatIsLeftAndNoneSpent)
{
    Play(2);
    const int nLeft = m_pHero->attributePoints;
    const int nStrength = LocalPlayer().m_nStrength;
    ASSERT_GT(nLeft, 0);
    g_pCoreShell->OperationRequest(GOI_SEND_WORD, 1, nLeft + 94);
    Play(2);
    EXPECT_EQ(m_pHero->attributePoints, nLeft);
    EXPECT_EQ(LocalPlayer().m_nStrength, nStrength);
    EXPECT_THAT(TakeNotices(), ElementsAre(fmt::format("{}{}{}", "Chỉ còn "_tcvn, nLeft, " điểm tiềm năng."_tcvn)));
    g_pCoreShell->OperationRequest(GOI_SEND_WORD, 1, nLeft);
    Play(2);
    EXPECT_EQ(m_pHero->attributePoints, 0);
    EXPECT_EQ(LocalPlayer().m_nStrength, nStrength + nLeft);
}

TEST_F(SampleGamePlay, EachAnswerToAWindowsRequestIsSaidInTheTalkBoxInFrontOfItAndKeptInTheChat)
{
    // Past the greetings that come once the windows are up.
    Play(2 * 18);
    TakeNotices();
    Listen();
    const int nPotions = LocalPlayer().m_ItemList.m_Room[room_equipment].FindItem(0, 0);
    ASSERT_GT(nPotions, 0);
    const auto coinId = [this] {
        const auto coins = std::ranges::find(m_pHero->things, kCoin.particular,
                                             [](const Possession& thing) { return thing.type.particular; });
        return coins != m_pHero->things.end() ? coins->id : 0;
    };
    const auto storage = [](uint8_t problem, uint32_t code, uint32_t newCode = 0) {
        return [=] {
            SendToServer(WH_COMMAND_TOSERVER{.btProblem = problem, .uPassWord = code, .nPassToChange = newCode});
        };
    };
    enum : uint8_t { kLock = 1, kCreate = 3, kChange = 4 };
    using namespace testbed::notices;
    // As each window asks, through the core, and what the sample answers it. The storage password's reports are kept
    // in the chat by the client's own lines, and only said by the sample.
    struct Row {
        std::function<void()> request;
        std::string answer;
        bool bKeptBySample = true;
    };
    const Row requests[] = {
        {[] { g_pCoreShell->OperationRequest(GOI_SEND_WORD, 1, 250); }, FormatText(kPointsLeft, 5)},
        {[] { g_pCoreShell->OperationRequest(GOI_SEND_WORD, 7, 0); }, "Đã bật hiện mặt nạ. Chưa đeo mặt nạ nào."_tcvn},
        {[nPotions] {
             KUiObjAtRegion stack{};
             stack.Obj = {CGOG_ITEM, static_cast<uint32_t>(nPotions)};
             const KUiItemSplitInfo info{.nNum = 9};
             g_pCoreShell->OperationRequest(GOI_SPLIT_ITEM, ParamOf(stack), ParamOf(info));
         },
         FormatText(kSplitRange, 4)},
        {[] { SendToServer(SEND_WORD_COMMAND{.byCode = 5, .wValue = 0}); }, FormatText(kCoinGift, kStartingCoins)},
        {[] { SendToServer(PLAYER_BUY_MARKET_COMMAND{.m_Index = 2, .m_Price = 20}); },
         "Đã mua Nhẫn Đồng giá 20 Xu,\ncòn 30 Xu."_tcvn},
        {[&] { SendToServer(PLAYER_SELL_ITEM_COMMAND{.m_ID = static_cast<int>(coinId())}); }, kNotBought},
        {[] {
             ASK_ADDFRIEND_CMD ask;
             SetField(ask.dstrole, "Không Ai"_tcvn);
             SendToServer(ask);
         },
         "Không có nhân vật nào tên là Không Ai."_tcvn},
        // The lock and the password, from the status window and the password dialog.
        {[] { g_pCoreShell->OperationRequest(GOI_LOCK_STOREBOX, 0, 0); }, kLockedChooseCode},
        {[] { SendToServer(SEND_WORD_COMMAND{.byCode = 5, .wValue = 0}); }, kShopLockedChooseCode},
        {storage(kCreate, 2027), kCodeSet, false},
        {storage(kCreate, 1999), kHasCode},
        {[] { SendToServer(SEND_WORD_COMMAND{.byCode = 5, .wValue = 0}); }, kShopLocked},
        {storage(kChange, 1999, 4321), kCodeNotChanged, false},
        {storage(kChange, 2027, 4321), kCodeChanged, false},
        {storage(kLock, 0), kLockedWithChest},
    };
    for (const auto& [request, answer, bKeptBySample] : requests) {
        SCOPED_TRACE(answer);
        request();
        Play(2);
        EXPECT_THAT(TakeSpoken(), ElementsAre(answer));
        const std::vector<std::string> kept = TakeNotices();
        if (bKeptBySample)
            EXPECT_THAT(kept, ElementsAre(answer));
        else
            EXPECT_THAT(kept, testing::SizeIs(1)) << "the client's own line";
    }
}

TEST_F(SampleGamePlay, TheFirstCodeThatALockedHeroTypesBecomesHisAndOnlyItUnlocksHimThen)
{
    Play(2);
    TakeNotices();
    Listen();
    // Each step: the code typed in the password dialog (none: the lock button of an unlocked hero), whether he is
    // locked after it, and what the talk box says of it.
    struct Step {
        std::optional<uint32_t> code;
        bool bLocked;
        std::vector<std::string> said;
    };
    using namespace testbed::notices;
    const Step steps[] = {
        // Without a code of his own he is told that the code he types will be his.
        {std::nullopt, true, {kLockedChooseCode}}, {0, true, {kCodeEmpty}},    {4321, false, {kCodeChosen, kUnlocked}},
        {std::nullopt, true, {kLockedWithChest}},  {1234, true, {kWrongCode}}, {4321, false, {kUnlocked}},
    };
    for (const Step& step : steps) {
        if (step.code)
            g_pCoreShell->OperationRequest(GOI_LOCK_STOREBOX, 1, *step.code);
        else
            g_pCoreShell->OperationRequest(GOI_LOCK_STOREBOX, 0, 0);
        Play(2);
        const std::string what = step.code ? std::to_string(*step.code) : "lock";
        EXPECT_EQ(LocalPlayer().m_bIsLock, step.bLocked) << what;
        EXPECT_EQ(m_pHero->locked, step.bLocked) << what;
        EXPECT_THAT(TakeSpoken(), testing::ElementsAreArray(step.said)) << what;
        TakeNotices();
    }
    EXPECT_TRUE(LocalPlayer().m_bHavePass);
    EXPECT_EQ(m_pHero->storageCode, testbed::StorageCodeDigest(m_pHero->name, 4321));
}

TEST_F(SampleGamePlay, LockingTheCharacterAndSwitchingTheMaskAreAnsweredAtOnceWithAWord)
{
    Play(2);
    TakeNotices();
    g_pCoreShell->OperationRequest(GOI_LOCK_STOREBOX, 0, 0);
    Play(2);
    EXPECT_TRUE(LocalPlayer().m_bIsLock);
    EXPECT_THAT(TakeNotices(), ElementsAre(testbed::notices::kLockedChooseCode));
    g_pCoreShell->OperationRequest(GOI_LOCK_STOREBOX, 1, 1);
    Play(2);
    EXPECT_FALSE(LocalPlayer().m_bIsLock);
    TakeNotices();

    // The status window's mask button is checked by what the player bar reads each beat.
    const auto maskShown = [] {
        KUiPlayerRuntimeInfo info{};
        g_pCoreShell->GetGameData(GDI_PLAYER_RT_INFO, ParamOf(info), 0);
        return info.wReserved != 0;
    };
    ASSERT_FALSE(maskShown());
    constexpr int kSwitchMask = 7;
    for (const auto& [bShown, said] : {std::pair(true, "Đã bật hiện mặt nạ. Chưa đeo mặt nạ nào."_tcvn),
                                       std::pair(false, "Đã tắt hiện mặt nạ. Chưa đeo mặt nạ nào."_tcvn)}) {
        g_pCoreShell->OperationRequest(GOI_SEND_WORD, kSwitchMask, 0);
        Play(2);
        EXPECT_EQ(maskShown(), bShown);
        EXPECT_THAT(TakeNotices(), ElementsAre(said)) << bShown;
    }
}

TEST_F(SampleGamePlay, TheVillagesNewsComesOnceAGameWhenTheWindowsAreUpAndIsKeptAsABulletin)
{
    const std::string news = "Sói Chúa đã về Rừng Trúc. Ai đi săn hãy rủ tổ đội."_tcvn;
    std::vector<std::string> bulletins;
    m_onNotify = [&bulletins](const Notification& notification) -> intptr_t {
        if (notification.uDataId == GDCNI_MISSION_RECORD && notification.nParam > 0)
            bulletins.emplace_back(reinterpret_cast<const char*>(notification.uParam),
                                   static_cast<size_t>(notification.nParam));
        return 0;
    };
    Play(2 * 18);
    EXPECT_THAT(m_chatLines, testing::IsEmpty()) << "kept, not said between the players' lines";
    ASSERT_EQ(bulletins.size(), 1u);
    EXPECT_THAT(bulletins[0], testing::HasSubstr("[Tin] "));
    EXPECT_THAT(bulletins[0], testing::HasSubstr(news));

    // Back in the same game, the notebook already holds it.
    m_game.Leave(*m_pHero);
    m_pHero = &m_game.Join({.Name = "Mai", .Gender = 1}, [](ByteSpan message) { Feed(message); });
    Play(2 * 18);
    EXPECT_EQ(bulletins.size(), 1u);
}

TEST_F(SampleGamePlay, AThingMovedOrSortedInTheStorageBoxNeverCoversAnotherAndARefusalIsTold)
{
    Play(2);
    const auto shopkeeper = std::ranges::find(m_game.Creatures(), kShopkeeperName, &Actor::name);
    ASSERT_NE(shopkeeper, m_game.Creatures().end());
    SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = shopkeeper->id});
    Play(1);
    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 1});
    Play(1);
    KItemList& items = LocalPlayer().m_ItemList;
    const auto at = [&](int x, int y) { return items.m_Room[room_repository].FindItem(x, y); };
    const auto detailAt = [&](int x, int y) { return at(x, y) > 0 ? Item[at(x, y)].GetDetailType() : -1; };
    const std::array<uint32_t, 2> deposit{static_cast<uint32_t>(items.m_Room[room_equipment].FindItem(1, 0)),
                                          pos_repositoryroom};
    g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, SOME_COMMAND_MOVE_ITEM, ParamOf(deposit.data()));
    Play(2);
    // The storage box holds its helm at (0, 0) and the armour over (1, 0) to (2, 1).
    ASSERT_EQ(std::pair(detailAt(0, 0), detailAt(1, 0)), std::pair(kHelm.detail, kBigArmour.detail));
    ASSERT_EQ(at(2, 1), -1);

    constexpr int kOntoFree = 3;
    constexpr int kSwap = 4;
    constexpr int kStorageBox = 1;
    const struct {
        int kind, x, y, toX, toY;
        const char* what;
    } refused[] = {
        {kSwap, 0, 0, 2, 0, "the helm where the armour lies would lie on it"},
        {kOntoFree, 0, 0, 2, 1, "a cell that the armour covers is not free"},
        {kOntoFree, 1, 0, 4, 0, "the armour would reach past the right edge"},
        {kOntoFree, 1, 0, 0, 5, "the armour would reach past the bottom"},
    };
    for (const auto& move : refused) {
        g_pCoreShell->Send4Dword2Server(move.kind, kStorageBox, move.x, move.y, move.toX, move.toY);
        Play(2);
        EXPECT_EQ(std::pair(detailAt(0, 0), detailAt(1, 0)), std::pair(kHelm.detail, kBigArmour.detail)) << move.what;
        EXPECT_THAT(TakeNotices(), ElementsAre("Không đủ chỗ đặt món đồ vào đó."_tcvn)) << move.what;
    }

    // The client asks for an exchange, as the armour covers the cell.
    g_pCoreShell->Send4Dword2Server(kSwap, kStorageBox, 1, 0, 2, 0);
    Play(2);
    EXPECT_EQ(std::pair(detailAt(0, 0), detailAt(2, 0)), std::pair(kHelm.detail, kBigArmour.detail))
        << "the armour moves over its own cells";
    EXPECT_THAT(TakeNotices(), testing::IsEmpty());

    constexpr int kSortWord = 6;
    g_pCoreShell->OperationRequest(GOI_SEND_WORD, kSortWord, kStorageBox);
    Play(2);
    EXPECT_EQ(std::pair(detailAt(0, 0), detailAt(2, 0)), std::pair(kBigArmour.detail, kHelm.detail))
        << "the biggest first, and the helm beside it";
}

namespace {

TEST(SampleGameTrips, WhoLeavesTheBattlefieldWhileWalkingEntersTheCityAtItsArrival)
{
    SampleGame game;
    int nSwitches = 0;
    game.SetServerSwitch([&](const Session&) { ++nSwitches; });
    const Visitor visitor{.account = "mai", .role = {.Name = "Mai", .Gender = 1}};
    // No client listens: what the game sends goes nowhere.
    Session battlefield(CSocket(), 1, 1);
    game.OnEnter(battlefield, visitor);
    game.FindHero("Mai")->things.push_back({.id = 952, .type = kTravelCharm, .x = 0, .y = 3});
    const auto elder = std::ranges::find_if(game.Creatures(), [&](const Creature& creature) {
        return creature.setting == kElder && creature.mapId == game.FindHero("Mai")->mapId;
    });
    game.OnMessage(battlefield, RecordBytes(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = elder->id}));
    game.OnMessage(battlefield, RecordBytes(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0}));
    ASSERT_EQ(game.FindHero("Mai")->mapId, kForest.id);

    // On his way to the wolves, the charm takes him to the city, which the towns' server serves.
    game.OnMessage(battlefield,
                   RecordBytes(NPC_RUN_COMMAND{.ProtocolType = c2s_npcwalk, .nMpsX = kMeadow.x, .nMpsY = kMeadow.y}));
    game.OnTick();
    game.OnMessage(battlefield, RecordBytes(SEND_WORD_COMMAND{.byCode = SEND_WORD_GOTO_MAP, .wValue = kCity.id}));
    ASSERT_EQ(nSwitches, 1);
    game.OnLeave(battlefield);
    Session towns(CSocket(), 1, 1);
    game.OnEnter(towns, visitor);
    EXPECT_EQ(game.FindHero("Mai")->mapId, kCity.id);
    EXPECT_EQ(Distance(game.FindHero("Mai")->at, kCityArea.arrival), 0);
}

TEST(SampleGameTrips, OneWhoGoesFromTheBattlefieldToTheVillageNeitherLeftNorCameToHisFriendsAndHisTeam)
{
    SampleGame game;
    std::vector<const Session*> switched;
    game.SetServerSwitch([&](const Session& session) { switched.push_back(&session); });
    // Lan stays in the village and hears what his friend and mate does; Mai plays through a session, as a client does.
    std::vector<Bytes> heard;
    Hero& lan =
        game.Join({.Name = "Lan"}, [&](ByteSpan message) { heard.emplace_back(message.begin(), message.end()); });
    const Visitor visitor{.account = "mai", .role = {.Name = "Mai", .Gender = 1}};
    Session battlefield(CSocket(), 1, 1);
    game.OnEnter(battlefield, visitor);
    Hero& mai = *game.FindHero("Mai");
    ASK_ADDFRIEND_CMD ask;
    SetField(ask.dstrole, "Mai");
    game.Receive(lan, RecordBytes(ask));
    REP_ADDFRIEND_CMD yes;
    SetField(yes.dstrole, "Lan");
    game.Receive(mai, RecordBytes(yes));
    EXPECT_THAT(heard, Contains(SystemText("Đã kết bạn với Mai."_tcvn))) << "the one who asked reads it";
    game.Receive(lan, RecordBytes(PLAYER_APPLY_CREATE_TEAM{}));
    game.Receive(lan, RecordBytes(TEAM_INVITE_ADD_COMMAND{.m_dwNpcID = mai.id}));
    game.Receive(mai,
                 RecordBytes(TEAM_REPLY_INVITE_COMMAND{.m_btResult = 1, .m_nIndex = static_cast<int32_t>(lan.id)}));
    ASSERT_TRUE(game.Chat().AreFriends("Mai", "Lan"));
    ASSERT_THAT(game.Teams().TeamOf(lan.id), ElementsAre(lan.id, mai.id));
    game.Receive(mai, RecordBytes(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = game.ElderOf(kVillage.id)}));
    game.Receive(mai, RecordBytes(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0}));
    ASSERT_EQ(mai.mapId, kForest.id);
    const auto toldOf = [&](uint8_t byState) {
        return std::ranges::count_if(heard, [&](const Bytes& message) {
            return message.size() == 3 + sizeof(EXTEND_HEADER) + sizeof(FRIEND_STATE) &&
                   message[0] == s2c_extendfriend && message[4] == friend_s2c_friendstate &&
                   message[3 + sizeof(EXTEND_HEADER) + 1] == byState;
        });
    };
    const auto leftTheTeam = [&] {
        return std::ranges::count_if(heard, [&](const Bytes& message) { return message[0] == s2c_teamleave; });
    };

    // Back to the village, which the towns' server serves: the battlefield's client leaves, and comes in there.
    heard.clear();
    const auto goHome = [&](Session& session) {
        game.Receive(mai, RecordBytes(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = game.ElderOf(kForest.id)}));
        game.Receive(mai, RecordBytes(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0}));
        ASSERT_EQ(switched.size(), 1u);
        switched.clear();
        game.OnLeave(session);
    };
    ASSERT_NO_FATAL_FAILURE(goHome(battlefield));
    Session towns(CSocket(), 1, 1);
    game.OnEnter(towns, visitor);
    game.Receive(mai, RecordBytes(uint8_t{c2s_syncend}));
    for (int i = 0; i < 60 * 18; ++i)
        game.OnTick();
    EXPECT_EQ(mai.mapId, kVillage.id);
    EXPECT_EQ(toldOf(0), 0) << "told that his friend left";
    EXPECT_EQ(toldOf(1), 0) << "told that his friend came";
    EXPECT_EQ(leftTheTeam(), 0);
    EXPECT_THAT(game.Teams().TeamOf(lan.id), ElementsAre(lan.id, mai.id));

    // Sent on again, and never come: he has left, and his friend and his team are told so once his entry is given up.
    game.Receive(mai, RecordBytes(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = game.ElderOf(kVillage.id)}));
    game.Receive(mai, RecordBytes(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0}));
    ASSERT_EQ(mai.mapId, kForest.id);
    ASSERT_NO_FATAL_FAILURE(goHome(towns));
    EXPECT_EQ(toldOf(0), 0) << "not yet";
    for (int i = 0; i < 60 * 18; ++i)
        game.OnTick();
    EXPECT_EQ(toldOf(0), 1);
    EXPECT_EQ(leftTheTeam(), 1);
    EXPECT_THAT(game.Teams().TeamOf(lan.id), ElementsAre(lan.id)) << "his captain alone is left";

    // A real leaving is told at once.
    heard.clear();
    Session again(CSocket(), 1, 1);
    game.OnEnter(again, visitor);
    game.Receive(mai, RecordBytes(uint8_t{c2s_syncend}));
    for (int i = 0; i < 3 * 18; ++i)
        game.OnTick();
    EXPECT_EQ(toldOf(1), 1);
    game.OnLeave(again);
    EXPECT_EQ(toldOf(0), 1);
}

TEST(SampleGameCompanions, ARequestThatChangesNothingIsToldWhyInTheWindow)
{
    SampleGame game;
    std::vector<std::string> notices;
    testbed::Hero& hero = game.Join({.Name = "Mai"}, [&](ByteSpan message) {
        const size_t head = sizeof(PLAYER_SCRIPTACTION_SYNC);
        if (message.size() != head + sizeof(CPN_UI_NOTICE) || message[0] != s2c_scriptaction ||
            message[offsetof(PLAYER_SCRIPTACTION_SYNC, m_bUIId)] != UI_COMPANION)
            return;
        if (const auto notice = ByteReader(message.subspan(head)).Read<CPN_UI_NOTICE>();
            notice && notice->Hdr.byCmd == 9)
            notices.emplace_back(FieldText(notice->szText));
    });
    game.Receive(hero, RecordBytes(CPN_UI_C2S{.byAct = cpn_ui_act_open}));
    const uint32_t uid = game.Companions().KeptOf("Mai").records.at(0).dwUid;
    // A newcomer's companion is whole, has no potential and one skill point, and stands at the first level.
    const struct {
        CPN_UI_C2S request;
        std::string notice;
    } kCases[] = {
        {{.byAct = cpn_ui_act_revive, .dwUid = uid}, "Bạn đồng hành không bị trọng thương."_tcvn},
        {{.byAct = cpn_ui_act_heal, .dwUid = uid}, "Sinh lực bạn đồng hành đã đầy."_tcvn},
        {{.byAct = cpn_ui_act_addpoint, .byParam = 0, .dwUid = uid}, "Không còn điểm tiềm năng."_tcvn},
        {{.byAct = cpn_ui_act_skillup, .dwUid = uid, .nValue = kCompanionFire}, "Cần cấp 5 để học kỹ năng này."_tcvn},
        {{.byAct = cpn_ui_act_skillup, .dwUid = uid, .nValue = kCompanionFist}, ""},
        {{.byAct = cpn_ui_act_skillup, .dwUid = uid, .nValue = kCompanionSword}, "Không còn điểm kỹ năng."_tcvn},
    };
    for (const auto& each : kCases) {
        notices.clear();
        game.Receive(hero, RecordBytes(each.request));
        EXPECT_EQ(notices, each.notice.empty() ? std::vector<std::string>{} : std::vector{each.notice})
            << +each.request.byAct << " " << each.request.nValue;
    }
    const TCpnRecord rec = game.Companions().KeptOf("Mai").records.at(0);
    EXPECT_EQ(rec.wSkillPoint, 0) << "its one point went to the skill it may learn";
    EXPECT_EQ(rec.wAttr[0], 10);
}

TEST(SampleGamePost, AThingSentInALetterArrivesAsItWasSent)
{
    SampleGame game;
    testbed::Hero& mai = game.Join({.Name = "Mai"}, [](ByteSpan) {});
    testbed::Hero& lan = game.Join({.Name = "Lan"}, [](ByteSpan) {});
    // The armour in her bag, mended.
    const auto armour = [](testbed::Hero& hero) {
        return std::ranges::find_if(hero.things, [](const Possession& thing) {
            return thing.type.detail == kArmour.detail && thing.place != pos_equip;
        });
    };
    ASSERT_NE(armour(mai), mai.things.end());
    armour(mai)->durability = kWholeDurability;
    const uint32_t armourId = armour(mai)->id;
    std::erase_if(lan.things, [](const Possession& thing) {
        return thing.type.detail == kArmour.detail && thing.place != pos_equip;
    });

    game.Receive(mai, RecordBytes(DWORD2_SYNC{.Type = 10, .dwVar = armourId, .dwmVar = pos_mail}));
    MAIL_UI_COMPOSE_C2S draft;
    SetField(draft.szTo, "Lan");
    SetField(draft.szSubject, "Áo"_tcvn);
    game.Receive(mai, RecordBytes(SEND_3DWORD_COMMAND{.btType = 20, .dwParam1 = mail_ui_act_compose}));
    game.Receive(mai, RecordBytes(draft));
    game.Receive(mai, RecordBytes(SEND_3DWORD_COMMAND{.btType = 20, .dwParam1 = mail_ui_act_send}));
    ASSERT_EQ(armour(mai), mai.things.end()) << "sent";

    const std::vector<SamplePost::Letter> box = game.Post().BoxOf("Lan");
    const auto letter = std::ranges::find(box, "Áo"_tcvn, &SamplePost::Letter::subject);
    ASSERT_NE(letter, box.end());
    game.Receive(lan, RecordBytes(SEND_3DWORD_COMMAND{.btType = 20,
                                                      .dwParam1 = mail_ui_act_take,
                                                      .dwParam2 = static_cast<uint32_t>(letter->id),
                                                      .dwParam3 = static_cast<uint32_t>(letter->id >> 32)}));
    ASSERT_NE(armour(lan), lan.things.end()) << "taken";
    EXPECT_EQ(armour(lan)->durability, kWholeDurability) << "still mended";
}

TEST(SampleGameJoin, ANewRoleStartsAtItsBirthplace)
{
    const auto nowhere = [](ByteSpan) {};
    const std::pair<uint16_t, int> cases[] = {{kForest.id, kForest.id}, {kVillage.id, kVillage.id}, {99, kVillage.id}};
    for (const auto& [place, expected] : cases) {
        testbed::SampleGame game;
        const KRoleChiefInfo role{.Name = "Lan", .NativePlaceId = place};
        EXPECT_EQ(game.Join(role, nowhere).mapId, expected) << place;
    }
}

TEST(SampleGameJoin, OneWhoEntersOnTheBattlefieldHearsOfTheBattleOnceHisWindowsAreOpen)
{
    testbed::SampleGame game;
    int nNews = 0;
    const auto record = [&nNews](ByteSpan message) { nNews += message[0] == s2c_battle_selfinfo; };
    testbed::Hero& hero = game.Join({.Name = "Lan", .NativePlaceId = kForest.id}, record);
    ASSERT_EQ(hero.mapId, kForest.id);
    game.OnTick();
    EXPECT_EQ(nNews, 0) << "the entry itself brings no news, which the client would hide with the windows it opens";

    game.Receive(hero, RecordBytes(uint8_t{c2s_syncend}));
    for (int i = 0; i < 9; ++i)
        game.OnTick();
    EXPECT_EQ(nNews, 0) << "half a second after the entry the client may still be opening its windows";
    for (int i = 0; i < 20; ++i)
        game.OnTick();
    EXPECT_EQ(nNews, 1);

    // In the village nothing is told.
    testbed::Hero& villager = game.Join({.Name = "Mai", .NativePlaceId = kVillage.id}, record);
    game.Receive(villager, RecordBytes(uint8_t{c2s_syncend}));
    for (int i = 0; i < 40; ++i)
        game.OnTick();
    EXPECT_EQ(nNews, 1);

    // One who leaves before his news comes and is straight back hears it only once his new entry has ended.
    const KRoleChiefInfo quick{.Name = "Hoa", .NativePlaceId = kForest.id};
    testbed::Hero& first = game.Join(quick, record);
    game.Receive(first, RecordBytes(uint8_t{c2s_syncend}));
    for (int i = 0; i < 9; ++i)
        game.OnTick();
    game.Leave(first);
    testbed::Hero& back = game.Join(quick, record);
    for (int i = 0; i < 30; ++i)
        game.OnTick();
    EXPECT_EQ(nNews, 1) << "news held for the entry before would come while the windows open";
    game.Receive(back, RecordBytes(uint8_t{c2s_syncend}));
    for (int i = 0; i < 30; ++i)
        game.OnTick();
    EXPECT_EQ(nNews, 2);
}

TEST(SampleGameJoin, NewcomersAndThoseWhoComeToAMapTogetherStandWhereTheirNamesPrintApart)
{
    // The widest name that the create window takes: its 16 letters, each the widest that can be typed, at the sizes
    // of the names over the heads (the chosen one's is larger). The scene has the same size in every window, and its
    // width is the map's.
    const SampleFonts fonts;
    constexpr size_t kLongestName = 16;
    int widest = 0;
    for (int byte = ' '; byte <= 0xFF; ++byte) {
        if (byte == 0x7F || byte == 0x80 || byte == '|')
            continue;
        for (const int size : {22, 24})
            widest = std::max(widest, MeasureAsfTextWidth(std::string(kLongestName, static_cast<char>(byte)), size));
    }
    ASSERT_GT(widest, 16 * 12);
    // A name with a title over it, two lines, and the screen shows the map's depth at half size.
    const int high = 2 * 2 * MeasureAsfLineHeight(22);

    testbed::SampleGame game;
    std::vector<testbed::Hero*> heroes;
    for (const char* name : {"Lan", "Mai", "Hoa", "Kim", "Vy", "Thu"})
        heroes.push_back(&game.Join({.Name = name}, [](ByteSpan) {}));
    const auto standApart = [&](int mapId) {
        const Spot arrival = AreaOf(mapId).arrival;
        EXPECT_EQ(Distance(heroes[0]->at, arrival), 0) << "the first stands on the arrival";
        for (size_t i = 0; i < heroes.size(); ++i) {
            ASSERT_EQ(heroes[i]->mapId, mapId);
            // The village's people stand round its arrival, and nobody is put on their names nor off the open
            // ground.
            EXPECT_LE(Distance(heroes[i]->at, arrival), 720) << "around the arrival";
            for (size_t j = i + 1; j < heroes.size(); ++j) {
                const Spot a = heroes[i]->at;
                const Spot b = heroes[j]->at;
                EXPECT_TRUE(std::abs(a.x - b.x) > widest || std::abs(a.y - b.y) >= high)
                    << mapId << ": " << i << " at " << a.x << ", " << a.y << " and " << j << " at " << b.x << ", "
                    << b.y << ", names " << widest << " wide";
            }
        }
    };
    standApart(kVillage.id);
    for (testbed::Hero* pHero : heroes) {
        game.Receive(*pHero, RecordBytes(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = game.ElderOf(kVillage.id)}));
        game.Receive(*pHero, RecordBytes(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0}));
    }
    standApart(kForest.id);
}

TEST(SampleGameJoin, NoArrivalOrReturnPutsAFigureOrANameOnAnothersInAnyOrder)
{
    // Heroes come, leave, walk onto the places of others, go to the forest, come back, and the server starts again
    // with what it kept, in an order that the dice choose. Whoever comes into a map, newcomer or returning, stands
    // where his figure and the lines over his head meet no other player's, nor a townsman's name.
    const ScratchFolder scratch;
    const host::Path kept = scratch.Root() / "characters";
    const auto start = [&] {
        auto game = std::make_unique<SampleGame>();
        game->KeepIn(kept);
        return game;
    };
    std::unique_ptr<SampleGame> game = start();
    const std::vector<std::string> names = {"Lan", "Mai", "Hoa", "Kim", "Vy", "Thu", "Nguyễn Thị Minh Khai"_tcvn};
    std::minstd_rand dice(7);
    const auto roll = [&](size_t count) { return static_cast<size_t>(dice() % count); };
    const auto online = [&] {
        std::vector<Hero*> heroes;
        for (const std::string& name : names) {
            if (Hero* pHero = game->FindHero(name); pHero && pHero->send)
                heroes.push_back(pHero);
        }
        return heroes;
    };
    const auto standsClear = [&](const Hero& comer, std::string_view how) {
        const std::array<NameRoom, 2> mine{PlayerFigure(comer.at), OverHead(comer, comer.at)};
        for (const Hero* pOther : online()) {
            if (pOther == &comer || pOther->mapId != comer.mapId)
                continue;
            const std::array<NameRoom, 2> theirs{PlayerFigure(pOther->at), OverHead(*pOther, pOther->at)};
            for (const NameRoom& room : mine)
                EXPECT_FALSE(MeetsAny(theirs, room))
                    << comer.name << " " << how << " at " << comer.at.x << ", " << comer.at.y << " and " << pOther->name
                    << " at " << pOther->at.x << ", " << pOther->at.y;
        }
        for (const Creature& townsman : game->Creatures()) {
            if (townsman.kind != kTalkerKind || townsman.mapId != comer.mapId)
                continue;
            EXPECT_FALSE(MeetsAny(mine, OverHead(townsman, townsman.at)))
                << comer.name << " " << how << " at " << comer.at.x << ", " << comer.at.y << " on "
                << Tcvn3ToUtf8(townsman.name);
        }
    };
    int returns = 0;
    for (int step = 0; step < 400 && !::testing::Test::HasFailure(); ++step) {
        const std::vector<Hero*> in = online();
        switch (roll(6)) {
        case 0:
        case 1: {
            const std::string& name = names[roll(names.size())];
            if (std::ranges::find(in, name, &Hero::name) != in.end())
                break;
            returns += game->FindHero(name) != nullptr;
            standsClear(game->Join({.Name = name}, [](ByteSpan) {}), "came");
            break;
        }
        case 2:
            if (!in.empty())
                game->Leave(*in[roll(in.size())]);
            break;
        case 3:
            // Onto where another stands, whom he may find there when he comes back.
            if (in.size() >= 2) {
                Hero& walker = *in[roll(in.size())];
                const Hero& other = *in[roll(in.size())];
                if (walker.mapId == other.mapId)
                    game->Receive(walker, RecordBytes(NPC_WALK_COMMAND{.nMpsX = other.at.x, .nMpsY = other.at.y}));
            }
            break;
        case 4:
            if (!in.empty()) {
                Hero& traveller = *in[roll(in.size())];
                const int mapId = traveller.mapId == kVillage.id ? kForest.id : kVillage.id;
                game->Receive(traveller, RecordBytes(DWORD2_SYNC{.Type = 14, .dwVar = static_cast<uint32_t>(mapId)}));
                standsClear(traveller, "travelled");
            }
            break;
        default:
            if (roll(8) == 0) {
                for (Hero* pHero : in)
                    game->Leave(*pHero);
                game.reset();
                game = start();
            }
            break;
        }
        game->OnTick();
    }
    EXPECT_GT(returns, 20);
}

TEST(SampleGameJoin, NoComerInAnyTownStandsOnATownsmansName)
{
    // One, two and three players come into each town: born in the village or the forest, or gone to the city. The
    // village's people stand round its arrival, and a newcomer must read their names to find whom to talk to.
    const auto offTheNames = [](const SampleGame& game, const Hero& comer, size_t count) {
        const std::array<NameRoom, 2> mine{PlayerFigure(comer.at), OverHead(comer, comer.at)};
        for (const Creature& townsman : game.Creatures()) {
            if (townsman.kind != kTalkerKind || townsman.mapId != comer.mapId)
                continue;
            EXPECT_FALSE(MeetsAny(mine, OverHead(townsman, townsman.at)))
                << comer.mapId << ", player " << count << " " << Tcvn3ToUtf8(comer.name) << " at " << comer.at.x << ", "
                << comer.at.y << " on " << Tcvn3ToUtf8(townsman.name) << " at " << townsman.at.x << ", "
                << townsman.at.y;
        }
    };
    const std::vector<std::string> names = {"Lan", "Nguyễn Thị Minh Khai"_tcvn, "Vy"};
    for (const int mapId : {kVillage.id, kForest.id, kCity.id}) {
        SampleGame game;
        for (size_t i = 0; i < names.size(); ++i) {
            const uint16_t birthplace = mapId == kForest.id ? kForest.id : kVillage.id;
            Hero& comer = game.Join({.Name = names[i], .NativePlaceId = birthplace}, [](ByteSpan) {});
            if (mapId == kCity.id)
                game.Receive(comer, RecordBytes(DWORD2_SYNC{.Type = 14, .dwVar = static_cast<uint32_t>(mapId)}));
            ASSERT_EQ(comer.mapId, mapId);
            EXPECT_LE(Distance(comer.at, AreaOf(mapId).arrival), 700) << "near the arrival";
            offTheNames(game, comer, i + 1);
        }
    }
}

TEST(SampleGameJoin, ARoleWearsItsElementsRobeOnEveryEntry)
{
    // The element, the gender, and the body style of the robe: gold, wood, water, fire, earth after the coat and
    // armour.
    const std::tuple<uint8_t, uint8_t, int> cases[] = {{series_metal, 0, 2}, {series_wood, 1, 3}, {series_water, 1, 4},
                                                       {series_fire, 0, 5},  {series_fire, 1, 5}, {series_earth, 0, 6}};
    for (const auto& [element, gender, robe] : cases) {
        testbed::SampleGame game;
        std::vector<PLAYER_NORMAL_SYNC> looks;
        const auto record = [&looks](ByteSpan message) {
            if (message[0] == s2c_syncplayermin)
                looks.push_back(*ByteReader(message).Read<PLAYER_NORMAL_SYNC>());
        };
        const KRoleChiefInfo role{.Name = "Lan", .Gender = gender, .Attribute = element};
        game.Leave(game.Join(role, record));
        game.Join(role, record);
        ASSERT_EQ(looks.size(), 2u) << int{element};
        for (const PLAYER_NORMAL_SYNC& look : looks) {
            EXPECT_EQ(int{look.ArmorType}, robe) << int{element} << " " << int{gender};
            EXPECT_EQ(int{look.WeaponType}, 1) << "the sword stays";
        }
    }
}

} // namespace

TEST_F(SampleGamePlay, OnlyGearNamesAnElement)
{
    m_pHero->things.push_back({.id = 953, .type = kTravelCharm, .x = 0, .y = 4});
    m_pHero->SendThing(m_pHero->things.back());
    Play(2);
    KItemList& items = LocalPlayer().m_ItemList;
    const int nArmour = items.m_Room[room_equipment].FindItem(1, 0);
    const int nCharm = items.m_Room[room_equipment].FindItem(0, 4);
    ASSERT_TRUE(nArmour > 0 && nCharm > 0);
    const std::string element = "Thuộc tính ngũ hành"_tcvn;
    EXPECT_THAT(Item[nArmour].GetDesc(), ::testing::HasSubstr(element));
    EXPECT_THAT(Item[nCharm].GetDesc(), ::testing::Not(::testing::HasSubstr(element)));
}

// The robe that the figure wears is a thing of the status window: worn on the body, of the role's element.
TEST(SampleGameJoin, ANewRoleWearsItsRobeAsAThingOnItsBody)
{
    for (int element = 0; element < kElements; ++element) {
        testbed::SampleGame game;
        const KRoleChiefInfo role{.Name = "Lan", .Attribute = static_cast<uint8_t>(element)};
        const testbed::Hero& hero = game.Join(role, [](ByteSpan) {});
        const auto robe = std::ranges::find_if(
            hero.things, [](const Possession& thing) { return thing.place == pos_equip && thing.x == itempart_body; });
        ASSERT_NE(robe, hero.things.end()) << "nothing on the body of a figure in the robe of element " << element;
        EXPECT_EQ(RobeElement(robe->type), element);
        EXPECT_EQ(hero.look.armor, kFirstElementRobe + element);
    }
}

TEST_F(SampleGamePlay, TheClientHoldsTheRobeOnTheBodyWithItsNameAndElement)
{
    Play(2);
    const int nRobe = LocalPlayer().m_ItemList.GetEquipment(itempart_body);
    ASSERT_GT(nRobe, 0) << "the body's slot is empty";
    EXPECT_EQ(Item[nRobe].GetName(), "Áo Bào Kim"_tcvn);
    EXPECT_EQ(Item[nRobe].GetSeries(), series_metal);
}

TEST_F(SampleGamePlay, ThePkModeChosenIsTakenAndToldBack)
{
    Play(5);
    for (const int nMode : {enumPK_FIGHT, enumPK_MURDER, enumPK_PRACTICE}) {
        g_pCoreShell->OperationRequest(GOI_PK_SETTING, 0, nMode);
        Play(2);
        EXPECT_EQ(LocalPlayer().m_cPK.GetNormalPKState(), nMode);
    }
    g_pCoreShell->OperationRequest(GOI_PK_SETTING, 0, 3);
    Play(2);
    EXPECT_EQ(LocalPlayer().m_cPK.GetNormalPKState(), enumPK_PRACTICE) << "there is no fourth mode";
}

TEST_F(SampleGamePlay, TheHeroHasOneRankOnTheStatusTheHudAndTheRanking)
{
    std::vector<std::string> ranked;
    m_onNotify = [&](const Notification& notification) -> intptr_t {
        if (notification.uDataId == GDCNII_RANK_INFORMATION_ARRIVE) {
            ranked.clear();
            for (const KRankMessage& line :
                 std::span(ParamAs<const KRankMessage>(notification.nParam), RANK_PAGE_LINES))
                ranked.emplace_back(FieldText(line.szMsg));
        }
        return 0;
    };
    const auto placeOnRanking = [&] {
        m_game.Receive(*m_pHero, RecordBytes(LADDER_QUERY{.dwLadderID = SampleRanks::kLevelBoard}));
        const auto found = std::ranges::find(ranked, "Mai");
        return found == ranked.end() ? 0 : static_cast<int>(found - ranked.begin()) + 1;
    };
    Play(5);
    // Behind the four famous of the sample world.
    EXPECT_EQ(LocalPlayer().m_nWorldStat, 5);
    EXPECT_EQ(placeOnRanking(), 5);

    // A hero of a higher level comes back into the game: the one already in it is told of his new place.
    auto& other = m_game.Join({.Name = "Lan"}, [](ByteSpan) {});
    other.level = 95;
    m_game.Join({.Name = "Lan"}, [](ByteSpan) {});
    Play(2);
    EXPECT_EQ(LocalPlayer().m_nWorldStat, 6);
    EXPECT_EQ(placeOnRanking(), 6);
}

TEST_F(SampleGamePlay, WhatAKillBringsBeyondALevelCountsTowardTheNext)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    m_pHero->exp = 90;
    ASSERT_NO_FATAL_FAILURE(SlayABoar());
    EXPECT_EQ(m_pHero->level, 2);
    EXPECT_EQ(m_pHero->exp, 20) << "90 + 30 of the 100 that the first level needs";
    EXPECT_EQ(Hero().m_Level, 2);
    EXPECT_EQ(LocalPlayer().m_nExp, 20);
    EXPECT_EQ(LocalPlayer().m_nNextLevelExp, 200);

    // Enough for two levels at once raises both.
    m_pHero->exp = 190;
    m_pHero->level = 2;
    ASSERT_NO_FATAL_FAILURE(SlayABoar());
    EXPECT_EQ(m_pHero->level, 3);
    EXPECT_EQ(m_pHero->exp, 20);
    EXPECT_EQ(LocalPlayer().m_nExp, 20);
}

TEST_F(SampleGamePlay, WhoJoinsATeamIsToldWhoseAndEveryoneInItHearsThatItBrokeUp)
{
    testbed::Hero& lan = m_game.Join({.Name = "Lan"}, [](ByteSpan) {});
    Play(2);
    TakeNotices();
    const auto joinLans = [&] {
        m_game.Receive(lan, RecordBytes(PLAYER_APPLY_CREATE_TEAM{}));
        m_game.Receive(lan, RecordBytes(TEAM_INVITE_ADD_COMMAND{.m_dwNpcID = m_pHero->id}));
        SendToServer(TEAM_REPLY_INVITE_COMMAND{.m_btResult = 1, .m_nIndex = static_cast<int32_t>(lan.id)});
        Play(3);
    };
    joinLans();
    EXPECT_THAT(TakeNotices(), Contains("Bạn đã gia nhập đội ngũ của Lan"_tcvn));
    m_game.Receive(lan, RecordBytes(PLAYER_APPLY_LEAVE_TEAM{}));
    Play(3);
    EXPECT_THAT(TakeNotices(), Contains("Lan giải tán nhóm"_tcvn));
    EXPECT_FALSE(LocalPlayer().m_cTeam.m_nFlag);

    // The hero leads one of his own, which he breaks up with the team window's button.
    SendToServer(PLAYER_APPLY_CREATE_TEAM{});
    Play(3);
    m_game.Receive(*m_pHero, RecordBytes(TEAM_INVITE_ADD_COMMAND{.m_dwNpcID = lan.id}));
    m_game.Receive(
        lan, RecordBytes(TEAM_REPLY_INVITE_COMMAND{.m_btResult = 1, .m_nIndex = static_cast<int32_t>(m_pHero->id)}));
    Play(3);
    ASSERT_EQ(m_game.Teams().TeamOf(lan.id).size(), 2u);
    TakeNotices();
    g_pCoreShell->TeamOperation(TEAM_OI_LEAVE, 0, 0);
    Play(3);
    EXPECT_THAT(TakeNotices(), Contains("Bạn đã giải tán nhóm của mình"_tcvn));
}

TEST_F(SampleGamePlay, EachTeamMateOnTheKillersMapHasAShareOfTheKillAndIsToldOfIt)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    std::map<std::string, int64_t> told;
    const auto teller = [&told](std::string name) {
        return [&told, name](ByteSpan message) {
            if (message[0] == s2c_playerexp)
                told[name] = ByteReader(message).ReadPadded<PLAYER_EXP_SYNC>().m_nExp;
        };
    };
    testbed::Hero& near = m_game.Join({.Name = "Lan", .NativePlaceId = kForest.id}, teller("Lan"));
    testbed::Hero& away = m_game.Join({.Name = "Hoa", .NativePlaceId = kForest.id}, teller("Hoa"));
    testbed::Hero& stranger = m_game.Join({.Name = "Kim", .NativePlaceId = kForest.id}, teller("Kim"));
    SendToServer(PLAYER_APPLY_CREATE_TEAM{});
    Play(1);
    for (testbed::Hero* pMate : {&near, &away}) {
        m_game.Receive(*m_pHero, RecordBytes(TEAM_INVITE_ADD_COMMAND{.m_dwNpcID = pMate->id}));
        m_game.Receive(*pMate, RecordBytes(TEAM_REPLY_INVITE_COMMAND{.m_btResult = 1,
                                                                     .m_nIndex = static_cast<int32_t>(m_pHero->id)}));
    }
    ASSERT_EQ(m_game.Teams().TeamOf(m_pHero->id).size(), 3u);
    // One mate goes back to the village.
    m_game.Receive(away, RecordBytes(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = m_game.ElderOf(kForest.id)}));
    m_game.Receive(away, RecordBytes(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0}));
    ASSERT_EQ(away.mapId, kVillage.id);
    told.clear();

    ASSERT_NO_FATAL_FAILURE(SlayABoar());
    EXPECT_EQ(LocalPlayer().m_nExp, 30) << "the killer keeps the whole of his own";
    EXPECT_EQ(near.exp, 15);
    EXPECT_EQ(told["Lan"], 15);
    EXPECT_EQ(away.exp, 0) << "on another map";
    EXPECT_EQ(stranger.exp, 0) << "in no team";
    EXPECT_FALSE(told.contains("Hoa") || told.contains("Kim"));

    // A mate's share that fills his level raises him.
    near.exp = 95;
    ASSERT_NO_FATAL_FAILURE(SlayABoar());
    EXPECT_EQ(near.level, 2);
    EXPECT_EQ(near.exp, 10);
    EXPECT_EQ(told["Lan"], 10);
}

TEST_F(SampleGamePlay, TheBattlesNewsTellsWhatTheHeroDidThereFromNothingAndComesAgainAfterEachKill)
{
    std::optional<VBattleSelfInfo> self;
    std::vector<std::pair<int, std::string>> ranking;
    std::string cityWarRow;
    m_onNotify = [&](const Notification& notification) -> intptr_t {
        if (notification.uDataId == GDCNI_UPDATE_BATTLE_INFO && notification.uParam == 0)
            self = *ParamAs<const VBattleSelfInfo>(notification.nParam);
        if (notification.uDataId == GDCNI_UPDATE_BATTLE_INFO && notification.uParam != 0) {
            const auto& line = *ParamAs<const VBRankInfo>(notification.nParam);
            ranking.emplace_back(line.nIndex, FieldText(line.szName));
        }
        if (notification.uDataId == GDCNI_UPDATE_MISSION_TIME && notification.uParam == 0)
            ranking.clear();
        if (notification.uDataId == GDCNI_SYSTEM_MESSAGE) {
            const std::string text(ParamAs<const KSystemMessage>(notification.uParam)->szMessage);
            if (text.starts_with("#7CITY#0#"))
                cityWarRow = text;
        }
        return 0;
    };
    // Points, deaths, best streak, players felled and their points, beasts felled and their points, the current
    // streak and its points.
    const auto values = [&] { return std::vector<int>(self->nParam, self->nParam + 9); };
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    ASSERT_TRUE(self.has_value());
    EXPECT_THAT(values(), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0)) << "a newcomer who fought nobody";
    EXPECT_THAT(ranking, ::testing::IsEmpty()) << "nor has he a place";
    EXPECT_EQ(cityWarRow, fmt::format("#7CITY#0#Mai#0#0#{}#", "Thiếu Lâm"_tcvn)) << "of no guild";

    self.reset();
    ASSERT_NO_FATAL_FAILURE(SlayABoar());
    ASSERT_TRUE(self.has_value()) << "each kill brings the news again";
    EXPECT_THAT(values(), ElementsAre(10, 0, 1, 0, 0, 1, 10, 1, 10));
    EXPECT_THAT(ranking, ElementsAre(std::pair(0, std::string("Mai"))));
    ASSERT_NO_FATAL_FAILURE(SlayABoar());
    EXPECT_THAT(values(), ElementsAre(20, 0, 2, 0, 0, 2, 20, 2, 20));

    // One who scored more comes: he leads the ranking that each hears at the next kill.
    testbed::Hero& lan = m_game.Join({.Name = "Lan", .NativePlaceId = kForest.id}, [](ByteSpan) {});
    lan.battle.points = 50;
    ASSERT_NO_FATAL_FAILURE(SlayABoar());
    EXPECT_THAT(ranking, ElementsAre(std::pair(0, std::string("Lan")), std::pair(1, std::string("Mai"))));

    // A fall there ends the streak and counts; the time there shows in the city war's own row.
    Play(60 * 18);
    m_game.Wound("Mai", 1000);
    Play(5);
    ASSERT_TRUE(SendClientCmdRevive());
    Play(20);
    ASSERT_EQ(m_pHero->mapId, kVillage.id);
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    EXPECT_THAT(values(), ElementsAre(30, 1, 3, 0, 0, 3, 30, 0, 0));
    EXPECT_THAT(cityWarRow, ::testing::StartsWith("#7CITY#0#Mai#1#3#"));

    // Of the sample's guild, his row names it.
    m_game.Guild().HandLead(*m_pHero);
    ASSERT_NO_FATAL_FAILURE(SlayABoar());
    EXPECT_THAT(cityWarRow, ::testing::EndsWith("#" + testbed::kGuildName));
}

TEST_F(SampleGamePlay, TheCharacterWindowShowsAnAttackRatingForEverySkillOfTheHandsAndTheSwordsSpeeds)
{
    Play(5);
    const auto attributes = [] {
        KUiPlayerAttribute attribute;
        g_pCoreShell->GetGameData(GDI_PLAYER_RT_ATTRIBUTE, ParamOf(attribute), 0);
        return attribute;
    };
    // Four points of rating for each of the 25 of dexterity, less 28.
    for (const int nSkill : {kPunch, kSwordStroke, kDartThrow, kFireBall, kIceDarts, kSparkRing}) {
        LocalPlayer().SetLeftSkill(nSkill);
        LocalPlayer().SetRightSkill(nSkill);
        const KUiPlayerAttribute attribute = attributes();
        EXPECT_EQ(std::pair(attribute.nAttack1, attribute.nAttack2), std::pair(72, 72)) << nSkill;
    }
    // The sword worn at the start strikes and casts a tenth the quicker.
    EXPECT_EQ(std::pair(attributes().nAttackSpeed, attributes().nCastSpeed), std::pair(10, 10));
}

TEST_F(SampleGamePlay, ThePlainAttacksShowTheDamageThatTheServerDeals)
{
    Play(5);
    // A blow deals the skill's damage and up to six more.
    const std::pair<int, std::pair<int, int>> attacks[] = {
        {kPunch, {10, 16}}, {kSwordStroke, {18, 24}}, {kDartThrow, {12, 18}}};
    for (const auto& [nSkill, dealt] : attacks) {
        LocalPlayer().SetLeftSkill(nSkill);
        KUiPlayerAttribute attribute;
        g_pCoreShell->GetGameData(GDI_PLAYER_RT_ATTRIBUTE, ParamOf(attribute), 0);
        EXPECT_EQ(std::pair(attribute.nKillMIN, attribute.nKillMAX), dealt) << nSkill;
    }
    EXPECT_EQ(LocalPlayer().GetDefaultImmedSkill(), kSwordStroke) << "the sword's own, which a new hero holds";
}

TEST_F(SampleGamePlay, ASummonedCompanionStandsBesideThePlayerFollowsHimAndGoesWhenRecalled)
{
    Play(5);
    SendToServer(CPN_UI_C2S{.byAct = cpn_ui_act_open});
    Play(1);
    ASSERT_TRUE(m_game.Followers().empty()) << "a companion at rest stays away";
    // The first of the list that every player starts with.
    SendToServer(CPN_UI_C2S{.byAct = cpn_ui_act_summon, .dwUid = 7001});
    Play(2);
    ASSERT_EQ(m_game.Followers().size(), 1u);
    const uint32_t id = m_game.Followers().front().id;
    const auto companion = [&]() -> KNpc* {
        const int nIdx = NpcSet.SearchID(id);
        return nIdx != 0 && Npc[nIdx].IsInWorld() ? &Npc[nIdx] : nullptr;
    };
    ASSERT_NE(companion(), nullptr);
    EXPECT_EQ(companion()->m_Kind, kind_partner);
    EXPECT_EQ(companion()->Name, "Tiểu Vân"_tcvn);
    EXPECT_EQ(Npc[CpnOwnerNpc(NpcSet.SearchID(id))].m_dwID, Hero().m_dwID) << "the client knows whose it is";
    EXPECT_EQ(companion()->m_WeaponType, 1) << "dressed as a hero";
    // Of the Nga My, whose element the window names water: the water robe.
    EXPECT_EQ(companion()->m_ArmorType, kFirstElementRobe + 2);
    EXPECT_EQ(m_game.Followers().front().companion.level, 1) << "a newcomer's companion has earned nothing yet";
    const auto gap = [&] {
        const auto [x, y] = companion()->GetMpsPos();
        const auto [heroX, heroY] = Hero().GetMpsPos();
        return Distance({x, y}, {heroX, heroY});
    };
    EXPECT_GT(gap(), 140) << "beside him, where the lines over their heads do not run together";
    // The townsfolk stand close by the arrival: it stands a step further off, where its lines meet none of theirs.
    EXPECT_LT(gap(), 290);
    const NameRoom lines =
        FollowerOverHead(m_game.Followers().front(), m_pHero->name, 0, m_game.Followers().front().at);
    for (const Creature& npc : m_game.Creatures()) {
        if (npc.mapId == m_pHero->mapId && npc.kind == kTalkerKind) {
            EXPECT_FALSE(lines.Meets(OverHead(npc, npc.at))) << Tcvn3ToUtf8(npc.name);
        }
    }

    // He runs across the village, and it comes after him.
    const Spot goal{kArrival.x + 250, kArrival.y + 200};
    SendToServer(NPC_RUN_COMMAND{.ProtocolType = c2s_npcrun, .nMpsX = goal.x, .nMpsY = goal.y});
    Play(4 * 18);
    ASSERT_LT(Distance(m_pHero->at, goal), 20);
    EXPECT_LT(Distance(m_game.Followers().front().at, m_pHero->at), 200);
    // The client walks it by its own steps toward the goals it is sent: a second after both have stopped it stands
    // where the server has it.
    Play(18);
    ASSERT_NE(companion(), nullptr);
    const auto [x, y] = companion()->GetMpsPos();
    EXPECT_LT(Distance({x, y}, m_game.Followers().front().at), 10) << "and the client shows it there";

    // And into the forest.
    ASSERT_NO_FATAL_FAILURE(EnterTheForest());
    Play(2);
    ASSERT_NE(companion(), nullptr);
    EXPECT_LT(gap(), 200);

    // Another player who comes sees it too.
    bool bShownToOther = false;
    m_game.Join({.Name = "Lan", .NativePlaceId = kForest.id}, [&](ByteSpan message) {
        bShownToOther |= message[0] == s2c_syncnpc && ByteReader(message).ReadPadded<NPC_SYNC>().ID == id;
    });
    EXPECT_TRUE(bShownToOther);

    SendToServer(CPN_UI_C2S{.byAct = cpn_ui_act_recall, .dwUid = 7001});
    Play(2);
    EXPECT_TRUE(m_game.Followers().empty());
    EXPECT_EQ(companion(), nullptr) << "recall takes it away";
}

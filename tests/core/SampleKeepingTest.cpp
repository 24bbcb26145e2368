// The testbed's game keeps each character between runs, and a damaged file loses no other.
#include "base/codec/Md5.h"
#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/ShellRecords.h"
#include "net/protocol/TongCommands.h"
#include "net/protocol/WindowRequests.h"
#include "testbed/server/SampleGame.h"
#include "testbed/server/SampleNotices.h"
#include "testbed/server/SampleServers.h"
#include "testbed/server/SampleTrading.h"
#include "tests/support/Paths.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/core/CoreFixture.h"

#include <gmock/gmock.h>

#include <future>
#include <optional>
#include <thread>

namespace {

using namespace testbed;
using ::testing::HasSubstr;

// Plays the testbed's game, drops it, and starts another on the same folder to see which
// characters come back and how. Most tests begin with the PlayTheFirstRun scenario, whose exact
// values for Mai and Lan the later checks repeat, so a number changed there must be changed in the
// checks too. Tests reach the folder's files directly to delete, cut, alter or age them between
// runs. The last test uses whole servers instead, with one starting while the other is still
// ending. In the scenario ticks come after the changes, because what the next run finds is what
// has reached the files.
constexpr uint32_t kKeepingPeriod = 36;
constexpr uint32_t kMaisCode = 80423;

// Googletest builds a new fixture for each test, so each has a scratch folder of its own, while
// the games started within one test share Folder(). That sharing is what makes the second game a
// next run of the first.
class SampleKeeping : public CoreFixture {
protected:
    host::Path Folder() const { return m_scratch.Root() / "characters"; }

    /// A game that keeps its characters in Folder().
    std::unique_ptr<SampleGame> StartGame() const
    {
        auto game = std::make_unique<SampleGame>();
        // The kept characters come in here: tests find Mai with FindHero straight after StartGame,
        // before anyone has joined.
        game->KeepIn(Folder());
        return game;
    }

    // Joins with a listener that drops what the game sends. The scenario holds the reference to
    // Mai while Lan joins, so it relies on a hero staying at the same address when another comes
    // in.
    static testbed::Hero& JoinQuietly(SampleGame& game, std::string name)
    {
        return game.Join({.Name = std::move(name)}, [](ByteSpan) {});
    }

    // Hands the message straight to the game as if it came from the hero's client, with no socket
    // between. It is handled before the call returns, which is why results can be checked on the
    // next line.
    static void Send(SampleGame& game, testbed::Hero& hero, ByteSpan message) { game.Receive(hero, message); }

    /// Long enough for the files to catch up.
    static void PlayOn(SampleGame& game)
    {
        // Runs kKeepingPeriod ticks from whatever tick the game stands at, so callers need not
        // count the ticks already played.
        for (uint32_t i = 0; i < kKeepingPeriod; ++i)
            game.OnTick();
    }

    /// Two characters: Mai, who was handed the lead of the guild, and Lan, who left his school and joined it through
    /// her, and asked her to be friends, which she is; Mai changed in every way.
    static void PlayTheFirstRun(SampleGame& game)
    {
        testbed::Hero& mai = JoinQuietly(game, "Mai");
        // Mai has to lead before Lan applies, as it is she who answers his application below.
        game.Guild().HandLead(mai);
        testbed::Hero& lan = JoinQuietly(game, "Lan");
        lan.camp = kFreeCamp;
        Send(game, lan,
             RecordBytes(TONG_APPLY_ADD_COMMAND{.Head = {.m_wLength = 7, .m_btMsgId = 3}, .m_dwNpcID = mai.id}));
        // Lan is named twice, by his id in this game and by the id that g_FileName2Id makes of his
        // name. The flag of 1 takes him in.
        Send(game, mai,
             RecordBytes(TONG_ACCEPT_MEMBER_COMMAND{.Head = {.m_wLength = 12, .m_btMsgId = 4},
                                                    .m_nPlayerIdx = static_cast<int32_t>(lan.id),
                                                    .m_dwNameID = g_FileName2Id("Lan"),
                                                    .m_btFlag = 1}));
        ASK_ADDFRIEND_CMD ask;
        SetField(ask.dstrole, "Mai");
        Send(game, lan, RecordBytes(ask));
        // Each side names the other in dstrole. No answer is filled in, so the record's default
        // must stand for consent, as the check below confirms.
        REP_ADDFRIEND_CMD yes;
        SetField(yes.dstrole, "Lan");
        Send(game, mai, RecordBytes(yes));
        // Checked while the first run still plays, so that a friendship missing in the next run
        // points to the keeping and not to these messages.
        EXPECT_TRUE(game.Chat().AreFriends("Mai", "Lan"));

        // Each took the errand giver's errand: she the tusk, he, at the level of the hunts then, the wolves, of
        // which he slew two.
        const uint32_t giver = std::ranges::find(game.Creatures(), kErrandGiverName, &Actor::name)->id;
        // The dialogue must be opened before a choice is sent, since index 0 picks the first entry
        // of the dialogue that the giver has just opened.
        const auto takeErrand = [&](testbed::Hero& hero) {
            Send(game, hero, RecordBytes(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = giver}));
            Send(game, hero, RecordBytes(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 0}));
        };
        takeErrand(mai);
        // The level at the moment of taking decides which errand is given. Lan is at kHuntLevel
        // just for that and then back at 1, the level that the role list must be told in the next
        // run.
        lan.level = kHuntLevel;
        takeErrand(lan);
        lan.level = 1;
        // The kills are reported straight to the errands, with no fight played. The two calls must
        // come back as kills = 2 on an errand with bHunt set.
        game.Errands().Killed(lan, kForest.id, kWolf);
        game.Errands().Killed(lan, kForest.id, kWolf);

        // She made a second companion, her default, summoned it and renamed her first; he deleted his only one.
        Send(game, mai, RecordBytes(CPN_UI_C2S{.byAct = cpn_ui_act_open}));
        // The faction 2 given in byParam is looked for again as byFaction. A single create leads
        // to two records, because a newcomer already has a companion.
        CPN_UI_C2S make{.byAct = cpn_ui_act_create, .byParam = 2, .nValue = 1};
        SetField(make.szText, "Hoa");
        Send(game, mai, RecordBytes(make));
        const SampleCompanions::Kept made = game.Companions().KeptOf("Mai");
        // The ids below are read from these two records, so the count must hold first. ASSERT_EQ
        // leaves the function with a plain return, so this function has to stay void.
        ASSERT_EQ(made.records.size(), 2u);
        const uint32_t first = made.records[0].dwUid;
        const uint32_t second = made.records[1].dwUid;
        // The default and the summoning go to the second companion and the new name to the first,
        // so that records swapped or mixed up on reading would show.
        Send(game, mai, RecordBytes(CPN_UI_C2S{.byAct = cpn_ui_act_default, .dwUid = second}));
        Send(game, mai, RecordBytes(CPN_UI_C2S{.byAct = cpn_ui_act_summon, .dwUid = second}));
        CPN_UI_C2S rename{.byAct = cpn_ui_act_rename, .dwUid = first};
        SetField(rename.szText, "Vân Vân");
        Send(game, mai, RecordBytes(rename));
        Send(game, lan, RecordBytes(CPN_UI_C2S{.byAct = cpn_ui_act_open}));
        // Leaves Lan with an empty list, which the next run must tell apart from having no list
        // yet: a newcomer is given a companion and he must not be.
        Send(game, lan,
             RecordBytes(
                 CPN_UI_C2S{.byAct = cpn_ui_act_delete, .dwUid = game.Companions().KeptOf("Lan").records.at(0).dwUid}));

        // These fields are set directly, to values that a newcomer does not have, such as level 7
        // against 1 and money 1234 against 0. A field lost on the way would fall back and be
        // noticed.
        mai.level = 7;
        mai.exp = 140;
        mai.attributePoints = 1;
        mai.attributes = {31, 28, 25, 26};
        mai.skillPoints = 0;
        // Only this skill is raised. The next run also checks kPunch, untouched here, at 1, so
        // changed and unchanged levels are both covered.
        mai.skillLevels[kFireBall] = 4;
        mai.money = 1234;
        mai.boxMoney = 50;
        // Two entrust tokens used, whose hand-overs the console has yet to take.
        mai.extraHandOvers = 2;
        mai.look.armor = kArmourStyle;
        // The ring moved, the signet gone, the potions split into two stacks and a helm in the storage box.
        for (Possession& thing : mai.things) {
            // The ring is found by its detail, which the letter's ring shares. That one is added
            // after this loop, or it would be moved to 6, 2 as well.
            if (thing.type.detail == kRing.detail)
                thing.x = 6, thing.y = 2;
            if (thing.id == testbed::Hero::kPotionsId)
                thing.count = 3;
        }
        std::erase_if(mai.things, [](const Possession& thing) { return thing.type.detail == kSignet.detail; });
        // Ids of added things are written by hand and must not repeat in the list, since the
        // checks look a thing up by id and take the first match.
        mai.things.push_back({.id = 6, .type = kLifePotion, .x = 0, .y = 4, .count = 2});
        mai.things.push_back({.id = 300001, .type = kHelm, .place = pos_repositoryroom, .x = 1, .y = 1, .lock = 1});
        // The armour mended; a spin of the wheel and a chest of the mystery box, whose prizes she left.
        std::ranges::find(mai.things, 3u, &Possession::id)->durability = kWholeDurability;
        // The tickets go into the bag ahead of the requests that are paid with them; the same
        // order holds for the treasure ticket and the Xu below.
        mai.things.push_back({.id = 300003, .type = kWheelTicket, .x = 0, .y = 5, .count = 2});
        Send(game, mai, RecordBytes(REQUEST_DATA_COMMAND{.byParam = 1}));
        Send(game, mai, RecordBytes(DWORD2_SYNC{.Type = 11, .dwVar = 2}));
        // Two cells of a treasure draw turned, for its ticket.
        mai.things.push_back({.id = 300005, .type = kTreasureTicket, .x = 1, .y = 5});
        // Cell 4 is turned before cell 9, and the next run expects them as draw[0] and draw[1], so
        // the order of turning is kept along with the cells.
        Send(game, mai, RecordBytes(DWORD2_SYNC{.Type = 2, .dwVar = 4}));
        Send(game, mai, RecordBytes(DWORD2_SYNC{.Type = 2, .dwVar = 9}));
        // Xu put into the dice table's account, and the day's experience earned.
        mai.things.push_back({.id = 300004, .type = kCoin, .x = 2, .y = 5, .count = 300});
        // The whole stack of 300 is paid in, so the next run must find it as tableXu.
        Send(game, mai, RecordBytes(SEND_WORD_COMMAND{.byCode = 15, .wValue = 300}));
        // The experience counts only together with the day on which it was earned, so both fields
        // are set.
        mai.dayExp = 60;
        mai.expDay = testbed::Hero::Today();
        // Stopped while she wrote a letter with a ring in it.
        mai.things.push_back({.id = 300002, .type = kRing, .place = pos_mail, .x = 0, .y = 0});
        Send(game, mai, RecordBytes(SET_SOME_STATUS_COMMAND{.Style = STATUS_CHANGE_AVATAR, .uSet = 8}));
        // Locked with a code of her own, which she typed to unlock once, and the mask shown.
        Send(game, mai, RecordBytes(WH_COMMAND_TOSERVER{.btProblem = 1}));
        // No code is set yet, so this first one typed becomes hers and unlocks her. The lock sent
        // next closes her again, so the run ends with both a lock and a code to keep.
        Send(game, mai, RecordBytes(WH_COMMAND_TOSERVER{.btProblem = 2, .uPassWord = kMaisCode}));
        Send(game, mai, RecordBytes(WH_COMMAND_TOSERVER{.btProblem = 1}));
        Send(game, mai, RecordBytes(SEND_WORD_COMMAND{.byCode = 7}));
        mai.mapId = kForest.id;
        // The two offsets differ, so that x and y exchanged on the way would be noticed.
        mai.at = {kArrival.x + 333, kArrival.y + 222};
        game.Post().Post({.from = "Lan", .to = "Mai", .subject = "Quà", .money = 70, .things = {{.type = kRing}}});
        // Stays last, after every change above, so that the files have caught up when the caller
        // drops the game.
        PlayOn(game);
    }

    ScratchFolder m_scratch;
};

TEST_F(SampleKeeping, ACharacterChangedInEveryWayIsTheSameInTheNextRun)
{
    // Declared outside the block because the first game is gone by the time the second one's box
    // is compared with this copy.
    std::vector<SamplePost::Letter> letters;
    {
        const auto first = StartGame();
        PlayTheFirstRun(*first);
        letters = first->Post().BoxOf("Mai");
        ASSERT_EQ(letters.size(), 3u) << "two of welcome and Lan's";
        // Stopped without a word to anyone, as a killed testbed is.
    }

    const auto second = StartGame();
    const testbed::Hero* pMai = second->FindHero("Mai");
    ASSERT_NE(pMai, nullptr);
    const testbed::Hero& mai = *pMai;
    const SampleGames::Standing games = second->Games().StandingOf("Mai");
    // The test does not choose the wheel's prize, so it can only ask that one waits, while the
    // chest's is known to be 2.
    EXPECT_GE(games.wheelPrize, 1) << "the wheel's prize still waits";
    EXPECT_EQ(games.boxPrize, 2) << "so does the chest's";
    EXPECT_EQ(games.spins, 1);
    EXPECT_EQ(games.tableXu, 300) << "the Xu at the dice table";
    ASSERT_EQ(games.draw.size(), 2u) << "the treasure draw under way";
    EXPECT_EQ(games.draw[0].cell, 4);
    EXPECT_EQ(games.draw[1].cell, 9);
    // Lan played none of these games, so he must have a default standing and nothing of Mai's.
    EXPECT_EQ(second->Games().StandingOf("Lan"), SampleGames::Standing{});
    EXPECT_EQ(mai.level, 7);
    EXPECT_EQ(mai.exp, 140);
    EXPECT_EQ(mai.TodaysExperience(), 60) << "the player bar's share of the day";
    EXPECT_EQ(mai.attributePoints, 1);
    EXPECT_EQ(mai.attributes, (std::array{31, 28, 25, 26}));
    EXPECT_EQ(mai.skillPoints, 0);
    EXPECT_EQ(mai.skillLevels.at(kFireBall), 4);
    EXPECT_EQ(mai.skillLevels.at(kPunch), 1);
    EXPECT_EQ(mai.money, 1234);
    EXPECT_EQ(mai.boxMoney, 50);
    EXPECT_EQ(mai.portrait, 8);
    EXPECT_EQ(mai.extraHandOvers, 2);
    EXPECT_EQ(mai.look.armor, kArmourStyle);
    EXPECT_TRUE(mai.showMask);
    EXPECT_TRUE(mai.locked);
    // Numbers such as her money stand in the file as plain digits, so a code written the same way
    // would be found as 80423.
    EXPECT_EQ(host::ReadTextFile(Folder() / HeroFileName("Mai")).value().find(std::to_string(kMaisCode)),
              std::string::npos)
        << "the code is not kept in the clear";
    EXPECT_EQ(mai.mapId, kForest.id);
    EXPECT_EQ(mai.at.x, kArrival.x + 333);
    EXPECT_EQ(mai.at.y, kArrival.y + 222);
    // Gives place, x, y, count and lock. A missing thing gives five zeros, so the comparison fails
    // instead of reading past the end of the list. The casts to int keep the tuple types equal to
    // the expected ones.
    const auto held = [&](uint32_t id) {
        const auto found = std::ranges::find(mai.things, id, &Possession::id);
        return found != mai.things.end()
                   ? std::tuple(int{found->place}, found->x, found->y, found->count, int{found->lock})
                   : std::tuple(0, 0, 0, 0, 0);
    };
    EXPECT_EQ(mai.things.size(), 9u);
    const auto durability = [&](uint32_t id) { return std::ranges::find(mai.things, id, &Possession::id)->durability; };
    EXPECT_EQ(durability(3), kWholeDurability) << "the armour stays mended";
    // Nobody mended the sword. Its worn value shows that the armour's whole one was read for that
    // thing and is not a value given to all.
    EXPECT_EQ(durability(1), kWornDurability);
    EXPECT_EQ(std::get<0>(held(300002)), int{pos_equiproom}) << "the unsent letter's ring is back in the bag";
    EXPECT_EQ(held(4), std::tuple(int{pos_equiproom}, 6, 2, 1, 0)) << "the ring";
    EXPECT_EQ(held(testbed::Hero::kPotionsId), std::tuple(int{pos_equiproom}, 0, 0, 3, 0));
    EXPECT_EQ(held(6), std::tuple(int{pos_equiproom}, 0, 4, 2, 0)) << "the stack split off";
    EXPECT_EQ(held(300001), std::tuple(int{pos_repositoryroom}, 1, 1, 1, 1));
    // For a worn thing x holds the part of the body and y is 0, not a cell of the bag.
    EXPECT_EQ(held(1), std::tuple(int{pos_equip}, int{itempart_weapon}, 0, 1, 0)) << "the sword worn";
    EXPECT_EQ(held(testbed::Hero::kRobeId), std::tuple(int{pos_equip}, int{itempart_body}, 0, 1, 0)) << "the robe worn";

    const std::vector<SamplePost::Letter> box = second->Post().BoxOf("Mai");
    // Asserted, because the loop indexes both lists with the same i.
    ASSERT_EQ(box.size(), letters.size());
    for (size_t i = 0; i < box.size(); ++i) {
        EXPECT_EQ(box[i].id, letters[i].id);
        EXPECT_EQ(box[i].from, letters[i].from);
        EXPECT_EQ(box[i].subject, letters[i].subject);
        EXPECT_EQ(box[i].body, letters[i].body);
        EXPECT_EQ(box[i].money, letters[i].money);
        EXPECT_EQ(box[i].sentAt, letters[i].sentAt);
        EXPECT_EQ(box[i].things.size(), letters[i].things.size());
    }

    const std::vector<VTMemInfomation>& members = second->Guild().Members();
    // At least two, since the guild has members of its own, among them the leader whom Mai
    // replaced. The leader stands first in the list.
    ASSERT_GE(members.size(), 2u);
    EXPECT_EQ(FieldText(members[0].szName), "Mai") << "she still leads";
    EXPECT_EQ(FieldText(members[1].szName), "Lan");
    EXPECT_EQ(second->FindHero("Lan")->camp, kFreeCamp) << "he left his school";
    // Asked with the id that she has in this run, taken from the hero found again, and not with
    // one remembered from the first.
    EXPECT_EQ(second->Errands().ErrandOf(mai.id), (SampleErrands::Errand{.bHeld = true}));
    const SampleCompanions::Kept companions = second->Companions().KeptOf("Mai");
    ASSERT_EQ(companions.records.size(), 2u);
    EXPECT_EQ(FieldText(companions.records[0].szName), "Vân Vân");
    EXPECT_EQ(FieldText(companions.records[1].szName), "Hoa");
    EXPECT_EQ(companions.records[1].byFaction, 2);
    EXPECT_EQ(companions.records[1].byState, cpn_state_summon) << "she comes back with it beside her";
    EXPECT_EQ(companions.defaultUid, companions.records[1].dwUid);
    EXPECT_TRUE(second->Companions().KeptOf("Lan").records.empty()) << "no newcomer's one again";
    // Together with the empty list this tells a man who deleted his only companion from one the
    // game has never seen.
    EXPECT_TRUE(second->Companions().Knows("Lan"));
    testbed::Hero& lanBack = JoinQuietly(*second, "Lan");
    CPN_UI_C2S make{.byAct = cpn_ui_act_create};
    SetField(make.szText, "Mới");
    Send(*second, lanBack, RecordBytes(make));
    // Just the one he makes now: had joining given him a newcomer's companion again, there would
    // be two.
    ASSERT_EQ(second->Companions().KeptOf("Lan").records.size(), 1u);
    // Ids are shared by all characters, so numbering has to go on above the highest one read from
    // the files, here compared with Mai's second companion.
    EXPECT_GT(second->Companions().KeptOf("Lan").records[0].dwUid, companions.records[1].dwUid)
        << "one made now has an id of its own";
    EXPECT_EQ(second->Errands().ErrandOf(second->FindHero("Lan")->id),
              (SampleErrands::Errand{.bHeld = true, .bHunt = true, .kills = 2}));
    EXPECT_TRUE(second->Chat().AreFriends("Mai", "Lan"));
    EXPECT_TRUE(second->Chat().AreFriends("Lan", "Mai"));

    // The role list learns her level.
    std::map<std::string, int> told;
    // The levels are read only after the ticks below. A name never reported would read as 0 from
    // the map, which matches neither 7 nor 1.
    second->TellLevels([&](const std::string& name, int level) { told[name] = level; });
    PlayOn(*second);
    EXPECT_EQ(told["Mai"], 7);
    EXPECT_EQ(told["Lan"], 1);

    // Coming back she finds no second welcome, and a letter sent now comes after those she had. Her client learns
    // that she is locked and has a code, as her status window and storage box show them.
    std::optional<CURPLAYER_SYNC2> entry;
    // Each message of the entry is tried as this record. One too short gives nothing and one of
    // another type is passed over, so entry stays empty unless the right one came.
    second->Join({.Name = "Mai"}, [&](ByteSpan message) {
        if (const auto sync = ByteReader(message).Read<CURPLAYER_SYNC2>();
            sync && sync->ProtocolType == s2c_updatebasepoint)
            entry = *sync;
    });
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->m_btIsLock, 1);
    EXPECT_EQ(entry->m_btHavePass, 1);
    EXPECT_EQ(second->Post().BoxOf("Mai").size(), 3u);
    EXPECT_GT(second->Post().Post({.from = "Lan", .to = "Mai"}), letters.back().id);

    // Her own code still unlocks her; another does not, nor becomes hers.
    testbed::Hero& back = *second->FindHero("Mai");
    // The wrong code goes first on purpose: if it had replaced hers, the right one sent next would
    // no longer unlock.
    Send(*second, back, RecordBytes(WH_COMMAND_TOSERVER{.btProblem = 2, .uPassWord = 1234}));
    EXPECT_TRUE(back.locked);
    Send(*second, back, RecordBytes(WH_COMMAND_TOSERVER{.btProblem = 2, .uPassWord = kMaisCode}));
    EXPECT_FALSE(back.locked);
}

TEST_F(SampleKeeping, AHeroWhoLeftHimselfLockedIsToldSoAndHowToUnlockOnHisFirstEntryOfTheNextRun)
{
    // Names for the btProblem values of this test: 1 locks, 2 offers a code.
    enum : uint8_t { kLock = 1, kCheck = 2 };
    {
        const auto game = StartGame();
        testbed::Hero& mai = JoinQuietly(*game, "Mai");
        // Lock, type a first code, lock again: the code becomes hers and unlocks, and the last
        // step leaves her locked for the next run.
        for (const auto& [problem, code] : {std::pair{kLock, 0u}, {kCheck, kMaisCode}, {kLock, 0u}})
            Send(*game, mai, RecordBytes(WH_COMMAND_TOSERVER{.btProblem = problem, .uPassWord = code}));
        ASSERT_TRUE(mai.locked);
        PlayOn(*game);
    }
    const auto game = StartGame();
    std::vector<std::string> said;
    // Collects the text of talk dialogues only. The size is compared before the m_bUIId byte is
    // read, so that offset lies within the message. The text follows the fixed record, and the
    // last two bytes are left out of it.
    const auto listen = [&said](ByteSpan message) {
        if (message[0] == s2c_scriptaction && message.size() > sizeof(PLAYER_SCRIPTACTION_SYNC) &&
            message[offsetof(PLAYER_SCRIPTACTION_SYNC, m_bUIId)] == UI_TALKDIALOG)
            said.emplace_back(message.begin() + sizeof(PLAYER_SCRIPTACTION_SYNC), message.end() - 2);
    };
    // His client says that it is in, and then its windows are up.
    const auto enter = [&] {
        testbed::Hero& hero = game->Join({.Name = "Mai"}, listen);
        Send(*game, hero, RecordBytes(uint8_t{c2s_syncend}));
        PlayOn(*game);
        return &hero;
    };
    testbed::Hero* pMai = enter();
    EXPECT_TRUE(pMai->locked);
    EXPECT_THAT(said, testing::ElementsAre(notices::kLockedWithChest));

    // Told once a run: he knows it when he comes back to the same game.
    game->Leave(*pMai);
    enter();
    // The list is not cleared between the entries, so still having one line means that the second
    // entry added none.
    EXPECT_EQ(said.size(), 1u);
}

TEST_F(SampleKeeping, ADeletedRoleLeavesNothingToTheNextOfItsName)
{
    const auto first = StartGame();
    PlayTheFirstRun(*first);
    // Has no effect while she is in the game, which is why it is called again after Leave. The
    // file is there after the first call and gone after the second.
    first->Forget("Mai");
    EXPECT_TRUE(host::FileExists(Folder() / HeroFileName("Mai"))) << "she plays: she stays";
    first->Leave(*first->FindHero("Mai"));
    first->Forget("Mai");
    EXPECT_FALSE(host::FileExists(Folder() / HeroFileName("Mai")));
    EXPECT_FALSE(first->Guild().PlayerRow("Mai").has_value());
    // Asked from the side of Lan, who stays: her deletion has to reach his friendships too.
    EXPECT_FALSE(first->Chat().AreFriends("Lan", "Mai"));

    const testbed::Hero& again = JoinQuietly(*first, "Mai");
    EXPECT_EQ(again.level, 1);
    EXPECT_EQ(again.money, 0);
    EXPECT_EQ(again.mapId, kVillage.id);
    EXPECT_EQ(again.portrait, 0);
    EXPECT_EQ(again.things.size(), testbed::Hero::StartingThings().size());
    // The earlier Mai had three, two of welcome and Lan's, so two means that his letter went with
    // her.
    EXPECT_EQ(first->Post().BoxOf("Mai").size(), 2u) << "only her own welcome";
    EXPECT_FALSE(first->Guild().Leads("Mai")) << "the new one starts outside";
    EXPECT_FALSE(first->Guild().PlayerRow("Mai").has_value());
    EXPECT_EQ(FieldText(first->Guild().Members().front().szName), testbed::kGuildLeaderName) << "who leads again";
    EXPECT_EQ(first->Errands().ErrandOf(again.id), SampleErrands::Errand{}) << "nor her errand";
    EXPECT_FALSE(first->Companions().Knows("Mai")) << "nor her companions";
    PlayOn(*first);
    EXPECT_TRUE(host::FileExists(Folder() / HeroFileName("Mai"))) << "the new one is kept";
}

TEST_F(SampleKeeping, TheClientOfACharacterWhoComesBackSeesHimAsHeWas)
{
    {
        const auto first = StartGame();
        PlayTheFirstRun(*first);
    }
    const auto second = StartGame();
    // The game's messages go into the fixture's client, so the checks below read what a player
    // would see. Hero() is that client's own figure, unlike testbed::Hero, the game's character.
    second->Join({.Name = "Mai", .Gender = 1}, [](ByteSpan message) { Feed(message); });
    Tick();
    EXPECT_EQ(SubWorld.m_SubWorldID, kForest.id);
    const auto [x, y] = Hero().GetMpsPos();
    EXPECT_EQ(std::pair(x, y), std::pair(kArrival.x + 333, kArrival.y + 222));
    EXPECT_EQ(Hero().m_Level, 7);
    EXPECT_EQ(LocalPlayer().m_usAvatar, 8);
    EXPECT_EQ(LocalPlayer().m_ItemList.GetEquipmentMoney(), 1234);
    EXPECT_EQ(LocalPlayer().m_nExp, 140);
    // One per cent is 1'000'000 in this field, so 60 of 1000 gives 6 per cent and 6'000'000.
    EXPECT_EQ(LocalPlayer().m_nExpDayLimit, 6'000'000) << "the player bar's 6 % of the day: 60 of 1000";
    EXPECT_EQ(LocalPlayer().m_cTong.m_nFigure, enumTONG_FIGURE_MASTER);
    EXPECT_TRUE(Hero().m_FightMode) << "in the forest";
}

TEST_F(SampleKeeping, AFileCutAnywhereIsPutAsideAndTheOtherCharactersComeBack)
{
    {
        const auto first = StartGame();
        PlayTheFirstRun(*first);
    }
    const host::Path file = Folder() / HeroFileName("Mai");
    const host::Path other = Folder() / HeroFileName("Lan");
    const std::string whole = host::ReadTextFile(file).value();
    const std::string others = host::ReadTextFile(other).value();
    // Makes sure that the loop below has a file of real length to cut, since an empty one would
    // let the test pass without a single round.
    ASSERT_GT(whole.size(), 200u);
    // Goes from 0, an empty file, to one byte short of the whole. Even that last byte missing must
    // be enough for a refusal.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        // Empties the folder each round, or a file put aside at an earlier cut could be taken for
        // this one's.
        host::RemoveFolder(Folder());
        ASSERT_TRUE(host::SaveFile(file, std::string_view(whole).substr(0, cut)));
        ASSERT_TRUE(host::SaveFile(other, others));
        testing::internal::CaptureStderr();
        {
            // The game lives only within this block, so it is gone before its messages and files
            // are looked at.
            const auto game = StartGame();
            ASSERT_EQ(game->FindHero("Mai"), nullptr) << cut;
            const testbed::Hero* pLan = game->FindHero("Lan");
            ASSERT_NE(pLan, nullptr) << cut;
            ASSERT_EQ(pLan->camp, kFreeCamp) << cut;
            // His place in the guild comes back although Mai, who led it and took him in, does
            // not.
            ASSERT_TRUE(game->Guild().PlayerRow("Lan").has_value()) << cut;
        }
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_THAT(said, HasSubstr(file.string())) << cut;
        ASSERT_FALSE(host::FileExists(file)) << "moved aside at " << cut;
        ASSERT_EQ(host::ReadTextFile(other), others) << "the other character's file is left alone at " << cut;
        const auto aside = host::ListFolder(Folder());
        // Whatever follows ".damaged-" in the name is left open; the content must equal the cut
        // text byte for byte.
        ASSERT_TRUE(std::ranges::any_of(aside,
                                        [&](const host::Path& each) {
                                            return each.filename().string().starts_with(file.filename().string() +
                                                                                        ".damaged-") &&
                                                   host::ReadTextFile(each) == whole.substr(0, cut);
                                        }))
            << "kept as it was at " << cut;
    }
}

TEST_F(SampleKeeping, AFileOfAnotherFormOrChangedByHandIsRefusedWithItsReason)
{
    {
        const auto first = StartGame();
        PlayTheFirstRun(*first);
    }
    const host::Path file = Folder() / HeroFileName("Mai");
    const std::string whole = host::ReadTextFile(file).value();
    std::string richer = whole;
    // The spaces on both sides keep the search from hitting part of a longer number. The new text
    // is also six characters long, so the line keeps its form and only the check can tell. It
    // depends on the scenario's money of 1234.
    richer.replace(richer.find(" 1234 "), 6, " 9234 ");
    // The first case changes only the heading line, which the check covers too. That it is
    // reported as another form shows that the heading is judged before the check.
    const struct {
        std::string text;
        std::string_view reason;
    } cases[] = {
        {"orvo-testbed character 0" + whole.substr(whole.find('\n')), "of another form"},
        {richer, "its check does not match"},
        {"name 4d6169\n", "not a character's file"},
    };
    for (const auto& [text, reason] : cases) {
        ASSERT_TRUE(host::SaveFile(file, text));
        testing::internal::CaptureStderr();
        const auto game = StartGame();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(game->FindHero("Mai"), nullptr) << reason;
        EXPECT_NE(game->FindHero("Lan"), nullptr) << reason;
        EXPECT_THAT(said, HasSubstr(std::string(reason)));
        EXPECT_THAT(said, HasSubstr("starts anew"));
        EXPECT_FALSE(host::FileExists(file));
    }
}

TEST_F(SampleKeeping, AFileWrittenBeforeWearTheTableAndTheDayWereKeptStillReads)
{
    {
        const auto first = StartGame();
        PlayTheFirstRun(*first);
    }
    const host::Path file = Folder() / HeroFileName("Mai");
    const std::string whole = host::ReadTextFile(file).value();
    // As the writer wrote it then: no durability at the end of a thing, no games but their first four fields, no
    // day's experience. A day's experience of a day past counts for nothing.
    std::string older;
    std::string past;
    // Takes one line at a time together with its newline, and relies on the file ending in one.
    for (size_t at = 0; at < whole.size();) {
        const size_t next = whole.find('\n', at) + 1;
        std::string line = whole.substr(at, next - at);
        at = next;
        // Cutting at the last space drops the last field and the newline, which is put back:
        // "thing a b c" becomes "thing a b".
        if (line.starts_with("thing ") || line.starts_with("enclosed "))
            line = line.substr(0, line.rfind(' ')) + "\n";
        if (line.starts_with("games ")) {
            // The first of the five searches finds the space after "games" and the other four each
            // pass one field, so "games a b c d e f" is cut to "games a b c d".
            size_t end = 0;
            for (int word = 0; word < 5; ++word)
                end = line.find(' ', end + 1);
            line = line.substr(0, end) + "\n";
        }
        // The old end line goes as well, because its check no longer fits the shortened text; a
        // new one is added below.
        if (!line.starts_with("day ") && !line.starts_with("end ") && !line.starts_with("password ") &&
            !line.starts_with("mask"))
            older += line;
        if (line.starts_with("day "))
            past += line.substr(0, line.rfind(' ')) + " 20000101\n";
    }
    ASSERT_NE(older.find("thing "), std::string::npos);
    // Guards the rewriting itself: if the writer's line names or fields changed, nothing would be
    // aged and the checks below would prove little.
    ASSERT_EQ(past, "day 60 20000101\n");
    // Must come before older gets its end line, as that line closes a file and its check is the
    // MD5 of all the text before it.
    past = older + past;
    older += "end " + DQF_StringToMD5String(older) + "\n";
    past += "end " + DQF_StringToMD5String(past) + "\n";
    ASSERT_TRUE(host::SaveFile(file, older));

    const auto second = StartGame();
    const testbed::Hero* pMai = second->FindHero("Mai");
    ASSERT_NE(pMai, nullptr);
    EXPECT_EQ(pMai->money, 1234);
    EXPECT_EQ(pMai->things.size(), 9u);
    // This includes the armour mended in the first run: its value was cut off with the others, so
    // it falls back to worn.
    for (const Possession& thing : pMai->things)
        EXPECT_EQ(thing.durability, kWornDurability) << thing.id;
    const SampleGames::Standing games = second->Games().StandingOf("Mai");
    // The spins are among the four fields that were left, while the table's Xu and the draw came
    // after them and start empty.
    EXPECT_EQ(games.spins, 1);
    EXPECT_EQ(games.tableXu, 0);
    EXPECT_THAT(games.draw, testing::IsEmpty());
    EXPECT_EQ(pMai->TodaysExperience(), 0);
    // Locked, with no code kept: the first that she types becomes hers.
    EXPECT_TRUE(pMai->locked);
    EXPECT_FALSE(pMai->showMask);
    testbed::Hero& mai = JoinQuietly(*second, "Mai");
    Send(*second, mai, RecordBytes(WH_COMMAND_TOSERVER{.btProblem = 2, .uPassWord = 555}));
    EXPECT_FALSE(mai.locked);
    // What is stored is a digest made from the name and the code together, not the number typed.
    EXPECT_EQ(mai.storageCode, StorageCodeDigest("Mai", 555));

    ASSERT_TRUE(host::SaveFile(file, past));
    const auto third = StartGame();
    ASSERT_NE(third->FindHero("Mai"), nullptr);
    // The file does say 60, but for a day long past. Her experience of 140 is untouched by that.
    EXPECT_EQ(third->FindHero("Mai")->TodaysExperience(), 0);
    EXPECT_EQ(third->FindHero("Mai")->exp, 140);
}

} // namespace

// ./run straight after the last one closed: the last testbed still writes its characters and holds its port for a
// moment, and the next must neither read the files before that nor take another port, which would change the server
// list and offer the client a download. A player was on the gateway as it ended: the line that it hung up on stays
// on the port for a while.
TEST_F(SampleKeeping, ATestbedStartedAsTheLastOneEndsWaitsForItsFilesAndKeepsItsPort)
{
    const host::Path state = m_scratch.Root() / "state";
    auto first = std::make_unique<SampleServers>(BuildPath("sample/www"), state);
    // Read now, because the first servers are destroyed on another thread before the ports are
    // compared.
    const uint16_t port = first->login.gateway.Link().Port();
    // The servers work on their own while the test runs, so the world is touched only under the
    // game link's lock.
    first->login.game.Link().Locked([&] { JoinQuietly(first->world, "Mai").money = 4321; });
    // Stays open to the end of the test, so that it is the ending testbed that closes the
    // connection and not the player.
    const CSocket player = CSocket::CreateStream();
    ASSERT_TRUE(player.Connect({kLoopback, port}) && player.WaitConnected(std::chrono::seconds(5)));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A connection can succeed for the client before the server has accepted it, so the test
    // waits, for up to five seconds, until the gateway counts the caller.
    while (first->login.gateway.Link().CallerCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(first->login.gateway.Link().CallerCount(), 1);
    // The delay lets the second testbed begin while the first still holds its port and files. From
    // here on only this task touches first.
    auto ending = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        first.reset();
    });

    SampleServers second(BuildPath("sample/www"), state);
    // Makes sure that the first testbed is completely gone before anything is compared.
    ending.get();
    EXPECT_EQ(second.login.gateway.Link().Port(), port);
    second.login.game.Link().Locked([&] {
        // A character not read from the files would join with no money, so 4321 can only come from
        // the first run.
        const testbed::Hero& mai = JoinQuietly(second.world, "Mai");
        EXPECT_EQ(mai.money, 4321) << "what the first run wrote as it ended";
    });
}

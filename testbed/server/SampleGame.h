/// The small game behind the loopback game server: two maps with monsters to fight, drops to pick up, and an elder who
/// leads from one map to the other, and a city with a trader's stall that the village's carter drives to. The forest
/// holds a battle with a gold boss (SampleBattle.h), and a position link takes a player to the other map. It believes
/// what clients say. A hero who falls lies until his client asks to stand again. Teams are SampleTeams.h's, the guild
/// SampleGuild.h's.
///
/// SampleGame.cpp routes what clients send; the rest is split by topic: who lives on the maps (SampleGamePopulation),
/// coming and going (SampleGameArrivals), the players' blows and what falls (SampleGameFights), the beasts' chases and
/// bite places (SampleGameBeasts), the followers (SampleGameFollowers), the townsfolk's words (SampleGameTalks) and the
/// characters' files (SampleGameKeeping).
///
/// Only OnTick moves time on, and the same calls give the same game. On a GameServer, touch it inside Link().Locked;
/// without one, a test plays through Join, Receive and OnTick.
#pragma once

#include "testbed/server/GameServer.h"
#include "testbed/server/HeroFile.h"
#include "testbed/server/NameRoom.h"
#include "testbed/server/SampleActors.h"
#include "testbed/server/SampleChat.h"
#include "testbed/server/SampleCompanions.h"
#include "testbed/server/SampleCrafting.h"
#include "testbed/server/SampleErrands.h"
#include "testbed/server/SampleGames.h"
#include "testbed/server/SampleGuide.h"
#include "testbed/server/SampleGuild.h"
#include "testbed/server/SampleMarket.h"
#include "testbed/server/SamplePost.h"
#include "testbed/server/SampleRanks.h"
#include "testbed/server/SampleSchool.h"
#include "testbed/server/SampleSmithy.h"
#include "testbed/server/SampleTeams.h"
#include "testbed/server/SampleTrading.h"
#include "testbed/server/SampleWardrobe.h"

#include <functional>
#include <optional>
#include <random>
#include <set>

struct DWORD2_SYNC;
struct NPC_SKILL_COMMAND;

namespace testbed {

class SampleGame final : public IGameWorld {
public:
    SampleGame();

    /// Keeps every character in a file of its own in that folder from now on, and takes back those that it holds; a
    /// file that cannot be taken is told on standard error and moved aside, and the others come back regardless. The
    /// files catch up with the game every two seconds, and as a player leaves.
    void KeepIn(const host::Path& folder);
    /// Writes every character whose file is behind.
    void KeepAll();
    /// Told of a kept character's level when it is not what was told before, so that the role list shows it.
    void TellLevels(std::function<void(const std::string& name, int level)> tell) { m_TellLevel = std::move(tell); }

    /// A role that has played before keeps its map, its place and its gains. The hero lives as long as the game. Who
    /// comes into a town, this way or any other, is out of fight mode there.
    Hero& Join(const KRoleChiefInfo& role, Outlet outlet);
    void Receive(Hero& hero, ByteSpan message);
    void Leave(Hero& hero);
    /// The next level, with its points, told as a kill that earns it tells it.
    void GainLevel(Hero& hero);
    /// The role of that name was deleted: what was kept of it goes, and a role that takes the name starts anew. One
    /// who plays it now stays as he is.
    void Forget(std::string_view name);

    void OnEnter(Session& session, const Visitor& visitor) override;
    void OnMessage(Session& session, ByteSpan message) override;
    void OnLeave(Session& session) override;
    void OnTick() override;

    /// How a player's client is sent on to another game server.
    void SetServerSwitch(std::function<void(const Session&)> switchServer) { m_SwitchServer = std::move(switchServer); }
    /// Whether the offline-training console has taken the role of that name today, so that the game menu's hand-over
    /// can say so before the client asks the console.
    void SetTrainedToday(std::function<bool(const std::string&)> trained) { m_TrainedToday = std::move(trained); }
    /// For the console, when the role of that name has had the day's hand-over: false when he has no other from an
    /// entrust token, else one of them is spent.
    bool SpendExtraHandOver(std::string_view name);
    /// The console has taken the role of that name: on his return he hears that nothing trained while he was away.
    void HandedOver(std::string_view name);

    /// Takes life from a hero as a monster's bite does, for a test that needs him to fall.
    void Wound(std::string_view name, int damage);
    /// Gives every monster of that kind on the map, but a boss, this much life from now on, for a test whose fights
    /// would be long.
    void Weaken(int mapId, SampleNpc kind, int life);
    /// Fells the first live beast of that kind on the map where it stands at that moment, to the killer, as a beast
    /// that chased him there falls, for a test of what it leaves there.
    void FellAt(Hero& killer, SampleNpc kind, Spot at);

    /// The caller that plays the role of that name; null while none does.
    const Session* SessionOf(std::string_view name) const;
    /// Null for a role that never entered.
    const Hero* FindHero(std::string_view name) const;
    Hero* FindHero(std::string_view name)
    {
        return const_cast<Hero*>(static_cast<const SampleGame&>(*this).FindHero(name));
    }
    const std::vector<Creature>& Creatures() const { return m_Creatures; }
    /// A summoned companion in the world, who keeps beside its owner.
    struct Follower : Dweller {
        uint32_t ownerId = 0;
        SampleCompanions::Summoned companion;
    };
    const std::vector<Follower>& Followers() const { return m_Followers; }
    /// The elder of that map, and not one of the townsfolk who share his looks (the first of all is the elder); 0 where
    /// there is none.
    uint32_t ElderOf(int mapId) const;
    const std::deque<Hero>& Keepers() const { return m_Keepers; }
    const std::vector<Drop>& Drops() const { return m_Drops; }
    const SampleTrading& Trading() const { return m_Trading; }
    const SampleGuild& Guild() const { return m_Guild; }
    SampleGuild& Guild() { return m_Guild; }
    const SampleChat& Chat() const { return m_Chat; }
    const SampleTeams& Teams() const { return m_Teams; }
    const SampleErrands& Errands() const { return m_Errands; }
    SampleErrands& Errands() { return m_Errands; }
    const SampleCompanions& Companions() const { return m_Companions; }
    SamplePost& Post() { return m_Post; }
    const SampleRanks& Ranks() const { return m_Ranks; }
    const SampleCrafting& Crafting() const { return m_Crafting; }
    const SampleSmithy& Smithy() const { return m_Smithy; }
    const SampleGames& Games() const { return m_Games; }

private:
    /// Gives every hero his place on the ranking by level, and tells those online whose place moved, but `pSkipped`.
    void UpdateRanks(const Hero* pSkipped = nullptr);
    /// A blow on its way: it lands when the client shows it arriving.
    struct Blow {
        uint32_t landsAt;
        Hero* pHero;
        Creature* pVictim;
        int damage;
    };

    void Populate(int mapId);
    /// The city's townsfolk and the trader with his stall.
    void PopulateCity();
    int Roll(int least, int most);
    Creature* FindCreature(int mapId, uint32_t id);
    Hero* FindPlayer(int mapId, uint32_t id);
    /// Null for one who is not in the game.
    Hero* OnlinePlayer(uint32_t id);
    /// The other players in the game whom the hero sees.
    std::vector<Hero*> PlayersSeenBy(const Hero& hero);
    /// A player or one of the server's own traders; null for one who is away.
    Hero* FindOnline(uint32_t id);
    /// To the players who are near enough to see it, but `pBut`.
    void Show(const Dweller& actor, ByteSpan message, const Hero* pBut = nullptr);
    void TellMap(int mapId, ByteSpan message);
    void ShowMap(const Hero& hero);

    void Describe(const Hero& hero, uint32_t id);
    void Move(Dweller& actor, ActorDoing pace, Spot goal);
    void Cast(Hero& hero, const NPC_SKILL_COMMAND& command);
    void PickUp(Hero& hero, int dropId);
    void Talk(Hero& hero, uint32_t id);
    void Answer(Hero& hero, int choice);
    /// The game menu's hand-over to offline training: what it does, before the client leaves.
    void AskToTrain(Hero& hero);
    /// An entrust token used from the bag gives one more hand-over; false for any other message.
    bool UseEntrustToken(Hero& hero, ByteSpan message);
    /// True when the message was for the chat service.
    bool Chat(Hero& hero, ByteSpan message);
    std::vector<SampleChat::Speaker> Speakers() const;
    void ChangeMap(Hero& hero, int mapId);
    /// The battlefield is played on a game server of its own: a hero who leaves it is sent on to the server of the
    /// towns, where he enters at his new map's arrival. False without a server to send him to.
    bool LeaveBattlefield(Hero& hero, int mapId);
    void Travel(Hero& hero, const DWORD2_SYNC& request);

    void Live(Hero& hero);
    /// The client has taken in the whole entry.
    void Entered(Hero& hero);
    /// The client's windows are up after the entry: the hero's friends, his letters and the news, and what offline
    /// training did while he was away.
    void Greet(Hero& hero);
    /// Those sent on to another game server who have not come there in time have left.
    void SettleSwitches();
    /// What goes with a player who leaves the game, not only this server, told to his friends and his team.
    void Depart(Hero& hero);
    void Live(Creature& monster);
    void Pursue(Creature& monster, Hero& foe);
    /// A beast that waits where it is stands there, as those around and any who come upon it are shown.
    void StandStill(Creature& monster);
    /// Where the beast bites its foe from: within reach of him, where its name lies clear of every player's lines and
    /// of as many of the others' as may be, nearer the eye first. None when each such place has a player's name on it.
    std::optional<Spot> BiteSpot(const Dweller& monster, const Hero& foe) const;
    /// Where the beast waits beyond reach of its foe while no place to bite from is free: of the places where its name
    /// lies clear of every player's lines, one where it can bite him freely once he has come at it, and to which its
    /// way passes clear of them, the nearest; where it stands when there is none.
    Spot StandOff(const Dweller& monster, const Hero& foe) const;
    /// Whether, when the foe comes at it where it waits, some place to bite him from has no player's lines on it.
    bool BitesFreelyThere(const Dweller& monster, const Hero& foe, Spot there) const;
    /// Where the lines over the heads of the others on the map lie, and will lie on their ways, and the names of the
    /// drops there unless they are left out.
    std::vector<NameRoom> NamesAround(const Dweller* pSelf, int mapId, bool bDrops = true) const;
    /// The same, of the players alone, but one: their names and titles, with the margin that a beast keeps from them
    /// when it chooses a place.
    std::vector<NameRoom> PlayersLines(int mapId, bool bMargin = false, const Hero* pBut = nullptr) const;
    /// Whether the lines of a player where he stands, not on his way, lie on the name of the beast where it stands.
    bool OnPlayersLines(const Dweller& monster) const;
    /// The players' lines with their margins as a beast in a fight sees them: its foe's where he stands, were he
    /// there, and not on his way, which leads to it when he comes at it; the others' on their ways.
    std::vector<NameRoom> PlayersLinesInAFight(const Dweller& monster, const Hero& foe, Spot foeAt) const;
    void Fall(Hero& hero);
    /// The fallen hero stands where he fell.
    void Revive(Hero& hero);
    void Land(const Blow& blow);
    void Kill(Creature& monster, Hero& killer);
    /// Brings the hero's summoned companions into the world beside him and takes away those that are not.
    void Summon(const Hero& hero);
    /// The followers of one who leaves go with him.
    void Dismiss(const Hero& hero);
    /// Keeps the follower beside its owner, on his map too.
    void Lead(Follower& follower, const Hero& owner);
    /// Where the follower stands beside its owner when he is at that spot: the first on his right, the next on his
    /// left, both a little nearer the eye; or, where the lines over its head would meet those of the people who stand
    /// there, at the nearest place where they meet nobody's.
    Spot BesideOwner(const Follower& follower, const Hero& owner, Spot ownerAt) const;
    void ShowFollower(const Hero& viewer, const Follower& follower) const;
    /// The news of the forest's battle, with the ranking of all who scored there.
    void TellBattle(const Hero& hero) const;
    /// Adds the experience, with the levels that it fills, and tells the hero.
    void Reward(Hero& hero, int experience);
    /// The place nearest the map's arrival where the comer stands clear of the players there.
    Spot FreeArrival(const Hero& comer, int mapId) const;
    /// The place nearest the wanted one where neither the comer's figure nor the lines over his head meet the figure or
    /// the lines of a player there, and where he and the players around can tap each other clear of the HUD.
    Spot FreePlace(const Hero& comer, int mapId, Spot wanted) const;
    /// The place nearest the wanted one where a drop's name lies clear of those of the drops still lying there and of
    /// the lines over the heads of those who stand by, and where a tap that takes the drop picks none of the people
    /// there, whose dialogue it would open instead.
    Spot FreeDropSpot(Drop drop, Spot wanted) const;

    /// Into the folder, when the character has changed since it was last written.
    void Keep(const Hero& hero);
    void Restore(KeptHero kept);
    SampleGuide::Facts GuideFacts(const Hero& hero) const;

    host::Path m_KeptIn;
    /// What each character's file holds, by name.
    std::map<std::string, std::string> m_Written;
    std::function<void(const std::string& name, int level)> m_TellLevel;
    std::map<std::string, int> m_ToldLevels;
    /// Sends a player's client on to another game server; the loopback servers give this one's own port.
    std::function<void(const Session&)> m_SwitchServer;
    uint32_t m_Now = 0;
    uint32_t m_LastId = 0;
    /// The client keeps the low ids for its own objects.
    int m_LastDropId = 100000;
    std::function<bool(const std::string&)> m_TrainedToday;
    /// The heroes who were asked whether to hand themselves over to offline training.
    std::set<uint32_t> m_AskedToTrain;
    /// The heroes sent on to another game server, by the tick until which their entry there is awaited: their leaving
    /// here and their coming there are no leaving and coming to their friends and their team. One who has not come by
    /// then has left.
    std::map<uint32_t, uint32_t> m_Switching;
    /// Those who came back from another game server and have yet to be told their friends.
    std::set<uint32_t> m_SwitchedIn;
    uint32_t m_LastTuskId = 5000; ///< Tusks picked up, whose ids each hero's things skip.
    std::minstd_rand m_Dice;
    std::vector<Creature> m_Creatures;
    std::vector<Follower> m_Followers;
    /// Followers have ids of their own, so that those of everyone else stay as they were.
    static constexpr uint32_t kFollowerIds = 80000;
    uint32_t m_LastFollowerId = kFollowerIds;
    std::deque<Hero> m_Heroes;
    /// The server's own traders, who keep stalls and are nobody's to play; no ranking or chat knows them.
    std::deque<Hero> m_Keepers;
    static constexpr uint32_t kCityIds = 60000;
    std::map<const Session*, Hero*> m_Players;
    std::vector<Drop> m_Drops;
    std::vector<Blow> m_Blows;
    SampleTrading m_Trading{[this](uint32_t id) { return FindOnline(id); },
                            [this](const Hero& hero, ByteSpan message, bool bOthersOnly) {
                                Show(hero, message, bOthersOnly ? &hero : nullptr);
                            }};
    SampleTeams m_Teams{[this](uint32_t id) { return OnlinePlayer(id); }};
    SampleGuild m_Guild{[this](uint32_t id) { return OnlinePlayer(id); },
                        [this](const Hero& hero, ByteSpan message) { Show(hero, message); }};
    SampleChat m_Chat;
    SampleMarket m_Market;
    SampleCompanions m_Companions;
    SampleGames m_Games{[this](const Hero& hero) { return PlayersSeenBy(hero); },
                        [this](uint32_t id) { return OnlinePlayer(id); }};
    SampleErrands m_Errands{{.openShop = [this](Hero& hero) { m_Trading.OpenShop(hero); },
                             .changeMap = [this](Hero& hero, int mapId) { ChangeMap(hero, mapId); }}};
    SamplePost m_Post;
    SampleRanks m_Ranks;
    SampleCrafting m_Crafting;
    SampleSmithy m_Smithy;
    SampleWardrobe m_Wardrobe;
    SampleGuide m_Guide;
    SampleSchool m_School{[this](const Hero& hero, ByteSpan message) { Show(hero, message); }};
};

} // namespace testbed

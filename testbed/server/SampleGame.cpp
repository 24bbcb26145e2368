/*
 * Ties sessions to the heroes they play, routes those heroes' messages to the part of the game
 * that claims them, and moves the world on tick by tick. A message passes the chat first, then the
 * check for fallen heroes, then a chain of topic objects that stops at the first taker, and at
 * last a switch on its command byte. Heroes stay in m_Heroes after their players leave: an empty
 * `send` marks one who is away, and the lookups lean on that. A tick advances m_Now first, then
 * settles blows and drops, then lets creatures, heroes and followers act in that order.
 */
#include "testbed/server/SampleGame.h"

#include "net/protocol/CommandRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/ShellRecords.h"
#include "testbed/server/HeroNames.h"
#include "testbed/server/SampleBag.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleGameRules.h"

namespace testbed {
using namespace rules;
namespace {

/// How often the characters' files catch up with the game: a testbed that is killed loses no more.
constexpr uint32_t kKeepingPeriod = 2 * kSecond;
/// The kind of the two-number requests of the guild window's pages.
constexpr uint8_t kGuildWord = 7;

/// Whether the message was the player's choice of his own picture.
bool ChoosePortrait(Hero& hero, ByteSpan message)
{
    // Reads the first byte unchecked, so the message must not be empty; Receive has turned empty
    // ones away before.
    if (message[0] != c2s_setsomestatus)
        return false;
    const auto status = ByteReader(message).ReadPadded<SET_SOME_STATUS_COMMAND>();
    if (status.Style != STATUS_CHANGE_AVATAR)
        return false;
    hero.portrait = status.uSet;
    return true;
}

} // namespace

// Both ends can come up: Roll(2, 5) takes the remainder by 4, which is 0 to 3, and gives 2 to 5.
// `most` must not be below `least`; one below it would divide by zero.
int SampleGame::Roll(int least, int most)
{
    return least + static_cast<int>(m_Dice() % (most - least + 1));
}

// A fallen creature stays in the list with no life and counts as not found. The pointer leads into
// a vector, so it holds only until creatures are added or removed.
Creature* SampleGame::FindCreature(int mapId, uint32_t id)
{
    const auto found = std::ranges::find(m_Creatures, id, &Actor::id);
    return found != m_Creatures.end() && found->mapId == mapId && found->life > 0 ? &*found : nullptr;
}

// Goes through FindOnline, so a trader of the server's own is found like a player.
Hero* SampleGame::FindPlayer(int mapId, uint32_t id)
{
    Hero* pFound = FindOnline(id);
    return pFound && pFound->mapId == mapId ? pFound : nullptr;
}

Hero* SampleGame::FindOnline(uint32_t id)
{
    if (Hero* pPlayer = OnlinePlayer(id))
        return pPlayer;
    // A trader is returned without a look at his outlet, unlike a player, so a caller must not
    // take a result from here as somebody who can be sent to.
    const auto keeper = std::ranges::find(m_Keepers, id, &Actor::id);
    return keeper != m_Keepers.end() ? &*keeper : nullptr;
}

Hero* SampleGame::OnlinePlayer(uint32_t id)
{
    const auto found = std::ranges::find(m_Heroes, id, &Actor::id);
    return found != m_Heroes.end() && found->send ? &*found : nullptr;
}

std::vector<Hero*> SampleGame::PlayersSeenBy(const Hero& hero)
{
    std::vector<Hero*> seen;
    for (Hero& other : m_Heroes) {
        if (&other != &hero && other.send && Sees(hero, other))
            seen.push_back(&other);
    }
    return seen;
}

// Finds heroes who are away and those whose role was deleted too; a caller who minds must check
// `send` or `bForgotten`.
const Hero* SampleGame::FindHero(std::string_view name) const
{
    const auto found = std::ranges::find_if(m_Heroes, [&](const Hero& each) { return SameName(each.name, name); });
    return found != m_Heroes.end() ? &*found : nullptr;
}

void SampleGame::Show(const Dweller& actor, ByteSpan message, const Hero* pBut)
{
    for (const Hero& hero : m_Heroes) {
        if (&hero != pBut && Sees(hero, actor))
            hero.send(message);
    }
}

void SampleGame::TellMap(int mapId, ByteSpan message)
{
    // Goes by map and not by sight, as ShowMap does with drops: whoever was told of a drop and
    // walked away from it must still hear that it is gone.
    for (const Hero& hero : m_Heroes) {
        if (hero.send && hero.mapId == mapId)
            hero.send(message);
    }
}

void SampleGame::ShowMap(const Hero& hero)
{
    for (const Creature& creature : m_Creatures) {
        if (creature.life > 0 && Sees(hero, creature))
            hero.send(ShowNpc(creature));
    }
    for (const Follower& follower : m_Followers) {
        if (Sees(hero, follower))
            ShowFollower(hero, follower);
    }
    for (const Drop& drop : m_Drops) {
        if (drop.mapId == hero.mapId)
            hero.send(drop.Description());
    }
}

void SampleGame::OnEnter(Session& session, const Visitor& visitor)
{
    // A role is played by its latest caller.
    std::erase_if(m_Players, [&](const auto& player) { return player.second->name == visitor.role.Name; });
    // The older caller's entry is gone by now, so his later messages are ignored and his OnLeave
    // cannot take the hero from the new caller. The outlet holds a reference to the session, which
    // must therefore outlive its use. The stored Hero pointer stays good as heroes are appended,
    // because a deque does not move its elements then.
    m_Players[&session] = &Join(visitor.role, [&session](ByteSpan message) { session.Send(message); });
}

const Session* SampleGame::SessionOf(std::string_view name) const
{
    const auto player = std::ranges::find_if(m_Players, [&](const auto& each) { return each.second->name == name; });
    return player != m_Players.end() ? player->first : nullptr;
}

void SampleGame::OnMessage(Session& session, ByteSpan message)
{
    if (const auto player = m_Players.find(&session); player != m_Players.end())
        Receive(*player->second, message);
}

void SampleGame::OnLeave(Session& session)
{
    // The entry is taken out before Leave runs, so SessionOf no longer finds this caller while the
    // hero is leaving.
    if (const auto player = m_Players.extract(&session))
        Leave(*player.mapped());
}

// ---- What players do

void SampleGame::Receive(Hero& hero, ByteSpan message)
{
    // Chat comes before the check for the fallen, so a hero without life can still talk.
    if (message.empty() || Chat(hero, message))
        return;
    if (hero.life == 0 && message[0] != c2s_playerrevive)
        return;
    // The order matters, since the first to return true ends the chain. The errands must see the
    // use of a bag item before HandleBelongings does, or a thing meant for the open give window
    // would be used as an ordinary one.
    if (m_Trading.Receive(hero, message) || m_Smithy.Receive(hero, message) || m_Errands.Receive(hero, message) ||
        m_Post.Receive(hero, message,
                       [this](std::string_view name) {
                           Hero* pHero = FindHero(name);
                           return pHero && !pHero->bForgotten ? pHero : nullptr;
                       }) ||
        m_Ranks.Receive(hero, message, m_Heroes) || m_Wardrobe.Receive(hero, message) ||
        m_Teams.Receive(hero, message) || ChoosePortrait(hero, message))
        return;
    ByteReader reader(message);
    switch (message[0]) {
    case c2s_npcwalk:
    case c2s_npcrun: {
        const auto command = reader.ReadPadded<NPC_RUN_COMMAND>();
        return Move(hero, message[0] == c2s_npcrun ? kRunning : kWalking,
                    OnMap(hero.mapId, command.nMpsX, command.nMpsY));
    }
    case c2s_requestnpc: return Describe(hero, reader.ReadPadded<NPC_REQUEST_COMMAND>().ID);
    case c2s_npcskill: return Cast(hero, reader.ReadPadded<NPC_SKILL_COMMAND>());
    case c2s_playerpickupitem: return PickUp(hero, reader.ReadPadded<PLAYER_PICKUP_ITEM_COMMAND>().m_nObjID);
    case c2s_dialognpc: return Talk(hero, reader.ReadPadded<PLAYER_DIALOG_NPC_COMMAND>().nNpcId);
    case c2s_playerselui: {
        const auto select = reader.ReadPadded<PLAYER_SELECTUI_COMMAND>();
        // The errands know whether their own question is open; an answer that they refuse belongs
        // to another dialogue.
        if (m_Errands.Answer(hero, select.nSelectIndex, select.bPutItem != 0))
            return;
        return Answer(hero, select.nSelectIndex);
    }
    case c2s_extendtong: return m_Guild.Receive(hero, message);
    case c2s_playerrevive: return Revive(hero);
    case c2s_requesttax: return SendTaxes(hero);
    case c2s_offline: return AskToTrain(hero);
    case c2s_syncend: return Entered(hero);
    case c2s_pkapplychangenormalflag: {
        // Practice, fight or murder. Nobody but monsters can be attacked here, so the mode is only taken and told
        // back.
        constexpr uint8_t kModes = 3;
        const uint8_t btFlag = reader.ReadPadded<PK_APPLY_NORMAL_FLAG_COMMAND>().m_btFlag;
        // Modes 0, 1 and 2 are echoed; a higher number gets no reply at all.
        if (btFlag < kModes)
            hero.send(RecordBytes(PK_NORMAL_FLAG_SYNC{.m_btFlag = btFlag}));
        return;
    }

    // Several topics share this command and differ by its Type, so it is offered to the games,
    // then to the guild, and what is left goes to both Travel and HandleBelongings.
    case c2s_sync_2dword:
        if (m_Games.Receive(hero, message))
            return;
        // A reader of its own leaves `reader` at the start of the message for Travel's request
        // below.
        if (const auto word = ByteReader(message).ReadPadded<DWORD2_SYNC>(); word.Type == kGuildWord)
            return m_Guild.ReceiveWord(hero, word.dwVar, word.dwmVar);
        // Each looks at its own kind of request.
        Travel(hero, reader.ReadPadded<DWORD2_SYNC>());
        return HandleBelongings(hero, message);
    default:
        if (m_Games.Receive(hero, message) || m_Market.Receive(hero, message))
            return;
        // The companions only note the change; Summon then brings the followers in the world into
        // line with it.
        if (m_Companions.Receive(hero, message))
            return Summon(hero);
        // HandleBelongings gets the message only when both others decline, so a used entrust token
        // is not handled a second time as a plain item.
        if (!m_Crafting.Receive(hero, message) && !UseEntrustToken(hero, message))
            HandleBelongings(hero, message);
        return;
    }
}

std::vector<SampleChat::Speaker> SampleGame::Speakers() const
{
    // Heroes who are away are listed too, with an empty outlet.
    std::vector<SampleChat::Speaker> everyone;
    // A deleted role is nobody to speak to.
    for (const Hero& each : m_Heroes)
        if (!each.bForgotten)
            everyone.push_back({each.name, each.send});
    return everyone;
}

bool SampleGame::Chat(Hero& hero, ByteSpan message)
{
    return m_Chat.Receive({hero.name, hero.send}, Speakers(), message);
}

void SampleGame::Describe(const Hero& hero, uint32_t id)
{
    // Creatures, followers and players are tried in turn, each only on the asker's own map. A
    // fallen creature or an id from another map ends in the failure reply, which carries the id
    // back.
    if (const Creature* creature = FindCreature(hero.mapId, id)) {
        hero.send(ShowNpc(*creature));
    } else if (const auto follower = std::ranges::find(m_Followers, id, &Actor::id);
               follower != m_Followers.end() && follower->mapId == hero.mapId) {
        ShowFollower(hero, *follower);
    } else if (const Hero* other = FindPlayer(hero.mapId, id)) {
        hero.send(ShowNpc(*other));
        hero.send(other->Looks());
        m_Guild.Introduce(hero, *other);
        m_Trading.Introduce(hero, *other);
    } else {
        hero.send(RecordBytes(NPC_ID_SYNC{s2c_requestnpcfail, id}));
    }
}

void SampleGame::Move(Dweller& actor, ActorDoing pace, Spot goal)
{
    // Only the intent is set here; the place itself changes step by step on later ticks.
    actor.doing = pace;
    actor.goal = goal;
    Show(actor, MoveNpc(actor.id, goal, pace == kRunning));
}

// ---- What time does

void SampleGame::OnTick()
{
    ++m_Now;
    if (m_Now % kKeepingPeriod == 0)
        KeepAll();
    m_Games.OnTick();
    SettleSwitches();
    for (const Blow& blow : m_Blows) {
        // Compares for equality, so a blow must be booked for a tick still to come: one booked at
        // tick 40 for 45 lands at 45, but one booked for 40 would never land nor be erased. Land
        // must not add to m_Blows, as this loop is walking it.
        if (blow.landsAt == m_Now)
            Land(blow);
    }
    std::erase_if(m_Blows, [this](const Blow& blow) { return blow.landsAt == m_Now; });

    for (const Drop& drop : m_Drops) {
        if (drop.goneAt == m_Now)
            TellMap(drop.mapId, RecordBytes(OBJ_SYNC_REMOVE{.m_nID = drop.id}));
    }
    std::erase_if(m_Drops, [this](const Drop& drop) { return drop.goneAt == m_Now; });

    for (Creature& creature : m_Creatures) {
        // Runs for a fallen monster too, while the refresh below is for the living.
        if (creature.kind == kMonsterKind)
            Live(creature);
        if (creature.life > 0 && m_Now % kRefreshPeriod == 0)
            Show(creature, RefreshNpc(creature));
    }
    for (std::deque<Hero>* pHeroes : {&m_Heroes, &m_Keepers}) {
        for (Hero& hero : *pHeroes) {
            // One who is away stands still in time: he takes no steps and recovers nothing.
            if (hero.send)
                Live(hero);
        }
    }
    // Comes after the heroes, so that a follower is led by where its owner stands in this tick.
    for (Follower& follower : m_Followers) {
        if (const Hero* pOwner = OnlinePlayer(follower.ownerId))
            Lead(follower, *pOwner);
        if (m_Now % kRefreshPeriod == 0)
            Show(follower, RefreshNpc(follower));
    }
    if (m_Now % kRefreshPeriod == 0) {
        for (const Hero& hero : m_Heroes)
            m_Guide.Update(hero, GuideFacts(hero));
    }
}

void SampleGame::Live(Hero& hero)
{
    hero.Step();
    if (hero.mapId == kForest.id) {
        ++hero.battle.ticks;
        // The battle panel's minutes turn with the round's; the first ones come with the news of the arrival.
        if (hero.battleNewsAt == 0 && m_Now % kTicksPerMinute == 0)
            SendBattleTime(hero, m_Now);
    }
    // Zero means that nothing is due. The time is cleared before the call, so the greeting comes
    // once, and `>=` still catches a time that passed while the hero was not being ticked.
    if (hero.friendsAt != 0 && m_Now >= hero.friendsAt) {
        hero.friendsAt = 0;
        Greet(hero);
    }
    if (hero.battleNewsAt != 0 && m_Now >= hero.battleNewsAt) {
        // Cleared on any map: news that falls due after the hero left the forest is dropped, not
        // saved for his return.
        hero.battleNewsAt = 0;
        if (hero.mapId == kForest.id)
            TellBattle(hero);
    }
    // The fallen lie until they ask to stand.
    if (m_Now % kRefreshPeriod != 0 || hero.life == 0)
        return;
    // The caps cut the last step short: with one point of mana missing, the gain of 2 adds only 1.
    hero.life = std::min(hero.life + 1, hero.maxLife);
    hero.mana = std::min(hero.mana + 2, Hero::kMaxMana);
    Show(hero, RefreshNpc(hero));
    hero.send(hero.Looks());
    hero.SendVitals();
}

SampleGuide::Facts SampleGame::GuideFacts(const Hero& hero) const
{
    const SampleErrands::Errand errand = m_Errands.ErrandOf(hero.id);
    return {.bInGuild = m_Guild.PlayerRow(hero.name).has_value(),
            .bErrandHeld = errand.bHeld,
            .bHunt = errand.bHunt,
            .kills = errand.kills};
}

void SampleGame::UpdateRanks(const Hero* pSkipped)
{
    for (Hero& hero : m_Heroes) {
        const int nPlace = SampleRanks::PlaceOf(hero, m_Heroes);
        // The exchange must stand first in the condition, because it stores the new place. Behind
        // the other checks it would be skipped for heroes who are away and for pSkipped, and their
        // places would go stale.
        if (std::exchange(hero.worldRank, nPlace) != nPlace && hero.send && &hero != pSkipped)
            hero.SendFigures();
    }
}

void SampleGame::GainLevel(Hero& hero)
{
    // Just what the level still lacks, as the kills that earn it would bring it.
    Reward(hero, std::max(0, Hero::kExpPerLevel * hero.level - hero.exp));
}

} // namespace testbed

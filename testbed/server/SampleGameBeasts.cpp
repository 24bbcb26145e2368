// How the beasts roam, chase and bite: the places where each keeps its name clear of the players' lines.
#include "testbed/server/SampleGame.h"

#include "testbed/server/SampleGameRules.h"

#include <array>
#include <climits>
#include <tuple>

namespace testbed {
using namespace rules;
namespace {

constexpr int kBiteReach = 70;
/// How far from its foe a beast stands to bite.
constexpr int kBiteRing = kBiteReach - 10;
/// Sixteen ways round a spot at this distance, from straight below it on the screen round to straight above: a beast
/// below its foe has its name under his, and the lines over a player's head reach far to his sides.
constexpr int kAroundRadius = 100;
constexpr Spot kAroundFromBelow[] = {{0, 100},  {-38, 92},  {38, 92},  {-71, 71},  {71, 71},  {-92, 38},
                                     {92, 38},  {-100, 0},  {100, 0},  {-92, -38}, {92, -38}, {-71, -71},
                                     {71, -71}, {-38, -92}, {38, -92}, {0, -100}};
/// The places round its foe that a beast bites from.
constexpr auto kBitePlaces = [] {
    std::array<Spot, std::size(kAroundFromBelow)> places{};
    for (size_t i = 0; i < places.size(); ++i)
        places[i] = {kAroundFromBelow[i].x * kBiteRing / kAroundRadius,
                     kAroundFromBelow[i].y * kBiteRing / kAroundRadius};
    return places;
}();
/// A place that a beast goes to keeps its name this far from the players' lines: the server knows where a player
/// stands only as near as his client tells it, and he strikes from a little nearer than the skill's reach.
constexpr int kPlayersMarginX = 8;
constexpr int kPlayersMarginY = 24;
/// Where it waits, out of reach, while every place to bite from has a player's name on it.
constexpr int kStandOffRings[] = {120, 180, 240, 300};
/// How many places a roaming beast tries before it stays where it is for a while.
constexpr int kRoamTries = 6;
constexpr int kLeash = 600;

/// The lines over the actor's head, and the room that they take on his way when he moves.
NameRoom LinesOf(const Dweller& actor)
{
    const NameRoom here = OverHead(actor, actor.at);
    const bool bMoves = actor.doing == kWalking || actor.doing == kRunning;
    return bMoves ? here.Joined(OverHead(actor, actor.goal)) : here;
}

} // namespace

void SampleGame::Live(Creature& monster)
{
    const bool bOnItsWay = monster.doing == kWalking || monster.doing == kRunning;
    monster.Step();
    // A client that shows it a few steps behind on its way stops it there at the next refresh, which puts right only
    // one that stands further off: it is shown where it has come to.
    if (bOnItsWay && monster.doing == kStanding)
        Show(monster, ShowNpc(monster));
    // One that rests where a player has come, his lines on its name, does not wait out its rest there.
    const bool bStill = monster.doing != kWalking && monster.doing != kRunning;
    if (monster.life > 0 && monster.foe == 0 && bStill && m_Now % kRefreshPeriod == 0 && OnPlayersLines(monster))
        monster.busyUntil = std::min(monster.busyUntil, m_Now);
    if (m_Now < monster.busyUntil)
        return;
    if (monster.life == 0) {
        monster.life = monster.maxLife;
        monster.at = monster.home;
        monster.doing = kStanding;
        Show(monster, ShowNpc(monster));
    }
    Hero* foe = FindPlayer(monster.mapId, monster.foe);
    if (foe && foe->life > 0 && Distance(foe->at, monster.home) < kLeash)
        return Pursue(monster, *foe);

    monster.foe = 0;
    monster.busyUntil = m_Now + Roll(3 * kSecond, 7 * kSecond);
    // It walks only where its name passes clear of the others' lines on its way, leaving those that it stands on now
    // (one who came up to it, one that came back to its home); one that was led away from its ground goes back
    // whatever lies on its way.
    const bool bAway =
        std::abs(monster.at.x - monster.home.x) > kRoamReach || std::abs(monster.at.y - monster.home.y) > kRoamReach;
    const NameRoom here = OverHead(monster, monster.at);
    const std::vector<NameRoom> others = NamesAround(&monster, monster.mapId);
    const auto clear = [&](const NameRoom& way, const NameRoom& there) {
        return std::ranges::none_of(others, [&](const NameRoom& other) {
            return other.Meets(there) || (other.Meets(way) && !other.Meets(here));
        });
    };
    for (int tries = 0; tries < kRoamTries; ++tries) {
        const int x = monster.home.x + Roll(-kRoamReach, kRoamReach);
        const Spot to{x, monster.home.y + Roll(-kRoamReach, kRoamReach)};
        const NameRoom there = OverHead(monster, to);
        if (bAway || clear(here.Joined(there), there))
            return Move(monster, kWalking, to);
    }
}

void SampleGame::Pursue(Creature& monster, Hero& foe)
{
    // It looks at its place again at each refresh, also between its bites, and leaves one on which a player has come.
    monster.busyUntil = m_Now + kRefreshPeriod;
    const std::optional<Spot> spot = BiteSpot(monster, foe);
    if (!spot) {
        // Every place within reach has a player's name on it: it waits aside, where its name is clear of them, until
        // one is free. It keeps a place that is still clear, rather than run on ahead of one who comes at it with its
        // name on his lines all the way.
        if (!MeetsAny(PlayersLinesInAFight(monster, foe, foe.at), OverHead(monster, monster.at)))
            return StandStill(monster);
        const Spot off = StandOff(monster, foe);
        if (Distance(monster.at, off) > kBiteReach - kBiteRing)
            Move(monster, kRunning, off);
        else
            StandStill(monster);
        return;
    }
    if (Distance(monster.at, foe.at) > kBiteReach || Distance(monster.at, *spot) > kBiteReach - kBiteRing)
        return Move(monster, kRunning, *spot);
    if (m_Now < monster.nextBite) {
        if (monster.doing == kFlinching)
            StandStill(monster);
        return;
    }
    // Not kStanding, with which a refresh would cut the bite short.
    monster.doing = kAttacking;
    monster.nextBite = m_Now + 2 * kSecond;
    Show(monster, RecordBytes(NPC_SKILL_SYNC{s2c_skillcast, monster.id, kPunch, 1, -1, static_cast<int32_t>(foe.id)}));
    foe.life = std::max(foe.life - Roll(5, 9), 0);
    if (foe.life == 0) {
        monster.foe = 0;
        Fall(foe);
    }
}

void SampleGame::StandStill(Creature& monster)
{
    if (std::exchange(monster.doing, kStanding) != kStanding)
        Show(monster, RefreshNpc(monster));
}

std::optional<Spot> SampleGame::BiteSpot(const Dweller& monster, const Hero& foe) const
{
    const std::vector<NameRoom> players = PlayersLinesInAFight(monster, foe, foe.at);
    const std::vector<NameRoom> others = NamesAround(&monster, monster.mapId);
    // Of the places whose name meets no player's lines, the one whose name meets the least of the others', where it
    // stands now when that is one of the least.
    const auto covered = [&](Spot spot) -> std::optional<int64_t> {
        const NameRoom room = OverHead(monster, spot);
        if (MeetsAny(players, room))
            return std::nullopt;
        int64_t area = 0;
        for (const NameRoom& other : others)
            area += room.Shared(other);
        return area;
    };
    std::optional<Spot> best;
    int64_t leastCovered = INT64_MAX;
    for (const Spot step : kBitePlaces) {
        const Spot spot = OnMap(monster.mapId, foe.at.x + step.x, foe.at.y + step.y);
        if (const std::optional<int64_t> area = covered(spot); area && *area < leastCovered) {
            leastCovered = *area;
            best = spot;
        }
    }
    if (best && Distance(monster.at, foe.at) <= kBiteReach) {
        if (const std::optional<int64_t> area = covered(monster.at); area && *area <= leastCovered)
            return monster.at;
    }
    return best;
}

Spot SampleGame::StandOff(const Dweller& monster, const Hero& foe) const
{
    const std::vector<NameRoom> players = PlayersLinesInAFight(monster, foe, foe.at);
    const std::vector<NameRoom> others = NamesAround(&monster, monster.mapId);
    // Of those clear of the players, one where a foe who comes at it leaves the others behind, so that it can bite
    // him from a free place when he is there, and does not run on ahead of him; then one to which its name passes
    // clear of the players' lines on its way, but for those that it stands on now; then the one whose name meets the
    // least of the others' lines, the nearest of them.
    const NameRoom here = OverHead(monster, monster.at);
    std::optional<Spot> best;
    std::tuple<bool, bool, int64_t, int> leastCovered{true, true, INT64_MAX, INT_MAX};
    for (const int ring : kStandOffRings) {
        for (const Spot way : kAroundFromBelow) {
            const Spot spot =
                OnMap(monster.mapId, foe.at.x + way.x * ring / kAroundRadius, foe.at.y + way.y * ring / kAroundRadius);
            const NameRoom room = OverHead(monster, spot);
            if (MeetsAny(players, room))
                continue;
            const NameRoom passage = here.Joined(room);
            const bool bCrosses = std::ranges::any_of(
                players, [&](const NameRoom& lines) { return lines.Meets(passage) && !lines.Meets(here); });
            std::tuple<bool, bool, int64_t, int> covered{!BitesFreelyThere(monster, foe, spot), bCrosses, 0,
                                                         Distance(monster.at, spot)};
            for (const NameRoom& other : others)
                std::get<2>(covered) += room.Shared(other);
            if (covered < leastCovered) {
                leastCovered = covered;
                best = spot;
            }
        }
    }
    return best.value_or(monster.at);
}

bool SampleGame::BitesFreelyThere(const Dweller& monster, const Hero& foe, Spot there) const
{
    // He stops a stroke short of it, on his way from where he stands.
    const Spot arrival = Toward(there, foe.at, kStrokeReach);
    const std::vector<NameRoom> players = PlayersLinesInAFight(monster, foe, arrival);
    return std::ranges::any_of(kBitePlaces, [&](Spot step) {
        const NameRoom room = OverHead(monster, OnMap(monster.mapId, arrival.x + step.x, arrival.y + step.y));
        return !MeetsAny(players, room);
    });
}

std::vector<NameRoom> SampleGame::PlayersLinesInAFight(const Dweller& monster, const Hero& foe, Spot foeAt) const
{
    std::vector<NameRoom> players = PlayersLines(monster.mapId, true, &foe);
    players.push_back(OverHead(foe, foeAt).Grown(kPlayersMarginX, kPlayersMarginY));
    return players;
}

bool SampleGame::OnPlayersLines(const Dweller& monster) const
{
    const NameRoom here = OverHead(monster, monster.at);
    for (const std::deque<Hero>* pHeroes : {&m_Heroes, &m_Keepers}) {
        for (const Hero& hero : *pHeroes) {
            if (hero.send && hero.mapId == monster.mapId && hero.life > 0 && OverHead(hero, hero.at).Meets(here))
                return true;
        }
    }
    return false;
}

std::vector<NameRoom> SampleGame::PlayersLines(int mapId, bool bMargin, const Hero* pBut) const
{
    std::vector<NameRoom> rooms;
    for (const std::deque<Hero>* pHeroes : {&m_Heroes, &m_Keepers}) {
        for (const Hero& hero : *pHeroes) {
            if (&hero != pBut && hero.send && hero.mapId == mapId && hero.life > 0)
                rooms.push_back(bMargin ? LinesOf(hero).Grown(kPlayersMarginX, kPlayersMarginY) : LinesOf(hero));
        }
    }
    return rooms;
}

std::vector<NameRoom> SampleGame::NamesAround(const Dweller* pSelf, int mapId, bool bDrops) const
{
    std::vector<NameRoom> rooms;
    const auto add = [&](const Dweller& other) {
        if (&other != pSelf && other.mapId == mapId && other.life > 0)
            rooms.push_back(LinesOf(other));
    };
    for (const Creature& creature : m_Creatures)
        add(creature);
    for (const std::deque<Hero>* pHeroes : {&m_Heroes, &m_Keepers}) {
        for (const Hero& hero : *pHeroes) {
            if (hero.send)
                add(hero);
        }
    }
    for (const Follower& follower : m_Followers)
        add(follower);
    for (const Drop& drop : m_Drops) {
        if (bDrops && drop.mapId == mapId)
            rooms.push_back(OnGround(drop));
    }
    return rooms;
}

} // namespace testbed

// Summoned companions who keep beside their owners.
#include "testbed/server/SampleGame.h"

#include "testbed/server/SampleGameRules.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace testbed {
using namespace rules;
namespace {

/// A follower stands this far aside from its owner and this much nearer the eye: the two lines over its head, its
/// name and whose it is, some 300 pixels wide, then print below his name and his title, not into them.
constexpr Spot kFollowerBeside{120, 120};
/// Where the people who stand there would have those lines on theirs, it stands at the nearest place to that one, on
/// a grid of this step, where its lines and its figure keep clear of everyone's lines and of its owner, no further
/// from him than this: by the village's arrival, where the townsfolk stand close, some 250 pixels.
constexpr int kPlaceStep = 20;
constexpr int kFarthestPlace = 280;
/// It runs after him once his goal has moved on this far from its own.
constexpr int kFollowerSlack = 60;

} // namespace

void SampleGame::Summon(const Hero& hero)
{
    const std::vector<SampleCompanions::Summoned> summoned =
        hero.send ? m_Companions.SummonedOf(hero) : std::vector<SampleCompanions::Summoned>{};
    const auto isSummoned = [&](const Follower& follower) {
        return std::ranges::find(summoned, follower.companion.uid, &SampleCompanions::Summoned::uid) != summoned.end();
    };
    std::erase_if(m_Followers, [&](const Follower& follower) {
        if (follower.ownerId != hero.id || isSummoned(follower))
            return false;
        Show(follower, RemoveNpc(follower.id));
        return true;
    });
    for (const SampleCompanions::Summoned& companion : summoned) {
        if (std::ranges::any_of(m_Followers, [&](const Follower& follower) {
                return follower.ownerId == hero.id && follower.companion.uid == companion.uid;
            }))
            continue;
        Follower follower;
        static_cast<Actor&>(follower) = PlayerActor(++m_LastFollowerId, companion.name, hero.at, companion.bFemale);
        follower.kind = kPartnerKind;
        follower.level = companion.level;
        follower.life = companion.life;
        follower.maxLife = companion.maxLife;
        follower.walkSpeed = hero.walkSpeed;
        follower.runSpeed = hero.runSpeed;
        follower.mapId = hero.mapId;
        follower.ownerId = hero.id;
        follower.companion = companion;
        m_Followers.push_back(follower);
        Follower& placed = m_Followers.back();
        placed.at = placed.goal = BesideOwner(placed, hero, hero.at);
        for (const Hero& viewer : m_Heroes) {
            if (Sees(viewer, placed))
                ShowFollower(viewer, placed);
        }
    }
}

void SampleGame::Dismiss(const Hero& hero)
{
    std::erase_if(m_Followers, [&](const Follower& follower) {
        if (follower.ownerId != hero.id)
            return false;
        Show(follower, RemoveNpc(follower.id));
        return true;
    });
}

Spot SampleGame::BesideOwner(const Follower& follower, const Hero& owner, Spot ownerAt) const
{
    int place = 0;
    for (const Follower& each : m_Followers) {
        if (&each == &follower)
            break;
        place += each.ownerId == owner.id;
    }
    const Spot wanted =
        OnMap(owner.mapId, ownerAt.x + (place % 2 == 0 ? 1 : -1) * kFollowerBeside.x, ownerAt.y + kFollowerBeside.y);
    // The lines over the heads of those who stand on the map: beasts roam and players who walk pass by, and the
    // followers before this one have their places already.
    std::vector<NameRoom> taken;
    for (const Creature& npc : m_Creatures) {
        if (npc.mapId == owner.mapId && npc.kind == kTalkerKind)
            taken.push_back(OverHead(npc, npc.at));
    }
    for (const std::deque<Hero>* pHeroes : {&m_Heroes, &m_Keepers}) {
        for (const Hero& other : *pHeroes) {
            if (&other != &owner && other.send && other.mapId == owner.mapId && other.doing != kWalking &&
                other.doing != kRunning)
                taken.push_back(OverHead(other, other.at));
        }
    }
    for (const Follower& each : m_Followers) {
        if (&each == &follower)
            break;
        const auto eachOwner = std::ranges::find(m_Heroes, each.ownerId, &Hero::id);
        if (each.mapId == owner.mapId && eachOwner != m_Heroes.end())
            taken.push_back(FollowerOverHead(each, eachOwner->name, each.companion.star, each.goal));
    }
    const NameRoom ownerLines = OverHead(owner, ownerAt);
    const NameRoom ownerFigure = PlayerFigure(ownerAt);
    const auto free = [&](Spot at) {
        const NameRoom lines = FollowerOverHead(follower, owner.name, follower.companion.star, at);
        const NameRoom figure = PlayerFigure(at);
        return !MeetsAny(taken, lines) && !MeetsAny(taken, figure) && !lines.Meets(ownerLines) &&
               !figure.Meets(ownerLines) && !figure.Meets(ownerFigure);
    };
    if (free(wanted))
        return wanted;
    std::vector<Spot> places;
    for (int dy = -kFarthestPlace; dy <= kFarthestPlace; dy += kPlaceStep) {
        for (int dx = -kFarthestPlace; dx <= kFarthestPlace; dx += kPlaceStep) {
            if (dx * dx + dy * dy <= kFarthestPlace * kFarthestPlace)
                places.push_back(OnMap(owner.mapId, ownerAt.x + dx, ownerAt.y + dy));
        }
    }
    std::ranges::stable_sort(places, {}, [&](Spot at) { return Distance(at, wanted); });
    const auto found = std::ranges::find_if(places, free);
    return found == places.end() ? wanted : *found;
}

void SampleGame::Lead(Follower& follower, const Hero& owner)
{
    if (follower.mapId != owner.mapId) {
        Show(follower, RemoveNpc(follower.id));
        follower.mapId = owner.mapId;
        follower.at = follower.goal = BesideOwner(follower, owner, owner.at);
        follower.doing = kStanding;
        for (const Hero& viewer : m_Heroes) {
            if (Sees(viewer, follower))
                ShowFollower(viewer, follower);
        }
        return;
    }
    follower.Step();
    // Beside where the owner goes, or where he stands once he has stopped.
    const bool bOwnerMoves = owner.doing == kWalking || owner.doing == kRunning;
    const Spot place = BesideOwner(follower, owner, bOwnerMoves ? owner.goal : owner.at);
    if (Distance(follower.goal, place) > kFollowerSlack)
        Move(follower, kRunning, place);
}

void SampleGame::ShowFollower(const Hero& viewer, const Follower& follower) const
{
    viewer.send(ShowNpc(follower));
    viewer.send(SampleCompanions::LookMessage(follower.companion, follower.id, follower.ownerId));
}

} // namespace testbed

// Summoned companions who keep beside their owners.
#include "testbed/server/SampleGame.h"

#include "testbed/server/SampleGameRules.h"

namespace testbed {
using namespace rules;
namespace {

/// A follower stands this far aside from its owner and this much nearer the eye: the two lines over its head, its
/// name and whose it is, some 300 pixels wide, then print below his name and his title, not into them.
constexpr Spot kFollowerBeside{120, 120};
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
    return OnMap(owner.mapId, ownerAt.x + (place % 2 == 0 ? 1 : -1) * kFollowerBeside.x, ownerAt.y + kFollowerBeside.y);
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

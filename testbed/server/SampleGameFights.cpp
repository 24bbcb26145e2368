// Blows, falls and what the fallen leave: the players' skills on the beasts, and the beasts' bites on them.
#include "testbed/server/SampleGame.h"

#include "net/protocol/CommandRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "testbed/server/SampleBag.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleGameRules.h"

#include <numbers>

namespace testbed {
using namespace rules;
namespace {

constexpr uint32_t kWindUp = 10;
constexpr uint32_t kHurtTime = 6;
constexpr uint32_t kReturnDelay = 8 * kSecond;
constexpr uint32_t kDropLifetime = 60 * kSecond;
constexpr int kMissileSpeed = 20;
constexpr int kDropSpread = 60;
/// Two drops this near in both directions would write their names on each other: a name is up to some 200 pixels wide
/// ("Nanh Heo Rừng") and a line high, which is 60 pixels of the map's depth.
constexpr int kNameClearX = 210;
constexpr int kNameClearY = 64;
constexpr int kExpPerKill = 30;
/// What each team mate on the killer's map earns besides.
constexpr int kMateExpPerKill = 15;
constexpr int kMaxLevel = 99;
constexpr int kMaxPotions = 50;
constexpr int kAttributePointsPerLevel = 5;
constexpr int kSkillPointsPerLevel = 1;

struct SkillRule {
    int id;
    int reach;
    int halfAngle; ///< degrees to either side of the aim
    int damage;
    int mana;
};

constexpr SkillRule kSkillRules[] = {
    {kPunch, 70, 40, 10, 0},      {kSwordStroke, kStrokeReach, 40, 18, 0},
    {kDartThrow, 320, 10, 12, 0}, {kFireBall, 400, 12, 26, 4},
    {kIceDarts, 360, 35, 18, 6},  {kSparkRing, 200, 180, 30, 10},
};

bool Reaches(const SkillRule& skill, Spot from, Spot aim, Spot victim)
{
    constexpr int kBodyRadius = 40;
    const double turn = std::atan2(aim.y - from.y, aim.x - from.x) - std::atan2(victim.y - from.y, victim.x - from.x);
    const double degrees = std::abs(std::remainder(turn * 180 / std::numbers::pi, 360));
    const int distance = Distance(from, victim);
    return distance <= skill.reach + kBodyRadius && (distance <= kBodyRadius || degrees <= skill.halfAngle);
}

} // namespace

void SampleGame::Cast(Hero& hero, const NPC_SKILL_COMMAND& command)
{
    const auto skill = std::ranges::find(kSkillRules, int{command.nSkillID}, &SkillRule::id);
    const bool bAtTarget = command.nMpsX == -1;
    const Creature* target = bAtTarget ? FindCreature(hero.mapId, command.nMpsY) : nullptr;
    if (skill == std::end(kSkillRules) || (bAtTarget && !target) || m_Now < hero.busyUntil || hero.mana < skill->mana)
        return;

    // A client casts only from within reach of the target as it shows it, and knows better than we do where its player
    // stands: he stops where we last had him on his way, and the blow goes from within reach. Moving him to the reach
    // of where we have the target would put him wherever the client showed it, and the beasts would choose their
    // places by a player who is not there.
    const Spot from = target ? Toward(target->at, hero.at, skill->reach) : hero.at;
    hero.doing = kStanding;
    hero.busyUntil = m_Now + kWindUp;
    hero.mana -= skill->mana;
    hero.SendVitals();
    Show(hero, RecordBytes(NPC_SKILL_SYNC{s2c_skillcast, hero.id, skill->id, 1, command.nMpsX, command.nMpsY}));

    const Spot aim = target ? target->at : OnMap(hero.mapId, command.nMpsX, command.nMpsY);
    for (Creature& victim : m_Creatures) {
        if (victim.kind != kMonsterKind || victim.mapId != hero.mapId || !Reaches(*skill, from, aim, victim.at))
            continue;
        const auto flight = static_cast<uint32_t>(Distance(from, victim.at) / kMissileSpeed);
        m_Blows.push_back({m_Now + kWindUp + flight, &hero, &victim, skill->damage + Roll(0, 6)});
        // It turns on him as he raises the blow, and is on its way to its place beside him when the blow lands.
        if (victim.life > 0 && victim.foe == 0) {
            victim.foe = hero.id;
            victim.busyUntil = m_Now;
        }
    }
}

void SampleGame::Land(const Blow& blow)
{
    Creature& monster = *blow.pVictim;
    if (monster.life == 0 || !blow.pHero->send)
        return;
    if (monster.life <= blow.damage)
        return Kill(monster, *blow.pHero);
    monster.life -= blow.damage;
    // A beast that runs to its place beside the one who strikes it takes the blow without a stop, or each blow would
    // hold it where its name lies on his lines.
    const bool bOnItsWay = monster.doing == kRunning && monster.foe == blow.pHero->id;
    const bool bNewFoe = std::exchange(monster.foe, blow.pHero->id) == 0;
    if (!bOnItsWay) {
        // It starts nothing new until its flinch is over, a resting one no later: a client takes no command for a
        // beast while it shows it flinching, and would show one that set off meanwhile standing where it was struck
        // until it is told again.
        monster.doing = kFlinching;
        monster.busyUntil = bNewFoe ? m_Now + kHurtTime : std::max(monster.busyUntil, m_Now + kHurtTime);
    }
    Show(monster, RefreshNpc(monster));
    if (!bOnItsWay)
        Show(monster, HurtNpc(monster, kHurtTime));
}

void SampleGame::Kill(Creature& monster, Hero& killer)
{
    monster.life = 0;
    monster.foe = 0;
    monster.doing = kDying;
    monster.busyUntil = m_Now + kReturnDelay;
    Show(monster, KillNpc(monster.id));

    // The money falls on the killer's side, within reach of a pick, and the potion (a boar's tusk) one line of names
    // below it and aside, so that their names do not run into each other and a tap on the one does not take the
    // other. Nothing falls beyond the fallen, where the name over the head of a killer who struck from below would lie
    // on it.
    const Spot near = Toward(monster.at, killer.at, kDropSpread);
    const bool bBoar = monster.setting == kBoar;
    for (const int money : {Roll(5, 25), 0}) {
        Drop drop{++m_LastDropId, monster.mapId, {}, money, m_Now + kDropLifetime, money == 0 && bBoar};
        drop.at = FreeDropSpot(drop, money > 0 ? near : Spot{near.x + kDropSpread, near.y + kNameClearY});
        m_Drops.push_back(drop);
        TellMap(monster.mapId, m_Drops.back().Description());
    }

    Reward(killer, kExpPerKill);
    // The team mates who hunt on the same map have a share of every kill.
    for (const uint32_t mateId : m_Teams.TeamOf(killer.id)) {
        Hero* pMate = mateId != killer.id ? OnlinePlayer(mateId) : nullptr;
        if (pMate && pMate->mapId == killer.mapId)
            Reward(*pMate, kMateExpPerKill);
    }
    if (monster.mapId == kForest.id) {
        ++killer.kills;
        Hero::BattleRecord& record = killer.battle;
        const int points = BattlePoints(monster);
        record.points += points;
        record.streakPoints += points;
        record.bestStreak = std::max(record.bestStreak, ++record.streak);
        SendKillCount(killer);
        // The ranking changes for everyone there.
        for (const Hero& each : m_Heroes) {
            if (each.send && each.mapId == kForest.id)
                TellBattle(each);
        }
    }
    m_Errands.Killed(killer, monster.mapId, static_cast<SampleNpc>(monster.setting));
}

void SampleGame::Wound(std::string_view name, int damage)
{
    const auto hero = std::ranges::find(m_Heroes, name, &Actor::name);
    if (hero == m_Heroes.end() || hero->life == 0)
        return;
    hero->life = std::max(hero->life - damage, 0);
    if (hero->life == 0)
        Fall(*hero);
    else
        hero->SendVitals();
}

void SampleGame::Weaken(int mapId, SampleNpc kind, int life)
{
    for (Creature& monster : m_Creatures) {
        if (monster.mapId != mapId || monster.setting != kind || monster.boss != 0)
            continue;
        monster.maxLife = life;
        monster.life = std::min(monster.life, life);
    }
}

void SampleGame::FellAt(Hero& killer, SampleNpc kind, Spot at)
{
    const auto beast = std::ranges::find_if(m_Creatures, [&](const Creature& monster) {
        return monster.mapId == killer.mapId && monster.setting == kind && monster.life > 0;
    });
    if (beast == m_Creatures.end())
        return;
    beast->at = at;
    Kill(*beast, killer);
}

void SampleGame::Fall(Hero& hero)
{
    if (hero.mapId == kForest.id) {
        ++hero.battle.deaths;
        hero.battle.streak = hero.battle.streakPoints = 0;
    }
    hero.doing = kDying;
    Show(hero, KillNpc(hero.id));
    hero.SendVitals();
}

void SampleGame::Revive(Hero& hero)
{
    if (hero.life > 0)
        return;
    hero.life = hero.maxLife;
    hero.doing = kStanding;
    hero.fighting = FightsOn(hero.mapId);
    Show(hero, RecordBytes(NPC_REVIVE_SYNC{.ID = hero.id, .Type = 1}));
    hero.SendVitals();
    // The wounded box's one answer is the way back to town: whoever fell where fights go on heals in the village,
    // away from the beasts that felled him.
    if (hero.fighting)
        ChangeMap(hero, kVillage.id);
}

void SampleGame::Reward(Hero& hero, int experience)
{
    hero.Earn(experience);
    bool bRose = false;
    // What goes beyond a level counts toward the next.
    while (hero.level < kMaxLevel && hero.exp >= Hero::kExpPerLevel * hero.level) {
        hero.exp -= Hero::kExpPerLevel * hero.level;
        ++hero.level;
        hero.attributePoints += kAttributePointsPerLevel;
        hero.skillPoints += kSkillPointsPerLevel;
        bRose = true;
        // The points are the totals to spend, which the client announces as gains.
        hero.send(RecordBytes(PLAYER_LEVEL_UP_SYNC{.m_btLevel = static_cast<uint8_t>(hero.level),
                                                   .m_nAttributePoint = hero.attributePoints,
                                                   .m_nSkillPoint = hero.skillPoints,
                                                   .m_nNextExp = Hero::kExpPerLevel * hero.level}));
    }
    // The last level has no next one to fill.
    if (hero.level == kMaxLevel)
        hero.exp = std::min(hero.exp, Hero::kExpPerLevel * hero.level);
    if (bRose)
        UpdateRanks();
    hero.SendExperience();
}

void SampleGame::TellBattle(const Hero& hero) const
{
    std::vector<const Hero*> ranking;
    int fighters = 0;
    for (const Hero& each : m_Heroes) {
        fighters += each.send && each.mapId == kForest.id;
        if (each.battle.points > 0)
            ranking.push_back(&each);
    }
    std::ranges::stable_sort(ranking, std::greater{}, [](const Hero* pHero) { return pHero->battle.points; });
    SendBattleNews(hero, fighters, ranking, m_Now, m_Guild.PlayerRow(hero.name) ? kGuildName : std::string());
}

void SampleGame::PickUp(Hero& hero, int dropId)
{
    const auto drop = std::ranges::find(m_Drops, dropId, &Drop::id);
    if (drop == m_Drops.end() || drop->mapId != hero.mapId)
        return;
    if (drop->money > 0) {
        hero.money += drop->money;
        hero.SendPurse();
    } else if (drop->bTusk) {
        // Onto a stack of tusks in the bag that has room, else into a free cell; a full bag leaves the tusk where it
        // lies.
        const auto stack = std::ranges::find_if(hero.things, [](const Possession& thing) {
            return thing.place == pos_equiproom && thing.type.genre == kBoarTusk.genre &&
                   thing.type.detail == kBoarTusk.detail && thing.count < kBoarTuskStack;
        });
        if (stack != hero.things.end()) {
            ++stack->count;
            hero.SendThing(*stack);
        } else {
            const auto cell = FreeBagCell(hero, kBoarTusk);
            if (!cell)
                return;
            const Possession tusk{.id = hero.FreshThingId(m_LastTuskId),
                                  .type = kBoarTusk,
                                  .place = pos_equiproom,
                                  .x = cell->x,
                                  .y = cell->y};
            hero.things.push_back(tusk);
            hero.SendThing(tusk);
        }
    } else {
        hero.AddPotion(kMaxPotions);
    }
    TellMap(hero.mapId, RecordBytes(OBJ_SYNC_REMOVE{.m_nID = dropId, .m_btSoundFlag = 1}));
    m_Drops.erase(drop);
}

Spot SampleGame::FreeDropSpot(Drop drop, Spot wanted) const
{
    const std::vector<NameRoom> others = NamesAround(nullptr, drop.mapId, false);
    // A tap on a thing that also picks a person walks to the person and talks, and the thing stays where it lies.
    std::vector<NameRoom> people;
    for (const Creature& person : m_Creatures) {
        if (person.mapId == drop.mapId && person.kind == kTalkerKind)
            people.push_back(PersonTapRoom(person.at));
    }
    const auto crowded = [&](Spot at) {
        drop.at = at;
        const NameRoom room = OnGround(drop);
        if (MeetsAny(people, DropTapRoom(at)))
            return true;
        return std::ranges::any_of(m_Drops,
                                   [&](const Drop& other) {
                                       return other.mapId == drop.mapId && std::abs(other.at.x - at.x) < kNameClearX &&
                                              std::abs(other.at.y - at.y) < kNameClearY;
                                   }) ||
               std::ranges::any_of(others, [&](const NameRoom& other) { return other.Meets(room); });
    };
    // Drops that still lie where the fights go on, the nearest free place first: a row above or below before a
    // column aside, as rows are the closer.
    std::vector<Spot> places;
    for (int column = -2; column <= 2; ++column) {
        for (int row = -4; row <= 4; ++row)
            places.push_back({wanted.x + column * kNameClearX, wanted.y + row * kNameClearY});
    }
    std::ranges::stable_sort(places, {}, [&](Spot at) { return Distance(at, wanted); });
    const auto free = std::ranges::find_if_not(places, crowded);
    return free == places.end() ? wanted : *free;
}

} // namespace testbed

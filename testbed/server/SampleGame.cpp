#include "testbed/server/SampleGame.h"

#include "base/text/FixedField.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBattle.h"

#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/npc/NpcDefs.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/PlayerStateRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/ShellRecords.h"
#include "net/protocol/TeamSyncRecords.h"
#include "testbed/server/HeroNames.h"
#include "testbed/server/SampleBag.h"
#include "testbed/server/SampleNotices.h"

#include <array>
#include <climits>
#include <numbers>
#include <tuple>

namespace testbed {
namespace {

// Times are ticks, lengths map pixels.
constexpr uint32_t kSecond = 18;
constexpr uint32_t kRefreshPeriod = 9;
constexpr uint32_t kWindUp = 10;
constexpr uint32_t kHurtTime = 6;
constexpr uint32_t kReturnDelay = 8 * kSecond;
constexpr uint32_t kDropLifetime = 60 * kSecond;
/// How often the characters' files catch up with the game: a testbed that is killed loses no more.
constexpr uint32_t kKeepingPeriod = 2 * kSecond;
/// The kind of the two-number requests of the guild window's pages.
constexpr uint8_t kGuildWord = 7;
/// The client answers the end of the entry at once, and then opens the game's windows over its next frames; the
/// battle's panel that news brings before then is hidden again as they open.
constexpr uint32_t kWindowsSettle = kSecond;
constexpr int kMissileSpeed = 20;
constexpr int kDropSpread = 60;
/// Two drops this near in both directions would write their names on each other: a name is up to some 200 pixels wide
/// ("Nanh Heo Rừng") and a line high, which is 60 pixels of the map's depth.
constexpr int kNameClearX = 210;
constexpr int kNameClearY = 64;
/// Heroes who arrive together stand this far apart, eleven cells across or three down, so that their names print clear
/// of each other: the create window takes names of up to 16 letters, which at the names' size are up to 21 pixels
/// wide ("ẵ"), 336 in all, whatever the size of the window; and a name with a title over it is two lines high, 48
/// pixels of the screen, which shows the map's depth at half size.
constexpr int kArrivalClearX = 352;
constexpr int kArrivalClearY = 96;
constexpr int kBiteReach = 70;
/// How near a player comes to strike a beast with his sword.
constexpr int kStrokeReach = 90;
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
/// A follower stands this far aside from its owner and this much nearer the eye: the two lines over its head, its
/// name and whose it is, some 300 pixels wide, then print below his name and his title, not into them.
constexpr Spot kFollowerBeside{120, 120};
/// It runs after him once his goal has moved on this far from its own.
constexpr int kFollowerSlack = 60;
constexpr int kLeash = 600;
constexpr int kHeroLife = Hero::kMaxLife;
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

/// A client holds the region that its player is in, and the eight around it.
bool Sees(const Hero& hero, const Dweller& actor)
{
    return hero.send && hero.mapId == actor.mapId && std::abs(hero.at.x / 512 - actor.at.x / 512) <= 1 &&
           std::abs(hero.at.y / 1024 - actor.at.y / 1024) <= 1;
}

Spot OnMap(int mapId, int x, int y)
{
    const MapArea area = AreaOf(mapId);
    return {std::clamp(x, area.firstRegionX * 512, (area.firstRegionX + kRegionColumns) * 512 - 1),
            std::clamp(y, area.firstRegionY * 1024, (area.firstRegionY + kRegionRows) * 1024 - 1)};
}

Actor Template(SampleNpc npc)
{
    const auto monster = [npc](std::string_view name, uint8_t series, int life, uint8_t walkSpeed, uint8_t runSpeed) {
        return Actor{.setting = npc,
                     .name = std::string(name),
                     .level = 1,
                     .series = series,
                     .life = life,
                     .maxLife = life,
                     .walkSpeed = walkSpeed,
                     .runSpeed = runSpeed};
    };
    const auto talker = [npc](std::string_view name) {
        return Actor{.setting = npc, .name = std::string(name), .kind = kTalkerKind, .camp = kEventCamp};
    };
    switch (npc) {
    case kBoar: return monster("Heo Rừng"_tcvn, series_earth, 70, 4, 12);
    case kWolf: return monster("Sói Xám"_tcvn, series_wood, 110, 5, 11);
    case kElder: return talker("Trưởng Làng"_tcvn);
    case kGuardian: return talker("Tượng Đá"_tcvn);
    case kShopkeeper: return talker(kShopkeeperName);
    case kPotionSeller: return talker(kPotionSellerName);
    case kGrocer: return talker(kGrocerName);
    case kCarter: return talker(kCarterName);
    case kErrandGiver: return talker(kErrandGiverName);
    case kSmith: return talker(kSmithName);
    case kGoldsmith: return talker(kGoldsmithName);
    case kTailor: return talker(kTailorName);
    case kSchoolMaster: return talker(kSchoolMasterName);
    }
    return talker("Tượng Đá"_tcvn);
}

/// Whether the message was the player's choice of his own picture.
bool ChoosePortrait(Hero& hero, ByteSpan message)
{
    if (message[0] != c2s_setsomestatus)
        return false;
    const auto status = ByteReader(message).ReadPadded<SET_SOME_STATUS_COMMAND>();
    if (status.Style != STATUS_CHANGE_AVATAR)
        return false;
    hero.portrait = status.uSet;
    return true;
}

/// The lines over the actor's head, and the room that they take on his way when he moves.
NameRoom LinesOf(const Dweller& actor)
{
    const NameRoom here = OverHead(actor, actor.at);
    const bool bMoves = actor.doing == kWalking || actor.doing == kRunning;
    return bMoves ? here.Joined(OverHead(actor, actor.goal)) : here;
}

} // namespace

SampleGame::SampleGame()
{
    // Towns are places of peace, so all monsters live in the forest.
    Populate(kVillage.id);
    Populate(kForest.id);
    PopulateCity();
}

void SampleGame::PopulateCity()
{
    // The city's dwellers have ids of their own, so that those of the other maps and of the players stay as they were.
    uint32_t lastId = kCityIds;
    for (const Actor& townsman : SampleErrands::CityFolk()) {
        Creature creature{{Template(static_cast<SampleNpc>(townsman.setting)), kCity.id}, townsman.at};
        creature.name = townsman.name;
        creature.id = ++lastId;
        creature.at = townsman.at;
        m_Creatures.push_back(creature);
    }
    const auto openStall = [&](const std::string& name, Spot at, std::string_view sign, uint32_t tuskId, int price) {
        Hero& keeper = m_Keepers.emplace_back(Hero{{PlayerActor(++lastId, name, at), kCity.id}});
        keeper.level = 10;
        keeper.life = keeper.maxLife = kHeroLife;
        keeper.look.armor = kArmourStyle;
        keeper.things = {{.id = tuskId, .type = kErrandItem}};
        keeper.send = [](ByteSpan) {};
        m_Trading.OpenStall(keeper, sign, {{tuskId, price}});
    };
    openStall(kStallKeeperName, kTuskStallSpot, "Hàng rừng"_tcvn, 900, kStallTuskPrice);
    openStall(kDearStallKeeperName, kDearStallSpot, "Hàng quý"_tcvn, 901, kDearTuskPrice);
}

void SampleGame::Populate(int mapId)
{
    const auto add = [&](SampleNpc npc, Spot home, const char* bossName = nullptr) {
        Creature creature{{Template(npc), mapId}, home};
        if (bossName) {
            constexpr int kBossLife = 900;
            creature.name = bossName;
            creature.life = creature.maxLife = kBossLife;
            creature.boss = bosstype_gold;
        }
        creature.id = ++m_LastId;
        creature.at = home;
        m_Creatures.push_back(creature);
    };
    add(kElder, kElderSpot);
    add(kGuardian, kGuardianSpot);
    if (mapId == kVillage.id) {
        add(kShopkeeper, kShopkeeperSpot);
        for (const Actor& townsman : SampleErrands::Townsfolk())
            add(static_cast<SampleNpc>(townsman.setting), townsman.at);
        add(kSmith, kSmithSpot);
        add(kGoldsmith, kGoldsmithSpot);
        add(kTailor, kTailorSpot);
        add(kSchoolMaster, kSchoolMasterSpot);
    }
    if (mapId != kForest.id)
        return;
    for (const Spot home : kWolfHomes)
        add(kWolf, home);
    add(kWolf, kBossSpot, "Sói Chúa"_tcvn);
    // The nearest to the arrival first; the others lie far enough aside that a shot at it from there leaves them be.
    for (const Spot home : kBoarHomes)
        add(kBoar, home);
}

int SampleGame::Roll(int least, int most)
{
    return least + static_cast<int>(m_Dice() % (most - least + 1));
}

Creature* SampleGame::FindCreature(int mapId, uint32_t id)
{
    const auto found = std::ranges::find(m_Creatures, id, &Actor::id);
    return found != m_Creatures.end() && found->mapId == mapId && found->life > 0 ? &*found : nullptr;
}

Hero* SampleGame::FindPlayer(int mapId, uint32_t id)
{
    Hero* pFound = FindOnline(id);
    return pFound && pFound->mapId == mapId ? pFound : nullptr;
}

Hero* SampleGame::FindOnline(uint32_t id)
{
    if (Hero* pPlayer = OnlinePlayer(id))
        return pPlayer;
    const auto keeper = std::ranges::find(m_Keepers, id, &Actor::id);
    return keeper != m_Keepers.end() ? &*keeper : nullptr;
}

Hero* SampleGame::OnlinePlayer(uint32_t id)
{
    const auto found = std::ranges::find(m_Heroes, id, &Actor::id);
    return found != m_Heroes.end() && found->send ? &*found : nullptr;
}

uint32_t SampleGame::ElderOf(int mapId) const
{
    const auto elder = std::ranges::find_if(m_Creatures, [&](const Creature& npc) {
        return npc.setting == kElder && npc.mapId == mapId && npc.name == m_Creatures.front().name;
    });
    return elder != m_Creatures.end() ? elder->id : 0;
}

const Hero* SampleGame::FindHero(std::string_view name) const
{
    const auto found = std::ranges::find_if(m_Heroes, [&](const Hero& each) { return SameName(each.name, name); });
    return found != m_Heroes.end() ? &*found : nullptr;
}

void SampleGame::Show(const Dweller& actor, ByteSpan message)
{
    for (const Hero& hero : m_Heroes) {
        if (Sees(hero, actor))
            hero.send(message);
    }
}

void SampleGame::TellMap(int mapId, ByteSpan message)
{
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

// ---- Coming and going

Hero& SampleGame::Join(const KRoleChiefInfo& role, Outlet outlet)
{
    auto hero = std::ranges::find(m_Heroes, role.Name, &Actor::name);
    if (hero == m_Heroes.end() || hero->bForgotten) {
        // A new role starts where it was born; a birthplace that is no map of the sample, in the village.
        const int mapId = role.NativePlaceId == kForest.id ? kForest.id : kVillage.id;
        Hero born{{PlayerActor(hero == m_Heroes.end() ? ++m_LastId : hero->id, role.Name), mapId}};
        if (hero == m_Heroes.end())
            hero = m_Heroes.insert(m_Heroes.end(), std::move(born));
        else
            *hero = std::move(born);
        hero->level = 1;
        hero->life = hero->maxLife = kHeroLife;
        hero->at = FreeArrival(*hero, mapId);
        static_assert(kElements == series_num);
        // It wears its element's robe, as the new-character window showed it, and the status window holds it.
        hero->look.armor = kFirstElementRobe + role.Attribute % series_num;
        hero->things = Hero::StartingThings(role.Attribute % series_num);
    }
    hero->setting = role.Gender ? kFemaleBody : kMaleBody;
    hero->series = role.Attribute % series_num;
    hero->at = OnMap(hero->mapId, hero->at.x, hero->at.y);
    hero->doing = kStanding;
    hero->fighting = FightsOn(hero->mapId);
    hero->send = std::move(outlet);
    // News held for an earlier entry would reach this one before its windows open.
    hero->battleNewsAt = 0;
    UpdateRanks(&*hero);
    hero->SendEntry();
    m_Trading.Enter(*hero);
    m_Guild.Welcome(*hero);
    m_Post.Welcome(*hero);
    ShowMap(*hero);
    Summon(*hero);
    if (hero->mapId == kCity.id)
        m_Errands.Arrive(*hero);
    // His friends and he hear of one another once his client has come into the game and made its windows: its
    // friends window, which takes the list, comes a few frames after the client says that it is in.
    hero->bFriendsDue = true;
    hero->friendsAt = 0;
    m_Guide.Enter(*hero, GuideFacts(*hero));
    return *hero;
}

void SampleGame::Forget(std::string_view name)
{
    Hero* pHero = FindHero(name);
    if (!pHero || pHero->send)
        return;
    pHero->bForgotten = true;
    m_Post.Forget(name);
    m_Guild.Forget(name);
    m_Chat.ForgetFriends(name);
    m_Trading.RestoreGifts(*pHero, {});
    m_Games.Restore(pHero->name, {});
    m_Written.erase(pHero->name);
    if (!m_KeptIn.empty())
        host::RemoveFile(m_KeptIn / HeroFileName(name));
}

void SampleGame::UpdateRanks(const Hero* pSkipped)
{
    for (Hero& hero : m_Heroes) {
        const int nPlace = SampleRanks::PlaceOf(hero, m_Heroes);
        if (std::exchange(hero.worldRank, nPlace) != nPlace && hero.send && &hero != pSkipped)
            hero.SendFigures();
    }
}

void SampleGame::Leave(Hero& hero)
{
    m_Trading.Leave(hero);
    m_Errands.Leave(hero);
    m_Guide.Leave(hero);
    m_Crafting.Leave(hero);
    m_AskedToTrain.erase(hero.id);
    m_Smithy.Leave(hero);
    m_Teams.Leave(hero);
    m_Guild.Leave(hero);
    // He comes back where he was going, which the client found a way to; the server's straight line may cross a
    // house.
    if (hero.doing == kWalking || hero.doing == kRunning)
        hero.at = hero.goal;
    hero.doing = kStanding;
    Dismiss(hero);
    hero.send = nullptr;
    hero.bFriendsDue = false;
    hero.friendsAt = 0;
    Keep(hero);
    Show(hero, RemoveNpc(hero.id));
    m_Chat.Online({hero.name, nullptr}, Speakers(), false);
}

void SampleGame::GainLevel(Hero& hero)
{
    // Just what the level still lacks, as the kills that earn it would bring it.
    Reward(hero, std::max(0, Hero::kExpPerLevel * hero.level - hero.exp));
}

void SampleGame::OnEnter(Session& session, const Visitor& visitor)
{
    // A role is played by its latest caller.
    std::erase_if(m_Players, [&](const auto& player) { return player.second->name == visitor.role.Name; });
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
    if (const auto player = m_Players.extract(&session))
        Leave(*player.mapped());
}

// ---- What players do

void SampleGame::Receive(Hero& hero, ByteSpan message)
{
    if (message.empty() || Chat(hero, message))
        return;
    if (hero.life == 0 && message[0] != c2s_playerrevive)
        return;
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
        if (btFlag < kModes)
            hero.send(RecordBytes(PK_NORMAL_FLAG_SYNC{.m_btFlag = btFlag}));
        return;
    }

    case c2s_sync_2dword:
        if (m_Games.Receive(hero, message))
            return;
        if (const auto word = ByteReader(message).ReadPadded<DWORD2_SYNC>(); word.Type == kGuildWord)
            return m_Guild.ReceiveWord(hero, word.dwVar, word.dwmVar);
        // Each looks at its own kind of request.
        Travel(hero, reader.ReadPadded<DWORD2_SYNC>());
        return HandleBelongings(hero, message);
    default:
        if (m_Games.Receive(hero, message) || m_Market.Receive(hero, message))
            return;
        if (m_Companions.Receive(hero, message))
            return Summon(hero);
        if (!m_Crafting.Receive(hero, message) && !UseEntrustToken(hero, message))
            HandleBelongings(hero, message);
        return;
    }
}

std::vector<SampleChat::Speaker> SampleGame::Speakers() const
{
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
    if (const Creature* creature = FindCreature(hero.mapId, id)) {
        hero.send(ShowNpc(*creature));
    } else if (const auto follower = std::ranges::find(m_Followers, id, &Actor::id);
               follower != m_Followers.end() && follower->mapId == hero.mapId) {
        ShowFollower(hero, *follower);
    } else if (const Hero* other = FindPlayer(hero.mapId, id)) {
        hero.send(ShowNpc(*other));
        hero.send(other->Looks());
        m_Guild.Introduce(hero, *other);
    } else {
        hero.send(RecordBytes(NPC_ID_SYNC{s2c_requestnpcfail, id}));
    }
}

void SampleGame::Move(Dweller& actor, ActorDoing pace, Spot goal)
{
    actor.doing = pace;
    actor.goal = goal;
    Show(actor, MoveNpc(actor.id, goal, pace == kRunning));
}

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

void SampleGame::Talk(Hero& hero, uint32_t id)
{
    const Creature* talker = FindCreature(hero.mapId, id);
    if (!talker || talker->kind != kTalkerKind)
        return;
    hero.speaker = talker->setting;
    if (talker->name == kShopkeeperName)
        return m_Trading.Ask(hero);
    // The errand givers speak in the plain dialogue, which the auto-play's errand runner answers.
    hero.speaker = 0;
    if (m_Errands.Talk(hero, *talker))
        return;
    hero.speaker = talker->setting;
    if (talker->name == kSmithName)
        return m_Crafting.Ask(hero);
    if (talker->name == kGoldsmithName)
        return m_Smithy.Ask(hero);
    if (talker->name == kTailorName)
        return m_Wardrobe.Ask(hero);
    if (talker->setting == kSchoolMaster)
        return m_School.Ask(hero);
    hero.bAnswerAwaited = talker->setting == kElder;
    if (!hero.bAnswerAwaited)
        m_Market.Ask(hero);
    else if (hero.mapId == kVillage.id)
        hero.SendQuestion("Ở Rừng Trúc, heo rừng ở bãi phía bắc,\nsói ở phía nam. Con muốn đi đâu?"_tcvn,
                          {"Đến Rừng Trúc"_tcvn, "Chơi trò chơi"_tcvn, "Xem cẩm nang"_tcvn});
    else
        hero.SendQuestion("Heo rừng ở bãi phía bắc,\nsói ở phía nam. Con về làng chưa?"_tcvn,
                          {"Về Làng Tre"_tcvn, "Ở lại rừng"_tcvn});
}

void SampleGame::AskToTrain(Hero& hero)
{
    // The hand-over ends the game at once and the client says nothing of it: the player hears first what will happen.
    // One whose day's hand-over is used hears of the token that gives another, of which the client's own answer to
    // the console speaks only as "an entrust item".
    const bool bTrainedToday = m_TrainedToday && m_TrainedToday(hero.name);
    if (bTrainedToday && hero.extraHandOvers == 0) {
        hero.SendQuestion("Hôm nay nhân vật này đã được ủy thác rồi.\nChủ Tiệm trong làng bán Lệnh Bài Ủy Thác;\n"
                          "dùng nó trong hành trang rồi thử lại\nđể được ủy thác thêm một lần."_tcvn,
                          {"Đã hiểu"_tcvn});
        return;
    }
    m_AskedToTrain.insert(hero.id);
    hero.SendQuestion(bTrainedToday
                          ? "Ủy thác: nhân vật được giao cho máy chủ\nủy thác cùng thiết lập tự động, và bạn\n"
                            "rời trò chơi, trở về màn chọn máy chủ.\nLần này dùng lượt của Lệnh Bài Ủy Thác."_tcvn
                          : "Ủy thác: nhân vật được giao cho máy chủ\nủy thác cùng thiết lập tự động, và bạn\n"
                            "rời trò chơi, trở về màn chọn máy chủ.\nMỗi nhân vật được ủy thác một lần mỗi ngày."_tcvn,
                      {"Bắt đầu ủy thác"_tcvn, "Để sau"_tcvn});
}

bool SampleGame::UseEntrustToken(Hero& hero, ByteSpan message)
{
    if (message.empty() || message[0] != c2s_playereatitem)
        return false;
    const auto use = ByteReader(message).ReadPadded<PLAYER_EAT_ITEM_COMMAND>();
    // The low bits of the kind tell a use (0) from a throw or a change of gear.
    constexpr int kUseBits = 3;
    const auto token = std::ranges::find_if(hero.things, [&](const Possession& thing) {
        return thing.place == pos_equiproom && use.m_btPlace == pos_equiproom && thing.x == use.m_btX &&
               thing.y == use.m_btY && thing.type.genre == kEntrustToken.genre &&
               thing.type.detail == kEntrustToken.detail && thing.type.particular == kEntrustToken.particular;
    });
    if (token == hero.things.end() || (use.m_nType & kUseBits) != 0)
        return false;
    hero.RemoveThing(token->id);
    ++hero.extraHandOvers;
    const bool bTrainedToday = m_TrainedToday && m_TrainedToday(hero.name);
    AnswerOnTop(hero, FormatText(notices::kHandOversLeft, hero.extraHandOvers + (bTrainedToday ? 0 : 1)));
    return true;
}

bool SampleGame::SpendExtraHandOver(std::string_view name)
{
    Hero* pHero = FindHero(name);
    if (!pHero || pHero->bForgotten || pHero->extraHandOvers == 0)
        return false;
    --pHero->extraHandOvers;
    return true;
}

void SampleGame::Answer(Hero& hero, int choice)
{
    if (m_AskedToTrain.erase(hero.id)) {
        // The client then hands the order itself to the offline-training console.
        if (choice == 0)
            hero.send(Message(PLAYER_SCRIPTACTION_SYNC{.m_bUIId = UI_TRAINOFF}, {}));
        return;
    }
    if (m_School.Answer(hero, choice) || m_Market.Answer(hero, choice) || m_Games.Answer(hero, choice) ||
        m_Trading.Answer(hero, choice) || m_Crafting.Answer(hero, choice) || m_Smithy.Answer(hero, choice) ||
        m_Wardrobe.Answer(hero, choice))
        return;
    // In the village the elder offers his games and keeps the handbook.
    constexpr int kPlayGames = 1;
    constexpr int kHandbook = 2;
    if (hero.bAnswerAwaited && hero.mapId == kVillage.id && choice == kPlayGames) {
        hero.bAnswerAwaited = false;
        m_Games.Ask(hero);
        return;
    }
    if (hero.bAnswerAwaited && hero.mapId == kVillage.id && choice == kHandbook) {
        hero.bAnswerAwaited = false;
        hero.send(Message(PLAYER_SCRIPTACTION_SYNC{.m_bUIId = UI_EBOOK_GOLD}, {}));
        return;
    }
    if (!std::exchange(hero.bAnswerAwaited, false) || choice != 0)
        return;
    ChangeMap(hero, hero.mapId == kVillage.id ? kForest.id : kVillage.id);
}

void SampleGame::Travel(Hero& hero, const DWORD2_SYNC& request)
{
    constexpr uint8_t kTravelToMap = 14;
    const auto mapId = static_cast<int>(request.dwVar);
    if (request.Type == kTravelToMap && mapId != hero.mapId &&
        (mapId == kVillage.id || mapId == kCity.id || mapId == kForest.id))
        ChangeMap(hero, mapId);
}

void SampleGame::ChangeMap(Hero& hero, int mapId)
{
    if (hero.mapId == kForest.id && mapId != kForest.id && LeaveBattlefield(hero, mapId))
        return;
    Show(hero, RemoveNpc(hero.id));
    hero.mapId = mapId;
    hero.at = FreeArrival(hero, mapId);
    hero.doing = kStanding;
    hero.fighting = FightsOn(mapId);
    hero.SendMapChange();
    hero.SendVitals();
    ShowMap(hero);
    for (Follower& follower : m_Followers) {
        if (follower.ownerId == hero.id)
            Lead(follower, hero);
    }
    if (mapId == kForest.id)
        TellBattle(hero);
    if (mapId == kCity.id)
        m_Errands.Arrive(hero);
}

bool SampleGame::LeaveBattlefield(Hero& hero, int mapId)
{
    const auto player = std::ranges::find(m_Players, &hero, [](const auto& each) { return each.second; });
    if (!m_SwitchServer || player == m_Players.end())
        return false;
    Show(hero, RemoveNpc(hero.id));
    hero.mapId = mapId;
    hero.at = FreeArrival(hero, mapId);
    // A walk on the battlefield ends here: as he leaves, a walker is put where he was going, which lies on the map
    // behind him, and the next map would take him in at the nearest corner of its ground.
    hero.doing = kStanding;
    hero.fighting = FightsOn(mapId);
    // Its entry on the next server tells its map.
    m_SwitchServer(*player->first);
    return true;
}

// ---- What time does

void SampleGame::OnTick()
{
    ++m_Now;
    if (m_Now % kKeepingPeriod == 0)
        KeepAll();
    for (const Blow& blow : m_Blows) {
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
        if (creature.kind == kMonsterKind)
            Live(creature);
        if (creature.life > 0 && m_Now % kRefreshPeriod == 0)
            Show(creature, RefreshNpc(creature));
    }
    for (std::deque<Hero>* pHeroes : {&m_Heroes, &m_Keepers}) {
        for (Hero& hero : *pHeroes) {
            if (hero.send)
                Live(hero);
        }
    }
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

SampleGuide::Facts SampleGame::GuideFacts(const Hero& hero) const
{
    const SampleErrands::Errand errand = m_Errands.ErrandOf(hero.id);
    return {.bInGuild = m_Guild.PlayerRow(hero.name).has_value(),
            .bErrandHeld = errand.bHeld,
            .bHunt = errand.bHunt,
            .kills = errand.kills};
}

void SampleGame::Entered(Hero& hero)
{
    if (std::exchange(hero.bFriendsDue, false))
        hero.friendsAt = m_Now + kWindowsSettle;
    if (hero.mapId == kForest.id)
        hero.battleNewsAt = m_Now + kWindowsSettle;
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
    if (hero.friendsAt != 0 && m_Now >= hero.friendsAt) {
        hero.friendsAt = 0;
        m_Chat.Online({hero.name, hero.send}, Speakers(), true);
        // The mail button shows that letters wait once the windows are there to show it.
        m_Post.Greet(hero);
        if (!std::exchange(hero.bNewsTold, true))
            SampleChat::Announce({hero.name, hero.send}, "Sói Chúa đã về Rừng Trúc. Ai đi săn hãy rủ tổ đội."_tcvn,
                                 "[Tin] ");
    }
    if (hero.battleNewsAt != 0 && m_Now >= hero.battleNewsAt) {
        hero.battleNewsAt = 0;
        if (hero.mapId == kForest.id)
            TellBattle(hero);
    }
    // The fallen lie until they ask to stand.
    if (m_Now % kRefreshPeriod != 0 || hero.life == 0)
        return;
    hero.life = std::min(hero.life + 1, hero.maxLife);
    hero.mana = std::min(hero.mana + 2, Hero::kMaxMana);
    Show(hero, RefreshNpc(hero));
    hero.send(hero.Looks());
    hero.SendVitals();
}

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

std::vector<NameRoom> SampleGame::PlayersLinesInAFight(const Dweller& monster, const Hero& foe, Spot foeAt) const
{
    std::vector<NameRoom> players = PlayersLines(monster.mapId, true, &foe);
    players.push_back(OverHead(foe, foeAt).Grown(kPlayersMarginX, kPlayersMarginY));
    return players;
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

void SampleGame::StandStill(Creature& monster)
{
    if (std::exchange(monster.doing, kStanding) != kStanding)
        Show(monster, RefreshNpc(monster));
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
    if (!bOnItsWay)
        monster.doing = kFlinching;
    if (std::exchange(monster.foe, blow.pHero->id) == 0)
        monster.busyUntil = m_Now + kHurtTime;
    Show(monster, RefreshNpc(monster));
    if (!bOnItsWay)
        Show(monster, HurtNpc(monster, kHurtTime));
}

Spot SampleGame::FreeArrival(const Hero& comer, int mapId) const
{
    const Spot arrival = AreaOf(mapId).arrival;
    const auto crowded = [&](Spot at) {
        return std::ranges::any_of(m_Heroes, [&](const Hero& other) {
            return &other != &comer && other.send && other.mapId == mapId &&
                   std::abs(other.at.x - at.x) < kArrivalClearX && std::abs(other.at.y - at.y) < kArrivalClearY;
        });
    };
    std::vector<Spot> places;
    for (int column = -1; column <= 1; ++column) {
        for (int row = -1; row <= 1; ++row)
            places.push_back({arrival.x + column * kArrivalClearX, arrival.y + row * kArrivalClearY});
    }
    std::ranges::stable_sort(places, {}, [&](Spot at) { return Distance(at, arrival); });
    const auto free = std::ranges::find_if_not(places, crowded);
    return free == places.end() ? arrival : *free;
}

Spot SampleGame::FreeDropSpot(Drop drop, Spot wanted) const
{
    const std::vector<NameRoom> others = NamesAround(nullptr, drop.mapId, false);
    const auto crowded = [&](Spot at) {
        drop.at = at;
        const NameRoom room = OnGround(drop);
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
    SendBattleNews(hero, fighters, ranking, m_Now);
}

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

} // namespace testbed

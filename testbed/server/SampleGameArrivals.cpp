// Coming into the game, going from map to map and leaving it.
#include "testbed/server/SampleGame.h"

#include "net/protocol/ShellRecords.h"
#include "testbed/server/SampleGameRules.h"

namespace testbed {
using namespace rules;
namespace {

/// The client answers the end of the entry at once, and then opens the game's windows over its next frames; the
/// battle's panel that news brings before then is hidden again as they open.
constexpr uint32_t kWindowsSettle = kSecond;
/// Heroes who arrive together stand this far apart, eleven cells across or three down, so that their names print clear
/// of each other: the create window takes names of up to 16 letters, which at the names' size are up to 21 pixels
/// wide ("ẵ"), 336 in all, whatever the size of the window; and a name with a title over it is two lines high, 48
/// pixels of the screen, which shows the map's depth at half size.
constexpr int kArrivalClearX = 352;
constexpr int kArrivalClearY = 96;

} // namespace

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

void SampleGame::Entered(Hero& hero)
{
    if (std::exchange(hero.bFriendsDue, false))
        hero.friendsAt = m_Now + kWindowsSettle;
    if (hero.mapId == kForest.id)
        hero.battleNewsAt = m_Now + kWindowsSettle;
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

} // namespace testbed

// Coming into the game, going from map to map and leaving it.
#include "testbed/server/SampleGame.h"

#include "net/protocol/ShellRecords.h"
#include "testbed/sample/SampleGround.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleGameRules.h"

#include <array>
#include <iterator>

namespace testbed {
using namespace rules;
namespace {

/// The client answers the end of the entry at once, and then opens the game's windows over its next frames; the
/// battle's panel that news brings before then is hidden again as they open.
constexpr uint32_t kWindowsSettle = kSecond;
/// Heroes who stand side by side stand this far apart, eleven cells across, so that their names print clear of each
/// other whatever they are: the create window takes names of up to 16 letters, which at the names' size are up to 21
/// pixels wide ("ẵ"), 336 in all, whatever the size of the window.
constexpr int kWidestName = 352;
/// How many rows and columns of places round the wanted one an arrival may be put at.
constexpr int kPlaceRings = 3;

/// What a player who stands there takes of the screen: his figure, and the lines over his head as wide as the widest
/// name, so that his does not meet another's however the two are spelt.
std::array<NameRoom, 2> TakenBy(const Hero& hero, Spot at)
{
    NameRoom lines = OverHead(hero, at);
    lines.left = std::min(lines.left, at.x - kWidestName / 2);
    lines.right = std::max(lines.right, at.x + kWidestName / 2);
    return {PlayerFigure(at), lines};
}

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
    // One who comes back stands at the free place nearest the one that he kept, which another may have taken.
    hero->at = FreePlace(*hero, hero->mapId, OnMap(hero->mapId, hero->at.x, hero->at.y));
    hero->doing = kStanding;
    hero->fighting = FightsOn(hero->mapId);
    hero->send = std::move(outlet);
    if (m_Switching.erase(hero->id) > 0)
        m_SwitchedIn.insert(hero->id);
    // News held for an earlier entry would reach this one before its windows open.
    hero->battleNewsAt = 0;
    UpdateRanks(&*hero);
    hero->SendEntry();
    m_Trading.Enter(*hero);
    m_Guild.Welcome(*hero);
    m_Post.Welcome(*hero);
    ShowMap(*hero);
    Summon(*hero);
    m_Errands.Enter(*hero);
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

void SampleGame::Greet(Hero& hero)
{
    // His client made its friends window anew on its way from the other server, where his friends knew him online
    // all along.
    if (m_SwitchedIn.erase(hero.id) > 0)
        m_Chat.SendFriends({hero.name, hero.send}, Speakers());
    else
        m_Chat.Online({hero.name, hero.send}, Speakers(), true);
    // The mail button shows that letters wait once the windows are there to show it.
    m_Post.Greet(hero);
    if (!std::exchange(hero.bNewsTold, true)) {
        SampleChat::Announce({hero.name, hero.send}, "Sói Chúa đã về Rừng Trúc. Ai đi săn hãy rủ tổ đội."_tcvn,
                             "[Tin] ");
        m_Trading.Greet(hero);
    }
    if (std::exchange(hero.bBackFromTraining, false))
        hero.send(SpokenWord("Ủy thác đã xong. Trong lúc bạn vắng mặt,\nnhân vật không luyện thêm gì: cấp, kinh\n"
                             "nghiệm và hành trang vẫn như lúc đi."_tcvn));
}

void SampleGame::Leave(Hero& hero)
{
    m_Trading.Leave(hero);
    m_Errands.Leave(hero);
    m_Guide.Leave(hero);
    m_Crafting.Leave(hero);
    m_AskedToTrain.erase(hero.id);
    m_Smithy.Leave(hero);
    m_Guild.Leave(hero);
    m_Games.Leave(hero);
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
    m_SwitchedIn.erase(hero.id);
    if (!m_Switching.contains(hero.id))
        Depart(hero);
}

void SampleGame::Depart(Hero& hero)
{
    m_Teams.Leave(hero);
    m_Chat.Online({hero.name, nullptr}, Speakers(), false);
}

void SampleGame::SettleSwitches()
{
    std::erase_if(m_Switching, [this](const auto& switching) {
        if (switching.second > m_Now)
            return false;
        if (const auto hero = std::ranges::find(m_Heroes, switching.first, &Actor::id);
            hero != m_Heroes.end() && !hero->send)
            Depart(*hero);
        return true;
    });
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
    // A role made anew under the name takes its id, and nothing of the errands of the one deleted.
    m_Errands.Restore(pHero->id, {});
    m_Companions.Forget(name);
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
    constexpr uint32_t kSwitchPatience = 30 * kSecond;
    m_Switching[hero.id] = m_Now + kSwitchPatience;
    m_SwitchServer(*player->first);
    return true;
}

Spot SampleGame::FreeArrival(const Hero& comer, int mapId) const
{
    return FreePlace(comer, mapId, AreaOf(mapId).arrival);
}

Spot SampleGame::FreePlace(const Hero& comer, int mapId, Spot wanted) const
{
    std::vector<NameRoom> taken;
    for (const std::deque<Hero>* pHeroes : {&m_Heroes, &m_Keepers}) {
        for (const Hero& other : *pHeroes) {
            if (&other != &comer && other.send && other.mapId == mapId)
                std::ranges::copy(TakenBy(other, other.at), std::back_inserter(taken));
        }
    }
    // And the townsfolk's names, which a newcomer reads to find whom to talk to. They are known, and so is the
    // comer's own name: his figure and his lines as they print keep off them.
    std::vector<NameRoom> townsfolk;
    for (const Creature& townsman : m_Creatures) {
        if (townsman.kind == kTalkerKind && townsman.mapId == mapId)
            townsfolk.push_back(OverHead(townsman, townsman.at));
    }
    const auto free = [&](Spot at) {
        const std::array<NameRoom, 2> own{PlayerFigure(at), OverHead(comer, at)};
        return std::ranges::none_of(TakenBy(comer, at), [&](const NameRoom& room) { return MeetsAny(taken, room); }) &&
               std::ranges::none_of(own, [&](const NameRoom& room) { return MeetsAny(townsfolk, room); });
    };
    // Rows as far apart as the lines over a player's head reach above his feet, so that the lines of one a row nearer
    // the eye end at the feet of the one behind him; and the rows between them half a name aside, where two who stand
    // one behind the other keep their names apart too. The nearest free place of these, the wanted one first.
    const int row = wanted.y - OverHead(comer, wanted).top;
    std::vector<Spot> places;
    for (int y = -kPlaceRings; y <= kPlaceRings; ++y) {
        const int shift = y % 2 != 0 ? kWidestName / 2 : 0;
        for (int x = -kPlaceRings; x <= kPlaceRings; ++x)
            places.push_back(OnMap(mapId, wanted.x + x * kWidestName + shift, wanted.y + y * row));
    }
    std::ranges::stable_sort(places, {}, [&](Spot at) { return Distance(at, wanted); });
    // The server knows no walls: it puts nobody but on the open ground of the map's roads, save where he stood.
    const auto open = [&](Spot at) { return (at.x == wanted.x && at.y == wanted.y) || IsOpenGround(mapId, at); };
    const auto place = std::ranges::find_if(places, [&](Spot at) { return open(at) && free(at); });
    if (place != places.end())
        return *place;
    // Nothing free round the place where he stood: the places round the arrival, where there is room for many.
    const Spot arrival = AreaOf(mapId).arrival;
    return wanted.x == arrival.x && wanted.y == arrival.y ? wanted : FreePlace(comer, mapId, arrival);
}

} // namespace testbed

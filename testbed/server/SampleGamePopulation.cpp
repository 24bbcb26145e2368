// Who lives on the maps: the townsfolk, the beasts of the forest and the city's traders.
#include "testbed/server/SampleGame.h"

#include "base/text/Literals.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleGameRules.h"

namespace testbed {
using namespace rules;
namespace {

// Fills in what a kind of creature has in common; id, map and place are left to the caller. A
// beast gets level, series, life and speeds and keeps the default kind and camp, while a talker
// gets its kind and camp and keeps the default life and speeds.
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
    // Settings cast from a townsman's number can match no case above; such a one still becomes a
    // talker, under the guardian's name, and keeps its own setting.
    return talker("Tượng Đá"_tcvn);
}

} // namespace

// The village comes first because ElderOf takes the front of the creature list to be the village's
// elder.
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
        // The template supplies kind and camp by setting; the townsman's own name then replaces
        // the template's.
        Creature creature{{Template(static_cast<SampleNpc>(townsman.setting)), kCity.id}, townsman.at};
        creature.name = townsman.name;
        creature.id = ++lastId;
        creature.at = townsman.at;
        m_Creatures.push_back(creature);
    }
    const auto openStall = [&](const std::string& name, Spot at, std::string_view sign, uint32_t tuskId, int price) {
        // The keepers are in a deque, so adding the second leaves references to the first valid.
        Hero& keeper = m_Keepers.emplace_back(Hero{{PlayerActor(++lastId, name, at), kCity.id}});
        keeper.level = 10;
        keeper.life = keeper.maxLife = kHeroLife;
        keeper.look.armor = kArmourStyle;
        keeper.things = {{.id = tuskId, .type = kErrandItem}};
        // An empty function rather than none: a hero without a send counts as absent, as when
        // followers look for a free place. What is sent to a keeper is dropped.
        keeper.send = [](ByteSpan) {};
        m_Trading.OpenStall(keeper, sign, {{tuskId, price}});
    };
    openStall(kStallKeeperName, kTuskStallSpot, "Hàng rừng"_tcvn, 900, kStallTuskPrice);
    openStall(kDearStallKeeperName, kDearStallSpot, "Hàng quý"_tcvn, 901, kDearTuskPrice);
}

void SampleGame::Populate(int mapId)
{
    // Ids come from the same counter that numbers restored players, raised before use.
    const auto add = [&](SampleNpc npc, Spot home, const char* bossName = nullptr) {
        Creature creature{{Template(npc), mapId}, home};
        if (bossName) {
            constexpr int kBossLife = 900;
            creature.name = bossName;
            // Replaces the wolf's 110 in both fields, so the boss starts at full life; its speeds
            // and series stay a wolf's. The boss mark below also exempts it from Weaken.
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

// Gives 0 when the map has no such elder. Comparing names as well as settings passes over a
// townsman who has the elder's setting but another name.
uint32_t SampleGame::ElderOf(int mapId) const
{
    const auto elder = std::ranges::find_if(m_Creatures, [&](const Creature& npc) {
        return npc.setting == kElder && npc.mapId == mapId && npc.name == m_Creatures.front().name;
    });
    return elder != m_Creatures.end() ? elder->id : 0;
}

} // namespace testbed

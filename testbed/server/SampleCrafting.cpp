#include "testbed/server/SampleCrafting.h"

#include "base/text/Literals.h"
#include "core/npc/NpcDefs.h"
#include "core/shell/NotifyIds.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/PlayerStateRecords.h"
#include "testbed/server/SampleBag.h"
#include "testbed/server/SampleBattle.h"

namespace testbed {
namespace {

enum Choice { kCrafting, kAlchemy };
/// The client's status style of the crafting windows.
constexpr uint8_t kCraftStyle = 1;
/// The crafting message "success", and the alchemy board's text id.
constexpr uint8_t kSucceeded = 0;
constexpr uint16_t kAlchemyText = 38;

struct Material {
    SampleItem type;
    int x;
    int y;
    int count = 1;
};

/// What the smith lays in for each kind of crafting: the cells of the page that shows it.
std::vector<Material> MaterialsFor(int status)
{
    switch (status) {
    case STATUS_COMPOUND_JBSTAR_ORE:
    case STATUS_UPGRADE_JBSTAR_ORE:
    case STATUS_UPGRADE_ATTRIB_ORE: return {{kRing, 0, 0}, {kBoarTusk, 2, 0}, {kTownScroll, 4, 0}};
    case STATUS_DISTILL:
        return {
            {kBigArmour, 0, 0}, {kBoarTusk, 2, 0}, {kTownScroll, 3, 0}, {kLifePotion, 4, 0, 5}, {kManaPotion, 5, 1}};
    case STATUS_FORGE: return {{kSword, 0, 0}, {kBoarTusk, 2, 0}};
    case STATUS_ENCHASE: return {{kArmour, 0, 0}, {kBoarTusk, 2, 0}, {kTownScroll, 3, 0}, {kLifePotion, 4, 2, 3}};
    case STATUS_ATLAS: return {{kHelm, 0, 0}, {kBoarTusk, 1, 0}, {kRing, 2, 0}, {kRing, 3, 2}, {kManaPotion, 4, 0, 2}};
    case STATUS_ANCHDISTILL: return {{kSword, 0, 0}, {kBoarTusk, 2, 0}, {kTownScroll, 3, 0}, {kLifePotion, 5, 3, 4}};
    case STATUS_ANCHSMELT:
        return {{kArmour, 0, 0}, {kBoarTusk, 2, 0}, {kTownScroll, 3, 0},
                {kRing, 2, 1},   {kRing, 3, 3},     {kManaPotion, 4, 0}};
    default: return {};
    }
}

Bytes ItemAt(const Possession& thing)
{
    return Message(ITEM_SYNC{.m_ID = thing.id,
                             .m_Genre = static_cast<int16_t>(thing.type.genre),
                             .m_Detail = static_cast<int16_t>(thing.type.detail),
                             .m_Particur = static_cast<int16_t>(thing.type.particular),
                             .m_Level = static_cast<uint8_t>(thing.type.level),
                             .m_btPlace = pos_compound,
                             .m_btX = static_cast<uint8_t>(thing.x),
                             .m_btY = static_cast<uint8_t>(thing.y),
                             .m_Count = static_cast<int16_t>(thing.count),
                             .m_Durability = static_cast<int16_t>(thing.durability)});
}

Bytes BoardText(std::string_view text)
{
    return Message(tagSHOW_MSG_SYNC{.m_wMsgID = kAlchemyText}, AsBytes(text));
}

bool IsAlchemy(int status)
{
    return status == STATUS_ANCHDISTILL || status == STATUS_ANCHSMELT;
}

} // namespace

void SampleCrafting::Ask(const Hero& hero)
{
    m_Asked.insert(hero.name);
    hero.SendQuestion("Lò rèn lúc nào cũng đỏ lửa.\nNgươi cần gì?"_tcvn,
                      {"Chế tạo đồ"_tcvn, "Luyện đan"_tcvn, "Không có gì"_tcvn});
}

bool SampleCrafting::Answer(Hero& hero, int choice)
{
    if (!m_Asked.erase(hero.name))
        return false;
    if (choice == kCrafting || choice == kAlchemy)
        Open(hero, choice == kAlchemy);
    return true;
}

void SampleCrafting::Open(Hero& hero, bool bAlchemy)
{
    hero.menuState = PLAYER_MENU_STATE_ENCHASE;
    hero.SendVitals();
    hero.send(hero.Looks());
    Bench& bench = m_Benches[hero.id];
    TakeBack(hero, bench);
    if (bAlchemy) {
        // The alchemy window sends no kind when it opens: the room stays empty until a tab is chosen.
        bench.status = STATUS_NONE;
        hero.send(Message(OPEN_UI_BOX{.btUiKind = UI_INTERFACE_ALCHEMY}));
        return;
    }
    // The client starts the crafting window at the first compound kind without telling.
    bench.status = STATUS_COMPOUND_JBSTAR_ORE;
    hero.send(Message(s2c_openenchaseboard));
    Lay(hero, bench);
}

void SampleCrafting::Close(Hero& hero)
{
    if (const auto bench = m_Benches.find(hero.id); bench != m_Benches.end()) {
        TakeBack(hero, bench->second);
        m_Benches.erase(bench);
    }
    hero.menuState = PLAYER_MENU_STATE_NORMAL;
    hero.SendVitals();
    hero.send(hero.Looks());
}

void SampleCrafting::Leave(Hero& hero)
{
    // A client that logs out at the bench has no connection left for its closing status: the hero leaves the menu here.
    if (m_Benches.erase(hero.id) != 0)
        hero.menuState = PLAYER_MENU_STATE_NORMAL;
    m_Asked.erase(hero.name);
}

void SampleCrafting::Choose(Hero& hero, int status)
{
    const auto bench = m_Benches.find(hero.id);
    if (bench == m_Benches.end())
        return;
    TakeBack(hero, bench->second);
    bench->second.status = status;
    Lay(hero, bench->second);
}

void SampleCrafting::Lay(const Hero& hero, Bench& bench)
{
    for (const Material& material : MaterialsFor(bench.status)) {
        Possession thing{.id = hero.FreshThingId(m_LastId),
                         .type = material.type,
                         .place = pos_compound,
                         .x = material.x,
                         .y = material.y,
                         .count = material.count};
        bench.laid.push_back(thing);
        hero.send(ItemAt(thing));
    }
}

void SampleCrafting::TakeBack(Hero& hero, Bench& bench) const
{
    for (const Possession& thing : bench.laid)
        hero.send(Message(ITEM_REMOVE_SYNC{.m_ID = thing.id}));
    bench.laid.clear();
    const auto product = std::ranges::find(hero.things, std::exchange(bench.product, 0), &Possession::id);
    if (product == hero.things.end() || product->place != pos_compound)
        return;
    // The craft made sure of room; a bag filled since keeps the product aside, and the next entry brings it to the bag.
    if (const auto cell = FreeBagCell(hero, product->type)) {
        product->place = pos_equiproom;
        product->x = cell->x;
        product->y = cell->y;
        hero.SendThing(*product);
    }
}

void SampleCrafting::Craft(Hero& hero)
{
    const auto found = m_Benches.find(hero.id);
    if (found == m_Benches.end())
        return;
    Bench& bench = found->second;
    if (bench.laid.empty()) {
        hero.send(SystemText("Không còn nguyên liệu để chế tạo."_tcvn));
        return;
    }
    // The materials go, and one more of the first of them comes as the product, in the first cell.
    Possession product = bench.laid.front();
    if (!FreeBagCell(hero, product.type)) {
        hero.send(SystemText("Hành trang không đủ chỗ cho thành phẩm."_tcvn));
        return;
    }
    TakeBack(hero, bench);
    product.id = hero.FreshThingId(m_LastId);
    product.x = product.y = 0;
    product.count = 1;
    hero.things.push_back(product);
    bench.product = product.id;
    hero.SendThing(product);
    if (IsAlchemy(bench.status))
        hero.send(BoardText("Lò đan đã nguội, thành phẩm nằm trong ô đầu."_tcvn));
    else
        hero.send(Message(ITEM_EXCHANGE_FINISH{.btBoard = 0, .btWarning = kSucceeded}));
}

bool SampleCrafting::Receive(Hero& hero, ByteSpan message)
{
    ByteReader reader(message);
    switch (message[0]) {
    case c2s_setsomestatus: {
        const auto request = reader.ReadPadded<SET_SOME_STATUS_COMMAND>();
        if (request.Style != kCraftStyle)
            return false;
        if (request.uSet == STATUS_NONE)
            Close(hero);
        else if (request.uSet < STATUS_ENCHASENUM)
            Choose(hero, request.uSet);
        return true;
    }
    case c2s_returnitem:
        if (const auto bench = m_Benches.find(hero.id); bench != m_Benches.end())
            TakeBack(hero, bench->second);
        return true;
    case c2s_startenchasing: Craft(hero); return true;
    default: return false;
    }
}

std::vector<Possession> SampleCrafting::RoomOf(const Hero& hero) const
{
    const auto bench = m_Benches.find(hero.id);
    if (bench == m_Benches.end())
        return {};
    std::vector<Possession> room = bench->second.laid;
    if (const auto product = std::ranges::find(hero.things, bench->second.product, &Possession::id);
        bench->second.product != 0 && product != hero.things.end())
        room.push_back(*product);
    return room;
}

int SampleCrafting::StatusOf(const Hero& hero) const
{
    const auto bench = m_Benches.find(hero.id);
    return bench != m_Benches.end() ? bench->second.status : STATUS_NONE;
}

} // namespace testbed

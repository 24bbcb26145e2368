#include "testbed/server/SampleCrafting.h"

#include "base/text/Literals.h"
#include "core/npc/NpcDefs.h"
#include "core/shell/NotifyIds.h"
#include "net/protocol/ItemRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/PlayerStateRecords.h"
#include "net/protocol/ShellRecords.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBag.h"
#include "testbed/server/SampleBattle.h"

#include <fmt/format.h>

namespace testbed {
namespace {

enum Choice { kCrafting, kAlchemy };
/// The client's status style of the crafting windows.
constexpr uint8_t kCraftStyle = 1;
/// The crafting messages "success" and "the materials are not enough", and the alchemy board's text id.
constexpr uint8_t kSucceeded = 0;
constexpr uint8_t kNotEnough = 1;
/// The preview's "all that the recipe takes is there".
constexpr uint8_t kWouldSucceed = 4;
constexpr uint16_t kAlchemyText = 38;

constexpr SampleItem kSecondSword{kSword.genre, kSword.detail, kSword.particular, 2};
constexpr SampleItem kSecondLifePotion{kLifePotion.genre, kLifePotion.detail, kLifePotion.particular, 2};

const std::string kRingName = "Nhẫn Đồng"_tcvn;
const std::string kTuskName = "Nanh Heo Rừng"_tcvn;
const std::string kLifeName = "Thuốc Đỏ 1"_tcvn;
const std::string kManaName = "Thuốc Xanh 1"_tcvn;
const std::string kArmourName = "Áo Da"_tcvn;
const std::string kSwordName = "Kiếm Sắt"_tcvn;
const std::string kHelmName = "Mũ Sắt"_tcvn;
const std::string kScrollName = "Bùa Về Làng"_tcvn;
const std::string kSignetName = "Ấn Đồng"_tcvn;

/// Each recipe takes what a newcomer carries or earns soon, and all of them together no more: the starting ring, armour
/// and five red potions, the village's ring, five of the boars' tusks, and the two blue potions and the sword that the
/// coin shop's first coins buy. The cells are those of the boxes of the page that shows the kind.
const std::map<int, CraftRecipe>& Recipes()
{
    static const std::map<int, CraftRecipe> recipes{
        {STATUS_COMPOUND_JBSTAR_ORE,
         {{{kRing, 1, 0, 0, kRingName}, {kBoarTusk, 1, 2, 0, kTuskName}}, kHelm, kHelmName}},
        {STATUS_UPGRADE_JBSTAR_ORE,
         {{{kBoarTusk, 1, 0, 0, kTuskName}, {kLifePotion, 1, 2, 0, kLifeName}}, kTownScroll, kScrollName}},
        {STATUS_UPGRADE_ATTRIB_ORE, {{{kManaPotion, 2, 0, 0, kManaName}}, kTownScroll, kScrollName}},
        {STATUS_DISTILL, {{{kBigArmour, 1, 0, 0, kArmourName}, {kBoarTusk, 1, 2, 0, kTuskName}}, kHelm, kHelmName}},
        {STATUS_FORGE,
         {{{kSword, 1, 0, 0, kSwordName}, {kBoarTusk, 1, 2, 0, kTuskName}}, kSecondSword, "Kiếm Sắt cấp 2"_tcvn}},
        {STATUS_ENCHASE, {{{kRing, 1, 0, 0, kRingName}, {kLifePotion, 1, 2, 0, kLifeName}}, kSignet, kSignetName}},
        // The atlas page's first box is for an atlas, which the sample has none of: the potions lie in the first of its
        // six item boxes.
        {STATUS_ATLAS, {{{kLifePotion, 2, 2, 0, kLifeName}}, kTownScroll, kScrollName}},
        {STATUS_ANCHDISTILL,
         {{{kLifePotion, 1, 4, 0, kLifeName}, {kBoarTusk, 1, 2, 0, kTuskName}}, kSecondLifePotion, "Thuốc Đỏ 2"_tcvn}},
        // Smelting melts a helm, such as the first kind makes, into a ring.
        {STATUS_ANCHSMELT, {{{kHelm, 1, 0, 0, kHelmName}}, kRing, kRingName}},
    };
    return recipes;
}

bool IsOfType(const Possession& thing, const SampleItem& type)
{
    return thing.type.genre == type.genre && thing.type.detail == type.detail &&
           thing.type.particular == type.particular && thing.type.level == type.level;
}

Possession* Find(Hero& hero, uint32_t id)
{
    const auto found = std::ranges::find(hero.things, id, &Possession::id);
    return found != hero.things.end() ? &*found : nullptr;
}

Bytes BoardText(std::string_view text)
{
    return Message(tagSHOW_MSG_SYNC{.m_wMsgID = kAlchemyText}, AsBytes(text));
}

/// "1 Nhẫn Đồng, 1 Nanh Heo Rừng"
std::string Needs(const CraftRecipe& recipe)
{
    std::string text;
    for (const CraftRecipe::Material& material : recipe.materials)
        text += fmt::format("{}{} ", text.empty() ? "" : ", ", material.count).append(material.name);
    return text;
}

std::string NotEnough(const CraftRecipe& recipe)
{
    return std::string("Nguyên liệu chưa đủ. Cần: "_tcvn) + Needs(recipe) + ".";
}

/// The alchemy window sends no kind until one of its two tabs is chosen; its rows ("Phương án") are lit from the start.
const std::string kChooseTab = "Hãy chọn trang Luyện đan hoặc Nung chảy trước."_tcvn;
/// The board breaks its lines at whatever letter reaches its edge.
const std::string kChooseTabOnBoard = "Hãy chọn trang Luyện đan<enter>hoặc Nung chảy trước."_tcvn;

} // namespace

const CraftRecipe* RecipeFor(int status)
{
    const auto found = Recipes().find(status);
    return found != Recipes().end() ? &found->second : nullptr;
}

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
    TakeBack(hero, bench, true);
    if (bAlchemy) {
        // The alchemy window sends no kind when it opens: the room stays empty until a tab is chosen, which its board
        // says beside the guide, and which a tab's own guide replaces.
        bench.status = STATUS_NONE;
        bench.bAlchemy = true;
        hero.send(Message(OPEN_UI_BOX{.btUiKind = UI_INTERFACE_ALCHEMY}));
        hero.send(BoardText(kChooseTabOnBoard));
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
        TakeBack(hero, bench->second, true);
        m_Benches.erase(bench);
    }
    hero.menuState = PLAYER_MENU_STATE_NORMAL;
    hero.SendVitals();
    hero.send(hero.Looks());
}

void SampleCrafting::Leave(Hero& hero)
{
    // A client that logs out at the bench has no connection left for its closing status: the hero leaves the menu here.
    if (const auto bench = m_Benches.find(hero.id); bench != m_Benches.end()) {
        TakeBack(hero, bench->second, false);
        m_Benches.erase(bench);
        hero.menuState = PLAYER_MENU_STATE_NORMAL;
    }
    m_Asked.erase(hero.name);
}

void SampleCrafting::Choose(Hero& hero, int status)
{
    const auto bench = m_Benches.find(hero.id);
    if (bench == m_Benches.end())
        return;
    TakeBack(hero, bench->second, true);
    bench->second.status = status;
    Lay(hero, bench->second);
}

void SampleCrafting::Lay(Hero& hero, Bench& bench) const
{
    const CraftRecipe* recipe = RecipeFor(bench.status);
    if (!recipe)
        return;
    for (const CraftRecipe::Material& material : recipe->materials) {
        const auto found = std::ranges::find_if(hero.things, [&](const Possession& thing) {
            return thing.place == pos_equiproom && IsOfType(thing, material.type) && thing.count >= material.count;
        });
        if (found == hero.things.end())
            continue;
        bench.laid.push_back({found->id, found->x, found->y});
        hero.send(Message(ITEM_REMOVE_SYNC{.m_ID = found->id}));
        found->place = pos_compound;
        found->x = material.x;
        found->y = material.y;
        hero.SendThing(*found);
    }
}

void SampleCrafting::TakeBack(Hero& hero, Bench& bench, bool bTell) const
{
    std::vector<uint32_t> going;
    for (const LaidIn& laid : bench.laid)
        going.push_back(laid.id);
    going.push_back(std::exchange(bench.product, 0));
    for (const uint32_t id : going) {
        Possession* thing = Find(hero, id);
        if (!thing || thing->place != pos_compound)
            continue;
        const auto laid = std::ranges::find(bench.laid, id, &LaidIn::id);
        std::optional<Spot> cell;
        if (laid != bench.laid.end() && IsBagFree(hero, thing->type, {laid->homeX, laid->homeY}))
            cell = Spot{laid->homeX, laid->homeY};
        else
            cell = FreeBagCell(hero, thing->type);
        // A bag filled since keeps the thing aside, and the next entry brings it to the bag.
        if (!cell)
            continue;
        if (bTell)
            hero.send(Message(ITEM_REMOVE_SYNC{.m_ID = thing->id}));
        thing->place = pos_equiproom;
        thing->x = cell->x;
        thing->y = cell->y;
        if (bTell)
            hero.SendThing(*thing);
    }
    bench.laid.clear();
}

void SampleCrafting::Refuse(Hero& hero, const Bench& bench, std::string_view why, std::string_view onBoard) const
{
    // The alchemy window's board shows the word whole; the crafting window's message only that something lacks, and
    // the talk box says what.
    if (bench.bAlchemy) {
        hero.send(SystemText(why));
        hero.send(BoardText(onBoard.empty() ? why : onBoard));
    } else {
        AnswerOnTop(hero, why);
        hero.send(Message(ITEM_EXCHANGE_FINISH{.btBoard = 0, .btWarning = kNotEnough}));
    }
}

std::vector<Possession*> SampleCrafting::Materials(Hero& hero, const Bench& bench, const CraftRecipe& recipe)
{
    // Every material must lie at its cell, as much of it as the recipe takes.
    std::vector<Possession*> used;
    for (const CraftRecipe::Material& material : recipe.materials) {
        const auto laid = std::ranges::find_if(hero.things, [&](const Possession& thing) {
            return thing.place == pos_compound && thing.x == material.x && thing.y == material.y &&
                   thing.id != bench.product && IsOfType(thing, material.type) && thing.count >= material.count &&
                   std::ranges::find(bench.laid, thing.id, &LaidIn::id) != bench.laid.end();
        });
        if (laid == hero.things.end())
            return {};
        used.push_back(&*laid);
    }
    return used;
}

void SampleCrafting::Preview(Hero& hero)
{
    const auto found = m_Benches.find(hero.id);
    if (found == m_Benches.end())
        return;
    const Bench& bench = found->second;
    const CraftRecipe* recipe = RecipeFor(bench.status);
    if (!recipe)
        return Refuse(hero, bench, kChooseTab, kChooseTabOnBoard);
    if (Materials(hero, bench, *recipe).empty())
        return Refuse(hero, bench, NotEnough(*recipe));
    const std::string answer = std::string("Đủ nguyên liệu. Chế tạo sẽ được "_tcvn).append(recipe->productName) + ".";
    // The window covers the system lines: its own message says it too, and the talk box what the craft makes.
    if (bench.bAlchemy) {
        hero.send(SystemText(answer));
        hero.send(BoardText(answer));
    } else {
        AnswerOnTop(hero, answer);
        hero.send(Message(ITEM_EXCHANGE_FINISH{.btBoard = 0, .btWarning = kWouldSucceed}));
    }
}

void SampleCrafting::Craft(Hero& hero)
{
    const auto found = m_Benches.find(hero.id);
    if (found == m_Benches.end())
        return;
    Bench& bench = found->second;
    const CraftRecipe* recipe = RecipeFor(bench.status);
    if (!recipe) {
        Refuse(hero, bench, kChooseTab, kChooseTabOnBoard);
        return;
    }
    std::vector<Possession*> used = Materials(hero, bench, *recipe);
    if (used.empty()) {
        Refuse(hero, bench, NotEnough(*recipe));
        return;
    }
    if (!FreeBagCell(hero, recipe->product)) {
        Refuse(hero, bench, "Hành trang không đủ chỗ cho thành phẩm."_tcvn);
        return;
    }
    // What the recipe uses goes; what is left of a stack goes home with the product of an earlier craft.
    std::vector<uint32_t> usedUp;
    for (size_t i = 0; i < used.size(); ++i) {
        used[i]->count -= recipe->materials[i].count;
        if (used[i]->count == 0)
            usedUp.push_back(used[i]->id);
    }
    for (const uint32_t id : usedUp) {
        hero.send(Message(ITEM_REMOVE_SYNC{.m_ID = id}));
        std::erase_if(hero.things, [id](const Possession& thing) { return thing.id == id; });
        std::erase_if(bench.laid, [id](const LaidIn& laid) { return laid.id == id; });
    }
    TakeBack(hero, bench, true);
    Possession product{.id = hero.FreshThingId(m_LastId),
                       .type = recipe->product,
                       .place = pos_compound,
                       .x = recipe->materials.front().x,
                       .y = recipe->materials.front().y};
    hero.things.push_back(product);
    bench.product = product.id;
    hero.SendThing(product);
    // The window's own word says only that it worked: what it made is said in front of it.
    AnswerOnTop(hero, std::string("Chế tạo được "_tcvn).append(recipe->productName).append("."));
    if (bench.bAlchemy)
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
            TakeBack(hero, bench->second, true);
        return true;
    case c2s_startenchasing: Craft(hero); return true;
    case c2s_syncword: {
        // The atlas page's preview asks what a craft would make of the boxes, and changes nothing.
        constexpr uint8_t kPreviewWord = 25;
        if (reader.ReadPadded<SEND_WORD_COMMAND>().byCode != kPreviewWord || !m_Benches.contains(hero.id))
            return false;
        Preview(hero);
        return true;
    }
    default: return false;
    }
}

std::vector<Possession> SampleCrafting::RoomOf(const Hero& hero) const
{
    std::vector<Possession> room;
    if (!m_Benches.contains(hero.id))
        return room;
    for (const Possession& thing : hero.things) {
        if (thing.place == pos_compound)
            room.push_back(thing);
    }
    return room;
}

int SampleCrafting::StatusOf(const Hero& hero) const
{
    const auto bench = m_Benches.find(hero.id);
    return bench != m_Benches.end() ? bench->second.status : STATUS_NONE;
}

} // namespace testbed

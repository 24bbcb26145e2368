/*
 * Carries out what a player asks for his belongings and keeps his client in step with `things`.
 * HandleBelongings picks a handler by the message's first byte; the handler finds the thing by
 * cell or id, checks the request, changes the entry in place and sends it again, or has Remove
 * erase it. The giving, stacking, taking and counting functions do the same for the game's own
 * rules. No grid is stored: whether a cell is free is worked out from `things` each time. Pointers
 * to entries go stale when that vector grows or loses an entry, which decides the order of many
 * steps here.
 */
#include "testbed/server/SampleBag.h"

#include "base/container/ByteReader.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/item/KItem.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/ShellRecords.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleNotices.h"

namespace testbed {
namespace {

// FitsIn holds any room to these bounds, not just the bag.
constexpr int kBagColumns = 5;
constexpr int kBagRows = 6;
constexpr int kPotionHeal = 20;
// Three days, 4320 minutes.
constexpr uint32_t kUnlockMinutes = 3 * 24 * 60;
// Compared with the low two bits of the command's type, so the order of the names must stay as it
// is.
enum UseKind { kConsume, kDiscard, kWear, kWearAsSecondRing };
enum MoveKind { kOntoFree = 3, kSwap = 4 };
constexpr uint8_t kMoveByServerId = 10;

// A thing's x and y are its top left cell: one at (1, 2) that is 2 wide and 3 high covers columns
// 1 and 2 and rows 2 to 4. The place is compared first because a worn piece's x is a body part,
// not a column.
bool Covers(const Possession& thing, int place, int x, int y)
{
    return thing.place == place && x >= thing.x && x < thing.x + thing.type.width && y >= thing.y &&
           y < thing.y + thing.type.height;
}

/// In the bag, and of the type.
bool IsOf(const Possession& thing, const SampleItem& type)
{
    return thing.place == pos_equiproom && thing.type.genre == type.genre && thing.type.detail == type.detail &&
           thing.type.particular == type.particular;
}

// Any cell of the thing finds it, not only its top left one. The pointer leads into `things` and
// must not be kept past an insertion or a removal.
Possession* InRoomAt(Hero& hero, int place, int x, int y)
{
    const auto found =
        std::ranges::find_if(hero.things, [&](const Possession& thing) { return Covers(thing, place, x, y); });
    return found != hero.things.end() ? &*found : nullptr;
}

Possession* InBagAt(Hero& hero, int x, int y)
{
    return InRoomAt(hero, pos_equiproom, x, y);
}

// Finds the thing wherever it lies, worn or in any room; callers that need a certain place check
// it themselves.
Possession* ById(Hero& hero, uint32_t id)
{
    const auto found = std::ranges::find(hero.things, id, &Possession::id);
    return found != hero.things.end() ? &*found : nullptr;
}

Possession* WornAt(Hero& hero, int part)
{
    const auto found = std::ranges::find_if(
        hero.things, [part](const Possession& thing) { return thing.place == pos_equip && thing.x == part; });
    return found != hero.things.end() ? &*found : nullptr;
}

/// Whether `thing` would lie whole in the room at (x, y), over nothing but the things set aside.
bool FitsIn(Hero& hero, int place, const Possession& thing, int x, int y,
            std::initializer_list<const Possession*> aside)
{
    // The far edge may touch the bound: with five columns, a thing 2 wide fits at column 3 but not
    // at 4.
    if (x < 0 || y < 0 || x + thing.type.width > kBagColumns || y + thing.type.height > kBagRows)
        return false;
    // Every thing that covers a cell counts, not only the first: during a swap the moved things may overlap each other
    // or one that stays.
    for (int row = y; row < y + thing.type.height; ++row) {
        for (int column = x; column < x + thing.type.width; ++column) {
            // Things set aside are known by address, so the callers must pass pointers to the
            // entries of `things`, not to copies.
            const bool bTaken = std::ranges::any_of(hero.things, [&](const Possession& there) {
                return Covers(there, place, column, row) && std::ranges::find(aside, &there) == aside.end();
            });
            if (bTaken)
                return false;
        }
    }
    return true;
}

bool Fits(Hero& hero, const Possession& thing, int x, int y, std::initializer_list<const Possession*> aside)
{
    return FitsIn(hero, pos_equiproom, thing, x, y, aside);
}

// Searches row by row from the top left. The thing's own cells count as free, so one that already
// lies in the room may get its present cell or one that overlaps it.
std::optional<Spot> FreeCellIn(Hero& hero, int place, const Possession& thing)
{
    for (int y = 0; y < kBagRows; ++y) {
        for (int x = 0; x < kBagColumns; ++x) {
            if (FitsIn(hero, place, thing, x, y, {&thing}))
                return Spot{x, y};
        }
    }
    return std::nullopt;
}

std::optional<Spot> FreeCell(Hero& hero, const Possession& thing)
{
    return FreeCellIn(hero, pos_equiproom, thing);
}

void PutInBag(Possession& thing, Spot cell)
{
    thing.place = pos_equiproom;
    thing.x = cell.x;
    thing.y = cell.y;
}

// Stricter than IsOf, which takes any level: stacks of different levels are never the same kind.
bool SameKind(const Possession& a, const Possession& b)
{
    return a.type.genre == b.type.genre && a.type.detail == b.type.detail && a.type.particular == b.type.particular &&
           a.type.level == b.type.level;
}

void Remove(Hero& hero, const Possession& thing)
{
    // Copied first, because erasing shifts the later entries and `thing` usually refers to one of
    // them. Callers must not use their pointers into `things` afterwards.
    const uint32_t id = thing.id;
    std::erase_if(hero.things, [id](const Possession& other) { return other.id == id; });
    hero.send(Message(ITEM_REMOVE_SYNC{.m_ID = id}));
}

// The gear's detail is the index into the table, and -1 means that it cannot be worn. Only a ring
// has a choice: the kind sends it to the second finger instead of the first.
int PartOf(const SampleItem& type, int kind)
{
    constexpr int kParts[] = {itempart_weapon, itempart_weapon, itempart_body, itempart_ring1,  itempart_amulet,
                              itempart_foot,   itempart_belt,   itempart_head, itempart_cuff,   itempart_pendant,
                              itempart_horse,  itempart_mask,   itempart_gown, itempart_signet, itempart_jewelry};
    if (type.detail < 0 || type.detail >= static_cast<int>(std::size(kParts)))
        return -1;
    return kParts[type.detail] == itempart_ring1 && kind == kWearAsSecondRing ? itempart_ring2 : kParts[type.detail];
}

/// What was worn there goes to the bag, where the new piece was when there is room.
void Wear(Hero& hero, Possession& piece, int kind)
{
    const int part = PartOf(piece.type, kind);
    if (part < 0)
        return;
    Possession* former = WornAt(hero, part);
    // Copied now, since the piece's x is about to become a body part.
    const Spot cell{piece.x, piece.y};
    // The piece is set aside because it leaves its cells. If the former one is too big for them,
    // it needs a free place elsewhere, where the piece still counts as lying in the bag; without
    // one nothing changes and nothing is sent.
    if (former && !Fits(hero, *former, cell.x, cell.y, {&piece})) {
        const auto elsewhere = FreeCell(hero, *former);
        if (!elsewhere)
            return;
        PutInBag(*former, *elsewhere);
    } else if (former) {
        PutInBag(*former, cell);
    }
    piece.place = pos_equip;
    piece.x = part;
    piece.y = 0;
    hero.SendThing(piece);
    if (former)
        hero.SendThing(*former);
}

void Use(Hero& hero, const PLAYER_EAT_ITEM_COMMAND& command)
{
    Possession* thing = command.m_btPlace == pos_equiproom ? InBagAt(hero, command.m_btX, command.m_btY) : nullptr;
    if (!thing)
        return;
    const int kind = command.m_nType & 3;
    if (kind == kDiscard) {
        // A thing that is locked, or whose lock is still running out, cannot be thrown away.
        if (thing->lock == 0 && thing->unlockMinutes == 0)
            Remove(hero, *thing);
    } else if (thing->type.genre == kLifePotion.genre && kind == kConsume) {
        // A blue potion gives back mana, a red one life.
        if (thing->type.detail == kManaPotion.detail)
            hero.mana = std::min(hero.mana + kPotionHeal, +Hero::kMaxMana);
        else
            hero.life = std::min(hero.life + kPotionHeal, hero.maxLife);
        hero.SendVitals();
        // The last potion takes its entry with it, so `thing` must not be touched after Remove.
        if (--thing->count == 0)
            Remove(hero, *thing);
        else
            hero.SendThing(*thing);
    } else if (thing->type.genre == kSword.genre && kind != kConsume && !hero.locked) {
        Wear(hero, *thing, kind);
    }
}

void Move(Hero& hero, const SEND_3DWORD_COMMAND& command)
{
    if (command.nPlace == 0 && !hero.locked)
        MoveWithinRoom(hero, pos_equiproom, command);
}

/// Only taking a worn piece off into the bag.
void MoveById(Hero& hero, const DWORD2_SYNC& command)
{
    Possession* piece = ById(hero, command.dwVar);
    if (command.Type != kMoveByServerId || command.dwmVar != pos_equiproom || !piece || piece->place != pos_equip)
        return;
    // With a full bag the piece stays on, and the client hears nothing.
    if (const auto cell = FreeCell(hero, *piece)) {
        PutInBag(*piece, *cell);
        hero.SendThing(*piece);
    }
}

void Sort(Hero& hero)
{
    SortRoom(hero, pos_equiproom);
}

/// The sample's masks leave the figure as it is, so only the status window's button and a word show the switch.
void SwitchMask(Hero& hero)
{
    hero.showMask = !hero.showMask;
    hero.send(hero.Looks());
    std::string said = hero.showMask ? "Đã bật hiện mặt nạ."_tcvn : "Đã tắt hiện mặt nạ."_tcvn;
    if (!WornAt(hero, itempart_mask))
        said += " Chưa đeo mặt nạ nào."_tcvn;
    AnswerOnTop(hero, said);
}

void AddPoints(Hero& hero, const SEND_WORD_COMMAND& command)
{
    constexpr uint8_t kSortBag = 6;
    constexpr uint8_t kSwitchMask = 7;
    if (command.byCode == kSortBag)
        return Sort(hero);
    if (command.byCode == kSwitchMask)
        return SwitchMask(hero);
    if (command.byCode < 1 || command.byCode > 4)
        return;
    // The points dialog takes up to 250 whatever the player has left: more than he has is refused with
    // what is left, so that he can type it again, rather than spending all of it unasked.
    const int points = command.wValue;
    // Codes 1 to 4 become the indices 0 to 3 of `attributes`, which the check above keeps in
    // range.
    const int which = command.byCode - 1;
    if (points <= 0)
        return;
    // With 5 points left, a request for 6 is answered with the 5 and spends nothing.
    if (points > hero.attributePoints)
        return AnswerOnTop(hero, FormatText(notices::kPointsLeft, hero.attributePoints));
    hero.attributePoints -= points;
    hero.attributes[which] += points;
    hero.send(Message(PLAYER_ATTRIBUTE_SYNC{.m_btAttribute = static_cast<uint8_t>(which),
                                            .m_nBasePoint = hero.attributes[which],
                                            .m_nCurPoint = hero.attributes[which],
                                            .m_nLeavePoint = hero.attributePoints}));
}

void RaiseSkill(Hero& hero, const PLAYER_ADD_SKILL_POINT_COMMAND& command)
{
    // Only a skill that the hero already has can rise, and a request for more points than he has
    // is dropped whole. The plus passes the id as a value of its own rather than as a reference to
    // the record's field.
    const auto skill = hero.skillLevels.find(+command.m_nSkillID);
    if (skill == hero.skillLevels.end() || command.m_nAddPoint < 1 || command.m_nAddPoint > hero.skillPoints)
        return;
    hero.skillPoints -= command.m_nAddPoint;
    skill->second += command.m_nAddPoint;
    hero.send(Message(PLAYER_SKILL_LEVEL_SYNC{
        .m_nSkillID = skill->first, .m_nSkillLevel = skill->second, .m_nLeavePoint = hero.skillPoints}));
}

/// Lifting a lock takes days.
void LockThing(Hero& hero, const ITEM_LOCK& command)
{
    Possession* thing = ById(hero, command.dwID);
    // A lock for good can be neither lifted nor replaced.
    if (!thing || (thing->lock & ITEM_LOCK_FOREVER))
        return;
    if (command.bLock) {
        // Locking again also calls off a countdown that was running.
        thing->lock = ITEM_LOCK_INSURED;
        thing->unlockMinutes = 0;
    } else if (thing->lock != 0) {
        // The lock itself stays on while the minutes run, and asking again starts them over at
        // 4320.
        thing->unlockMinutes = kUnlockMinutes;
    }
    hero.SendThing(*thing);
}

/// Part of a stack goes to the first free cell as a stack of its own, under an id above those of the other servers.
void Split(Hero& hero, const PLAYER_SPLIT_ITEM_COMMAND& command)
{
    constexpr uint32_t kFirstSplitId = 500000;
    Possession* stack = InBagAt(hero, command.m_X, command.m_Y);
    const int count = command.nNum;
    if (!stack || stack->count < 2)
        return;
    // The split dialog takes any count that is typed.
    if (count < 1 || count >= stack->count) {
        AnswerOnTop(hero, FormatText(notices::kSplitRange, stack->count - 1));
        return;
    }
    Possession part = *stack;
    // One more than the highest id the hero has, but at least 500000: beside a thing with id
    // 500002 the part becomes 500003.
    part.id = kFirstSplitId;
    for (const Possession& thing : hero.things)
        part.id = std::max(part.id, thing.id + 1);
    part.count = count;
    // Looked for before the stack is touched, so a full bag leaves its count whole.
    const auto cell = FreeCell(hero, part);
    if (!cell) {
        AnswerOnTop(hero, notices::kBagNoRoom);
        return;
    }
    stack->count -= count;
    // Sent before the part joins `things`: push_back may move the entries, and `stack` would then
    // point nowhere.
    hero.SendThing(*stack);
    PutInBag(part, *cell);
    hero.things.push_back(part);
    hero.SendThing(part);
}

} // namespace

void MoveWithinRoom(Hero& hero, ITEM_POSITION place, const SEND_3DWORD_COMMAND& command)
{
    Possession* moved = InRoomAt(hero, place, command.nX, command.nY);
    if (!moved || (command.btType != kOntoFree && command.btType != kSwap))
        return;
    // The client asks for an exchange wherever its room has a thing, the moved one's own cells too.
    Possession* other = InRoomAt(hero, place, command.nXMove, command.nYMove);
    // A thing dropped partly onto its own cells is a plain move: one 2 wide may shift a single
    // column.
    if (other == moved)
        other = nullptr;
    const Spot from{moved->x, moved->y};
    const Spot to{command.nXMove, command.nYMove};
    if (!other && FitsIn(hero, place, *moved, to.x, to.y, {moved})) {
        moved->x = to.x;
        moved->y = to.y;
        hero.SendThing(*moved);
        return;
    }
    if (other && command.btType == kSwap) {
        // Each goes to the other's top left cell, where it must cover neither the other nor a thing that stays.
        const Spot movedTo{other->x, other->y};
        // The check below needs both things at their new places, to see whether they overlap each
        // other. So they are moved first, and these copies put them back when either does not fit.
        const Possession movedBefore = *moved;
        const Possession otherBefore = *other;
        moved->x = movedTo.x;
        moved->y = movedTo.y;
        other->x = from.x;
        other->y = from.y;
        // Each sets aside only itself, so the other one, already moved, counts as an obstacle.
        if (FitsIn(hero, place, *moved, movedTo.x, movedTo.y, {moved}) &&
            FitsIn(hero, place, *other, from.x, from.y, {other})) {
            hero.SendThing(*moved);
            hero.SendThing(*other);
            return;
        }
        *moved = movedBefore;
        *other = otherBefore;
    }
    AnswerOnTop(hero, notices::kNoRoomThere);
}

/// Stacks of one kind, and of one lock, gather on the first of them up to a full stack; the potions that the hero
/// counts stay on their own stack, which comes first.
void GatherStacks(Hero& hero, ITEM_POSITION place)
{
    // Pointers into `things`, good as long as nothing is added or erased, so the removals wait
    // until the counts have been moved.
    std::vector<Possession*> stacks;
    for (Possession& thing : hero.things) {
        if (thing.place == place && thing.type.genre == kLifePotion.genre)
            stacks.push_back(&thing);
    }
    // Stable, so that the other stacks keep their order among themselves.
    std::ranges::stable_partition(stacks, [](const Possession* thing) { return thing->id == Hero::kPotionsId; });
    std::vector<uint32_t> emptied;
    for (size_t i = 0; i < stacks.size(); ++i) {
        Possession& onto = *stacks[i];
        for (size_t j = i + 1; j < stacks.size() && onto.count < kMaxStack; ++j) {
            Possession& from = *stacks[j];
            if (from.count == 0 || !SameKind(from, onto) || from.lock != onto.lock)
                continue;
            const int moved = std::min(from.count, kMaxStack - onto.count);
            onto.count += moved;
            from.count -= moved;
            if (from.count == 0)
                emptied.push_back(from.id);
        }
    }
    // By id, since each removal shifts the entries that the pointers above lead to.
    for (const uint32_t id : emptied)
        Remove(hero, *ById(hero, id));
}

void SortRoom(Hero& hero, ITEM_POSITION place)
{
    // Comes first because it may erase entries, which would spoil the pointers collected next. It
    // sends no changed counts; they go out with the things at the end.
    GatherStacks(hero, place);
    std::vector<Possession*> kept;
    for (Possession& thing : hero.things) {
        if (thing.place == place)
            kept.push_back(&thing);
    }
    // The biggest first, and things of one kind side by side in the order they came.
    std::vector<Possession*> byKind;
    // Keeps the first thing of each kind, so a kind's place in this list is the order in which it
    // first turned up.
    for (Possession* thing : kept) {
        if (std::ranges::none_of(byKind, [&](const Possession* seen) { return SameKind(*seen, *thing); }))
            byKind.push_back(thing);
    }
    const auto kindOrder = [&](const Possession* thing) {
        return std::ranges::find_if(byKind, [&](const Possession* seen) { return SameKind(*seen, *thing); }) -
               byKind.begin();
    };
    // A thing of 2 by 3 cells, area 6, goes before one of 1 by 2. Equal areas go by kind, and
    // within a kind the stable sort keeps the order.
    std::ranges::stable_sort(kept, [&](const Possession* a, const Possession* b) {
        const int areaA = a->type.width * a->type.height, areaB = b->type.width * b->type.height;
        return areaA != areaB ? areaA > areaB : kindOrder(a) < kindOrder(b);
    });
    // The client's room takes a thing only on free cells, so all leave it before any comes back.
    for (Possession* thing : kept) {
        // In the hand a thing covers no cell of the room, so the search below sees only those
        // already put back.
        thing->place = pos_hand;
        hero.send(Message(ITEM_REMOVE_SYNC{.m_ID = thing->id}));
    }
    for (Possession* thing : kept) {
        // What fitted before fits again, biggest first.
        const Spot cell = FreeCellIn(hero, place, *thing).value_or(Spot{thing->x, thing->y});
        thing->place = place;
        thing->x = cell.x;
        thing->y = cell.y;
        hero.SendThing(*thing);
    }
}

bool IsBagFree(Hero& hero, const SampleItem& type, Spot cell)
{
    return Fits(hero, Possession{.type = type, .place = pos_hand}, cell.x, cell.y, {});
}

std::optional<Spot> FreeBagCell(Hero& hero, const SampleItem& type)
{
    return FreeCell(hero, Possession{.type = type, .place = pos_hand});
}

// Adds up the counts of all stacks of the type in the bag, of any level and with any lock. Worn or
// stored ones are left out.
int CountInBag(const Hero& hero, const SampleItem& type)
{
    int count = 0;
    for (const Possession& thing : hero.things)
        count += IsOf(thing, type) ? thing.count : 0;
    return count;
}

bool GiveToBag(Hero& hero, const SampleItem& type, int count, uint32_t& lastId)
{
    // The cell comes before the id, so a full bag does not use up one of the giver's numbers.
    const auto cell = FreeBagCell(hero, type);
    if (!cell)
        return false;
    Possession thing{.id = hero.FreshThingId(lastId), .type = type, .count = count};
    PutInBag(thing, *cell);
    hero.things.push_back(thing);
    hero.SendThing(thing);
    return true;
}

// Growing a stack needs no free cell and leaves `lastId` alone, so this can succeed with a full
// bag. Without a stack of the type it gives a new one, and fails only when that finds no room.
bool StackInBag(Hero& hero, const SampleItem& type, int count, uint32_t& lastId)
{
    const auto found = std::ranges::find_if(hero.things, [&](const Possession& thing) { return IsOf(thing, type); });
    if (found == hero.things.end())
        return GiveToBag(hero, type, count, lastId);
    found->count += count;
    hero.SendThing(*found);
    return true;
}

// Takes a single piece, from the first entry of the type; false means that the bag has none and
// nothing changed.
bool TakeFromBag(Hero& hero, const SampleItem& type)
{
    const auto found = std::ranges::find_if(hero.things, [&](const Possession& thing) { return IsOf(thing, type); });
    if (found == hero.things.end())
        return false;
    if (--found->count == 0)
        Remove(hero, *found);
    else
        hero.SendThing(*found);
    return true;
}

namespace {

// Of the two bits looked at, only the lasting lock by itself rules a coin out; with none, with the
// insured one or with both it can be spent.
bool IsSpendableXu(const Possession& thing)
{
    // Coins that are locked for good and not insured are the client's locked Xu.
    return IsOf(thing, kCoin) && (thing.lock & (ITEM_LOCK_INSURED | ITEM_LOCK_FOREVER)) != ITEM_LOCK_FOREVER;
}

// The item message carries the count in 16 signed bits, so a bigger stack could not be told to the
// client.
constexpr int kXuPerStack = INT16_MAX;

} // namespace

int XuInBag(const Hero& hero)
{
    int count = 0;
    for (const Possession& thing : hero.things)
        count += IsSpendableXu(thing) ? thing.count : 0;
    return count;
}

bool TakeXuFromBag(Hero& hero, int count)
{
    // The whole sum is checked before the first coin goes, so a payment is never taken in part.
    if (count < 0 || XuInBag(hero) < count)
        return false;
    std::vector<uint32_t> emptied;
    for (Possession& stack : hero.things) {
        if (count == 0 || !IsSpendableXu(stack))
            continue;
        // Taking 40 from stacks of 30 and 50 empties the first and leaves 40 in the second.
        const int taken = std::min(count, stack.count);
        stack.count -= taken;
        count -= taken;
        // Erasing here would break the loop over `things`, so empty stacks wait for the loop
        // below.
        if (stack.count == 0)
            emptied.push_back(stack.id);
        else
            hero.SendThing(stack);
    }
    for (const uint32_t id : emptied)
        Remove(hero, *ById(hero, id));
    return true;
}

int GiveXuToBag(Hero& hero, int count, uint32_t& lastId)
{
    int given = 0;
    // Tops up the stacks that are there before using new cells; the loop adds no entries, so its
    // references stay good.
    for (Possession& stack : hero.things) {
        if (given == count || !IsSpendableXu(stack) || stack.count >= kXuPerStack)
            continue;
        const int added = std::min(count - given, kXuPerStack - stack.count);
        stack.count += added;
        given += added;
        hero.SendThing(stack);
    }
    while (given < count) {
        // What is left goes into new stacks: 40000 coins in a bag without any make one of 32767
        // and one of 7233.
        const int added = std::min(count - given, kXuPerStack);
        if (!GiveToBag(hero, kCoin, added, lastId))
            break;
        given += added;
    }
    // Less than `count` when the bag ran out of room, so the caller can deal with the rest.
    return given;
}

void Hero::AddPotion(int most)
{
    // `most` bounds the total, not the potions added: with 9 and a limit of 10 the result is 10,
    // and another call leaves it there.
    SetPotions(std::min(Potions() + 1, most));
}

void Hero::SetPotions(int count)
{
    // Found by id, so the stack is updated wherever it lies.
    if (Possession* stack = ById(*this, kPotionsId)) {
        stack->count = count;
        SendThing(*stack);
        return;
    }
    Possession stack{.id = kPotionsId, .type = kLifePotion, .count = count};
    // Without a free cell no stack is made and nothing is sent.
    if (const auto cell = FreeCell(*this, stack)) {
        PutInBag(stack, *cell);
        things.push_back(stack);
        SendThing(stack);
    }
}

// An id that the hero does not have is passed over without a message.
void Hero::RemoveThing(uint32_t id)
{
    if (const Possession* thing = ById(*this, id))
        Remove(*this, *thing);
}

// The message must have at least its first byte, which names the request; kinds not listed here
// are ignored.
void HandleBelongings(Hero& hero, ByteSpan message)
{
    ByteReader reader(message);
    switch (message[0]) {
    case c2s_playereatitem: return Use(hero, reader.ReadPadded<PLAYER_EAT_ITEM_COMMAND>());
    case c2s_send3dword: return Move(hero, reader.ReadPadded<SEND_3DWORD_COMMAND>());
    case c2s_sync_2dword: return MoveById(hero, reader.ReadPadded<DWORD2_SYNC>());
    case c2s_syncword: return AddPoints(hero, reader.ReadPadded<SEND_WORD_COMMAND>());
    case c2s_playerapplyaddskillpoint: return RaiseSkill(hero, reader.ReadPadded<PLAYER_ADD_SKILL_POINT_COMMAND>());
    case c2s_lockitem: return LockThing(hero, reader.ReadPadded<ITEM_LOCK>());
    case c2s_splititem: return Split(hero, reader.ReadPadded<PLAYER_SPLIT_ITEM_COMMAND>());
    case c2s_playerthrowawayitem: {
        const auto command = reader.ReadPadded<PLAYER_THROW_AWAY_ITEM_COMMAND>();
        // Goes through Use, so that throwing away by cell obeys the same lock check as discarding.
        return Use(hero, {.m_btPlace = pos_equiproom,
                          .m_btX = static_cast<uint8_t>(command.m_nX),
                          .m_btY = static_cast<uint8_t>(command.m_nY),
                          .m_nType = kDiscard});
    }
    default: return;
    }
}

} // namespace testbed

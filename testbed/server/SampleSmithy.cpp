/*
 * Carries out the goldsmith's three services: smelting, gem setting and signet engraving. Ask and
 * Answer lead through the dialogue to a window, and Receive takes the smelting and engraving
 * messages that follow. For smelting and gems, things move from the bag to the crafting room, are
 * changed there, and go back through GiveBack. Three maps keyed by hero id hold the state: which
 * reply is awaited, which smelting page is open, and which bag cells the laid-in things came from.
 * Pointers into the hero's things last only until a thing is added or erased, which shapes the
 * order of many steps.
 */
#include "testbed/server/SampleSmithy.h"

#include "base/container/ByteWriter.h"
#include "base/text/Format.h"
#include "core/npc/NpcDefs.h"
#include "core/shell/NotifyIds.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBag.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleNotices.h"
#include "testbed/server/SampleTrading.h"
#include "testbed/server/WorldMessages.h"

#include <charconv>

namespace testbed {
namespace {

/// The smelting status that the client sets with its own status request.
constexpr uint8_t kSmeltStyle = 3;
/// The result messages of the smelting window: done, and taken apart.
constexpr uint8_t kSmeltBoard = 1;
constexpr uint8_t kSmelted = 0;
// Sent when the gear, or the stone that smelting needs, is not in its box.
constexpr uint8_t kMissing = 2;
constexpr uint8_t kUnsmelted = 4;
// Sent when gear lies in the box but has no level to give back.
constexpr uint8_t kNeverSmelted = 5;
constexpr uint8_t kAtTop = 12;
/// The kind of question that opens the gem window, in the decimal cells of the action's parameter.
constexpr int32_t kGemQuestion = 3 * 1000;
/// The crafting room's cells of the two smelting boxes, and of the gem window's item and gold gem.
constexpr int kBigBox = 0;
constexpr int kSmallBox = 2;
constexpr int kGemItem = 4;

// The content follows the head directly, and the caller must have put its size into m_nBufferLen.
Bytes Action(const PLAYER_SCRIPTACTION_SYNC& head, std::string_view content)
{
    return Message(head, AsBytes(content));
}

// The down and up halves name the same cell, so one call is one click of the hand. Moving a thing
// takes two calls, first on the cell it leaves and then on the cell it goes to. The values are cut
// to a byte, so they must lie within 0 to 255.
void Move(const Hero& hero, int place, int x, int y)
{
    const auto px = static_cast<uint8_t>(place);
    const auto cx = static_cast<uint8_t>(x);
    const auto cy = static_cast<uint8_t>(y);
    hero.send(Message(PLAYER_MOVE_ITEM_SYNC{
        .m_btDownPos = px, .m_btDownX = cx, .m_btDownY = cy, .m_btUpPos = px, .m_btUpX = cx, .m_btUpY = cy}));
}

// Returns null for an unknown id. The pointer goes stale once hero.things grows or shrinks.
Possession* Find(Hero& hero, uint32_t id)
{
    const auto found = std::ranges::find(hero.things, id, &Possession::id);
    return found != hero.things.end() ? &*found : nullptr;
}

// Level and particular are not compared, so every variety of the stone's genre and detail counts.
bool IsStone(const Possession& thing)
{
    return thing.type.genre == kSmeltStone.genre && thing.type.detail == kSmeltStone.detail;
}

// Genre alone decides, so signets pass as well. Callers that change levels therefore also ask
// TopLevel.
bool IsGear(const Possession& thing)
{
    return thing.type.genre == kSword.genre;
}

/// What lies in a cell of the crafting room.
Possession* LaidAt(Hero& hero, int x, int y)
{
    const auto found = std::ranges::find_if(hero.things, [&](const Possession& thing) {
        return thing.place == pos_compound && thing.x == x && thing.y == y;
    });
    return found != hero.things.end() ? &*found : nullptr;
}

/// The first thing in the bag that answers the test, or 0.
template <typename Test>
uint32_t InBag(const Hero& hero, Test test)
{
    // First means first in hero.things, not the topmost cell of the bag. LayIn skips the id 0, so
    // callers can pass the result on unchecked.
    const auto found = std::ranges::find_if(
        hero.things, [&](const Possession& thing) { return thing.place == pos_equiproom && test(thing); });
    return found != hero.things.end() ? found->id : 0;
}

uint32_t GearToRaise(const Hero& hero)
{
    return InBag(hero,
                 [](const Possession& thing) { return IsGear(thing) && thing.type.level < TopLevel(thing.type); });
}

// Smelt repeats these conditions on the piece that actually lies in the box when the player
// starts.
uint32_t GearToTakeApart(const Hero& hero)
{
    return InBag(hero, [](const Possession& thing) {
        return IsGear(thing) && thing.type.level > 1 && TopLevel(thing.type) > 1;
    });
}

uint32_t Stone(const Hero& hero)
{
    return InBag(hero, IsStone);
}

/// A stack of stones in the bag that takes one more.
Possession* StoneStack(Hero& hero)
{
    // Stones in the crafting room are left out, so a returned stone never joins the stack laid out
    // there.
    const auto stack = std::ranges::find_if(hero.things, [](const Possession& thing) {
        return thing.place == pos_equiproom && IsStone(thing) && thing.count < kBoarTuskStack;
    });
    return stack != hero.things.end() ? &*stack : nullptr;
}

/// The client makes a thing anew from its record, so a thing of another record goes and comes back under its id.
void Remake(Hero& hero, Possession& thing, const SampleItem& type)
{
    hero.send(Message(ITEM_REMOVE_SYNC{.m_ID = thing.id}));
    // Only the type changes. Id, place and cell stay, so the bag cell kept in m_FromBag still
    // belongs to this thing.
    thing.type = type;
    hero.SendThing(thing);
}

} // namespace

void SampleSmithy::Ask(const Hero& hero)
{
    // Replaces whatever the hero was waiting for, including an open engraving.
    m_Waiting[hero.id] = Waiting::kService;
    hero.SendQuestion("Vàng bạc đá quý qua tay ta đều sáng.\nCon cần gì?"_tcvn,
                      {"Luyện đúc trang bị"_tcvn, "Khảm đá quý"_tcvn, "Khắc ấn"_tcvn, "Không cần gì"_tcvn});
}

bool SampleSmithy::Answer(Hero& hero, int choice)
{
    const auto waiting = m_Waiting.find(hero.id);
    // Engraving is answered by a string through Receive, not by a choice. Its entry stays, and the
    // choice is left for somebody else.
    if (waiting == m_Waiting.end() || waiting->second == Waiting::kSignet)
        return false;
    const Waiting what = waiting->second;
    // Erased before the choice is handled, because AskForGems and AskForSignet store a new entry
    // under the same hero, which a later erase would remove.
    m_Waiting.erase(waiting);
    if (what == Waiting::kGems) {
        // 0: the window ran its course; 1: it was closed.
        if (choice == 0)
            SetGem(hero);
        // Comes after SetGem, which looks for the gear and the stone in the crafting room.
        GiveBack(hero);
        SetBusy(hero, PLAYER_MENU_STATE_NORMAL);
        return true;
    }
    // The choice is the index of the option shown by Ask, so the order of Service and the order of
    // those options must agree.
    switch (choice) {
    case kSmelting: OpenSmelting(hero); break;
    case kGemSetting: AskForGems(hero); break;
    case kEngraving: AskForSignet(hero); break;
    default: break;
    }
    return true;
}

// Works like GiveBack but sends no moves, and then forgets the hero's dialogue, page and cells.
void SampleSmithy::Leave(Hero& hero)
{
    for (const LaidIn& home : m_FromBag[hero.id]) {
        Possession* pThing = Find(hero, home.id);
        // A thing that was used up or has already left the crafting room gets no cell and is
        // passed over.
        const auto cell = pThing && pThing->place == pos_compound ? HomeOf(hero, *pThing, home) : std::nullopt;
        if (cell) {
            pThing->place = pos_equiproom;
            pThing->x = cell->x;
            pThing->y = cell->y;
        }
    }
    m_Waiting.erase(hero.id);
    m_SmeltPage.erase(hero.id);
    m_FromBag.erase(hero.id);
}

// The fields are set before the two messages go out, since these are built from the hero. Any
// fighting ends, also when the state goes back to normal.
void SampleSmithy::SetBusy(Hero& hero, uint8_t menuState)
{
    hero.menuState = menuState;
    hero.fighting = false;
    hero.SendVitals();
    hero.send(hero.Looks());
}

// ---- Smelting

void SampleSmithy::OpenSmelting(Hero& hero)
{
    SetBusy(hero, PLAYER_MENU_STATE_SMELT);
    hero.send(Message(OPEN_UI_BOX{.btUiKind = UI_INTERFACE_SMELT}));
    // This entry marks the window as open. Without it Receive turns smelting messages away.
    m_SmeltPage[hero.id] = 1;
    LayInForPage(hero, 1);
}

// Any page other than 1 counts as taking apart. When only one of the two things is in the bag,
// that one is still laid in.
void SampleSmithy::LayInForPage(Hero& hero, int page)
{
    // Smelting wants a piece of gear that can go up and a stone; taking apart a piece that went up.
    if (page == 1)
        LayIn(hero, {{GearToRaise(hero), kBigBox, 0}, {Stone(hero), kSmallBox, 0}});
    else
        LayIn(hero, LaidIn{GearToTakeApart(hero), kBigBox, 0});
}

void SampleSmithy::Smelt(Hero& hero)
{
    const int page = m_SmeltPage.contains(hero.id) ? m_SmeltPage[hero.id] : 0;
    if (page == 0)
        return;
    // Gives the window its result code and the player the words that go with it.
    const auto tell = [&](uint8_t warning, const std::string& word) {
        hero.send(Message(ITEM_EXCHANGE_FINISH{.btBoard = kSmeltBoard, .btWarning = warning}));
        AnswerOnTop(hero, word);
    };
    Possession* pGear = LaidAt(hero, kBigBox, 0);
    // Something other than gear in the big box is treated as an empty box.
    if (pGear && !IsGear(*pGear))
        pGear = nullptr;
    if (page == 1) {
        Possession* pStone = LaidAt(hero, kSmallBox, 0);
        if (!pGear || !pStone || !IsStone(*pStone))
            return tell(kMissing, notices::kSmeltNeedsBoth);
        if (pGear->type.level >= TopLevel(pGear->type))
            return tell(kAtTop, FormatText(notices::kTopLevel, pGear->type.level));
        // Worked out before Raise, which changes the gear's level and may erase the stone, leaving
        // pGear stale. Gear of level 3 gives 4 here, and the message after Raise still says 4.
        const int level = pGear->type.level + 1;
        Raise(hero, *pGear, *pStone);
        return tell(kSmelted, FormatText(notices::kSmelted, level));
    }
    // An empty box is reported as kMissing, a piece that cannot come down as kNeverSmelted, both
    // with the same words.
    if (!pGear || pGear->type.level <= 1 || TopLevel(pGear->type) <= 1)
        return tell(pGear ? kNeverSmelted : kMissing, notices::kNothingToTake);
    // The board has no word for a full bag.
    if (!StoneStack(hero) && !FreeBagCell(hero, kSmeltStone))
        return AnswerOnTop(hero, notices::kBagNoRoom);
    const int level = pGear->type.level - 1;
    Remake(hero, *pGear, AtLevel(pGear->type, level));
    // May add to hero.things, so pGear is not used after this; the message needs only the number
    // in level.
    GiveStone(hero);
    tell(kUnsmelted, FormatText(notices::kTakenApart, level));
}

// The callers have checked that the gear is below its top level.
void SampleSmithy::Raise(Hero& hero, Possession& gear, Possession& stone)
{
    Remake(hero, gear, AtLevel(gear.type, gear.type.level + 1));
    // A stack of 5 stays as 4 and is sent again with its new count; a single stone falls to 0 and
    // is removed below.
    if (--stone.count > 0) {
        hero.SendThing(stone);
        return;
    }
    // Copied because stone refers into hero.things, whose elements shift while erase_if runs.
    const uint32_t id = stone.id;
    hero.send(Message(ITEM_REMOVE_SYNC{.m_ID = id}));
    std::erase_if(m_FromBag[hero.id], [id](const LaidIn& laid) { return laid.id == id; });
    std::erase_if(hero.things, [id](const Possession& thing) { return thing.id == id; });
}

void SampleSmithy::GiveStone(Hero& hero)
{
    // Filling a stack needs no free cell, so it is tried first. With neither a stack nor a cell,
    // nothing is given.
    if (Possession* pStack = StoneStack(hero)) {
        ++pStack->count;
        hero.SendThing(*pStack);
        return;
    }
    if (const auto cell = FreeBagCell(hero, kSmeltStone)) {
        hero.things.push_back({.id = hero.FreshThingId(m_LastItemId), .type = kSmeltStone, .x = cell->x, .y = cell->y});
        hero.SendThing(hero.things.back());
    }
}

// The first byte is read at once, so the message must not be empty. False leaves the message to
// other handlers.
bool SampleSmithy::Receive(Hero& hero, ByteSpan message)
{
    ByteReader reader(message);
    switch (message[0]) {
    case c2s_setsomestatus: {
        const auto status = reader.ReadPadded<SET_SOME_STATUS_COMMAND>();
        if (status.Style != kSmeltStyle || !m_SmeltPage.contains(hero.id))
            return false;
        // The old page's things go home before the new page is laid out, because the search for
        // gear and stones looks only in the bag. A piece raised from level 1 to 2 on page 1 can so
        // be laid in again on page 2.
        GiveBack(hero);
        // Zero closes the window; another value is the page to show.
        if (status.uSet == 0) {
            m_SmeltPage.erase(hero.id);
            SetBusy(hero, PLAYER_MENU_STATE_NORMAL);
            return true;
        }
        m_SmeltPage[hero.id] = status.uSet;
        LayInForPage(hero, status.uSet);
        return true;
    }
    case c2s_startenchasing:
        if (!m_SmeltPage.contains(hero.id))
            return false;
        Smelt(hero);
        return true;
    case c2s_returnitem:
        if (!m_SmeltPage.contains(hero.id))
            return false;
        // Empties the boxes but keeps the page, so the window goes on working.
        GiveBack(hero);
        return true;
    case c2s_getstring:
        // The entry is not erased by the reply, so further strings are taken too, until Ask
        // replaces it or Leave clears it.
        if (m_Waiting.contains(hero.id) && m_Waiting[hero.id] == Waiting::kSignet) {
            Engrave(hero, message);
            return true;
        }
        return false;
    }
    return false;
}

// ---- Gems and signets

void SampleSmithy::AskForGems(Hero& hero)
{
    SetBusy(hero, PLAYER_MENU_STATE_TREMBLE_ITEM);
    m_Waiting[hero.id] = Waiting::kGems;
    std::string content = "Đặt trang bị và Đá Luyện vào khung rồi\nbấm Khảm: trang bị lên một cấp."_tcvn;
    // Each answer follows a separator, which gives question, first answer, second answer. The
    // option count of 2 below must match this list, and choice 0 in Answer is the first of them.
    for (const std::string_view answer : {"Khảm"_tcvn, "Đóng"_tcvn})
        content.append(1, SCRIPTACTION_SEPARATOR).append(answer);
    hero.send(Action({.m_bUIId = UI_SELECTDIALOG,
                      .m_bOptionNum = 2,
                      .m_nParam = kGemQuestion,
                      .m_nBufferLen = static_cast<int32_t>(content.size())},
                     content));
    // The gear goes to cell 4, where SetGem expects it, and the stone to cell 0.
    LayIn(hero, {{GearToRaise(hero), kGemItem, 0}, {Stone(hero), 0, 0}});
}

void SampleSmithy::SetGem(Hero& hero)
{
    // The thing lies in its own box, the gem in any of the others.
    Possession* pGear = LaidAt(hero, kGemItem, 0);
    // The stone may lie in any cell whose x is not 4, so the player is free to move it between the
    // other boxes.
    const auto gem = std::ranges::find_if(hero.things, [](const Possession& thing) {
        return thing.place == pos_compound && thing.x != kGemItem && IsStone(thing);
    });
    if (!pGear || !IsGear(*pGear) || gem == hero.things.end())
        return AnswerOnTop(hero, notices::kGemNeedsBoth);
    if (pGear->type.level >= TopLevel(pGear->type))
        return AnswerOnTop(hero, FormatText(notices::kTopLevel, pGear->type.level));
    // Kept for the message, as pGear may be stale once Raise has used up the last stone.
    const int level = pGear->type.level + 1;
    Raise(hero, *pGear, *gem);
    AnswerOnTop(hero, FormatText(notices::kGemSet, level));
}

void SampleSmithy::AskForSignet(Hero& hero)
{
    // One a hero: an engraved one counts, or engraving would bring a new one each time.
    const bool bHasOne = std::ranges::any_of(hero.things, [](const Possession& thing) {
        // The comparison with >= takes in the engravable signet and the higher particulars,
        // wherever the hero keeps them.
        return IsGear(thing) && thing.type.detail == kEngravableSignet.detail &&
               thing.type.particular >= kEngravableSignet.particular;
    });
    // A hero who has a signet, or no room for one, gets none, yet the window opens all the same.
    if (const auto cell = SampleTrading::FreeCell(hero, pos_equiproom, kEngravableSignet); !bHasOne && cell) {
        hero.things.push_back(
            {.id = hero.FreshThingId(m_LastItemId), .type = kEngravableSignet, .x = cell->first, .y = cell->second});
        hero.SendThing(hero.things.back());
    }
    m_Waiting[hero.id] = Waiting::kSignet;
    std::string title = "Khắc ấn"_tcvn;
    // The closing zero byte is part of the content and is counted in m_nBufferLen.
    title.push_back('\0');
    hero.send(Action({.m_bUIId = UI_SIGNET_UP, .m_nBufferLen = static_cast<int32_t>(title.size())}, title));
}

void SampleSmithy::Engrave(Hero& hero, ByteSpan message)
{
    const auto answer = ByteReader(message).ReadPadded<PLAYER_GETSTRING_COMMAND>();
    // The length is bounded by the field, so text that fills it without a closing zero is still
    // read correctly.
    const std::string cell(answer.szString, strnlen(answer.szString, sizeof answer.szString));
    // Recorded before any check, so refused and malformed replies are in the list as well.
    m_Engraved.push_back(cell);
    // Stays -1 when the text holds no number, so that the search below does not take it for cell
    // 0.
    int x = -1;
    int y = -1;
    const auto slash = cell.find('/');
    // A cancelled window or a text without a slash ends quietly, with no notice.
    if (answer.bOk != 1 || slash == std::string::npos)
        return;
    // The text is column, slash, row: "3/2" looks for the signet at x 3, y 2.
    std::from_chars(cell.data(), cell.data() + slash, x);
    std::from_chars(cell.data() + slash + 1, cell.data() + cell.size(), y);
    const auto signet = std::ranges::find_if(hero.things, [&](const Possession& thing) {
        return thing.place == pos_equiproom && thing.x == x && thing.y == y && IsGear(thing) &&
               thing.type.detail == kSignet.detail && thing.type.particular >= kEngravableSignet.particular;
    });
    if (signet == hero.things.end())
        return AnswerOnTop(hero, notices::kNoSignet);
    // An engraved signet passes the search above, so that the player hears this reason and not
    // that there is no signet.
    if (signet->type.particular != kEngravableSignet.particular)
        return AnswerOnTop(hero, notices::kSignetEngraved);
    Remake(hero, *signet, kEngravedSignet);
    AnswerOnTop(hero, notices::kSignetCut);
}

// ---- The crafting room

void SampleSmithy::LayIn(Hero& hero, const LaidIn& where)
{
    Possession* pThing = where.id != 0 ? Find(hero, where.id) : nullptr;
    // Covers id 0, an unknown id and a thing that is no longer in the bag.
    if (!pThing || pThing->place != pos_equiproom)
        return;
    // The bag cell is noted before x and y are overwritten below; GiveBack and Leave return the
    // thing by it.
    m_FromBag[hero.id].push_back({pThing->id, pThing->x, pThing->y});
    Move(hero, pos_equiproom, pThing->x, pThing->y);
    Move(hero, pos_compound, where.x, where.y);
    pThing->place = pos_compound;
    pThing->x = where.x;
    pThing->y = where.y;
}

void SampleSmithy::LayIn(Hero& hero, std::initializer_list<LaidIn> things)
{
    // Each thing is looked up by its own id, so one that is missing does not hold up the rest.
    for (const LaidIn& where : things)
        LayIn(hero, where);
}

std::optional<Spot> SampleSmithy::HomeOf(Hero& hero, const Possession& thing, const LaidIn& home)
{
    // The bag takes moves while the windows show, so another thing may lie where this one lay.
    if (IsBagFree(hero, thing.type, {home.x, home.y}))
        return Spot{home.x, home.y};
    // Gives none when the bag has no room for a thing of this type, and the callers then leave it
    // where it is.
    return FreeBagCell(hero, thing.type);
}

void SampleSmithy::GiveBack(Hero& hero)
{
    // Takes the list and leaves an empty one, so a second call moves nothing again.
    std::vector<LaidIn> laid = std::exchange(m_FromBag[hero.id], {});
    // Those whose cells are still free first, so that none of them loses its cell to one that must look elsewhere.
    std::ranges::stable_partition(laid, [&](const LaidIn& home) {
        const Possession* pThing = Find(hero, home.id);
        return pThing && IsBagFree(hero, pThing->type, {home.x, home.y});
    });
    for (const LaidIn& home : laid) {
        Possession* pThing = Find(hero, home.id);
        // A thing used up, or one that the player took out himself, has nothing left to move.
        if (!pThing || pThing->place != pos_compound)
            continue;
        // Without room it stays aside, and the next entry brings it to the bag.
        const auto cell = HomeOf(hero, *pThing, home);
        if (!cell)
            continue;
        // Sent while pThing still holds its crafting cell, because the client must lift the thing
        // from there before it is put down in the bag.
        Move(hero, pos_compound, pThing->x, pThing->y);
        Move(hero, pos_equiproom, cell->x, cell->y);
        pThing->place = pos_equiproom;
        pThing->x = cell->x;
        pThing->y = cell->y;
    }
}

} // namespace testbed

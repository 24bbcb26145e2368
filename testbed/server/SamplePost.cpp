/*
 * Keeps the letters of all roles in one list and answers the mailbox window from it. Receive sorts
 * the client's messages: a draft is laid on the hero's desk, things move between bag and mail
 * room, and the window's actions go to Act. Sending is therefore done in steps, with the draft and
 * the things in place before SendDraft turns them into a Letter and hands it to Post. Post gives
 * each letter its id and time, and Find, BoxOf and the rest pick a hero's letters by the name they
 * are addressed to.
 */
#include "testbed/server/SamplePost.h"

#include "base/container/ByteWriter.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/shell/MailRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/ShellRecords.h"
#include "testbed/server/HeroNames.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBag.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleNotices.h"

#include <algorithm>
#include <ctime>

namespace testbed {
namespace {

// The first two are told apart by btType in a c2s_send3dword message; the third is the Type that a
// c2s_sync_2dword must have to be a move of the post office's.
constexpr uint8_t kOpenMailBox = 14;
constexpr uint8_t kMailAction = 20;
constexpr uint8_t kMoveByServerId = 10;
// In seconds, 2,592,000, to be added to the time a letter was sent.
constexpr uint32_t kThirtyDays = 30 * 86400;
constexpr int kMailRoomColumns = 5;
constexpr int kMailRoomRows = 6;

// Wraps a mailbox record in the script action that the client's mail window reads. The length in
// the header counts the content alone.
void Say(const Hero& hero, ByteSpan content)
{
    hero.send(Message(
        PLAYER_SCRIPTACTION_SYNC{.m_bUIId = UI_MAIL, .m_nBufferLen = static_cast<int32_t>(content.size())}, content));
}

// Describes a thing for display in a letter. Neither its id nor its place is filled in, so the
// client gets no handle on a single thing from this.
PostMsgItem ItemRecord(const Possession& thing)
{
    PostMsgItem record;
    record.nItemGenre = static_cast<int16_t>(thing.type.genre);
    record.nDetailType = static_cast<int16_t>(thing.type.detail);
    record.nParticularType = static_cast<int16_t>(thing.type.particular);
    record.nLevel = static_cast<uint8_t>(thing.type.level);
    record.nKind = static_cast<uint8_t>(thing.type.kind);
    record.nCount = static_cast<int16_t>(thing.count);
    record.nDurability = static_cast<int16_t>(thing.durability);
    return record;
}

// Stops at 255 rather than wrapping: 300 things would otherwise be counted as 44.
uint8_t CountOf(size_t n)
{
    return static_cast<uint8_t>(std::min<size_t>(n, UINT8_MAX));
}

} // namespace

// False hands the message back to the caller as none of the post office's, which is also the
// answer to a known command with another type or with too few bytes.
bool SamplePost::Receive(Hero& hero, ByteSpan message, const std::function<Hero*(std::string_view)>& findHero)
{
    ByteReader reader(message);
    switch (message.empty() ? 0 : message[0]) {
    case c2s_send3dword: {
        const auto command = reader.Peek<SEND_3DWORD_COMMAND>();
        if (!command || (command->btType != kOpenMailBox && command->btType != kMailAction))
            return false;
        if (command->btType == kOpenMailBox) {
            Say(hero, RecordBytes(MAIL_UI_HDR{mail_ui_cmd_open}));
            SendList(hero);
        } else {
            // A letter's id is wider than one parameter, so it comes in halves, the low one first.
            // Id 2^32 + 101 arrives as 101 and 1. The high half is widened before the shift, as a
            // 32-bit value cannot be shifted by 32.
            const auto id = static_cast<int64_t>(uint64_t{command->dwParam2} | uint64_t{command->dwParam3} << 32);
            Act(hero, command->dwParam1, id, findHero);
        }
        return true;
    }
    case c2s_mailcompose:
        // The draft is just kept here; it leaves with a later mail_ui_act_send. A newer draft
        // replaces the older, and one cut short is dropped, though the message still counts as
        // dealt with.
        if (const auto draft = reader.Read<MAIL_UI_COMPOSE_C2S>()) {
            m_Desks[hero.name].draft = *draft;
            m_Desks[hero.name].bDraft = true;
        }
        return true;
    case c2s_sync_2dword: {
        const auto command = reader.Peek<DWORD2_SYNC>();
        if (!command || command->Type != kMoveByServerId)
            return false;
        // A copy of the packed field, which the search takes by reference.
        const uint32_t id = command->dwVar;
        // The two moves below look the thing up again and use it unchecked, so it has to be found
        // here first.
        const auto thing = std::ranges::find(hero.things, id, &Possession::id);
        if (thing == hero.things.end())
            return false;
        // Just moves between the bag and the mail room are taken, and the thing must lie where
        // such a move begins.
        if (command->dwmVar == pos_mail && thing->place == pos_equiproom)
            MoveToMailRoom(hero, command->dwVar);
        else if (command->dwmVar == pos_equiproom && thing->place == pos_mail)
            MoveBackToBag(hero, command->dwVar);
        else
            return false;
        return true;
    }
    default: return false;
    }
}

// Welcome takes these by position: the first goes with money, the second with a ring.
const std::array<SamplePost::Welcoming, 2> SamplePost::kWelcome = {{
    {"Sứ Giả"_tcvn, "Thư chào mừng"_tcvn, "Trên đường xa, hãy giữ lấy\nchút lộ phí này."_tcvn},
    {"Lão Tiều Phu"_tcvn, "Quà của làng"_tcvn, "Một chiếc nhẫn cũ, mong giúp ích cho ngươi."_tcvn},
}};

// Noting the name and testing for it are one step, so a second call for the same role posts
// nothing. No addressee is passed to Post, so these letters arrive without a notice; Greet tells
// of them.
void SamplePost::Welcome(const Hero& hero)
{
    if (!m_Welcomed.insert(hero.name).second)
        return;
    const auto& [money, ring] = kWelcome;
    Post({.from = money.from, .to = hero.name, .subject = money.subject, .body = money.body, .money = 50000});
    Post({.from = ring.from,
          .to = hero.name,
          .subject = ring.subject,
          .body = ring.body,
          .things = {{.id = ++m_LastThingId, .type = kRing}}});
}

void SamplePost::Greet(const Hero& hero) const
{
    // One unread letter is enough. The null stands for no new letter, so the notice gives the
    // counts and leaves the subject empty.
    if (std::ranges::any_of(
            m_Letters, [&](const Letter& each) { return each.to == hero.name && (each.flags & mail_flag_read) == 0; }))
        SendNotice(hero, nullptr);
}

// Takes the letter over and returns the new id; whatever id it came with is replaced. The notice
// goes out after the letter is stored, so that its counts include it.
int64_t SamplePost::Post(Letter letter, const Hero* pAddressee)
{
    letter.id = ++m_LastId;
    // Two letters posted within the same second T are stamped T and T + 1, and the clock never
    // runs back even if the system's does.
    m_Clock = std::max(m_Clock + 1, static_cast<uint32_t>(std::time(nullptr)));
    // A time already set by the caller is kept, and the expiry is then reckoned from that time.
    if (letter.sentAt == 0)
        letter.sentAt = m_Clock;
    if (letter.expiresAt == 0)
        letter.expiresAt = letter.sentAt + kThirtyDays;
    m_Letters.push_back(std::move(letter));
    if (pAddressee && pAddressee->send)
        SendNotice(*pAddressee, &m_Letters.back());
    return m_Letters.back().id;
}

// Gives copies, so changes made to them do not reach the stored letters; Find is the way to change
// one.
std::vector<SamplePost::Letter> SamplePost::BoxOf(std::string_view name) const
{
    std::vector<Letter> box;
    std::ranges::copy_if(m_Letters, std::back_inserter(box), [name](const Letter& each) { return each.to == name; });
    return box;
}

// A role restored as welcomed gets no second pair of letters from Welcome.
void SamplePost::Restore(std::string_view name, std::vector<Letter> letters, bool bWelcomed)
{
    if (bWelcomed)
        m_Welcomed.emplace(name);
    for (Letter& letter : letters) {
        // Raising both marks to the highest seen keeps new ids and times above the restored ones,
        // whichever box comes back first.
        m_LastId = std::max(m_LastId, letter.id);
        m_Clock = std::max(m_Clock, letter.sentAt);
        letter.to = name;
        m_Letters.push_back(std::move(letter));
    }
    // Oldest first, whatever the order in which the boxes came back.
    std::ranges::stable_sort(m_Letters, {}, &Letter::id);
}

// The mark of welcome goes too, so a new role under the same name is greeted as new; so does the
// desk, with any draft on it.
void SamplePost::Forget(std::string_view name)
{
    std::erase_if(m_Letters, [&](const Letter& each) { return each.to == name; });
    m_Welcomed.erase(std::string(name));
    m_Desks.erase(std::string(name));
}

// The owner must match as well as the id, so nobody reaches a letter in another's box. Null when
// there is none. The pointer is good until letters are next erased or sorted.
SamplePost::Letter* SamplePost::Find(std::string_view owner, int64_t id)
{
    const auto found =
        std::ranges::find_if(m_Letters, [&](const Letter& each) { return each.id == id && each.to == owner; });
    return found != m_Letters.end() ? &*found : nullptr;
}

// Carries out one action of the mailbox window. An id that is not in the hero's own box does
// nothing, and unknown actions are ignored.
void SamplePost::Act(Hero& hero, uint32_t op, int64_t id, const std::function<Hero*(std::string_view)>& findHero)
{
    Desk& desk = m_Desks[hero.name];
    switch (op) {
    case mail_ui_act_open:
        if (Letter* letter = Find(hero.name, id)) {
            // Marked before the detail is written, since the detail carries the flags.
            letter->flags |= mail_flag_read;
            SendDetail(hero, *letter);
        }
        return;
    case mail_ui_act_take:
        if (Letter* letter = Find(hero.name, id)) {
            Take(hero, *letter);
            // The box again, so that the letter's row counts what is left in it.
            SendList(hero);
        }
        return;
    // Whatever the letter still holds goes with it.
    case mail_ui_act_delete:
        std::erase_if(m_Letters, [&](const Letter& each) { return each.id == id && each.to == hero.name; });
        return;
    case mail_ui_act_compose:
        desk.bComposing = true;
        hero.menuState = PLAYER_MENU_STATE_MAIL;
        return;
    case mail_ui_act_send: return SendDraft(hero, findHero);
    case mail_ui_act_close:
    case mail_ui_act_cancel_compose:
        // Asked before the desk is cleared, since bComposing is what tells that things may be
        // waiting in the mail room.
        if (desk.bComposing)
            EmptyMailRoom(hero);
        desk = {};
        hero.menuState = 0;
        return;
    case mail_ui_act_refresh: return SendList(hero);
    default: return;
    }
}

void SamplePost::SendList(const Hero& hero) const
{
    const std::vector<Letter> box = BoxOf(hero.name);
    const auto unread = static_cast<uint32_t>(
        std::ranges::count_if(box, [](const Letter& each) { return (each.flags & mail_flag_read) == 0; }));
    size_t first = 0;
    // Runs at least once, so an empty box still sends a page with no rows. A box of 40 goes out as
    // 18, 18 and 4 rows, with byHasMore 1, 1, 0 and byAppend 0, 1, 1.
    do {
        const size_t count = std::min<size_t>(kRowsPerPage, box.size() - first);
        const MAIL_UI_LIST head{.dwUnread = unread,
                                .dwTotal = static_cast<uint32_t>(box.size()),
                                .byHasMore = first + count < box.size() ? uint8_t{1} : uint8_t{0},
                                .byCount = CountOf(count),
                                .byAppend = first == 0 ? uint8_t{0} : uint8_t{1}};
        ByteWriter page;
        page.Write(head);
        for (size_t i = first; i < first + count; ++i) {
            const Letter& letter = box[i];
            MAIL_UI_ROW row{.nMailId = letter.id,
                            .dwSendTime = letter.sentAt,
                            .byFlags = letter.flags,
                            .byItemCount = CountOf(letter.things.size())};
            SetField(row.szFrom, letter.from);
            SetField(row.szSubject, letter.subject);
            page.Write(row);
        }
        Say(hero, page.Take());
        first += count;
    } while (first < box.size());
}

// With 25 things, the detail holds 10 and previews of 14 and 1 follow; byItemCount says 25 from
// the start.
void SamplePost::SendDetail(const Hero& hero, const Letter& letter) const
{
    MAIL_UI_DETAIL detail{.nMailId = letter.id,
                          .byFlags = letter.flags,
                          .byItemCount = CountOf(letter.things.size()),
                          .dwMoney = letter.money,
                          .dwCoin = letter.coins,
                          .dwExpireTime = letter.expiresAt};
    SetField(detail.szFrom, letter.from);
    SetField(detail.szSubject, letter.subject);
    SetField(detail.szBody, letter.body);
    ByteWriter record;
    record.Write(detail);
    // Taken things are gone from the letter; a letter's preview shows what is left.
    const size_t inDetail = std::min<size_t>(kItemsInDetail, letter.things.size());
    for (size_t i = 0; i < inDetail; ++i)
        record.Write(ItemRecord(letter.things[i]));
    Say(hero, record.Take());
    for (size_t first = inDetail; first < letter.things.size(); first += kItemsInPreview) {
        const size_t count = std::min<size_t>(kItemsInPreview, letter.things.size() - first);
        ByteWriter preview;
        preview.Write(MAIL_UI_PREVIEW{.nMailId = letter.id, .byCount = CountOf(count)});
        for (size_t i = first; i < first + count; ++i)
            preview.Write(ItemRecord(letter.things[i]));
        Say(hero, preview.Take());
    }
}

// With pNew the client hears of a fresh letter and its subject; without it, of the counts alone.
void SamplePost::SendNotice(const Hero& hero, const Letter* pNew) const
{
    const std::vector<Letter> box = BoxOf(hero.name);
    MAIL_UI_NOTIFY notify{.dwUnread = static_cast<uint32_t>(std::ranges::count_if(
                              box, [](const Letter& each) { return (each.flags & mail_flag_read) == 0; })),
                          .dwTotal = static_cast<uint32_t>(box.size()),
                          .byNewMail = pNew ? uint8_t{1} : uint8_t{0}};
    if (pNew)
        SetField(notify.szSubject, pNew->subject);
    Say(hero, RecordBytes(notify));
}

// Can be called again on the same letter: what has been taken is no longer in it, so nothing is
// given twice.
void SamplePost::Take(Hero& hero, Letter& letter)
{
    letter.flags |= mail_flag_read;
    if (letter.money != 0) {
        hero.money += static_cast<int>(letter.money);
        letter.money = 0;
        hero.SendPurse();
    }
    // The sample keeps no coins: they are gone with the letter.
    letter.coins = 0;
    // Each thing is placed on its own, and one that finds no room does not stop the next: a
    // smaller one may still fit. Those placed join hero.things at once, so the search for the next
    // cell sees them.
    std::erase_if(letter.things, [&](Possession& thing) {
        const auto cell = FreeBagCell(hero, thing.type);
        if (!cell)
            return false;
        thing.place = pos_equiproom;
        thing.x = cell->x;
        thing.y = cell->y;
        // Ids are only unique within one hero's belongings, and the letter's preview shows it under the old one.
        thing.id = hero.FreshThingId(m_LastThingId);
        hero.things.push_back(thing);
        hero.SendThing(thing);
        return true;
    });
    // What found no room in the bag waits in the letter, which can be taken from again once there is room.
    if (letter.things.empty())
        letter.flags |= mail_flag_taken;
    else
        AnswerOnTop(hero, notices::kBagNoRoom);
}

// Turns the draft and the mail room's contents into a letter. The checks come first, so a refusal
// leaves the purse, the things and the draft untouched; a refusal carries the id 0.
void SamplePost::SendDraft(Hero& hero, const std::function<Hero*(std::string_view)>& findHero)
{
    Desk& desk = m_Desks[hero.name];
    const auto answer = [&](uint16_t result, int64_t id = 0) {
        Say(hero, RecordBytes(MAIL_UI_SENT{.wResult = result, .nMailId = id}));
    };
    if (!desk.bDraft)
        return answer(mail_err_badrequest);
    const std::string_view to = FieldText(desk.draft.szTo);
    Hero* pAddressee = findHero(to);
    // The mailbox answers a failed letter without a word, and keeps it as it was; the talk box says why.
    if (!pAddressee) {
        AnswerOnTop(hero, NoSuchName(to));
        return answer(mail_err_notfound);
    }
    if (pAddressee == &hero) {
        AnswerOnTop(hero, notices::kOwnLetter);
        return answer(mail_err_notfound);
    }
    // A purse below 0 counts as empty; cast as it stands, -1 would become 4,294,967,295 and cover
    // any sum.
    if (desk.draft.dwMoney > static_cast<uint32_t>(std::max(hero.money, 0)))
        return answer(mail_err_badrequest);
    // The letter goes to the box of the name as its bearer keeps it, whatever blanks were typed.
    Letter letter{.from = hero.name,
                  .to = pAddressee->name,
                  .subject = std::string(FieldText(desk.draft.szSubject)),
                  .body = std::string(FieldText(desk.draft.szBody)),
                  .money = desk.draft.dwMoney};
    hero.money -= static_cast<int>(letter.money);
    if (letter.money != 0)
        hero.SendPurse();
    // Erasing gives the next thing to look at, so the step forward is taken just for things that
    // stay.
    for (auto thing = hero.things.begin(); thing != hero.things.end();) {
        if (thing->place != pos_mail) {
            ++thing;
            continue;
        }
        hero.send(Message(ITEM_REMOVE_SYNC{.m_ID = thing->id}));
        // It travels as it was, its wear too; only its place is the letter's.
        letter.things.push_back({.id = ++m_LastThingId,
                                 .type = thing->type,
                                 .count = thing->count,
                                 .lock = thing->lock,
                                 .unlockMinutes = thing->unlockMinutes,
                                 .durability = thing->durability});
        thing = hero.things.erase(thing);
    }
    // Cleared once the letter has its own copies of the texts, as FieldText reads from the draft
    // on this desk.
    desk = {};
    hero.menuState = 0;
    // Post runs before the answer is sent, so the addressee's notice goes out ahead of the
    // sender's mail_ok.
    answer(mail_ok, Post(std::move(letter), pAddressee));
}

void SamplePost::EmptyMailRoom(Hero& hero) const
{
    // MoveBackToBag finds its thing by id, so the ids are gathered first and the things moved
    // after.
    std::vector<uint32_t> waiting;
    for (const Possession& thing : hero.things)
        if (thing.place == pos_mail)
            waiting.push_back(thing.id);
    for (const uint32_t id : waiting)
        MoveBackToBag(hero, id);
}

// Puts the thing in the first spot where it fits, row by row from the top left; with no such spot
// it stays in the bag. The id must be among the hero's things.
void SamplePost::MoveToMailRoom(Hero& hero, uint32_t id) const
{
    Possession& thing = *std::ranges::find(hero.things, id, &Possession::id);
    const int w = thing.type.width, h = thing.type.height;
    for (int cell = 0; cell < kMailRoomColumns * kMailRoomRows; ++cell) {
        // With five columns, cell 7 is column 2 of row 1.
        const int x = cell % kMailRoomColumns, y = cell / kMailRoomColumns;
        // A thing takes all the cells it covers, as in the bag.
        if (x + w > kMailRoomColumns || y + h > kMailRoomRows ||
            std::ranges::any_of(hero.things, [&](const Possession& other) {
                // Two things clash when they overlap both across and down. Touching edges are no
                // clash: beside a thing two cells wide at column 0, column 2 is free.
                return other.place == pos_mail && x < other.x + other.type.width && other.x < x + w &&
                       y < other.y + other.type.height && other.y < y + h;
            }))
            continue;
        thing.place = pos_mail;
        thing.x = x;
        thing.y = y;
        hero.SendThing(thing);
        return;
    }
}

// Like MoveToMailRoom, needs an id that the hero has. If the bag has no room for it, the thing
// stays in the mail room and the client is sent nothing.
void SamplePost::MoveBackToBag(Hero& hero, uint32_t id) const
{
    Possession& thing = *std::ranges::find(hero.things, id, &Possession::id);
    const auto cell = FreeBagCell(hero, thing.type);
    if (!cell)
        return;
    thing.place = pos_equiproom;
    thing.x = cell->x;
    thing.y = cell->y;
    hero.SendThing(thing);
}

} // namespace testbed

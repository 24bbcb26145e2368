/*
 * Holds the conversations of the townsfolk and the one errand that each hero can have at a time.
 * Talk puts a question and notes in m_Asked which one is open; Answer closes that note and acts on
 * the choice, often by asking the next question. An errand in m_Errands goes from held, through
 * kills or an offered item, to Finish, which leaves a prize due until GivePrize has handed one
 * out. Changes that the client's task guide shows are sent by SendRecord, while shops and map
 * changes go out through m_Hooks.
 */
#include "testbed/server/SampleErrands.h"

#include "base/container/ByteReader.h"
#include "base/container/ByteWriter.h"
#include "base/text/Format.h"
#include "net/protocol/ClientCommands.h"
#include "net/protocol/ProtocolIds.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/ShellRecords.h"

#include <algorithm>

namespace testbed {

namespace {

// The dialogue kinds of a script action's parameter, in its second cell of three digits.
constexpr int32_t kPrizeDialog = 1000;
constexpr int32_t kGiveDialog = 2000;

constexpr int kErrandType = 2;
constexpr int kHuntType = 4;
constexpr int kAnySeries = 5;
/// The code of a word record that asks to be taken to a map.
constexpr uint8_t kGoToMap = 12;
enum GuideKind : int32_t { kHeader = -1, kDetails = -2 };

struct ErrandNumbers {
    int32_t a;
    int32_t b;
};

// Packs the state into decimal digits: a held hunt gives 140000000 plus the town, a fetching
// errand not held gives 20000000 plus the town. The town must stay below 10000000, or it would run
// into the type's digit.
ErrandNumbers Header(const SampleErrands::Errand& errand)
{
    const int type = errand.bHunt ? kHuntType : kErrandType;
    return {(errand.bHeld ? 100000000 : 0) + type * 10000000 + errand.town, errand.bHunt ? kHuntKills : 0};
}

// Every map but the city counts for the first town.
int TownOf(const Hero& hero)
{
    return hero.mapId == kCity.id ? kCityErrandTown : kErrandTown;
}

// For a hunt, the kills so far and the map to hunt in. Otherwise the wanted item in decimal
// fields, where detail and particular each have three digits; the second number is the level times
// 10000000 plus 501000, so level 1 gives 10501000.
ErrandNumbers Details(const SampleErrands::Errand& errand)
{
    if (errand.bHunt)
        return {errand.kills, kForest.id};
    constexpr int kCount = 1;
    return {kErrandItem.genre * 1000000 + kErrandItem.detail * 1000 + kErrandItem.particular,
            kErrandItem.level * 10000000 + kAnySeries * 100000 + kCount * 1000};
}

// The level is not compared, so an item of any level passes as its kind.
bool IsOfType(const Possession& thing, const SampleItem& type)
{
    return thing.type.genre == type.genre && thing.type.detail == type.detail &&
           thing.type.particular == type.particular;
}

bool IsErrandItem(const Possession& thing)
{
    return IsOfType(thing, kErrandItem);
}

void SendDialog(const Hero& hero, uint8_t uiId, int32_t param, std::string_view question,
                std::initializer_list<std::string_view> answers)
{
    // The question and its answers travel as one text, parted by the separator, with the number of
    // answers sent beside it. A caption that held the separator itself would be split in two.
    std::string content(question);
    for (const std::string_view answer : answers)
        content.append(1, SCRIPTACTION_SEPARATOR).append(answer);
    hero.send(Message(PLAYER_SCRIPTACTION_SYNC{.m_bUIId = uiId,
                                               .m_bOptionNum = static_cast<uint8_t>(answers.size()),
                                               .m_nParam = param,
                                               .m_nBufferLen = static_cast<int32_t>(content.size())},
                      AsBytes(content)));
}

/// A line of the task notebook's errands page, which the client keeps across runs.
void SendNote(const Hero& hero, std::string_view text)
{
    hero.send(
        Message(PLAYER_SCRIPTACTION_SYNC{.m_bUIId = UI_NOTEINFO, .m_nBufferLen = static_cast<int32_t>(text.size())},
                AsBytes(text)));
}

} // namespace

// Talk tells the folk apart by these names alone, so an actor added here needs a branch there
// before he can answer.
std::vector<Actor> SampleErrands::Townsfolk()
{
    const auto talker = [](int setting, const std::string& name, Spot at) {
        return Actor{.setting = setting, .at = at, .name = name, .kind = kTalkerKind, .camp = kEventCamp};
    };
    return {talker(kPotionSeller, kPotionSellerName, kPotionSellerSpot), talker(kGrocer, kGrocerName, kGrocerSpot),
            talker(kCarter, kCarterName, kCarterSpot), talker(kErrandGiver, kErrandGiverName, kErrandGiverSpot)};
}

// The carter and the errand giver bear the same names as in the village, so the same conversations
// serve both towns.
std::vector<Actor> SampleErrands::CityFolk()
{
    const auto talker = [](int setting, const std::string& name, Spot at) {
        return Actor{.setting = setting, .at = at, .name = name, .kind = kTalkerKind, .camp = kEventCamp};
    };
    return {talker(kCarter, kCarterName, kCityCarterSpot),
            talker(kErrandGiver, kErrandGiverName, kCityErrandGiverSpot)};
}

void SampleErrands::Arrive(const Hero& hero)
{
    // Creates the errand entry on a first visit. A held errand keeps the town where it was taken
    // and sends nothing here.
    Errand& errand = m_Errands[hero.id];
    if (!errand.bHeld) {
        errand.town = kCityErrandTown;
        SendRecord(hero, errand);
    }
}

bool SampleErrands::Talk(Hero& hero, const Actor& talker)
{
    if (talker.name == kPotionSellerName) {
        Ask(hero, Asked::kSeller, "Thuốc hay chữa lành vết thương, mời xem."_tcvn, {"Giao dịch"_tcvn, "Rời đi"_tcvn});
    } else if (talker.name == kGrocerName) {
        Ask(hero, Asked::kSeller, "Hàng tốt giá phải chăng, mời xem."_tcvn, {"Giao dịch"_tcvn, "Rời đi"_tcvn});
    } else if (talker.name == kCarterName) {
        Ask(hero, Asked::kCarter, "Khách quan muốn đi đâu?"_tcvn,
            {"Trở về chỗ cũ"_tcvn, "Nơi đã đến"_tcvn, "Nhiệm vụ Dã Tẩu"_tcvn, "Rời đi"_tcvn});
    } else if (talker.name == kErrandGiverName) {
        // A prize still due comes before everything else, so no new errand can be taken until it
        // is collected. The hunt is tested before the plain held errand because both have bHeld
        // set.
        const Errand& errand = m_Errands[hero.id];
        if (errand.bPrizeDue)
            OfferPrize(hero);
        else if (errand.bHeld && errand.bHunt)
            Ask(hero, Asked::kGiver, "Diệt đủ ba con sói chưa?"_tcvn,
                {"Chưa xong"_tcvn, "Đã diệt đủ"_tcvn, "Rời đi"_tcvn});
        else if (errand.bHeld)
            Ask(hero, Asked::kGiver, "Nanh heo rừng đâu?"_tcvn, {"Chưa có"_tcvn, "Giao nanh heo"_tcvn, "Rời đi"_tcvn});
        else if (hero.level >= kHuntLevel)
            Ask(hero, Asked::kGiver, "Sói ở Rừng Trúc quấy phá. Con diệt giúp ta ba con chứ?"_tcvn,
                {"Nhận nhiệm vụ"_tcvn, "Rời đi"_tcvn});
        else
            Ask(hero, Asked::kGiver, "Ta cần một cái nanh heo rừng. Con giúp ta chứ?"_tcvn,
                {"Nhận nhiệm vụ"_tcvn, "Rời đi"_tcvn});
    } else {
        return false;
    }
    return true;
}

void SampleErrands::Ask(Hero& hero, Asked asked, std::string_view question,
                        std::initializer_list<std::string_view> answers)
{
    // Replaces any question still open: only the latest one can be answered.
    m_Asked[hero.id] = asked;
    hero.SendQuestion(question, answers);
}

bool SampleErrands::Answer(Hero& hero, int choice, bool bPutItem)
{
    const auto asked = m_Asked.find(hero.id);
    if (asked == m_Asked.end())
        return false;
    const Asked what = asked->second;
    // Erased before the choice is acted on, because the handlers may ask again and store a new
    // question under the same hero; erasing afterwards would drop it. The value is copied first,
    // as the iterator ends here.
    m_Asked.erase(asked);
    switch (what) {
    case Asked::kSeller:
        if (choice == 0)
            m_Hooks.openShop(hero);
        break;
    case Asked::kCarter:
        if (choice == 0)
            m_Hooks.changeMap(hero, kForest.id);
        else if (choice == 1)
            Ask(hero, Asked::kPlaces, "Những nơi khách quan đã đến:"_tcvn,
                {"Rừng Trúc"_tcvn, hero.mapId == kCity.id ? "Làng Tre"_tcvn : "Lâm An"_tcvn, "Rời đi"_tcvn});
        else if (choice == 2)
            Ask(hero, Asked::kHunt, "Sói nhiều ở Rừng Trúc. Đi chứ?"_tcvn, {"Đi ngay"_tcvn, "Thôi"_tcvn});
        break;
    // The second choice tests the map just as the caption did in the carter's question, so that
    // the place named is the place reached.
    case Asked::kPlaces:
        if (choice == 0)
            m_Hooks.changeMap(hero, kForest.id);
        else if (choice == 1)
            m_Hooks.changeMap(hero, hero.mapId == kCity.id ? kVillage.id : kCity.id);
        break;
    case Asked::kHunt:
        if (choice == 0)
            m_Hooks.changeMap(hero, kForest.id);
        break;
    case Asked::kGiver: AnswerGiver(hero, choice); break;
    // The first choice is the window's confirmation; any other counts as closing it.
    case Asked::kGive: TakeOffered(hero, choice == 0, bPutItem); break;
    case Asked::kPrize: GivePrize(hero, choice); break;
    }
    return true;
}

// The choice is a position in the question that Talk put, so its meaning depends on the errand's
// state: 0 accepts when nothing is held but means "not yet" when something is, and then falls
// through without effect.
void SampleErrands::AnswerGiver(Hero& hero, int choice)
{
    Errand& errand = m_Errands[hero.id];
    if (!errand.bHeld && choice == 0) {
        errand.bHeld = true;
        errand.town = TownOf(hero);
        // Fixed when the errand is accepted: a hero who reaches kHuntLevel later still owes the
        // item he was asked for.
        errand.bHunt = hero.level >= kHuntLevel;
        errand.kills = 0;
        SendRecord(hero, errand);
        SendNote(hero, errand.bHunt ? "Dã Tẩu nhờ săn "_tcvn + std::to_string(kHuntKills) +
                                          " con Sói Xám trong Rừng Trúc rồi về báo lại."_tcvn
                                    : std::string("Dã Tẩu nhờ tìm một nanh heo rừng mang về cho ông."_tcvn));
    } else if (errand.bHeld && errand.bHunt && choice == 1) {
        if (errand.kills >= kHuntKills)
            Finish(hero, errand);
        else
            Say(hero, FormatText("Con mới diệt được %d trong %d con\nsói. Diệt đủ rồi hãy quay lại."_tcvn, errand.kills,
                                 kHuntKills));
    } else if (errand.bHeld && choice == 1) {
        // Forgets an item put into an earlier give window, so that only one put in from now on can
        // be handed over.
        errand.offered = 0;
        m_Asked[hero.id] = Asked::kGive;
        // The give window confirms only a question with an answer.
        SendDialog(hero, UI_GIVE, kGiveDialog, "Đặt nanh heo rừng vào đây."_tcvn, {"Giao"_tcvn});
    }
}

// Counts wolves killed in the forest, and only for a hunt in progress. The count stops at
// kHuntKills, so with a goal of three a fourth wolf changes nothing and sends no record.
void SampleErrands::Killed(const Hero& hero, int mapId, SampleNpc monster)
{
    const auto found = m_Errands.find(hero.id);
    if (found == m_Errands.end())
        return;
    Errand& errand = found->second;
    if (errand.bHeld && errand.bHunt && mapId == kForest.id && monster == kWolf && errand.kills < kHuntKills) {
        ++errand.kills;
        SendRecord(hero, errand);
    }
}

// Needs the charm in the bag but does not use it up. The result is true even when the hero stays
// where he is, since the request has been dealt with.
bool SampleErrands::Travel(Hero& hero, int mapId)
{
    const bool bCharm = std::ranges::any_of(hero.things, [](const Possession& thing) {
        return thing.place == pos_equiproom && IsOfType(thing, kTravelCharm);
    });
    if (bCharm && mapId != hero.mapId && (mapId == kVillage.id || mapId == kCity.id))
        m_Hooks.changeMap(hero, mapId);
    return true;
}

// Needs at least one byte, as the first tells the kind of message. False leaves the message to the
// caller, which is also the result for an item that has no use here.
bool SampleErrands::Receive(Hero& hero, ByteSpan message)
{
    if (message[0] == c2s_syncword) {
        const auto word = ByteReader(message).ReadPadded<SEND_WORD_COMMAND>();
        return word.byCode == kGoToMap && Travel(hero, word.wValue);
    }
    if (message[0] != c2s_playereatitem)
        return false;
    const auto use = ByteReader(message).ReadPadded<PLAYER_EAT_ITEM_COMMAND>();
    const auto thing = std::ranges::find_if(hero.things, [&](const Possession& each) {
        return each.place == pos_equiproom && each.x == use.m_btX && each.y == use.m_btY;
    });
    if (use.m_btPlace != pos_equiproom || thing == hero.things.end())
        return false;
    // While the give window is open, using an item means putting it in. Only its id is kept: the
    // item stays in the bag until TakeOffered, and a second one put in replaces the first.
    const auto asked = m_Asked.find(hero.id);
    if (asked != m_Asked.end() && asked->second == Asked::kGive) {
        m_Errands[hero.id].offered = thing->id;
        return true;
    }
    // A town scroll read away from the village takes its reader home.
    if (!IsOfType(*thing, kTownScroll) || hero.mapId == kVillage.id)
        return false;
    hero.RemoveThing(thing->id);
    m_Hooks.changeMap(hero, kVillage.id);
    return true;
}

void SampleErrands::TakeOffered(Hero& hero, bool bConfirmed, bool bPutItem)
{
    // The item is looked up again by its id, because it may have left the bag since it was put in.
    // The offer is cleared before any return, so each try starts empty, and a refusal leaves the
    // errand held.
    Errand& errand = m_Errands[hero.id];
    const auto thing = std::ranges::find(hero.things, errand.offered, &Possession::id);
    const bool bOffered = bPutItem && thing != hero.things.end();
    errand.offered = 0;
    // Closed without a word, the window asks for no answer.
    if (!bConfirmed || !errand.bHeld)
        return;
    if (!bOffered)
        return Say(hero, "Con chưa đặt nanh heo rừng vào."_tcvn);
    // Reached only with an item found, so the iterator may be read.
    if (!IsErrandItem(*thing))
        return Say(hero, "Đây không phải nanh heo rừng."_tcvn);
    // The errand asks for one tusk: a stack put in gives one of its tusks.
    if (--thing->count == 0)
        hero.RemoveThing(thing->id);
    else
        hero.SendThing(*thing);
    Finish(hero, errand);
}

void SampleErrands::Finish(Hero& hero, Errand& errand)
{
    // The prize is marked as due before the window opens, so a hero who closes it or leaves can be
    // offered it again by Talk. The record goes out with bHeld already false, which drops the
    // leading 100000000 from its header.
    errand.bHeld = false;
    ++errand.done;
    errand.bPrizeDue = true;
    SendRecord(hero, errand);
    OfferPrize(hero);
}

void SampleErrands::OfferPrize(Hero& hero)
{
    // Set by hand because this window is opened by SendDialog and not through Ask.
    m_Asked[hero.id] = Asked::kPrize;
    // Each answer is a caption and, behind a slash, the kind of the prize.
    SendDialog(hero, UI_SHOWPRIZE, kPrizeDialog, "Cảm ơn con. Chọn phần thưởng:"_tcvn,
               {"500 lượng/1"_tcvn, "Kinh nghiệm/2"_tcvn, "Năm bình thuốc/5"_tcvn});
}

void SampleErrands::GivePrize(Hero& hero, int choice)
{
    constexpr int kPrizeExperience = 50;
    constexpr int kPrizePotions = 5;
    Errand& errand = m_Errands[hero.id];
    // Guards against a second prize for one errand.
    if (!errand.bPrizeDue)
        return;
    // Tests the position of the answer and not the number behind its slash: the potions are choice
    // 2 although their caption ends in 5.
    if (choice == 0) {
        hero.money += kErrandPrizeMoney;
        hero.SendPurse();
    } else if (choice == 1) {
        hero.Earn(kPrizeExperience);
        hero.SendExperience();
    } else if (choice == 2) {
        const int before = hero.Potions();
        hero.SetPotions(before + kPrizePotions);
        // A bag with neither the potions' stack nor room for one takes none: the prize waits.
        if (hero.Potions() == before)
            return Say(hero, "Hành trang không đủ chỗ. Dọn bớt rồi\nquay lại nhận phần thưởng."_tcvn);
    } else {
        return;
    }
    // Reached only once a prize has been given. An unknown choice or a full bag returns earlier
    // and leaves it due.
    errand.bPrizeDue = false;
}

// Leaves m_Asked alone, so the reply to these words finds no open question and Answer returns
// false. It is called while Answer handles a choice, when the earlier question is already erased.
void SampleErrands::Say(Hero& hero, std::string_view words)
{
    hero.SendQuestion(words, {"Rời đi"_tcvn});
}

// Sends the whole state each time and not a change. The text goes with its length in front, having
// no end mark, and the two rows of kind and numbers follow: in all 4 bytes, the text, and 32 bytes
// more.
void SampleErrands::SendRecord(const Hero& hero, const Errand& errand)
{
    const ErrandNumbers header = Header(errand);
    const ErrandNumbers details = Details(errand);
    constexpr std::string_view kText = "Dã Tẩu";
    ByteWriter content;
    content.Write(static_cast<uint32_t>(kText.size())).WriteBytes(AsBytes(kText));
    content.Write(int32_t{2}).Write(int32_t{0});
    for (const auto& [kind, numbers] : {std::pair{kHeader, header}, std::pair{kDetails, details}})
        content.Write(int32_t{kind}).Write(numbers.a).Write(numbers.b);
    const Bytes bytes = content.Take();
    hero.send(Message(
        PLAYER_SCRIPTACTION_SYNC{.m_bUIId = UI_TASKGUIDE, .m_nBufferLen = static_cast<int32_t>(bytes.size())}, bytes));
}

void SampleErrands::Leave(const Hero& hero)
{
    // Only the open question goes. The errand stays, for Enter to show when the hero is back.
    m_Asked.erase(hero.id);
}

void SampleErrands::Restore(uint32_t heroId, const Errand& errand)
{
    Errand& kept = m_Errands[heroId] = errand;
    // An offer belongs to an open give window, so it does not outlast a restore; progress and a
    // due prize do. Nothing is sent here.
    kept.offered = 0;
}

// Unlike Arrive, this neither creates an entry nor sends anything for an errand that is not held.
void SampleErrands::Enter(const Hero& hero)
{
    const auto found = m_Errands.find(hero.id);
    if (found != m_Errands.end() && found->second.bHeld)
        SendRecord(hero, found->second);
}

// Returns a copy, so changing it does not touch the hero's errand; an unknown hero gets a blank
// one.
SampleErrands::Errand SampleErrands::ErrandOf(uint32_t heroId) const
{
    const auto found = m_Errands.find(heroId);
    return found != m_Errands.end() ? found->second : Errand{};
}

} // namespace testbed

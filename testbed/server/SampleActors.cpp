/*
 * Keeps the sample's heroes, moving actors and drops as plain state and turns that state into
 * messages for a client. The Send methods build a record from the hero's fields and pass it to
 * `send`, so a caller changes the fields first and sends afterwards. SendEntry strings the parts
 * together for a client that comes into the game, while the single methods refresh one part later
 * on. `send` must hold a function by then, since calling an empty std::function throws. Movement
 * works in straight steps, with Step asking Toward for the next point.
 */
#include "testbed/server/SampleActors.h"

#include "base/text/Literals.h"
#include "core/npc/NpcDefs.h"
#include "core/shell/GameEnums.h"
#include "host/app/Clock.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/ShellRecords.h"

namespace testbed {
namespace {

// Goes out as the current stamina in the vitals and as its limit in the looks.
constexpr int kStamina = 120;
constexpr int kPotionsAtStart = 5;

// Ids narrow to 16 bits and levels to 8 here, so a level above 255 would reach the client cut
// short.
Bytes SkillListMessage(const std::map<int, int>& levels)
{
    std::vector<SKILL_SEND_ALL_SYNC_DATA> skills;
    for (const auto& [id, level] : levels)
        skills.push_back({.SkillId = static_cast<uint16_t>(id), .SkillLevel = static_cast<uint8_t>(level)});
    return ListSkills(skills);
}

} // namespace

// Things are looked up by id, so the ids must differ: 1, 3, 4 and 5 leave 2 to the potions and 10
// to the robe. For the two worn pieces x is the body part, for the rest a column of the bag's top
// row.
std::vector<Possession> Hero::StartingThings(int element)
{
    return {{.id = 1, .type = kSword, .place = pos_equip, .x = itempart_weapon},
            {.id = kRobeId, .type = RobeOf(element), .place = pos_equip, .x = itempart_body},
            {.id = kPotionsId, .type = kLifePotion, .count = kPotionsAtStart},
            {.id = 3, .type = kBigArmour, .x = 1},
            {.id = 4, .type = kRing, .x = 3},
            {.id = 5, .type = kSignet, .x = 4}};
}

std::map<int, int> Hero::StartingSkills()
{
    std::map<int, int> levels;
    for (const int id : {kPunch, kSwordStroke, kDartThrow, kFireBall, kIceDarts, kSparkRing})
        levels[id] = 1;
    return levels;
}

// The whole record goes out each time, so the same call announces a new thing and a changed count,
// place or lock. The count narrows to 16 bits, the cell to 8 each way.
void Hero::SendThing(const Possession& thing) const
{
    // Gear is of metal here, but for a robe, which is of its own element; nothing else has an element.
    constexpr uint8_t kNoSeries = series_num;
    const int robeElement = RobeElement(thing.type);
    const uint8_t series = robeElement >= 0                 ? static_cast<uint8_t>(robeElement)
                           : thing.type.genre == item_equip ? uint8_t{series_metal}
                                                            : kNoSeries;
    send(Message(ITEM_SYNC{.m_ID = thing.id,
                           .m_Genre = static_cast<int16_t>(thing.type.genre),
                           .m_Detail = static_cast<int16_t>(thing.type.detail),
                           .m_Particur = static_cast<int16_t>(thing.type.particular),
                           .m_Series = series,
                           .m_Level = static_cast<uint8_t>(thing.type.level),
                           .m_btPlace = static_cast<uint8_t>(thing.place),
                           .m_btX = static_cast<uint8_t>(thing.x),
                           .m_btY = static_cast<uint8_t>(thing.y),
                           .m_Count = static_cast<int16_t>(thing.count),
                           .m_bLock = thing.lock,
                           .m_RemainLock = thing.unlockMinutes,
                           .m_Durability = static_cast<int16_t>(thing.durability)}));
}

// The giver's counter moves on past the ids that are taken: from 7, with things 8 and 9 in the
// bag, it stops at 10 and stays there for the next call.
uint32_t Hero::FreshThingId(uint32_t& lastId) const
{
    while (std::ranges::find(things, ++lastId, &Possession::id) != things.end()) {
    }
    return lastId;
}

// Looks for the one stack with kPotionsId; other stacks of red potions, such as split ones, do not
// count.
int Hero::Potions() const
{
    const auto stack = std::ranges::find(things, kPotionsId, &Possession::id);
    return stack != things.end() ? stack->count : 0;
}

int Distance(Spot a, Spot b)
{
    return static_cast<int>(std::hypot(a.x - b.x, a.y - b.y));
}

Spot Toward(Spot from, Spot to, int length)
{
    const double whole = std::hypot(to.x - from.x, to.y - from.y);
    // Also catches two equal points, whose distance of 0 must not become the divisor below.
    if (whole <= length)
        return to;
    // From (0, 0) to (30, 40) with a length of 10 the whole is 50, which gives (6, 8).
    const auto part = [&](int delta) { return static_cast<int>(std::lround(delta * length / whole)); };
    return {from.x + part(to.x - from.x), from.y + part(to.y - from.y)};
}

void Dweller::Step()
{
    if (doing != kWalking && doing != kRunning)
        return;
    // Toward returns the goal itself once it is within one step, so the walk ends exactly there:
    // 25 pixels at a speed of 10 take steps of 10, 10 and 5.
    at = Toward(at, goal, doing == kRunning ? runSpeed : walkSpeed);
    if (Distance(at, goal) == 0)
        doing = kStanding;
}

// The horse goes out one higher than it is kept, so that -1, no horse, becomes 0.
Bytes Hero::Looks() const
{
    return Message(PLAYER_NORMAL_SYNC{
        .ID = id,
        .HelmType = static_cast<uint8_t>(look.helm),
        .ArmorType = static_cast<uint8_t>(look.armor),
        .WeaponType = static_cast<uint8_t>(look.weapon),
        .HorseType = static_cast<uint8_t>(look.horse + 1),
        .m_btSomeFlag = static_cast<uint8_t>((fighting ? PLAYER_FIGHTS : 0) | (showMask ? PLAYER_SHOWS_MASK : 0)),
        .m_btMenuState = menuState,
        .nCurrentManaMax = kMaxMana,
        .nCurrentStaminaMax = kStamina,
        .nCurrentMana = mana});
}

void Hero::SendEntry() const
{
    send(OpenWorld(mapId, at));
    send(ShowNpc(*this));
    SendFigures();
    send(SkillListMessage(skillLevels));
    for (const Possession& thing : things)
        SendThing(thing);
    // A lock kept from his last run holds from his first step: his client refuses what it refuses while locked,
    // and its status window shows it.
    send(Message(CURPLAYER_SYNC2{.m_nMoney1 = money,
                                 .m_nMoney2 = boxMoney,
                                 .m_btHavePass = static_cast<uint8_t>(!storageCode.empty()),
                                 .m_btIsLock = static_cast<uint8_t>(locked),
                                 .m_Avatar = static_cast<uint8_t>(portrait)}));
    send(RefreshNpc(*this));
    send(Looks());
    SendVitals();
    SendExperience();
    send(Message(s2c_syncend));
}

// Only the world and the hero's place in it are sent; his things, skills and purse are not
// repeated.
void Hero::SendMapChange() const
{
    send(OpenWorld(mapId, at));
    send(Message(NPC_PLAYER_TYPE_NORMAL_SYNC{.m_dwNpcID = id, .m_dwMapX = at.x, .m_dwMapY = at.y}));
}

void Hero::SendVitals() const
{
    constexpr uint8_t kFights = 4;
    // Bits 0 and 1 hold the team role, bit 2 the fight mode and the upper four the menu state:
    // role 1, fighting, in state 2 gives 1 + 4 + 32 = 37.
    const auto teamData = static_cast<uint8_t>((teamRole & 3) | (fighting ? kFights : 0) | menuState << 4);
    send(Message(
        CURPLAYER_NORMAL_SYNC{.m_shLife = life, .m_shStamina = kStamina, .m_shMana = mana, .m_btTeamData = teamData}));
}

int Hero::Today()
{
    // A tm counts years from 1900 and months from 0, so December, its month 11, adds 1200. The
    // result is never 0, which expDay keeps for no day.
    const std::tm now = host::LocalTime();
    return (now.tm_year + 1900) * 10000 + (now.tm_mon + 1) * 100 + now.tm_mday;
}

void Hero::Earn(int experience)
{
    exp += experience;
    // Must come before expDay moves to today, or an earlier day's sum would count as today's: 300
    // from yesterday and 50 now make 50, not 350.
    dayExp = TodaysExperience() + experience;
    expDay = Today();
}

void Hero::SendExperience() const
{
    constexpr int64_t kWholeDay = 100'000'000;
    send(Message(PLAYER_EXP_SYNC{.m_nExp = exp}));
    // The share is in hundred-millionths of the allowance: 250 of 1000 gives 25,000,000. The
    // product, 25,000,000,000 here, is too big for 32 bits. Past the allowance the share stays at
    // the whole.
    const int64_t share = std::min<int64_t>(int64_t{TodaysExperience()} * kWholeDay / kDayExperience, kWholeDay);
    send(Message(DWORD2_SYNC{
        .ProtocolType = s2c_sync_2_dword, .Type = DWORD2_EXP_DAY_LIMIT, .dwVar = static_cast<uint32_t>(share)}));
}

void Hero::SendPurse() const
{
    send(Message(PLAYER_MONEY_SYNC{.m_nMoney1 = money, .m_nMoney2 = boxMoney}));
}

void Hero::SendPotions() const
{
    if (const auto stack = std::ranges::find(things, kPotionsId, &Possession::id); stack != things.end())
        SendThing(*stack);
}

void Hero::SendFigures() const
{
    send(ShowPlayerFigures(*this, {attributes, attributePoints, skillPoints, exp, worldRank}));
}

void Hero::SendQuestion(std::string_view question, std::initializer_list<std::string_view> answers) const
{
    SendQuestion(question, std::vector<std::string>(answers.begin(), answers.end()));
}

void Hero::SendQuestion(std::string_view question, std::span<const std::string> answers) const
{
    // Counted before sending, and mutable so that a const hero can still ask.
    ++lastQuestion;
    std::string content(question);
    // The client gets one text, the question and then each answer behind a separator, so neither
    // may contain that character itself.
    for (const std::string& answer : answers)
        content.append(1, SCRIPTACTION_SEPARATOR).append(answer);
    // With a speaker, the dialogue with a portrait: its parameter holds the npc setting in its first five of nine
    // digits and the portrait's kind (0, the setting's own figure) in the sixth.
    constexpr int kPortraitSetting = 10'000;
    // Speaker 123 gives 1230000, in nine digits 001230000: setting 00123, kind 0.
    send(Message(PLAYER_SCRIPTACTION_SYNC{.m_bUIId = static_cast<uint8_t>(speaker > 0 ? UI_SAYNEW : UI_SELECTDIALOG),
                                          .m_bOptionNum = static_cast<uint8_t>(answers.size()),
                                          .m_nParam = speaker > 0 ? speaker * kPortraitSetting : 0,
                                          .m_nBufferLen = static_cast<int32_t>(content.size())},
                 AsBytes(content)));
}

// Money wins over bTusk, and Description chooses its data id in the same order, so name and
// picture agree.
std::string Drop::Name() const
{
    return money > 0 ? fmt::format("{} {}", money, "lượng"_tcvn)
           : bTusk   ? std::string("Nanh Heo Rừng"_tcvn)
                     : std::string("Thuốc Đỏ 1"_tcvn);
}

Bytes Drop::Description() const
{
    const std::string name = Name();
    return Message(OBJ_ADD_SYNC{.m_nID = id,
                                .m_nDataID = money > 0 ? kDroppedMoney
                                             : bTusk   ? kDroppedGear
                                                       : kDroppedPotion,
                                .m_nXpos = at.x,
                                .m_nYpos = at.y,
                                .m_nMoneyNum = money,
                                .m_btItemWidth = 1,
                                .m_btItemHeight = 1,
                                .m_btFlag = OBJ_ADD_SOUND | OBJ_ADD_MOVIE,
                                .m_nItemGenre = static_cast<uint8_t>((bTusk ? kBoarTusk : kLifePotion).genre),
                                .m_nItemCount = 1},
                   AsBytes(name));
}

} // namespace testbed

#include "testbed/server/SampleGames.h"

#include "base/container/ByteWriter.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/shell/NotifyIds.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/PlayerStateRecords.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/ShellRecords.h"
#include "net/protocol/TeamSyncRecords.h"
#include "testbed/sample/SampleItems.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBag.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleGameWords.h"
#include "testbed/server/SampleNotices.h"
#include "testbed/server/WorldMessages.h"

#include <algorithm>

namespace testbed {
namespace {

enum GameChoice { kWheel, kTreasure, kBox, kBottle, kDuel, kLeave };
enum ItemDataType : uint8_t { kWheelData, kTreasureData, kBoxData };
constexpr uint8_t kTreasurePick = 2;
constexpr uint8_t kBoxPick = 11;
constexpr uint8_t kBoxTake = 12;
constexpr int32_t kUsedBoxItem = 4242;
const std::string kNephew = "Cháu Trưởng Làng"_tcvn;
/// Steps of a duel, as the client's core reads them: start, the rival's and one's own stake, the hands, the result.
enum DuelStep : uint8_t { kStart = 1, kEnd = 2, kOwnStake = 3, kRivalStake = 4, kChoose = 5, kResult = 6 };

constexpr int kWheelCells = 22;
/// Of each game's tickets, what the elder tops the bag up to.
constexpr int kTicketsToPlay = 3;
/// What a bonus for spins gives.
constexpr int kBonusPotions = 5;

/// An item's number as the client decodes it: detail, particular and genre in decimal digits, then the level.
sVDataItem Number(const SampleItem& type)
{
    return {.D4P4G1 = type.detail * 100000 + type.particular * 10 + type.genre,
            .L2S1 = static_cast<uint8_t>(type.level * 10)};
}

/// What lies on cell n of a game's board: the first level of a kind of equipment, the four kinds in turn.
SampleItem PrizeOf(int n)
{
    return {0, n % 4, 0, 1};
}

Bytes ItemData(uint8_t type, int32_t sample, std::span<const sVDataItem> entries)
{
    ByteWriter tail;
    for (const sVDataItem& entry : entries)
        tail.Write(entry);
    return Message(ITEM_DATA_SYNC{.type = type, .sample = sample}, tail.Take());
}

/// The names of the things that PrizeOf gives.
const std::string& PrizeName(int n)
{
    static const std::array<std::string, 4> kNames{"Kiếm Sắt"_tcvn, "Phi Tiêu Tre"_tcvn, "Áo Da"_tcvn,
                                                   "Nhẫn Đồng"_tcvn};
    return kNames[static_cast<size_t>(n % 4)];
}

struct TreasurePrize {
    SampleItem type;
    int count;
    std::string name; ///< As the player reads it, with the count.
};

/// The treasure board's six kinds, which are its prizes too: a draw earns the one in kind box 5 less the number of its
/// picks that found the first kind, the rarest the best.
const std::array<TreasurePrize, SampleGames::kTreasureKinds>& TreasurePrizes()
{
    static const std::array<TreasurePrize, SampleGames::kTreasureKinds> kPrizes{{
        {kHorse, 1, "Ngựa Nâu"_tcvn},
        {kBigArmour, 1, "Áo Da cấp 2"_tcvn},
        {{kSword.genre, kSword.detail, kSword.particular, 2}, 1, "Kiếm Sắt cấp 2"_tcvn},
        {kRing, 1, "Nhẫn Đồng"_tcvn},
        {kManaPotion, 3, "3 bình thuốc xanh"_tcvn},
        {kLifePotion, 3, "3 bình thuốc đỏ"_tcvn},
    }};
    return kPrizes;
}

/// "10 lượng", "5 Xu", "10 lượng và 5 Xu"
std::string StakeText(int silver, int xu)
{
    const std::string silverText = FormatText("%d lượng"_tcvn, silver);
    const std::string xuText = FormatText("%d Xu", xu);
    if (xu == 0)
        return silverText;
    return silver == 0 ? xuText : silverText + " và "_tcvn + xuText;
}

std::vector<sVDataItem> Prizes(int count)
{
    std::vector<sVDataItem> prizes;
    for (int n = 0; n < count; ++n)
        prizes.push_back(Number(PrizeOf(n)));
    return prizes;
}

Bytes DuelMessage(uint8_t step, int32_t value1, int32_t value2, std::string_view name = {})
{
    ByteWriter tail;
    if (!name.empty())
        tail.WriteText(name).Write(uint8_t{0});
    return Message(PLAYER_TO_PLAYER_GAME{.btType = step, .nValue1 = value1, .nValue2 = value2}, tail.Take());
}

} // namespace

void SampleGames::Ask(Hero& hero)
{
    m_Asked.insert(hero.name);
    // A newcomer holds no Xu, which the table and the duel take.
    if (Standing& standing = m_Standing[hero.name]; !standing.bCoinsGiven) {
        standing.bCoinsGiven = GiveXuToBag(hero, kFirstGoXu, m_LastThingId) > 0;
        if (standing.bCoinsGiven)
            hero.send(SystemText(FormatText(notices::kElderXuGift, kFirstGoXu)));
    }
    hero.SendQuestion("Làng có đủ trò chơi. Con muốn chơi trò nào?"_tcvn,
                      {"Vòng quay may mắn"_tcvn, "Lật bài tìm báu vật"_tcvn, "Bảo rương thần bí"_tcvn, "Xúc xắc"_tcvn,
                       "Oẳn tù tì"_tcvn, "Rời đi"_tcvn});
}

bool SampleGames::Answer(Hero& hero, int choice)
{
    if (!m_Asked.erase(hero.name))
        return false;
    switch (choice) {
    case kWheel:
        TopUpTickets(hero, kWheelTicket);
        hero.send(Message(OPEN_UI_BOX{.btUiKind = UI_INTERFACE_LUCKY_WHEEL}));
        break;
    case kTreasure:
        TopUpTickets(hero, kTreasureTicket);
        hero.send(Message(OPEN_UI_BOX{.btUiKind = UI_INTERFACE_TREASURE}));
        break;
    case kBox: OpenBox(hero); break;
    case kBottle: m_Table.Sit(hero); break;
    case kDuel: hero.send(DuelMessage(kStart, 1, 0, kNephew)); break;
    case kLeave: break;
    }
    return true;
}

bool SampleGames::Receive(Hero& hero, ByteSpan message)
{
    ByteReader reader(message);
    switch (message[0]) {
    case c2s_requestdata:
        switch (reader.ReadPadded<REQUEST_DATA_COMMAND>().byParam) {
        case 0: SendWheel(hero); break;
        case 1: Spin(hero); break;
        case 2: TakeWheelPrize(hero); break;
        case 3: TakeBonus(hero); break;
        case 4: SendTreasure(hero); break;
        }
        return true;
    case c2s_sync_2dword: {
        const auto request = reader.ReadPadded<DWORD2_SYNC>();
        if (request.Type == kTreasurePick && request.dwVar < kTreasureCells)
            PickTreasure(hero, static_cast<int>(request.dwVar));
        else if (request.Type == kBoxPick && request.dwVar >= 1 && request.dwVar <= 3 &&
                 m_Standing[hero.name].boxPrize == 0) {
            m_Standing[hero.name].boxPrize = static_cast<int>(request.dwVar);
            SendBox(hero, 2, static_cast<uint8_t>(request.dwVar));
            SendBox(hero, 1, static_cast<uint8_t>(request.dwVar));
        } else if (request.Type == kBoxTake)
            TakeBoxPrize(hero);
        else
            return false;
        return true;
    }
    case c2s_syncword: return m_Table.Receive(hero, reader.ReadPadded<SEND_WORD_COMMAND>());
    case c2s_invitep2p: {
        const auto step = reader.ReadPadded<GAME_P2P_COMMAND>();
        Duel(hero, step.byKind, step.nValue1, step.nValue2);
        return true;
    }
    }
    return false;
}

SampleGames::Standing SampleGames::StandingOf(const std::string& name) const
{
    const auto standing = m_Standing.find(name);
    Standing of = standing != m_Standing.end() ? standing->second : Standing{};
    of.tableXu = m_Table.AccountOf(name);
    return of;
}

void SampleGames::Restore(const std::string& name, const Standing& standing)
{
    // The table keeps the accounts itself.
    m_Table.SetAccount(name, standing.tableXu);
    Standing kept = standing;
    kept.tableXu = 0;
    if (kept == Standing{})
        m_Standing.erase(name);
    else
        m_Standing[name] = kept;
}

Bytes SampleGames::WheelResult(const Hero& hero) const
{
    const Standing standing = StandingOf(hero.name);
    return Value2(DWORD2_WHEEL_RESULT, static_cast<uint32_t>(standing.wheelPrize),
                  static_cast<uint32_t>(standing.spins));
}

void SampleGames::SendWheel(const Hero& hero) const
{
    // The spin item is the elder's ticket. The result that follows the cells carries the spins used so far: of no
    // cell, it lets the window enable its spin buttons; of the cell of a prize not yet taken, it shows that prize
    // waiting to be taken, so that a window closed before the prize was taken loses nothing.
    hero.send(ItemData(kWheelData, Number(kWheelTicket).D4P4G1, Prizes(kWheelCells)));
    hero.send(WheelResult(hero));
}

void SampleGames::Spin(Hero& hero)
{
    // While a prize waits to be taken, the wheel stops on it again and takes no ticket.
    Standing& standing = m_Standing[hero.name];
    if (standing.wheelPrize == 0) {
        if (!TakeFromBag(hero, kWheelTicket))
            return;
        standing.wheelPrize = Roll(1, kWheelCells);
        ++standing.spins;
    }
    hero.send(WheelResult(hero));
}

void SampleGames::TopUpTickets(Hero& hero, const SampleItem& ticket)
{
    // Each spin or draw costs a ticket: the elder tops them up to three.
    if (const int nTickets = CountInBag(hero, ticket); nTickets < kTicketsToPlay)
        StackInBag(hero, ticket, kTicketsToPlay - nTickets, m_LastThingId);
}

void SampleGames::TakeWheelPrize(Hero& hero)
{
    // The thing on the cell where the wheel stopped; without room it stays won until the bag has some.
    Standing& standing = m_Standing[hero.name];
    if (standing.wheelPrize != 0 && GiveToBag(hero, PrizeOf(standing.wheelPrize - 1), 1, m_LastThingId))
        standing.wheelPrize = 0;
}

void SampleGames::TakeBonus(Hero& hero)
{
    Standing& standing = m_Standing[hero.name];
    const int earned = standing.spins / kSpinsPerBonus;
    if (standing.bonuses >= earned) {
        const int toGo = (earned + 1) * kSpinsPerBonus - standing.spins;
        hero.send(SpokenWord(FormatText("Quay thêm %d lần nữa để nhận thưởng."_tcvn, toGo)));
    } else if (!StackInBag(hero, kLifePotion, kBonusPotions, m_LastThingId)) {
        hero.send(SpokenWord("Hành trang đã đầy, chưa nhận được thưởng."_tcvn));
    } else {
        ++standing.bonuses;
        hero.send(SpokenWord(
            FormatText("Thưởng %d lần quay: %d bình thuốc đỏ."_tcvn, earned * kSpinsPerBonus, kBonusPotions)));
    }
    // The window waits on its result, as after a spin: its spins line and its buttons stay true.
    hero.send(WheelResult(hero));
}

void SampleGames::TakeBoxPrize(Hero& hero)
{
    // The thing under the chest that was chosen; without room it waits, and the box opens on it again. The box's
    // window closes as the prize is asked for: the word is said in front of what lies under it.
    Standing& standing = m_Standing[hero.name];
    if (standing.boxPrize == 0)
        return;
    const int prize = standing.boxPrize - 1;
    if (!GiveToBag(hero, PrizeOf(prize), 1, m_LastThingId))
        return hero.send(SpokenWord(FormatText(notices::kNoRoomFor, PrizeName(prize))));
    standing.boxPrize = 0;
    hero.send(SpokenWord(FormatText("Bảo rương cho con %s,\nđã vào hành trang."_tcvn, PrizeName(prize))));
}

void SampleGames::SendTreasure(Hero& hero)
{
    // A prize that waited for room is given as the board opens again.
    if (StandingOf(hero.name).treasurePrize != 0)
        GiveTreasurePrize(hero, -1);
    SendBoard(hero);
}

void SampleGames::SendBoard(const Hero& hero) const
{
    std::vector<sVDataItem> entries;
    for (const TreasurePrize& prize : TreasurePrizes())
        entries.push_back(Number(prize.type));
    // Then the picks of the draw under way, by kind and cell; none when there is none.
    for (const Pick& pick : StandingOf(hero.name).draw)
        entries.push_back({.D4P4G1 = pick.cell, .L2S1 = static_cast<uint8_t>(pick.kind)});
    entries.resize(kTreasureKinds + kTreasurePicks);
    hero.send(ItemData(kTreasureData, 0, entries));
}

bool SampleGames::GiveTreasurePrize(Hero& hero, int firstKind)
{
    Standing& standing = m_Standing[hero.name];
    const TreasurePrize& prize = TreasurePrizes()[static_cast<size_t>(standing.treasurePrize - 1)];
    const bool bGiven = prize.count > 1 ? StackInBag(hero, prize.type, prize.count, m_LastThingId)
                                        : GiveToBag(hero, prize.type, 1, m_LastThingId);
    if (bGiven)
        standing.treasurePrize = 0;
    // What the draw found, when it has just ended, then what it earned and where that went.
    std::string word = firstKind < 0 ? FormatText("Phần thưởng lật bài: %s"_tcvn, prize.name)
                                     : FormatText("Lật được %d lá %s: thưởng %s"_tcvn, firstKind,
                                                  TreasurePrizes()[0].name, prize.name);
    word += bGiven ? ",\nđã vào hành trang."_tcvn : ".\nHành trang hết chỗ: dọn chỗ rồi mở lại."_tcvn;
    hero.send(SpokenWord(word));
    return bGiven;
}

void SampleGames::PickTreasure(Hero& hero, int cell)
{
    Standing& standing = m_Standing[hero.name];
    // A refused pick shows the board again, whose start button a new draw then takes.
    // A prize that waits for room comes before a new draw.
    if (standing.treasurePrize != 0 && !GiveTreasurePrize(hero, -1))
        return SendBoard(hero);
    // A cell is turned once in a draw: a cover tapped twice before its answer came asks twice.
    if (std::ranges::find(standing.draw, cell, &Pick::cell) != standing.draw.end())
        return;
    if (standing.draw.empty() && !TakeFromBag(hero, kTreasureTicket)) {
        hero.send(SpokenWord("Mỗi lượt lật bài cần một Vé Lật Bài.\nTrưởng Làng phát vé khi con chọn trò này."_tcvn));
        return SendBoard(hero);
    }
    const Pick pick{Roll(1, kTreasureKinds), cell};
    standing.draw.push_back(pick);
    hero.send(Value2(DWORD2_TREASURE_RESULT, static_cast<uint32_t>(pick.kind), static_cast<uint32_t>(cell)));
    if (std::ssize(standing.draw) < kTreasurePicks)
        return;
    // The window lights kind box 5 less the picks of the first kind: that is the prize.
    const auto firstKind = static_cast<int>(std::ranges::count(standing.draw, 1, &Pick::kind));
    standing.draw.clear();
    standing.treasurePrize = kTreasurePicks - firstKind + 1;
    GiveTreasurePrize(hero, firstKind);
}

void SampleGames::OpenBox(const Hero& hero) const
{
    const int chosen = StandingOf(hero.name).boxPrize;
    if (chosen == 0)
        SendBox(hero, 0, 0);
    else
        SendBox(hero, 1, static_cast<uint8_t>(chosen));
}

void SampleGames::SendBox(const Hero& hero, uint8_t state, uint8_t cell) const
{
    std::vector<sVDataItem> entries = Prizes(3);
    entries.push_back({.D4P4G1 = state, .L2S1 = cell});
    hero.send(ItemData(kBoxData, kUsedBoxItem, entries));
}

void SampleGames::Duel(Hero& hero, uint8_t kind, int32_t value1, int32_t value2)
{
    enum Kind : uint8_t { kInvite, kAnswer, kMove, kSignal, kValue };
    switch (kind) {
    case kMove:
        // The nephew takes any stake that the hero holds, at once.
        if (value1 < 0 || value2 < 0 || (value1 == 0 && value2 == 0) || !HoldsStake(hero, value1, value2))
            return;
        m_Stakes[hero.name] = {value1, value2};
        hero.send(DuelMessage(kOwnStake, value1, value2));
        hero.send(DuelMessage(kChoose, 0, 0));
        break;
    case kValue: {
        const auto stake = m_Stakes.find(hero.name);
        if (stake == m_Stakes.end() || value1 < 1 || value1 > 3)
            return;
        // What he staked may have gone meanwhile: the round is off.
        if (!HoldsStake(hero, stake->second.silver, stake->second.xu)) {
            m_Stakes.erase(stake);
            hero.send(DuelMessage(kEnd, 0, 0));
            return;
        }
        const int rival = Roll(1, 3);
        // 1 a draw, 2 a loss, 3 a win; the hand in the low byte.
        const int result = rival == value1 ? 1 : (value1 % 3) + 1 == rival ? 2 : 3;
        Settle(hero, result);
        hero.send(DuelMessage(kResult, rival | (result << 8), 1));
        break;
    }
    }
}

bool SampleGames::HoldsStake(const Hero& hero, int silver, int xu) const
{
    // What the duel's window says of each: "you do not have enough silver", "... enough Xu".
    constexpr uint8_t kInformation = 7;
    constexpr int kLacksSilver = 3;
    constexpr int kLacksXu = 4;
    if (hero.money < silver) {
        hero.send(DuelMessage(kInformation, kLacksSilver, 0));
        return false;
    }
    if (XuInBag(hero) < xu) {
        hero.send(DuelMessage(kInformation, kLacksXu, 0));
        return false;
    }
    return true;
}

void SampleGames::Settle(Hero& hero, int result)
{
    constexpr int kLoss = 2;
    constexpr int kWin = 3;
    const Stake stake = m_Stakes[hero.name];
    // His purse and his coins come before the result, whose window then shows them as they are.
    if (result == kWin) {
        hero.money += stake.silver;
        const int xu = GiveXuToBag(hero, stake.xu, m_LastThingId);
        hero.SendPurse();
        hero.send(SpokenWord(FormatText("Con thắng %s của %s."_tcvn, StakeText(stake.silver, xu), kNephew)));
    } else if (result == kLoss) {
        hero.money -= stake.silver;
        TakeXuFromBag(hero, stake.xu);
        hero.SendPurse();
        hero.send(SpokenWord(FormatText("Con thua %s cho %s."_tcvn, StakeText(stake.silver, stake.xu), kNephew)));
    }
}

} // namespace testbed

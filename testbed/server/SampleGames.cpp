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
#include "testbed/server/WorldMessages.h"

namespace testbed {
namespace {

enum GameChoice { kWheel, kTreasure, kBox, kBottle, kDuel };
enum ItemDataType : uint8_t { kWheelData, kTreasureData, kBoxData };
constexpr uint8_t kTreasurePick = 2;
constexpr uint8_t kBoxPick = 11;
constexpr uint8_t kBoxTake = 12;
constexpr int32_t kUsedBoxItem = 4242;
const std::string kNephew = "Cháu Trưởng Làng"_tcvn;
/// Steps of a duel, as the client's core reads them: start, the rival's and one's own stake, the hands, the result.
enum DuelStep : uint8_t { kStart = 1, kEnd = 2, kOwnStake = 3, kRivalStake = 4, kChoose = 5, kResult = 6 };

constexpr int kWheelCells = 22;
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

void SampleGames::Ask(const Hero& hero)
{
    m_Asked.insert(hero.name);
    hero.SendQuestion("Làng có đủ trò chơi. Con muốn chơi trò nào?"_tcvn,
                      {"Vòng quay may mắn"_tcvn, "Lật bài tìm báu vật"_tcvn, "Bảo rương thần bí"_tcvn, "Xúc xắc"_tcvn,
                       "Oẳn tù tì"_tcvn});
}

bool SampleGames::Answer(Hero& hero, int choice)
{
    if (!m_Asked.erase(hero.name))
        return false;
    switch (choice) {
    case kWheel:
        // Each spin costs a ticket: the elder tops them up to three.
        if (const int nTickets = CountInBag(hero, kWheelTicket); nTickets < kTicketsToPlay)
            StackInBag(hero, kWheelTicket, kTicketsToPlay - nTickets, m_LastThingId);
        hero.send(Message(OPEN_UI_BOX{.btUiKind = UI_INTERFACE_LUCKY_WHEEL}));
        break;
    case kTreasure: hero.send(Message(OPEN_UI_BOX{.btUiKind = UI_INTERFACE_TREASURE})); break;
    case kBox: OpenBox(hero); break;
    case kBottle: m_Table.Sit(hero); break;
    case kDuel: hero.send(DuelMessage(kStart, 1, 0, kNephew)); break;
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
        if (request.Type == kTreasurePick && request.dwVar < 24)
            hero.send(Value2(DWORD2_TREASURE_RESULT, static_cast<uint32_t>(Roll(1, 6)), request.dwVar));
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
    // The thing under the chest that was chosen; without room it waits, and the box opens on it again.
    Standing& standing = m_Standing[hero.name];
    if (standing.boxPrize != 0 && GiveToBag(hero, PrizeOf(standing.boxPrize - 1), 1, m_LastThingId))
        standing.boxPrize = 0;
}

void SampleGames::SendTreasure(const Hero& hero) const
{
    std::vector<sVDataItem> entries = Prizes(6);
    entries.resize(11); // no draw in progress
    hero.send(ItemData(kTreasureData, 0, entries));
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

void SampleGames::Duel(Hero& hero, uint8_t kind, int32_t value1, int32_t /*value2*/)
{
    enum Kind : uint8_t { kInvite, kAnswer, kMove, kSignal, kValue };
    switch (kind) {
    case kMove:
        // The nephew takes any stake at once.
        m_Stake = value1;
        hero.send(DuelMessage(kOwnStake, value1, 0));
        hero.send(DuelMessage(kChoose, 0, 0));
        break;
    case kValue: {
        const int rival = Roll(1, 3);
        // 1 a draw, 2 a loss, 3 a win; the hand in the low byte.
        const int result = rival == value1 ? 1 : (value1 % 3) + 1 == rival ? 2 : 3;
        hero.send(DuelMessage(kResult, rival | (result << 8), 1));
        break;
    }
    }
}

} // namespace testbed

#include "testbed/server/SampleGames.h"

#include "base/container/ByteWriter.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/shell/GameEnums.h"
#include "core/shell/NotifyIds.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/PlayerRecords.h"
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
enum DuelStep : uint8_t {
    kInvitation = 0,
    kStart = 1,
    kEnd = 2,
    kOwnStake = 3,
    kRivalStake = 4,
    kChoose = 5,
    kResult = 6,
    kInformation = 7
};
/// The duel's window's words for what is lacking (AddInformation).
enum DuelLack : int32_t { kRivalLacksSilver = 0, kRivalLacksXu = 2, kLacksSilver = 3, kLacksXu = 4 };
/// How many players in sight the elder offers as rivals, besides his nephew.
constexpr size_t kRivalsOffered = 4;
const std::string kLeaveAnswer = "Rời đi"_tcvn;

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
    // A newcomer holds no Xu, which the table and the duel take. He is told so in the dialogue, which lies over the
    // chat's line, and what the wheel and the treasure board cost before he chooses either.
    std::string question =
        FormatText("Làng có đủ trò chơi. Con muốn chơi trò nào?\nMỗi lượt quay hay lật bài tốn một vé;\n"
                   "mỗi lần con chọn, ta phát đủ %d vé."_tcvn,
                   kTicketsToPlay);
    if (Standing& standing = m_Standing[hero.name]; !standing.bCoinsGiven) {
        standing.bCoinsGiven = GiveXuToBag(hero, kFirstGoXu, m_LastThingId) > 0;
        if (standing.bCoinsGiven) {
            hero.send(SystemText(FormatText(notices::kElderXuGift, kFirstGoXu)));
            question = FormatText("Ta tặng con %d Xu để chơi thử.\n"_tcvn, kFirstGoXu) + question;
        }
    }
    hero.SendQuestion(question, {"Vòng quay may mắn"_tcvn, "Lật bài tìm báu vật"_tcvn, "Bảo rương thần bí"_tcvn,
                                 "Xúc xắc"_tcvn, "Oẳn tù tì"_tcvn, "Rời đi"_tcvn});
}

bool SampleGames::Answer(Hero& hero, int choice)
{
    if (const auto offered = m_DuelChoice.find(hero.id); offered != m_DuelChoice.end()) {
        const std::vector<uint32_t> rivals = std::move(offered->second);
        m_DuelChoice.erase(offered);
        if (choice == 0)
            hero.send(DuelMessage(kStart, 1, 0, kNephew));
        else if (choice >= 1 && choice <= std::ssize(rivals))
            Invite(hero, rivals[static_cast<size_t>(choice - 1)]);
        return true;
    }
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
    case kDuel: OfferDuel(hero); break;
    case kLeave: break;
    }
    return true;
}

void SampleGames::OfferDuel(Hero& hero)
{
    std::vector<uint32_t> rivals;
    std::vector<std::string> answers{kNephew};
    for (const Hero* pOther : m_Neighbours(hero)) {
        if (rivals.size() < kRivalsOffered && !m_Matches.contains(pOther->id)) {
            rivals.push_back(pOther->id);
            answers.push_back(pOther->name);
        }
    }
    // Alone, he plays the nephew straight away.
    if (rivals.empty())
        return hero.send(DuelMessage(kStart, 1, 0, kNephew));
    answers.push_back(kLeaveAnswer);
    m_DuelChoice[hero.id] = std::move(rivals);
    hero.SendQuestion("Con muốn chơi Oẳn tù tì với ai?"_tcvn, answers);
}

void SampleGames::Invite(Hero& hero, uint32_t other)
{
    Hero* pOther = m_FindPlayer(other);
    if (!pOther || m_Matches.contains(other) || m_Matches.contains(hero.id))
        return hero.send(SpokenWord("Người ấy không chơi được lúc này."_tcvn));
    m_Invitations[other] = hero.id;
    // The invitation names him by his id, which the answer carries back.
    pOther->send(DuelMessage(kInvitation, static_cast<int32_t>(hero.id), 0, hero.name));
    hero.send(SpokenWord(FormatText("Đã mời %s chơi Oẳn tù tì.\nChờ người ấy đồng ý."_tcvn, pOther->name)));
}

void SampleGames::AnswerInvitation(Hero& hero, uint32_t inviter, bool bAccept)
{
    const auto invitation = m_Invitations.find(hero.id);
    // One who accepts an invitation that has gone, as its inviter left or another invited him since, is told so: the
    // box he answered has closed, and nothing else would show.
    if (invitation == m_Invitations.end() || invitation->second != inviter) {
        if (bAccept)
            hero.send(SpokenWord("Lời mời chơi Oẳn tù tì ấy không còn nữa."_tcvn));
        return;
    }
    m_Invitations.erase(invitation);
    Hero* pInviter = m_FindPlayer(inviter);
    if (!pInviter || m_Matches.contains(inviter) || m_Matches.contains(hero.id))
        return hero.send(SpokenWord("Người mời không chơi được lúc này."_tcvn));
    if (!bAccept)
        return pInviter->send(SpokenWord(FormatText("%s không nhận lời chơi Oẳn tù tì."_tcvn, hero.name)));
    m_Matches[inviter] = {.rival = hero.id, .bInviter = true};
    m_Matches[hero.id] = {.rival = inviter};
    // The inviter's window sets the stake, the other's waits for it.
    pInviter->send(DuelMessage(kStart, 1, 0, hero.name));
    hero.send(DuelMessage(kStart, 0, 0, pInviter->name));
}

Hero* SampleGames::RivalOf(const Hero& hero) const
{
    const auto match = m_Matches.find(hero.id);
    return match != m_Matches.end() ? m_FindPlayer(match->second.rival) : nullptr;
}

void SampleGames::AcceptStake(Hero& hero)
{
    const auto match = m_Matches.find(hero.id);
    const auto stake = m_Stakes.find(hero.name);
    Hero* pRival = RivalOf(hero);
    if (match == m_Matches.end() || match->second.bInviter || stake == m_Stakes.end() || !pRival)
        return;
    // What he lacks is told on both windows; the stake stands, for him to accept once he holds it, or to leave.
    const auto refuse = [&](int32_t own, int32_t rivals) {
        hero.send(DuelMessage(kInformation, own, 0));
        pRival->send(DuelMessage(kInformation, rivals, 0));
    };
    if (hero.money < stake->second.silver)
        return refuse(kLacksSilver, kRivalLacksSilver);
    if (XuInBag(hero) < stake->second.xu)
        return refuse(kLacksXu, kRivalLacksXu);
    hero.send(DuelMessage(kChoose, 0, 0));
    pRival->send(DuelMessage(kChoose, 0, 0));
}

void SampleGames::PlayHand(Hero& hero, int hand)
{
    Hero* pRival = RivalOf(hero);
    if (!pRival || !m_Stakes.contains(hero.name))
        return;
    Match& own = m_Matches[hero.id];
    Match& rivals = m_Matches[pRival->id];
    own.hand = hand;
    if (rivals.hand == 0)
        return;
    const Stake stake = m_Stakes[hero.name];
    m_Stakes.erase(hero.name);
    m_Stakes.erase(pRival->name);
    const int ownHand = own.hand;
    const int rivalHand = rivals.hand;
    own.hand = rivals.hand = 0;
    // What one of them staked may have gone meanwhile: the round is off.
    if (!HoldsStake(hero, stake.silver, stake.xu) || !HoldsStake(*pRival, stake.silver, stake.xu)) {
        hero.send(DuelMessage(kResult, rivalHand | (1 << 8), own.bInviter ? 1 : 0));
        pRival->send(DuelMessage(kResult, ownHand | (1 << 8), rivals.bInviter ? 1 : 0));
        return;
    }
    // 1 a draw, 2 a loss, 3 a win, of the hand against the other.
    const auto resultOf = [](int mine, int theirs) { return mine == theirs ? 1 : (mine % 3) + 1 == theirs ? 2 : 3; };
    m_Stakes[hero.name] = m_Stakes[pRival->name] = stake;
    // The loser pays first, so that the winner is paid only what was taken.
    Hero& loser = resultOf(ownHand, rivalHand) == 2 ? hero : *pRival;
    Hero& winner = &loser == &hero ? *pRival : hero;
    if (resultOf(ownHand, rivalHand) != 1) {
        Settle(loser, 2, winner.name);
        Settle(winner, 3, loser.name);
    }
    m_Stakes.erase(hero.name);
    m_Stakes.erase(pRival->name);
    hero.send(DuelMessage(kResult, rivalHand | (resultOf(ownHand, rivalHand) << 8), own.bInviter ? 1 : 0));
    pRival->send(DuelMessage(kResult, ownHand | (resultOf(rivalHand, ownHand) << 8), rivals.bInviter ? 1 : 0));
}

void SampleGames::EndMatch(const Hero& hero)
{
    std::erase_if(m_Invitations, [&](const auto& each) { return each.first == hero.id || each.second == hero.id; });
    m_DuelChoice.erase(hero.id);
    m_Stakes.erase(hero.name);
    const auto match = m_Matches.find(hero.id);
    if (match == m_Matches.end())
        return;
    const uint32_t rival = match->second.rival;
    m_Matches.erase(match);
    m_Matches.erase(rival);
    if (Hero* pRival = m_FindPlayer(rival)) {
        m_Stakes.erase(pRival->name);
        pRival->send(DuelMessage(kEnd, 0, 0));
        pRival->send(SpokenWord(FormatText("%s đã rời cuộc Oẳn tù tì."_tcvn, hero.name)));
    }
}

void SampleGames::Leave(const Hero& hero)
{
    m_Table.Leave(hero);
    EndMatch(hero);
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
    case c2s_setsomestatus:
        if (reader.ReadPadded<SET_SOME_STATUS_COMMAND>().Style != STATUS_CANCELRPS)
            return false;
        EndMatch(hero);
        return true;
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
    // The thing on the cell where the wheel stopped; without room it stays won until the bag has some, and he is told
    // so: the window shows it waiting still.
    Standing& standing = m_Standing[hero.name];
    if (standing.wheelPrize == 0)
        return;
    const int prize = standing.wheelPrize - 1;
    if (!GiveToBag(hero, PrizeOf(prize), 1, m_LastThingId))
        return hero.send(SpokenWord(FormatText(notices::kNoRoomFor, PrizeName(prize))));
    standing.wheelPrize = 0;
    // By the spin it came from: a run of spins says one word for each, the same prize too.
    hero.send(SpokenWord(
        FormatText("Lượt quay thứ %d cho con %s,\nđã vào hành trang."_tcvn, standing.spins, PrizeName(prize))));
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
    // After a draw, what it cost and what is left for the next.
    if (firstKind >= 0)
        word += FormatText("\nLượt này tốn 1 Vé Lật Bài, con còn %d vé."_tcvn, CountInBag(hero, kTreasureTicket));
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
    const auto match = m_Matches.find(hero.id);
    switch (kind) {
    case kAnswer: AnswerInvitation(hero, static_cast<uint32_t>(value1), value2 != 0); break;
    case kMove:
        if (value1 < 0 || value2 < 0 || (value1 == 0 && value2 == 0) || !HoldsStake(hero, value1, value2))
            return;
        if (match != m_Matches.end()) {
            // Between players, the inviter's stake waits for the other to accept it.
            Hero* pRival = RivalOf(hero);
            if (!match->second.bInviter || !pRival)
                return;
            m_Stakes[hero.name] = m_Stakes[pRival->name] = {value1, value2};
            hero.send(DuelMessage(kOwnStake, value1, value2));
            pRival->send(DuelMessage(kRivalStake, value1, value2));
            return;
        }
        // The nephew takes any stake that the hero holds, at once.
        m_Stakes[hero.name] = {value1, value2};
        hero.send(DuelMessage(kOwnStake, value1, value2));
        hero.send(DuelMessage(kChoose, 0, 0));
        break;
    case kSignal: AcceptStake(hero); break;
    case kValue: {
        if (match != m_Matches.end()) {
            if (value1 >= 1 && value1 <= 3)
                PlayHand(hero, value1);
            return;
        }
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
        Settle(hero, result, kNephew);
        hero.send(DuelMessage(kResult, rival | (result << 8), 1));
        break;
    }
    }
}

bool SampleGames::HoldsStake(const Hero& hero, int silver, int xu) const
{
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

void SampleGames::Settle(Hero& hero, int result, const std::string& rival)
{
    constexpr int kLoss = 2;
    constexpr int kWin = 3;
    const Stake stake = m_Stakes[hero.name];
    // His purse and his coins come before the result, whose window then shows them as they are.
    if (result == kWin) {
        hero.money += stake.silver;
        const int xu = GiveXuToBag(hero, stake.xu, m_LastThingId);
        hero.SendPurse();
        hero.send(SpokenWord(FormatText("Con thắng %s của %s."_tcvn, StakeText(stake.silver, xu), rival)));
    } else if (result == kLoss) {
        hero.money -= stake.silver;
        TakeXuFromBag(hero, stake.xu);
        hero.SendPurse();
        hero.send(SpokenWord(FormatText("Con thua %s cho %s."_tcvn, StakeText(stake.silver, stake.xu), rival)));
    }
}

} // namespace testbed

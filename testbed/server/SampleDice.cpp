/*
 * Runs the table as a clock of three phases that OnTick drives: idle, betting and rest. Sit wakes
 * an idle table, Throw settles the accounts against the bank and opens the rest, and StartTurn
 * wipes the bets for the next round. Receive turns a client's word into a call, and bets and
 * withdrawals may use only the Xu that Staked does not hold back. Accounts and bets live in
 * m_Players by name, apart from the seats in m_Seated, so a bet still counts after its owner
 * stands up.
 */
#include "testbed/server/SampleDice.h"

#include "base/container/ByteWriter.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "net/protocol/ProtocolIds.h"
#include "net/protocol/ShellRecords.h"
#include "testbed/server/SampleBag.h"
#include "testbed/server/SampleGameWords.h"

#include <numeric>

namespace testbed {
namespace {

// The codes between kFirstBet and kLastBet have no names of their own: Receive takes the span as
// one range and subtracts kFirstBet, so 19 is face index 2, which the player sees as face 3. The
// span must stay as long as kFaces, since the index goes straight into the bets.
enum Word : uint8_t {
    kOwn = 14,
    kPutIn = 15,
    kLeaveTable = 16,
    kFirstBet = 17,
    kLastBet = 22,
    kTakeOut = 23,
    kStopOwning = 24
};
/// The values that the window takes one at a time: the account, then each face's own bet from 1, the whole table's
/// from 8.
constexpr uint32_t kAccountValue = 0;
constexpr uint32_t kOwnBetValue = 1;
constexpr uint32_t kTotalBetValue = 8;
/// The last byte of the owner's field: the state shows a throw.
constexpr uint8_t kThrowShown = 2;
constexpr uint8_t kBettingClosed = 1;
constexpr size_t kOwnerField = 32;
/// A bet wins at most this many times itself, when its face shows on every die: the owner's Xu must cover that for
/// every bet on the table.
constexpr int kMostShown = 3;

const std::string kOwner = "Cháu Trưởng Làng"_tcvn;

std::string Outcome(int sum)
{
    if (sum > 0)
        return FormatText("bạn thắng %d Xu"_tcvn, sum);
    // The words already say that he lost, so the amount is turned positive.
    if (sum < 0)
        return FormatText("bạn thua %d Xu"_tcvn, -sum);
    return "bạn hòa vốn"_tcvn;
}

} // namespace

// Looks without inserting, so a name that never played gives 0 and leaves no entry behind.
int SampleDice::AccountOf(const std::string& name) const
{
    const auto player = m_Players.find(name);
    return player != m_Players.end() ? player->second.account : 0;
}

// Makes the player when the name is new. His bets and last sum stay as they are, and no window is
// told.
void SampleDice::SetAccount(const std::string& name, int xu)
{
    m_Players[name].account = xu;
}

void SampleDice::Sit(Hero& hero)
{
    // Comes before StartTurn, whose SyncAll reaches only the seated. The set holds bare pointers,
    // so a hero must be taken out of it before he is destroyed.
    m_Seated.insert(&hero);
    if (m_Phase == Phase::kIdle)
        StartTurn();
    hero.send(Sync(hero, false));
}

// A refused bet or transfer still returns true, since the word was the table's and has been
// answered.
bool SampleDice::Receive(Hero& hero, const SEND_WORD_COMMAND& word)
{
    const int value = word.wValue;
    if (word.byCode >= kFirstBet && word.byCode <= kLastBet)
        Bet(hero, word.byCode - kFirstBet, value);
    else if (word.byCode == kPutIn)
        PutIn(hero, value);
    else if (word.byCode == kTakeOut)
        TakeOut(hero, value);
    else if (word.byCode == kLeaveTable)
        m_Seated.erase(&hero);
    else if (word.byCode == kOwn || word.byCode == kStopOwning)
        hero.send(SpokenWord(FormatText("%s giữ bàn này làm chủ phòng."_tcvn, kOwner)));
    else
        return false;
    return true;
}

void SampleDice::OnTick()
{
    // An idle table stops at the first test, so its unsigned count is not decremented past 0. A
    // rest starts at 6 * 18 = 108 ticks and the bettors are told when 54 are left; the test for
    // equality makes that happen once a rest.
    if (m_Phase == Phase::kIdle || --m_TicksLeft > 0) {
        if (m_Phase == Phase::kRest && m_TicksLeft == (kRestSeconds - kTellAfterSeconds) * kTicksPerSecond)
            TellBettors();
        return;
    }
    if (m_Phase == Phase::kBetting)
        return Throw();
    // The table rests while nobody sits at it; the next who sits starts a turn.
    if (m_Seated.empty())
        m_Phase = Phase::kIdle;
    else
        StartTurn();
}

// The bets are cleared here and not in Throw, so that the sync showing a throw still carries what
// was staked. Phase and clock are set before SyncAll, which writes both into the message.
void SampleDice::StartTurn()
{
    for (auto& [name, player] : m_Players)
        player.bets.fill(0);
    m_Bettors.clear();
    m_Phase = Phase::kBetting;
    m_TicksLeft = kBetSeconds * kTicksPerSecond;
    SyncAll(false);
}

// Settles each player face by face. With dice 3, 3 and 5, a bet of 10 on face 3 wins 20 and a bet
// of 4 on face 1 is lost, so the sum is 16: the account gains it and the bank pays it.
void SampleDice::Throw()
{
    for (int& die : m_Dice)
        die = std::uniform_int_distribution(1, kFaces)(m_Random);
    for (auto& [name, player] : m_Players) {
        int sum = 0;
        for (int face = 0; face < kFaces; ++face) {
            const auto shown = std::ranges::count(m_Dice, face + 1);
            sum += shown > 0 ? player.bets[face] * static_cast<int>(shown) : -player.bets[face];
        }
        player.account += sum;
        player.lastSum = sum;
        m_Bank -= sum;
        // Must run while the phase is still kBetting: Staked gives 0 in any other phase, and then
        // nobody would be told of the result.
        if (Staked(player) > 0)
            m_Bettors.insert(name);
    }
    // The nephew stays on for another term when his turns run out.
    m_TurnsLeft = m_TurnsLeft > 1 ? m_TurnsLeft - 1 : kTurnsPerTerm;
    m_Phase = Phase::kRest;
    m_TicksLeft = kRestSeconds * kTicksPerSecond;
    SyncAll(true);
}

void SampleDice::TellBettors()
{
    // A bettor who has left the table hears nothing, though his account is settled. The lookup by
    // at() holds because m_Bettors takes its names from m_Players, whose entries are never erased.
    for (const Hero* pHero : m_Seated) {
        if (!m_Bettors.contains(pHero->name))
            continue;
        const Player& player = m_Players.at(pHero->name);
        pHero->send(SpokenWord(FormatText("Xúc xắc ra %d - %d - %d: %s.\nTài khoản ở bàn còn %d Xu."_tcvn, m_Dice[0],
                                          m_Dice[1], m_Dice[2], Outcome(player.lastSum), player.account)));
    }
}

// The first test that fails gives the refusal, and no bet changes until all have passed. The bank
// must cover three times everything staked: with 200000 Xu it takes 66666 in all, since 3 * 66666
// is 199998, and one more Xu is refused. A face's total must also fit the 16 bits in which Sync
// sends it.
void SampleDice::Bet(Hero& hero, int face, int xu)
{
    Player& player = m_Players[hero.name];
    const int free = player.account - Staked(player);
    std::string refusal;
    if (m_Phase != Phase::kBetting)
        refusal = "Lượt này đã hết giờ đặt cược.\nHãy đợi lượt mới."_tcvn;
    else if (xu < kLeastBet || player.bets[face] + xu > kMostBet)
        refusal = FormatText("Mỗi cửa nhận của bạn từ %d đến %d Xu một lượt;\ncửa %d đã có %d Xu của bạn."_tcvn,
                             kLeastBet, kMostBet, face + 1, player.bets[face]);
    else if (xu > free)
        refusal =
            FormatText("Tài khoản ở bàn còn %d Xu chưa cược,\nkhông đủ cược %d Xu. Hãy nạp thêm Xu."_tcvn, free, xu);
    else if (TotalOn(face) + xu > UINT16_MAX || int64_t{kMostShown} * (TotalStaked() + xu) > m_Bank)
        refusal = FormatText("%s không đủ Xu để chung cho cược này."_tcvn, kOwner);
    if (!refusal.empty()) {
        hero.send(SpokenWord(refusal));
        return;
    }
    // The account itself is untouched until the throw; the stake only lowers what counts as free.
    player.bets[face] += xu;
    hero.send(Value2(DWORD2_BOTTLE, kOwnBetValue + face, static_cast<uint32_t>(player.bets[face])));
    for (const Hero* pHero : m_Seated)
        pHero->send(Value2(DWORD2_BOTTLE, kTotalBetValue + face, static_cast<uint32_t>(TotalOn(face))));
}

void SampleDice::PutIn(Hero& hero, int xu)
{
    // Counted before the taking, for the refusal to name.
    const int held = XuInBag(hero);
    if (xu < 1 || xu > kMostMoved) {
        hero.send(SpokenWord(FormatText("Mỗi lần nạp từ 1 đến %d Xu."_tcvn, kMostMoved)));
        return;
    }
    if (!TakeXuFromBag(hero, xu)) {
        hero.send(SpokenWord(FormatText("Hành trang chỉ có %d Xu, không đủ nạp %d Xu."_tcvn, held, xu)));
        return;
    }
    Player& player = m_Players[hero.name];
    player.account += xu;
    // After the bag's coins, so that the window shows the Xu left in the bag with the account.
    hero.send(Value2(DWORD2_BOTTLE, kAccountValue, static_cast<uint32_t>(player.account)));
}

// With 100 Xu in the account and 40 staked, at most 60 can leave. During the rest nothing counts
// as staked, so the whole account is free.
void SampleDice::TakeOut(Hero& hero, int xu)
{
    Player& player = m_Players[hero.name];
    const int staked = Staked(player);
    const int free = player.account - staked;
    if (xu < 1 || xu > kMostMoved || xu > free) {
        hero.send(SpokenWord(
            staked > 0 ? FormatText("Tài khoản ở bàn chỉ rút được %d Xu:\n%d Xu đang đặt cược."_tcvn, free, staked)
                       : FormatText("Tài khoản ở bàn chỉ rút được %d Xu."_tcvn, free)));
        return;
    }
    // The bag may have room for only part, so the account falls by what was given and not by what
    // was asked.
    const int given = GiveXuToBag(hero, xu, m_LastThingId);
    player.account -= given;
    if (given < xu)
        hero.send(SpokenWord(FormatText("Hành trang hết chỗ, chỉ rút được %d Xu."_tcvn, given)));
    hero.send(Value2(DWORD2_BOTTLE, kAccountValue, static_cast<uint32_t>(player.account)));
}

// Counts every player with an entry, seated or not.
int SampleDice::TotalOn(int face) const
{
    int total = 0;
    for (const auto& [name, player] : m_Players)
        total += player.bets[face];
    return total;
}

int SampleDice::TotalStaked() const
{
    int total = 0;
    for (int face = 0; face < kFaces; ++face)
        total += TotalOn(face);
    return total;
}

int SampleDice::Staked(const Player& player) const
{
    // Once thrown, a turn's bets are settled: they hold nothing back during the rest.
    return m_Phase == Phase::kBetting ? std::accumulate(player.bets.begin(), player.bets.end(), 0) : 0;
}

Bytes SampleDice::Sync(const Hero& hero, bool bTurn) const
{
    const auto found = m_Players.find(hero.name);
    // A hero without an entry sees zeros, and looking at the table does not create one for him.
    const Player player = found != m_Players.end() ? found->second : Player{};
    ByteWriter sync;
    sync.Write(uint8_t{s2c_bottlesync})
        .Write(uint8_t{m_Phase == Phase::kBetting ? uint8_t{0} : kBettingClosed})
        .Write(static_cast<uint16_t>(SecondsLeft()))
        .Write(int32_t{m_Bank})
        .Write(static_cast<uint16_t>(m_TurnsLeft))
        .Write(uint16_t{kLeastBet})
        .Write(uint16_t{kMostBet})
        .Write(int32_t{player.lastSum})
        .Write(int32_t{player.account});
    for (int face = 0; face < kFaces; ++face)
        sync.Write(static_cast<uint16_t>(TotalOn(face)));
    for (const int bet : player.bets)
        sync.Write(static_cast<uint16_t>(bet));
    // Each die shows a face as its frame.
    for (const int die : m_Dice)
        sync.Write(static_cast<uint8_t>(die - 1));
    // The name leaves the field's last byte free for the throw mark.
    sync.WriteField(kOwner, kOwnerField - 1).Write(bTurn ? kThrowShown : uint8_t{0});
    return sync.Take();
}

void SampleDice::SyncAll(bool bTurn) const
{
    for (const Hero* pHero : m_Seated) {
        if (pHero->send)
            pHero->send(Sync(*pHero, bTurn));
    }
}

} // namespace testbed

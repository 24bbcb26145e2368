/// The village's dice table "Xúc xắc", which the elder's nephew keeps as its room owner, one term of turns after
/// another. Players sit at it from the elder's games, put Xu from the bag into an account at the table, and bet from
/// that account on the six faces while a turn's clock runs. Then three dice are thrown: a bet whose face shows on n of
/// them wins n times itself, one whose face shows on none is lost. The account gains or loses the turn's sum, the
/// bets are cleared, and after a short rest the next turn starts. Each bettor is told what he won or lost.
///
/// A bet holds its Xu in the account until its turn is thrown: they cannot be taken out or bet again meanwhile. The
/// accounts are kept by name, the rest lasts as long as the game. Touched only from the game's thread.
///
/// The word commands are the table window's:
///
/// | code     | value | does |
/// |----------|-------|------|
/// | 14       | turns | asks to own the room, which the nephew keeps |
/// | 15       | Xu    | puts Xu from the bag into the account |
/// | 16       | 0     | leaves the table |
/// | 17 to 22 | Xu    | bets on the face 1 to 6 |
/// | 23       | Xu    | takes Xu out of the account into the bag |
/// | 24       | 0     | asks to stop owning the room |
#pragma once

#include "testbed/server/SampleActors.h"

#include <array>
#include <map>
#include <random>
#include <set>

struct SEND_WORD_COMMAND;

namespace testbed {

class SampleDice {
public:
    static constexpr int kFaces = 6;
    static constexpr uint32_t kTicksPerSecond = 18;
    static constexpr int kBetSeconds = 30;
    /// Between a throw and the next turn, betting closed: the dice roll on the window and the amounts count up.
    static constexpr int kRestSeconds = 6;
    /// Into the rest: once the window has shown the dice stop, the bettors hear what they won.
    static constexpr int kTellAfterSeconds = 3;
    static constexpr int kTurnsPerTerm = 20;
    static constexpr int kLeastBet = 1;
    static constexpr int kMostBet = 10000; ///< Of one player on one face in a turn, too.
    static constexpr int kMostMoved = 50000;
    static constexpr int kBankAtStart = 200000;

    /// Gives the Xu taken out of an account their ids.
    explicit SampleDice(uint32_t& lastThingId) : m_LastThingId(lastThingId) {}

    /// Seats the hero and shows him the table; the first to sit starts a turn.
    void Sit(Hero& hero);
    /// Whether the word was the table's.
    bool Receive(Hero& hero, const SEND_WORD_COMMAND& word);
    /// He is gone from the game: he no longer sits, though his bets stand.
    void Leave(const Hero& hero) { m_Seated.erase(&hero); }
    void OnTick();

    int AccountOf(const std::string& name) const;
    void SetAccount(const std::string& name, int xu);
    bool IsSeated(const Hero& hero) const { return m_Seated.contains(&hero); }

private:
    enum class Phase { kIdle, kBetting, kRest };
    struct Player {
        int account = 0;
        std::array<int, kFaces> bets{};
        int lastSum = 0; ///< Of the last turn that he bet in.
    };

    void StartTurn();
    void Throw();
    void TellBettors();
    void Bet(Hero& hero, int face, int xu);
    void PutIn(Hero& hero, int xu);
    void TakeOut(Hero& hero, int xu);
    /// The table as that hero sees it; `bTurn` when it shows a throw.
    Bytes Sync(const Hero& hero, bool bTurn) const;
    void SyncAll(bool bTurn) const;
    int TotalOn(int face) const;
    int TotalStaked() const;
    int Staked(const Player& player) const;
    int SecondsLeft() const { return static_cast<int>((m_TicksLeft + kTicksPerSecond - 1) / kTicksPerSecond); }

    uint32_t& m_LastThingId;
    std::map<std::string, Player> m_Players;
    std::set<const Hero*> m_Seated;
    /// Those who bet in the turn last thrown, to be told.
    std::set<std::string> m_Bettors;
    Phase m_Phase = Phase::kIdle;
    uint32_t m_TicksLeft = 0;
    int m_TurnsLeft = kTurnsPerTerm;
    int m_Bank = kBankAtStart;
    std::array<int, 3> m_Dice{1, 1, 1};
    /// Seeded anew each run: a table that threw the same dice after every start could be read from one run to win
    /// every bet of the next.
    std::mt19937 m_Random{std::random_device{}()};
};

} // namespace testbed

/// The sample's mini-games, which the village elder offers: the lucky wheel, the treasure pick, the mystery box, the
/// bottle table and a duel against the elder's nephew. Each spin of the wheel costs a potion. The server keeps no
/// prizes: a prize taken is a potion more.
///
/// Touched only from the game's thread, as SampleGame is.
#pragma once

#include "testbed/server/SampleActors.h"

#include <array>
#include <random>
#include <set>

namespace testbed {

class SampleGames {
public:
    /// Whether the message was one of the games'.
    bool Receive(Hero& hero, ByteSpan message);
    /// The question of which game, whose answer goes to Answer.
    void Ask(const Hero& hero);
    /// Whether the answer was to that question.
    bool Answer(Hero& hero, int choice);

private:
    void SendWheel(const Hero& hero) const;
    void Spin(Hero& hero);
    void SendTreasure(const Hero& hero) const;
    void SendBox(const Hero& hero, uint8_t state, uint8_t cell) const;
    void SendBottle(const Hero& hero, bool bTurn);
    void Duel(Hero& hero, uint8_t kind, int32_t value1, int32_t value2);
    void TakePrize(Hero& hero) const;
    int Roll(int least, int most) { return least + static_cast<int>(m_Dice() % (most - least + 1)); }

    std::set<std::string> m_Asked;
    std::mt19937 m_Dice{7};
    int m_Spins = 0;
    int m_BottleTurn = 0;
    int m_Stake = 0;
    std::array<uint16_t, 6> m_Bets{}; ///< The hero's bets of the turn, on each slot.
};

} // namespace testbed

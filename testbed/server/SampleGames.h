/// The sample's mini-games, which the village elder offers: the lucky wheel, the treasure pick, the mystery box, the
/// dice table (SampleDice.h) and a duel against the elder's nephew. Each spin of the wheel costs one of the tickets
/// that the elder hands out, and its prize is the thing on the cell where it stopped; the mystery box's is the thing
/// under the chest chosen. Either waits for a bag with room, and for the player's next run. Every few spins earn a
/// bonus, which the wheel's bonus button takes. The treasure pick gives no prizes.
///
/// Touched only from the game's thread, as SampleGame is.
#pragma once

#include "testbed/server/SampleActors.h"
#include "testbed/server/SampleDice.h"

#include <map>
#include <random>
#include <set>

namespace testbed {

class SampleGames {
public:
    /// What a player has of the games that is kept between runs.
    struct Standing {
        int wheelPrize = 0; ///< The wheel's cell, from 1, whose prize is yet to be taken; 0 for none.
        int boxPrize = 0;   ///< The mystery box's chest, from 1, whose prize is yet to be taken; 0 for none.
        int spins = 0;      ///< Of the wheel, ever.
        int bonuses = 0;    ///< The bonuses for spins that were taken.
        int tableXu = 0;    ///< In the account at the dice table.

        bool operator==(const Standing&) const = default;
    };
    static constexpr int kSpinsPerBonus = 5;

    Standing StandingOf(const std::string& name) const;
    /// Also forgets a player's standing, given an empty one.
    void Restore(const std::string& name, const Standing& standing);

    /// Whether the message was one of the games'.
    bool Receive(Hero& hero, ByteSpan message);
    /// The question of which game, whose answer goes to Answer.
    void Ask(const Hero& hero);
    /// Whether the answer was to that question.
    bool Answer(Hero& hero, int choice);
    void OnTick() { m_Table.OnTick(); }
    /// He is gone from the game.
    void Leave(const Hero& hero) { m_Table.Leave(hero); }
    const SampleDice& Table() const { return m_Table; }

private:
    void SendWheel(const Hero& hero) const;
    void Spin(Hero& hero);
    void SendTreasure(const Hero& hero) const;
    void SendBox(const Hero& hero, uint8_t state, uint8_t cell) const;
    void Duel(Hero& hero, uint8_t kind, int32_t value1, int32_t value2);
    void OpenBox(const Hero& hero) const;
    void TakeBoxPrize(Hero& hero);
    void TakeWheelPrize(Hero& hero);
    void TakeBonus(Hero& hero);
    /// The wheel's cell that waits for the hero, and his spins.
    Bytes WheelResult(const Hero& hero) const;
    int Roll(int least, int most) { return least + static_cast<int>(m_Dice() % (most - least + 1)); }

    std::set<std::string> m_Asked;
    std::map<std::string, Standing> m_Standing;
    uint32_t m_LastThingId = 800000;
    std::mt19937 m_Dice{7};
    SampleDice m_Table{m_LastThingId};
    int m_Stake = 0;
};

} // namespace testbed

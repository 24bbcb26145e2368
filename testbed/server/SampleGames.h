/// The sample's mini-games, which the village elder offers: the lucky wheel, the treasure pick, the mystery box, the
/// dice table (SampleDice.h) and a duel of rock, paper and scissors, against the elder's nephew or a player in sight
/// who accepts the invitation. The first time a player asks for
/// them, the elder gives him Xu to try them with. Each spin of the wheel costs one of the tickets that the elder hands
/// out, and its prize is the thing on the cell where it stopped; the mystery box's is the thing under the chest chosen.
/// Either waits for a bag with room, and for the player's next run. Every few spins earn a bonus, which the wheel's
/// bonus button takes. A draw of the treasure board costs a ticket of its own, taken at its first pick; its five picks
/// earn one of the board's six prizes, by how many of them found the first kind. A duel is for silver and Xu, which the
/// nephew pays or takes; between two players, the one who invited sets the stake, the other accepts it, and the loser
/// pays the winner once both hands are in. Each prize is said in the box in front of the game's window.
///
/// Touched only from the game's thread, as SampleGame is.
#pragma once

#include "testbed/server/SampleActors.h"
#include "testbed/server/SampleDice.h"

#include <functional>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace testbed {

class SampleGames {
public:
    /// The players online whom the hero sees, but himself.
    using Neighbours = std::function<std::vector<Hero*>(const Hero& hero)>;
    /// A player online; null for one who is away.
    using PlayerFinder = std::function<Hero*(uint32_t id)>;

    SampleGames(Neighbours neighbours, PlayerFinder findPlayer)
        : m_Neighbours(std::move(neighbours)), m_FindPlayer(std::move(findPlayer))
    {
    }

    /// A turned cell of the treasure board.
    struct Pick {
        int kind = 0; ///< 1 to 6
        int cell = 0; ///< 0 to 23

        bool operator==(const Pick&) const = default;
    };
    /// What a player has of the games that is kept between runs.
    struct Standing {
        int wheelPrize = 0;       ///< The wheel's cell, from 1, whose prize is yet to be taken; 0 for none.
        int boxPrize = 0;         ///< The mystery box's chest, from 1, whose prize is yet to be taken; 0 for none.
        int spins = 0;            ///< Of the wheel, ever.
        int bonuses = 0;          ///< The bonuses for spins that were taken.
        int tableXu = 0;          ///< In the account at the dice table.
        bool bCoinsGiven = false; ///< The elder's Xu for a first go at his games.
        /// The treasure board's draw under way, in the order of its picks: the fifth ends it.
        std::vector<Pick> draw;
        /// The treasure board's prize, its kind box from 1, that waits for room in the bag; 0 for none.
        int treasurePrize = 0;

        bool operator==(const Standing&) const = default;
    };
    static constexpr int kSpinsPerBonus = 5;
    static constexpr int kTreasurePicks = 5;
    static constexpr int kTreasureKinds = 6;
    static constexpr int kTreasureCells = 24;
    /// What the elder gives on a player's first go at his games: enough for a sitting at the table and a duel.
    static constexpr int kFirstGoXu = 100;

    Standing StandingOf(const std::string& name) const;
    /// Also forgets a player's standing, given an empty one.
    void Restore(const std::string& name, const Standing& standing);

    /// Whether the message was one of the games'.
    bool Receive(Hero& hero, ByteSpan message);
    /// The question of which game, whose answer goes to Answer.
    void Ask(Hero& hero);
    /// Whether the answer was to that question.
    bool Answer(Hero& hero, int choice);
    void OnTick() { m_Table.OnTick(); }
    /// He is gone from the game.
    void Leave(const Hero& hero);
    const SampleDice& Table() const { return m_Table; }

private:
    void SendWheel(const Hero& hero) const;
    void Spin(Hero& hero);
    void SendTreasure(Hero& hero);
    /// The six kinds, and the picks of the draw under way.
    void SendBoard(const Hero& hero) const;
    void PickTreasure(Hero& hero, int cell);
    /// Gives the treasure board's prize that waits, saying what it was and, after a draw just ended, how many picks
    /// found the first kind (-1 for a prize that waited); false while the bag has no room for it.
    bool GiveTreasurePrize(Hero& hero, int firstKind);
    /// The bag's tickets of the type, topped up to what a visit plays.
    void TopUpTickets(Hero& hero, const SampleItem& ticket);
    void SendBox(const Hero& hero, uint8_t state, uint8_t cell) const;
    void Duel(Hero& hero, uint8_t kind, int32_t value1, int32_t value2);
    /// The duel's rivals to choose from: the nephew, and the players in sight who are in no duel.
    void OfferDuel(Hero& hero);
    void Invite(Hero& hero, uint32_t other);
    void AnswerInvitation(Hero& hero, uint32_t inviter, bool bAccept);
    /// The invited rival takes the stake that the other set.
    void AcceptStake(Hero& hero);
    void PlayHand(Hero& hero, int hand);
    /// Ends the duel between two players that the hero is in, telling his rival.
    void EndMatch(const Hero& hero);
    Hero* RivalOf(const Hero& hero) const;
    /// Whether the hero holds the stake; if not, his window is told which money he lacks.
    bool HoldsStake(const Hero& hero, int silver, int xu) const;
    /// Pays the hero what a duel's result brings him (a win), or takes it (a loss), and tells him.
    void Settle(Hero& hero, int result, const std::string& rival);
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
    /// Seeded anew each run, as the dice table is: the wheel's cells, the treasure board's kinds and the nephew's
    /// hands are not the same after every start.
    std::mt19937 m_Dice{std::random_device{}()};
    SampleDice m_Table{m_LastThingId};
    struct Stake {
        int silver = 0;
        int xu = 0;
    };
    std::map<std::string, Stake> m_Stakes; ///< Of each hero's duel under way.
    /// One side of a duel between two players.
    struct Match {
        uint32_t rival = 0;
        bool bInviter = false; ///< He sets the stakes.
        int hand = 0;          ///< Played this round, 1 to 3; 0 none yet.
    };
    std::map<uint32_t, Match> m_Matches;                    ///< By player, each side.
    std::map<uint32_t, uint32_t> m_Invitations;             ///< The inviter, by the player invited.
    std::map<uint32_t, std::vector<uint32_t>> m_DuelChoice; ///< The players offered, by who was asked.
    Neighbours m_Neighbours;
    PlayerFinder m_FindPlayer;
};

} // namespace testbed

/// The sample's world rankings, which the ranking window asks for by board: 1 the heroes by level, 2 by monsters
/// killed, 3 by money, each with the players who are in the game and, below them, the famous of the sample world.
/// Every answer carries ten lines and the version kVersion; boards it does not know get no answer.
#pragma once

#include "testbed/server/SampleActors.h"

#include <deque>

namespace testbed {

class SampleRanks {
public:
    static constexpr uint16_t kVersion = 7;

    using Line = std::pair<std::string, uint32_t>;
    static constexpr uint32_t kLevelBoard = 1;

    /// Whether the message was a query of a board.
    bool Receive(const Hero& hero, ByteSpan message, const std::deque<Hero>& heroes);
    /// A board's lines, best first; heroes of equal score keep their order of arrival.
    static std::vector<Line> Board(uint32_t board, const std::deque<Hero>& heroes);
    /// The hero's place on the board by level, from 1: the one rank that the status window, the HUD and the ranking
    /// window all show.
    static int PlaceOf(const Hero& hero, const std::deque<Hero>& heroes);
    int Queries() const { return m_nQueries; }

private:
    int m_nQueries = 0;
};

} // namespace testbed

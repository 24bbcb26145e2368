/// The task guide's lines of each character: what the sample offers him to do, by the guide's tabs and cells, each with
/// the place that a tap on it walks to. Whatever he does changes them: a line that is done moves among the done ones,
/// an errand taken or handed in takes the place of the last. Touched only from the game's thread, as SampleGame is.
///
/// | tab, cell      | lines |
/// |----------------|-------|
/// | gold 1 (gold)  | the gold boss of the forest |
/// | gold 2 (guild) | join a guild, done as he is in one |
/// | gold 3 (battle)| the forest's battle |
/// | task 1 (main)  | the first levels: boars to level 5, wolves to level 10, each done as he reaches it |
/// | task 2 (errand)| the errand giver's errand: to take, or the one held with its count |
/// | task 3 (school)| leaving the school, done as he has |
/// | task 6 (boss)  | the gold boss |
/// | task 7 (daily) | the elder's games |
///
/// The guide keeps the first text of a line, so a line whose text changes is taken away and sent again.
#pragma once

#include "testbed/server/SampleActors.h"

#include <map>
#include <tuple>

namespace testbed {

class SampleGuide {
public:
    /// What the lines are worked out from, beside the hero.
    struct Facts {
        bool bInGuild = false;
        bool bErrandHeld = false;
        bool bHunt = false;
        int kills = 0;
    };
    /// One line of the guide, as the client keeps it.
    struct Line {
        uint8_t tab;
        uint8_t cell; ///< From 1.
        uint16_t id;
        std::string text; ///< Game text.
        bool bDone = false;
        int mapId = 0; ///< Where a tap walks; 0 for nowhere.
        Spot at{};

        auto Key() const { return std::tuple(tab, cell, id); }
    };

    /// The lines for a hero with those facts.
    static std::vector<Line> LinesOf(const Hero& hero, const Facts& facts);

    /// A client that enters has an empty guide: it gets every line.
    void Enter(const Hero& hero, const Facts& facts);
    /// Sends what changed since the hero's client was last told.
    void Update(const Hero& hero, const Facts& facts);
    void Leave(const Hero& hero) { m_Told.erase(hero.id); }

private:
    using Key = std::tuple<uint8_t, uint8_t, uint16_t>;
    std::map<uint32_t, std::map<Key, Line>> m_Told; ///< By hero.
};

} // namespace testbed

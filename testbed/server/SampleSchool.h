/// The village's master of the school, who lets a pupil of enough level leave it: his camp becomes the free one, which
/// a role must have to join the guild. He asks through the dialogue's choices, as the other villagers do.
///
/// Touched only from the game's thread, as SampleGame is.
#pragma once

#include "base/text/Literals.h"
#include "testbed/server/SampleActors.h"

#include <map>

namespace testbed {

inline const std::string kSchoolMasterName = "Võ Sư"_tcvn;
inline constexpr Spot kSchoolMasterSpot{kArrival.x + 220, kArrival.y - 60};
/// The least level at which a pupil may leave: ten boars bring it.
inline constexpr int kSchoolLeavingLevel = 3;

class SampleSchool {
public:
    /// Shows a message to the players near the hero, him too.
    using Announcer = std::function<void(const Hero& hero, ByteSpan message)>;

    explicit SampleSchool(Announcer announce) : m_Announce(std::move(announce)) {}

    /// The master's words, by what the hero is: too young, ready to leave, or gone already.
    void Ask(Hero& hero);
    /// Whether the answer was to the master.
    bool Answer(Hero& hero, int choice);

private:
    struct Asked {
        uint32_t question; ///< Hero::lastQuestion when he asked.
        bool bMayLeave;
    };

    Announcer m_Announce;
    std::map<uint32_t, Asked> m_Asked; ///< By hero.
};

} // namespace testbed

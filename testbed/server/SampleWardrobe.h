/// The village tailor, who changes the look of a carried weapon, armour, helm or horse: the answer to the question
/// opens the client's appearance changer, and its request puts the chosen style on the hero's figure when the named
/// bag cell holds a thing of that kind, and otherwise says what is missing. It believes what clients say, as the rest
/// of the sample game does, and charges nothing.
///
/// Touched only from the game's thread, as SampleGame is.
#pragma once

#include "base/text/Literals.h"
#include "testbed/server/SampleActors.h"

#include <set>

namespace testbed {

inline const std::string kTailorName = "Thợ May"_tcvn;

/// What the tailor answers to a request to change a look: it is done, or what it lacks.
namespace wardrobe {
inline const std::string kChanged = "Đã đổi dáng vẻ."_tcvn;
inline const std::string kChooseThing = "Hãy chọn món đồ cần đổi dáng vẻ."_tcvn;
inline const std::string kOtherCategory = "Món đồ này không hợp với loại dáng vẻ đã chọn."_tcvn;
inline const std::string kChooseLook = "Hãy chọn một dáng vẻ trong danh sách."_tcvn;
inline const std::string kNoSuchLook = "Ta chưa may được dáng vẻ này."_tcvn;
} // namespace wardrobe

class SampleWardrobe {
public:
    /// The tailor's question, whose answer goes to Answer.
    void Ask(const Hero& hero);
    /// Whether the answer was to the tailor's question.
    bool Answer(Hero& hero, int choice);
    /// Whether the message was a request to change a look.
    bool Receive(Hero& hero, ByteSpan message);

private:
    std::set<uint32_t> m_Asked; ///< Who has the tailor's question before them.
};

} // namespace testbed

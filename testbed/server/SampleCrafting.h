/// The village smith, who crafts and brews: talking to him offers the crafting window or the alchemy window. The smith
/// lays his own sample materials into the crafting room for whichever kind of crafting the client chooses, by an item
/// sync at the room's cells, once the client has told him the kind (for the crafting window, the opening kind too). A
/// craft takes the materials and leaves one product, the hero's own, in the first cell with a message; asking for the
/// items back, another kind or closing the window hands the materials back to him and the product to the hero's bag. A
/// craft needs room in the bag for its product. While either window is open the hero is busy at the crafting menu.
///
/// Touched only from the game's thread, as SampleGame is.
#pragma once

#include "base/text/Literals.h"
#include "testbed/server/SampleActors.h"

#include <map>
#include <set>

namespace testbed {

inline const std::string kSmithName = "Thợ Rèn"_tcvn;

class SampleCrafting {
public:
    /// The smith's question, whose answer goes to Answer.
    void Ask(const Hero& hero);
    /// Whether the answer was to that question.
    bool Answer(Hero& hero, int choice);
    /// Whether the message was one of the crafting requests.
    bool Receive(Hero& hero, ByteSpan message);
    /// Forgets the hero's bench; a hero who leaves at it is no longer busy.
    void Leave(Hero& hero);

    /// What lies in the hero's crafting room, for a test.
    std::vector<Possession> RoomOf(const Hero& hero) const;
    /// The crafting kind that the hero's client chose last, an ENCHASE_STATUS.
    int StatusOf(const Hero& hero) const;

private:
    struct Bench {
        int status = 0;
        std::vector<Possession> laid; ///< The smith's materials.
        uint32_t product = 0;         ///< The id of the hero's thing that the last craft made, while it lies here.
    };

    void Open(Hero& hero, bool bAlchemy);
    void Close(Hero& hero);
    void Choose(Hero& hero, int status);
    void Lay(const Hero& hero, Bench& bench);
    void TakeBack(Hero& hero, Bench& bench) const;
    void Craft(Hero& hero);

    std::set<std::string> m_Asked;
    std::map<uint32_t, Bench> m_Benches; ///< By hero, while a window is open.
    uint32_t m_LastId = 900000;
};

} // namespace testbed

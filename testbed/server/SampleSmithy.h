/// The village goldsmith, who smelts gear, sets gems and engraves signets. He judges nothing: what the client lays in
/// is what he takes, and every operation succeeds. The items of an operation lie in the player's crafting room, which
/// he fills and empties through the hand, as a server does; he gives a new player a signet that can be engraved.
///
/// Touched only from the game's thread, as SampleGame is.
#pragma once

#include "base/text/Literals.h"
#include "testbed/sample/SampleWorld.h"
#include "testbed/server/SampleActors.h"

#include <map>

namespace testbed {

inline const std::string kGoldsmithName = "Thợ Kim Hoàn"_tcvn;
inline constexpr Spot kGoldsmithSpot{kArrival.x - 60, kArrival.y + 260};

class SampleSmithy {
public:
    enum Service { kSmelting, kGemSetting, kEngraving, kNothing };
    /// Where the goldsmith lays a player's things in the crafting room, by the thing's id.
    struct LaidIn {
        uint32_t id;
        int x;
        int y;
    };

    /// The goldsmith's question, whose answer goes to Answer.
    void Ask(const Hero& hero);
    /// False for an answer to anybody else.
    bool Answer(Hero& hero, int choice);
    /// False for a message that is not about smelting or engraving.
    bool Receive(Hero& hero, ByteSpan message);
    /// What lies in the crafting room goes home to the bag, unsaid.
    void Leave(Hero& hero);

    /// The messages of the engravings that were answered, for a test: the cell as the client wrote it.
    const std::vector<std::string>& Engraved() const { return m_Engraved; }

private:
    enum class Waiting { kService, kGems, kSignet };

    void OpenSmelting(Hero& hero);
    void AskForGems(Hero& hero);
    void AskForSignet(Hero& hero);
    void Engrave(Hero& hero, ByteSpan message);
    void Smelt(Hero& hero);
    /// Through the hand: from its cell in the bag to a cell of the crafting room.
    void LayIn(Hero& hero, const LaidIn& where);
    void LayIn(Hero& hero, std::initializer_list<LaidIn> things);
    /// Everything of the crafting room back to the bag, through the hand.
    void GiveBack(Hero& hero);
    /// Where a thing that was laid in goes back to: its cell, or the first free one; none when the bag is full.
    static std::optional<Spot> HomeOf(Hero& hero, const Possession& thing, const LaidIn& home);
    static void SetBusy(Hero& hero, uint8_t menuState);

    std::map<uint32_t, Waiting> m_Waiting;             ///< By hero.
    std::map<uint32_t, int> m_SmeltPage;               ///< By hero: 1 smelting, 2 its reverse.
    std::map<uint32_t, std::vector<LaidIn>> m_FromBag; ///< By hero: the bag cells of what lies in the crafting room.
    std::vector<std::string> m_Engraved;
    uint32_t m_LastItemId = 400000;
};

} // namespace testbed

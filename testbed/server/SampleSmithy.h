/// The village goldsmith, who smelts gear, sets gems and engraves signets. Smelting a piece of gear with a smelting
/// stone, or setting the stone in it as a gem, raises it one level, up to the highest that the item tables hold; taking
/// it apart lowers it one level and gives a stone back; engraving turns the jade signet into the engraved one. What
/// cannot be done is refused with a word in front of the window. The items of an operation lie in the player's
/// crafting room, which he fills and empties through the hand, as a server does; he gives a new player a signet that
/// can be engraved.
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
    void LayInForPage(Hero& hero, int page);
    void SetGem(Hero& hero);
    /// The gear one level up, for one stone of the stack. A stone used up leaves the hero's things, after which
    /// pointers into them are stale.
    void Raise(Hero& hero, Possession& gear, Possession& stone);
    /// Onto a stack of stones in the bag, or a new one; the caller has seen that there is room. It may add a thing,
    /// after which pointers into the hero's things are stale.
    void GiveStone(Hero& hero);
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

/// The townsfolk whom automatic play visits: in the village a potion seller and a grocer who both open the village
/// shop, a carter who takes players back to the hunting ground or to the places they have been, and the errand giver,
/// who hands out one errand at a time, takes it back and lets the player choose a prize: below level 10 a boar tusk to
/// bring, handed in through the give window; from level 10 a hunt of three wolves in the forest, whose count travels in
/// the errand's record after each kill. The city has an errand giver and a carter of its own, and two traders who keep
/// stalls with a boar tusk on them: a dear one at the first stall place, and beyond it one within the errand's price.
/// Whoever enters the city is told that its errand giver is there. Called under the game server's lock.
///
/// The errand record travels in a task guide whose points have negative maps: point -1 is the header and -2 the
/// details, each with two numbers (A, B) in x and y.
///
/// | number | digits |
/// |---|---|
/// | header A | status (1 held, 0 none), type, free cancel, one value (3 digits), town (3 digits) |
/// | header B | type 2: magic minimum x 1000 + maximum; type 4: the kills asked for |
/// | details A | type 2: genre x 1000000 + detail x 1000 + particular; type 4: the kills so far |
/// | details B | type 2: level x 10000000 + series x 100000 + count x 1000 + magic attribute; type 4: the hunt's map |
///
/// Whoever holds a travel charm may ask to be taken to a town (the village or the city).
#pragma once

#include "base/text/Literals.h"
#include "testbed/server/SampleActors.h"

#include <functional>
#include <map>
#include <vector>

namespace testbed {

inline const std::string kPotionSellerName = "Thầy Thuốc"_tcvn;
inline const std::string kGrocerName = "Tạp Hóa"_tcvn;
inline const std::string kCarterName = "Xa Phu"_tcvn;
inline const std::string kErrandGiverName = "Dã Tẩu"_tcvn;

/// Where they stand in the village, around the arrival, where a player who comes home stands: the sample's maps have no
/// ways to find, so that automatic play only walks where it can run straight. They stand far enough apart, and from the
/// other villagers, that no name over a head lies on another, nor on the name and title of the player at the arrival:
/// the seller and the grocer at either side of him, a little below, with their names beside his head; the carter up
/// among the elder and the tailor; the errand giver down towards the east.
inline constexpr Spot kPotionSellerSpot{kArrival.x + 110, kArrival.y + 50};
inline constexpr Spot kGrocerSpot{kArrival.x - 80, kArrival.y + 50};
inline constexpr Spot kCarterSpot{kArrival.x - 80, kArrival.y - 230};
inline constexpr Spot kErrandGiverSpot{kArrival.x + 180, kArrival.y + 150};

/// The errand's town among the seven errand towns: the village is the second, the city the seventh.
inline constexpr int kErrandTown = 1;
inline constexpr int kCityErrandTown = 6;

inline const std::string kStallKeeperName = "Lái Buôn"_tcvn;
inline const std::string kDearStallKeeperName = "Phú Thương"_tcvn;
/// Automatic play looks for the seventh town's errand giver at this fixed place, and for stalls first at the other.
inline constexpr Spot kCityErrandGiverSpot{50006, 95341};
inline constexpr Spot kCityStallSpot{50954, 93956};
/// The dear trader stands at the first stall place. The other stands 210 pixels beyond it, away from the errand giver,
/// so that whoever comes from the giver sees the dear stall first (a stall is seen from 1000 pixels).
inline constexpr Spot kDearStallSpot = kCityStallSpot;
inline constexpr Spot kTuskStallSpot{51100, 93800};
/// Beside the arrival, rather than in front of whoever arrives, where he would hide him and lay his name on him.
inline constexpr Spot kCityCarterSpot{kCityArea.arrival.x + 110, kCityArea.arrival.y + 50};
/// What the traders ask for the tusk on their stalls; automatic play's price limit is 10000 by default.
inline constexpr int kStallTuskPrice = 300;
inline constexpr int kDearTuskPrice = 15000;
/// What the errand asks for.
inline constexpr SampleItem kErrandItem = kBoarTusk;
/// From this level the errand is a hunt of so many wolves, the monsters of the forest.
inline constexpr int kHuntLevel = 10;
inline constexpr int kHuntKills = 3;
inline constexpr int kErrandPrizeMoney = 500;

class SampleErrands {
public:
    struct Hooks {
        std::function<void(Hero&)> openShop;
        std::function<void(Hero&, int mapId)> changeMap;
    };

    struct Errand {
        bool bHeld = false;
        uint32_t offered = 0;   ///< The thing put into the give window.
        int done = 0;           ///< Errands handed in.
        int town = kErrandTown; ///< Whose giver handed it out.
        bool bHunt = false;
        int kills = 0; ///< Of the hunt.
        /// Handed in, with the prize not chosen yet: the giver offers it again at the next word with him.
        bool bPrizeDue = false;

        bool operator==(const Errand&) const = default;
    };

    explicit SampleErrands(Hooks hooks) : m_Hooks(std::move(hooks)) {}

    /// The townsfolk, as NPCs of the village without ids.
    static std::vector<Actor> Townsfolk();
    /// Those of the city, as NPCs of the city without ids.
    static std::vector<Actor> CityFolk();
    /// Tells a hero who enters the city, and holds no errand, of its errand giver.
    void Arrive(const Hero& hero);

    /// False when the talker is none of the townsfolk.
    bool Talk(Hero& hero, const Actor& talker);
    /// False for an answer to anybody else.
    bool Answer(Hero& hero, int choice, bool bPutItem);
    /// Takes a use of a bag item while the give window is open, and a charm's request to travel to a town; false for
    /// anything else.
    bool Receive(Hero& hero, ByteSpan message);
    /// Counts a wolf that the hero killed in the forest for a hunt; other monsters count for nothing.
    void Killed(const Hero& hero, int mapId, SampleNpc monster);
    void Leave(const Hero& hero);

    Errand ErrandOf(uint32_t heroId) const;
    /// What a character kept of his errands from an earlier run.
    void Restore(uint32_t heroId, const Errand& errand);
    /// Sends the errand that the hero holds, as he comes into the game.
    void Enter(const Hero& hero);

private:
    enum class Asked { kSeller, kCarter, kPlaces, kHunt, kGiver, kGive, kPrize };

    void Ask(Hero& hero, Asked asked, std::string_view question, std::initializer_list<std::string_view> answers);
    void AnswerGiver(Hero& hero, int choice);
    void TakeOffered(Hero& hero, bool bConfirmed, bool bPutItem);
    void Finish(Hero& hero, Errand& errand);
    void OfferPrize(Hero& hero);
    void GivePrize(Hero& hero, int choice);
    /// A word of the giver that asks nothing, in the dialogue in front of the windows.
    static void Say(Hero& hero, std::string_view words);
    bool Travel(Hero& hero, int mapId);
    static void SendRecord(const Hero& hero, const Errand& errand);

    Hooks m_Hooks;
    std::map<uint32_t, Asked> m_Asked;
    std::map<uint32_t, Errand> m_Errands;
};

} // namespace testbed

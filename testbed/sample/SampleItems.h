/// The items and ground objects of the sample, by the numbers with which a server names them.
#pragma once

namespace testbed {

struct SampleItem {
    int genre;
    int detail; ///< Of gold equipment, its record in the gold table.
    int particular;
    int level;
    int kind = 0;
    int width = 1; ///< In cells of the bag.
    int height = 1;
};

/// Levels 1 to 3 of the sword and 1 to 2 of the armour exist. Every other kind of equipment has a record too, of
/// particular type 0 and level 1.
inline constexpr SampleItem kSword{0, 0, 0, 1};
inline constexpr SampleItem kArmour{0, 2, 0, 1};
/// The armour's second level, two cells wide and two high.
inline constexpr SampleItem kBigArmour{0, 2, 0, 2, 0, 2, 2};
inline constexpr SampleItem kRing{0, 3, 0, 1};
inline constexpr SampleItem kHelm{0, 7, 0, 1};
inline constexpr SampleItem kHorse{0, 10, 0, 1};
inline constexpr SampleItem kSignet{0, 13, 0, 1};
/// Signets of particular type 2 and above can be engraved.
inline constexpr SampleItem kEngravableSignet{0, 13, 2, 1};
/// The two members of a gold set.
inline constexpr SampleItem kSetHelm{0, 0, 0, 1, 2};
inline constexpr SampleItem kSetArmour{0, 1, 0, 1, 2};
/// Levels 1 to 5 of both exist; they stack to 50.
inline constexpr SampleItem kLifePotion{1, 0, 0, 1};
inline constexpr SampleItem kManaPotion{1, 1, 0, 1};
inline constexpr SampleItem kBoarTusk{4, 0, 0, 0};
inline constexpr SampleItem kTownScroll{6, 0, 0, 0};
/// Kept in the bag, it lets its holder ask to be taken to a town.
inline constexpr SampleItem kTravelCharm{6, 1, 1266, 0};
/// What the coin shop takes; a stack of them is the purse of coins.
inline constexpr SampleItem kCoin{6, 5, 4984, 0};
/// A healing draught made by a script; the bag counts it among the potions.
inline constexpr SampleItem kHerbDraught{6, 8, 4970, 0};
/// What a spin of the elder's wheel costs. A client names it by its kind alone, without a level, as it does every
/// spin item: a potion, whose record depends on its level, would go nameless.
inline constexpr SampleItem kWheelTicket{6, 9, 4990, 0};

/// The templates of the object table.
enum SampleObject { kDroppedGear = 1, kDroppedPotion, kDroppedMoney, kRemains, kChest, kBoulder };

} // namespace testbed

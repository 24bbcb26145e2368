/// The items and ground objects of the sample, by the numbers with which a server names them.
#pragma once

#include <array>
#include <string_view>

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

/// Levels 1 to 3 of the sword and 1 to 2 of the armour and of the ring exist (TopLevel). Every other kind of equipment
/// has a record too, of particular type 0 and level 1.
inline constexpr SampleItem kSword{0, 0, 0, 1};
inline constexpr SampleItem kArmour{0, 2, 0, 1};
/// The armour's second level, two cells wide and two high.
inline constexpr SampleItem kBigArmour{0, 2, 0, 2, 0, 2, 2};
/// A robe of each element, in their order, of the armour's kind: its particular type is the element plus one.
constexpr SampleItem RobeOf(int element)
{
    return {kArmour.genre, kArmour.detail, element + 1, 1};
}
/// The element of a robe, -1 for any other thing.
constexpr int RobeElement(const SampleItem& type)
{
    return type.genre == kArmour.genre && type.detail == kArmour.detail && type.particular >= 1 && type.particular <= 5
               ? type.particular - 1
               : -1;
}
inline constexpr SampleItem kRing{0, 3, 0, 1};
/// The highest level of a piece of gear that the item tables hold, up to which the goldsmith smelts it.
constexpr int TopLevel(const SampleItem& type)
{
    if (type.genre != kSword.genre || type.particular != 0 || type.kind != 0)
        return type.level;
    return type.detail == kSword.detail ? 3 : type.detail == kArmour.detail || type.detail == kRing.detail ? 2 : 1;
}
/// The same piece of gear at another level, of the size that its record gives it.
constexpr SampleItem AtLevel(SampleItem type, int level)
{
    type.level = level;
    const bool bBig = type.detail == kBigArmour.detail && level == kBigArmour.level;
    type.width = bBig ? kBigArmour.width : 1;
    type.height = bBig ? kBigArmour.height : 1;
    return type;
}
inline constexpr SampleItem kHelm{0, 7, 0, 1};
inline constexpr SampleItem kHorse{0, 10, 0, 1};
inline constexpr SampleItem kSignet{0, 13, 0, 1};
/// Signets of particular type 2 and above can be engraved: the goldsmith engraves the one of type 2 into the one of
/// type 3.
inline constexpr SampleItem kEngravableSignet{0, 13, 2, 1};
inline constexpr SampleItem kEngravedSignet{0, 13, 3, 1};
/// The two members of a gold set.
inline constexpr SampleItem kSetHelm{0, 0, 0, 1, 2};
inline constexpr SampleItem kSetArmour{0, 1, 0, 1, 2};
/// Levels 1 to 5 of both exist; they stack to 50.
inline constexpr SampleItem kLifePotion{1, 0, 0, 1};
inline constexpr SampleItem kManaPotion{1, 1, 0, 1};
inline constexpr SampleItem kBoarTusk{4, 0, 0, 0};
/// How many tusks one cell of the bag holds: the errands and the smith's recipes take several.
inline constexpr int kBoarTuskStack = 20;
/// Smelting or setting it as a gem raises a piece of gear one level; taking the gear apart gives it back.
inline constexpr SampleItem kSmeltStone{4, 1, 0, 0};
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
/// What a draw of the elder's treasure board costs, taken at its first pick.
inline constexpr SampleItem kTreasureTicket{6, 11, 4992, 0};
/// Used from the bag, it gives its holder one more hand-over to offline training than the day's one.
inline constexpr SampleItem kEntrustToken{6, 10, 4991, 0};

/// What each kind of equipment costs at its first level in the item tables, by its detail type; a level multiplies it.
inline constexpr std::array<int, 15> kGearPrices{400, 300, 600,  200, 200, 100, 100, 300,
                                                 100, 500, 5000, 50,  80,  150, 250};
/// The members of the gold set, by their records.
inline constexpr std::array<int, 2> kSetPrices{9000, 12000};
/// A potion's price at its first level; a level multiplies it.
inline constexpr int kPotionPrice = 20;
inline constexpr int kTownScrollPrice = 100;
inline constexpr int kTravelCharmPrice = 100;
inline constexpr int kHerbDraughtPrice = 30;
/// A few boars' takings.
inline constexpr int kEntrustTokenPrice = 50;
inline constexpr int kBoarTuskPrice = 10;
/// Gear wears down to nothing from this; horses do not wear.
inline constexpr int kWholeDurability = 40;
/// What the sample's makers give gear, so that the smith has work.
inline constexpr int kWornDurability = 30;

/// The coin shop's seven tabs, by the names on their buttons (UTF-8): each sells what its name says, and the first the
/// shop's pick of them.
inline constexpr std::array<std::string_view, 7> kMarketTabs{"Nổi bật", "Thuốc",    "Trang sức", "Mũ áo",
                                                             "Vũ khí",  "Thú cưỡi", "Đêm hội"};

/// The price of one of the type in the item tables, which a client shows and sells and repairs by.
constexpr int TablePrice(const SampleItem& type)
{
    const auto ofGear = [&](const auto& prices) {
        return type.detail >= 0 && type.detail < static_cast<int>(prices.size()) ? prices[type.detail] * type.level : 0;
    };
    if (type.genre == kSword.genre)
        return type.kind == kSetHelm.kind ? ofGear(kSetPrices) : ofGear(kGearPrices);
    if (type.genre == kLifePotion.genre)
        return kPotionPrice * type.level;
    if (type.genre == kBoarTusk.genre)
        return kBoarTuskPrice;
    if (type.genre == kTownScroll.genre) {
        switch (type.particular) {
        case 0: return kTownScrollPrice;
        case kTravelCharm.particular: return kTravelCharmPrice;
        case kHerbDraught.particular: return kHerbDraughtPrice;
        case kEntrustToken.particular: return kEntrustTokenPrice;
        default: return 0; // coins and tickets are not sold
        }
    }
    return 0;
}

/// The durability of a whole thing of the type; 0 for one that does not wear.
constexpr int WholeDurability(const SampleItem& type)
{
    return type.genre == kSword.genre && type.detail < kHorse.detail ? kWholeDurability : 0;
}

/// The templates of the object table.
enum SampleObject { kDroppedGear = 1, kDroppedPotion, kDroppedMoney, kRemains, kChest, kBoulder };

} // namespace testbed

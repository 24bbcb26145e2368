/// Where things are on the sample maps, for the content, the game server and the tests alike. Positions are in map
/// pixels; a region is 512 by 1024 of them, and the screen shows y at half its size.
#pragma once

#include <cstdint>

namespace testbed {

struct Spot {
    int x;
    int y;
};

struct SampleMap {
    int id;
    const char* name; ///< UTF-8
    const char* path; ///< below \maps\, without ".wor"
};

inline constexpr SampleMap kVillage{1, "Làng Tre", "village"};
inline constexpr SampleMap kForest{3, "Rừng Trúc", "forest"};
/// A market town of the seven errand towns, the seventh, where automatic play finds the errand giver and the stalls at
/// the places that it knows by heart.
inline constexpr SampleMap kCity{176, "Lâm An", "city"};

/// The village and the forest cover these regions; the city as many elsewhere.
inline constexpr int kFirstRegionX = 10;
inline constexpr int kFirstRegionY = 10;
inline constexpr int kRegionColumns = 9;
inline constexpr int kRegionRows = 5;

/// Where a player arrives, on the village and the forest: the middle of region (14, 12). The ground is free for 300
/// pixels around it.
inline constexpr Spot kArrival{14 * 512 + 256, 12 * 1024 + 512};

/// The regions of a map, and where a player arrives on it.
struct MapArea {
    int firstRegionX;
    int firstRegionY;
    Spot arrival;
};

/// Whoever arrives in the city sees its errand giver a little below him on the left, clear of the move stick's touch
/// area, which takes the lower left of the screen; the giver lies 190 pixels from the arrival, its stall places 1490
/// and 1700, all on the square's free ground.
inline constexpr MapArea kCityArea{94, 90, {50130, 95200}};

constexpr MapArea AreaOf(int mapId)
{
    return mapId == kCity.id ? kCityArea : MapArea{kFirstRegionX, kFirstRegionY, kArrival};
}
/// The people by the arrival stand where whoever arrives sees them clear of the HUD: the move stick's touch area takes
/// the lower left of the screen, from a little left of the middle and from its middle downwards, so that a tap on
/// somebody there would take the stick.
inline constexpr Spot kElderSpot{kArrival.x - 180, kArrival.y - 160};
inline constexpr Spot kGuardianSpot{kArrival.x + 200, kArrival.y - 260};
/// The village's shopkeeper, who also keeps the storage boxes; the elder's double. North-west, above the chat.
inline constexpr Spot kShopkeeperSpot{kArrival.x - 300, kArrival.y - 230};
/// The village's smith, who crafts; the elder's double too. South-east, between the goldsmith and the errand giver.
inline constexpr Spot kSmithSpot{kArrival.x + 100, kArrival.y + 320};
/// The village's tailor, who changes the looks of things; another double of the elder.
inline constexpr Spot kTailorSpot{kArrival.x + 60, kArrival.y - 250};
/// A beast that fights nobody roams its home's ground, as far as this either way on each axis.
inline constexpr int kRoamReach = 70;
/// The forest's wolves roam the free ground for 300 pixels around this, south of the arrival: whoever arrives sees
/// them in the lower middle of the screen, below the chat and right of the move stick's touch area, left of the skill
/// buttons and above the player bar.
inline constexpr Spot kMeadow{kArrival.x + 60, kArrival.y + 560};
/// Where the wolves have their homes.
inline constexpr Spot kWolfHomes[] = {{kMeadow.x - 90, kMeadow.y - 60},
                                      {kMeadow.x + 90, kMeadow.y - 60},
                                      {kMeadow.x - 80, kMeadow.y + 80},
                                      {kMeadow.x + 80, kMeadow.y + 80}};
/// The forest's boars, a newcomer's first prey, roam their own ground away from the wolves and from the wander points
/// of automatic play's hunt. Whoever arrives sees them in the upper half of the screen clear of the HUD, and their
/// names clear of the names of the people there: the nearest some 350 pixels north of him, between the bar of buttons
/// above and the elder and the stone guardian on either side, the two others in the upper left, above the chat and
/// right of the buttons down the screen's left edge. The ground is free for 250 pixels around each.
inline constexpr Spot kBoarHomes[] = {
    {kArrival.x - 60, kArrival.y - 350}, {kArrival.x - 540, kArrival.y - 270}, {kArrival.x - 500, kArrival.y - 390}};
/// Where the guide sends a hunter of boars: by the nearest's home, on the arrival's side.
inline constexpr Spot kBoarMeadow{kBoarHomes[0].x, kBoarHomes[0].y + 50};

/// The figures' body styles: the plain coat, the armour, then a robe for each of the five elements in their order, in
/// the colours of the new-character window's figures.
enum SampleBodyStyle { kPlainCoatStyle, kArmourStyle, kFirstElementRobe };
inline constexpr int kElements = 5;
inline constexpr uint32_t kElementRobes[kElements] = {0xC89830, 0x3C8850, 0x3878B8, 0xB83828, 0x886040};
/// The elements' words in the robes' file names.
inline constexpr const char* kElementWords[kElements] = {"gold", "wood", "water", "fire", "earth"};

/// The rows of the NPC table.
enum SampleNpc {
    kBoar,
    kElder,
    kWolf,
    kGuardian,
    kShopkeeper,
    kPotionSeller,
    kGrocer,
    kCarter,
    kErrandGiver,
    kSmith,
    kGoldsmith,
    kTailor,
    kSchoolMaster
};
enum SampleSkill { kPunch = 1, kSwordStroke, kDartThrow, kFireBall = 10, kIceDarts, kSparkRing };
/// The companions' skills: the heroes' arts under ids of their own, whose icons fit the companion window's boxes.
enum CompanionSkill {
    kCompanionSword = 13,
    kCompanionIce,
    kCompanionFire,
    kCompanionSpark,
    kCompanionFist,
    kCompanionDart,
    kCompanionEmber
};

} // namespace testbed

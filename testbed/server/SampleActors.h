/// Who and what is on the sample maps, and the messages that describe them to a client.
#pragma once

#include "core/shell/GameEnums.h"
#include "testbed/sample/SampleItems.h"
#include "testbed/server/WorldMessages.h"

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace testbed {

/// Takes one whole message for a client.
using Outlet = std::function<void(ByteSpan)>;

/// Towns are places of peace: who is in one is out of fight mode, however he came there. The forest fights.
constexpr bool FightsOn(int mapId)
{
    return mapId != kVillage.id && mapId != kCity.id;
}

int Distance(Spot a, Spot b);
/// The point `length` pixels from `from` on the way to `to`, or `to` when that is nearer.
Spot Toward(Spot from, Spot to, int length);

/// It moves in straight lines: the server knows no obstacles.
struct Dweller : Actor {
    int mapId = 0;
    Spot goal{};
    /// The tick before which it starts nothing new.
    uint32_t busyUntil = 0;

    void Step();
};

struct Creature : Dweller {
    Spot home{};
    /// The id of the player who last hit it.
    uint32_t foe = 0;
    /// The tick before which it does not bite again. It keeps an eye on its place meanwhile.
    uint32_t nextBite = 0;
};

/// Something that a hero carries or wears.
struct Possession {
    uint32_t id = 0;
    SampleItem type{};
    ITEM_POSITION place = pos_equiproom;
    int x = 0; ///< Worn: the ITEM_PART.
    int y = 0;
    int count = 1;
    uint8_t lock = 0;                 ///< ITEM_LOCK_BIT values.
    uint32_t unlockMinutes = 0;       ///< Until a lock that was lifted comes off.
    int durability = kWornDurability; ///< Of gear that wears; WholeDurability when new or mended.
};

struct Hero : Dweller {
    static constexpr int kMaxLife = 150;
    static constexpr int kMaxMana = 120;
    static constexpr int kExpPerLevel = 100;
    /// The experience that a day allows, of which the player bar shows the share earned that day. The sample's day is
    /// the calendar's, and it holds nothing back past the allowance.
    static constexpr int kDayExperience = 1000;
    /// The potions' stack, which grows with every potion picked up.
    static constexpr uint32_t kPotionsId = 2;
    /// The robe worn from the start, which no giver's ids reach.
    static constexpr uint32_t kRobeId = 10;

    int mana = kMaxMana;
    int exp = 0;
    int dayExp = 0; ///< Earned on expDay.
    int expDay = 0; ///< The day that dayExp counts, as Today() gives it; 0 for none.
    int money = 0;
    std::vector<Possession> things = StartingThings();
    int attributePoints = 5;
    std::array<int, 4> attributes{25, 25, 25, 25}; ///< Strength, dexterity, vitality, energy.
    int skillPoints = 3;
    std::map<int, int> skillLevels = StartingSkills();
    bool locked = false;
    /// Of the storage password that he chose, which locks the character and the storage box (StorageCodeDigest);
    /// empty while he has none, and then the first code that he types becomes his.
    std::string storageCode;
    /// The figure shows the worn mask, which the looks carry; the player switches it.
    bool showMask = false;
    int boxMoney = 0;  ///< In the storage box.
    int worldRank = 0; ///< The place on the ranking by level, which the game keeps.
    int portrait = 0;  ///< The picture that the player chose for himself; 0 for none.
    /// Hand-overs to offline training beyond the day's one, from entrust tokens used; kept until the console takes
    /// them.
    int extraHandOvers = 0;
    /// What the player is busy with, a PLAYER_MENU_STATE, which the vitals and the looks carry.
    uint8_t menuState = 0;
    /// His place in a team, a TEAM_ROLE, which the vitals carry; the teams keep it.
    uint8_t teamRole = 0;
    /// The styles that the hero's figure shows, which the looks carry.
    struct Look {
        int helm = 0;
        int armor = 0;
        int weapon = 1;
        int horse = -1; ///< none
    } look;
    bool bAnswerAwaited = false;
    /// His role was deleted; one that takes the name starts anew.
    bool bForgotten = false;
    /// Counts the questions put to the player, so that an answer can be told to be for the last of them.
    mutable uint32_t lastQuestion = 0;
    /// The npc setting of the villager he talks to, whose figure his questions show beside them; 0 for none.
    int speaker = 0;
    int kills = 0; ///< in the forest's battle
    /// The rest of what he did in the forest's battle, which lasts as long as the game.
    struct BattleRecord {
        int points = 0;
        int deaths = 0;
        int streak = 0; ///< Kills since he last fell there.
        int streakPoints = 0;
        int bestStreak = 0;
        uint32_t ticks = 0; ///< Spent on the battlefield.
    } battle;
    /// The tick at which the news of the battle goes to a player who came into the game on the battlefield; 0 for none.
    uint32_t battleNewsAt = 0;
    /// He came into the game, and his client has yet to say that it is in the game too.
    bool bFriendsDue = false;
    /// The tick at which he and his friends hear of one another, when his client's windows are up; 0 for none.
    uint32_t friendsAt = 0;
    /// He has heard the village's news in this game, which his client keeps among the bulletins of its notebook.
    bool bNewsTold = false;
    /// The offline-training console took him, and he has yet to hear on his return what it did.
    bool bBackFromTraining = false;
    /// Empty while the player is away.
    Outlet send;

    /// Everything that a client needs to enter the game, in the order that it needs it.
    void SendEntry() const;
    void SendMapChange() const;
    void SendVitals() const;
    /// Adds to the level's and to the day's experience; SendExperience tells them.
    void Earn(int experience);
    /// What dayExp holds of today: nothing once its day is past.
    int TodaysExperience() const { return expDay == Today() ? dayExp : 0; }
    /// The local date as year * 10000 + month * 100 + day.
    static int Today();
    void SendExperience() const;
    void SendPurse() const;
    void SendPotions() const;
    void SendThing(const Possession& thing) const;
    void SendFigures() const;
    /// 0 without a stack of potions.
    int Potions() const;
    /// Onto the stack, or a new one in the first free cell.
    void AddPotion(int most);
    /// The stack's count, made in the first free cell if need be.
    void SetPotions(int count);
    /// Tells the client that it is gone.
    void RemoveThing(uint32_t id);
    /// The next of a giver's ids that none of the hero's things has: things kept from an earlier run hold ids that the
    /// giver counts through again.
    uint32_t FreshThingId(uint32_t& lastId) const;

    /// What the sample's characters start with: the robe of their element and a sword worn, potions, an armour, a
    /// ring and a signet in the bag.
    static std::vector<Possession> StartingThings(int element = 0);
    static std::map<int, int> StartingSkills();
    void SendQuestion(std::string_view question, std::initializer_list<std::string_view> answers) const;
    void SendQuestion(std::string_view question, std::span<const std::string> answers) const;
    Bytes Looks() const;
};

/// Money, or without any a potion.
struct Drop {
    int id = 0;
    int mapId = 0;
    Spot at{};
    int money = 0;
    uint32_t goneAt = 0;
    bool bTusk = false; ///< Without money: a boar's tusk rather than a potion.

    /// What the client writes over it, in game text.
    std::string Name() const;
    Bytes Description() const;
};

} // namespace testbed

/// Who and what is on the sample maps, and the messages that describe them to a client.
#pragma once

#include "testbed/sample/SampleItems.h"
#include "testbed/server/WorldMessages.h"

#include <functional>
#include <string>
#include <vector>

namespace testbed {

/// Takes one whole message for a client.
using Outlet = std::function<void(ByteSpan)>;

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
};

struct Hero : Dweller {
    static constexpr int kMaxMana = 120;
    static constexpr int kExpPerLevel = 100;

    int mana = kMaxMana;
    int exp = 0;
    int money = 0;
    int boxMoney = 0; ///< In the storage box.
    int potions = 0;
    /// What the player is busy with, a PLAYER_MENU_STATE, which the vitals carry.
    uint8_t menuState = 0;
    bool bAnswerAwaited = false;
    int kills = 0; ///< in the forest's battle
    /// Empty while the player is away.
    Outlet send;

    /// Everything that a client needs to enter the game, in the order that it needs it.
    void SendEntry() const;
    void SendMapChange() const;
    void SendVitals() const;
    void SendExperience() const;
    void SendPurse() const;
    void SendPotions() const;
    void SendQuestion(std::string_view question, std::initializer_list<std::string_view> answers) const;
    Bytes Looks() const;
};

/// Money, or without any a potion.
struct Drop {
    int id = 0;
    int mapId = 0;
    Spot at{};
    int money = 0;
    uint32_t goneAt = 0;

    Bytes Description() const;
};

} // namespace testbed

/// What the automatic play remembers between its steps.
#pragma once

#include <array>
#include <cstdint>

/// The server ids of the enemies lured in one round.
using LuredEnemies = std::array<uint32_t, 3>;

struct TESK_PLAYER_AUTO {
    // The fight
    uint32_t dwTarGet = 0;     ///< A server id.
    int nLife = 0;             ///< The target's, when it last changed.
    int nLagTime = 0;          ///< Steps without progress on the target or on a lure.
    int nBuffTime = 0;         ///< Steps spent on cursing the target.
    int nChangeSkillTime = 0;  ///< The game loop at which the main and the mana skill change places.
    bool bChangeSkill = false; ///< It is the mana skill's turn.
    bool bPendingSupportBuff = false;

    // The walks
    bool bGoto = false;  ///< Back to the fight's centre.
    int nGoFreeTime = 0; ///< The game loop before which no new route there is sought.
    bool bUserFlagGoto = false;
    int nUserFlagDesX = 0; ///< In the cells of KSubWorld::SetDesFindWay.
    int nUserFlagDesY = 0;
    uint8_t bFollow = 0; ///< Steps until the followed player is looked at again.

    // Luring enemies to the centre
    bool bSurround = false;
    bool bGoOut = false; ///< On the way out to an enemy.
    uint8_t nSurrCount = 0;
    int nSurX = 0; ///< 0 without a destination.
    int nSurY = 0;
    LuredEnemies dwSurrID{};
};

/// An NPC or a ground object that is left alone for a while.
struct TESK_AUTO_CANCEL_LIST {
    uint32_t dwID = 0;
    int nTime = 0;      ///< Game ticks left.
    uint8_t btType = 0; ///< An object's kind.
    uint8_t nTryNum = 0;
};

/// The timed states of a creature.
#pragma once

#include "core/skill/KMagicAttrib.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

/// One of the fixed states: poison, freeze, confusion and the like.
struct KState {
    int nMagicAttrib = 0; ///< for immunity: whether it has done its cleansing
    int nValue[2] = {};   ///< for confusion: the world point that the creature wanders around
    int nTime = 0;        ///< ticks left; 0 when inactive
};

inline constexpr size_t MAX_SKILL_STATE = 12;

/// The state that one skill has put on a creature.
struct KStateNode {
    int m_SkillID = 0;
    int m_Level = 0;
    int m_LeftTime = 0; ///< ticks; a negative time is permanent
    /// What undoes the state: its attributes with their values negated.
    std::array<KMagicAttrib, MAX_SKILL_STATE> m_State{};
    int m_StateGraphics = 0;
    size_t m_DataNum = 0;
    uint8_t m_bStateType = 0; ///< death and the ordinary clearing remove only type 0

    std::span<const KMagicAttrib> UndoRecords() const { return std::span(m_State).first(m_DataNum); }
};

// What the touch controls share of the game and of the other windows. For the sources of this folder; engine thread.
#pragma once

#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "core/skill/KSkillManager.h"

namespace hud {

// ---- The character

// In game ticks.
inline constexpr int kHoldOffOnTouch = 18;
inline constexpr int kHoldOffWhileSteering = 33;

inline KNpc& Me()
{
    return LocalPlayer().Body();
}

/// 0 lets the auto-play go on at once.
void HoldOffAutoPlay(int nTicks);
/// From y up, as touches have it, to y down, as the core takes it.
host::Vec2 ToViewPort(host::Vec2 glPoint);

// ---- Skills

/// Stands for "no skill" in a request, and so for the weapon's attack on the first two slots.
inline constexpr int kRemoveSkill = -1;

bool IsValidSkill(int nSkillId);
bool IsSkillLearned(int nSkillId);
/// At the character's present level of it; null when he has none.
ISkill* GetLearnedSkill(int nSkillId);
/// The core echoes what it accepts as GDCNI_PLAYER_IMMED_ITEMSKILL, before this returns.
void SetImmediateSkill(const KUiGameObject& skill, int nSlot);
/// The skills that the core allows on the main slot, or on the others.
std::vector<KUiSkillData> GetAssignableSkills(bool bMainSlot);

// ---- Windows that keep a stick from working

bool IsNpcDialogShown();
bool IsOptionsShown();

} // namespace hud

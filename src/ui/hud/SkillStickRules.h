// What the sources of KJoystickSkillControl share. Engine thread only.
#pragma once

namespace hud {

/// Goes for the nearest enemy when it is released without aiming.
inline constexpr int kChargeSkill = 40;
/// These aim in every slot, and are cast at a point, once.
inline constexpr int kDirectionalSkills[] = {kChargeSkill, 210, 710};

/// How long a cast keeps the move stick from walking on.
inline constexpr int kCastBlockMs = 150;
inline constexpr float kCastBlockSeconds = kCastBlockMs / 1000.0f;

enum SkillStickAction { kResumeWalkTag = 307201, kHideRangeTag, kAfterCastTag, kPressEffectTag = 307216 };

/// Selects the target, stops the walk and blocks the move stick.
void StopToCastAt(int nTarget);

} // namespace hud

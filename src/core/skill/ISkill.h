/// What every kind of skill answers, and the enumerations of the skills table. Engine thread.
/// The table's values are stored unchecked, so any of these enumerations may hold a value that it does not name.
#pragma once

#include "core/npc/NpcDefs.h"

#include <algorithm>
#include <cstdint>

class KNpc;

inline constexpr int MAX_SKILL = 2500;
inline constexpr int MAX_SKILLLEVEL = 64;

constexpr bool IsSkillId(int nSkillID)
{
    return nSkillID >= 1 && nSkillID <= MAX_SKILL;
}

/// A sum of levels, any part of which may come from the server, as an int that stays safe to add to.
constexpr int BoundSkillLevel(int64_t nLevel)
{
    return static_cast<int>(std::clamp<int64_t>(nLevel, INT16_MIN, INT16_MAX));
}

/// The first four are KSkill objects and the last is a KThiefSkill; the others have no object.
enum eSKillStyle : int {
    SKILL_SS_Missles,
    SKILL_SS_Melee,
    SKILL_SS_InitiativeNpcState,
    SKILL_SS_PassivityNpcState,
    SKILL_SS_CreateNpc,
    SKILL_SS_BuildPoison,
    SKILL_SS_AddPoison,
    SKILL_SS_GetObjDirectly,
    SKILL_SS_StrideObstacle,
    SKILL_SS_BodyToObject,
    SKILL_SS_Mining,
    SKILL_SS_RepairWeapon,
    SKILL_SS_Capture,
    SKILL_SS_Thief,
};

/// The style that a cell of the table stands for.
constexpr eSKillStyle ToSkillStyle(int nCell)
{
    return nCell > SKILL_SS_Thief ? SKILL_SS_Missles : static_cast<eSKillStyle>(nCell);
}

/// The hand that a skill may be put on.
enum eSkillLRInfo : int { BothSkill, leftOnlySkill, RightOnlySkill, NoneSkill };

/// How a skill lays out its missiles or, from Melee_AttackWithBlur on, how the caster carries out a melee skill.
enum eMisslesForm : int {
    SKILL_MF_Wall,
    SKILL_MF_Line,
    SKILL_MF_Spread,
    SKILL_MF_Circle,
    SKILL_MF_Random,
    SKILL_MF_Zone,
    SKILL_MF_AtTarget,
    SKILL_MF_AtFirer,
    SKILL_MF_COUNT,

    Melee_AttackWithBlur = SKILL_MF_COUNT,
    Melee_Jump,
    Melee_JumpAndAttack,
    Melee_RunAndAttack,
    Melee_ManyAttack,
    Melee_LightningMove,
};
using eMeleeForm = eMisslesForm;

/// How the start delays of the missiles of one cast differ.
enum eMisslesGenerateStyle : int {
    SKILL_MGS_NULL,
    SKILL_MGS_SAMETIME,
    SKILL_MGS_ORDER,
    SKILL_MGS_RANDONORDER,
    SKILL_MGS_RANDONSAME,
    SKILL_MGS_CENTEREXTENDLINE,
};

enum eSkillLauncherType : int { SKILL_SLT_Npc, SKILL_SLT_Obj, SKILL_SLT_Missle };

/// A cast's two parameters are a world point, unless the first is one of these and says what the second is.
enum eSkillParamType : int { SKILL_SPT_TargetIndex = -1, SKILL_SPT_Direction = -2 };

class ISkill {
public:
    virtual ~ISkill() = default;

    virtual int GetSkillId() const = 0;
    virtual eSKillStyle GetSkillStyle() const = 0;
    virtual void LoadSkillLevelData(int nLevel, int nTabRow) = 0;
    /// May rewrite the parameters, and tells the local player some of its reasons for refusing.
    virtual bool CanCastSkill(int nLauncher, int& nParam1, int& nParam2) const = 0;
    virtual NPCATTRIB GetSkillCostType() const = 0;
    /// Only a thief's skill looks at the caster.
    virtual int GetSkillCost(const KNpc* pCaster = nullptr) const = 0;
    /// Whether it needs an NPC as its target.
    virtual bool IsTargetOnly() const = 0;
    virtual bool IsTargetEnemy() const = 0;
    virtual bool IsTargetAlly() const = 0;
    virtual bool IsTargetObj() const = 0;
    virtual bool IsTargetSelf() const = 0;
    /// Whether it may target an NPC of no relation.
    virtual bool IsTargetOther() const = 0;
    /// World pixels.
    virtual int GetAttackRadius() const = 0;
    virtual bool IsAura() const { return false; }
    virtual bool IsPhysical() const { return false; }
    virtual uint32_t GetSkillLevelUpScriptId() const { return 0; }
    /// The cool-down in ticks.
    virtual int GetDelayPerCast(bool bRideHorse) const = 0;
    /// Only prepares a record: the windows draw the icon themselves.
    virtual void DrawSkillIcon(int /*nX*/, int /*nY*/) {}

protected:
    /// How far beyond its attack radius a skill still reaches, in pixels.
    static constexpr int kReachTolerance = 5;

    /// Rows of the string resources.
    enum Refusal { kWrongWeapon = 2, kNotWhileRiding = 3, kCasterLevelTooLow = 961, kTargetLevelTooLow = 962 };
};

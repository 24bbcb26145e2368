/// One level of an ordinary skill: a row of the skills table, and the numbers that the row's script gives for that
/// level. g_SkillManager owns it, and it does not change once loaded. Engine thread.
///
/// A cast is only the client's picture of it: hits and damage come from the server.
#pragma once

#include "base/math/Geometry.h"
#include "core/skill/ISkill.h"
#include "core/skill/KMagicAttrib.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

class KMissle;
class KTabFile;

inline constexpr int MAX_SKILL_ATTRIBS = 14;

/// The places in KSkill::m_DamageAttribs.
enum SKILL_DAMAGE_SLOT {
    damageslot_attackrating,
    damageslot_ignoredefense,
    damageslot_physics, ///< in points or in percent, as its attribute says
    damageslot_cold,
    damageslot_fire,
    damageslot_lighting,
    damageslot_poison,
    damageslot_magic,
    damageslot_series,
    damageslot_addskillexp,
    damageslot_deadlystrike,
    damageslot_stun,
    damageslot_fatallystrike,
    damageslot_steallife,
    damageslot_stealmana,
    damageslot_num,
};

/// Values of KSkill::m_nAttrib. From the first on a skill takes the player's bonus levels, from the second it is in
/// the skills window, and from the third it is described with its category and level.
enum SKILL_CATEGORY { skillattrib_weapon = 1, skillattrib_listed, skillattrib_graded };

/// Values of KSkill::m_nEquiptLimited; a melee weapon's kind is its particular type.
enum SKILL_WEAPON_KIND { weaponkind_any = -2, weaponkind_hand = -1, weaponkind_ranged = 100 };

enum SKILL_HORSE_LIMIT { horselimit_none, horselimit_on_foot, horselimit_riding };

enum eMissleEvent { Missle_StartEvent = 1, Missle_FlyEvent, Missle_CollideEvent, Missle_VanishEvent };

/// Such an attribute strengthens the skill of its first value by the percent of its third.
constexpr bool IsSkillSupport(const KMagicAttrib& attrib)
{
    return attrib.nAttribType >= magic_addskilldamage1 && attrib.nAttribType <= magic_addskilldamage9;
}

class KSkill final : public ISkill {
public:
    // ---- Settings (KSkill.cpp)

    /// From g_OrdinSkillsSetting.
    bool GetInfoFromTabFile(int nRow);
    bool GetInfoFromTabFile(const KTabFile& table, int nRow);
    void LoadSkillLevelData(int nLevel, int nTabRow) override;
    /// Applies one level setting, whose value is up to three numbers. False for an unknown name.
    bool ParseString2MagicAttrib(std::string_view name, std::string_view value);

    int GetSkillId() const override { return m_nId; }
    eSKillStyle GetSkillStyle() const override { return m_eSkillStyle; }
    NPCATTRIB GetSkillCostType() const override { return m_nSkillCostType; }
    int GetSkillCost(const KNpc* = nullptr) const override { return m_nCost; }
    bool IsTargetOnly() const override { return m_bTargetOnly; }
    bool IsTargetEnemy() const override { return m_bTargetEnemy; }
    bool IsTargetAlly() const override { return m_bTargetAlly; }
    bool IsTargetObj() const override { return m_bTargetObj; }
    bool IsTargetSelf() const override { return m_bTargetSelf; }
    bool IsTargetOther() const override { return m_bTargetOther; }
    bool IsAura() const override { return m_bIsAura; }
    bool IsPhysical() const override { return m_bIsPhysical; }
    int GetAttackRadius() const override { return m_eMisslesForm == Melee_LightningMove ? m_nValue1 : m_nAttackRadius; }
    int GetDelayPerCast(bool bRideHorse) const override { return bRideHorse ? m_nDelayOnHorse : m_nMinTimePerCast; }

    /// The entries in use.
    std::span<const KMagicAttrib> MissleAttribs() const { return Used(m_MissleAttribs, m_nMissleAttribsNum); }
    std::span<const KMagicAttrib> ImmediateAttribs() const { return Used(m_ImmediateAttribs, m_nImmediateAttribsNum); }
    std::span<const KMagicAttrib> StateAttribs() const { return Used(m_StateAttribs, m_nStateAttribsNum); }
    /// The skill that an event casts; null when the event is off or there is no such skill.
    const KSkill* GetEventSkill(eMissleEvent eEvent) const;

    // ---- Casting (KSkillCast.cpp). The launcher is the slot of an NPC or of a missile; waits are ticks.

    bool CanCastSkill(int nLauncher, int& nParam1, int& nParam2) const override;
    /// Makes the missiles of the skill and of its start events.
    bool Cast(int nLauncher, int nParam1, int nParam2, int nWaitTime = 0,
              eSkillLauncherType eLauncherType = SKILL_SLT_Npc) const;
    /// Makes the skill's own missiles, whatever its style.
    bool CastMissles(int nLauncher, int nParam1, int nParam2, int nWaitTime = 0,
                     eSkillLauncherType eLauncherType = SKILL_SLT_Npc, bool bEvent = false) const;
    /// The start delay of missile `nNo` of a cast.
    int GetMissleGenerateTime(int nNo) const;
    /// Stores the point aimed at, unless the parameters are a direction. Answers the target's slot, or -1.
    static int Param2PCoordinate(int nParam1, int nParam2, tagPOINT& point);

    bool OnMissleEvent(eMissleEvent eEvent, const KMissle& missle) const;
    void FlyEvent(const KMissle& missle) const { OnMissleEvent(Missle_FlyEvent, missle); }
    void Collidsion(const KMissle& missle) const { OnMissleEvent(Missle_CollideEvent, missle); }
    void Vanish(const KMissle& missle) const { OnMissleEvent(Missle_VanishEvent, missle); }

    void PlayPreCastSound(bool bIsFeMale, int nX, int nY) const;

    // ---- Description (KSkillDesc.cpp)

    /// The tagged text for a learned level, or for 0, as the NPC `nOwnerIndex` has the skill.
    static std::string GetDesc(int nSkillId, int nCurLevel, int nOwnerIndex, bool bGetNextLevelDesc);
    /// The lines of this level's numbers.
    std::string GetDescAboutLevel(bool bEvent) const;

    // Identity and display
    int m_nId = 0;
    int m_ulLevel = 0;
    std::string m_szName;
    std::string m_szSkillIcon;
    std::string m_szSkillDesc;
    std::string m_SkillDescSpecial; ///< this level's own text
    eSKillStyle m_eSkillStyle = SKILL_SS_Missles;
    eSkillLRInfo m_eLRSkillInfo = BothSkill;
    int m_nAttrib = 0;            ///< the category; see SKILL_CATEGORY
    bool m_bShowAddition = false; ///< the skills that support it say so
    bool m_bShowEvent = false;
    int m_nSkillExp = 0; ///< needed for the next level; 0 when it does not train

    // Who may cast it, and at what price
    uint16_t m_usReqLevel = 0;
    int m_nCharClass = 0;
    int m_nEquiptLimited = 0; ///< see SKILL_WEAPON_KIND
    int m_nHorseLimited = horselimit_none;
    NPCATTRIB m_nSkillCostType = attrib_mana;
    int m_nCost = 0;
    int m_nMinTimePerCast = 0;
    int m_nDelayOnHorse = 0;

    // Targets
    bool m_bTargetOnly = false;
    bool m_bTargetEnemy = false;
    bool m_bTargetAlly = false;
    bool m_bTargetObj = false;
    bool m_bTargetSelf = false;
    bool m_bTargetOther = false;
    int m_eRelation = 0; ///< the same as NPC_RELATION bits
    int m_nAttackRadius = 0;

    // The cast
    CLIENTACTION m_nCharActionId = cdo_fightstand;
    std::string m_szPreCastEffectFile;
    std::string m_szManPreCastSoundFile;
    std::string m_szFMPreCastSoundFile;
    bool m_bIsAura = false;
    bool m_bIsMelee = false; ///< its missiles are not slowed
    bool m_bIsPhysical = false;
    bool m_bUseAttackRate = false;
    bool m_bDoHurt = false;
    int m_nStateSpecialId = 0; ///< the picture of its timed state

    // Children
    bool m_bBaseSkill = false; ///< its children are missile templates, and not skills
    int m_nChildSkillId = 0;
    int m_nChildSkillLevel = 0;
    int m_nChildSkillNum = 0;
    eMisslesForm m_eMisslesForm = SKILL_MF_Wall;
    int m_nValue1 = 0; ///< the form says what these two mean
    int m_nValue2 = 0;
    int m_nWaitTime = 0;
    eMisslesGenerateStyle m_eMisslesGenerateStyle = SKILL_MGS_NULL;
    int m_nMisslesGenerateData = 0;
    bool m_bClientSend = false; ///< its missiles make no hit tests
    bool m_bHeelAtParent = false;
    int m_nInteruptTypeWhenMove = 0;
    bool m_bNeedShadow = false;
    int m_nMaxShadowNum = 0;
    int16_t m_shFirstTime2Radius = 0; ///< ticks for which its missiles' hit ranges are widened

    // Events
    bool m_bByMissle = false; ///< event skills start at the missile, and not at the caster
    int m_nEventSkillLevel = 0;
    bool m_bStartEvent = false;
    bool m_bFlyingEvent = false;
    bool m_bCollideEvent = false;
    bool m_bVanishedEvent = false;
    int m_nStartSkillId = 0;
    int m_nFlySkillId = 0;
    int m_nCollideSkillId = 0;
    int m_nVanishedSkillId = 0;
    int m_nFlyEventTime = 0; ///< the interval; 0 is once and -1 every tick

    // This level's attributes
    using AttribList = std::array<KMagicAttrib, MAX_SKILL_ATTRIBS>;
    AttribList m_MissleAttribs{};
    AttribList m_ImmediateAttribs{};
    AttribList m_StateAttribs{};
    std::array<KMagicAttrib, damageslot_num> m_DamageAttribs{}; ///< a slot of type 0 is empty
    int m_nMissleAttribsNum = 0;
    int m_nImmediateAttribsNum = 0;
    int m_nStateAttribsNum = 0;
    int m_nDamageAttribsNum = 0; ///< entries written, not slots filled
    int m_nAppendSillNum = 0;

private:
    static std::span<const KMagicAttrib> Used(const AttribList& list, int nCount)
    {
        return std::span(list).first(static_cast<size_t>(nCount));
    }

    void ClearLevelData();
    bool ApplySkillParameter(const KMagicAttrib& attrib);
    void AddAttrib(const KMagicAttrib& attrib);
    bool CheckWeapon() const;
    bool CanPlayerCast(const KNpc& caster) const;
};

/// While it is set, KSkill::GetDesc describes a companion's skill, which has gathered g_nCpnDescExp.
extern bool g_nCpnDescOn;
extern int g_nCpnDescExp;

// Filling a record from its template, and the way back from current to base values.
#include "core/npc/KNpc.h"
#include "core/npc/KNpcAI.h"
#include "core/npc/KNpcSet.h"
#include "core/npc/KNpcTemplate.h"
#include "core/player/KPlayerSet.h"

namespace {

/// A "yan" sum that never wins against the ordinary one.
constexpr int16_t kYanUnused = -10000;

} // namespace

// Fills the record for a kind and level, then builds its appearance. A player's body takes frames
// and speeds from the shared base values, and anything else takes its template. With no template
// for the index, the stats keep what they held and only the appearance is still set up.
void KNpc::Load(int nNpcSettingIdx, int nLevel)
{
    m_PathFinder.Init(m_Index);
    // Set before the branches below, because LoadPlayerFrames reads it to tell the male body from
    // the female.
    m_NpcSettingIdx = nNpcSettingIdx;
    // A level below 1 becomes 1, so 0 and -3 both load as level 1.
    m_Level = std::max(nLevel, 1);

    std::string resType;
    if (HasPlayerBody()) {
        resType = GetPlayerResType();
        LoadPlayerFrames();
        m_WalkSpeed = NpcSet.m_cPlayerBaseValue.nWalkSpeed;
        m_RunSpeed = NpcSet.m_cPlayerBaseValue.nRunSpeed;
    } else if (const KNpcTemplate* source = g_GetNpcTemplate(nNpcSettingIdx)) {
        LoadDataFromTemplate(*source);
        LoadAiSettings(*source);
        resType = source->m_szResType;
    }
    // Comes before the calls below, which set the action, the mount and the parts on the
    // appearance this prepares.
    m_DataRes.Init(m_Index, g_ResTypeOrFirstKind(resType), true);
    ShowAction();
    ShowRiding();
    ShowEquipment();
    m_DataRes.SetGown(m_GownType);
    RestoreCurrentCamp();
}

// Walk, run and stand frames differ by sex, with entry 0 for the male and 1 for any other index;
// attack, hurt and cast frames are shared. TakePlayerLook calls this too, to undo a mask.
void KNpc::LoadPlayerFrames()
{
    const PlayerBaseValue& base = NpcSet.m_cPlayerBaseValue;
    const int sex = m_NpcSettingIdx == PLAYER_MALE_NPCTEMPLATEID ? 0 : 1;
    m_WalkFrame = base.nWalkFrame[sex];
    m_RunFrame = base.nRunFrame[sex];
    m_StandFrame = base.nStandFrame[sex];
    m_AttackFrame = base.nAttackFrame;
    m_HurtFrame = base.nHurtFrame;
    m_CastFrame = base.nCastFrame;
}

void KNpc::LoadDataFromTemplate(const KNpcTemplate& source)
{
    Name = source.Name;
    m_Kind = source.m_Kind;
    m_Camp = source.m_Camp;
    m_bClientOnly = source.m_bClientOnly;
    m_WalkSpeed = source.m_WalkSpeed;
    m_RunSpeed = source.m_RunSpeed;
    m_bRideHorse = source.m_bRideHorse;
    m_LifeMax = 0; // only the server knows it
    CopyFullLook(source);
    // Last, because it copies the base speeds and life set above into the current values. Run
    // earlier, it would spread those of the record's previous use.
    RestoreNpcBaseInfo();
}

void KNpc::LoadAiSettings(const KNpcTemplate& source)
{
    m_AiMode = source.m_AiMode;
    m_ActiveRadius = source.m_ActiveRadius;
    // Copies as many values as the template holds, so m_AiParam must be at least that long.
    std::ranges::copy(source.m_AiParam, m_AiParam.begin());
    // A flier's height is its mode's number, whatever the table says.
    if (m_AiMode == ai_fly || m_AiMode == ai_flutter || m_AiMode == ai_circle)
        m_AiParam[aiparam_height] = m_AiMode;
}

// Resets every current value here from its base value and drops the targets and active skills.
// Permanent changes therefore belong in the base fields; anything added to a current field is lost
// at the next call.
void KNpc::RestoreNpcBaseInfo()
{
    // First, or undoing them would take their amounts off the base values.
    ClearStateSkillEffect();
    ClearFixedStates();

    RestoreCurrentCamp();
    DropTargets();
    m_ActiveSkillID = m_ActiveAuraID = 0;
    m_CurrentLife = m_CurrentLifeMax = m_LifeMax;
    m_CurrentLifeReplenish = m_LifeReplenish;
    m_CurrentMana = m_CurrentManaMax = m_ManaMax;
    m_CurrentManaReplenish = m_ManaReplenish;
    m_CurrentStamina = m_CurrentStaminaMax = m_StaminaMax;
    m_CurrentStaminaGain = m_StaminaGain;
    m_CurrentAttackRating = m_AttackRating;
    m_CurrentDefend = m_Defend;

    m_CurrentAttackSpeed = m_CurrentCastSpeed = 0;
    m_CurrentAttackSpeedD = m_CurrentCastSpeedD = PlayerSet.m_bUseD ? 0 : kYanUnused;
    m_TempWalkSpeed = m_TempRunSpeed = 0;
    m_CurrentWalkSpeed = m_WalkSpeed;
    m_CurrentRunSpeed = m_RunSpeed;
    m_CurrentVisionRadius = m_VisionRadius;
    m_CurrentActiveRadius = m_ActiveRadius;
    m_bRunShadow = false;
    RestoreResistances();
    ClearModifiers();
}

// Walks the table of member pointers, so a resistance missing from kResistFields is not reset.
// With a base of 20, the current and ordinary values become 20. The yan value becomes 20 only for
// a player while m_bUseD is set, and is -10000 for anyone else.
void KNpc::RestoreResistances()
{
    const bool usesYan = m_Kind == kind_player && PlayerSet.m_bUseD;
    for (const ResistFields& resist : kResistFields) {
        this->*resist.current = this->*resist.ordinary = this->*resist.base;
        this->*resist.yan = usesYan ? this->*resist.base : kYanUnused;
        this->*resist.currentMax = this->*resist.baseMax;
    }
}

// Zeroes the bonuses that have no base value to return to. It must follow the clearing of states
// in RestoreNpcBaseInfo: undoing a state after this would take its amount off a zero and leave a
// negative bonus.
void KNpc::ClearModifiers()
{
    m_CurrentAddPhysicsDamage = m_CurrentFireDamage = m_CurrentColdDamage = m_CurrentLightDamage = 0;
    m_CurrentInPhysicsDamage = m_CurrentInFireDamage = m_CurrentInColdDamage = m_CurrentInLightDamage = 0;
    m_CurrentPoisonDamage = m_CurrentInPoisonDamage = {};
    m_CurrentFireEnhance = m_CurrentColdEnhance = m_CurrentPoisonEnhance = m_CurrentLightEnhance = 0;
    m_CurrentMeleeEnhance = {};
    m_CurrentRangeEnhance = m_CurrentHandEnhance = 0;

    m_CurrentMeleeDmgRetPercent = m_CurrentRangeDmgRetPercent = m_CurrentDamage2Mana = 0;
    m_CurrentLifeStolen = m_CurrentManaStolen = m_CurrentStaminaStolen = 0;
    m_CurrentDeadlyResist = m_CurrentDeadlyStrike = 0;
    m_CurrentFreezeTimeReducePercent = m_CurrentPoisonTimeReducePercent = m_CurrentStunTimeReducePercent = 0;
    m_PoisonDamageReturn = m_ReturnSkillPercent = m_HideStateTime = m_ManaShield = m_IgnoreSkillPer = m_MagicShield = 0;
    m_LifeReplenishPer = m_ManaReplenishPer = m_ReturnRes = m_CancelDamageRate = m_EnhanceHitRate = 0;
    m_SkillEnhance = m_SeriesEnhance = m_SeriesResist = m_DamagePlusPer = 0;
}

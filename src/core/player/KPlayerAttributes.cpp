/*
 * Derives the body's current figures from its base values and sends the requests to raise
 * attributes and skills. UpdataCurData is the full rebuild: it takes old bonuses off, copies the
 * base values over the current ones, then lets states, equipment and meridians add their share
 * again. The ChangeCur methods work in steps instead, adding a change to one attribute and
 * carrying it into the rating, defence, damage or maxima that hang on it. The SetBase methods
 * write only base values, which reach the current ones at the next rebuild. The two Apply methods
 * change nothing here; they check and ask the server.
 */
#include "core/player/PlayerSupport.h"
#include "core/skill/ISkill.h"

namespace {

// What a point of an attribute is worth
constexpr int kRatingPerDexterity = 4;
constexpr int kDexterityPerDefence = 4;
constexpr int kPointsPerDamage = 5;

// Assigns an empty value to each argument, so numbers, structs and whole arrays such as
// m_FactionPoint can share one call.
template <typename... Values>
void Clear(Values&... values)
{
    ((values = {}), ...);
}

// These figures have no base value to return to. A new figure that bonuses add to must be listed
// here or in RestoreBaseValues, or else it grows with every rebuild.
void ClearBonuses(KNpc& body)
{
    Clear(body.m_CurrentAttackSpeed, body.m_CurrentCastSpeed, body.m_TempWalkSpeed, body.m_TempRunSpeed);
    Clear(body.m_CurrentAddPhysicsDamage, body.m_CurrentFireDamage, body.m_CurrentColdDamage, body.m_CurrentLightDamage,
          body.m_CurrentPoisonDamage, body.m_CurrentInPhysicsDamage, body.m_CurrentInFireDamage,
          body.m_CurrentInColdDamage, body.m_CurrentInLightDamage, body.m_CurrentInPoisonDamage,
          body.m_CurrentMeleeEnhance, body.m_CurrentRangeEnhance, body.m_CurrentHandEnhance, body.m_CurrentFireEnhance,
          body.m_CurrentColdEnhance, body.m_CurrentPoisonEnhance, body.m_CurrentLightEnhance);
    Clear(body.m_CurrentMeleeDmgRetPercent, body.m_CurrentMeleeDmgRet, body.m_CurrentRangeDmgRetPercent,
          body.m_CurrentRangeDmgRet, body.m_CurrentSlowMissle, body.m_CurrentDamage2Mana, body.m_CurrentLifeStolen,
          body.m_CurrentManaStolen, body.m_CurrentStaminaStolen, body.m_CurrentDeadlyStrike, body.m_CurrentDeadlyResist,
          body.m_CurrentFreezeTimeReducePercent, body.m_CurrentPoisonTimeReducePercent,
          body.m_CurrentStunTimeReducePercent, body.m_PoisonDamageReturn, body.m_ReturnSkillPercent, body.m_ManaShield,
          body.m_IgnoreSkillPer, body.m_LifeReplenishPer, body.m_ManaReplenishPer, body.m_MagicShield, body.m_ReturnRes,
          body.m_CancelDamageRate, body.m_EnhanceHitRate, body.m_SkillEnhance, body.m_SeriesEnhance,
          body.m_SeriesResist, body.m_DamagePlusPer, body.m_bRunShadow);
}

void RestoreBaseValues(KNpc& body)
{
    body.m_CurrentAttackRating = body.m_AttackRating;
    body.m_CurrentDefend = body.m_Defend;
    body.m_CurrentLifeReplenish = body.m_LifeReplenish;
    body.m_CurrentManaReplenish = body.m_ManaReplenish;
    body.m_CurrentStaminaGain = body.m_StaminaGain;
    body.m_CurrentJumpSpeed = body.m_JumpSpeed;
    body.m_CurrentVisionRadius = body.m_VisionRadius;
    body.m_CurrentWalkSpeed = body.m_WalkSpeed;
    body.m_CurrentRunSpeed = body.m_RunSpeed;

    // The larger of the two sums counts, so a second sum that is not in use starts out of reach.
    const auto second = [](int16_t nBase) { return PlayerSet.m_bUseD ? nBase : int16_t{-10000}; };
    // Speed has no base value, so the second sum starts at 0 when in use and at -10000 when not.
    body.m_CurrentAttackSpeedD = body.m_CurrentCastSpeedD = second(0);
    // Each resistance has the plain current value, an A sum and a D sum, all starting from the
    // same base. With a base of 20, D starts at 20 while m_bUseD is set and at -10000 otherwise.
    body.m_CurrentFireResist = body.m_CurrentFireResistA = body.m_FireResist;
    body.m_CurrentFireResistD = second(body.m_FireResist);
    body.m_CurrentFireResistMax = body.m_FireResistMax;
    body.m_CurrentColdResist = body.m_CurrentColdResistA = body.m_ColdResist;
    body.m_CurrentColdResistD = second(body.m_ColdResist);
    body.m_CurrentColdResistMax = body.m_ColdResistMax;
    body.m_CurrentPoisonResist = body.m_CurrentPoisonResistA = body.m_PoisonResist;
    body.m_CurrentPoisonResistD = second(body.m_PoisonResist);
    body.m_CurrentPoisonResistMax = body.m_PoisonResistMax;
    body.m_CurrentLightResist = body.m_CurrentLightResistA = body.m_LightResist;
    body.m_CurrentLightResistD = second(body.m_LightResist);
    body.m_CurrentLightResistMax = body.m_LightResistMax;
    body.m_CurrentPhysicsResist = body.m_CurrentPhysicsResistA = body.m_PhysicsResist;
    body.m_CurrentPhysicsResistD = second(body.m_PhysicsResist);
    body.m_CurrentPhysicsResistMax = body.m_PhysicsResistMax;
}

} // namespace

void KPlayer::UpdataCurData()
{
    if (!HasBody())
        return;

    KNpc& body = Body();
    // Must come before the Clear below, while m_AllSkillPoint and m_FactionPoint still hold the
    // totals of the last build.
    UndoSkillBonuses();
    ClearBonuses(body);
    RestoreBaseValues(body);
    RestoreAttributes();
    Clear(m_AllSkillPoint, m_FactionPoint, m_ExpEnhance);

    // From here on bonuses are only added, so everything above must already be reset; otherwise
    // each call would stack them once more.
    body.ReCalcStateEffect();
    ReCalcEquip();
    ReAddMeridian();
}

void KPlayer::RestoreAttributes()
{
    m_nCurStrength = m_nStrength;
    m_nCurDexterity = m_nDexterity;
    m_nCurVitality = m_nVitality;
    m_nCurEngergy = m_nEngergy;
}

void KPlayer::ReCalcEquip()
{
    KNpc& body = Body();
    for (int nPart = 0; nPart < itempart_num; ++nPart) {
        const int nIdx = m_ItemList.GetEquipment(nPart);
        if (!IsItemSlot(nIdx))
            continue;
        // A horse lends its magic attributes only while it is ridden; all other parts count as
        // soon as they are worn.
        if (nPart != itempart_horse || body.m_bRideHorse)
            Item[nIdx].ApplyMagicAttribToNPC(body, m_ItemList.GetEquipEnhance(nPart));
        if (m_ItemList.m_bAllInfect)
            Item[nIdx].ApplyExpandAttribToNPC(body);
    }
}

void KPlayer::ReAddMeridian()
{
    for (int i = 0; i < MAX_MERIDIAN && HasBody(); ++i) {
        // A level beyond the maximum counts as 0 and is not cut down to it, which keeps nStep
        // inside the tables.
        const int nSteps = m_MerLevel[i] <= MAX_MERIDIAN_LEVEL ? m_MerLevel[i] : 0;
        // Steps add up: a meridian at level 3 applies steps 0, 1 and 2, each with its own kind and
        // value.
        for (int nStep = 0; nStep < nSteps; ++nStep) {
            const int nKind = PlayerSet.m_MerLvType[i][nStep];
            if (nKind >= 0 && nKind < KPlayerSet::kMeridianKinds)
                Body().ModifyAttrib({PlayerSet.m_MerBaseMagic[nKind], {PlayerSet.m_MerLvValue[i][nStep], 0, 0}});
        }
    }
}

void KPlayer::ChangeCurStrength(int nData)
{
    AddWrapping(m_nCurStrength, nData);
    SetNpcPhysicsDamage();
}

// Ten points give 40 rating and 2 defence. The defence division drops the remainder towards zero,
// for losses as for gains, so adding 7 and later taking 7 off gives +1 and -1 and leaves nothing
// behind.
void KPlayer::ChangeCurDexterity(int nData)
{
    AddWrapping(m_nCurDexterity, nData);
    AddWrapping(Body().m_CurrentAttackRating, int64_t{kRatingPerDexterity} * nData);
    AddWrapping(Body().m_CurrentDefend, nData / kDexterityPerDefence);
    SetNpcPhysicsDamage();
}

// What a point of vitality is worth in life and stamina depends on the body's series, so the
// series must be set before this runs.
void KPlayer::ChangeCurVitality(int nData)
{
    KNpc& body = Body();
    AddWrapping(m_nCurVitality, nData);
    body.AddCurLifeMax(player::Times(nData, PlayerSet.m_cLevelAdd.GetLifePerVitality(body.m_Series)));
    body.AddCurStaminaMax(player::Times(nData, PlayerSet.m_cLevelAdd.GetStaminaPerVitality(body.m_Series)));
}

void KPlayer::ChangeCurEngergy(int nData)
{
    AddWrapping(m_nCurEngergy, nData);
    Body().AddCurManaMax(player::Times(nData, PlayerSet.m_cLevelAdd.GetManaPerEnergy(Body().m_Series)));
}

void KPlayer::SetNpcPhysicsDamage()
{
    const int nWeapon = m_ItemList.GetWeaponType();
    // Strength drives melee weapons and dexterity ranged ones; with any other type neither
    // attribute adds damage.
    const int nPoints = nWeapon == equip_meleeweapon   ? m_nCurStrength
                        : nWeapon == equip_rangeweapon ? m_nCurDexterity
                                                       : 0;
    // Starts from the weapon's own damage every time, so repeated calls do not pile up. With 57
    // points a weapon of 10 to 20 gives 21 to 31, as 57 / 5 is 11.
    WeaponDamage damage = m_ItemList.GetWeaponDamage();
    AddWrapping(damage.nMin, nPoints / kPointsPerDamage);
    AddWrapping(damage.nMax, nPoints / kPointsPerDamage);
    Body().SetPhysicsDamage(damage.nMin, damage.nMax);
}

void KPlayer::SetFirstDamage()
{
    // The added 1 keeps the damage above zero at low strength: 4 points give 1, 23 points give 5.
    // Minimum and maximum are the same.
    const int nDamage = m_nCurStrength / kPointsPerDamage + 1;
    Body().SetPhysicsDamage(nDamage, nDamage);
    Body().m_PhysicsDamage.nValue[1] = 0;
}

void KPlayer::SetBaseRatingAndDefence()
{
    constexpr int kRatingOffset = -28;
    // Uses the base dexterity, as bonuses come in through ChangeCurDexterity. At 30 points the
    // rating is 4 * 30 - 28 = 92 and the defence 7; below 7 points the rating is negative.
    Body().SetBaseAttackRating(static_cast<int>(int64_t{kRatingPerDexterity} * m_nDexterity + kRatingOffset));
    Body().SetBaseDefence(m_nDexterity / kDexterityPerDefence);
}

// Reads the body's series and level, so it has to run again after either changes. Only base values
// and their caps are written.
void KPlayer::SetBaseResistData()
{
    constexpr int16_t kMaxResist = 75;
    const KLevelAdd& gains = PlayerSet.m_cLevelAdd;
    KNpc& body = Body();
    body.m_FireResist = static_cast<int16_t>(gains.GetFireResist(body.m_Series, body.m_Level));
    body.m_ColdResist = static_cast<int16_t>(gains.GetColdResist(body.m_Series, body.m_Level));
    body.m_PoisonResist = static_cast<int16_t>(gains.GetPoisonResist(body.m_Series, body.m_Level));
    body.m_LightResist = static_cast<int16_t>(gains.GetLightResist(body.m_Series, body.m_Level));
    body.m_PhysicsResist = static_cast<int16_t>(gains.GetPhysicsResist(body.m_Series, body.m_Level));
    body.m_FireResistMax = body.m_ColdResistMax = body.m_PoisonResistMax = kMaxResist;
    body.m_LightResistMax = body.m_PhysicsResistMax = kMaxResist;
}

void KPlayer::ApplyAddBaseAttribute(int nAttribute, int nNo)
{
    constexpr int kMaxPoints = 254;
    if (nAttribute < UIPA_STRENGTH || nAttribute > UIPA_ENERGY || nNo < 1 || nNo > kMaxPoints)
        return;
    SendToServer(PLAYER_ADD_BASE_ATTRIBUTE_COMMAND{.m_btAttribute = static_cast<uint8_t>(nAttribute), .m_nAddNo = nNo});
}

bool KPlayer::ApplyAddSkillLevel(int nSkillID, int nAddPoint) const
{
    const KSkillList& skills = Body().m_SkillList;
    // The skill must be in the list already, as points cannot teach a new one. The sum is made in
    // 64 bits so that a huge nAddPoint cannot overflow past the cap. True means that the request
    // was sent, not that it was granted.
    if (!skills.FindSame(nSkillID) || m_nSkillPoint < nAddPoint ||
        int64_t{skills.GetLevel(nSkillID)} + nAddPoint > MAX_SKILLLEVEL)
        return false;
    SendToServer(PLAYER_ADD_SKILL_POINT_COMMAND{.m_nSkillID = nSkillID, .m_nAddPoint = nAddPoint});
    return true;
}

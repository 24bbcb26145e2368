/*
 * Turns one magic attribute into changes of a creature's current values. ModifyAttrib looks up the
 * id in kHandlersById, which is built at compile time from kModifiers, and passes the three values
 * to the handler found there. The plain handlers add the amount to one field; those for
 * resistances and speeds keep running sums and work out the effective value again after every
 * change. Timed states go by the duration and ignore one below 1. Handlers for the player's own
 * values pass the change on to LocalPlayer(), and do nothing for other creatures.
 */
#include "core/npc/KNpcAttribModify.h"

#include "core/npc/KNpc.h"
#include "core/npc/Wrapping.h"
#include "core/player/KPlayer.h"

namespace {

/// The three values of an attribute.
struct Values {
    // From nValue[0]; negative when an attribute is taken off.
    int amount;
    // From nValue[1]; read only by the handlers of timed states.
    int duration;
    // From nValue[2]: the weapon group for AddPhysicsDamageP, and for AllSkillV the second
    // argument of AddFactionSkill, where 0 means all skills.
    int parameter;
};

// No limit is applied, so a field may fall below zero under a penalty and come back to its old
// value when the penalty is taken off.
template <auto Field>
void Add(KNpc& npc, Values values)
{
    AddWrapping(npc.*Field, values.amount);
}

// ---- Resistances and speeds: the ordinary and the "yan" bonuses do not stack

using ResistSum = int16_t KNpcRecord::*ResistFields::*;

// Both sums are kept and only the larger counts. With ordinary 30 and yan 20 the resistance is 30;
// once the 30 is taken off, the 20 shows. The double member pointer first picks the sum within the
// ResistFields, then that field of the creature.
void AddToResist(KNpc& npc, const ResistFields& resist, ResistSum sum, int amount)
{
    AddWrapping(npc.*(resist.*sum), amount);
    npc.*resist.current = std::max(npc.*resist.ordinary, npc.*resist.yan);
}

// The resistance and the sum are template arguments so that each table entry is a plain function
// pointer.
template <const ResistFields& Resist, ResistSum Sum>
void AddResist(KNpc& npc, Values values)
{
    AddToResist(npc, Resist, Sum, values.amount);
}

template <ResistSum Sum>
void AddAllResists(KNpc& npc, Values values)
{
    for (const ResistFields& resist : kResistFields)
        AddToResist(npc, resist, Sum, values.amount);
}

// Raises only the limits; the resistances themselves are not worked out again here.
void AllResMaxP(KNpc& npc, Values values)
{
    for (const ResistFields& resist : kResistFields)
        AddWrapping(npc.*resist.currentMax, values.amount);
}

template <auto Sum>
void AddAttackSpeed(KNpc& npc, Values values)
{
    Add<Sum>(npc, values);
    // The larger sum counts, but never less than 0: sums of 20 and -30 give 20, and -10 and -30
    // give 0. The sums keep their negative values, so that taking a penalty off restores the
    // speed.
    npc.m_TrueAttackSpeed = std::max<int16_t>({npc.m_CurrentAttackSpeed, npc.m_CurrentAttackSpeedD, 0});
}

template <auto Sum>
void AddCastSpeed(KNpc& npc, Values values)
{
    Add<Sum>(npc, values);
    npc.m_TrueCastSpeed = std::max<int16_t>({npc.m_CurrentCastSpeed, npc.m_CurrentCastSpeedD, 0});
}

// A value of 200 with 15 percent gives 230; a negative percentage lowers it.
int RaisedByPercent(int value, int percent)
{
    AddWrapping(value, ScaleBy(value, percent, 100));
    return value;
}

// The percentages are summed first and then applied to the base speed, so they do not compound:
// twice 20 percent on a base of 100 gives 140, not 144.
void FastWalkRunP(KNpc& npc, Values values)
{
    AddWrapping(npc.m_TempWalkSpeed, values.amount);
    AddWrapping(npc.m_TempRunSpeed, values.amount);
    npc.m_CurrentWalkSpeed = RaisedByPercent(npc.m_WalkSpeed, npc.m_TempWalkSpeed);
    npc.m_CurrentRunSpeed = RaisedByPercent(npc.m_RunSpeed, npc.m_TempRunSpeed);
}

// ---- Damage

void AttackRatingP(KNpc& npc, Values values)
{
    // A share of the base rating and not of the current one, so the order of the bonuses does not
    // matter: 10 percent of a base of 200 adds 20.
    AddWrapping(npc.m_CurrentAttackRating, ScaleBy(npc.m_AttackRating, values.amount, 100));
}

// The attribute gives only the amount; its duration is not used. Ticks and interval are the fixed
// ones while there is an amount, and 0 when there is none.
template <auto Damage>
void AddPoisonDamage(KNpc& npc, Values values)
{
    constexpr int kPoisonTicks = 60;
    constexpr int kPoisonInterval = 10;
    // These names refer to the three elements of nValue itself, so assigning to them changes the
    // creature.
    auto& [amount, ticks, interval] = (npc.*Damage).nValue;
    AddWrapping(amount, values.amount);
    amount = std::max(amount, 0);
    ticks = amount > 0 ? kPoisonTicks : 0;
    interval = amount > 0 ? kPoisonInterval : 0;
}

void AddPhysicsDamageP(KNpc& npc, Values values)
{
    // Lower groups are the particular types of melee weapons.
    enum WeaponGroup { kEveryWeapon = 6, kRanged, kEveryMelee, kBareHands };
    // The place of bare hands in m_CurrentMeleeEnhance. It has the same number as kEveryWeapon, so
    // that place is matched against kBareHands instead.
    constexpr int64_t kFistType = 6;

    // The sign is dropped because a negated attribute may carry a negated group. Widening comes
    // first, as the lowest int has no positive counterpart in int.
    const int64_t group = std::abs(int64_t{values.parameter});
    for (int64_t type = 0; int& enhance : npc.m_CurrentMeleeEnhance) {
        // Group 2 raises place 2 alone, kEveryMelee raises every place, and kBareHands raises
        // place 6 and, further down, m_CurrentHandEnhance. kEveryWeapon raises all of these and
        // the ranged bonus.
        if (group == kEveryWeapon || group == kEveryMelee || group == (type == kFistType ? int64_t{kBareHands} : type))
            AddWrapping(enhance, values.amount);
        ++type;
    }
    if (group == kEveryWeapon || group == kRanged)
        AddWrapping(npc.m_CurrentRangeEnhance, values.amount);
    if (group == kEveryWeapon || group == kBareHands)
        AddWrapping(npc.m_CurrentHandEnhance, values.amount);
}

// ---- Fixed states

/// A longer duration in whole beats, keeping the phase of the beat that is running.
int ExtendInBeats(int timeLeft, int duration, int beat)
{
    // With 23 ticks left, a duration of 47 and a beat of 10 this gives 40 + 3 = 43. Callers come
    // here only when the duration exceeds the time left, so the result is never below that time.
    // It is 0 when nothing is left and the duration is shorter than a beat.
    int time = duration - duration % beat;
    AddWrapping(time, timeLeft % beat);
    return time;
}

/// What is left of the last potion and all of the new one are spread over the new time.
template <auto Potion>
void DrinkPotion(KNpc& npc, Values values)
{
    constexpr int kBeat = 10;
    constexpr int kLongPotion = 50;
    if (values.duration < 1)
        return;
    KState& state = npc.*Potion;
    // Strength times time, in 64 bits because the product may not fit an int.
    int64_t total = int64_t{state.nTime} * state.nValue[0];
    AddWrapping(total, int64_t{values.duration} * values.amount);
    // A shorter potion leaves the time alone and only adds strength: 30 ticks at 5 and a new 10 at
    // 9 make 240, which is 8 over 30 ticks.
    if (values.duration > state.nTime) {
        state.nTime = ExtendInBeats(state.nTime, values.duration, kBeat);
        // With 20 ticks left at 5 and a new 60 at 10 the total is 700. The time becomes 60, loses
        // a beat here, and the strength is 700 / 50 = 14.
        if (state.nTime >= kLongPotion)
            state.nTime -= kBeat;
    }
    // The time is 0 when a potion shorter than a beat is drunk with none running, and must not be
    // divided by.
    state.nValue[0] = state.nTime > 0 ? static_cast<int>(total / state.nTime) : 0;
}

void PoisonDamageReduceV(KNpc& npc, Values values)
{
    // Negated in 64 bits, because the lowest int cannot be negated as an int.
    AddWrapping(npc.m_PoisonState.nValue[0], -int64_t{values.amount});
    if (npc.m_PoisonState.nValue[0] <= 0)
        npc.m_PoisonState.nTime = 0;
}

// Strength and time are each raised on their own, so a weak long effect can lengthen a strong one:
// 5 with 24 ticks left, then 3 for 40, becomes 5 for 36. A negated attribute has no effect.
void Poison2DecManaP(KNpc& npc, Values values)
{
    constexpr int kBeat = 12;
    if (values.amount < 1)
        return;
    KState& state = npc.m_Poison120State;
    state.nValue[0] = std::max(state.nValue[0], values.amount);
    if (values.duration > state.nTime)
        state.nTime = ExtendInBeats(state.nTime, values.duration, kBeat);
}

// Immunity keeps new confusion out. The centre moves to where the creature stands now, even if the
// time left is already longer. While the time runs, ProcCommand lets a walk through with
// m_ProcessAI off.
void RandMove(KNpc& npc, Values values)
{
    if (values.duration < 1 || npc.m_ImmuneState.nTime > 0)
        return;
    const tagPOINT centre = npc.GetMpsPos();
    npc.m_ConfuseState.nTime = std::max(npc.m_ConfuseState.nTime, values.duration);
    npc.m_ConfuseState.nValue[0] = centre.x;
    npc.m_ConfuseState.nValue[1] = centre.y;
}

// A shorter immunity does not cut a longer one. Confusion that is already running is not ended
// here.
void IgnoreNegativestateP(KNpc& npc, Values values)
{
    if (values.duration < 1)
        return;
    npc.m_ImmuneState.nMagicAttrib = 0;
    npc.m_ImmuneState.nTime = std::max(npc.m_ImmuneState.nTime, values.duration);
}

// ---- Switches

void SlowMissleB(KNpc& npc, Values values)
{
    // Set, not counted: a single negated attribute switches it off however many have switched it
    // on.
    npc.m_CurrentSlowMissle = values.amount > 0;
}

void ChangeCampV(KNpc& npc, Values values)
{
    // An amount that is not strictly between camp_begin and camp_num brings back the creature's
    // own camp. Players keep theirs.
    if (npc.m_Kind != kind_player)
        npc.m_CurrentCamp = values.amount > camp_begin && values.amount < camp_num ? values.amount : npc.m_Camp;
}

// ---- The local player's own values

template <auto Change>
void ChangePlayerAttribute(KNpc& npc, Values values)
{
    // The creature must be a player and also the one at this client, as the values live in
    // LocalPlayer().
    if (npc.m_Kind == kind_player && npc.m_nPlayerIdx == CLIENT_PLAYER_INDEX)
        (LocalPlayer().*Change)(values.amount);
}

void AllSkillV(KNpc& npc, Values values)
{
    if (!npc.IsPlayer())
        return;
    // Without a parameter the bonus goes to all skills.
    if (values.parameter != 0)
        LocalPlayer().AddFactionSkill(values.amount, values.parameter);
    else
        LocalPlayer().AddAllSkill(values.amount);
}

/// The amount is a skill's id times 256 plus a level.
void AddStealFeatureSkill(KNpc& npc, Values values)
{
    // Skill 5 at level 3 is 1283, which gives 5 and adds one; the level is dropped. Negated, -1283
    // gives -5 and takes one off. Division rounds towards zero, where a shift would give -6.
    const int skillId = values.amount / 256;
    if (npc.IsPlayer())
        LocalPlayer().AddFactionSkill(skillId > 0 ? 1 : -1, skillId);
}

void ExpEnhanceP(KNpc& npc, Values values)
{
    if (npc.IsPlayer())
        AddWrapping(LocalPlayer().m_ExpEnhance, values.amount);
}

// ---- The table

using Handler = void (*)(KNpc&, Values);

struct Modifier {
    MAGIC_ATTRIB id;
    Handler handler;
};

// The order of the entries does not matter, but each id should appear once, since a later entry
// replaces an earlier one. Ids that share a field add up in it, as magic_steallife_p and
// magic_steallifeenhance_p do.
constexpr Modifier kModifiers[] = {
    {magic_armordefense_v, Add<&KNpc::m_CurrentDefend>},
    {magic_attackrating_v, Add<&KNpc::m_CurrentAttackRating>},
    {magic_steallife_p, Add<&KNpc::m_CurrentLifeStolen>},
    {magic_stealmana_p, Add<&KNpc::m_CurrentManaStolen>},
    {magic_stealstamina_p, Add<&KNpc::m_CurrentStaminaStolen>},
    {magic_life_v, Add<&KNpc::m_CurrentLife>},
    {magic_lifereplenish_v, Add<&KNpc::m_CurrentLifeReplenish>},
    {magic_mana_v, Add<&KNpc::m_CurrentMana>},
    {magic_manareplenish_v, Add<&KNpc::m_CurrentManaReplenish>},
    {magic_stamina_v, Add<&KNpc::m_CurrentStamina>},
    {magic_staminareplenish_v, Add<&KNpc::m_CurrentStaminaGain>},
    {magic_freezetimereduce_p, Add<&KNpc::m_CurrentFreezeTimeReducePercent>},
    {magic_poisontimereduce_p, Add<&KNpc::m_CurrentPoisonTimeReducePercent>},
    {magic_stuntimereduce_p, Add<&KNpc::m_CurrentStunTimeReducePercent>},
    {magic_visionradius_p, Add<&KNpc::m_CurrentVisionRadius>},
    {magic_meleedamagereturn_v, Add<&KNpc::m_CurrentMeleeDmgRet>},
    {magic_meleedamagereturn_p, Add<&KNpc::m_CurrentMeleeDmgRetPercent>},
    {magic_rangedamagereturn_v, Add<&KNpc::m_CurrentRangeDmgRet>},
    {magic_rangedamagereturn_p, Add<&KNpc::m_CurrentRangeDmgRetPercent>},
    {magic_addphysicsdamage_v, Add<&KNpc::m_CurrentAddPhysicsDamage>},
    {magic_addfiredamage_v, Add<&KNpc::m_CurrentFireDamage>},
    {magic_addcolddamage_v, Add<&KNpc::m_CurrentColdDamage>},
    {magic_addlightingdamage_v, Add<&KNpc::m_CurrentLightDamage>},
    {magic_damage2addmana_p, Add<&KNpc::m_CurrentDamage2Mana>},
    {magic_steallifeenhance_p, Add<&KNpc::m_CurrentLifeStolen>},
    {magic_stealmanaenhance_p, Add<&KNpc::m_CurrentManaStolen>},
    {magic_stealstaminaenhance_p, Add<&KNpc::m_CurrentStaminaStolen>},
    {magic_manashield_p, Add<&KNpc::m_ManaShield>},
    {magic_adddefense_v, Add<&KNpc::m_CurrentDefend>},
    {magic_coldenhance_p, Add<&KNpc::m_CurrentColdEnhance>},
    {magic_fireenhance_p, Add<&KNpc::m_CurrentFireEnhance>},
    {magic_lightingenhance_p, Add<&KNpc::m_CurrentLightEnhance>},
    {magic_poisonenhance_p, Add<&KNpc::m_CurrentPoisonEnhance>},
    {magic_attackratingenhance_v, Add<&KNpc::m_CurrentAttackRating>},
    {magic_addphysicsmagic_v, Add<&KNpc::m_CurrentInPhysicsDamage>},
    {magic_addcoldmagic_v, Add<&KNpc::m_CurrentInColdDamage>},
    {magic_addfiremagic_v, Add<&KNpc::m_CurrentInFireDamage>},
    {magic_addlightingmagic_v, Add<&KNpc::m_CurrentInLightDamage>},
    {magic_returnskill_p, Add<&KNpc::m_ReturnSkillPercent>},
    {magic_ignoreskill_p, Add<&KNpc::m_IgnoreSkillPer>},
    {magic_dynamicmagicshield_v, Add<&KNpc::m_MagicShield>},
    {magic_staticmagicshield_p, Add<&KNpc::m_MagicShield>},
    {magic_poisondamagereturn_v, Add<&KNpc::m_PoisonDamageReturn>},
    {magic_poisondamagereturn_p, Add<&KNpc::m_PoisonDamageReturn>},
    {magic_deadlystrike_p, Add<&KNpc::m_CurrentDeadlyStrike>},
    {magic_fatallystrikeres_p, Add<&KNpc::m_CurrentDeadlyResist>},
    {magic_deadlystrikeenhance_p, Add<&KNpc::m_CurrentDeadlyStrike>},
    {magic_physicsresmax_p, Add<&KNpc::m_CurrentPhysicsResistMax>},
    {magic_coldresmax_p, Add<&KNpc::m_CurrentColdResistMax>},
    {magic_fireresmax_p, Add<&KNpc::m_CurrentFireResistMax>},
    {magic_lightingresmax_p, Add<&KNpc::m_CurrentLightResistMax>},
    {magic_poisonresmax_p, Add<&KNpc::m_CurrentPoisonResistMax>},
    {magic_lifereplenish_p, Add<&KNpc::m_LifeReplenishPer>},
    {magic_returnres_p, Add<&KNpc::m_ReturnRes>},
    {magic_block_rate, Add<&KNpc::m_CancelDamageRate>},
    {magic_enhancehit_rate, Add<&KNpc::m_EnhanceHitRate>},
    {magic_skill_enhance, Add<&KNpc::m_SkillEnhance>},
    {magic_five_elements_enhance_v, Add<&KNpc::m_SeriesEnhance>},
    {magic_five_elements_resist_v, Add<&KNpc::m_SeriesResist>},
    {magic_manareplenish_p, Add<&KNpc::m_ManaReplenishPer>},
    {magic_add_damage_p, Add<&KNpc::m_DamagePlusPer>},

    {magic_poisonres_p, AddResist<kPoisonResist, &ResistFields::ordinary>},
    {magic_poisonres_yan_p, AddResist<kPoisonResist, &ResistFields::yan>},
    {magic_fireres_p, AddResist<kFireResist, &ResistFields::ordinary>},
    {magic_fireres_yan_p, AddResist<kFireResist, &ResistFields::yan>},
    {magic_lightingres_p, AddResist<kLightResist, &ResistFields::ordinary>},
    {magic_lightingres_yan_p, AddResist<kLightResist, &ResistFields::yan>},
    {magic_physicsres_p, AddResist<kPhysicsResist, &ResistFields::ordinary>},
    {magic_physicsres_yan_p, AddResist<kPhysicsResist, &ResistFields::yan>},
    {magic_coldres_p, AddResist<kColdResist, &ResistFields::ordinary>},
    {magic_coldres_yan_p, AddResist<kColdResist, &ResistFields::yan>},
    {magic_allres_p, AddAllResists<&ResistFields::ordinary>},
    {magic_allres_yan_p, AddAllResists<&ResistFields::yan>},
    {magic_allresmax_p, AllResMaxP},
    {magic_attackspeed_v, AddAttackSpeed<&KNpc::m_CurrentAttackSpeed>},
    {magic_attackspeed_yan_v, AddAttackSpeed<&KNpc::m_CurrentAttackSpeedD>},
    {magic_castspeed_v, AddCastSpeed<&KNpc::m_CurrentCastSpeed>},
    {magic_castspeed_yan_v, AddCastSpeed<&KNpc::m_CurrentCastSpeedD>},
    {magic_fastwalkrun_p, FastWalkRunP},

    {magic_attackrating_p, AttackRatingP},
    {magic_attackratingenhance_p, AttackRatingP},
    {magic_addpoisondamage_v, AddPoisonDamage<&KNpc::m_CurrentPoisonDamage>},
    {magic_addpoisonmagic_v, AddPoisonDamage<&KNpc::m_CurrentInPoisonDamage>},
    {magic_addphysicsdamage_p, AddPhysicsDamageP},

    {magic_lifepotion_v, DrinkPotion<&KNpc::m_LifeState>},
    {magic_manapotion_v, DrinkPotion<&KNpc::m_ManaState>},
    {magic_poisondamagereduce_v, PoisonDamageReduceV},
    {magic_poison2decmana_p, Poison2DecManaP},
    {magic_randmove, RandMove},
    {magic_ignorenegativestate_p, IgnoreNegativestateP},
    {magic_slowmissle_b, SlowMissleB},
    {magic_changecamp_b, ChangeCampV},

    {magic_strength_v, ChangePlayerAttribute<&KPlayer::ChangeCurStrength>},
    {magic_dexterity_v, ChangePlayerAttribute<&KPlayer::ChangeCurDexterity>},
    {magic_vitality_v, ChangePlayerAttribute<&KPlayer::ChangeCurVitality>},
    {magic_energy_v, ChangePlayerAttribute<&KPlayer::ChangeCurEngergy>},
    {magic_allskill_v, AllSkillV},
    {magic_addstealfeatureskill, AddStealFeatureSkill},
    {magic_expenhance_p, ExpEnhanceP},
};

// Ids without an entry stay null, which ModifyAttrib tests for. An id of magic_normal_end or above
// in the table would not compile, as the array is filled in a constant expression.
constexpr auto kHandlersById = [] {
    std::array<Handler, magic_normal_end> handlers{};
    for (const Modifier& modifier : kModifiers)
        handlers[modifier.id] = modifier.handler;
    return handlers;
}();

} // namespace

void KNpcAttribModify::ModifyAttrib(KNpc& npc, const KMagicAttrib& attrib)
{
    // A negative id becomes a huge number here, so the one comparison with the size turns away
    // both ends.
    const auto id = static_cast<size_t>(attrib.nAttribType);
    if (id < kHandlersById.size() && kHandlersById[id])
        kHandlersById[id](npc, {attrib.nValue[0], attrib.nValue[1], attrib.nValue[2]});
}

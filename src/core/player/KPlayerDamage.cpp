// The attack rating and the damage that the character window shows. The server works out the real ones.
#include "core/player/PlayerSupport.h"
#include "core/skill/KSkillManager.h"

namespace {

/// Each factor and the result are cut to 32 bits, so that no numbers from the server can overflow.
int64_t Scale(int64_t nValue, int64_t nFactor, int64_t nDivisor = 100)
{
    // Two factors of 32 bits multiply to at most 2^62, which fits in 64 bits, so cutting them
    // before the product is what keeps it exact. The divisor is not cut and must not be zero.
    // Division drops the fraction: Scale(7, 50) is 350 / 100 = 3.
    const auto cut = [](int64_t n) { return std::clamp<int64_t>(n, INT32_MIN, INT32_MAX); };
    return cut(cut(nValue) * cut(nFactor) / nDivisor);
}

// Works out the whole range in its constructor: each step adds to a running low and high end,
// which Min and Max then read. It holds references to the player, the body and the skill, so it
// must not outlive them.
class ShownDamage {
public:
    // Members are set in the order of their declaration, so m_Body is ready when m_nSupport reads
    // the skill list through it. Keep m_Body declared first.
    ShownDamage(const KPlayer& player, const KSkill& skill)
        : m_Player(player), m_Body(player.Body()), m_Skill(skill),
          m_nSupport(int64_t{m_Body.m_SkillList.GetSupportPercent(skill.GetSkillId())} + m_Body.m_SkillEnhance),
          m_nInner(PlayerSet.m_bInnerDmg ? player.m_nCurEngergy : 0)
    {
        // The span runs from the physics slot up to, but not including, the magic slot. A skill
        // with no attribute there stays at 0 to 0, even if its magic slot is filled.
        const auto kinds =
            std::span(skill.m_DamageAttribs).subspan<damageslot_physics, damageslot_magic - damageslot_physics>();
        if (std::ranges::none_of(kinds, &KMagicAttrib::nAttribType))
            return;

        AddPhysics();
        AddCold();
        AddFire();
        AddLightning();
        AddPoison();
        // In a damage slot, value 0 is the low end and value 2 the high end. Magic damage goes in
        // as it stands, without the support percent that the other kinds get.
        if (const int32_t* value = Find(damageslot_magic, magic_magicdamage_v))
            Add(value[0], value[2]);
        // This must come last, because the percent is taken of everything summed so far. With 200
        // to 300 and 10 percent, 20 and 30 are added, which gives 220 to 330.
        Add(Scale(m_nMin, m_Body.m_DamagePlusPer), Scale(m_nMax, m_Body.m_DamagePlusPer));
    }

    int Min() const { return static_cast<int>(m_nMin); }
    int Max() const { return static_cast<int>(m_nMax); }

private:
    /// The three values in a slot, when they are of that attribute.
    const int32_t* Find(SKILL_DAMAGE_SLOT eSlot, MAGIC_ATTRIB eType) const
    {
        // Callers use the null answer as the sign that the skill lacks this attribute, so a filled
        // slot of another type counts as absent.
        const KMagicAttrib& attrib = m_Skill.m_DamageAttribs[eSlot];
        return attrib.nAttribType == eType ? attrib.nValue : nullptr;
    }

    // Raises a value by the support percent: 200 with 15 percent gives 230.
    int64_t Supported(int nValue) const { return nValue + Scale(nValue, m_nSupport); }

    void Add(int64_t nMin, int64_t nMax)
    {
        m_nMin += nMin;
        m_nMax += nMax;
    }

    void Add(int64_t nBoth) { Add(nBoth, nBoth); }

    /// A physical skill carries what is on the weapon; any other gains the inner damage of an element that it has.
    void AddBodyShare(bool bHasElement, int nOnWeapon, int nInner)
    {
        // The weapon's share does not depend on bHasElement: a physical skill gets it even if its
        // own slot for that element is empty.
        if (m_Skill.IsPhysical())
            Add(nOnWeapon);
        else if (bHasElement)
            Add(m_nInner + nInner);
    }

    int WeaponEnhance() const
    {
        constexpr int kBareHandBit = 1 << 15;
        const int nParticular = m_Player.m_ItemList.GetWeaponParticular();
        // The answer is a percent. A melee weapon picks it from a table by its particular, and one
        // outside the table gives 0; without a melee or range weapon, the skill must have the bare
        // hand bit set to get any.
        switch (m_Player.m_ItemList.GetWeaponType()) {
        case equip_meleeweapon:
            return nParticular >= 0 && nParticular < std::ssize(m_Body.m_CurrentMeleeEnhance)
                       ? m_Body.m_CurrentMeleeEnhance[nParticular]
                       : 0;
        case equip_rangeweapon: return m_Body.m_CurrentRangeEnhance;
        default: return m_Skill.m_nEquiptLimited & kBareHandBit ? m_Body.m_CurrentHandEnhance : 0;
        }
    }

    void AddPhysics()
    {
        const int32_t* points = Find(damageslot_physics, magic_physicsdamage_v);
        const int32_t* percent = Find(damageslot_physics, magic_physicsenhance_p);
        if (points)
            Add(Supported(points[0]), Supported(points[2]));
        if (percent) {
            // Both percents are taken of the same base, so the weapon's does not build on the
            // skill's. With base 100, a skill percent of 50, support of 20 and a weapon percent of
            // 30, Supported(50) is 60, and the result is 160 + 30 = 190.
            const auto enhanced = [&](int64_t nBase) {
                nBase += m_Skill.IsPhysical() ? m_Body.m_CurrentAddPhysicsDamage : 0;
                return Scale(nBase, Supported(percent[0]) + 100) + Scale(nBase, WeaponEnhance());
            };
            Add(enhanced(m_Body.m_PhysicsDamage.nValue[0]), enhanced(m_Body.m_PhysicsDamage.nValue[2]));
        }
        // The weapon share passed is 0, so this call adds something only for a skill that is not
        // physical and has one of the two attributes.
        AddBodyShare(points || percent, 0, m_Body.m_CurrentInPhysicsDamage);
    }

    void AddCold()
    {
        const int32_t* value = Find(damageslot_cold, magic_colddamage_v);
        if (value)
            Add(Supported(value[0]), Supported(value[2]));
        AddBodyShare(value, m_Body.m_CurrentColdDamage, m_Body.m_CurrentInColdDamage);
    }

    void AddFire()
    {
        const int32_t* value = Find(damageslot_fire, magic_firedamage_v);
        if (value) {
            // The fire enhancement widens the range at the top only: 50 to 100 with 30 percent
            // becomes 50 to 130.
            const int64_t nHigh = Supported(value[2]);
            Add(Supported(value[0]), nHigh + Scale(nHigh, m_Body.m_CurrentFireEnhance));
        }
        AddBodyShare(value, m_Body.m_CurrentFireDamage, m_Body.m_CurrentInFireDamage);
    }

    void AddLightning()
    {
        const int32_t* value = Find(damageslot_lighting, magic_lightingdamage_v);
        if (value) {
            const int64_t nLow = Supported(value[0]);
            const int64_t nHigh = Supported(value[2]);
            // The lightning enhancement closes the gap from below and leaves the high end alone:
            // 20 to 100 with 25 percent becomes 40 to 100. At 100 percent the two ends meet.
            Add(nLow + Scale(nHigh - nLow, m_Body.m_CurrentLightEnhance), nHigh);
        }
        AddBodyShare(value, m_Body.m_CurrentLightDamage, m_Body.m_CurrentInLightDamage);
    }

    /// A poison is an amount, a duration and the interval at which the amount is dealt.
    void AddPoison()
    {
        // Without poison in the skill nothing is added, not even the body's own poison. This
        // differs from the other elements, where a physical skill still gets the weapon's share.
        const int32_t* value = Find(damageslot_poison, magic_poisondamage_v);
        if (!value)
            return;
        // The enhancement shortens the interval, so the amount is dealt more often. An amount of 5
        // over 60 at interval 10, enhanced by 20 percent, gives interval 8 and 300 / 8 = 37 in
        // all. The floor of 1 keeps the divisor above zero.
        const int64_t nInterval = Scale(int64_t{100} - m_Body.m_CurrentPoisonEnhance, value[2]);
        Add(Scale(value[1], Supported(value[0]), std::max<int64_t>(nInterval, 1)));

        const bool bPhysical = m_Skill.IsPhysical();
        const int32_t* own = (bPhysical ? m_Body.m_CurrentPoisonDamage : m_Body.m_CurrentInPoisonDamage).nValue;
        // The body's poison has the same three values, and its interval is the divisor here, so
        // zero must be kept out.
        if (own[2] > 0)
            Add(Scale(own[0], own[1], own[2]) + (bPhysical ? 0 : m_nInner));
    }

    const KPlayer& m_Player;
    const KNpc& m_Body;
    const KSkill& m_Skill;
    const int64_t m_nSupport; ///< Percent.
    // Stays 0 unless PlayerSet.m_bInnerDmg is set, so the inner shares can add it without a check.
    const int64_t m_nInner;
    int64_t m_nMin = 0;
    int64_t m_nMax = 0;
};

int ShownAttackRating(const KNpc& body, int nSkillID)
{
    const int nLevel = body.m_SkillList.GetCurrentLevel(nSkillID);
    // A skill that the manager does not find leaves the plain rating; one that is found but is an
    // aura, or does not use the attack rate, shows 0 below.
    if (!g_SkillManager.GetSkill(nSkillID, nLevel))
        return body.m_CurrentAttackRating;
    const KSkill* pSkill = g_SkillManager.GetOrdinSkill(nSkillID, nLevel);
    if (!pSkill || pSkill->IsAura() || !pSkill->m_bUseAttackRate)
        return 0;

    const KMagicAttrib& bonus = pSkill->m_DamageAttribs[damageslot_attackrating];
    const int nPercent = bonus.nAttribType == magic_attackrating_p ? bonus.nValue[0] : 0;
    // The percent is taken of m_AttackRating but added to m_CurrentAttackRating: with 400, 500 and
    // 25 percent the result is 500 + 100 = 600.
    return static_cast<int>(body.m_CurrentAttackRating + Scale(body.m_AttackRating, nPercent));
}

} // namespace

int KPlayer::GetLAttack() const
{
    return ShownAttackRating(Body(), m_nLeftSkillID);
}

int KPlayer::GetRAttack() const
{
    return ShownAttackRating(Body(), m_nRightSkillID);
}

void KPlayer::GetEchoDamage(int& nMin, int& nMax, int nType) const
{
    // Both ends are cleared first, so every early return shows 0 to 0.
    nMin = nMax = 0;
    if (!HasBody() || (nType != button_left && nType != button_right))
        return;

    const int nSkillID = nType == button_left ? m_nLeftSkillID : m_nRightSkillID;
    const int nLevel = Body().m_SkillList.GetCurrentLevel(nSkillID);
    // The range check is on the level before the bonus; GetBonusLevel then picks the level whose
    // damage is shown.
    if (nLevel < 1 || nLevel >= MAX_SKILLLEVEL)
        return;
    if (const KSkill* pSkill = g_SkillManager.GetOrdinSkill(nSkillID, GetBonusLevel(nSkillID, nLevel))) {
        const ShownDamage damage(*this, *pSkill);
        nMin = damage.Min();
        nMax = damage.Max();
    }
}

/*
 * Builds the tagged text that describes a skill to the player. The level's row is chosen first,
 * then the text grows in a fixed order: name, description, grade and training, the level's
 * numbers, weapon and horse limits, and the next level on request. The same level routine serves
 * the current and the next level, and event skills reuse its inner part. A null skill list means
 * that no support from other skills is shown; companions and the next level use it. The two
 * globals must be set before the call, as they are read during it.
 */
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/KCore.h"
#include "core/skill/KMagicDesc.h"
#include "core/skill/KSkillManager.h"

#include <fmt/format.h>

bool g_nCpnDescOn = false;
int g_nCpnDescExp = 0;

namespace {

constexpr std::string_view kHeadingEnd = "\n<bclr=Black><color>\n";
constexpr size_t kCategorySize = 128;

void AppendLine(std::string& text, std::string_view line)
{
    // An attribute without a text leaves no blank row.
    if (!line.empty())
        text.append(line).push_back('\n');
}

void AppendAttribLines(std::string& text, std::span<const KMagicAttrib> attribs)
{
    for (const KMagicAttrib& attrib : attribs) {
        // The damage attributes come as the whole array, where type 0 marks an empty slot.
        if (attrib.nAttribType != 0)
            AppendLine(text, g_MagicDesc.GetDesc(attrib));
    }
}

std::string CostLine(NPCATTRIB eType, int nCost)
{
    const std::string_view lines[] = {"Tiêu hao nội lực: %d\n"_tcvn, "Tiêu hao thể lực: %d\n"_tcvn,
                                      "Tiêu hao sinh lực: %d\n"_tcvn};
    // The cost type is itself the index, so the lines must keep the order of NPCATTRIB; the range
    // test also keeps other types out of the array.
    return nCost != 0 && eType >= attrib_mana && eType <= attrib_life ? FormatText(lines[eType], nCost) : "";
}

/// What the other skills of `pOwner`, which may be null, add to a skill.
std::string SupportLine(const KSkillList* pOwner, int nSkillId)
{
    const int nPercent = pOwner ? pOwner->GetSupportPercent(nSkillId) : 0;
    return nPercent != 0 ? FormatText("Hỗ trợ từ các kỹ năng khác: +%d%%\n"_tcvn, nPercent) : "";
}

std::string LevelLine(int nLevel, int nBonus)
{
    // Level 5 with a bonus of 2 reads "7 (5+2)". An unlearned skill shows plain 0, whatever the
    // bonus.
    if (nLevel > 0 && nBonus > 0)
        return FormatText("Đẳng cấp hiện thời: <color=Blue>%d (%d+%d)<color>\n"_tcvn, nLevel + nBonus, nLevel, nBonus);
    return FormatText("Đẳng cấp hiện thời: %d\n"_tcvn, nLevel);
}

std::string TrainingLine(int nGathered, int nNeeded)
{
    constexpr double kAlmostDone = 99.99;
    // Without the cap, 999999 of 1000000 would be rounded and shown as 100.00%. The division needs
    // a nonzero nNeeded, which the callers see to.
    return FormatText("\nMức độ luyện: %0.2f%%\n\n"_tcvn, std::min(nGathered * 100.0 / nNeeded, kAlmostDone));
}

std::string CompanionTraining(int nSkillId, int nLevel)
{
    const KSkill* pSkill = g_SkillManager.GetOrdinSkill(nSkillId, nLevel);
    if (!pSkill || pSkill->m_nSkillExp <= 0 || nLevel >= g_SkillManager.GetSkillMaxLevel(nSkillId))
        return {};
    return TrainingLine(g_nCpnDescExp, pSkill->m_nSkillExp);
}

std::string OwnTraining(const KSkillList& list, int nSkillId, int nLevel)
{
    const int nSlot = list.FindSame(nSkillId);
    const NPCSKILL& learned = list.m_Skills[static_cast<size_t>(nSlot)];
    // Slot 0 means that the skill is not in the list. Full experience gives no line either, which
    // also keeps an equal pair of zeros from the division.
    if (nSlot == 0 || learned.SkillCurExp >= learned.SkillExp)
        return {};
    const int nExtraLevels = LocalPlayer().GetSkillLimitLevel(learned.SkillExp, nSkillId);
    // Extra levels do not count toward the maximum: at level 22 with 2 extra and a maximum of 20,
    // 22 - 2 reaches it and no progress is shown.
    if (nLevel - nExtraLevels >= g_SkillManager.GetSkillMaxLevel(nSkillId))
        return {};
    return TrainingLine(learned.SkillCurExp, learned.SkillExp);
}

/// The category, the level and the progress toward the next one. A companion has no skill list.
std::string DescribeGrade(const KSkill& skill, int nLevel, int nBonus, const KSkillList* pOwner)
{
    std::string text = g_OtherSetting.GetString("SkillAttrib", std::to_string(skill.m_nAttrib), "", kCategorySize);
    if (!text.empty())
        text += kHeadingEnd;
    text += LevelLine(nLevel, nBonus) + SupportLine(pOwner, skill.m_nId);
    if (nLevel != 0)
        text += pOwner ? OwnTraining(*pOwner, skill.m_nId, nLevel) : CompanionTraining(skill.m_nId, nLevel);
    return text;
}

std::string DescribeEvents(const KSkill& skill, const KSkillList* pOwner)
{
    std::string text;
    // The skill itself is the first stage.
    int nStage = 1;
    // This order gives the stages their numbers. A skipped event uses none up: if the start event
    // is hidden, the fly and collide events become stages 2 and 3.
    for (const eMissleEvent eEvent : {Missle_StartEvent, Missle_FlyEvent, Missle_CollideEvent, Missle_VanishEvent}) {
        const KSkill* pEvent = skill.GetEventSkill(eEvent);
        // Tables hide a skill with a leading space.
        if (!pEvent || pEvent->m_szName.starts_with(' '))
            continue;
        text +=
            FormatText("\n<color=Blue>Tầng thứ %d:<color><color=Yellow> %s <color>\n"_tcvn, ++nStage, pEvent->m_szName);
        // Only the numbers of the event skill are added, not its own events, so a table that leads
        // back to the same skill cannot make this recurse.
        text += SupportLine(pOwner, pEvent->m_nId) + pEvent->GetDescAboutLevel(true);
    }
    return text;
}

std::string DescribeLevel(const KSkill& skill, const KSkillList* pOwner)
{
    std::string text = skill.GetDescAboutLevel(false);
    AppendLine(text, skill.m_SkillDescSpecial);
    for (const KMagicAttrib& attrib : skill.ImmediateAttribs()) {
        // Level 1 is enough here, since only the name and the display flag of the supported skill
        // are read.
        const KSkill* pSupported = IsSkillSupport(attrib) ? g_SkillManager.GetOrdinSkill(attrib.nValue[0], 1) : nullptr;
        if (pSupported && pSupported->m_bShowAddition)
            text += FormatText("Kỹ năng %s: +%d%%\n"_tcvn, pSupported->m_szName, attrib.nValue[2]);
    }
    if (skill.m_bShowEvent)
        text += DescribeEvents(skill, pOwner);
    return text;
}

std::string WeaponLine(int nKind)
{
    // The kinds follow the numbering of m_nEquiptLimited. A kind that is not listed,
    // weaponkind_any among them, gives no line.
    const struct {
        int nKind;
        std::string_view color;
        std::string_view name;
    } weapons[] = {
        {0, "Cyan", "Kiếm"_tcvn},
        {1, "Green", "Đơn đao"_tcvn},
        {2, "Wood", "Côn bổng"_tcvn},
        {3, "Yellow", "Thương"_tcvn},
        {4, "Pink", "Song Chùy"_tcvn},
        {5, "Metal", "Song đao"_tcvn},
        {weaponkind_ranged, "Earth", "Phi tiêu"_tcvn},
        {weaponkind_ranged + 1, "Water", "Phi đao"_tcvn},
        {weaponkind_ranged + 2, "Blue", "Tụ tiễn"_tcvn},
        {weaponkind_hand, "White", "Tay không"_tcvn},
    };
    for (const auto& weapon : weapons) {
        if (weapon.nKind == nKind)
            return FormatText("\nHạn chế vũ khí: <color=%s>%s<bclr=Black><color>\n"_tcvn, weapon.color, weapon.name);
    }
    return {};
}

} // namespace

std::string KSkill::GetDescAboutLevel(bool bEvent) const
{
    std::string text;
    if (const int nPercent = m_DamageAttribs[damageslot_series].nValue[0]; nPercent > 0)
        text += FormatText("Ngũ Hành tương khắc: %d%%\n"_tcvn, nPercent);
    text += CostLine(m_nSkillCostType, m_nCost);
    // Event skills are described without their range.
    if (GetAttackRadius() != 0 && !bEvent)
        text += FormatText("Phạm vi hiệu quả: %d\n"_tcvn, GetAttackRadius());
    AppendAttribLines(text, ImmediateAttribs());
    AppendAttribLines(text, m_DamageAttribs);
    AppendAttribLines(text, StateAttribs());
    return text;
}

std::string KSkill::GetDesc(int nSkillId, int nCurLevel, int nOwnerIndex, bool bGetNextLevelDesc)
{
    // The level 1 row shows that the skill exists and gives its category before the real level is
    // known; it also stands in for a skill not yet learned.
    const KSkill* pFirst = g_SkillManager.GetOrdinSkill(nSkillId, 1);
    if (!pFirst || !IsNpcSlot(nOwnerIndex) || nCurLevel < 0)
        return {};
    const KSkillList* pOwner = g_nCpnDescOn ? nullptr : &Npc[nOwnerIndex].m_SkillList;
    const int nBonus = g_nCpnDescOn ? 0 : g_GetSkillBonusLevel(nSkillId);
    const bool bLearned = nCurLevel != 0;
    // Bonus levels count only for a learned skill of a category that takes them: level 5 with a
    // bonus of 2 reads row 7. The 64-bit sum cannot overflow before it is bounded.
    const int nLevel =
        BoundSkillLevel(int64_t{nCurLevel} + (bLearned && pFirst->m_nAttrib >= skillattrib_weapon ? nBonus : 0));
    const KSkill* pSkill = bLearned ? g_SkillManager.GetOrdinSkill(nSkillId, nLevel) : pFirst;
    if (!pSkill)
        return {};

    std::string text = fmt::format("<color=Yellow>{}{}", pSkill->m_szName, kHeadingEnd);
    if (!pSkill->m_szSkillDesc.empty())
        text += pSkill->m_szSkillDesc + "\n\n";
    const bool bGraded = pSkill->m_nAttrib >= skillattrib_graded;
    // The level without its bonus is passed, because LevelLine adds the bonus itself.
    if (bGraded)
        text += DescribeGrade(*pSkill, nCurLevel, nBonus, pOwner);
    if (bLearned)
        text += DescribeLevel(*pSkill, pOwner);

    text += WeaponLine(pSkill->m_nEquiptLimited);
    if (pSkill->m_nHorseLimited == horselimit_on_foot)
        text += "\nTrong lúc cưỡi ngựa không thể thi triển\n"_tcvn;
    else if (pSkill->m_nHorseLimited == horselimit_riding)
        text += "Lúc cưỡi ngựa mới có thể thi triển\n"_tcvn;
    else if (pSkill->m_nHorseLimited != horselimit_none)
        return text;

    // The next level is counted from the level with its bonus, so 5 with a bonus of 2 is followed
    // by row 8. A missing row adds nothing.
    const KSkill* pNext = bGetNextLevelDesc ? g_SkillManager.GetOrdinSkill(nSkillId, nLevel + 1) : nullptr;
    if (pNext && pNext->m_nAttrib >= skillattrib_graded)
        text.append("\n<color=Red>Đẳng cấp tiếp theo\n\n"_tcvn).append(DescribeLevel(*pNext, nullptr));
    return text;
}

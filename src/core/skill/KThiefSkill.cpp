/*
 * Loads a thief's skill from its settings, decides whether it may be cast, and carries out the
 * client's side of the cast. LoadSetting has to succeed before the other methods have values to
 * work with. CanCastSkill judges the caster, the target and the distance, and DoSkill does not
 * repeat those checks. DoSkill starts the action and takes the AI off the NPC, and OnSkill can
 * give it back.
 */
#include "core/skill/KThiefSkill.h"

#include "base/file/KFilePath.h"
#include "base/settings/KTabFile.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/KStrBase.h"
#include "base/text/Literals.h"
#include "core/missile/KMissle.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorldSet.h"

namespace {

// The sizes of texts, each with room for a terminator.
constexpr size_t kTextSize = 100;
constexpr size_t kDescSize = 200;
constexpr size_t kMovieInfoSize = 20;

/// The style whose first parameter names a file.
constexpr int kStyleWithFile = 1;
/// What a cost in percent comes to when there is nothing to take the percent of.
constexpr int kUnknownCost = 10000;

bool IsPlayerInUse(int nIdx)
{
    // The slot number is tested first, as it is then used to index Npc.
    return IsNpcSlot(nIdx) && Npc[nIdx].m_Index > 0 && Npc[nIdx].m_Kind == kind_player;
}

int GetMaximum(const KNpc& npc, NPCATTRIB eType)
{
    switch (eType) {
    case attrib_mana:
    // The plain and the max attribute give the same figure, so a cost in percent is taken from the
    // maximum, not from what the caster has left.
    case attrib_maxmana: return npc.m_CurrentManaMax;
    case attrib_stamina:
    case attrib_maxstamina: return npc.m_CurrentStaminaMax;
    case attrib_life:
    case attrib_maxlife: return npc.m_CurrentLifeMax;
    }
    return kUnknownCost;
}

} // namespace

bool KThiefSkill::LoadSetting(int nSkillID, std::string_view settingFile)
{
    KTabFile table;
    // A file that does not load and an id without a row both end as -1, and the return below
    // leaves every field untouched.
    const int nRow = table.Load(settingFile) ? table.FindRow(std::to_string(nSkillID)) : -1;
    if (nRow < 1)
        return false;

    m_nSkillId = nSkillID;
    m_szSkillIcon = table.GetString(nRow, "SkillIcon", "", kTextSize);
    m_szSkillDesc = table.GetString(nRow, "Desc", "", kDescSize);
    m_szTargetMovie = table.GetString(nRow, "TargetMovie", "", kTextSize);
    m_szTargetMovieParam = table.GetString(nRow, "TargetMovieInfo", "1,1,1", kMovieInfoSize);
    m_szSkillSound = table.GetString(nRow, "SkillSound", "", kTextSize);
    m_szSkillSpecialFile = table.GetString(nRow, "Movie", "", kTextSize);
    m_ulAttackRadius = table.GetInteger(nRow, "AttackRadius", 100);
    m_ulDelayPerCast = table.GetInteger(nRow, "TimePerCast", 100);
    m_nSkillCostType = static_cast<NPCATTRIB>(table.GetInteger(nRow, "SkillCostType"));
    m_nCost = table.GetInteger(nRow, "Cost", 50);
    m_bUseCostPercent = table.GetInteger(nRow, "CostUsePrecent", 1) != 0;
    m_nThiefPercent = table.GetInteger(nRow, "ThiefPercent", 50);
    m_bTargetOnly = table.GetInteger(nRow, "TargetOnly") != 0;
    m_ReqLevel = table.GetInteger(nRow, "ReqLevel", 30);
    m_nThiefStyle = table.GetInteger(nRow, "ThiefStyle");
    // A file name is put in lower case before it becomes an id, so spellings that differ only in
    // case give the same one.
    m_dwParam1 = m_nThiefStyle == kStyleWithFile
                     ? g_FileName2Id(g_ToLower(table.GetString(nRow, "Param1", "", kTextSize)))
                     : static_cast<uint32_t>(table.GetInteger(nRow, "Param1"));
    m_dwParam2 = static_cast<uint32_t>(table.GetInteger(nRow, "Param2"));
    return true;
}

bool KThiefSkill::CanTarget(int nLauncher, int nTarget) const
{
    // IsPlayerInUse must pass before Npc is indexed below; it also limits targets to players.
    if (nTarget == nLauncher || !IsPlayerInUse(nTarget))
        return false;
    const KNpc& target = Npc[nTarget];
    if (target.m_Camp == camp_event || target.m_CurrentCamp == camp_event)
        return false;
    // Asking is not silent: a target below the level brings up a message for the player.
    if (target.m_Level < m_ReqLevel) {
        KPlayer::MsgSystemBox(kTargetLevelTooLow, std::to_string(m_ReqLevel));
        return false;
    }
    return true;
}

bool KThiefSkill::CanCastSkill(int nLauncher, int& nParam1, int& nParam2) const
{
    if (!IsPlayerInUse(nLauncher))
        return false;
    if (Npc[nLauncher].m_Level < m_ReqLevel) {
        KPlayer::MsgSystemBox(kCasterLevelTooLow, std::to_string(m_ReqLevel));
        return false;
    }
    // The parameters are either this marker and an NPC slot, or the x and y of a point on the map.
    const bool bAtNpc = nParam1 == SKILL_SPT_TargetIndex;
    // CanTarget runs only for a cast at an NPC, so a coordinate is never mistaken for a slot.
    if (m_bTargetOnly && !(bAtNpc && CanTarget(nLauncher, nParam2)))
        return false;
    // A radius of 0 means no limit on the distance.
    if (m_ulAttackRadius == 0)
        return true;

    const int nDistance = bAtNpc ? KNpcSet::GetDistance(nLauncher, nParam2)
                                 : g_GetDistance(Npc[nLauncher].GetMpsPos(), {nParam1, nParam2});
    // A negative distance refuses the cast. The tolerance widens the reach: a radius of 100
    // accepts distances up to 100 + kReachTolerance.
    return nDistance >= 0 && nDistance - kReachTolerance <= m_ulAttackRadius;
}

int KThiefSkill::GetSkillCost(const KNpc* pCaster) const
{
    if (!m_bUseCostPercent)
        return m_nCost;
    if (!pCaster || pCaster->m_Index < 1)
        return kUnknownCost;
    // Multiplied in 64 bits, because 50,000,000 * 50 would already overflow an int. The division
    // drops the fraction: 50 percent of 333 is 166.
    return static_cast<int>(int64_t{GetMaximum(*pCaster, m_nSkillCostType)} * m_nCost / 100);
}

bool KThiefSkill::DoSkill(KNpc& npc, int nX, int nY) const
{
    // A negative nX means that nY is an NPC slot, and that NPC's position becomes the point to
    // turn to.
    tagPOINT point{nX, nY};
    if (nX < 0)
        point = IsNpcSlot(nY) ? Npc[nY].GetMpsPos() : tagPOINT{};
    // A target on the caster's own spot leaves the caster facing as it was.
    if (const int nDir = g_GetDirIndex(npc.GetMpsPos(), point); nDir >= 0)
        npc.m_Dir = nDir;

    if (!m_szSkillSpecialFile.empty())
        npc.m_DataRes.SetSpecialSpr(m_szSkillSpecialFile, m_nSkillId);
    npc.m_ClientDoing = npc.m_FightMode ? cdo_fightstand : cdo_stand;
    // The show plays on the target NPC when the skill needs one; its point is always the one the caster turned to,
    // which for a cast at an NPC is the NPC's map position: the raw pair (-1, NPC) names no place on the map.
    KMissle::CreateMissleForShow(m_szTargetMovie, m_szTargetMovieParam, m_szSkillSound,
                                 {point.x, point.y, m_bTargetOnly ? nY : 0, npc.m_Index});

    npc.m_ProcessAI = false;
    npc.m_Doing = do_special2;
    // The whole record is replaced, so the other frame fields fall back to their initial values
    // and nothing of the previous action remains.
    npc.m_Frames = {.nTotalFrame = npc.m_AttackFrame};
    return true;
}

void KThiefSkill::OnSkill(KNpc& npc) const
{
    if (!npc.m_bRunShadow)
        npc.m_DataRes.SetBlur(false);
    // DoSkill switched the AI off; it comes back here only once the action's total frame count is
    // 0.
    if (npc.m_Frames.nTotalFrame == 0)
        npc.m_ProcessAI = true;
}

std::string KThiefSkill::GetDesc() const
{
    std::string text = m_szSkillDesc + '\n';
    if (m_ulAttackRadius != 0)
        text += FormatText("Phạm vi hiệu quả: %u\n"_tcvn, static_cast<unsigned>(m_ulAttackRadius));
    // The cost type indexes `kinds` directly, so the range test guards the array, and the names
    // must follow the order of the enum values. The max types get no line.
    if (m_nCost > 0 && m_nSkillCostType >= attrib_mana && m_nSkillCostType <= attrib_life) {
        const std::string_view kinds[] = {"nội lực"_tcvn, "thể lực"_tcvn, "sinh lực"_tcvn};
        text += FormatText("Tiêu hao %s: %d%s\n"_tcvn, kinds[m_nSkillCostType], m_nCost, m_bUseCostPercent ? "%" : "");
    }
    if (m_nThiefPercent != 0)
        text += FormatText("Tỉ lệ thành công: %d%%\n"_tcvn, m_nThiefPercent);
    // The delay is kept in game frames and shown in seconds: one of twice GAME_FPS reads as 2.00.
    if (m_ulDelayPerCast != 0)
        text += FormatText("Thời gian hồi phục: %0.2f giây\n"_tcvn, static_cast<double>(m_ulDelayPerCast) / GAME_FPS);
    return text;
}

void KThiefSkill::DrawSkillIcon(int nX, int nY)
{
    // Without an icon the record keeps its former contents. Otherwise it is blanked before it is
    // filled, so no old field survives; the method itself only prepares the record.
    if (m_szSkillIcon.empty())
        return;
    m_RUIconImage = BlankSpriteRecord();
    m_RUIconImage.bRenderFlag = 0;
    m_RUIconImage.oPosition = {nX, nY, 0, 0, 0};
    SetField(m_RUIconImage.szImage, m_szSkillIcon);
}

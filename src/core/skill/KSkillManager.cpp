/*
 * Indexes the skill table by id, then makes the skill objects on demand. Init must run first;
 * GetSkill then checks style and level, finds the place and lets InstanceSkill fill it if it is
 * empty. Running Init again destroys the objects, and pointers handed out before it no longer
 * hold.
 */
#include "core/skill/KSkillManager.h"

#include "core/shell/KCore.h"
#include "core/skill/KThiefSkill.h"

KSkillManager g_SkillManager;

namespace {

constexpr int kFirstDataRow = 2;
constexpr int kDefaultMaxLevel = 20;

// Ids and levels count from 1, places from 0. A 0 would wrap to a huge index, so ranges are
// checked before this is called.
constexpr size_t PlaceOf(int nIdOrLevel)
{
    return static_cast<size_t>(nIdOrLevel - 1);
}

} // namespace

bool KSkillManager::Init()
{
    m_SkillInfo.fill({});
    for (auto& levels : m_pOrdinSkill)
        levels.clear();

    const KTabFile& table = g_OrdinSkillsSetting;
    const int nLastRow = std::min(table.GetHeight(), MAX_SKILL + 1);
    for (int nRow = kFirstDataRow; nRow <= nLastRow; ++nRow) {
        const int nSkillID = table.GetInteger(nRow, "SkillId", -1);
        if (!IsSkillId(nSkillID))
            continue;
        const int nStyle = ToSkillStyle(table.GetInteger(nRow, "SkillStyle", -1));
        const int nMaxLevel = table.GetInteger(nRow, "MaxLevel", kDefaultMaxLevel);
        // When an id occurs twice the later row wins, and a row with an unknown style turns the id
        // back into an unknown one.
        m_SkillInfo[PlaceOf(nSkillID)] = nStyle < 0 ? TSkillInfo{} : TSkillInfo{nRow, nStyle, 0, nMaxLevel};
    }
    return nLastRow >= kFirstDataRow;
}

TSkillInfo KSkillManager::GetSkillInfo(int nSkillID) const
{
    return IsSkillId(nSkillID) ? m_SkillInfo[PlaceOf(nSkillID)] : TSkillInfo{};
}

ISkill* KSkillManager::GetSkill(int nSkillID, int nSkillLevel)
{
    const int nStyle = GetSkillStyle(nSkillID);
    const bool bThief = nStyle == SKILL_SS_Thief;
    const bool bOrdinary = nStyle >= SKILL_SS_Missles && nStyle <= SKILL_SS_PassivityNpcState;
    if ((!bThief && !bOrdinary) || nSkillLevel < 1 || nSkillLevel > MAX_SKILLLEVEL)
        return nullptr;

    auto& levels = m_pOrdinSkill[PlaceOf(nSkillID)];
    // After the first call this changes nothing. That matters because InstanceSkill may come back
    // here for the same skill while pSkill below still refers into the vector.
    levels.resize(MAX_SKILLLEVEL);
    std::unique_ptr<ISkill>& pSkill = levels[PlaceOf(bThief ? 1 : nSkillLevel)];
    if (!pSkill)
        pSkill = InstanceSkill(nSkillID, nSkillLevel);
    return pSkill.get();
}

KSkill* KSkillManager::GetOrdinSkill(int nSkillID, int nSkillLevel)
{
    return GetSkillStyle(nSkillID) == SKILL_SS_Thief ? nullptr : static_cast<KSkill*>(GetSkill(nSkillID, nSkillLevel));
}

std::unique_ptr<ISkill> KSkillManager::InstanceSkill(int nSkillID, int nSkillLevel)
{
    TSkillInfo& info = m_SkillInfo[PlaceOf(nSkillID)];
    if (info.m_nSkillStyle == SKILL_SS_Thief) {
        auto pThief = std::make_unique<KThiefSkill>();
        pThief->LoadSetting(nSkillID, R"(\SETTINGS\THIEFSKILL.TXT)");
        return pThief;
    }

    auto pSkill = std::make_unique<KSkill>();
    // If level 5 is asked for first, it reads the table row; level 6 later copies the level 5
    // object and loads its own level data over it. Level and id are set last, replacing the copied
    // level.
    if (info.m_ulFirstLoadLevel != 0) {
        *pSkill = *GetOrdinSkill(nSkillID, info.m_ulFirstLoadLevel);
    } else {
        pSkill->GetInfoFromTabFile(info.m_nTabFileRowId);
        info.m_ulFirstLoadLevel = nSkillLevel;
    }
    pSkill->LoadSkillLevelData(nSkillLevel, info.m_nTabFileRowId);
    pSkill->m_ulLevel = nSkillLevel;
    pSkill->m_nId = nSkillID;
    return pSkill;
}

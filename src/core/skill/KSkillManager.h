/// The registry of skill objects. Each level of a skill is made on first use, and stays at its address until the next
/// Init. Engine thread.
#pragma once

#include "core/skill/KSkill.h"

#include <array>
#include <memory>
#include <vector>

struct TSkillInfo {
    int m_nTabFileRowId = 0; ///< 0 when there is no such skill
    int m_nSkillStyle = -1;
    int m_ulFirstLoadLevel = 0; ///< the level that read the table, and that later ones start as a copy of
    int m_ulMaxSkillLevel = 0;
};

class KSkillManager {
public:
    /// Indexes g_OrdinSkillsSetting; false when that has no rows.
    bool Init();

    /// Null for an id or a level out of range, an unknown id and a style without objects. A thief's skill has one
    /// object for all levels.
    ISkill* GetSkill(int nSkillID, int nSkillLevel);
    /// The same, but null for a thief's skill too.
    KSkill* GetOrdinSkill(int nSkillID, int nSkillLevel);

    /// All defaults for an unknown id.
    TSkillInfo GetSkillInfo(int nSkillID) const;
    int GetSkillStyle(int nSkillID) const { return GetSkillInfo(nSkillID).m_nSkillStyle; }
    int GetSkillMaxLevel(int nSkillID) const { return GetSkillInfo(nSkillID).m_ulMaxSkillLevel; }

private:
    std::unique_ptr<ISkill> InstanceSkill(int nSkillID, int nSkillLevel);

    std::array<TSkillInfo, MAX_SKILL> m_SkillInfo{};
    /// By id - 1 and level - 1; a skill has no places until it is first asked for.
    std::array<std::vector<std::unique_ptr<ISkill>>, MAX_SKILL> m_pOrdinSkill;
};

extern KSkillManager g_SkillManager;

/// A trick that one player plays on another. It has a table of its own and no levels; the client only shows it, and
/// the outcome comes from the server. Engine thread.
#pragma once

#include "core/skill/ISkill.h"
#include "scene/draw/RepresentUnit.h"

#include <string>
#include <string_view>

class KThiefSkill final : public ISkill {
public:
    /// Reads the row whose first column is the id.
    bool LoadSetting(int nSkillID, std::string_view settingFile);

    int GetSkillId() const override { return m_nSkillId; }
    eSKillStyle GetSkillStyle() const override { return SKILL_SS_Thief; }
    void LoadSkillLevelData(int /*nLevel*/, int /*nTabRow*/) override {}
    bool CanCastSkill(int nLauncher, int& nParam1, int& nParam2) const override;
    NPCATTRIB GetSkillCostType() const override { return m_nSkillCostType; }
    int GetSkillCost(const KNpc* pCaster = nullptr) const override;
    bool IsTargetOnly() const override { return m_bTargetOnly; }
    bool IsTargetEnemy() const override { return true; }
    bool IsTargetAlly() const override { return true; }
    bool IsTargetObj() const override { return false; }
    bool IsTargetSelf() const override { return false; }
    bool IsTargetOther() const override { return false; }
    int GetAttackRadius() const override { return m_ulAttackRadius; }
    int GetDelayPerCast(bool /*bRideHorse*/) const override { return m_ulDelayPerCast; }
    void DrawSkillIcon(int nX, int nY) override;

    /// Starts the caster's action, at a world point or, with a negative x, on the NPC `nY`.
    bool DoSkill(KNpc& npc, int nX, int nY) const;
    /// One tick of that action.
    void OnSkill(KNpc& npc) const;
    std::string GetDesc() const;

    int m_nSkillId = -1;
    KRUImage m_RUIconImage{};
    std::string m_szSkillIcon;
    std::string m_szSkillDesc;
    std::string m_szTargetMovie;
    std::string m_szTargetMovieParam; ///< "frames,directions,interval"
    std::string m_szSkillSound;
    std::string m_szSkillSpecialFile; ///< shown on the caster
    int m_ulAttackRadius = 100;       ///< 0 is any distance
    int m_ulDelayPerCast = 100;
    NPCATTRIB m_nSkillCostType = attrib_mana;
    int m_nCost = 50;
    bool m_bUseCostPercent = false; ///< the cost is a percent of the caster's maximum
    int m_nThiefPercent = 10;       ///< the chance of success
    bool m_bTargetOnly = false;
    int m_ReqLevel = 30; ///< of the caster and of the target

    // Only the server knows what these do.
    int m_nThiefStyle = 0;
    uint32_t m_dwParam1 = 0;
    uint32_t m_dwParam2 = 0;

private:
    bool CanTarget(int nLauncher, int nTarget) const;
};

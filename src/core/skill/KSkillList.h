/// The skills that one NPC has learned, with their levels, training and cool-downs. Engine thread.
/// Times are counts of the game loop. Slot 0 is never used and stands for "none".
#pragma once

#include <array>
#include <cstdint>
#include <span>

class KSkill;
struct KUiSkillData;
struct TeskUiSkillData;

inline constexpr int MAX_NPCSKILL = 80;

struct NPCSKILL {
    int SkillId = 0;
    int SkillLevel = 0;
    int SkillExp = 0; ///< needed for the next level; 0 when the skill does not train
    int SkillCurExp = 0;
    uint32_t NextCastTime = 0;
    int CurrentSkillLevel = 0;
    int TotalDelay = 0; ///< the length of the running cool-down
};

class KSkillList {
public:
    /// Answers the slot, or 0.
    int Add(int nSkillID, int nLevel);
    void SetSkillLevel(int nSkillID, int nLevel);
    bool SetLevel(int nIndex, int nLevel);
    bool IncreaseLevel(int nIndex, int nDelta);
    bool Remove(int nSkillID);
    /// `bClearState` also takes the states of the passive skills off the owner.
    void Clear(bool bClearState);

    /// The skill's slot, or 0.
    int FindSame(int nSkillID) const;
    /// The learned level; -1 when it is not learned.
    int GetLevel(int nSkillID) const;
    /// The level in effect; 0 when it is not learned.
    int GetCurrentLevel(int nSkillID) const;
    void SetSkillCurExp(int nSkillID, int nCurExp);
    int GetSupportPercent(int nSkillID) const;

    bool CanCast(int nSkillID, uint32_t dwTime) const;
    void SetNextCastTime(int nSkillID, uint32_t dwTime, int nTotal);
    uint32_t GetNextTime(int nSkillID) const;
    int GetTotalDelay(int nSkillID) const;
    void ClearNextCastTime();

    /// Each clears the list, fills it and answers the count.
    int GetSkillSortList(std::span<KUiSkillData> list) const;
    int GetLeftSkillSortList(std::span<KUiSkillData> list) const;
    int GetRightSkillSortList(std::span<KUiSkillData> list) const;
    int GetRightInitiativeList(std::span<TeskUiSkillData> list) const;
    int GetAuraAutoList(std::span<TeskUiSkillData> list) const;
    int GetLeftAutoList(std::span<TeskUiSkillData> list) const;
    int GetRightStateEnemyList(std::span<TeskUiSkillData> list) const;

    std::array<NPCSKILL, MAX_NPCSKILL> m_Skills{};
    int m_nNpcIndex = 0;

private:
    bool IsOfPlayer() const;
    /// With the bonus levels, when the owner is the local player.
    int GetEffectiveLevel(int nSkillID, int nLevel) const;
    void RenewPassiveState(int nSkillID, int nLevel) const;
    void ClearPassiveState(int nSkillID) const;
    int GetHandList(std::span<KUiSkillData> list, bool bRight) const;
    int GetAutoList(std::span<TeskUiSkillData> list, size_t nMax, bool (*keeps)(const KSkill&)) const;
};

/// The levels that items and states add to one of the local player's skills.
int g_GetSkillBonusLevel(int nSkillID);

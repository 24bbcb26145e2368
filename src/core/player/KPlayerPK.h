/// What the server has said of the player's fights with other players: the chosen mode, an enmity duel and an exercise
/// duel. Opponents are server ids of NPCs. Engine thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum PK_NORMAL_MODE : int { enumPK_PRACTICE, enumPK_FIGHT, enumPK_MURDER };
enum PK_ENMITY_STATE : int { enumPK_ENMITY_STATE_CLOSE, enumPK_ENMITY_STATE_TIME, enumPK_ENMITY_STATE_PKING };

class KPlayerPK {
public:
    /// Forgets both duels; the mode and the points stay.
    void Init();
    /// One game tick.
    void Active();

    static void ApplySetNormalPKState(int nFlag);
    void ApplyEnmityPK(uint32_t dwNpcID) const;
    void ApplyEnmityPK(std::string_view name) const;

    void SetNormalPKState(int nFlag, bool bShowMsg = true);
    /// A duel that begins to run keeps its opponent and name where none is given.
    void SetEnmityPKState(int nState, uint32_t dwNpcID = 0, std::string_view name = {});
    void SetExercisePKState(int nState, uint32_t dwNpcID = 0, std::string_view name = {});
    void SetPKValue(int nValue);

    int GetNormalPKState() const { return m_nNormalPKFlag; }
    int GetEnmityPKState() const { return m_nEnmityPKState; }
    uint32_t GetEnmityPKAimNpcID() const { return m_nEnmityPKAim; }
    int GetEnmityPKTime() const { return m_nEnmityPKTime; }
    const std::string& GetEnmityPKAimName() const { return m_szEnmityAimName; }
    bool GetExercisePKState() const { return m_nExercisePKFlag; }
    uint32_t GetExercisePKAim() const { return m_nExercisePKAim; }
    const std::string& GetExercisePKName() const { return m_szExerciseAimName; }
    int GetPKValue() const { return m_nPKValue; }

    int m_nNormalPKFlag = enumPK_PRACTICE;
    int m_nEnmityPKState = enumPK_ENMITY_STATE_CLOSE;
    uint32_t m_nEnmityPKAim = 0;
    int m_nEnmityPKTime = 0; ///< Game ticks until the duel starts.
    std::string m_szEnmityAimName;
    bool m_nExercisePKFlag = false;
    uint32_t m_nExercisePKAim = 0;
    std::string m_szExerciseAimName;
    int m_nPKValue = 0;

private:
    void ClearEnmity();
    void EndEnmity();
};

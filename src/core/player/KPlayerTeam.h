/// The player's role in a team with the applications to it, and the team as the server last sent it. Members are
/// named by the server ids of their NPCs. Engine thread.
#pragma once

#include "base/container/ByteReader.h"
#include "core/shell/GameRecords.h"

#include <array>

inline constexpr int MAX_TEAM_MEMBER = MAX_TEAM_MATES; ///< Beside the captain.
inline constexpr int MAX_TEAM_APPLY_LIST = 32;
inline constexpr uint32_t TEAM_APPLY_TICKS = 500;

enum TEAM_FIGURE : int { TEAM_CAPTAIN, TEAM_MEMBER };

struct KTeamApplyList {
    uint32_t m_dwNpcID = 0; ///< 0 in a free entry.
    uint32_t m_dwTimer = 0;
    int m_nLevel = 0;
    std::string m_szName;
};

class KPlayerTeam {
public:
    void Release() { *this = {}; }
    void ReleaseList() { m_sApplyList = {}; }
    /// One game tick: the applications age.
    void Active();
    bool IsCaptain() const { return m_nFlag && m_nFigure == TEAM_CAPTAIN; }

    bool ApplyCreate() const;
    static void InviteAdd(uint32_t dwNpcID);
    /// Takes the whole message, a TEAM_INVITE_ADD_SYNC and its name.
    void ReceiveInvite(ByteReader message) const;
    /// `nIdx` is the index that came with the invitation; `nResult` is 1 to accept and 0 to refuse.
    static void ReplyInvite(int nIdx, int nResult);
    void SetAutoRefuseInvite(bool bFlag);
    bool GetAutoRefuseState() const { return m_bAutoRefuseInviteFlag; }

    void ReceiveApplication(uint32_t dwNpcID);
    /// Whether it was listed.
    bool DeleteOneFromApplyList(uint32_t dwNpcID);

    /// Without a team only nCaptainPower is filled, and the answer is false.
    bool GetInfo(KUiPlayerTeam& team) const;
    void UpdateInterface() const;

    bool m_nFlag = false; ///< In a team.
    int m_nFigure = TEAM_CAPTAIN;
    uint32_t m_nApplyCaptainID = 0;
    uint32_t m_dwApplyTimer = 0;
    bool m_bAutoRefuseInviteFlag = false;
    std::array<KTeamApplyList, MAX_TEAM_APPLY_LIST> m_sApplyList;

private:
    void AgeOwnApplication();
    void AgeApplicants();
};

class KTeam {
public:
    static constexpr int kNobody = -1;

    void Release() { *this = {}; }
    void CreateTeam(uint32_t dwCaptainNpcID, std::string_view captainName, int nCaptainLevel, uint32_t nTeamServerID);
    /// False when the team is full.
    bool AddMember(uint32_t dwNpcID, int nLevel, std::string_view name);
    /// When the captain leaves, the team is gone.
    void DeleteMember(uint32_t dwNpcID);
    void SetTeamOpen();
    void SetTeamClose();

    /// Both answer a member's slot, or -1. The captain has none.
    int FindFree() const;
    int FindMemberID(uint32_t dwNpcID) const;
    /// Fills in the captain and the members and counts them; a list that is too short is left alone.
    int GetMemberInfo(std::span<KUiPlayerItem> list) const;
    /// How many members the local player may lead.
    static int CalcCaptainPower();

    bool m_nState = false; ///< Open to applicants.
    int m_nCaptain = kNobody;
    std::array<int, MAX_TEAM_MEMBER> m_nMember{kNobody, kNobody, kNobody, kNobody, kNobody, kNobody, kNobody};
    int m_nMemNum = 0;
    /// In both, entry 0 is the captain and entry k + 1 the member in slot k.
    std::array<int, MAX_TEAM_MEMBER + 1> m_nMemLevel{};
    std::array<std::string, MAX_TEAM_MEMBER + 1> m_szMemName;
    uint32_t m_nTeamServerID = UINT32_MAX;
};

/// The local player's team.
extern KTeam g_Team;

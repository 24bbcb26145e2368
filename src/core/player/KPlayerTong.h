/// The player's guild membership, and every request about guilds. Engine thread.
/// A request answers false when it is refused here. A senior is a director or the master.
#pragma once

#include "core/shell/GameRecords.h"

#include <string_view>

struct TONG_CREATE_SYNC;
struct TONG_SELF_INFO_SYNC;

class KPlayerTong {
public:
    void Clear() { *this = {}; }
    /// Empty outside a guild.
    std::string_view GetTongName() const { return m_nFlag ? m_szName : std::string_view(); }
    uint32_t GetTongNameID() const { return m_dwTongNameID; }
    bool CanGetMemberInfo(uint32_t dwTongNameID) const { return m_nFlag && dwTongNameID == m_dwTongNameID; }

    // ---- The server's answers

    void Create(const TONG_CREATE_SYNC& sync);
    bool AddTong(int nCamp, std::string_view tongName);
    void SetSelfInfo(const TONG_SELF_INFO_SYNC& sync);

    // ---- Founding, joining and leaving

    bool ApplyCreateTong(int nCamp, std::string_view tongName) const;
    bool ApplyAddTong(uint32_t dwNpcID) const;
    bool ApplyJoinPublicRecruit(uint32_t dwTongID, std::string_view tongName) const;
    bool ApplyLeave() const;

    // ---- Questions

    bool ApplyInfo(uint8_t nInfoID, uint32_t dwTongID, uint8_t nPage, uint8_t bFeedBack) const;
    bool ApplyGetRecord(uint8_t btType, int nVersion, uint8_t btPage) const;
    bool ApplyRequestTaskOffer() const;
    bool ApplyFindName(std::string_view name) const;

    // ---- Members

    static bool AcceptMember(int nPlayerIdx, uint32_t dwNameID, bool bFlag);
    bool ApplyInstate(uint8_t nCurFigure, uint8_t nNewFigure, uint32_t dwNameID) const;
    bool ApplyKick(const VTongParam& member) const;
    bool ApplyChangeMaster(uint32_t dwTargetID) const;
    bool ApplyGiveRight(const VTongParam& member) const;
    bool ApplySetTitle(uint32_t dwID, uint8_t btFigure, uint8_t btPage, std::string_view title) const;
    bool ApplySetAllTitle(uint8_t bSex, std::string_view title) const;
    bool ApplyForceRetire(uint32_t dwID, uint8_t btFigure, uint8_t btPage) const;

    // ---- Recruiting

    bool ApplyActiveRecruit() const;
    bool ApplyPublicRecruit(const VTRecruitContent& content) const;
    bool ApplyAcceptJoinMem(uint32_t dwDestID, uint8_t bRefuse, uint8_t btPage) const;
    bool ApplyDelRecruitInfo() const;

    // ---- Funds: `btMType` is 0 for money, 1 for contribution points and 2 for the building fund

    /// `btMDetailType` 0 takes money out; anything else pays it in.
    bool ApplyActionMoney(uint8_t btMType, uint8_t btMDetailType, int nCost) const;
    bool ApplyDistribute(uint8_t btMType, int nDirectCost, int nManagerCost, int nMemberCost) const;
    bool ApplyDispenseOffer(uint32_t dwID, int nOffer) const;

    // ---- The guild among others

    bool ApplyChangeCamp(uint8_t nCamp) const;
    bool ApplyAnnounce(std::string_view text) const;
    bool ApplyChallenge(uint32_t dwTongID) const;
    bool ApplyCreateUnion(std::string_view name) const;
    bool ApplyJoinUnion(uint32_t dwUnionID) const;
    bool ApplyAcceptUnion(uint32_t dwTongID) const;
    bool ApplyKickUnion(uint32_t dwTongID) const;
    bool ApplyLeaveUnion() const;

    bool m_nFlag = false; ///< In a guild.
    int m_nFigure = enumTONG_FIGURE_NONE;
    int m_nCamp = camp_free;
    uint32_t m_dwTongNameID = 0;
    uint16_t m_wWeeklyOffer = 0;
    std::string m_szName;

private:
    bool IsMaster() const { return m_nFlag && m_nFigure == enumTONG_FIGURE_MASTER; }
    bool IsSenior() const { return IsMaster() || (m_nFlag && m_nFigure == enumTONG_FIGURE_DIRECTOR); }
    /// Whether the figure is a real one below the player's own.
    bool Outranks(int nFigure) const { return nFigure >= enumTONG_FIGURE_MEMBER && nFigure < m_nFigure; }
    /// Why the player cannot, or nothing.
    std::string_view FoundingObstacle(int nCamp, std::string_view tongName) const;
    std::string_view JoiningObstacle(bool bTeamHinders) const;
    bool CheckMoney(bool bPayIn, int nMoney) const;
    void Join(int nFigure, int nCamp, std::string_view name);
};

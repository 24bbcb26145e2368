// The first page of the guild manager: the head data of the own guild or of another one, its first eight members and
// the player's own offer. Engine thread only.
#pragma once

#include "net/protocol/TongInfoRecords.h"
#include "ui/guild/VUiFunUse.h"

class VUiGuildInfo : public KTongPage {
public:
    VUiGuildInfo();

    void Initialize() { m_CurTongID = 0; }
    void Refresh();
    void TongInfoArrive(const KTongInfo* pInfo);
    void TongInfoArriveOth(const VTHeadInfoWithMem* pInfo);
    void ResponseResult(const KUiGameObjectWithName& result);

    /// The name id of the guild shown; 0 for none.
    uint32_t m_CurTongID = 0;

    KWndText32 TitleTongInfo;
    KTongFigurePair TongName, Master, League, Camp, TongLevel, MemberNum, TongCapital, TotalOffer, BuildLevel,
        BuildFund, Experience;
    KWndText32 TitlePersonalInfo;
    KTongFigurePair PersonalOffer, WeeklyOffer;
    KWndText32 TxtHelpTitle;
    KWndText256 TxtHelp;
    KWndLabeledButton BtnOnlinePriority, BtnPrevPage, BtnNextPage, BtnJump;
    KWndEdit32 EditBoxDestPage;
    KWndButton BtnMemberSortMenu;
    KWndText32 TxtRank, TxtTitle, TxtType;
    KWndMessageListBox MemberList;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void ShowHead(std::string_view name, const VTOneMem* pMembers, unsigned nCount, unsigned nCamp, unsigned nLevel,
                  unsigned nMemNum, int32_t nMoney);
    void ShowMembers(const VTOneMem* pMembers, unsigned nCount);
};

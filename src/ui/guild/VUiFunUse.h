// The member page of the guild manager: the own guild's head figures, and one of three lists below them: the members
// (25 a page, as the server sends them, cached by page), all guilds, or the unions. It feeds the rights page's list
// through the manager, and carries the guild's management actions. Engine thread only.
#pragma once

#include "base/container/ByteReader.h"
#include "net/protocol/TongInfoRecords.h"
#include "ui/guild/TongPage.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndText.h"
#include "widgets/list/KWndMessageListBox.h"

#include <map>
#include <vector>

struct KUiGameObjectWithName;

/// A member row: the record as it came, and the id of its name.
struct KPilgarlicItem {
    VTMemInfomation info;
    uint32_t dwID = 0;
};

/// A caption and its value.
struct KTongFigurePair {
    KWndLabeledButton title;
    VTxtLabeledButton value;
};

class VUiFunUse : public KTongPage {
public:
    VUiFunUse();
    ~VUiFunUse() override;

    void Initialize();

    void TongInfoArrive(const KTongInfo& info);
    void NewDataArrive(const VTongMemInfo& info);
    void UnionListArrive(const VTongUnionMemInfo& info, int bMemList);
    void TongListArrive(const VTongListInfo& info);
    void FoundMemberResult(ByteSpan message);
    void ResponseResult(const KUiGameObjectWithName& result);

    void ProcessSubPage(int n);
    void UpdateData(bool bRight);
    void Refresh();
    void RefreshPage(uint8_t btPage, uint8_t btFeedback);
    void RefreshUnionPage(uint8_t btPage, uint8_t btFeedback);
    void RefreshTongPage(uint8_t btPage, uint8_t btFeedback);
    void GoToPage(uint8_t btPage);
    void JumpTo();
    void SortMember(uint8_t btKey);
    void PopUpMemberSortMenu();

    void ClickFunUse_BtnPrevPage();
    void ClickFunUse_BtnNextPage();
    void ClickFunUse_BtnJump(int nPage);
    void ClickFunUse_BtnOnlinePriority();
    void ClickFunUse_BtnMemberSortMenu();

    /// Null, after a refusal, for the player's own row unless `bGetSelf`.
    const KPilgarlicItem* GetCurMemberSel(bool bGetSelf);
    const KPilgarlicItem* GetFunUseMemNode(int nIndex, bool bFound) const;
    uint8_t GetCurPage() const { return m_nCurPage; }
    bool IsMemberListShown() const { return MemberList.IsVisible(); }
    bool IsSubListShown() const { return TongList.IsVisible() || UnionList.IsVisible(); }
    bool HasMemberPages() const { return !m_MemberData.empty(); }

    void ClearData();
    void ClearUnionData();
    void Release();
    void HoverInfoMember(int nRow);
    void HoverInfoMember_Found(int nRow);

    // ---- Actions. `bRequest` true asks, false does what was confirmed.

    void ActionDemise(bool bRequest);
    void ActionKickOut(bool bRequest);
    void ActionLeave(bool bRequest);
    void ActionDepose(bool bRequest, uint8_t btNextFigure);
    /// Nothing in the page reaches it.
    void ActionRecruit();
    void ActionChangeTitle(bool bRequest, const char* szTitle);
    void ActionSetAllMemTitle(uintptr_t uRequestParam, bool bRequest, const char* szTitle);
    void ActionChangeCamp(bool bRequest, uint8_t nCamp);
    void ActionStoreMoney(uint8_t btMoneyType, bool bStore, bool bRequest, const char* szCost);
    void ActionDistribute(uint8_t btMoneyType, bool bRequest, int nDirect, int nManager, int nMember);
    void ActionDispenseOffer(bool bRequest, const char* szOffer);
    void ActionForceRetire(bool bRequest);
    void ActionCreateUnion(bool bRequest, const char* szName);
    void ActionJoinUnion(bool bRequest);
    void ActionAcceptUnion();
    void ActionKickUnion(bool bRequest);
    void ActionLeaveUnion(bool bRequest);
    void ActionUpgrade(bool bRequest);
    void ActionTransForm(bool bRequest, int64_t nMoney);
    void ActionFindName(const char* szName);
    /// The request step has no caller in the page.
    void ActionChallenge(bool bRequest);
    /// Nothing in the page reaches it.
    void PopUpChangeCampMenu();

    /// The fee for expelling a member: 9 times the member's offer, within 5000..2500000.
    static int KickFee(int32_t nOffer);

    // Controls, public for the rights page's bridge and for tests.
    KWndText32 TitleTongInfo, TxtPersonalInfo;
    KTongFigurePair TongName, TongUnion, TongMoney, TotalOffer, BuildLevel, BuildFund, PersonalOffer, TongMoney2,
        BuildFund2;
    KWndLabeledButton BtnGetTongMoney, BtnAssignTongMoney, BtnTransformMoney, BtnAssignTongOffer, BtnUpgradeBuildLevel,
        BtnStorePersonalOffer, BtnStoreBuildFund, BtnStoreTongMoney, BtnLeaveTong;
    KWndLabeledButton BtnOnlinePriority, BtnPrevPage, BtnNextPage, BtnJump;
    KWndEdit32 EditBoxDestPage, EditBoxUniPage, EditBoxTongPage;
    KWndButton BtnMemberSortMenu;
    KWndImage ImgSubPageMask[3];
    KWndButton BtnSubPage[3];
    KWndLabeledButton BtnForceToRetire, BtnDemise, BtnKickOut, BtnDepose, Btn_DispenseOffer, BtnChangeMaleTitle,
        BtnChangeFemaleTitle, BtnChangeTitle;
    KWndLabeledButton BtnChangeCamp, BtnCreateTongMap, BtnConfigureTongMap, BtnTongStunt;
    KWndLabeledButton BtnCreateUnion, BtnApplyJoinUnion, BtnAcceptUnionReq, BtnLeaveUnion, BtnKickUnionTong;
    KWndText32 TxtRank, TxtTitle, TxtType;
    KWndMessageListBox MemberList, FoundList, UnionList, TongList;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void AddActionButtons();
    void OnDialogResult(uintptr_t uParam, intptr_t nParam);
    void OnMenu(intptr_t nParam);
    void OnPress(int nRow);
    void OnOnlinePriority(intptr_t nParam);
    void OnPrevNext(int nStep);
    void OnJumpButton();
    void ShowMember(const KPilgarlicItem& member, int nNumber, bool bOffline);
    void AddFoundRow(const KPilgarlicItem& member, int nIndex);
    void AddUnionRow(const VUnionMember& member, int nNumber, int bMemList);
    void UnionReset();
    void SetUnionHeadings(bool bInUnion);
    void ShowHover(const KPilgarlicItem& member, bool bFound, int nRow);
    const std::vector<KPilgarlicItem>* CurrentPage() const;
    /// The first matching member of the cached pages, or of page `btPage` only, and of the search rows.
    template <typename Change>
    void ChangeMember(uint32_t dwID, uint8_t btPage, Change change);
    const VUnionMember* SelectedUnion() const;
    const VTongList* SelectedTong() const;
    bool IsUnionMaster() const;
    /// Reads the ids and figures that the member actions check again on both steps.
    const KPilgarlicItem* MemberBelowOwn(bool bRequest, std::string_view refusal, int nLowestOwn);

    uint8_t m_nCurPage = 0;
    std::map<uint8_t, std::vector<KPilgarlicItem>> m_MemberData;
    std::vector<VUnionMember> m_UnionData;
    std::vector<KPilgarlicItem> m_FoundData;
    std::vector<VTongList> m_TongData;
    int m_nCurSelMsg = -1;
    uint8_t m_bGetOnlineMem = 0;
    uint8_t m_btNextFirue = 0;
    uint32_t m_dwCurUnionID = 0;
    uint8_t m_nUniCurPage = 0;
    uint8_t m_nTongCurPage = 0;
};

// The rights page of the guild manager: the member page's list once more, and thirteen check buttons, one per right of
// the selected manager or director, which the master hands out. Engine thread only.
#pragma once

#include "ui/guild/VUiFunUse.h"

class VUiRightMgr : public KTongPage {
public:
    VUiRightMgr();

    void ClearRightList(uint8_t btPage);
    void AddRightMsg(std::string_view text, int nNumber, bool bOffline, bool bToFound);
    void Sync2Right_BtnOnlinePriority(int nChecked) { BtnOnlinePriority.CheckButton(nChecked != 0); }
    void ShowHideRightFound(bool bShow);
    bool IsRightFoundShow() const { return FoundList.IsVisible(); }
    void ActionDistributeRight(bool bRequest);

    /// The right buttons in the order of kRightBits.
    static constexpr uint32_t kRightBits[13] = {0x2,   0x4,   0x8,   0x10,  0x20,   0x40,  0x80,
                                                0x100, 0x200, 0x400, 0x800, 0x2000, 0x4000};
    KWndLabeledButton RightButtons[13];
    KWndText32 TxtRank, TxtTitle, TxtType;
    KWndMessageListBox MemberList, FoundList;
    KWndLabeledButton BtnOnlinePriority, BtnPrevPage, BtnNextPage, BtnJump;
    KWndEdit32 EditBoxDestPage;
    KWndButton BtnMemberSortMenu;
    KWndLabeledButton BtnSelectAll, BtnDistribute;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnSelect(int nRow);
    void HideRights();
    /// The node of the selected row of the visible list.
    const KPilgarlicItem* SelectedNode() const;
};

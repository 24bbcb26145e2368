/*
 * Lets the guild master see and change the rights of one member at a time. Rows come in through
 * AddRightMsg with a number, and selecting a row uses that number to find the member's node, whose
 * dwParam bits are spread over the check buttons. Distributing goes the other way: the checks are
 * gathered into bits and sent to the core shell, after a confirmation dialog whose answer comes
 * back to this page. The member list and the found list take turns on screen, and whichever is
 * visible decides where a selected row is looked up.
 */
#include "ui/guild/VUiRightMgr.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/guild/TongText.h"

namespace {

// Index i here, RightButtons[i] and kRightBits[i] belong together, so the order must not change on
// one side alone. The bits are not a plain shift of the index: entry 10 is 0x800 but entry 11,
// BtnWorkshopManagement, is 0x2000.
constexpr std::string_view kRightSections[13] = {"BtnChangeTitle",       "BtnKickOut",        "BtnDepose",
                                                 "BtnChangeCamp",        "BtnFundManagement", "BtnWeekGoalManagement",
                                                 "BtnUpgradeBuildLevel", "BtnForceToRetire",  "BtnRecordEvent",
                                                 "BtnLeagueManage",      "BtnMapManagement",  "BtnWorkshopManagement",
                                                 "BtnStuntManagement"};

} // namespace

VUiRightMgr::VUiRightMgr() : KTongPage(R"(\Ui\Ui3\SheedTong5.ini)")
{
    for (int i = 0; i < 13; ++i)
        AddControl(RightButtons[i], kRightSections[i]);
    AddControl(TxtRank, "TxtRank");
    AddControl(TxtTitle, "TxtTitle");
    AddControl(TxtType, "TxtType");
    AddControl(MemberList, "MemberList");
    // Both lists load the same section, so the found list lies exactly over the member list;
    // ShowHideRightFound shows one and hides the other.
    AddControl(FoundList, "MemberList");
    AddButton(BtnOnlinePriority, "BtnOnlinePriority", [] { KUiTongManager::ClickFunUse_BtnOnlinePriority(); });
    AddButton(BtnPrevPage, "BtnPrevPage", [] { KUiTongManager::ClickFunUse_BtnPrevPage(); });
    AddButton(BtnNextPage, "BtnNextPage", [] { KUiTongManager::ClickFunUse_BtnNextPage(); });
    AddButton(BtnJump, "BtnJump", [this] { KUiTongManager::ClickFunUse_BtnJump(EditBoxDestPage.GetIntNumber()); });
    AddControl(EditBoxDestPage, "EditBoxDestPage");
    AddButton(BtnMemberSortMenu, "BtnMemberSortMenu", [] { KUiTongManager::ClickFunUse_BtnMemberSortMenu(); });
    AddButton(BtnSelectAll, "BtnSelectAll", [this] {
        for (KWndLabeledButton& button : RightButtons)
            button.CheckButton(BtnSelectAll.IsButtonChecked());
    });
    AddButton(BtnDistribute, "BtnDistribute", [this] { ActionDistributeRight(true); });
    On(WND_N_LIST_SELECT, MemberList, [this](intptr_t nParam) { OnSelect(static_cast<int>(nParam)); });
    On(WND_N_LIST_SELECT, FoundList, [this](intptr_t nParam) { OnSelect(static_cast<int>(nParam)); });
    // Second half of the distribution: only the answer 0 to this page's own question sends the
    // rights.
    On(WND_N_DIALOG_RESULT, [this](uintptr_t uParam, intptr_t nParam, int) {
        if (uParam == RESULT_T_DISTRIB_RIGHT && nParam == 0)
            ActionDistributeRight(false);
    });
}

void VUiRightMgr::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    HideRights();
    TxtTitle.SetText(TongStr("defMemberTitle"));
    TxtType.SetText(TongStr("defFigureTitle"));
    MemberList.m_MsgColor = FoundList.m_MsgColor = TongListColor();
    FoundList.Hide();
    EditBoxDestPage.SetIntText(1);
}

void VUiRightMgr::HideRights()
{
    for (KWndLabeledButton& button : RightButtons)
        button.Hide();
}

void VUiRightMgr::ClearRightList(uint8_t btPage)
{
    MemberList.Clear();
    // btPage counts from 0 and the edit box from 1, so page 0 is shown as 1.
    EditBoxDestPage.SetIntText(btPage + 1);
    BtnSelectAll.CheckButton(false);
    HideRights();
}

void VUiRightMgr::AddRightMsg(std::string_view text, int nNumber, bool bOffline, bool bToFound)
{
    (bToFound ? FoundList : MemberList).AddOneMessage(text, {.nPos = nNumber, .bOffline = bOffline});
}

void VUiRightMgr::ShowHideRightFound(bool bShow)
{
    MemberList.SetShown(!bShow);
    FoundList.Clear();
    FoundList.SetShown(bShow);
}

const KPilgarlicItem* VUiRightMgr::SelectedNode() const
{
    // The visible list also tells GetFunUseMemNode which set of members the number refers to. The
    // number is the nPos that AddRightMsg stored with the row, not the row index itself.
    const bool bFound = FoundList.IsVisible();
    const KWndMessageListBox& list = bFound ? FoundList : MemberList;
    const int nRow = list.GetSelAbsIndex();
    if (nRow < 0)
        return nullptr;
    const int nNumber = list.GetMsgPosParam(nRow);
    if (nNumber < 0)
        return nullptr;
    return KUiTongManager::GetFunUseMemNode(nNumber, bFound);
}

void VUiRightMgr::OnSelect(int nRow)
{
    // The old member's checks and buttons go first, so a cleared selection or a row without a node
    // leaves nothing of him on the page.
    BtnSelectAll.CheckButton(false);
    for (KWndLabeledButton& button : RightButtons)
        button.CheckButton(false);
    HideRights();
    if (nRow < 0)
        return;
    const KPilgarlicItem* pNode = SelectedNode();
    if (!pNode)
        return;
    for (int i = 0; i < 13; ++i)
        RightButtons[i].CheckButton((pNode->info.dwParam & kRightBits[i]) != 0);
    // Class 2 gets the first button alone; class 3 and above get all thirteen. Classes 0 and 1 see
    // none.
    if (pNode->info.MemberClass > 1)
        RightButtons[0].Show();
    if (pNode->info.MemberClass > 2)
        for (int i = 1; i < 13; ++i)
            RightButtons[i].Show();
}

// Runs twice for one distribution: with true it asks, with false, from the dialog's answer, it
// sends. The checks on figure, selection, self and class are made on both passes.
void VUiRightMgr::ActionDistributeRight(bool bRequest)
{
    if (TongOwnFigure() != 4)
        return TongNoRight();
    const KPilgarlicItem* pNode = SelectedNode();
    if (!pNode)
        return;
    if (pNode->dwID == TongSelfId())
        return TongRefuse(TongStr("StrCanNotUseSelf"));
    if (pNode->info.MemberClass != 2 && pNode->info.MemberClass != 3)
        return;
    if (bRequest)
        return TongConfirm(FormatTextLimited(99, TongStr("StrDistribRight"), FieldText(pNode->info.szName)), this,
                           RESULT_T_DISTRIB_RIGHT);
    VTongParam param;
    param.dwID = pNode->dwID;
    param.btParam = pNode->info.MemberClass;
    // The checks become bits again: buttons 0 and 2 checked add 0x2 and 0x8, together 0xA.
    for (int i = 0; i < 13; ++i)
        if (RightButtons[i].IsButtonChecked())
            param.dwParam |= kRightBits[i];
    param.btValue = static_cast<uint8_t>(KUiTongManager::GetFunUseMemCurPage());
    if (g_pCoreShell)
        g_pCoreShell->TongOperation(GTOI_TONG_ACTION, reinterpret_cast<uintptr_t>(&param), TONG_ACTION_DISTRIBRIGHT);
}

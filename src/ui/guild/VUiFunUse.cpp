/*
 * Shows a guild's figures and three sub-pages, for members, guilds and unions, with paging,
 * search, sorting and hover details. Requests go out through the core shell, and the answers come
 * back later through the arrival methods, which fill the caches and the list boxes. A page may
 * come in several blocks: the block with m_nTime 0 empties the old content and later blocks add to
 * it. Member pages are cached by page number, while the guild and union lists hold one page at a
 * time. Which list is visible decides what the paging, refresh and selection methods act on.
 */
#include "ui/guild/VUiFunUse.h"

#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "ui/guild/KUiTongCreateSheet.h"
#include "ui/guild/KUiTongDialogs.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/guild/TongText.h"
#include "ui/guild/TongWire.h"
#include "ui/hud/KUiPlayerBar.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/object/KMouseOver.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int kMembersPerPage = 25;
// Longest row text in characters; rows are cut to this before they go to a list box.
constexpr size_t kMaxRow = 127;
constexpr size_t kMaxHover = 511;
constexpr uint16_t kSortMenu = 1;
constexpr uint16_t kCampMenu = 2;

// Gives 0 when there is no core shell, so callers need not test the pointer first.
intptr_t TongCall(unsigned uOper, uintptr_t uParam, intptr_t nParam)
{
    return g_pCoreShell ? g_pCoreShell->TongOperation(uOper, uParam, nParam) : 0;
}

void RequestPage(unsigned uOper, uint32_t dwId, uint8_t btPage, uint8_t btFeedback)
{
    // The request lives on this stack frame and its address travels as an integer, so the pointer
    // is good only until the call returns.
    VTongPageRequest request{btPage, btFeedback};
    TongCall(uOper, dwId, reinterpret_cast<intptr_t>(&request));
}

std::string MemberRow(int nNumber, const VTMemInfomation& member)
{
    // The number fills at least 4 characters and the name at least 17, so the figure name starts
    // at offset 21. These are minimum widths: a longer number or name pushes the rest to the
    // right.
    return FormatTextLimited(kMaxRow, "%-4d%-17s%s", nNumber, FieldText(member.szName),
                             TongFigureName(member.MemberClass));
}

/// Members in the order of a descending sort: by value as unsigned 32 bits, and among equals the later one first.
std::vector<size_t> Descending(const std::vector<KPilgarlicItem>& members, uint32_t (*value)(const VTMemInfomation&))
{
    // The indices are filled in backwards before a stable sort, which is what puts the later of
    // two equals first. For values 5, 9, 5 the start is 2, 1, 0 and the result is 1, 2, 0. A plain
    // ascending fill would give 1, 0, 2.
    std::vector<size_t> order(members.size());
    std::iota(order.rbegin(), order.rend(), size_t{0});
    std::ranges::stable_sort(order, std::greater<>(), [&](size_t i) { return value(members[i].info); });
    return order;
}

} // namespace

VUiFunUse::VUiFunUse() : KTongPage(R"(\Ui\Ui3\SheedTong1.ini)")
{
    AddControl(TitleTongInfo, "TitleTongInfo");
    AddControl(TxtPersonalInfo, "TxtPersonalInfo");
    // Each entry names a title and value pair by its common stem: TongName becomes the controls
    // TitleTongName and TxtTongName.
    const std::pair<KTongFigurePair*, std::string_view> pairs[] = {
        {&TongName, "TongName"},           {&TongUnion, "TongUnion"},   {&TongMoney, "TongMoney"},
        {&TotalOffer, "TotalOffer"},       {&BuildLevel, "BuildLevel"}, {&BuildFund, "BuildFund"},
        {&PersonalOffer, "PersonalOffer"}, {&TongMoney2, "TongMoney2"}, {&BuildFund2, "BuildFund2"}};
    for (const auto& [pPair, name] : pairs) {
        AddControl(pPair->title, FormatText("Title%s", name));
        AddControl(pPair->value, FormatText("Txt%s", name));
    }
    AddButton(BtnGetTongMoney, "BtnGetTongMoney", [this] { ActionStoreMoney(0, false, true, nullptr); });
    AddButton(BtnAssignTongMoney, "BtnAssignTongMoney", [this] { ActionDistribute(0, true, 0, 0, 0); });
    AddButton(BtnTransformMoney, "BtnTransformMoney", [this] { ActionTransForm(true, 0); });
    AddButton(BtnAssignTongOffer, "BtnAssignTongOffer", [this] { ActionDistribute(1, true, 0, 0, 0); });
    AddButton(BtnUpgradeBuildLevel, "BtnUpgradeBuildLevel", [this] { ActionUpgrade(true); });
    AddButton(BtnStorePersonalOffer, "BtnStorePersonalOffer", [this] { ActionStoreMoney(1, true, true, nullptr); });
    AddButton(BtnStoreBuildFund, "BtnStoreBuildFund", [this] { ActionStoreMoney(2, true, true, nullptr); });
    AddButton(BtnStoreTongMoney, "BtnStoreTongMoney", [this] { ActionStoreMoney(0, true, true, nullptr); });
    AddButton(BtnLeaveTong, "BtnLeaveTong", [this] { ActionLeave(true); });
    AddControl(BtnOnlinePriority, "BtnOnlinePriority");
    // Bound with On and not AddButton because the handler needs nParam, which tells a click passed
    // on by ClickFunUse_BtnOnlinePriority from other clicks.
    On(WND_N_BUTTON_CLICK, BtnOnlinePriority, [this](intptr_t nParam) { OnOnlinePriority(nParam); });
    AddButton(BtnPrevPage, "BtnPrevPage", [this] { OnPrevNext(-1); });
    AddButton(BtnNextPage, "BtnNextPage", [this] { OnPrevNext(1); });
    AddButton(BtnJump, "BtnJump", [this] { OnJumpButton(); });
    AddControl(EditBoxDestPage, "EditBoxDestPage");
    // The three page boxes are added under one name but stay separate controls, so each sub-page
    // keeps its own number. ProcessSubPage shows at most one of them at a time.
    AddControl(EditBoxUniPage, "EditBoxDestPage");
    AddControl(EditBoxTongPage, "EditBoxDestPage");
    AddButton(BtnMemberSortMenu, "BtnMemberSortMenu", [this] { PopUpMemberSortMenu(); });
    for (int i = 0; i < 3; ++i) {
        AddControl(ImgSubPageMask[i], "ImgSubPageMask");
        // i is captured by value; a reference would dangle once the loop has ended.
        AddButton(BtnSubPage[i], FormatText("BtnSubPage%d", i + 1), [this, i] { ProcessSubPage(i); });
    }
    AddActionButtons();
    AddControl(TxtRank, "TxtRank");
    AddControl(TxtTitle, "TxtTitle");
    AddControl(TxtType, "TxtType");
    for (KWndMessageListBox* pList : {&MemberList, &UnionList, &FoundList, &TongList}) {
        AddControl(*pList, "MemberList");
        // pList is a copy of the pointer to a member list, so the handler stays valid after the
        // loop variable is gone.
        On(WND_N_LIST_SELECT, *pList, [pList](intptr_t) { pList->SetSelect(pList->GetCurSel()); });
    }
    // The row's stored position, not the row number, leads to the record, because a sorted list
    // shows rows in another order than the cache holds them.
    On(WND_N_MSGLIST_DBLCLICK, MemberList, [this](intptr_t nParam) {
        if (nParam >= 0)
            if (const KPilgarlicItem* pMember = GetFunUseMemNode(MemberList.GetMsgPosParam(int(nParam)), false))
                KUiPlayerBar::InputNameAdvance(FieldText(pMember->info.szName));
    });
    On(WND_N_MSGLIST_DBLCLICK, FoundList, [this](intptr_t nParam) {
        if (const KPilgarlicItem* pMember = GetFunUseMemNode(FoundList.GetMsgPosParam(int(nParam)), true))
            KUiPlayerBar::InputNameAdvance(FieldText(pMember->info.szName));
    });
    On(WND_N_MSGLIST_PRESS, MemberList, [this](intptr_t nParam) { OnPress(int(nParam)); });
    On(WND_N_MSGLIST_PRESS, FoundList, [this](intptr_t nParam) { OnPress(int(nParam)); });
    On(WND_N_POPUPMENU_SELECT, [this](uintptr_t, intptr_t nParam, int) { OnMenu(nParam); });
    On(WND_N_DIALOG_RESULT, [this](uintptr_t uParam, intptr_t nParam, int) { OnDialogResult(uParam, nParam); });
}

VUiFunUse::~VUiFunUse() = default;

// Binds the action buttons that ProcessSubPage shows and hides by sub-page. Those that pass true
// as bool argument do so on the first step from a button.
void VUiFunUse::AddActionButtons()
{
    AddButton(BtnForceToRetire, "BtnForceToRetire", [this] { ActionForceRetire(true); });
    AddButton(BtnDemise, "BtnDemise", [this] { ActionDemise(true); });
    AddButton(BtnKickOut, "BtnKickOut", [this] { ActionKickOut(true); });
    AddButton(BtnDepose, "BtnDepose", [this] { ActionDepose(true, 0); });
    AddButton(Btn_DispenseOffer, "Btn_DispenseOffer", [this] { ActionDispenseOffer(true, nullptr); });
    AddButton(BtnChangeMaleTitle, "BtnChangeMaleTitle", [this] { ActionSetAllMemTitle(7, true, nullptr); });
    AddButton(BtnChangeFemaleTitle, "BtnChangeFemaleTitle", [this] { ActionSetAllMemTitle(8, true, nullptr); });
    AddButton(BtnChangeTitle, "BtnChangeTitle", [this] { ActionChangeTitle(true, nullptr); });
    AddButton(BtnChangeCamp, "BtnChangeCamp",
              [this] { KUiTongChangeCamp::OpenWindow(TongName.value.GetLabel().substr(0, 31)); });
    // The three map and stunt buttons send the same first two values and differ in the last one:
    // 1, 2 and 3. The test of g_pCoreShell short-circuits, so nothing is sent without a shell.
    AddButton(BtnCreateTongMap, "BtnCreateTongMap", [] { g_pCoreShell && g_pCoreShell->Send2Dword2Server(7, 0, 1); });
    AddButton(BtnConfigureTongMap, "BtnConfigureTongMap",
              [] { g_pCoreShell && g_pCoreShell->Send2Dword2Server(7, 0, 2); });
    AddButton(BtnTongStunt, "BtnTongStunt", [] { g_pCoreShell && g_pCoreShell->Send2Dword2Server(7, 0, 3); });
    AddButton(BtnCreateUnion, "BtnCreateUnion", [this] { ActionCreateUnion(true, nullptr); });
    AddButton(BtnApplyJoinUnion, "BtnApplyJoinUnion", [this] { ActionJoinUnion(true); });
    AddButton(BtnAcceptUnionReq, "BtnAcceptUnionReq", [this] { ActionAcceptUnion(); });
    AddButton(BtnLeaveUnion, "BtnLeaveUnion", [this] { ActionLeaveUnion(true); });
    AddButton(BtnKickUnionTong, "BtnKickUnionTong", [this] { ActionKickUnion(true); });
}

// Starts with no union, so union requests ask for the list of unions until TongInfoArrive stores
// an id.
void VUiFunUse::Initialize()
{
    LoadTongText();
    m_dwCurUnionID = 0;
}

void VUiFunUse::OnSchemeLoaded(const KIniFile& ini)
{
    for (int i = 0; i < 3; ++i) {
        const std::string image = ini.GetString("ImgSubPageMask", FormatText("ImgSubPage%d", i + 1), {}, 64);
        // An empty entry leaves the mask with the image it already had.
        if (!image.empty())
            ImgSubPageMask[i].SetImage(image, true);
    }
    for (KWndMessageListBox* pList : {&MemberList, &UnionList, &FoundList, &TongList}) {
        pList->m_MsgColor = TongListColor();
        pList->m_BgLine = true;
    }
    m_bGetOnlineMem = 0;
    // ClearData covers the member pages and search results but not the guild and union lists,
    // which are therefore emptied separately below.
    ClearData();
    m_UnionData.clear();
    UnionList.Clear();
    m_TongData.clear();
    TongList.Clear();
    m_nTongCurPage = m_nUniCurPage = 0;
    EditBoxTongPage.SetIntText(1);
    EditBoxUniPage.SetIntText(1);
    // Comes last so that the panel opens on the member sub-page with the caches and page boxes
    // already reset.
    ProcessSubPage(0);
}

// ---- Sub-pages

void VUiFunUse::ProcessSubPage(int n)
{
    // Everything is hidden first and then the chosen sub-page's controls are shown, so the result
    // does not depend on which sub-page was open before.
    for (int i = 0; i < 3; ++i) {
        ImgSubPageMask[i].Hide();
        BtnSubPage[i].CheckButton(false);
    }
    // A control that belongs to one sub-page must be in this list as well as in its branch below,
    // or it stays visible on the others. The previous, next and jump buttons are absent because
    // all three sub-pages share them.
    for (KWndWindow* pWnd : std::initializer_list<KWndWindow*>{&BtnForceToRetire,
                                                               &BtnDemise,
                                                               &BtnKickOut,
                                                               &BtnDepose,
                                                               &Btn_DispenseOffer,
                                                               &BtnChangeMaleTitle,
                                                               &BtnChangeFemaleTitle,
                                                               &BtnChangeTitle,
                                                               &BtnChangeCamp,
                                                               &BtnCreateTongMap,
                                                               &BtnConfigureTongMap,
                                                               &BtnTongStunt,
                                                               &BtnCreateUnion,
                                                               &BtnApplyJoinUnion,
                                                               &BtnAcceptUnionReq,
                                                               &BtnLeaveUnion,
                                                               &BtnKickUnionTong,
                                                               &MemberList,
                                                               &FoundList,
                                                               &UnionList,
                                                               &TongList,
                                                               &EditBoxDestPage,
                                                               &BtnOnlinePriority,
                                                               &BtnMemberSortMenu,
                                                               &EditBoxUniPage,
                                                               &EditBoxTongPage})
        pWnd->Hide();
    KUiTongManager::ShowHideRightFound(false);
    // An index outside 0 to 2 leaves the sub-page controls hidden and all three tabs unchecked.
    if (n < 0 || n > 2)
        return;
    ImgSubPageMask[n].Show();
    BtnSubPage[n].CheckButton(true);
    if (n == 0) {
        TxtTitle.SetText(TongStr("defMemberTitle"));
        TxtType.SetText(TongStr("defFigureTitle"));
        for (KWndWindow* pWnd : std::initializer_list<KWndWindow*>{
                 &BtnForceToRetire, &BtnDemise, &BtnKickOut, &BtnDepose, &Btn_DispenseOffer, &BtnChangeMaleTitle,
                 &BtnChangeFemaleTitle, &BtnChangeTitle, &MemberList, &EditBoxDestPage, &BtnOnlinePriority,
                 &BtnMemberSortMenu})
            pWnd->Show();
    } else if (n == 1) {
        TxtTitle.SetText(TongStr("defTongTitle"));
        TxtType.SetText(TongStr("defLevelTitle"));
        for (KWndWindow* pWnd : std::initializer_list<KWndWindow*>{
                 &BtnChangeCamp, &BtnCreateTongMap, &BtnConfigureTongMap, &BtnTongStunt, &TongList, &EditBoxTongPage})
            pWnd->Show();
        // The list is requested only while the cache is empty, so returning to this sub-page shows
        // the old rows until a refresh or a page change.
        if (m_TongData.empty() && TongOwnId() != 0)
            RequestPage(GTOI_REQUEST_TONG_LIST, 0, 0, 0);
    } else {
        for (KWndWindow* pWnd :
             std::initializer_list<KWndWindow*>{&BtnCreateUnion, &BtnApplyJoinUnion, &BtnAcceptUnionReq, &BtnLeaveUnion,
                                                &BtnKickUnionTong, &UnionList, &EditBoxUniPage})
            pWnd->Show();
        // With a union the rows are its member guilds, and without one they are the unions
        // themselves, so the headings and the request type both follow m_dwCurUnionID.
        SetUnionHeadings(m_dwCurUnionID != 0);
        if (m_UnionData.empty())
            RequestPage(m_dwCurUnionID ? GTOI_REQUEST_UNION_MEM : GTOI_REQUEST_UNION_LIST, 0, 0, 0);
    }
}

void VUiFunUse::SetUnionHeadings(bool bInUnion)
{
    TxtTitle.SetText(TongStr(bInUnion ? "defTongTitle" : "defUnionTitle"));
    TxtType.SetText(TongStr(bInUnion ? "defLevelTitle" : "defUnionMasterTitle"));
}

// ---- Requests

void VUiFunUse::UpdateData(bool bRight)
{
    // An id of 0 means there is no guild to ask about, and nothing is sent.
    const uint32_t dwId = TongOwnId();
    if (dwId == 0)
        return;
    // m_MemberData is a map of pages, so empty means that no page has been stored yet. If the
    // member list is showing, its first page is requested and the other lists are left alone.
    if (m_MemberData.empty()) {
        TongCall(GTOI_REQUEST_PLAYER_TONG, dwId, 0);
        if (MemberList.IsVisible()) {
            RequestPage(GTOI_REQUEST_TONG_DATA, dwId, 0, 0);
            return;
        }
    }
    // A call with bRight set is concerned with member data alone and stops before the union and
    // guild lists.
    if (bRight)
        return;
    if (UnionList.IsVisible()) {
        if (m_UnionData.empty())
            RequestPage(m_dwCurUnionID ? GTOI_REQUEST_UNION_MEM : GTOI_REQUEST_UNION_LIST, 0, 0, 0);
    } else if (BtnSubPage[1].IsButtonChecked()) {
        // Opening the sub-page again sends the guild list request if that cache is still empty.
        ProcessSubPage(1);
    }
}

// Asks again for the player's guild figures and for the page now on view, whether cached or not,
// with the feedback flag set to 1. While search results are showing it goes back to the member
// sub-page and requests no page.
void VUiFunUse::Refresh()
{
    const uint32_t dwId = TongOwnId();
    if (dwId == 0)
        return;
    TongCall(GTOI_REQUEST_PLAYER_TONG, dwId, 0);
    if (KUiTongManager::IsRightFoundShow())
        ProcessSubPage(0);
    else if (MemberList.IsVisible())
        RefreshPage(m_nCurPage, 1);
    else if (TongList.IsVisible())
        RefreshTongPage(m_nTongCurPage, 1);
    else
        RefreshUnionPage(m_nUniCurPage, 1);
}

// Bypasses the page cache, unlike GoToPage, so it is the way to get fresh data for a page already
// held.
void VUiFunUse::RefreshPage(uint8_t btPage, uint8_t btFeedback)
{
    if (const uint32_t dwId = TongOwnId())
        RequestPage(GTOI_REQUEST_TONG_DATA, dwId, btPage, btFeedback);
}

void VUiFunUse::RefreshUnionPage(uint8_t btPage, uint8_t btFeedback)
{
    if (TongOwnId())
        RequestPage(m_dwCurUnionID ? GTOI_REQUEST_UNION_MEM : GTOI_REQUEST_UNION_LIST, 0, btPage, btFeedback);
}

void VUiFunUse::RefreshTongPage(uint8_t btPage, uint8_t btFeedback)
{
    if (TongOwnId())
        RequestPage(GTOI_REQUEST_TONG_LIST, 0, btPage, btFeedback);
}

// ---- Head figures and lists

void VUiFunUse::TongInfoArrive(const KTongInfo& info)
{
    const TTongStructFirst& head = info.m_TStruct;
    TongName.value.SetLabel(FieldText(head.szName));
    TongUnion.value.SetLabel(FieldText(head.szUnion));
    // Must be kept up to date here, since this id decides whether later union requests ask for the
    // union's members or for the list of unions.
    m_dwCurUnionID = head.dwUnionID;
    TongMoney.value.SetLabel(FormatTongMoney(head.nMoney));
    // Money and build fund each appear in two places, so both labels have to be set together.
    TongMoney2.value.SetLabel(FormatTongMoney(head.nMoney));
    TotalOffer.value.SetLabel(FormatText("%d", +head.nTotalOffer));
    BuildLevel.value.SetLabel(FormatText("%d", head.nBuildLevel));
    BuildFund.value.SetLabel(FormatTongMoney(head.nBuildFund));
    BuildFund2.value.SetLabel(FormatTongMoney(head.nBuildFund));
    // The player's own offer is not taken from the arriving structure but read from the shell, and
    // shows as 0 without one.
    const intptr_t nOffer = g_pCoreShell ? g_pCoreShell->GetGameData(GDI_GET_TONG_PARAM, 0, 0) : 0;
    PersonalOffer.value.SetLabel(FormatText("%d", static_cast<int>(nOffer)));
}

// Stores one block of a member page. Rows are not drawn as blocks come in; the block marked m_bEnd
// triggers one sort and redraw of the whole page.
void VUiFunUse::NewDataArrive(const VTongMemInfo& info)
{
    // The hover text and its remembered row belong to the rows about to change, so both are
    // dropped first.
    g_MouseOver.CancelMouseHoverInfo();
    m_nCurSelMsg = -1;
    // The count comes with the message and is held to the array's size, so a larger count cannot
    // read past its end.
    const unsigned nCount = std::min<unsigned>(info.m_btMemCount, std::size(info.m_sMember));
    if (info.m_nTime == 0) {
        // An empty first block means there are no members to show, and it drops every cached page,
        // not just this one.
        if (nCount == 0) {
            ClearData();
            return;
        }
        // Indexing creates the page if it is new, and clearing it keeps a repeated request from
        // doubling its members.
        m_MemberData[info.m_nPage].clear();
        MemberList.Clear();
        m_nCurPage = info.m_nPage;
        KUiTongManager::ClearRightList(m_nCurPage);
        EditBoxDestPage.SetIntText(m_nCurPage + 1);
    }
    const auto page = m_MemberData.find(m_nCurPage);
    // A later block is added to the page at m_nCurPage and is dropped if that page was never
    // begun.
    if (page == m_MemberData.end())
        return;
    for (unsigned i = 0; i < nCount; ++i) {
        KPilgarlicItem item{info.m_sMember[i], 0};
        SetField(item.info.szName, FieldText(item.info.szName));
        SetField(item.info.szTitle, FieldText(item.info.szTitle));
        // The id is derived from the name. GetCurMemberSel later compares it with the player's own
        // id.
        item.dwID = g_FileName2Id(FieldText(item.info.szName));
        page->second.push_back(item);
    }
    if (info.m_bEnd) {
        SortMember(0);
        MemberList.JumpTop();
    }
}

void VUiFunUse::ShowMember(const KPilgarlicItem& member, int nNumber, bool bOffline)
{
    // The index is found by pointer subtraction, so member must be an element of the current
    // page's vector; passing a copy would give a meaningless index. It is stored with the row so
    // that a row drawn third can still lead to, say, element 7.
    const int nIndex = static_cast<int>(&member - CurrentPage()->data());
    const std::string row = MemberRow(nNumber, member.info);
    MemberList.AddOneMessage(row, {.nPos = nIndex, .bOffline = bOffline});
    KUiTongManager::AddRightMsg(row, nIndex, bOffline, false);
}

// Gives null when the page has not arrived. The pointer refers into m_MemberData and must not be
// kept across ClearData.
const std::vector<KPilgarlicItem>* VUiFunUse::CurrentPage() const
{
    const auto page = m_MemberData.find(m_nCurPage);
    return page == m_MemberData.end() ? nullptr : &page->second;
}

void VUiFunUse::SortMember(uint8_t btKey)
{
    // Key 1 does not sort: it opens the name prompt for a search and leaves the list as it is.
    if (btKey == 1) {
        KUiTongGetString::OpenWindow(TongStr("FindMember"), {}, this, RESULT_T_FINDNAME, {}, 1, 20);
        return;
    }
    const std::vector<KPilgarlicItem>* pPage = CurrentPage();
    // Checked before the lists are cleared, so an unknown key or an absent page leaves the shown
    // rows untouched.
    if (!pPage || btKey > 7)
        return;
    const std::vector<KPilgarlicItem>& members = *pPage;
    MemberList.Clear();
    KUiTongManager::ClearRightList(m_nCurPage);
    if (btKey == 0 || btKey == 6)
        MemberList.m_MsgColor = TongListColor();

    // Only these indices are sorted. The page keeps its arrival order, so each sort starts from
    // the same data and stored row positions stay right.
    std::vector<size_t> order;
    std::vector<bool> offline(members.size());
    for (size_t i = 0; i < members.size(); ++i)
        offline[i] = members[i].info.m_bOnline == 0;
    // Appends to order, so two passes with opposite tests split the page into two groups without
    // losing or repeating a member.
    const auto inArrival = [&](auto&& keep) {
        for (size_t i = 0; i < members.size(); ++i)
            if (keep(members[i].info))
                order.push_back(i);
    };
    switch (btKey) {
    case 0:
        // With online priority, arrivals A offline, B online, C online are listed as B, C, A; each
        // group keeps its arrival order.
        if (m_bGetOnlineMem) {
            inArrival([](const VTMemInfomation& m) { return m.m_bOnline != 0; });
            inArrival([](const VTMemInfomation& m) { return m.m_bOnline == 0; });
        } else {
            inArrival([](const VTMemInfomation&) { return true; });
        }
        break;
    case 2:
        // The comparison is unsigned, so a negative figure would sort ahead of the positive ones:
        // -1 counts as 4294967295.
        order = Descending(members, [](const VTMemInfomation& m) { return static_cast<uint32_t>(m.nOffer); });
        break;
    case 3: order = Descending(members, [](const VTMemInfomation& m) { return uint32_t{m.wCurTaskOffer}; }); break;
    case 4: order = Descending(members, [](const VTMemInfomation& m) { return uint32_t{m.wWeeklyOffer}; }); break;
    case 5:
        // Bit 0 of dwParam is the one for which the hover text adds the retired note; members with
        // it come first.
        inArrival([](const VTMemInfomation& m) { return (m.dwParam & 1) != 0; });
        inArrival([](const VTMemInfomation& m) { return (m.dwParam & 1) == 0; });
        break;
    case 6: inArrival([](const VTMemInfomation&) { return true; }); break;
    // The largest number of minutes comes first, and those at 0 come last.
    case 7: order = Descending(members, [](const VTMemInfomation& m) { return m.m_dwLogMin; }); break;
    default: break;
    }
    // Numbers follow the order on screen and continue from page to page: the page at index 2
    // starts at 2 * 25 + 1 = 51.
    int nNumber = m_nCurPage * kMembersPerPage + 1;
    for (const size_t i : order)
        ShowMember(members[i], nNumber++, offline[i]);
}

void VUiFunUse::PopUpMemberSortMenu()
{
    KPopupMenuData menu = KPopupMenu::InitMenuData(static_cast<int>(g_MenuSortMember.size()));
    for (size_t i = 0; i < g_MenuSortMember.size(); ++i)
        menu.Items[i].szData = g_MenuSortMember[i].substr(0, 127);
    menu.byFontSize = 27;
    // kSortMenu comes back as uCallerParam in OnMenu and tells this menu's choices from those of
    // the camp menu.
    KPopupMenu::Popup(std::move(menu), this, kSortMenu);
    const tagPOINT at = BtnMemberSortMenu.GetPosition();
    KPopupMenu::SetPos(at.x + 180, at.y - 200);
}

void VUiFunUse::OnMenu(intptr_t nParam)
{
    const KPopupMenuChoice choice(nParam);
    // This id means that no item was chosen.
    if (choice.uID == 0xFFFF)
        return;
    if (choice.uCallerParam == kSortMenu) {
        // Menu items count from 0 while sort keys from the menu start at 1, so the first item
        // gives key 1, the name search, and the seventh gives key 7.
        SortMember(static_cast<uint8_t>(choice.uID + 1));
        MemberList.JumpTop();
    } else if (choice.uCallerParam == kCampMenu) {
        ActionChangeCamp(true, static_cast<uint8_t>(choice.uID + 1));
    }
}

// ---- Paging

void VUiFunUse::GoToPage(uint8_t btPage)
{
    // A cached page is shown at once. Otherwise only a request is sent, and m_nCurPage and the
    // page box change when the first block arrives, so a page that never comes leaves the view as
    // it was.
    if (m_MemberData.contains(btPage)) {
        m_nCurPage = btPage;
        EditBoxDestPage.SetIntText(btPage + 1);
        SortMember(0);
        MemberList.JumpTop();
        return;
    }
    if (const uint32_t dwId = TongOwnId())
        RequestPage(GTOI_REQUEST_TONG_DATA, dwId, btPage, 0);
}

void VUiFunUse::JumpTo()
{
    const int nNumber = EditBoxDestPage.GetIntNumber();
    // The box counts from 1 and the request from 0 in one byte, so 3 asks for page 2. Entries 0
    // and 256 would both become 255 and are ignored, while 257 wraps round to page 0.
    if (nNumber % 256 == 0)
        return;
    GoToPage(static_cast<uint8_t>(nNumber - 1));
}

void VUiFunUse::OnPrevNext(int nStep)
{
    // Search results have no pages, so either button leaves them and returns to the member list.
    if (FoundList.IsVisible())
        return ProcessSubPage(0);
    if (MemberList.IsVisible()) {
        // Only the lower end is checked here; no upper limit is known to this method.
        if (nStep > 0 || m_nCurPage > 0)
            GoToPage(static_cast<uint8_t>(m_nCurPage + nStep));
    } else if (!TongList.IsVisible()) {
        if (nStep > 0 || m_nUniCurPage > 0)
            RefreshUnionPage(static_cast<uint8_t>(m_nUniCurPage + nStep), 0);
    } else if (nStep > 0 || m_nTongCurPage > 0) {
        RefreshTongPage(static_cast<uint8_t>(m_nTongCurPage + nStep), 0);
    }
}

void VUiFunUse::OnJumpButton()
{
    if (MemberList.IsVisible())
        return JumpTo();
    // Whatever is neither the member list nor the guild list is treated as the union list.
    KWndEdit32& edit = TongList.IsVisible() ? EditBoxTongPage : EditBoxUniPage;
    const int nNumber = edit.GetIntNumber();
    if (nNumber % 256 == 0)
        return;
    const auto btPage = static_cast<uint8_t>(nNumber - 1);
    TongList.IsVisible() ? RefreshTongPage(btPage, 0) : RefreshUnionPage(btPage, 0);
}

void VUiFunUse::OnOnlinePriority(intptr_t nParam)
{
    // A click passed on with 1000 has not changed the button's state, so it is flipped here. For
    // other values the state is taken as it stands.
    if (nParam == 1000)
        BtnOnlinePriority.CheckButton(!BtnOnlinePriority.IsButtonChecked());
    m_bGetOnlineMem = BtnOnlinePriority.IsButtonChecked();
    KUiTongManager::Sync2Right_BtnOnlinePriority(m_bGetOnlineMem);
    // Only the current page is rearranged from the cache; no request is sent.
    SortMember(0);
    MemberList.JumpTop();
}

// Turns the member list back a page for a click made elsewhere. Showing search results takes one
// click to leave, while an open guild or union list is replaced by the member list and the page
// still turns.
void VUiFunUse::ClickFunUse_BtnPrevPage()
{
    if (KUiTongManager::IsRightFoundShow())
        return ProcessSubPage(0);
    if (IsSubListShown())
        ProcessSubPage(0);
    if (m_nCurPage > 0)
        GoToPage(static_cast<uint8_t>(m_nCurPage - 1));
}

void VUiFunUse::ClickFunUse_BtnNextPage()
{
    if (KUiTongManager::IsRightFoundShow())
        return ProcessSubPage(0);
    if (IsSubListShown())
        ProcessSubPage(0);
    GoToPage(static_cast<uint8_t>(m_nCurPage + 1));
}

void VUiFunUse::ClickFunUse_BtnJump(int nPage)
{
    // The member sub-page must be open before the click is passed on, since OnJumpButton picks its
    // page box by the visible list. nPage counts from 1, as it goes into that box.
    if (IsSubListShown())
        ProcessSubPage(0);
    EditBoxDestPage.SetIntText(nPage);
    WndProc(WND_N_BUTTON_CLICK, reinterpret_cast<uintptr_t>(&BtnJump), 0, 0);
}

void VUiFunUse::ClickFunUse_BtnOnlinePriority()
{
    WndProc(WND_N_BUTTON_CLICK, reinterpret_cast<uintptr_t>(&BtnOnlinePriority), 1000, 0);
}

void VUiFunUse::ClickFunUse_BtnMemberSortMenu()
{
    WndProc(WND_N_BUTTON_CLICK, reinterpret_cast<uintptr_t>(&BtnMemberSortMenu), 0, 0);
}

// ---- Search, unions and guilds

void VUiFunUse::ActionFindName(const char* szName)
{
    MemberList.Hide();
    FoundList.Clear();
    m_FoundData.clear();
    // Old results are cleared before the search is sent, since answers are only ever added. The
    // result list stays hidden while the union list is on view.
    if (!UnionList.IsVisible())
        FoundList.Show();
    m_nCurSelMsg = -1;
    KUiTongManager::ShowHideRightFound(true);
    // A null name is sent as an empty string.
    TongCall(GTOI_TONG_ACTION, reinterpret_cast<uintptr_t>(szName ? szName : ""), TONG_ACTION_FINDMEMNAME);
}

void VUiFunUse::FoundMemberResult(ByteSpan message)
{
    const auto members = ReadTongFoundMembers(message);
    // An unreadable or empty answer is ignored and leaves the results so far in place.
    if (!members || members->empty())
        return;
    // Results can come in several messages, and numbering goes on from those already held: with 10
    // stored, the first new one gets index 10 and shows as 11.
    const int nBase = static_cast<int>(m_FoundData.size());
    for (size_t i = 0; i < members->size(); ++i) {
        KPilgarlicItem item{(*members)[i], 0};
        item.dwID = g_FileName2Id(FieldText(item.info.szName));
        m_FoundData.push_back(item);
        AddFoundRow(item, nBase + static_cast<int>(i));
    }
}

void VUiFunUse::AddFoundRow(const KPilgarlicItem& member, int nIndex)
{
    std::string row = FormatText("%d", nIndex + 1);
    TongPadTo(row, 5);
    row += FieldText(member.info.szName);
    TongPadTo(row, 24);
    row += TongFigureName(member.info.MemberClass);
    // The smaller of the two sizes is used, so this can shorten a row but not pad it.
    row.resize(std::min(row.size(), kMaxRow));
    const bool bOffline = member.info.m_bOnline == 0;
    // The zero-based index is stored with the row and is used later to find the record in
    // m_FoundData.
    FoundList.AddOneMessage(row, {.nPos = nIndex, .bOffline = bOffline});
    KUiTongManager::AddRightMsg(row, nIndex, bOffline, true);
}

void VUiFunUse::UnionListArrive(const VTongUnionMemInfo& info, int bMemList)
{
    if (info.m_nTime == 0) {
        UnionList.Clear();
        m_UnionData.clear();
        m_nUniCurPage = info.m_nPage;
        EditBoxUniPage.SetIntText(info.m_nPage + 1);
    }
    const unsigned nCount = std::min<unsigned>(info.m_btMemCount, std::size(info.m_sMember));
    for (unsigned i = 0; i < nCount; ++i) {
        VUnionMember member = info.m_sMember[i];
        SetField(member.szName, FieldText(member.szName));
        SetField(member.szTSub, FieldText(member.szTSub));
        m_UnionData.push_back(member);
        // Numbers are worked out from the block's place, at 7 entries a block. On page 1, block 2,
        // the entry with i = 2 gets 25 + 14 + 2 + 1 = 42.
        AddUnionRow(member, m_nUniCurPage * kMembersPerPage + info.m_nTime * 7 + static_cast<int>(i) + 1, bMemList);
    }
}

void VUiFunUse::AddUnionRow(const VUnionMember& member, int nNumber, int bMemList)
{
    std::string row = FormatText("%d", nNumber);
    TongPadTo(row, 5);
    row += FieldText(member.szName);
    TongPadTo(row, 21);
    row += FormatText("%d", member.btValue);
    // The last column depends on the kind of list: the text in szTSub for the list of unions, or a
    // note on guilds that want to join for a union's members.
    if (!bMemList) {
        TongPadTo(row, 23);
        row += FieldText(member.szTSub);
    } else if (member.btSubVal) {
        TongPadTo(row, 23);
        row += TongStr("StrWant2Join").substr(0, 15);
    }
    row.resize(std::min(row.size(), kMaxRow));
    // Every row stores position 0, so unlike member rows these do not carry the index of their
    // record. The offline look here marks a nonzero btSubVal, not a connection state.
    UnionList.AddOneMessage(row, {.nPos = 0, .bOffline = member.btSubVal != 0});
}

void VUiFunUse::TongListArrive(const VTongListInfo& info)
{
    EditBoxTongPage.SetIntText(info.m_nPage + 1);
    m_nTongCurPage = info.m_nPage;
    if (info.m_nTime == 0) {
        TongList.Clear();
        m_TongData.clear();
    }
    // Taken after the possible clearing, so stored positions match m_TongData: if the first block
    // brought 7 guilds, the second starts at 7.
    const int nBase = static_cast<int>(m_TongData.size());
    const unsigned nCount = std::min<unsigned>(info.m_btTCount, std::size(info.m_sTong));
    for (unsigned i = 0; i < nCount; ++i) {
        VTongList tong = info.m_sTong[i];
        SetField(tong.szName, FieldText(tong.szName));
        m_TongData.push_back(tong);
        std::string row = FormatText("%d", info.m_nPage * kMembersPerPage + info.m_nTime * 7 + int(i) + 1);
        TongPadTo(row, 5);
        row += FieldText(tong.szName);
        TongPadTo(row, 21);
        row += FormatText("%d", tong.btLevel);
        TongList.AddOneMessage(row, {.nPos = nBase + static_cast<int>(i)});
    }
}

// ---- Selection and hover

const KPilgarlicItem* VUiFunUse::GetCurMemberSel(bool bGetSelf)
{
    // The result points into the page cache or the search results, so it must be used before new
    // data arrives or the lists are cleared.
    const KPilgarlicItem* pMember = nullptr;
    if (MemberList.IsVisible()) {
        const int nRow = MemberList.GetSelAbsIndex();
        const std::vector<KPilgarlicItem>* pPage = CurrentPage();
        const int nIndex = nRow < 0 ? -1 : MemberList.GetMsgPosParam(nRow);
        // The stored position is checked against the current size, since the rows and the records
        // are kept separately.
        if (pPage && nIndex >= 0 && nIndex < static_cast<int>(pPage->size()))
            pMember = &(*pPage)[nIndex];
    } else if (FoundList.IsVisible()) {
        const int nRow = FoundList.GetSelAbsIndex();
        const int nIndex = nRow < 0 ? -1 : FoundList.GetMsgPosParam(nRow);
        if (nIndex >= 0 && nIndex < static_cast<int>(m_FoundData.size()))
            pMember = &m_FoundData[nIndex];
    }
    if (!pMember || bGetSelf)
        return pMember;
    // Actions on a chosen member must not hit the player, so this refuses with a message and gives
    // null. Callers that may act on the player pass bGetSelf as true.
    if (pMember->dwID == TongSelfId()) {
        TongRefuse(TongStr("StrCanNotUseSelf"));
        return nullptr;
    }
    return pMember;
}

const KPilgarlicItem* VUiFunUse::GetFunUseMemNode(int nIndex, bool bFound) const
{
    const std::vector<KPilgarlicItem>* pList = bFound ? &m_FoundData : CurrentPage();
    if (!pList || pList->empty())
        return nullptr;
    // As the list template's walk: clamped to the last row.
    return &(*pList)[std::clamp<size_t>(static_cast<size_t>(std::max(nIndex, 0)), 0, pList->size() - 1)];
}

void VUiFunUse::OnPress(int nRow)
{
    const bool bMembers = MemberList.IsVisible();
    if (!bMembers && !FoundList.IsVisible())
        return;
    // A press outside the rows takes the hover text away and forgets its row, so a press on the
    // same row shows it again.
    if (nRow < 0) {
        g_MouseOver.CancelMouseHoverInfo();
        m_nCurSelMsg = -1;
        return;
    }
    // Avoids building the text again while it is still on screen for the same row.
    if (nRow == m_nCurSelMsg && g_MouseOver.IsMoseHoverWndObj(this, 0))
        return;
    bMembers ? HoverInfoMember(nRow) : HoverInfoMember_Found(nRow);
}

void VUiFunUse::HoverInfoMember(int nRow)
{
    const std::vector<KPilgarlicItem>* pPage = CurrentPage();
    const int nIndex = MemberList.GetMsgPosParam(nRow);
    if (pPage && nIndex >= 0 && nIndex < static_cast<int>(pPage->size()))
        ShowHover((*pPage)[nIndex], false, nRow);
}

void VUiFunUse::HoverInfoMember_Found(int nRow)
{
    const int nIndex = FoundList.GetMsgPosParam(nRow);
    if (nIndex >= 0 && nIndex < static_cast<int>(m_FoundData.size()))
        ShowHover(m_FoundData[nIndex], true, nRow);
}

void VUiFunUse::ShowHover(const KPilgarlicItem& member, bool bFound, int nRow)
{
    const VTMemInfomation& m = member.info;
    // Minutes are split into days of 1440 and hours of 60: 1505 gives 1 day, 1 hour and 5 minutes.
    // A value of 0 has its own text, and below 60 or 1440 the larger units are left out.
    const uint32_t nMin = m.m_dwLogMin;
    std::string when;
    if (nMin == 0)
        when = TongStr("TimeJustNow");
    else if (nMin < 60)
        when = FormatTextLimited(49, TongStr("TimeMinAgo"), nMin);
    else if (nMin < 1440)
        when = FormatTextLimited(49, TongStr("TimeHourMin"), nMin / 60, nMin % 60);
    else
        when = FormatTextLimited(49, TongStr("TimeDayHourMin"), nMin / 1440, (nMin % 1440) / 60, nMin % 60);

    std::string text =
        FormatText("<color=Blue>%s : <color=yellow>%s<enter>", TongFigureName(m.MemberClass), FieldText(m.szName));
    text += TongStr("InfoTitle") + std::string(FieldText(m.szTitle));
    if (m.dwParam & 1)
        text += TongStr("InfoRetired");
    text += "<enter><enter>";
    text += TongStr("InfoTotalOffer") + FormatText("%d", +m.nOffer) + "<enter>";
    text += TongStr("InfoWeekDone") + FormatText("%d", +m.wCurTaskOffer) + "<enter>";
    text += TongStr("InfoWeekOffer") + FormatText("%d", +m.wWeeklyOffer) + "<enter>";
    text += TongStr(bFound ? "InfoLastOnline" : "InfoLastNews") + when + "<enter>";
    // The year is stored as an offset from 2000, so 7 shows as 2007.
    text += TongStr("InfoJoinTime") + FormatText("%02d-%02d-%d", m.JoinDay, m.JoinMon, m.JoinYear + 2000);
    text.resize(std::min(text.size(), kMaxHover));

    // For the member list the text sits at a fixed x, level with the panel's height; for search
    // results it follows the cursor.
    int x = 400;
    int y = GetSize().cy;
    if (bFound) {
        const tagPOINT cursor = Wnd_GetCursorPos();
        x = cursor.x;
        y = cursor.y;
    }
    SetMouseHoverObjectDesc(this, 0, text, x, y, false);
    // Remembers the row on the list, not the record's index, because OnPress compares it with the
    // row pressed.
    m_nCurSelMsg = nRow;
}

// ---- Emptying

void VUiFunUse::ClearData()
{
    // Forgets all member pages, the search results and the hovered row, and returns to the first
    // page. Guild and union data are left alone.
    m_nCurSelMsg = -1;
    m_nCurPage = 0;
    EditBoxDestPage.SetIntText(1);
    MemberList.Clear();
    KUiTongManager::ClearRightList(0);
    m_MemberData.clear();
    m_FoundData.clear();
    FoundList.Clear();
}

// Keeps m_dwCurUnionID, so the next request still asks for the same kind of list.
void VUiFunUse::ClearUnionData()
{
    UnionList.Clear();
    m_UnionData.clear();
}

void VUiFunUse::Release()
{
    ClearData();
    ClearUnionData();
    TongList.Clear();
    m_TongData.clear();
    m_nTongCurPage = 0;
    EditBoxTongPage.SetIntText(1);
}

/*
 * Drives the guild window: it owns seven pages and their buttons, asks the core for guild data,
 * and hands what comes back to the page concerned. OpenWindow picks the own guild, a foreign guild
 * or the recruiting list, and sends the request; the answers come later through OnCoreNotify,
 * whose static handlers look up the window and drop the data if it has gone. Raw messages are
 * either decoded here or passed on as bytes. The static bridge functions at the end let other code
 * reach a page without holding the window.
 */
#include "ui/guild/KUiTongManager.h"

#include "core/shell/CoreShell.h"
#include "core/shell/NotifyIds.h"
#include "core/shell/OperationIds.h"
#include "ui/guild/KUiTongCreateSheet.h"
#include "ui/guild/KUiTongDialogs.h"
#include "ui/guild/TongText.h"
#include "ui/shell/UiSound.h"
#include "widgets/object/KMouseOver.h"

namespace {

// Sizes the arrays in Page and Initialize, and bounds the loops over the pages.
constexpr int kPages = 7;

// Only reinterprets the parameter, without checking it. Zero becomes a null pointer, which the
// handlers test for before they read a record.
template <class T>
const T* Record(uintptr_t uParam)
{
    return reinterpret_cast<const T*>(uParam);
}

} // namespace

KUiTongManager::KUiTongManager() : KGameWindow({.file = "UiTongManager.ini"})
{
    for (int i = 0; i < kPages; ++i)
        AddChild(Page(i));
    AddControl(m_BtnBaseInfo, "BtnBaseInfo");
    // The click handlers below only fetch or refresh data. Turning to the page is done afterwards
    // by WndProc, which is why m_BtnBaseInfo needs no handler.
    AddButton(m_BtnFunUse, "BtnFunUse", [this] { m_FunUsePad.UpdateData(false); });
    AddButton(m_BtnRecruit, "BtnZhaoMu", [this] { m_RecruitPad.Refresh(0); });
    AddButton(m_BtnOtherRecruit, "BtnOtherZhaoMu", [this] { m_OtherRecruitPad.UpdateData(); });
    AddButton(m_BtnWorkshop, "BtnWorkshop", [this] { m_WorkshopPad.Refresh(); });
    AddButton(m_BtnRightMgr, "BtnRightManage", [this] { OnRightMgr(); });
    AddButton(m_BtnRecord, "BtnTongRecord", [this] { m_RecordPad.UpdateData(); });
    AddControl(m_BtnTongList, "BtnTongList");
    AddButton(m_BtnRefresh, "BtnRefresh", [this] { Refresh(); });
    AddButton(m_BtnEnterMap, "BtnEnterMap", [this] {
        if (g_pCoreShell)
            g_pCoreShell->Send2Dword2Server(7, m_GuildInfoPad.m_CurTongID, 0);
    });
    AddButton(m_BtnClose, "BtnClose", [] { CloseWindow(false); });
}

// Index 0 has to stay the info page, because ShowOnlyInfoPage hides from index 1 on. The index is
// not checked; callers keep it within 0 to kPages - 1.
KTongPage* KUiTongManager::Page(int nIndex)
{
    KTongPage* const pages[kPages] = {&m_GuildInfoPad, &m_FunUsePad,   &m_RecruitPad, &m_OtherRecruitPad,
                                      &m_WorkshopPad,  &m_RightMgrPad, &m_RecordPad};
    return pages[nIndex];
}

void KUiTongManager::OnSchemeLoaded(const KIniFile& ini)
{
    LoadTongText();
    m_szEnterMapSprMe = ini.GetString("BtnEnterMap", "ImageEnterMapSelf", {}, 64);
    m_szEnterMapSprOth = ini.GetString("BtnEnterMap", "ImageEnterMapOther", {}, 64);
    for (int i = 0; i < kPages; ++i)
        Page(i)->LoadScheme();
}

void KUiTongManager::Initialize()
{
    LoadTongText();
    m_GuildInfoPad.Initialize();
    m_FunUsePad.Initialize();
    m_RecruitPad.Initialize();
    m_OtherRecruitPad.Initialize();
    m_WorkshopPad.Initialize();
    m_RecordPad.Initialize();
    // Follows the order of Page: entry i is the button that opens Page(i). A page inserted in one
    // array only would pair the later buttons with the wrong pages.
    KWndButton* const buttons[kPages] = {&m_BtnBaseInfo, &m_BtnFunUse,   &m_BtnRecruit, &m_BtnOtherRecruit,
                                         &m_BtnWorkshop, &m_BtnRightMgr, &m_BtnRecord};
    for (int i = 0; i < kPages; ++i)
        AddPage(Page(i), buttons[i]);
}

int KUiTongManager::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    // The base runs first, so a button's own handler has finished before the page turns. That
    // handler may have closed the window, as m_BtnClose does, hence the IsDestroying test before
    // the pages are touched.
    const int nResult = KGameWindow::WndProc(uMsg, uParam, nParam, nExtra);
    if (uMsg == WND_N_BUTTON_CLICK && !IsDestroying())
        OnPageBtnClick(reinterpret_cast<const KWndWindow*>(uParam));
    return nResult;
}

// Covers destruction that does not come through CloseWindow. After CloseWindow this is a second
// Release, so m_FunUsePad.Release has to tolerate being repeated.
void KUiTongManager::OnDestroy()
{
    m_FunUsePad.Release();
    KGameWindow::OnDestroy();
}

// An id of 0 means the player's own guild, or the recruiting list if there is none. The pages are
// set up and the data requested before the window is shown.
KUiTongManager* KUiTongManager::OpenWindow(uint32_t dwTongID, bool /*bUnused*/)
{
    KUiTongManager* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    dwTongID ? pSelf->UpdateOtherData(dwTongID) : pSelf->UpdateMeData();
    pSelf->BringToTop();
    pSelf->Show();
    return pSelf;
}

void KUiTongManager::CloseWindow(bool /*bUnused*/)
{
    KUiTongManager* pSelf = GetSelf();
    if (!pSelf)
        return;
    // The hover information may belong to something in this window, so it is cancelled before the
    // window goes.
    g_MouseOver.CancelMouseHoverInfo();
    pSelf->m_FunUsePad.Release();
    pSelf->Destroy();
}

// Goes by visibility, not existence: a window that exists but is hidden is opened, not closed.
void KUiTongManager::Toggle()
{
    if (GetIfVisible())
        CloseWindow(false);
    else
        OpenWindow(0, false);
}

void KUiTongManager::ShowOnlyInfoPage()
{
    for (int i = 1; i < kPages; ++i)
        Page(i)->Hide();
    m_GuildInfoPad.Show();
}

// The recruiting list of other guilds is for players without a guild, so its button shows exactly
// when the member buttons are hidden.
void KUiTongManager::ShowMemberButtons(bool bMember)
{
    for (KWndButton* pButton : {&m_BtnFunUse, &m_BtnRecruit, &m_BtnWorkshop, &m_BtnRightMgr, &m_BtnRecord})
        pButton->SetShown(bMember);
    m_BtnOtherRecruit.SetShown(!bMember);
}

// Translates a page into the index that ActivePage takes. A page that was not registered in
// Initialize matches nothing and leaves the active page alone.
void KUiTongManager::ActivatePage(KWndPage& page)
{
    for (int i = 0; i < GetPageNumber(); ++i)
        if (GetPageFromIndex(i) == &page)
            ActivePage(i);
}

void KUiTongManager::UpdateMeData()
{
    const uint32_t dwId = TongOwnId();
    if (dwId) {
        ShowOnlyInfoPage();
        ShowMemberButtons(true);
        // Its button has just been hidden for members, so a player who has joined a guild since is
        // moved to the info page.
        if (GetActivePage() == &m_OtherRecruitPad)
            ActivatePage(m_GuildInfoPad);
        // These two pages fetch their own data; the request below brings only the guild
        // information.
        if (GetActivePage() == &m_RecordPad)
            m_RecordPad.UpdateData();
        else if (GetActivePage() == &m_RecruitPad)
            m_RecruitPad.Refresh(0);
        // The answer comes back as GDCNI_TONG_INFO and fills the pages in TongInfoArrive.
        g_pCoreShell->TongOperation(GTOI_REQUEST_PLAYER_TONG, dwId, 0);
        return;
    }
    ShowMemberButtons(false);
    ActivatePage(m_OtherRecruitPad);
    m_OtherRecruitPad.UpdateData();
}

void KUiTongManager::UpdateOtherData(uint32_t dwTongID)
{
    const uint32_t dwOwn = TongOwnId();
    // Asking for the own guild by its id is the same as opening with 0. For a player without a
    // guild the own id is 0, which OpenWindow does not pass here.
    if (dwTongID == dwOwn)
        return UpdateMeData();
    ShowOnlyInfoPage();
    // The buttons follow the player's own membership, not the guild being viewed: a member of
    // guild 12 who looks at guild 30 keeps the member buttons.
    ShowMemberButtons(dwOwn != 0);
    ActivatePage(m_GuildInfoPad);
    if (g_pCoreShell)
        g_pCoreShell->TongOperation(GTOI_REQUEST_PLAYER_TONG, dwTongID, 0);
}

// Refreshes the active page only; with none active nothing happens. The rights page shares the
// refresh of m_FunUsePad, which also holds the member pages that OnRightMgr asks about.
void KUiTongManager::Refresh()
{
    const KWndPage* pActive = GetActivePage();
    if (pActive == &m_GuildInfoPad)
        m_GuildInfoPad.Refresh();
    else if (pActive == &m_FunUsePad || pActive == &m_RightMgrPad)
        m_FunUsePad.Refresh();
    else if (pActive == &m_RecordPad)
        m_RecordPad.UpdateData();
    else if (pActive == &m_OtherRecruitPad)
        m_OtherRecruitPad.UpdateData();
    else if (pActive == &m_RecruitPad)
        m_RecruitPad.Refresh(1);
    else if (pActive == &m_WorkshopPad)
        m_WorkshopPad.Refresh();
}

// Loads the member data that the rights page needs if m_FunUsePad has none yet. Once it has member
// pages, a click on the button sends no further request.
void KUiTongManager::OnRightMgr()
{
    const uint32_t dwId = TongOwnId();
    if (dwId == 0 || m_FunUsePad.HasMemberPages())
        return;
    g_pCoreShell->TongOperation(GTOI_REQUEST_PLAYER_TONG, dwId, 0);
    if (m_FunUsePad.IsMemberListShown()) {
        // The first page is requested. The record is a local, so its address is good only during
        // the call.
        VTongPageRequest request{0, 0};
        g_pCoreShell->TongOperation(GTOI_REQUEST_TONG_DATA, dwId, reinterpret_cast<intptr_t>(&request));
    }
}

// ---- What the core reports

void KUiTongManager::TongInfoArrive(const KTongInfo* pInfo)
{
    // The window may have been closed between the request and this answer; the data is then
    // dropped.
    KUiTongManager* pSelf = GetSelf();
    if (!pSelf || !pInfo)
        return;
    // A scheme without the picture keeps the button's own: an empty name would leave it blank.
    if (!pSelf->m_szEnterMapSprMe.empty())
        pSelf->m_BtnEnterMap.SetImage(pSelf->m_szEnterMapSprMe);
    pSelf->m_GuildInfoPad.TongInfoArrive(pInfo);
    pSelf->m_FunUsePad.TongInfoArrive(*pInfo);
}

// Feeds only the info page. m_FunUsePad is left out, so it keeps the data of the player's own
// guild while another is viewed.
void KUiTongManager::TongInfoArriveOth(const VTHeadInfoWithMem* pInfo)
{
    KUiTongManager* pSelf = GetSelf();
    if (!pSelf || !pInfo)
        return;
    if (!pSelf->m_szEnterMapSprOth.empty())
        pSelf->m_BtnEnterMap.SetImage(pSelf->m_szEnterMapSprOth);
    pSelf->m_GuildInfoPad.TongInfoArriveOth(pInfo);
}

void KUiTongManager::NewDataArrive(const VTongMemInfo* pInfo)
{
    if (KUiTongManager* pSelf = GetSelf(); pSelf && pInfo)
        pSelf->m_FunUsePad.NewDataArrive(*pInfo);
}

// bMemList is handed on unchanged; the page decides which list the data belongs to.
void KUiTongManager::UnionListArrive(const VTongUnionMemInfo* pInfo, int bMemList)
{
    if (KUiTongManager* pSelf = GetSelf(); pSelf && pInfo)
        pSelf->m_FunUsePad.UnionListArrive(*pInfo, bMemList);
}

void KUiTongManager::TongListArrive(const VTongListInfo* pInfo)
{
    if (KUiTongManager* pSelf = GetSelf(); pSelf && pInfo)
        pSelf->m_FunUsePad.TongListArrive(*pInfo);
}

// nData names the action that was answered and decides who hears of it. The first group goes to
// both m_FunUsePad and the info page, the second to m_FunUsePad alone, and an unlisted action is
// ignored.
void KUiTongManager::ResponseResult(const KUiGameObjectWithName* pResult, int /*nUnused*/)
{
    KUiTongManager* pSelf = GetSelf();
    if (!pSelf || !pResult)
        return;
    switch (pResult->nData) {
    case TONG_ACTION_DEMISE:
    case TONG_ACTION_KICK:
    case TONG_ACTION_DISTRIBRIGHT:
    case TONG_ACTION_CHANGECAMP:
    case TONG_ACTION_STOREMONEY:
    case TONG_ACTION_WITHDRMONEY:
    case TONG_ACTION_STOREOFFER:
    case TONG_ACTION_STOREBFUND:
    case TONG_ACTION_CREATE_UNION:
    case TONG_ACTION_ACCEPT_UNION:
    case TONG_ACTION_LEAVE_UNION:
        pSelf->m_FunUsePad.ResponseResult(*pResult);
        pSelf->m_GuildInfoPad.ResponseResult(*pResult);
        break;
    case TONG_ACTION_ASSIGN:
    case TONG_ACTION_RECRUIT:
    case TONG_ACTION_SET_TITLE:
    case TONG_ACTION_SETALL_TITLE:
    case TONG_ACTION_FORCE_RETIRE:
    case TONG_ACTION_GETUNI_INFO_FAIL:
    case TONG_ACTION_JOIN_UNION: pSelf->m_FunUsePad.ResponseResult(*pResult); break;
    case TONG_ACTION_LEAVE: pSelf->OnLeave(*pResult); break;
    default: break;
    }
}

// The pages are told first, while the window still exists, and are left in the state of a player
// without a guild. CloseWindow destroys the window, so it has to come last.
void KUiTongManager::OnLeave(const KUiGameObjectWithName& result)
{
    m_FunUsePad.ResponseResult(result);
    m_GuildInfoPad.ResponseResult(result);
    m_RecordPad.ResponseResult(result);
    m_RecruitPad.BeLeave();
    ShowMemberButtons(false);
    ActivatePage(m_OtherRecruitPad);
    CloseWindow(false);
}

void KUiTongManager::GetRecResult(const void* pData, intptr_t nSize)
{
    KUiTongManager* pSelf = GetSelf();
    // Without a window the message is not even decoded. A message that cannot be read also gives
    // an empty result and ends here, so no page sees half a list.
    const auto list = pSelf ? ReadTongRecordList(TongMessageBytes(pData, nSize)) : std::nullopt;
    if (!list)
        return;
    // Both lists arrive in the same message format: kind 4 belongs to the recruit page, any other
    // kind to the record page.
    if (list->btKind == 4)
        pSelf->m_RecruitPad.GetJoinMemResult(*list);
    else
        pSelf->m_RecordPad.GetRecResult(*list);
}

// A message that ReadTongWeekGoal rejects is dropped, and the page keeps what it shows.
// RecruitListArrive and WorkShopHeadArrive work the same way.
void KUiTongManager::WeekGoalInfoArrive(const void* pData, intptr_t nSize)
{
    if (KUiTongManager* pSelf = GetSelf())
        if (const auto goal = ReadTongWeekGoal(TongMessageBytes(pData, nSize)))
            pSelf->m_RecordPad.WeekGoalInfoArrive(*goal);
}

void KUiTongManager::RecruitListArrive(const void* pData, intptr_t nSize)
{
    if (KUiTongManager* pSelf = GetSelf())
        if (const auto boards = ReadTongBoards(TongMessageBytes(pData, nSize)))
            pSelf->m_OtherRecruitPad.RecruitListArrive(*boards);
}

// Hands over the undecoded bytes, so reading and checking them is up to the page;
// OneWorkShopArrive does likewise.
void KUiTongManager::FoundMemberResult(const void* pData, intptr_t nSize)
{
    if (KUiTongManager* pSelf = GetSelf())
        pSelf->m_FunUsePad.FoundMemberResult(TongMessageBytes(pData, nSize));
}

void KUiTongManager::WorkShopHeadArrive(const void* pData, intptr_t nSize)
{
    if (KUiTongManager* pSelf = GetSelf())
        if (const auto head = ReadTongWorkshopHead(TongMessageBytes(pData, nSize)))
            pSelf->m_WorkshopPad.WorkShopHeadArrive(*head);
}

void KUiTongManager::OneWorkShopArrive(const void* pData, intptr_t nSize)
{
    if (KUiTongManager* pSelf = GetSelf())
        pSelf->m_WorkshopPad.OneWorkShopArrive(TongMessageBytes(pData, nSize));
}

// Returns true for each id listed, even if the data was dropped because no window exists, and
// false for ids that are not handled here. The meaning of uParam and nParam depends on the id: a
// record pointer, or for raw messages a pointer and a size.
bool KUiTongManager::OnCoreNotify(unsigned uDataId, uintptr_t uParam, intptr_t nParam)
{
    switch (uDataId) {
    case GDCNI_TONG_INFO:
        // One id serves both answers: the own guild comes in uParam, and if that is 0 the record
        // of another guild is in nParam.
        uParam ? TongInfoArrive(Record<KTongInfo>(uParam))
               : TongInfoArriveOth(Record<VTHeadInfoWithMem>(static_cast<uintptr_t>(nParam)));
        return true;
    case GDCNI_TONG_MEMBER_LIST: NewDataArrive(Record<VTongMemInfo>(uParam)); return true;
    case GDCNI_TONG_UNION_LIST:
        UnionListArrive(Record<VTongUnionMemInfo>(uParam), static_cast<int>(nParam));
        return true;
    case GDCNI_TONG_ACTION_RESULT: ResponseResult(Record<KUiGameObjectWithName>(uParam)); return true;
    // Opens a dialog of its own and does not need the guild window.
    case GDCNI_OPEN_TONG_CREATE_SHEET: KUiTongCreateSheet::OpenWindow(); return true;
    case GDCNI_TONG_RECORD_LIST: GetRecResult(Record<void>(uParam), nParam); return true;
    case GDCNI_TONG_WEEKGOAL_INFO: WeekGoalInfoArrive(Record<void>(uParam), nParam); return true;
    case GDCNI_TONG_RECRUITLIST_INFO: RecruitListArrive(Record<void>(uParam), nParam); return true;
    case GDCNI_TONG_FINDMEM_RET: FoundMemberResult(Record<void>(uParam), nParam); return true;
    case GDCNI_TONG_TONGLISTARR: TongListArrive(Record<VTongListInfo>(uParam)); return true;
    case GDCNI_TONG_WORKSHOPHEAD: WorkShopHeadArrive(Record<void>(uParam), nParam); return true;
    case GDCNI_TONG_ONEWORKSHOP: OneWorkShopArrive(Record<void>(uParam), nParam); return true;
    default: return false;
    }
}

// ---- The bridge

void KUiTongManager::ClickFunUse_BtnPrevPage()
{
    // Like the other bridge functions, this does nothing when the window does not exist, so
    // callers need not test for it.
    if (KUiTongManager* pSelf = GetSelf())
        pSelf->m_FunUsePad.ClickFunUse_BtnPrevPage();
}

void KUiTongManager::ClickFunUse_BtnNextPage()
{
    if (KUiTongManager* pSelf = GetSelf())
        pSelf->m_FunUsePad.ClickFunUse_BtnNextPage();
}

void KUiTongManager::ClickFunUse_BtnJump(int nPage)
{
    if (KUiTongManager* pSelf = GetSelf())
        pSelf->m_FunUsePad.ClickFunUse_BtnJump(nPage);
}

void KUiTongManager::ClickFunUse_BtnOnlinePriority()
{
    if (KUiTongManager* pSelf = GetSelf())
        pSelf->m_FunUsePad.ClickFunUse_BtnOnlinePriority();
}

void KUiTongManager::ClickFunUse_BtnMemberSortMenu()
{
    if (KUiTongManager* pSelf = GetSelf())
        pSelf->m_FunUsePad.ClickFunUse_BtnMemberSortMenu();
}

// Null when there is no window, so the result has to be tested before use.
const KPilgarlicItem* KUiTongManager::GetFunUseMemNode(int nIndex, int bFound)
{
    KUiTongManager* pSelf = GetSelf();
    return pSelf ? pSelf->m_FunUsePad.GetFunUseMemNode(nIndex, bFound != 0) : nullptr;
}

int KUiTongManager::GetFunUseMemCurPage()
{
    KUiTongManager* pSelf = GetSelf();
    // 0 also stands for a missing window, so the result does not show whether one exists.
    return pSelf ? pSelf->m_FunUsePad.GetCurPage() : 0;
}

// From here to Sync2Right_BtnOnlinePriority the calls go to the rights page, which is filled from
// outside through them.
void KUiTongManager::ClearRightList(uint8_t btPage)
{
    if (KUiTongManager* pSelf = GetSelf())
        pSelf->m_RightMgrPad.ClearRightList(btPage);
}

bool KUiTongManager::IsRightFoundShow()
{
    KUiTongManager* pSelf = GetSelf();
    // A missing window counts as not shown.
    return pSelf && pSelf->m_RightMgrPad.IsRightFoundShow();
}

void KUiTongManager::ShowHideRightFound(bool bShow)
{
    if (KUiTongManager* pSelf = GetSelf())
        pSelf->m_RightMgrPad.ShowHideRightFound(bShow);
}

void KUiTongManager::AddRightMsg(std::string_view text, int nNumber, bool bOffline, bool bToFound)
{
    if (KUiTongManager* pSelf = GetSelf())
        pSelf->m_RightMgrPad.AddRightMsg(text, nNumber, bOffline, bToFound);
}

void KUiTongManager::Sync2Right_BtnOnlinePriority(int nCheck)
{
    if (KUiTongManager* pSelf = GetSelf())
        pSelf->m_RightMgrPad.Sync2Right_BtnOnlinePriority(nCheck);
}

// KUiTongChangeCamp::OnDone comes in here with bRequest set and the chosen camp.
void KUiTongManager::ActionChangeCamp(bool bRequest, uint8_t btCamp)
{
    if (KUiTongManager* pSelf = GetSelf())
        pSelf->m_FunUsePad.ActionChangeCamp(bRequest, btCamp);
}

/*
 * Runs the auto-play window: its six tabbed pages, the start box, the hand-over to offline
 * training and the newcomer guide. The start box holds the new state before the handler runs, so a
 * click and a scripted toggle end in the same OnStartClicked, which starts or stops accordingly.
 * Static entry points reach the pages through the single instance m_pSelf. Hiding the window keeps
 * that instance and its work going, while destroying it takes the editors along first.
 */
#include "ui/autoplay/KUiAutoPlay.h"

#include "base/text/FixedField.h"
#include "ui/autoplay/AutoPlaySupport.h"
#include "ui/autoplay/AutoTexts.h"
#include "ui/autoplay/UiAutoCoord.h"
#include "ui/autoplay/UiAutoDTask.h"
#include "ui/autoplay/UiAutoSeries.h"
#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/login/KUiAutoTrainOff.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiSound.h"

using namespace autoplay;

namespace {

// Passed along with the message box and compared in the result handler, so that results of other
// boxes opened for this window are ignored.
constexpr uintptr_t kRestoreQuestion = 10001;
constexpr int kStartNotice = 1409;
constexpr int kStopNotice = 1410;
constexpr int kNoNotice = 0;
// Boxes 0 to 6 of the errand editor stand for one place each; the box after them stands for all
// places from kCityPlaces up.
constexpr int kLastSinglePlace = 6;
constexpr int kCityPlaces = 7;

} // namespace

KUiAutoPlay::KUiAutoPlay() : KGameWindow({.file = kSchemeFile})
{
    LoadAutoTables();
    AddControl(m_RecoverPad, "PerPage_RecoverPad");
    AddControl(m_PickPad, "PerPage_Pick");
    AddControl(m_FightPad, "PerPage_Fighting");
    AddControl(m_MovePad, "PerPage_Move");
    AddControl(m_HomePad, "PerPage_Home");
    AddControl(m_OtherPad, "PerPage_Other");
    AddControl(m_RecoverBtn, "RecoverBtn");
    AddControl(m_PickUpBtn, "PickUpBtn");
    AddControl(m_FightingBtn, "FightBtn");
    AddControl(m_MoveBtn, "MoveBtn");
    AddControl(m_HomeBtn, "HomeBtn");
    AddControl(m_OtherBtn, "OtherBtn");
    AddButton(m_Close, "CloseBtn", [this] { OnClose(); });
    AddButton(m_StartBtn, "StartBtn", [this] { OnStartClicked(kNoNotice, kNoNotice); });
    AddControl(m_TrainOff, "SaveConfig");
    AddButton(m_RestoreSettingsBtn, "RestoreSettingsBtn", [this] {
        UIMessageBox(AutoStr("RestoreAsk"), this, AutoStr("RestoreYes"), AutoStr("RestoreNo"), kRestoreQuestion);
    });
    On(WND_N_DIALOG_RESULT, [this](uintptr_t uParam, intptr_t nParam, int) {
        // Only result 0 restores the defaults; any other result leaves the settings as they are.
        if (uParam == kRestoreQuestion && nParam == 0)
            RestoreDefaultSettings();
    });
}

void KUiAutoPlay::OnSchemeLoaded(const KIniFile&)
{
    LoadAutoTables();
}

void KUiAutoPlay::Initialize()
{
    // The order fixes the page indexes, 0 for recovery to 5 for the other page. OpenWindow and the
    // guide select pages by these numbers, so a new order must be carried over there.
    const std::array<std::pair<KWndPage*, KWndButton*>, kPages> tabs = {{{&m_RecoverPad, &m_RecoverBtn},
                                                                         {&m_PickPad, &m_PickUpBtn},
                                                                         {&m_FightPad, &m_FightingBtn},
                                                                         {&m_MovePad, &m_MoveBtn},
                                                                         {&m_HomePad, &m_HomeBtn},
                                                                         {&m_OtherPad, &m_OtherBtn}}};
    for (const auto& [pPage, pButton] : tabs)
        AddPage(pPage, pButton);
    m_sDTInfo = {};
    // It works while hidden.
    m_bBreathe = true;
}

KUiAutoPlay* KUiAutoPlay::OpenWindow(bool bHide)
{
    // Must be read before Create, after which an instance exists either way. Only a new window
    // gets its first page selected; a reopened one keeps the page it had.
    const bool bNew = !m_pSelf;
    KUiAutoPlay* pSelf = Create();
    if (!pSelf)
        return nullptr;
    if (bNew) {
        pSelf->ActivePage(0, true);
        pSelf->m_RecoverBtn.CheckButton(true);
    }
    // This path plays no sound, and it also hides a window that was visible.
    if (bHide) {
        pSelf->Hide();
        return pSelf;
    }
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->BringToTop();
    pSelf->Show();
    return pSelf;
}

void KUiAutoPlay::HideEditors()
{
    UiAutoSeries::CloseWindow(false);
    UiAutoDTask::CloseWindow(false);
}

// With bDestroy false the instance survives, hidden, and the run is not stopped. Unlike OnClose,
// this does not save the private settings.
void KUiAutoPlay::CloseWindow(bool bDestroy)
{
    if (!m_pSelf)
        return;
    if (bDestroy) {
        // The editors go first, while the window they belong to still exists.
        UiAutoCoord::CloseWindow(true);
        UiAutoSeries::CloseWindow(true);
        UiAutoDTask::CloseWindow(true);
        m_pSelf->Destroy();
        return;
    }
    m_pSelf->HideEditors();
    m_pSelf->Hide();
}

void KUiAutoPlay::OnClose()
{
    // Saved while the window is still shown, before the editors and the window are hidden.
    g_UiBase.SavePrivateConfig();
    HideEditors();
    Hide();
}

void KUiAutoPlay::OnTrainOff()
{
    HideEditors();
    Hide();
    KUiAutoTrainOff::OpenWindow(false);
}

// Sees button clicks before the base class passes them on. The guide is advanced first, because
// the offline-training click hides this window. That button was added without a handler of its
// own, so it is recognised here by its address.
int KUiAutoPlay::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    if (uMsg == WND_N_BUTTON_CLICK) {
        AdvanceGuide(FromParam<const KWndWindow>(uParam));
        if (FromParam<const KWndWindow>(uParam) == &m_TrainOff) {
            OnTrainOff();
            // Opening the offline-training window may have led to this one being destroyed; the
            // base class must not go on working with it then.
            if (IsDestroying())
                return 1;
        }
    }
    return KGameWindow::WndProc(uMsg, uParam, nParam, nExtra);
}

// ---- Starting and stopping

void KUiAutoPlay::OnStartClicked(int nStartNotice, int nStopNotice)
{
    // The check box has toggled itself: this only acts on its new state.
    if (m_StartBtn.IsButtonChecked()) {
        if (nStartNotice)
            g_pCoreShell->OperationRequest(GOI_MSG2PLAYER, 0, nStartNotice);
        OnStart();
    } else {
        if (nStopNotice)
            g_pCoreShell->OperationRequest(GOI_MSG2PLAYER, 0, nStopNotice);
        OnStop();
    }
}

// OnStartClicked acts on the state after a click, so a caller without a click has to flip the box
// first. A running auto-play is therefore stopped by this call.
void KUiAutoPlay::Toggle(int nStartNotice, int nStopNotice)
{
    m_StartBtn.CheckButton(!m_StartBtn.IsButtonChecked());
    OnStartClicked(nStartNotice, nStopNotice);
}

// Drops what the last run left of its errand: the task, the loaded points and the map they belong
// to. The points and their map id are cleared together, so that no map id stands for an empty
// list.
void KUiAutoPlay::ResetRunner()
{
    m_bDTStop = false;
    InitBeginDTTask(0, 0, 0);
    m_nDPosCount = 0;
    m_nDLoadedMapId = 0;
    m_nDCurMoveSel = -1;
    m_pDTPos.clear();
    m_nNextTimeCheckViewShop = 0;
}

void KUiAutoPlay::OnStart()
{
    m_FightPad.EnableAuraState();
    ResetRunner();
    // Locked during a run, as the places are copied below; OnStop unlocks it.
    m_OtherPad.m_DTSettingBtn.Enable(false);
    // Collects the ticked places in ascending order. With boxes 0, 3 and 7 ticked the list is 0,
    // 3, 7, 8 and so on up to kPlaces - 1. It can reach kPlaces entries, so m_nPlace2Go needs at
    // least that many. Without an editor instance the list is left alone.
    if (const UiAutoDTask* pTask = UiAutoDTask::GetSelf()) {
        m_nGoPlaceCount = 0;
        for (int i = 0; i <= kLastSinglePlace; ++i) {
            if (pTask->m_DGoPlaceCK[i].IsButtonChecked())
                m_nPlace2Go[m_nGoPlaceCount++] = i;
        }
        if (pTask->m_DGoPlaceCK[kLastSinglePlace + 1].IsButtonChecked()) {
            for (int i = kCityPlaces; i < kPlaces; ++i)
                m_nPlace2Go[m_nGoPlaceCount++] = i;
        }
    }
}

void KUiAutoPlay::OnStop()
{
    // Fighting and moving are stopped by separate requests; one does not cover the other.
    Step(AUTO_STOP, AUTO_STOP_FIGHT);
    Step(AUTO_STOP, AUTO_STOP_MOVE);
    // Both positions go back to the start, so the next run begins with the first route point and
    // the first step of going home.
    m_MovePad.m_CurCoordSel = 0;
    m_HomePad.m_StepNo = 0;
    m_OtherPad.m_DTSettingBtn.Enable(true);
}

// Toggles in spite of its name: called during a run, it stops it. No notice is sent, unlike
// ClickActiveBtn.
void KUiAutoPlay::StartAuto()
{
    if (m_pSelf)
        m_pSelf->Toggle(kNoNotice, kNoNotice);
}

void KUiAutoPlay::ClickActiveBtn()
{
    if (m_pSelf)
        m_pSelf->Toggle(kStartNotice, kStopNotice);
}

namespace {

// Makes sure there is an instance, since the calls that follow do nothing without one. A visible
// window is left on screen, and one that exists but is hidden stays hidden.
void MakeHidden()
{
    if (!KUiAutoPlay::GetIfVisible())
        KUiAutoPlay::OpenWindow(true);
}

} // namespace

void KUiAutoPlay::ActiveAutoByScript()
{
    MakeHidden();
    ClickActiveBtn();
}

void KUiAutoPlay::AutoFightMonsterByScript()
{
    MakeHidden();
    AutoFightMonster();
}

void KUiAutoPlay::AutoFightPlayerByScript()
{
    MakeHidden();
    AutoFightPlayer();
}

// ---- Entry points

void KUiAutoPlay::AutoFightMonster()
{
    if (m_pSelf)
        m_pSelf->m_FightPad.AutoFightMonster();
}

void KUiAutoPlay::AutoFightPlayer()
{
    if (m_pSelf)
        m_pSelf->m_FightPad.AutoFightPlayer();
}

void KUiAutoPlay::SetUpLifeDefault(unsigned char bLife)
{
    if (m_pSelf)
        m_pSelf->m_RecoverPad.SetUpLifeDefault(bLife);
}

void KUiAutoPlay::InsertTalkText(std::string_view text)
{
    // The talk text is not touched while auto-play runs.
    if (m_pSelf && !IsRunning())
        m_pSelf->m_RecoverPad.InsertTalkText(text);
}

int KUiAutoPlay::AddTeamInviteList(int nIndex, std::string_view name)
{
    // m_pSelf is used without a check of its own, so this relies on IsRunning being false when
    // there is no window.
    return IsRunning() ? m_pSelf->m_OtherPad.AddTeamInviteList(nIndex, name) : 0;
}

int KUiAutoPlay::GetCurCoordX()
{
    return m_pSelf ? m_pSelf->m_MovePad.GetCurCoordX() : 0;
}

int KUiAutoPlay::GetCurCoordY()
{
    return m_pSelf ? m_pSelf->m_MovePad.GetCurCoordY() : 0;
}

// The buffer must hold 32 bytes; the span is built from a bare pointer and cannot check that.
// Without a window the buffer is left unchanged.
void KUiAutoPlay::GetFollowName(char* szName)
{
    if (m_pSelf && szName)
        SetField(std::span(szName, 32), m_pSelf->m_MovePad.GetFollowName());
}

bool KUiAutoPlay::IsSpace()
{
    return m_pSelf && m_pSelf->m_FightPad.IsSpace();
}

int KUiAutoPlay::SendSortRules(unsigned uStep)
{
    // The record lives on this stack frame and goes to the core by address, so the pointer is good
    // only until the call returns.
    const KAutoSortRules rules = m_PickPad.SortRules(static_cast<uint32_t>(m_nDTSaveID));
    return static_cast<int>(StepWith(uStep, &rules));
}

int KUiAutoPlay::SellItem()
{
    return m_pSelf ? m_pSelf->SendSortRules(AUTO_SELL_UNWANTED) : 0;
}

int KUiAutoPlay::SaveItem()
{
    return m_pSelf ? m_pSelf->SendSortRules(AUTO_STORE_WANTED) : 0;
}

void KUiAutoPlay::UpdateCoorMove(std::span<const VAuto_Coord> route)
{
    if (m_pSelf)
        m_pSelf->m_MovePad.LoadCoordList(route);
}

// Moves on to the next target of either the move page or the errand. The move page has precedence,
// but only on the map its settings belong to: with a route for map 5 and the player on map 6, the
// errand's next point is taken.
void KUiAutoPlay::NextCoordSelect()
{
    if (!m_pSelf)
        return;
    UiMove& move = m_pSelf->m_MovePad;
    const bool bOnMap = move.m_nMoveMapId == CurrentMap();
    // A route counts only if it has points, its box is ticked and the selected point has a nonzero
    // x. The clamp keeps the lookup inside the list whatever the selection holds.
    const bool bRoute = move.m_CoordCount >= 1 && move.m_MoveChecker.IsButtonChecked() &&
                        move.m_sCoordList[std::clamp<int>(move.m_CurCoordSel, 0, UiMove::kMaxCoords - 1)].nX != 0;
    const bool bAround = move.m_nAroundX >= 1 && move.m_AroundChecker.IsButtonChecked();
    if (bOnMap && (bRoute || bAround))
        move.NextCoordSelect();
    else
        m_pSelf->NextDTSelMoveMapPos();
}

void KUiAutoPlay::ResetAutoHome()
{
    if (m_pSelf)
        m_pSelf->m_HomePad.m_StepNo = 0;
}

void KUiAutoPlay::SyncAutoTrainOffline()
{
    // A window that exists but is hidden is brought up as well, with its sound, before the
    // settings are sent.
    if (!GetIfVisible())
        OpenWindow(false);
    SyncSetting();
}

// ---- The newcomer guide

void KUiAutoPlay::AdvanceGuide(const KWndWindow* pClicked)
{
    const KHelpTut guide = KHelpTut::Visible();
    if (!guide)
        return;
    struct Advance {
        int nStep;
        const KWndWindow* pButton;
        int nNext;
    };
    // A click counts only when it hits the button that the current step waits for. At step 22 the
    // pick-up tab leads to 23, while the move tab changes nothing. Step 26 jumps to 29, and 29 has
    // no row, so no click handled here leaves it.
    const std::array<Advance, 6> advances = {{{22, &m_PickUpBtn, 23},
                                              {23, &m_FightingBtn, 24},
                                              {24, &m_MoveBtn, 25},
                                              {25, &m_HomeBtn, 26},
                                              {26, &m_OtherBtn, 29},
                                              {30, &m_TrainOff, 41}}};
    for (const Advance& advance : advances) {
        if (guide->GetTaskSteep() == advance.nStep && pClicked == advance.pButton) {
            guide->NextSteepInfo(advance.nNext, 0);
            return;
        }
    }
}

void KUiAutoPlay::RefreshHelpAutoTutorialPenetration()
{
    const KHelpTut guide = KHelpTut::Visible();
    if (!guide || !IsVisible())
        return;
    // Both arrays must keep the order of Initialize, because the index found below is also given
    // to ActivePage.
    const std::array<KWndPage*, kPages> pages = {&m_RecoverPad, &m_PickPad, &m_FightPad,
                                                 &m_MovePad,    &m_HomePad, &m_OtherPad};
    const std::array<KWndButton*, kPages> tabs = {&m_RecoverBtn, &m_PickUpBtn, &m_FightingBtn,
                                                  &m_MoveBtn,    &m_HomeBtn,   &m_OtherBtn};
    const int nStep = guide->GetTaskSteep();
    if (nStep >= 22 && nStep <= 26) {
        // The step shows one page and points at the tab after it, the one AdvanceGuide waits for:
        // step 24 shows page 2, fighting, and highlights tab 3, moving. Step 26 gives 4, so
        // tabs[5] is the highest index used.
        const int nTab = nStep - 22;
        // Checked first, so that a repeated refresh does not select the same page again.
        if (m_nAcitvePage != nTab)
            ActivePage(nTab);
        guide->SetupAutoTutorialTwoRectHoles(pages[nTab], tabs[nTab + 1]);
    } else if (nStep == 27 || nStep == 28) {
        // These two steps have no display of their own; a guide found there is sent on to 29.
        guide->NextSteepInfo(29, 0);
    } else if (nStep == 29) {
        constexpr int kGapBelow = 24;
        // The highlighted controls sit on page 5, so it has to be the active one before the guide
        // marks them.
        if (m_nAcitvePage != 5)
            ActivePage(5);
        guide->SetupAutoOtherDtTutorial(&m_OtherPad.m_DTChecker, &m_OtherPad.m_DTSettingBtn, this, kGapBelow);
    } else if (nStep == 30) {
        guide->SetupTutorialSpotlightRect(&m_TrainOff, true, &m_TrainOff, 0, &m_TrainOff);
    }
}

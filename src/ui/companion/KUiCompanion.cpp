/*
 * Runs the companion window: tabs, action buttons, equipment boxes and the messages that feed
 * them. OnSync passes incoming messages to the Cp functions, which keep the companion data in
 * shared s_ variables that outlive the window, and then refreshes the controls through
 * UpdateButtons. User actions go the other way: they check ReadyWithSelection or the same
 * conditions, then send a request with CpSend and leave the companion data alone. Rename and
 * delete wait for a dialog, so they remember the companion's uid and look it up again when WndProc
 * delivers the answer.
 */
#include "ui/companion/KUiCompanion.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "base/time/ImageClock.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/companion/KUiCompanionCreate.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/market/CtLayout.h"
#include "ui/shell/UiSound.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/window/KUiDraggedObject.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr std::string_view kScheme = "Companion.ini";
constexpr int kItemGenre = 5;
constexpr int kEquipContainer = 23;
constexpr int kBoxSize = 37;
constexpr int kControlZ = 10;
constexpr int kCloseBarH = 38;
// These two ids come back as uParam of WND_N_DIALOG_RESULT and tell the rename answer from the
// delete answer.
constexpr uintptr_t kRenameParam = 1;
constexpr uintptr_t kDeleteParam = 2;

std::string_view TabBackground(int nTab)
{
    static constexpr std::array<std::string_view, 3> kBg{R"(\spr\Ui3\Companion\bg_nhanvat.spr)",
                                                         R"(\spr\Ui3\Companion\bg_kynang.spr)",
                                                         R"(\spr\Ui3\Companion\bg_ai.spr)"};
    // An index out of range falls back to the first tab, as in SelectTab.
    return kBg[static_cast<size_t>(nTab >= 0 && nTab < 3 ? nTab : 0)];
}

/// The list's top: never past the last five companions.
int ClampListTop(int nTop)
{
    // Eight companions allow tops 0 to 3. With five or fewer, the inner max keeps the upper bound
    // at 0; a negative one would break clamp's precondition.
    return std::clamp(nTop, 0, std::max(0, s_nCpCount - 5));
}

} // namespace

// Scales the window to fit the screen and centres it. It needs the window's size, so it does
// nothing while that is below 1 in either direction.
void CpPlaceWindow(KWndWindow* pWnd)
{
    if (!pWnd)
        return;
    // Stopped first, so that a running action cannot go on changing the place or scale set below.
    pWnd->StopAllActions();
    const tagSIZE size = pWnd->GetSize();
    if (size.cx < 1 || size.cy < 1)
        return;
    const host::Size screen = Wnd_GetVisibleSize();
    // The tighter direction decides, with 16 units kept free across and 8 down. The scale stops at
    // 0.5, so on a very small screen the window can be larger than the screen.
    const float scale = std::max(0.5f, std::min((screen.width - 16) / static_cast<float>(KUiCompanion::kDesignW),
                                                (screen.height - 8) / static_cast<float>(KUiCompanion::kDesignH)));
    pWnd->SetAnchor({0, 0});
    pWnd->SetScale(scale);
    if (auto* pAnimate = dynamic_cast<KWndShowAnimate*>(pWnd)) {
        pAnimate->m_nCurrentSpeed = 0;
        pAnimate->m_AppearRange = pAnimate->m_DisappearRange = {};
    }
    // Centres the scaled size: screen width 1000, window width 800 and scale 0.5 give x 300.
    const int x = static_cast<int>((screen.width - scale * static_cast<float>(size.cx)) / 2);
    const int y = static_cast<int>((screen.height - scale * static_cast<float>(size.cy)) / 2);
    pWnd->SetPosition(x, y);
    // The fixed position must agree with the place just set.
    if (auto* pMoving = dynamic_cast<KWndMovingImage*>(pWnd))
        pMoving->m_oFixPos = {x, y};
}

KUiCompanion::KUiCompanion() : KGameWindow({.file = kScheme, .layer = WL_TOPMOST})
{
    // The index is captured by value, because the handler runs long after the loop variable is
    // gone.
    for (int i = 0; i < 3; ++i)
        AddButton(m_TabBtn[static_cast<size_t>(i)], fmt::format("Tab{}", i), [this, i] { SelectTab(i); });
    // The button's index is the case number in OnAction, so the two must stay in step.
    for (int i = 0; i < 7; ++i)
        AddButton(m_Btn[static_cast<size_t>(i)], fmt::format("Btn{}", i), [this, i] { OnAction(i); });
    AddButton(m_BtnClose, "BtnClose", [] { CloseWindow(false); });
    AddButton(m_BtnStar, "BtnStar", [this] { OnStarUp(); });
    for (KWndObjectBox& box : m_EqBox)
        AddChild(&box);
}

// Creates the window if needed and shows it without sending a request. OnSync uses it for the open
// command, so that an open message is not answered with another open request. Gives null when the
// window cannot be created.
KUiCompanion* KUiCompanion::Present()
{
    KUiCompanion* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->BringToTop();
    pSelf->Show();
    pSelf->SetStyle(WND_S_MOVEABLE, false);
    // Placed after Show, so that the position and animation values set here are the last ones
    // written.
    CpPlaceWindow(pSelf);
    pSelf->UpdateButtons();
    return pSelf;
}

KUiCompanion* KUiCompanion::OpenWindow()
{
    KUiCompanion* pSelf = Present();
    // The request goes out even if no window could be made; the caller then gets null.
    if (g_pCoreShell) {
        CPN_UI_C2S request{};
        request.byAct = cpn_ui_act_open;
        // An index outside the list falls back to 0. With an empty list the request carries index
        // 0 and uid 0.
        const int nIndex = s_nCpSel >= 0 && s_nCpSel < s_nCpCount ? s_nCpSel : 0;
        request.byIdx = static_cast<uint8_t>(nIndex);
        request.dwUid = s_nCpCount > 0 ? s_Cp[static_cast<size_t>(nIndex)].Brief.dwUid : 0;
        CpSend(request);
        const uint32_t uNow = IR_GetCurrentTime();
        // The open request counts as a list request, and below also as a detail request for the
        // chosen companion, if there is one.
        s_dwCpListTick = uNow;
        if (s_nCpCount > 0) {
            s_dwCpDetReqUid = request.dwUid;
            s_dwCpDetReqTick = uNow;
        }
    }
    return pSelf;
}

// Also works without a window. The order matters: the boxes let go of their items before
// CpReleaseEquip releases them, and the window is hidden or destroyed last.
void KUiCompanion::CloseWindow(bool bDestroy)
{
    KUiCompanionCreate::CloseWindow(bDestroy);
    if (KUiCompanion* pSelf = m_pSelf) {
        // The popup menu is shared, so it is cancelled only when this window opened it.
        if (KPopupMenu::GetCaller() == pSelf)
            KPopupMenu::Cancel();
        for (KWndObjectBox& box : pSelf->m_EqBox)
            box.Clear();
    }
    // The display items are the core's: they go whether or not the window was ever made.
    CpReleaseEquip();
    if (bDestroy) {
        // The end of the game: the next character must not see, or act on, this one's companions.
        CpResetCache();
        // With uid 0, RefreshEquip shows no equipment until new data names an owner.
        s_dwCpEqUid = 0;
    }
    if (KUiCompanion* pSelf = m_pSelf)
        bDestroy ? pSelf->Destroy() : pSelf->Hide();
}

void KUiCompanion::LoadScheme(std::string_view folder)
{
    KUiCompanionCreate::LoadScheme(folder);
    KGameWindow::LoadScheme(folder);
}

void KUiCompanion::Initialize()
{
    for (int nPart = 0; nPart < kCpParts; ++nPart) {
        KWndObjectBox& box = m_EqBox[static_cast<size_t>(nPart)];
        box.SetObjectGenre(kItemGenre);
        box.SetContainerId(kEquipContainer);
        // The box does not move items itself; drags arrive as WND_N_OBJECT_MOVE and become
        // requests in OnObjectMove.
        box.EnablePickPut(false);
        box.m_bFitImageToBox = true;
        const KCpPoint slot = CpSlotPos(nPart);
        box.SetSize(kBoxSize, kBoxSize);
        box.SetPosition(slot.x + 2, slot.y + 2, true);
        box.SetZOrder(kControlZ);
        box.EnsureTouchListener();
        box.Clear();
        box.Hide();
    }
    SetStyle(WND_S_VISIBLE, false);
    // The canvas root sits at z 1, below the controls at kControlZ, so painted content does not
    // cover buttons or boxes.
    m_Canvas.Attach(this, 1);
    InstallTouch();
    // A list may have arrived before the window existed; this brings the window in line with the
    // stored selection.
    Select(s_nCpSel);
}

// Puts the controls back in place after the scheme is read, and keeps the current tab.
void KUiCompanion::OnSchemeLoaded(const KIniFile&)
{
    SetStyle(WND_S_MOVEABLE, false);
    for (KWndButton& button : m_TabBtn) {
        CtReflow(&button);
        button.SetZOrder(kControlZ);
    }
    for (KWndButton& button : m_Btn) {
        CtReflow(&button);
        button.SetZOrder(kControlZ);
    }
    const tagSIZE size = GetSize();
    // A bar across the full width at the bottom edge: in a window 400 high it starts at 362.
    CtPlace(&m_BtnClose, 0, size.cy - kCloseBarH, size.cx, kCloseBarH);
    m_BtnClose.SetZOrder(kControlZ);
    CtReflow(&m_BtnStar);
    m_BtnStar.SetZOrder(kControlZ);
    for (KWndObjectBox& box : m_EqBox)
        box.SetZOrder(kControlZ);
    // Cleared directly, so that CloseAvatarPicker, called by SelectTab, returns at once; SelectTab
    // refreshes the boxes anyway.
    m_bAvatarPick = false;
    SelectTab(m_nTab);
}

void KUiCompanion::Notice(std::string_view text, bool bPost)
{
    // Cut to 255 bytes; the line posted below is the cut one. An empty text replaces the notice
    // but is not posted.
    s_szCpNotice = text.substr(0, 255);
    s_dwCpNoticeTick = IR_GetCurrentTime();
    if (bPost && !text.empty()) {
        const std::string line(s_szCpNotice);
        KUiMsgCentrePad::SystemMessageArrival(line.c_str(), static_cast<unsigned short>(line.size()));
    }
}

// Takes one message for the companion windows. Less than two bytes, an unreadable header or a
// version other than 1 is dropped with no effect; an unknown command still refreshes the buttons.
void KUiCompanion::OnSync(const void* pData, int nLength)
{
    if (!pData || nLength < 2)
        return;
    const ByteReader message(std::span(static_cast<const uint8_t*>(pData), static_cast<size_t>(nLength)));
    const auto head = message.Peek<CPN_UI_HDR>();
    if (!head || head->byVer != 1)
        return;
    const uint32_t uNow = IR_GetCurrentTime();
    KUiCompanion* pSelf = m_pSelf;
    switch (head->byCmd) {
    case cpn_ui_cmd_list: {
        KCpListResult result;
        // A list that cannot be applied leaves the selection as it was.
        if (!CpApplyList(message, uNow, result))
            break;
        if (pSelf)
            pSelf->Select(result.nSelect);
        else {
            // Without a window just the shared part of Select is done; Initialize does the rest
            // when the window is made.
            s_nCpSel = CpNormaliseIndex(result.nSelect, s_nCpCount);
            s_dwCpSelUid = s_nCpSel >= 0 ? s_Cp[static_cast<size_t>(s_nCpSel)].Brief.dwUid : 0;
        }
        break;
    }
    case cpn_ui_cmd_detail: CpStoreDetail(message, uNow); break;
    case cpn_ui_cmd_open:
        // Present may create the window here, which is why m_pSelf is read again after the switch.
        if (GetIfVisible())
            pSelf->UpdateButtons();
        else
            Present();
        break;
    case cpn_ui_cmd_create: KUiCompanionCreate::OpenWindow(); break;
    case cpn_ui_cmd_close:
        // Closes the creation window alone; this window stays as it is.
        if (KUiCompanionCreate::GetSelf())
            KUiCompanionCreate::CloseWindow(false);
        break;
    case cpn_ui_cmd_skills:
        CpApplySkills(message);
        if (pSelf)
            pSelf->ScrollSkills(0);
        break;
    case cpn_ui_cmd_equip: CpApplyEquip(message); break;
    case cpn_ui_cmd_notice:
        if (CpApplyNotice(message, uNow))
            s_dwCpNoticeTick = uNow;
        break;
    default: break;
    }
    // Whatever passed the version test, also a message too short for its command.
    if ((pSelf = m_pSelf) != nullptr)
        pSelf->UpdateButtons();
}

// The gate for user actions. When it is true, CpSelected is not null, and callers rely on that to
// use it unchecked.
bool KUiCompanion::ReadyWithSelection() const
{
    return s_nCpUiState == cpn_ui_ready && CpSelected() != nullptr;
}

void KUiCompanion::Select(int nIndex)
{
    nIndex = CpNormaliseIndex(nIndex, s_nCpCount);
    s_nCpSel = nIndex;
    // Compares uids, not indexes: a companion that moves from row 2 to row 0 in a new list keeps
    // its skill selection and scroll position.
    const uint32_t dwOld = s_dwCpSelUid;
    s_dwCpSelUid = nIndex >= 0 ? s_Cp[static_cast<size_t>(nIndex)].Brief.dwUid : 0;
    if (s_dwCpSelUid != dwOld || s_dwCpSelUid == 0) {
        CloseAvatarPicker();
        m_nSelSkill = 0;
        m_nSkTop = 0;
        EnsureVisible(true);
    }
    // Needed for an unchanged selection too, since the list may have become shorter.
    m_nListTop = ClampListTop(m_nListTop);
    UpdateButtons();
}

// Scrolls no further than needed: a selection above the view becomes the first row, one below it
// the last. The final clamp runs even with no selection.
void KUiCompanion::EnsureVisible(bool bShowSelection)
{
    if (bShowSelection && s_nCpSel >= 0) {
        if (s_nCpSel < m_nListTop)
            m_nListTop = s_nCpSel;
        else if (s_nCpSel >= m_nListTop + kListRows)
            m_nListTop = s_nCpSel - (kListRows - 1);
    }
    m_nListTop = ClampListTop(m_nListTop);
}

void KUiCompanion::SelectTab(int nTab)
{
    // Before the tab changes, so the avatar picker does not stay open across tabs. A click on the
    // current tab closes it too.
    CloseAvatarPicker();
    m_nTab = nTab >= 0 && nTab < 3 ? nTab : 0;
    for (int i = 0; i < 3; ++i)
        m_TabBtn[static_cast<size_t>(i)].CheckButton(i == m_nTab);
    SetImage(TabBackground(m_nTab));
    UpdateButtons();
}

void KUiCompanion::ScrollSkills(int nDelta)
{
    const KCpEntry* pSel = CpSelected();
    const int nCount = pSel ? s_CpFacSk[static_cast<size_t>(CpFactionRow(pSel->Brief.byFaction))].nCount : 0;
    // Nine skills fit: 12 skills allow tops 0 to 3. Without a selection the count is 0 and the top
    // returns to 0.
    m_nSkTop = std::clamp(m_nSkTop + nDelta, 0, std::max(0, nCount - 9));
}

// Brings the controls in line with the shared state. Call it after a change to the selection, tab,
// UI state or companion data; it also refreshes the equipment boxes.
void KUiCompanion::UpdateButtons()
{
    const bool bReady = ReadyWithSelection();
    const bool bSummoned = bReady && CpSelected()->Brief.byState == cpn_state_summon;
    // Summon and recall take turns: exactly one of the two is shown, and without a ready selection
    // it is summon, disabled.
    bSummoned ? m_Btn[0].Hide() : m_Btn[0].Show();
    bSummoned ? m_Btn[1].Show() : m_Btn[1].Hide();
    for (KWndButton& button : m_Btn)
        button.Enable(bReady);
    if (bReady && m_nTab == 0)
        m_BtnStar.Show();
    else
        m_BtnStar.Hide();
    // bReady is tested first because CpSelected may be null without it. Five stars is the limit,
    // as in OnStarUp.
    m_BtnStar.Enable(bReady && CpSelected()->Brief.byStar < 5);
    RefreshEquip();
}

void KUiCompanion::RefreshEquip()
{
    const KCpEntry* pSel = CpSelected();
    // The stored equipment belongs to s_dwCpEqUid. Comparing it with the selection keeps one
    // companion's items from showing under another while the matching data is not there yet.
    const bool bShow = m_nTab == 0 && !m_bAvatarPick && s_nCpUiState == cpn_ui_ready && pSel && s_dwCpEqUid != 0 &&
                       s_dwCpEqUid == pSel->Brief.dwUid;
    for (int nPart = 0; nPart < kCpParts; ++nPart) {
        KWndObjectBox& box = m_EqBox[static_cast<size_t>(nPart)];
        const int nItem = bShow ? s_nCpEqItem[static_cast<size_t>(nPart)] : 0;
        // Item 0 marks an empty part; it also stands for each part when the equipment must not be
        // shown.
        if (nItem == 0) {
            box.Clear();
            box.Hide();
            continue;
        }
        KUiDraggedObject held;
        const bool bHolds =
            box.GetObject(held) && held.uGenre == kItemGenre && held.uId == static_cast<uint32_t>(nItem);
        // A box that already holds the item is left alone, unless new equipment data has come: the
        // same id may then stand for a changed item.
        if (s_bCpEqNew || !bHolds) {
            box.Clear();
            box.HoldObject(kItemGenre, static_cast<uint32_t>(nItem), 1, 1);
        }
        box.Show();
    }
    // Nothing is lost by clearing this while the boxes are hidden: they were emptied, so they are
    // filled again when next shown.
    s_bCpEqNew = false;
}

void KUiCompanion::CloseAvatarPicker()
{
    if (!m_bAvatarPick)
        return;
    m_bAvatarPick = false;
    // RefreshEquip hides the boxes while the picker is open, so the flag must be cleared before
    // this call brings them back.
    RefreshEquip();
}

void KUiCompanion::OnAction(int n)
{
    if (!ReadyWithSelection())
        return;
    const KCpEntry& sel = *CpSelected();
    switch (n) {
    case 0: CpSend(CpRequest(cpn_ui_act_summon)); break;
    case 1: CpSend(CpRequest(cpn_ui_act_recall)); break;
    case 2:
        // The answer comes later, when the selection may have changed, so the uid is kept. Rename
        // and delete share this one field.
        m_dwReqUid = sel.Brief.dwUid;
        KUiGetString::OpenWindow("Tên mới (2-14 ký tự)"_tcvn, FieldText(sel.Brief.szName), this, kRenameParam, 2, 14,
                                 true, 0, false);
        break;
    case 3: CpSend(CpRequest(cpn_ui_act_revive)); break;
    case 4: CpSend(CpRequest(cpn_ui_act_heal)); break;
    case 5: CpSend(CpRequest(cpn_ui_act_default)); break;
    case 6: {
        m_dwReqUid = sel.Brief.dwUid;
        const std::string text = fmt::format(fmt::runtime("Xóa bạn đồng hành {}? Toàn bộ dữ liệu sẽ mất."_tcvn),
                                             FieldText(sel.Brief.szName));
        UIMessageBox(text, this, "Xóa"_tcvn, "Hủy"_tcvn, kDeleteParam);
        break;
    }
    default: break;
    }
}

void KUiCompanion::OnStarUp()
{
    const KCpEntry* pSel = CpSelected();
    // Checks the state at the moment of the click, with the same star limit as the button.
    if (s_nCpUiState == cpn_ui_ready && pSel && pSel->Brief.byStar <= 4)
        CpSend(CpRequest(cpn_ui_act_starup));
}

void KUiCompanion::Rename(const char* pText)
{
    // Taking the uid also clears it, so one dialog gives at most one request, even when the answer
    // is refused. The index is looked up afresh because the list may have changed meanwhile.
    const int nIndex = CpIndexOf(std::exchange(m_dwReqUid, 0));
    if (nIndex < 0 || !pText || s_nCpUiState != cpn_ui_ready)
        return;
    if (!CpCheckName(pText, nIndex)) {
        Notice("Tên không hợp lệ: 2-14 ký tự, chỉ chữ và số, không trùng tên."_tcvn);
        return;
    }
    CPN_UI_C2S request = CpRequest(cpn_ui_act_rename);
    // Index and uid are set to the companion the dialog was opened for, which need not be the
    // selected one.
    request.byIdx = static_cast<uint8_t>(nIndex);
    request.dwUid = s_Cp[static_cast<size_t>(nIndex)].Brief.dwUid;
    SetField(request.szText, pText);
    CpSend(request);
}

void KUiCompanion::DeleteSelected(intptr_t nResult)
{
    const int nIndex = CpIndexOf(std::exchange(m_dwReqUid, 0));
    // Result 0 goes on with the delete and any other value drops it. The uid has been used up by
    // then in both cases.
    if (nResult != 0 || nIndex < 0 || s_nCpUiState != cpn_ui_ready)
        return;
    CPN_UI_C2S request = CpRequest(cpn_ui_act_delete);
    request.byIdx = static_cast<uint8_t>(nIndex);
    request.dwUid = s_Cp[static_cast<size_t>(nIndex)].Brief.dwUid;
    CpSend(request);
}

// Finds the equipment part by the box's address; null or a window that is not one of the boxes
// gives -1.
int KUiCompanion::EqBoxPart(const KWndWindow* pWnd) const
{
    for (int nPart = 0; nPart < kCpParts; ++nPart) {
        if (pWnd == &m_EqBox[static_cast<size_t>(nPart)])
            return nPart;
    }
    return -1;
}

// Turns a drag into a request. The target is looked at first, so a drag from one equipment box to
// another is sent as equip for the target part, not as unequip.
void KUiCompanion::OnObjectMove(uintptr_t uFrom, intptr_t nTo)
{
    if (!ReadyWithSelection())
        return;
    const auto* pFrom = ParamAs<const ITEM_PICKDROP_PLACE>(uFrom);
    const auto* pTo = ParamAs<const ITEM_PICKDROP_PLACE>(static_cast<uintptr_t>(nTo));
    if (pTo) {
        const int nPart = EqBoxPart(pTo->pWnd);
        const auto dragged = Wnd_GetDragObj();
        // Something other than an item of this genre does not equip; the move can then still count
        // as dragging out of a box.
        if (nPart >= 0 && dragged && dragged->uGenre == kItemGenre && dragged->uId != 0) {
            CpSend(CpRequest(cpn_ui_act_equip, static_cast<uint8_t>(nPart), static_cast<int32_t>(dragged->uId)));
            return;
        }
    }
    if (pFrom) {
        // Dragged out of a box and not onto another: the part is taken off, if the stored
        // equipment has an item there.
        const int nPart = EqBoxPart(pFrom->pWnd);
        if (nPart >= 0 && s_nCpEqItem[static_cast<size_t>(nPart)] != 0)
            CpSend(CpRequest(cpn_ui_act_unequip, static_cast<uint8_t>(nPart)));
    }
}

int KUiCompanion::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    switch (uMsg) {
    case WND_N_DIALOG_RESULT:
        // A zero nParam becomes null, which Rename drops after clearing the remembered uid.
        if (uParam == kRenameParam)
            Rename(nParam ? ParamText(static_cast<uintptr_t>(nParam)).data() : nullptr);
        else if (uParam == kDeleteParam)
            DeleteSelected(nParam);
        return 0;
    case WND_N_POPUPMENU_SELECT:
        // The address is compared as a KWndWindow pointer, since a cast to a base class can change
        // it. Choices from menus of other callers are ignored.
        if (uParam == reinterpret_cast<uintptr_t>(static_cast<KWndWindow*>(this))) {
            const KPopupMenuChoice choice(nParam);
            OnMenuSelected(choice.uCallerParam, choice.uID);
        }
        return 0;
    case WND_N_OBJECT_MOVE: OnObjectMove(uParam, nParam); return 0;
    case WND_N_OBJECT_ACTIVATE: {
        const int nPart = EqBoxPart(reinterpret_cast<const KWndWindow*>(nParam));
        // Activating a filled box takes the item off, under the same conditions as dragging it
        // out.
        if (nPart >= 0 && ReadyWithSelection() && s_nCpEqItem[static_cast<size_t>(nPart)] != 0)
            CpSend(CpRequest(cpn_ui_act_unequip, static_cast<uint8_t>(nPart)));
        return 0;
    }
    default: return KGameWindow::WndProc(uMsg, uParam, nParam, nExtra);
    }
}

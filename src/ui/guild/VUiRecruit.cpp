/*
 * Runs the two recruitment pages. On the own guild's page, menu choices and edit boxes collect the
 * notice, and ActionPublicRecruit is entered three times, for the button, the amount and the
 * confirmation, before anything is sent. Applicants arrive page by page in GetJoinMemResult, which
 * keeps their ids in the same order as the list rows so that ReplyApply can turn the selected row
 * into an id. The other page requests notices by page number, fills four boards from replies that
 * come in parts, and keeps each board's guild id and refusal level for its two buttons.
 */
#include "ui/guild/VUiRecruit.h"

#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/guild/KUiTongDialogs.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/guild/TongText.h"
#include "widgets/list/KPopupMenu.h"

#include <algorithm>

namespace {

// The two menu numbers are handed to the popup and come back in the choice, where OnMenu uses them
// to tell the menus apart.
constexpr uint16_t kTrendMenu = 1;
constexpr uint16_t kActivityMenu = 2;
// Both the amount first offered in the input box and the lower limit checked afterwards.
constexpr int kLeastPayment = 5000000;
// Must not exceed the size of m_dwNameID, which is 23 as well.
constexpr uint8_t kMaxApplicants = 23;

bool IsSenior()
{
    const int nFigure = TongOwnFigure();
    return nFigure == 3 || nFigure == 4;
}

} // namespace

// ---- The own guild's notice

VUiRecruit::VUiRecruit() : KTongPage(R"(\Ui\Ui3\SheedTong2.ini)")
{
    AddControl(m_InfoTitle, "ZhaoMuTitle");
    AddControl(m_MsgTitle, "JiyuTitle");
    AddControl(m_EditMsgBox, "Jiyu");
    AddControl(m_TrendTitle, "QingXiangTitle");
    AddButton(m_TrendBtn, "QingXiangBtn", [this] { PopUpTrendMenu(); });
    AddControl(m_ActivityTitle, "HuoDongTitle");
    for (int i = 0; i < 4; ++i)
        AddButton(m_ActivityBtn[i], FormatText("HuoDongBtn%d", i + 1), [this, i] {
            // The menu answers later without naming the button, so the button is remembered before
            // the menu opens.
            m_nCurActBtnSelect = static_cast<uint8_t>(i);
            PopUpActivityMenu(i);
        });
    AddControl(AutoAcceptTitle, "AutoAcceptTitle");
    AddControl(AutoAcceptLevel, "AutoAcceptLevel");
    AddControl(RefuseLevelTitle, "RefuseLevelTitle");
    AddControl(RefuseLevel, "RefuseLevel");
    // Starts the publishing steps; the amount is not known yet, so 0 is passed.
    AddButton(BtnSave, "Save", [this] { ActionPublicRecruit(true, 0, false); });
    AddButton(DelRecruit, "DelRecruit", [this] { ActionDelRecruit(true); });
    AddControl(ApplyTitle, "ApplyTitle");
    AddControl(ApplyerName, "ApplyerName");
    AddButton(AcceptApply, "AcceptApply", [this] { ActionAcceptApply(); });
    AddButton(RefuseApply, "RefuseApply", [this] { ActionRefuseApply(); });
    // m_nCurPage is not changed here. It moves only when the first piece of the reply names its
    // page, so an unanswered request leaves the page as it was.
    AddButton(LastPage, "LastPage", [this] {
        if (m_nCurPage > 0)
            UpdateData(static_cast<uint8_t>(m_nCurPage - 1), 0);
    });
    AddButton(NextPage, "NextPage", [this] { UpdateData(static_cast<uint8_t>(m_nCurPage + 1), 0); });
    AddControl(ApplyerList, "ApplyerList");
    On(WND_N_POPUPMENU_SELECT, [this](uintptr_t, intptr_t nParam, int) { OnMenu(nParam); });
    On(WND_N_DIALOG_RESULT, [this](uintptr_t uParam, intptr_t nParam, int) { OnDialogResult(uParam, nParam); });
}

void VUiRecruit::Initialize()
{
    LoadTongText();
    m_nCurActBtnSelect = m_nTrendWereSel = m_nCurPage = m_btCurMNo = 0;
    std::ranges::fill(m_nActWereSel, 0);
}

void VUiRecruit::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    // Entry 0 of both tables is the text for nothing chosen, matching the zeros set by Initialize.
    m_TrendBtn.SetText(g_TTrendType[0]);
    for (KWndPureTextBtn& button : m_ActivityBtn)
        button.SetText(g_TActivityType[0]);
}

void VUiRecruit::UpdateData(uint8_t btPage, int bFeedBack)
{
    // The feedback travels in the request's version field.
    if (g_pCoreShell)
        g_pCoreShell->TongOperation(GTOI_REQUEST_JOINMEM, btPage, bFeedBack);
}

void VUiRecruit::BeLeave()
{
    // The count goes to 0 together with the list, so ReplyApply can no longer reach the ids left
    // in the array.
    ApplyerList.Clear();
    m_nCurPage = m_btCurMNo = 0;
}

// Moves the popup menu next to a button of this page, and is called after Popup has opened it.
// With button x 200, manager x 300 and nDx 180, the menu goes to x 320. With manager height 500,
// button y 100 and manager y 50, y is 500 - 100 + 50 - 280 = 170. Without a manager window the
// position is left alone.
void VUiRecruit::PlaceMenu(const KWndWindow& button, int nDx)
{
    const KUiTongManager* pManager = KUiTongManager::GetSelf();
    if (!pManager)
        return;
    const tagPOINT at = button.GetPosition();
    const tagPOINT manager = pManager->GetPosition();
    KPopupMenu::SetPos(at.x + manager.x - nDx, pManager->GetSize().cy - at.y + manager.y - 280);
}

void VUiRecruit::PopUpTrendMenu()
{
    KPopupMenuData menu = KPopupMenu::InitMenuData(6);
    // Entry 0, nothing chosen, is not offered, so menu item i shows entry i + 1; OnMenu adds the
    // same 1 back.
    for (int i = 0; i < 6; ++i)
        menu.Items[i].szData = g_TTrendType[i + 1];
    menu.byFontSize = 27;
    KPopupMenu::Popup(std::move(menu), this, kTrendMenu);
    PlaceMenu(m_TrendBtn, 180);
}

void VUiRecruit::PopUpActivityMenu(int nButton)
{
    KPopupMenuData menu = KPopupMenu::InitMenuData(10);
    for (int i = 0; i < 10; ++i)
        menu.Items[i].szData = g_TActivityType[i + 1];
    menu.byFontSize = 27;
    KPopupMenu::Popup(std::move(menu), this, kActivityMenu);
    PlaceMenu(m_ActivityBtn[std::clamp(nButton, 0, 3)], 150);
}

// Stores the choice as a table index, item id plus 1: the third trend has id 2, is stored as 3 and
// shows g_TTrendType[3]. Ids outside the menu are ignored, which keeps the table lookups in range.
void VUiRecruit::OnMenu(intptr_t nParam)
{
    const KPopupMenuChoice choice(nParam);
    if (choice.uCallerParam == kTrendMenu && choice.uID < 6) {
        m_nTrendWereSel = static_cast<uint8_t>(choice.uID + 1);
        m_TrendBtn.SetText(g_TTrendType[m_nTrendWereSel]);
    } else if (choice.uCallerParam == kActivityMenu && choice.uID < 10 && m_nCurActBtnSelect < 4) {
        m_nActWereSel[m_nCurActBtnSelect] = static_cast<uint8_t>(choice.uID + 1);
        m_ActivityBtn[m_nCurActBtnSelect].SetText(g_TActivityType[choice.uID + 1]);
    }
}

void VUiRecruit::OnDialogResult(uintptr_t uParam, intptr_t nParam)
{
    // For the amount dialog nParam is the address of the typed text, and null ends the process.
    // For the two confirmations nParam is a number, where 0 means go ahead.
    if (uParam == RESULT_T_INPUTADVMONEY && nParam)
        ActionPublicRecruit(false, ReadTongAmount(reinterpret_cast<const char*>(nParam)), false);
    else if (uParam == RESULT_T_PUBLICRECRUIT && nParam == 0)
        ActionPublicRecruit(false, m_nTempMoney, true);
    else if (uParam == RESULT_T_DELRECR && nParam == 0)
        ActionDelRecruit(false);
}

void VUiRecruit::ActionPublicRecruit(bool bRequest, int64_t nMoney, bool bFinalStep)
{
    // Tested at every step, as the player's rank may change while a dialog is open.
    if (!IsSenior())
        return TongNoRight();
    if (bRequest)
        return KUiTongGetString::OpenWindow(TongStr("AdvMoney"), FormatText("%d", kLeastPayment), this,
                                            RESULT_T_INPUTADVMONEY, {}, 1, 8);
    // The upper bound protects the casts to 32 bits below. 4999999 is refused and 5000000 is
    // accepted.
    if (nMoney < kLeastPayment || nMoney > INT32_MAX)
        return TongRefuse("Số tiền không hợp lệ"_tcvn);
    // The amount is set aside and shown for confirmation; OnDialogResult calls again with
    // bFinalStep set.
    if (!bFinalStep) {
        m_nTempMoney = static_cast<int>(nMoney);
        return TongConfirm(FormatTextLimited(255, TongStr("StrSaveMessage"), FormatTongMoney(m_nTempMoney)), this,
                           RESULT_T_PUBLICRECRUIT);
    }
    // The notice is read from the controls only now, so changes made while the dialogs were open
    // are included. The shell receives the address of this local record, which is valid only
    // during the call.
    VTRecruitContent content;
    content.nCost = static_cast<int32_t>(nMoney);
    content.btAcceptLevel = static_cast<uint8_t>(AutoAcceptLevel.GetIntNumber());
    content.btRefuseLevel = static_cast<uint8_t>(RefuseLevel.GetIntNumber());
    content.TrendSel = m_nTrendWereSel;
    std::ranges::copy(m_nActWereSel, content.ActSel);
    SetField(content.szContent, m_EditMsgBox.GetTrimmedText());
    if (g_pCoreShell)
        g_pCoreShell->TongOperation(GTOI_TONG_ACTION, reinterpret_cast<uintptr_t>(&content),
                                    TONG_ACTION_PUBLIC_RECRUIT);
}

// Works in two steps: the button asks for confirmation, and the confirmed dialog calls again with
// bRequest false to send the deletion.
void VUiRecruit::ActionDelRecruit(bool bRequest)
{
    if (!IsSenior())
        return TongNoRight();
    if (bRequest)
        return TongConfirm(TongStr("StrDelRecruit"), this, RESULT_T_DELRECR);
    if (g_pCoreShell)
        g_pCoreShell->TongOperation(GTOI_TONG_ACTION, 0, TONG_ACTION_DELETE_RECRUIT);
}

void VUiRecruit::GetJoinMemResult(const TongRecordList& list)
{
    // The first piece of a page resets the list, the count and the page number together; continued
    // pieces add rows behind the existing ones.
    if (list.btContinued == 0) {
        ApplyerList.Clear();
        m_btCurMNo = 0;
        m_nCurPage = list.btPage;
    }
    for (const TongApplicant& applicant : list.applicants) {
        // Applicants past the 23rd are dropped, since there is no room for their ids.
        if (m_btCurMNo >= kMaxApplicants)
            break;
        // The id is stored at the index of the row added below. Adding a row without an id, or the
        // reverse, would make ReplyApply answer the wrong applicant.
        m_dwNameID[m_btCurMNo++] = applicant.id;
        std::string line(applicant.name);
        // Pads the name so that the levels line up in a column.
        TongPadTo(line, 27);
        line += FormatText("%d", applicant.btLevel);
        ApplyerList.AddOneMessage(line, {.bOffline = applicant.btOnline == 0});
    }
}

void VUiRecruit::ReplyApply(uint8_t btRefuse)
{
    if (!IsSenior())
        return TongNoRight();
    const int nRow = ApplyerList.GetSelAbsIndex();
    if (nRow < 0)
        return TongRefuse(TongStr("StrJoinMemNoSelect"));
    // Only the first m_btCurMNo ids belong to the current page; the entries behind them may be
    // left from an earlier one.
    if (nRow >= kMaxApplicants || nRow >= m_btCurMNo)
        return;
    VTongParam param;
    param.dwID = static_cast<uint32_t>(m_dwNameID[nRow]);
    // 0 accepts and 1 refuses; both travel under the same action.
    param.btParam = btRefuse;
    param.btValue = m_nCurPage;
    if (g_pCoreShell)
        g_pCoreShell->TongOperation(GTOI_TONG_ACTION, reinterpret_cast<uintptr_t>(&param), TONG_ACTION_JOINR_ACCEPT);
}

// ---- Other guilds' notices

VUiOtherRecruit::VUiOtherRecruit() : KTongPage(R"(\Ui\Ui3\SheedTong3.ini)")
{
    // Scheme sections are numbered from 1 and boards from 0, so board 0 reads Name1, Info1 and so
    // on.
    for (int b = 0; b < 4; ++b) {
        Board& board = m_Boards[b];
        const int n = b + 1;
        AddControl(board.m_TName, FormatText("Name%d", n));
        AddControl(board.m_TInfo, FormatText("Info%d", n));
        AddControl(board.m_TrendTitle, FormatText("QingXiangTitle%d", n));
        AddControl(board.m_ActivityTitle, FormatText("HuoDongTitle%d", n));
        AddControl(board.m_DateTime, FormatText("Time%d", n));
        AddControl(board.m_TrendContent, FormatText("QingXiang%d", n));
        AddControl(board.m_ActContent, FormatText("HuoDong%d", n));
        AddControl(board.m_TongMsg, FormatText("JiYu%d", n));
        AddButton(board.m_LookBtn, FormatText("LookBtn%d", n), [this, b] { LookTongInfo(b); });
        AddButton(board.m_ApplyBtn, FormatText("ApplyBtn%d", n), [this, b] { JoinInTong(b); });
    }
    // Unlike on the own page, the number changes before the request, because UpdateData reads it
    // from the member. The reply then overwrites it with the page actually sent.
    AddButton(LastPage, "LastPage", [this] {
        if (m_nCurPage > 0) {
            --m_nCurPage;
            UpdateData();
        }
    });
    AddButton(NextPage, "NextPage", [this] {
        ++m_nCurPage;
        UpdateData();
    });
}

void VUiOtherRecruit::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    // The boards stay hidden, buttons included, until a notice arrives for them.
    ClearRecruitData();
}

void VUiOtherRecruit::ClearRecruitData()
{
    for (Board& board : m_Boards)
        for (KWndWindow* pWnd : std::initializer_list<KWndWindow*>{
                 &board.m_TName, &board.m_TInfo, &board.m_TrendTitle, &board.m_ActivityTitle, &board.m_DateTime,
                 &board.m_TrendContent, &board.m_ActContent, &board.m_TongMsg, &board.m_LookBtn, &board.m_ApplyBtn})
            pWnd->Hide();
}

void VUiOtherRecruit::UpdateData()
{
    // The page travels in the version field of a request for kind 0.
    if (g_pCoreShell)
        g_pCoreShell->TongOperation(GTOI_REQUEST_RECORD, 0, m_nCurPage);
}

void VUiOtherRecruit::RecruitListArrive(const TongBoards& boards)
{
    // Part 0 hides the boards of the previous page, so a page with fewer than four notices shows
    // no old ones. It has to come before part 1, or it would hide that part's boards again.
    if (boards.btPart == 0)
        ClearRecruitData();
    m_nCurPage = boards.wPage;
    for (size_t j = 0; j < boards.boards.size(); ++j) {
        // Each part covers two boards: part 1 with j = 1 fills board 3. Entries that would fall
        // beyond the fourth board are dropped.
        const size_t nBoard = size_t{boards.btPart} * 2 + j;
        if (nBoard > 3)
            break;
        ShowBoard(static_cast<int>(nBoard), boards.boards[j]);
    }
}

void VUiOtherRecruit::ShowBoard(int nBoard, const TongBoard& entry)
{
    const VTRecruitInfoSync& info = entry.info;
    Board& board = m_Boards[nBoard];
    // The guild id is derived from the name. It is kept with the refusal level because the board's
    // buttons pass only a board number.
    m_dwTongID[nBoard] = g_FileName2Id(FieldText(info.szTong));
    m_btRefuseLv[nBoard] = info.btRefuseLevel;
    board.m_TName.SetText(FieldText(info.szTong));
    board.m_TInfo.SetText(FormatTextLimited(127, TongStr("RecruitRow"), info.btLevel, +info.wMemNum, +info.nCost));
    // The value is in minutes: 1600 gives 1 day and 2 hours, and the remaining 40 minutes are not
    // shown.
    board.m_DateTime.SetText(
        FormatTextLimited(31, TongStr("TimeDayHour"), info.dwDate / 1440, (info.dwDate % 1440) / 60));
    board.m_TrendContent.SetText(
        info.TrendSel >= 1 && info.TrendSel <= 6 ? std::string_view(g_TTrendType[info.TrendSel]) : std::string_view());
    const uint8_t acts[] = {info.btActSel1, info.btActSel2, info.btActSel3, info.btActSel4};
    std::string activities;
    for (int i = 0; i < 4; ++i) {
        const uint8_t act = acts[i];
        // Skips numbers outside the table and those already listed further left. The selections 3,
        // 3, 0, 7 yield the names of 3 and 7, separated by one space.
        if (act < 1 || act > 10 || std::find(acts, acts + i, act) != acts + i)
            continue;
        activities += g_TActivityType[act];
        if (i < 3)
            activities += ' ';
    }
    board.m_ActContent.SetText(activities);
    board.m_TongMsg.SetText(entry.message);
    // Shown only after all texts are set, which also makes the two buttons available.
    for (KWndWindow* pWnd : std::initializer_list<KWndWindow*>{
             &board.m_TName, &board.m_TInfo, &board.m_TrendTitle, &board.m_ActivityTitle, &board.m_DateTime,
             &board.m_TrendContent, &board.m_ActContent, &board.m_TongMsg, &board.m_LookBtn, &board.m_ApplyBtn})
        pWnd->Show();
}

void VUiOtherRecruit::LookTongInfo(int nBoard)
{
    KUiTongManager::OpenWindow(m_dwTongID[nBoard], false);
}

void VUiOtherRecruit::JoinInTong(int nBoard)
{
    // Without a shell the level counts as 0.
    const auto btLevel = static_cast<uint8_t>(g_pCoreShell ? g_pCoreShell->GetGameData(GDI_GET_NPC_LEVEL, 0, 0) : 0);
    // A level equal to the limit may apply: with a limit of 30, level 29 is turned away here
    // without a request and level 30 goes on. A limit of 0 stops nobody.
    if (btLevel < m_btRefuseLv[nBoard]) {
        std::string text = FormatTextLimited(99, TongStr("StrRefuseLevel"), m_btRefuseLv[nBoard]);
        TEncodeText(text);
        UIMessageBox(text, nullptr, TongStr("BtnConfirm"));
        return;
    }
    VTongParam param;
    param.dwID = m_dwTongID[nBoard];
    // The name is taken from the board's own text and cut to 31 bytes to suit the field.
    SetField(param.szName, m_Boards[nBoard].m_TName.GetText().substr(0, 31));
    if (g_pCoreShell)
        g_pCoreShell->TongOperation(GTOI_TONG_ACTION, reinterpret_cast<uintptr_t>(&param), TONG_ACTION_JOIN_PRECRUIT);
}

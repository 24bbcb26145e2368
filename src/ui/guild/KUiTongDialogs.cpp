/*
 * Implements four small guild dialogs: a member's position, three payouts, one text, and two tax
 * rates. The first three remember a requester when they open, check the input on confirm, and
 * report back through that requester; the tax window instead sends its answer to the core, even
 * when it is cancelled. Refused input leaves a dialog open with its values kept. The requester
 * dialogs take exclusive input while shown, so each way of closing them has to release it.
 */
#include "ui/guild/KUiTongDialogs.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "core/shell/CoreShell.h"
#include "core/shell/GameRecords.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/guild/TongPage.h"
#include "ui/guild/TongText.h"
#include "ui/shell/UiSound.h"

#include <algorithm>

namespace {

// Used by both the correction in Breathe and the check in OnOK. The refusal text there spells out
// 20 by itself, so the two have to change together.
constexpr int kMaxRate = 20;

// Shared by the dialogs built on KTongAnswerDialog, whose CloseWindow and OnDestroy release the
// exclusive input taken here.
void PresentDialog(KWndWindow& dialog)
{
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    dialog.BringToTop();
    dialog.Show();
    Wnd_SetExclusive(&dialog);
}

} // namespace

// ---- The position dialog

KUiTongAssignBox::KUiTongAssignBox() : KGameWindow({.file = "UiTongAssignBox.ini"})
{
    AddControl(m_TitlePlayerName, "TitlePlayerName");
    AddControl(m_TargetName, "PlayerName");
    AddControl(m_TitlePositionName, "TitlePositionName");
    AddButton(m_BtnPilgarlic, "BtnMember", [this] { Select(1); });
    AddButton(m_BtnCaptain, "BtnManager", [this] { Select(2); });
    AddButton(m_BtnElder, "BtnDirector", [this] { Select(3); });
    AddButton(m_BtnConfirm, "BtnConfirm", [this] { OnConfirm(); });
    AddButton(m_BtnCancel, "BtnCancel", [this] { OnCancel(); });
    AddControl(m_TextError, "ErrorBox");
}

// The requester is stored before the box is shown, since OnConfirm and OnCancel both depend on it.
// Showing and taking exclusive input are left to ShowFor.
void KUiTongAssignBox::OpenWindow(std::string_view playerName, uint8_t btCurrentFigure, KWndWindow* pRequester)
{
    KUiTongAssignBox& self = *Create();
    self.m_pMain = {pRequester, RESULT_T_SET_ASSIGNFIGURE};
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    self.BringToTop();
    self.ShowFor(playerName, btCurrentFigure);
}

// Does nothing when no box exists. By default the box is only hidden and stays allocated; bDestroy
// also removes it.
void KUiTongAssignBox::CloseWindow(bool bDestroy)
{
    if (KUiTongAssignBox* pSelf = GetSelf()) {
        pSelf->HideBox();
        if (bDestroy)
            pSelf->Destroy();
    }
}

void KUiTongAssignBox::ShowFor(std::string_view playerName, uint8_t btFigure)
{
    m_szTargetPlayerName = std::string(playerName.substr(0, 31));
    m_TargetName.SetText(m_szTargetPlayerName);
    // Both start equal, so confirming without picking another position is refused in OnConfirm.
    m_nCurrentFigure = m_nSelectFigure = btFigure;
    m_TextError.SetText(FormatTextLimited(79, "Chức vị hiện tại: %s"_tcvn, TongFigureName(btFigure)));
    m_BtnElder.CheckButton(btFigure == 3);
    m_BtnCaptain.CheckButton(btFigure == 2);
    // Any figure other than 2 and 3 shows as a plain member, while m_nSelectFigure keeps the real
    // value. With figure 0 the member button looks checked, yet confirming is refused until a
    // button is clicked and Select stores 1, 2 or 3.
    m_BtnPilgarlic.CheckButton(btFigure != 3 && btFigure != 2);
    Show();
    Wnd_SetExclusive(this);
}

void KUiTongAssignBox::HideBox()
{
    Hide();
    Wnd_ReleaseExclusive(this);
}

void KUiTongAssignBox::Select(int nFigure)
{
    m_nSelectFigure = nFigure;
    m_BtnElder.CheckButton(nFigure == 3);
    m_BtnCaptain.CheckButton(nFigure == 2);
    m_BtnPilgarlic.CheckButton(nFigure == 1);
}

// Brings the requester back to the front of the dialogue without notifying it, so no figure
// reaches it. Get yields null once the requester is destroyed.
void KUiTongAssignBox::OnCancel()
{
    if (KWndWindow* pMain = m_pMain.Get())
        pMain->Show();
    m_pMain.Forget();
    HideBox();
}

void KUiTongAssignBox::OnConfirm()
{
    if (m_nSelectFigure == m_nCurrentFigure) {
        m_TextError.SetText(
            FormatTextLimited(79, "Hãy chọn chức vị khác, hiện là %s"_tcvn, TongFigureName(m_nCurrentFigure)));
        return;
    }
    if (m_pMain.Get()) {
        // The question is completed before Notify, because that call hands control to the
        // requester.
        std::string question =
            FormatTextLimited(149, "Xác nhận bổ nhiệm <color=red>%s<color> làm <color=red>%s<color>?"_tcvn,
                              m_szTargetPlayerName, TongFigureName(m_nSelectFigure));
        TEncodeText(question);
        // The figure goes out first, and the message box later reports only RESULT_T_ASSIGN. The
        // requester therefore has to keep the figure until the player has answered the box.
        m_pMain.Notify(m_nSelectFigure);
        // The requester may have gone while it was told.
        if (KWndWindow* pStill = m_pMain.Get())
            UIMessageBox(question, pStill, "Xác nhận"_tcvn, "Hủy bỏ"_tcvn, RESULT_T_ASSIGN);
        m_pMain.Forget();
    }
    HideBox();
}

// ---- The distribution dialog

UiTongDistribute::UiTongDistribute() : KTongAnswerDialog({.file = "TDistribute.ini"})
{
    AddControl(ImgTitle, "ImgTitle");
    AddControl(TxtDirector, "TxtDirector");
    AddControl(EditDirector, "EditDirector");
    AddControl(TxtManager, "TxtManager");
    AddControl(EditManager, "EditManager");
    AddControl(TxtMember, "TxtMember");
    AddControl(EditMember, "EditMember");
    AddControl(TextDescription, "TextDescription");
    AddButton(m_OkBtn, "BtnConfirm", [this] { OnOk(); });
    AddButton(m_CancelBtn, "BtnCancel", [this] { OnCancel(); });
}

void UiTongDistribute::OnSchemeLoaded(const KIniFile& ini)
{
    m_szImageMoney = ini.GetString("ImgTitle", "ImageMoneyFund", {}, 32);
    m_szImageOffer = ini.GetString("ImgTitle", "ImageOfferFund", {}, 32);
}

// bOffer selects the title picture and the wording of a refusal. The answer itself does not say
// which fund is meant, so the requester has to tell by uParam.
void UiTongDistribute::OpenWindow(bool bOffer, std::string_view description, KWndWindow* pRequester, uintptr_t uParam)
{
    UiTongDistribute& self = *Create();
    self.m_pRequester = {pRequester, uParam};
    self.TextDescription.SetText(description);
    self.m_bOffer = bOffer;
    // A scheme that names no picture leaves the title as it was loaded.
    const std::string& image = bOffer ? self.m_szImageOffer : self.m_szImageMoney;
    if (!image.empty())
        self.ImgTitle.SetImage(image);
    PresentDialog(self);
    Wnd_SetFocusWnd(&self.EditDirector);
}

void UiTongDistribute::OnOk()
{
    const int64_t amounts[] = {ReadTongAmount(EditDirector.GetText()), ReadTongAmount(EditManager.GetText()),
                               ReadTongAmount(EditMember.GetText())};
    // Single zeros are allowed, so that one rank can be paid alone: 0, 500, 0 is sent, while 0, 0,
    // 0 or any negative amount is refused.
    const bool bNegative = std::ranges::any_of(amounts, [](int64_t n) { return n < 0; });
    if (bNegative || std::ranges::all_of(amounts, [](int64_t n) { return n == 0; })) {
        TextDescription.SetText(m_bOffer ? "Số điểm không hợp lệ"_tcvn : "Số tiền không hợp lệ"_tcvn);
        return;
    }
    VTongDistribute payout{static_cast<int32_t>(amounts[0]), static_cast<int32_t>(amounts[1]),
                           static_cast<int32_t>(amounts[2])};
    // Answer closes the dialog before it notifies the requester, so it has to stay the last step.
    // The payout is a local, and its address is good only during the call.
    Answer(&payout);
}

// ---- The input dialog

KUiTongGetString::KUiTongGetString() : KTongAnswerDialog({.file = "UiTongGetString.ini"})
{
    AddControl(m_Title, "Title");
    AddControl(m_TargetName, "TargetName");
    AddControl(m_StringEdit, "StringInput");
    AddButton(m_OkBtn, "OkBtn", [this] { OnOk(); });
    AddButton(m_CancelBtn, "CancelBtn", [this] { OnCancel(); });
}

void KUiTongGetString::OpenWindow(std::string_view title, std::string_view initialText, KWndWindow* pRequester,
                                  uintptr_t uParam, std::string_view targetName, int nMinLen, int nMaxLen)
{
    KUiTongGetString& self = *Create();
    self.m_pRequester = {pRequester, uParam};
    self.m_nMinLen = static_cast<int16_t>(nMinLen);
    self.m_nMaxLen = static_cast<int16_t>(nMaxLen);
    self.m_Title.SetText(title);
    // A default-constructed view has null data and hides the line. An empty literal has data, so
    // it would show the label with no text.
    if (targetName.data()) {
        self.m_TargetName.SetText(targetName);
        self.m_TargetName.Show();
    } else {
        self.m_TargetName.Hide();
    }
    self.m_StringEdit.ClearText();
    self.m_StringEdit.SetText(initialText);
    PresentDialog(self);
    Wnd_SetFocusWnd(&self.m_StringEdit);
}

// Lengths are counted in bytes, after trimming and after the cut to 31. With limits 1 and 16, a
// 20-byte text is refused as too long and blanks alone as too short; an upper limit of 31 or more
// refuses nothing.
void KUiTongGetString::OnOk()
{
    std::string text = m_StringEdit.GetTrimmedText();
    text.resize(std::min<size_t>(text.size(), 31));
    const auto nLength = static_cast<int>(text.size());
    if (nLength < m_nMinLen)
        return TongRefuse("Văn tự nhập quá ngắn"_tcvn);
    if (nLength > m_nMaxLen)
        return TongRefuse("Văn tự nhập quá dài"_tcvn);
    // The text is a copy held by this function, so it outlives the edit control that Answer closes
    // before notifying.
    Answer(text.c_str());
}

// ---- The tax rates

KUiTongRate::KUiTongRate() : KGameWindow({.file = "UiSetTongTax.ini", .bSound = true})
{
    AddControl(m_TongName, "TongName");
    AddControl(m_MasterName, "MasterName");
    AddControl(m_NpcRate, "TaxNpc");
    AddControl(m_PlayerRate, "TaxPlayer");
    AddButton(m_PIncBtn, "InTaxPlayer", [this] { Step(m_PlayerRate, 1); });
    AddButton(m_PDecBtn, "DeTaxPlayer", [this] { Step(m_PlayerRate, -1); });
    AddButton(m_NIncBtn, "InTaxNpc", [this] { Step(m_NpcRate, 1); });
    AddButton(m_NDecBtn, "DeTaxNpc", [this] { Step(m_NpcRate, -1); });
    AddButton(m_OkBtn, "OkBtn", [this] { OnOK(); });
    AddButton(m_CancelBtn, "CancelBtn", [this] { OnCancel(); });
}

std::unique_ptr<KIniFile> KUiTongRate::OpenScheme(std::string_view /*folder*/) const
{
    // Found by its bare name, whatever the scheme folder.
    return Wnd_OpenScheme({}, "UiSetTongTax.ini");
}

KUiTongRate* KUiTongRate::OpenWindow()
{
    return KGameWindow::OpenWindow();
}

// Fills in only the two names; the rates in the edit fields stay as they are.
void KUiTongRate::UpdateData()
{
    KUiPlayerBaseInfo info;
    if (g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_PLAYER_BASE_INFO, reinterpret_cast<uintptr_t>(&info), 0);
    m_TongName.SetText(FieldText(info.Agname));
    m_MasterName.SetText(FieldText(info.Name));
}

// Pulls a typed rate back into range, for example 35 to 20. The field is written only when the
// value is out of range, so valid typing is not disturbed.
void KUiTongRate::Breathe()
{
    for (KWndEdit32* pRate : {&m_NpcRate, &m_PlayerRate}) {
        const int nRate = pRate->GetIntNumber();
        if (nRate < 0 || nRate > kMaxRate)
            pRate->SetIntText(std::clamp(nRate, 0, kMaxRate));
    }
}

// Stepping down stops at 0: 0 - 1 gives -1, which is written as 0. Stepping up has no limit here;
// 20 + 1 writes 21, and Breathe then sets it back to 20.
void KUiTongRate::Step(KWndEdit32& rate, int nStep)
{
    const int nRate = rate.GetIntNumber() + nStep;
    rate.SetIntText(nStep < 0 && nRate < 1 ? 0 : nRate);
}

void KUiTongRate::OnOK()
{
    const int64_t nNpc = ReadTongAmount(m_NpcRate.GetText());
    const int64_t nPlayer = ReadTongAmount(m_PlayerRate.GetText());
    // Checked again because OK can be pressed before Breathe has corrected the fields.
    if (nNpc < 0 || nNpc > kMaxRate || nPlayer < 0 || nPlayer > kMaxRate)
        return TongRefuse("Chỉ số thuế suất chỉ được phép từ 0 đến 20."_tcvn);
    // The core copies 32 bytes for the server.
    char answer[32]{};
    // Three digits per rate, the NPC rate first: 5 and 20 become "005020". The range check keeps
    // this at six characters, so the zeroed buffer stays terminated.
    const std::string digits = FormatText("%03d%03d", static_cast<int>(nNpc), static_cast<int>(nPlayer));
    std::ranges::copy(digits, answer);
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SEND_GETSTRING, 1, reinterpret_cast<intptr_t>(answer));
    Hide();
}

// Cancelling is also reported, with 0 and no text where OnOK passes 1 and the digits, since the
// server asked for the rates.
void KUiTongRate::OnCancel()
{
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SEND_GETSTRING, 0, 0);
    Hide();
}

/*
 * Asks the player for a text or a number and hands the entry to the window that asked or, when
 * none was named, to the core. OpenWindow stores the limits and the receiver, LimitNumber caps a
 * number during typing, and OnOk checks the length before it answers. OK and Cancel both end in
 * Finish, which drops the requester, returns the interface to idle and destroys the window.
 */
#include "ui/dialog/KUiGetString.h"

#include "base/text/KStrBase.h"
#include "base/text/Literals.h"
#include "core/shell/CoreShell.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/shell/KUiBase.h"

namespace {

/// What the server's record and the requesters' buffers hold besides the terminator.
constexpr int kMaxEntryLength = 31;

} // namespace

KUiGetString::KUiGetString() : KGameWindow({.file = R"(\Ui\Ui3\UiGetString.ini)", .bSchemeFirst = true})
{
    AddControl(m_Title, "Title");
    AddControl(m_StringEdit, "StringInput");
    AddButton(m_OkBtn, "OkBtn", [this] { OnOk(); });
    AddButton(m_CancelBtn, "CancelBtn", [this] { OnCancel(); });
    On(WND_N_EDIT_CHANGE, m_StringEdit, [this](intptr_t) { LimitNumber(); });
}

KUiGetString* KUiGetString::OpenWindow(std::string_view title, std::string_view initial, KWndWindow* pRequester,
                                       uintptr_t uParam, int nMinLen, int nMaxLen, bool bGetString, int nMaxNumber,
                                       bool bNumeric)
{
    KUiGetString& self = *Create();
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    self.m_bGetString = bGetString;
    self.m_nMinLen = static_cast<int16_t>(nMinLen);
    self.m_nMaxLen = static_cast<int16_t>(nMaxLen);
    self.m_Requester = {pRequester, uParam};
    // Decided at opening, so that a requester which has gone by the time of OK does not turn its
    // answer into one for the core.
    self.m_bForCore = !pRequester;
    self.m_MaxIntValue = nMaxNumber;

    self.m_Title.SetText(title);
    self.m_StringEdit.ClearText();
    self.m_StringEdit.SetText(initial);
    // A negative maximum also switches to numbers, but LimitNumber then sets no cap.
    if (nMaxNumber != 0 || bNumeric)
        self.m_StringEdit.SetNumericMode(true);

    self.BringToTop();
    self.ShowInfo();
    return &self;
}

void KUiGetString::CloseWindow(bool bDestroy)
{
    if (!m_pSelf)
        return;
    // Closing from outside sends no answer, neither to the requester nor to the core.
    m_pSelf->m_Requester.Forget();
    g_UiBase.SetStatus(UIS_S_IDLE);
    KGameWindow::CloseWindow(bDestroy);
}

void KUiGetString::InputName(std::string_view name)
{
    if (KUiGetString* pSelf = GetIfVisible()) {
        pSelf->m_StringEdit.SetText(name);
        pSelf->BringToTop();
    }
}

void KUiGetString::ShowInfo()
{
    Show();
    Wnd_SetFocusWnd(&m_StringEdit);
    g_UiBase.SetStatus(UIS_S_OTHER);
}

void KUiGetString::LimitNumber()
{
    // With a maximum of 500, typing 5000 leaves 500. Zero means no cap.
    if (m_MaxIntValue > 0 && m_StringEdit.GetIntNumber() > m_MaxIntValue)
        m_StringEdit.SetIntText(m_MaxIntValue);
}

void KUiGetString::OnOk()
{
    const std::string entry = m_StringEdit.GetTrimmedText();
    // Lengths are in bytes after trimming. A refused entry leaves the window open for correction.
    // However large nMaxLen is, 31 bytes is the most that passes.
    if (std::ssize(entry) < m_nMinLen && std::ssize(entry) <= kMaxEntryLength)
        return UIMessageBox("Văn tự nhập quá ngắn!"_tcvn);
    if (std::ssize(entry) > std::min<int>(m_nMaxLen, kMaxEntryLength))
        return UIMessageBox("Văn tự nhập quá dài!"_tcvn);

    // Gone before the answer, so that its receiver may ask the next question.
    KWndRequester requester = m_Requester;
    // Finish forgets the member, hence the copy above.
    Finish();
    if (!m_bForCore)
        requester.Answer(m_bGetString ? static_cast<intptr_t>(TextParam(entry)) : g_Atoi(entry));
    else if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SEND_GETSTRING, 1, TextParam(entry));
}

void KUiGetString::OnCancel()
{
    Finish();
    // The core is told of a cancel by a 0 where OK sends 1; a requester gets no answer.
    if (m_bForCore && g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SEND_GETSTRING, 0, 0);
}

void KUiGetString::Finish()
{
    m_Requester.Forget();
    g_UiBase.SetStatus(UIS_S_IDLE);
    Destroy();
}

/*
 * Opens a modal input, checks the length of the typed text on OK and sends the answer to the
 * window that asked. The base class does the shared work and reaches the answer through a cast to
 * Self, so no virtual call is needed. OK with an accepted text and Cancel both end in Finish,
 * which forgets the requester, hides and destroys.
 */
#include "ui/social/KUiRoomInput.h"

#include "base/text/Literals.h"
#include "core/shell/CoreParam.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/shell/UiSound.h"

template <class Self>
KRoomInputBase<Self>::KRoomInputBase(std::string_view inputSection)
    : Window({.file = "ChatRoomInput.ini", .layer = WL_NORMAL})
{
    this->AddControl(m_Title, "Title");
    this->AddControl(m_StringEdit, inputSection);
    this->AddButton(m_OkBtn, "OkBtn", [this] { OnOk(); });
    this->AddButton(m_CancelBtn, "CancelBtn", [this] { OnCancel(); });
}

template <class Self>
Self* KRoomInputBase<Self>::OpenWindow(std::string_view title, std::string_view initial, KWndWindow* pRequester,
                                       unsigned uParam, int nMinLen, int nMaxLen)
{
    Self* pSelf = Window::Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->m_nMinLen = static_cast<int16_t>(nMinLen);
    pSelf->m_nMaxLen = static_cast<int16_t>(nMaxLen);
    pSelf->m_Requester = {pRequester, uParam};
    pSelf->m_uRequesterParam = uParam;
    pSelf->m_Title.SetText(title);
    pSelf->m_StringEdit.ClearText();
    pSelf->m_StringEdit.SetText(initial);
    pSelf->BringToTop();
    pSelf->Show();
    return pSelf;
}

template <class Self>
void KRoomInputBase<Self>::CloseWindow(bool bDestroy)
{
    if (Self* pSelf = Window::GetSelf()) {
        // Forgotten first, also when the window is just hidden, so a closed input holds no
        // requester to answer.
        pSelf->m_Requester.Forget();
        Window::CloseWindow(bDestroy);
    }
}

template <class Self>
void KRoomInputBase<Self>::Show()
{
    const tagPOINT at = ALW_GetWndPosition(this->GetSize());
    this->SetPosition(at.x, at.y);
    KWndImage::Show();
    Wnd_SetFocusWnd(&m_StringEdit);
    Wnd_SetExclusive(this);
}

template <class Self>
void KRoomInputBase<Self>::Hide()
{
    // The focus is given up only if the box still has it, so focus that has moved to another
    // window stays there.
    if (Wnd_GetFocusWnd() == &m_StringEdit)
        Wnd_SetFocusWnd(nullptr);
    Wnd_ReleaseExclusive(this);
    KWndImage::Hide();
}

template <class Self>
void KRoomInputBase<Self>::OnOk()
{
    // The cut to 31 bytes comes before both checks. With a maximum of 8, a text of 9 bytes is
    // refused, and the input stays open for another try.
    const std::string text = m_StringEdit.GetText().substr(0, 31);
    if (std::ssize(text) < m_nMinLen)
        return UIMessageBox("Văn tự nhập quá ngắn!"_tcvn);
    if (std::ssize(text) > m_nMaxLen)
        return UIMessageBox("Văn tự nhập quá dài!"_tcvn);
    // The answer goes out before Finish, which forgets the requester.
    static_cast<Self*>(this)->Answer(text);
    Finish();
}

template <class Self>
void KRoomInputBase<Self>::OnCancel()
{
    Finish();
}

template <class Self>
void KRoomInputBase<Self>::Finish()
{
    m_Requester.Forget();
    Hide();
    this->Destroy();
}

void KUiRoomInput::Answer(const std::string& text)
{
    m_Requester.Send(WND_N_DIALOG_RESULT, 0, TextParam(text));
}

void KUiRoomInput2::Answer(const std::string& /*text*/)
{
    // The result is never 0, the value the text input sends, so a window that uses both can tell
    // their answers apart.
    const uintptr_t uResult = m_uRequesterParam == 0 ? 1 : m_uRequesterParam == 1 ? 2 : 3;
    m_Requester.Send(WND_N_DIALOG_RESULT, uResult, m_StringEdit.GetIntNumber());
}

// The template's bodies are in this source file, so each class built on it has to be instantiated
// here to link.
template class KRoomInputBase<KUiRoomInput>;
template class KRoomInputBase<KUiRoomInput2>;

/*
 * Shows an invitation and passes the chosen button to the window that asked. Show fills the box
 * through the base's Present; a press comes back through OnChoice to Hide, which closes the box
 * and answers.
 */
#include "ui/dialog/KUiInformation3.h"

#include "base/container/NoDestroy.h"

namespace {

NoDestroy<KUiInformation3> s_Box;

} // namespace

KUiInformation3& g_UiInformation3 = s_Box.value;

void KUiInformation3::AddControls()
{
    // The picture is a button that does nothing when pressed.
    AddButton(m_IconBtn, "IconBtn", [] {});
    KUiChoiceBox::AddControls();
}

void KUiInformation3::LoadScheme(std::string_view folder)
{
    if (const auto pIni = Wnd_OpenScheme(folder, "Confirm3.ini"))
        Init(*pIni, "Main");
}

void KUiInformation3::Show(std::string_view text, std::string_view first, std::string_view second, KWndWindow* pCaller,
                           uintptr_t uParam, std::string_view picture)
{
    // A null text leaves the box and its present caller as they were.
    if (!text.data())
        return;
    if (!picture.empty())
        m_IconBtn.SetImage(picture);
    Present(text, first, second, {pCaller, uParam});
}

void KUiInformation3::Hide(int nResult)
{
    // Gone before the caller is told, so that its handler may show the next invitation.
    KWndRequester caller = m_Caller;
    // Close forgets the caller, hence the copy above.
    Close();
    caller.Answer(nResult);
}

void KUiInformation3::Close()
{
    m_Caller.Forget();
    KWndMovingImage::Hide();
}

void UIAcceptInvite(std::string_view text, KWndWindow* pCaller, std::string_view first, std::string_view second,
                    uintptr_t uParam, std::string_view picture)
{
    g_UiInformation3.Show(text, first, second, pCaller, uParam, picture);
}

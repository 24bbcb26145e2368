/*
 * Drives one shared message box with up to two buttons. Show remembers who asked and makes the box
 * exclusive, Hide closes it and sends the result back, and Close drops the caller without an
 * answer. The free functions below all work on that one box.
 */
#include "ui/dialog/KUiInformation.h"

#include "base/container/NoDestroy.h"
#include "base/text/Literals.h"

namespace {

constexpr int kNoButton = -1;
constexpr int kResultExtra = -1;

NoDestroy<KUiInformation> s_Box;

} // namespace

KUiInformation& g_UiInformation = s_Box.value;

void KUiInformation::LoadScheme(std::string_view folder)
{
    if (const auto pIni = Wnd_OpenScheme(folder, "UiInformation.ini")) {
        Init(*pIni, "Main");
        Close();
    }
}

void KUiInformation::Show(std::string_view text, std::string_view first, std::string_view second, KWndWindow* pCaller,
                          uintptr_t uParam)
{
    // Only a null text is refused; an empty one with a valid pointer still opens the box.
    if (!text.data())
        return;
    Present(text, first, second, {pCaller, uParam});
    Wnd_SetExclusive(this);
}

void KUiInformation::Hide(int nResult)
{
    // Copied because Close forgets the caller. Answering last lets the caller open the box again
    // from its handler without having it closed.
    KWndRequester caller = m_Caller;
    Close();
    caller.Answer(nResult, kResultExtra);
}

void KUiInformation::Close()
{
    m_Caller.Forget();
    m_Information.SetText({});
    Wnd_ReleaseExclusive(this);
    KWndShowAnimate::Hide();
}

void KUiInformation::EnterWndProc()
{
    // With two buttons Enter does nothing, as the choice is the player's.
    if (!m_SecondBtn.IsVisible())
        Hide(m_FirstBtn.IsVisible() ? 0 : kNoButton);
}

void UIMessageBox(std::string_view text, KWndWindow* pCaller, std::string_view first, std::string_view second,
                  uintptr_t uParam)
{
    g_UiInformation.Show(text, first, second, pCaller, uParam);
}

void UIMessageBox(std::string_view text)
{
    g_UiInformation.Show(text, "Xác nhận"_tcvn);
}

void UiEnterMessageBox()
{
    g_UiInformation.EnterWndProc();
}

void UiCloseMessageBox()
{
    g_UiInformation.Close();
}

const std::string& UIMessageBox_GetString()
{
    return g_UiInformation.GetInformation();
}

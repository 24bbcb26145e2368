/*
 * Shows a text until it is touched, then reports to the window or the core that asked for it.
 * Texts and pages go through Show, whose touch listener ends in Hide; that takes the box down,
 * reports, and turns to the next unread page. A caller disabled by UIMessageBox2 is enabled again
 * by DismissCaller, so code that drops a caller must go through it.
 */
#include "ui/dialog/KUiInformation2.h"

#include "base/container/NoDestroy.h"
#include "core/shell/CoreShell.h"
#include "ui/dialog/DialogText.h"
#include "ui/shell/UiSound.h"
#include "widgets/window/WndStation.h"

namespace {

NoDestroy<KUiInformation2> s_Box;

} // namespace

KUiInformation2& g_UiInformation2 = s_Box.value;

void KUiInformation2::Initialize()
{
    // Not in the constructor: the box is a global, and adding a child touches the station.
    if (!GetFirstChild()) {
        AddControl(m_Information, "Info");
        AddButton(m_OKBtn, "OK", [] {});
    }
    // Resets a box that is already in use, enabling its caller, before it goes back on its layer.
    Close();
    Wnd_AddWindow(this, WL_TOPMOST);
    SetStyle(WND_S_VISIBLE, false);
}

void KUiInformation2::LoadScheme(std::string_view folder)
{
    if (const auto pIni = Wnd_OpenScheme(folder, "UiInformation2.ini"))
        Init(*pIni, "Main");
}

void KUiInformation2::OnSchemeLoaded(const KIniFile&)
{
    // The button is only a caption: the whole box takes the touch.
    if (m_OKBtn.m_Button)
        m_OKBtn.m_Button->SetTouchEnabled(false);
}

void KUiInformation2::Show(std::string_view text, KWndWindow* pCaller, uintptr_t uParam)
{
    // Only a null text is refused; an empty one with an address still shows the box.
    if (!text.data())
        return;
    // The same caller stays disabled: UIMessageBox2 may just have disabled it for this text.
    if (m_Caller.Get() != pCaller)
        DismissCaller();
    m_Caller = {pCaller, uParam};
    m_bTellCore = false;
    m_Information.SetText(text);
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    BringToTop();
    KWndMovingImage::Show();
    Wnd_SetExclusive(this);
    ListenForTouch();
}

void KUiInformation2::ShowForCore(std::string_view text)
{
    if (!text.data())
        return;
    Show(text);
    // After Show, which clears the flag.
    m_bTellCore = true;
}

void KUiInformation2::ListenForTouch()
{
    if (pTouchListener)
        return;
    pTouchListener = AddTouchListener();
    pTouchListener->SetSwallow(true);
    pTouchListener->onBegan = [this](const host::Touch& touch) {
        return CanBeSeen() && ContainsWorldPoint(touch.location);
    };
    pTouchListener->onEnded = [this](const host::Touch&) { Hide(); };
}

void KUiInformation2::SpeakWords(std::span<const KUiInformationParam> pages)
{
    if (pages.empty())
        return;
    m_UnreadPages.insert(m_UnreadPages.end(), pages.begin(), pages.end());
    if (!IsVisible())
        ShowNextPage();
}

void KUiInformation2::ShowNextPage()
{
    // A copy, since the erase destroys the element.
    const KUiInformationParam page = m_UnreadPages.front();
    m_UnreadPages.erase(m_UnreadPages.begin());
    Show(CountedText(page.sInformation, page.nInforLen));
    m_bTellCore = page.bNeedConfirmNotify;
}

void KUiInformation2::Hide()
{
    // Gone before anybody is told, so that a handler may show the box again.
    Disappear();
    if (std::exchange(m_bTellCore, false) && g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_INFORMATION_CONFIRM_NOTIFY, 0, 0);
    // A copy, since DismissCaller forgets the requester; the caller is enabled before it gets its
    // answer.
    KWndRequester caller = m_Caller;
    DismissCaller();
    caller.Answer(0);

    // A handler that showed the box again keeps it; the pages then wait for its touch.
    if (!IsVisible() && !m_UnreadPages.empty())
        ShowNextPage();
}

void KUiInformation2::Close()
{
    Disappear();
    DismissCaller();
    m_bTellCore = false;
    m_UnreadPages.clear();
}

void KUiInformation2::DismissCaller()
{
    if (KWndWindow* pCaller = m_Caller.Get())
        pCaller->Enable(true);
    m_Caller.Forget();
}

void KUiInformation2::Disappear()
{
    if (pTouchListener)
        pTouchListener->Remove();
    // Null lets ListenForTouch make a new listener at the next showing.
    pTouchListener = nullptr;
    Wnd_ReleaseExclusive(this);
    KWndMovingImage::Hide();
}

void UIMessageBox2(std::string_view text, KWndWindow* pCaller, uintptr_t uParam)
{
    // Show ignores a null text, and a caller disabled for it would stay disabled.
    if (pCaller && text.data())
        pCaller->Enable(false);
    g_UiInformation2.Show(text, pCaller, uParam);
}

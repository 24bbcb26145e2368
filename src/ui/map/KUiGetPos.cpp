#include "ui/map/KUiGetPos.h"

#include "base/text/Format.h"
#include "base/text/KStrBase.h"
#include "base/text/Literals.h"
#include "ui/shell/UiSound.h"

namespace {

constexpr size_t kPairText = 16;

} // namespace

KUiGetPos::KUiGetPos() : KGameWindow({.file = "GetPosition.ini"})
{
    AddControl(m_Title, "Title");
    AddControl(m_ScenePos, "PosInPut");
    AddButton(m_OkBtn, "OkBtn", [this] { OnOk(); });
    AddButton(m_CancelBtn, "CancelBtn", [this] { OnCancel(); });
    // What is typed is read only on OK.
    On(WND_N_EDIT_CHANGE, m_ScenePos, [](intptr_t) {});
}

KUiGetPos* KUiGetPos::OpenWindow(int nPosX, int nPosY, KWndWindow* pRequester, uintptr_t uParam,
                                 KWndWindow* /*pScenePosWnd*/)
{
    KUiGetPos* pSelf = Create();
    if (!pSelf)
        return nullptr;
    // A new dialog starts hidden, as it may have nothing to show.
    pSelf->KWndImage::Hide();
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->m_Requester = {pRequester, uParam};
    pSelf->m_Title.SetText("Nhập tọa độ "_tcvn);
    if (pSelf->m_TempX > 0) {
        nPosX = pSelf->m_TempX;
        nPosY = pSelf->m_TempY;
    } else if (nPosX < 1 || nPosY < 1) {
        return pSelf;
    }
    pSelf->m_ScenePos.SetText(FormatTextLimited(kPairText - 1, "%d/%d", nPosX, nPosY));
    pSelf->Show();
    pSelf->BringToTop();
    return pSelf;
}

void KUiGetPos::CloseWindow(bool bDestroy)
{
    if (KUiGetPos* pSelf = GetSelf())
        pSelf->m_Requester.Forget();
    KGameWindow::CloseWindow(bDestroy);
}

void KUiGetPos::Show()
{
    KWndImage::Show();
    Wnd_SetFocusWnd(&m_ScenePos);
    Wnd_SetExclusive(this);
}

void KUiGetPos::Hide()
{
    Wnd_ReleaseExclusive(this);
    KWndImage::Hide();
}

void KUiGetPos::OnOk()
{
    const std::string entry = m_ScenePos.GetTrimmedText().substr(0, kPairText - 1);
    std::string_view text = entry;
    const int nX = DQF_StringGetInt(text, 0);
    DQF_StringSkipSymbol(text, '/');
    const int nY = DQF_StringGetInt(text, 0);
    m_TempX = static_cast<int16_t>(nX);
    m_TempY = static_cast<int16_t>(nY);
    // The requester hears once the dialog is gone, so that an answer that opens the dialog again gets a new one, not
    // this one on its way out.
    KWndRequester requester = std::exchange(m_Requester, {});
    Finish();
    requester.Send(WND_N_DIALOG_RESULT, static_cast<uintptr_t>(nY), nX);
}

void KUiGetPos::OnCancel()
{
    KWndRequester requester = std::exchange(m_Requester, {});
    Finish();
    requester.Send(WND_N_DIALOG_RESULT, 0, -1);
}

void KUiGetPos::Finish()
{
    Wnd_ReleaseExclusive(this);
    Destroy();
}

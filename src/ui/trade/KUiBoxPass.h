// The three small dialogs of the storage password: the unlock entry with its keypad, the creation of a password and
// its change. They only collect numbers and tell the window that opened them; nothing is stored or logged. Each takes
// the exclusive input while it shows and is destroyed when it closes. Engine thread only.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/window/KGameWindow.h"
#include "widgets/window/KWndRequester.h"

#include <array>

/// What the shared parts of the three dialogs do.
template <class Self>
class KUiPassDialog : public KGameWindow<Self, KWndImage> {
public:
    using Base = KGameWindow<Self, KWndImage>;

    /// The third argument, the button that asked, places nothing.
    static Self* OpenWindow(KWndWindow* pRequester, unsigned uParam, KWndWindow* /*pPassBtn*/ = nullptr)
    {
        Self* pSelf = Base::OpenWindow();
        if (!pSelf)
            return nullptr;
        pSelf->m_Requester = {pRequester, uParam};
        Wnd_SetFocusWnd(&static_cast<KUiPassDialog&>(*pSelf).FirstField());
        Wnd_SetExclusive(pSelf);
        pSelf->BringToTop();
        return pSelf;
    }

    /// Sends no answer.
    static void CloseWindow(bool bDestroy = false)
    {
        if (Self* pSelf = Base::GetSelf())
            pSelf->m_Requester.Forget();
        Base::CloseWindow(bDestroy);
    }

    void Hide() override
    {
        Wnd_ReleaseExclusive(this);
        KWndImage::Hide();
    }

protected:
    explicit KUiPassDialog(std::string_view file) : Base({.file = file, .bSound = true}) {}

    void OnDestroy() override
    {
        Wnd_ReleaseExclusive(this);
        Base::OnDestroy();
    }

    virtual KWndEdit& FirstField() = 0;

    /// Destroys the dialog, then tells the requester, which may open it again.
    void Finish(uint32_t uMsg, uintptr_t uParam, intptr_t nParam)
    {
        KWndRequester requester = std::exchange(m_Requester, {});
        Base::CloseWindow(true);
        requester.Send(uMsg, uParam, nParam);
    }

    KWndRequester m_Requester;
};

class KUiBoxPass : public KUiPassDialog<KUiBoxPass> {
public:
    KUiBoxPass();

    KWndEdit32 m_Pass;
    KWndButton m_OkBtn;
    KWndButton m_CancelBtn;
    KWndImage m_VirtualKey;
    KWndButton m_DelBtn;
    std::array<KWndButton, 10> m_NumBtn;

private:
    KWndEdit& FirstField() override { return m_Pass; }
    void OnKey(int nDigit);
};

class UiCreatePass : public KUiPassDialog<UiCreatePass> {
public:
    UiCreatePass();

    KWndEdit32 m_NewPass;
    KWndEdit32 m_RePass;
    KWndButton m_OkBtn;
    KWndButton m_CancelBtn;

private:
    KWndEdit& FirstField() override { return m_NewPass; }
    void OnOk();
};

class KUiBoxPass2 : public KUiPassDialog<KUiBoxPass2> {
public:
    KUiBoxPass2();

    KWndEdit32 m_OldPass;
    KWndEdit32 m_NewPass;
    KWndEdit32 m_RePass;
    KWndButton m_OkBtn;
    KWndButton m_CancelBtn;

private:
    KWndEdit& FirstField() override { return m_OldPass; }
    void OnOk();
};

/// The answers of the create and change dialogs, whatever the requester's own value.
enum PASS_DIALOG_ANSWER { PASS_MISMATCH = 2, PASS_CREATED = 3 };

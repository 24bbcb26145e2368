// Submits what was typed in the login window, once the gateway waits for an account. It shares that window's scheme
// file, and is hidden again before it is ever drawn. Engine thread only.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/window/KGameWindow.h"

class KUiLogin : public KGameWindow<KUiLogin, KWndShowAnimate> {
public:
    KUiLogin();

    static void OpenWindow();
    static void CloseWindow();
    static KUiLogin* GetIfVisible() { return GetSelf(); }

private:
    void OnLogin();

    KWndEdit32 m_pAccountEdit;
    KWndEdit32 m_pPasswordEdit;
    KWndButton m_pLoginBtn;
    KWndButton m_pCancelBtn;
};

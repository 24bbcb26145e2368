// Points the login logic at the server that the login window chose and starts the connection. It has nothing to show,
// and outlives its opening only when that server is not listed. Engine thread only.
#pragma once

#include "net/login/LoginTypes.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/window/KGameWindow.h"

class KUiSelSvr : public KGameWindow<KUiSelSvr, KWndShowAnimate> {
public:
    KUiSelSvr() : KGameWindow({}) {}

    static void OpenWindow();
    static void CloseWindow() { KGameWindow::CloseWindow(true); }
    static KUiSelSvr* GetIfVisible() { return GetSelf(); }

    /// Connects to that server of the chosen region, if there is one.
    void mLoginCallback(int nSelIndex);
    /// Back to the server selection.
    static void mCancel();

private:
    void Initialize() override;

    std::vector<KLoginServer> m_Servers;
};

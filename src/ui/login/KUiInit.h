// The way back to the start of the login road. Engine thread only.
//
// The road: KUiSelectServer, KUiLoginEx, KUiSelSvr (connects), KUiLogin (submits the account), KUiSelPlayer and, for an
// account without a role, KUiSelNativePlace and KUiNewPlayer. KUiConnectInfo shows between the steps and opens the
// next.
#pragma once

#include "widgets/control/KWndMovingImage.h"
#include "widgets/window/KGameWindow.h"

/// Never shows: it exists only while it opens the server selection.
class KUiInit : public KGameWindow<KUiInit, KWndShowAnimate> {
public:
    KUiInit() : KGameWindow({}) {}

    static void OpenWindow();
    static void CloseWindow() { KGameWindow::CloseWindow(true); }
    static KUiInit* GetIfVisible() { return GetSelf(); }
};

/// Logs out, leaves the world and opens the server selection.
void UiReturnToLogin();

/*
 * Ends the session in order: the login logic goes idle and the game interface ends before the
 * state is set back and the server selection opens.
 */
#include "ui/login/KUiInit.h"

#include "net/login/KActiveState.h"
#include "net/login/KLoginLogic.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/shell/UiShell.h"
#include "ui/shell/UiSound.h"

void KUiInit::OpenWindow()
{
    Create()->Hide();
    UiSoundPlay(UI_SI_POPUP_OUTGAME_WND);
    KUiSelectServer::OpenWindowFromLastLogin();
    CloseWindow();
}

void UiReturnToLogin()
{
    g_LoginLogic.ReturnToIdle();
    UiEndGame();
    g_bDisconnect = false;
    g_cActiveState.SetState(KActiveState::emSTATE_INIT);
    KUiInit::OpenWindow();
}

// The windows of the way into the game as the entry fuzzer opens them: every window of the shell's tables for the
// time before the world (the server list, the login, the relay to the gateway, the characters, the new character and
// its native place, the progress and error window, the update notice, the remembered accounts, the offline training),
// the way out of the world to the start, and the connection lost in the world, after which the client logs in again.
// Each row opens its window as the front end would; the seed writer names rows by their place, so add new ones at the
// end. Engine thread.
#pragma once

#include "fuzz/GameWindows.h"
#include "net/login/KActiveState.h"
#include "net/login/KLoginLogic.h"
#include "ui/login/KReconnectWnd.h"
#include "ui/login/KUiAutoTrainOff.h"
#include "ui/login/KUiConnectInfo.h"
#include "ui/login/KUiInit.h"
#include "ui/login/KUiListAccountRemem.h"
#include "ui/login/KUiLogin.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/login/KUiSelNativePlace.h"
#include "ui/login/KUiSelPlayer.h"
#include "ui/login/KUiSelSvr.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/login/KUiUpdateNow.h"
#include "ui/shell/UiShell.h"
#include "ui/shell/UiWindowLists.h"

namespace fuzz {

/// The messages of the progress window, one for each argument.
inline constexpr LOGIN_BG_INFO_MSG_INDEX kInfoMessages[] = {
    CI_MI_CONNECTING,
    CI_MI_CONNECT_FAILED,
    CI_MI_CONNECT_SERV_BUSY,
    CI_MI_CONNECT_TIMEOUT,
    CI_MI_ACCOUNT_PWD_ERROR,
    CI_MI_ACCOUNT_LOCKED,
    CI_MI_ERROR_ROLE_NAME,
    CI_MI_CREATING_ROLE,
    CI_MI_DELETING_ROLE,
    CI_MI_GETTING_ROLE_DATA,
    CI_MI_ENTERING_GAME,
    CI_MI_SVRDOWN,
    CI_MI_TO_DEL_ROLE,
    CI_MI_INVALID_PROTOCOLVERSION,
    CI_MI_ERROR_LOGIN_INPUT,
    CI_MI_ERROR_CONFIRM_INPUT,
    CI_MI_INVALID_LOGIN_INPUT1,
    CI_MI_INVALID_LOGIN_INPUT2,
    CI_MI_NOT_ENOUGH_ACCOUNT_POINT,
    CI_MI_INVALID_PASSWORD,
    CI_MI_ACCOUNT_FREEZE,
    CI_MI_MAXWIN,
    CI_WAIT_OUT,
    CI_MI_UNSTUCK_CONFIRM,
    CI_MI_UNSTUCKING,
};

/// What the progress window waits for: a status of the login logic, or where its confirmation leads.
inline constexpr int kInfoNextSteps[] = {
    LL_S_WAIT_INPUT_ACCOUNT, LL_S_ROLE_LIST_READY, LL_S_ENTERING_GAME, LL_S_IN_GAME,       CI_NS_INIT_WND,
    CI_NS_SEL_SERVER,        CI_NS_LOGIN_WND,      CI_NS_SEL_ROLE_WND, CI_NS_NEW_ROLE_WND, CI_NS_CONFIRM_DEL_ROLE,
};

#define ORVO_ENTRY(Window, ...)                                                                                        \
    GameWindow                                                                                                         \
    {                                                                                                                  \
        "login", #Window, [](int nArg) { (void)nArg, __VA_ARGS__; }, SelfOf<Window>                                    \
    }

/// Which a player may well find in the world or before it, in the order of the road.
inline const std::vector<GameWindow>& EntryWindows()
{
    static const std::vector<GameWindow> windows = {
        ORVO_ENTRY(KUiSelectServer, g_cActiveState.SetState(KActiveState::emSTATE_INIT),
                   KUiSelectServer::OpenWindowFromLastLogin()),
        ORVO_ENTRY(KUiLoginEx, KUiLoginEx::OpenWindow()),
        ORVO_ENTRY(KUiSelSvr, KUiSelSvr::OpenWindow()),
        ORVO_ENTRY(KUiLogin, KUiLogin::OpenWindow()),
        ORVO_ENTRY(KUiSelPlayer, KUiSelPlayer::OpenWindow()),
        ORVO_ENTRY(KUiSelNativePlace, KUiSelNativePlace::OpenWindow(nArg % 8)),
        ORVO_ENTRY(KUiNewPlayer, KUiNewPlayer::OpenWindow(nArg % 8)),
        ORVO_ENTRY(KUiConnectInfo,
                   KUiConnectInfo::OpenWindow(kInfoMessages[nArg % std::size(kInfoMessages)],
                                              kInfoNextSteps[nArg / 4 % std::size(kInfoNextSteps)], nArg & 3)),
        ORVO_ENTRY(KUiUpdateNow, KUiUpdateNow::OpenWindow(50, 50 + nArg % 4, "https://update.example.org/orvo")),
        ORVO_ENTRY(KUiListAccountRemem, KUiListAccountRemem::OpenWindow(true)),
        ORVO_ENTRY(KUiInit, KUiInit::OpenWindow()),
        ORVO_ENTRY(KUiLoginBackGround, UiWindows::OpenLoginBackground()),
        ORVO_ENTRY(KUiAutoTrainOff, KUiAutoTrainOff::OpenWindow(false)),
        // Out of the world to the start, as the game's exit does.
        GameWindow{"login", "UiReturnToLogin", [](int) { UiReturnToLogin(); }, SelfOf<KUiInit>},
        // The connection lost: in the world the heartbeat starts to log in again by itself.
        GameWindow{"login", "KReconnectWnd", [](int) { g_bDisconnect = true; }, SelfOf<KReconnectWnd>},
    };
    return windows;
}

#undef ORVO_ENTRY

} // namespace fuzz

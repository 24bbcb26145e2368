// The progress and error window of the login road. It polls the login logic: at the awaited status it opens the next
// window, and at an error it says so and waits for the player. It also asks for the password that deletes a role, and
// counts down to another try after "account in use". Engine thread only.
#pragma once

#include "net/login/LoginTypes.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/window/KGameWindow.h"

/// The keys of the section "InfoString" of \Ui\Setting.ini.
enum LOGIN_BG_INFO_MSG_INDEX {
    CI_MI_CONNECTING = 1,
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
    CI_MI_INVALID_LOGIN_INPUT1, ///< A role's name holds a control character.
    CI_MI_INVALID_LOGIN_INPUT2, ///< It is too short or too long.
    CI_MI_NOT_ENOUGH_ACCOUNT_POINT,
    CI_MI_INVALID_PASSWORD,
    CI_MI_ACCOUNT_FREEZE = 30,
    CI_MI_MAXWIN = 45,
    CI_WAIT_OUT,
    CI_MI_UNSTUCK_CONFIRM,
    CI_MI_UNSTUCKING,
};

/// Where the confirm button leads. Above every LOGIN_LOGIC_STATUS, with which it shares an integer.
enum LOGIN_BG_NEXT_STEP {
    CI_NS_INIT_WND = 1000,
    CI_NS_SEL_SERVER,
    CI_NS_LOGIN_WND,
    CI_NS_SEL_ROLE_WND,
    CI_NS_NEW_ROLE_WND,
    CI_NS_CONFIRM_DEL_ROLE,
    CI_NS_EXIT_PROGRAM,
};

class KUiConnectInfo : public KGameWindow<KUiConnectInfo, KWndImage> {
public:
    KUiConnectInfo();

    /// `nDesireLoginStatus` is a LOGIN_LOGIC_STATUS to wait for, or a LOGIN_BG_NEXT_STEP. `nParam` is the role to
    /// delete, or the birthplace of a new one.
    static KUiConnectInfo* OpenWindow(LOGIN_BG_INFO_MSG_INDEX eIndex, int nDesireLoginStatus, int nParam = 0);

    void SetInfoMsg(LOGIN_BG_INFO_MSG_INDEX eIndex);
    LOGIN_BG_INFO_MSG_INDEX GetInfoMsg() const { return m_nCurrentMsgIndex; }
    void SetNewText(std::string_view text);
    void Breathe() override;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Present(LOGIN_BG_INFO_MSG_INDEX eIndex, int nDesireLoginStatus);
    void OnResult(LOGIN_LOGIC_RESULT_INFO eResult);
    void GotoNextStep();
    void OnClickConfirmBtn();
    void OnDelRole();
    void OnCancelDelRole();
    void OnUnStuck() { SetInfoMsg(CI_MI_UNSTUCKING); }
    void RunUnstuckCountdown();
    void UpdateUnstuckText();

    KWndText128 m_Messeage;
    KWndImage m_DelRoleBgImg;
    KWndEdit32 m_InputPwdWnd;
    KWndButton m_DelRoleBtn;
    KWndButton m_CancelDelRoleBtn;
    KWndButton m_UnStuckBtn;
    KWndButton m_ConfirmBtn;
    std::string m_szLoginBg;
    LOGIN_BG_INFO_MSG_INDEX m_nCurrentMsgIndex = CI_MI_CONNECTING;
    int m_nDesireLoginStatus = LL_S_IDLE;
    int m_nParam = 0;
    uint32_t m_uUnstuckingTime = 0; ///< Of the countdown's last step.
    int m_nUnstuckCountdownLeft = 0;
};

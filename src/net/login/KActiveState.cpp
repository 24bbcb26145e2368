/*
 * Walks the login through neighbouring states, closing the window of each state left and opening
 * one only for the state where the walk stops. Enter and Leave run at each step, Hold once at the
 * end.
 */
#include "net/login/KActiveState.h"

#include "net/login/KLoginLogic.h"

KActiveState g_cActiveState;

bool KActiveState::SetState(KE_STATE target)
{
    // Refused before anything changes. Asking for the current state succeeds without opening its
    // window again.
    if (target > emSTATE_SELNATIVEPLACE)
        return false;
    if (target == m_nState)
        return true;
    // Upwards, one call takes a single step, however far the target lies. Downwards it goes all
    // the way: from 5 to 2 it passes 4 and 3, and Hold runs for 2 alone.
    const bool bClimbing = target > m_nState;
    do {
        // Worked out first: a window that closes may itself ask for a state.
        const auto next = static_cast<KE_STATE>(bClimbing ? m_nState + 1 : m_nState - 1);
        Leave();
        m_nState = next;
        Enter();
    } while (!bClimbing && m_nState > target);
    Hold();
    return true;
}

void KActiveState::Enter()
{
    // Also runs for states merely passed on the way down, so the login logic is idle before the
    // walk goes on.
    if (m_nState == emSTATE_INIT || m_nState == emSTATE_SELSVR)
        g_LoginLogic.ReturnToIdle();
}

void KActiveState::Leave()
{
    if (m_nState == emSTATE_INIT)
        m_View->CloseServerListAndLogin();
    else if (m_nState == emSTATE_SELSVR && m_bAgreement)
        m_View->CloseServerRelay();
    else if (m_nState == emSTATE_LOGIN)
        m_View->CloseAccountLogin();
    else if (m_nState == emSTATE_SELCHAR)
        m_View->CloseRoleSelection();
}

void KActiveState::Hold()
{
    if (m_nState == emSTATE_DEAD) {
        g_LoginLogic.ReturnToIdle();
        m_bDead = true;
    } else if (m_nState == emSTATE_INIT) {
        m_View->OpenServerList();
    } else if (m_nState == emSTATE_SELSVR) {
        m_View->OpenServerRelay();
    } else if (m_nState == emSTATE_SELCHAR) {
        m_View->OpenRoleSelection();
    }
}

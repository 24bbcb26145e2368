/// The front end's coarse state machine: it decides which window is open, and idles the login logic when the client
/// goes back to the start. Engine thread.
#pragma once

#include "net/login/LoginListeners.h"

struct KLoginServer;

class KActiveState {
public:
    enum KE_STATE {
        emSTATE_DEAD,
        emSTATE_INIT,
        emSTATE_SELSVR,
        emSTATE_LOGIN,
        emSTATE_SELCHAR,
        emSTATE_SELNATIVEPLACE,
        emSTATE_NEWCHAR, ///< This one and the next have no behaviour, and cannot be asked for.
        emSTATE_PLAY,
        emSTATE_NUM,
    };

    /// Null disconnects the view; it must be disconnected before it dies.
    void SetView(IFrontEndView* pView) { m_View.Set(pView); }

    /// Towards a lower state it walks all the way, leaving and entering each. Towards a higher one it climbs a single
    /// state, which the front end counts on. The state where it stops is then held.
    bool SetState(KE_STATE target);
    KE_STATE GetState() const { return m_nState; }
    /// Whether leaving emSTATE_SELSVR closes its window.
    void SetSelSvrAgree(bool bAgree) { m_bAgreement = bAgree; }

    bool m_bDead = false;
    /// The server to connect to; KLoginLogic::BeginConnectThread copies it. Not owned.
    const KLoginServer* m_pGateway = nullptr;

private:
    void Enter();
    void Leave();
    void Hold();

    OptionalListener<IFrontEndView> m_View;
    KE_STATE m_nState = emSTATE_DEAD;
    bool m_bAgreement = false;
};

extern KActiveState g_cActiveState;

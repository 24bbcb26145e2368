#include "net/login/KConnectThread.h"

#include "net/login/KLoginLogic.h"

void KConnectThread::StartUp()
{
    if (m_bRunning.exchange(true))
        return;
    JoinThread();
    if (!Start())
        m_bRunning = false;
}

int KConnectThread::Run()
{
    g_LoginLogic.ThreadFunction();
    m_bRunning = false;
    return 0;
}

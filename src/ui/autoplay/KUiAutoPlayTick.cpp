// The heartbeat of automatic play: once per UI heartbeat, 18 times a second, also while the window is hidden.
#include "ui/autoplay/AutoPlaySupport.h"
#include "ui/autoplay/KUiAutoPlay.h"

using namespace autoplay;

namespace {

/// The player's NPC is this many loop frames old before anything runs, as after a change of map.
constexpr intptr_t kSettledFrames = 16;
constexpr int kWatchdogTicks = 89;
constexpr intptr_t kViewingShop = 6;

} // namespace

void KUiAutoPlay::CheckShopWatchdog()
{
    if (m_nNextTimeCheckViewShop == 0)
        return;
    if (m_nNextTimeCheckViewShop++ < kWatchdogTicks)
        return;
    m_nNextTimeCheckViewShop = 0;
    // The runner closed a stall's window, but the core may still hold the visit.
    if (!IsViewingStall() && Data(GDI_GET_NPC_MENUSTATE, 0) == kViewingShop) {
        g_pCoreShell->OperationRequest(GOI_SET_GOTOSHOP, 0, 0);
        g_pCoreShell->OperationRequest(GOI_SET_SOME_STATUS, 0, 0);
    }
}

void KUiAutoPlay::RunTail(bool bStopFight, int nTGX, int nTGY, int bDTProc)
{
    m_OtherPad.SBreathe();
    m_PickPad.SBreathe(nTGX, nTGY, bDTProc);
    m_FightPad.SBreathe(bStopFight, nTGX, nTGY, bDTProc);
    m_MovePad.SBreathe();
}

void KUiAutoPlay::RunErrandTick()
{
    const int nNow = GameTime();
    const Ending ending = nNow < m_nDNextActTime ? Ending::Wait : RunErrandStep(nNow);
    // The quit choice may have ended the game, and this window with it.
    if (ending == Ending::EndOfTick || !m_pSelf || IsDestroying())
        return;
    m_RecoverPad.SBreathe();
    if (ending == Ending::Free || ending == Ending::FreeNoFight)
        m_HomePad.SBreathe();
    switch (ending) {
    case Ending::Wait: return RunTail(true, 0, 0, 0);
    case Ending::Free: return RunTail(false, 0, 0, 0);
    case Ending::FreeNoFight: return RunTail(true, 0, 0, 0);
    case Ending::Move: return RunTail(false, m_nTGX, m_nTGY, 1);
    case Ending::FightOnly: return RunTail(false, 0, 0, 0);
    case Ending::EndOfTick: return;
    }
}

void KUiAutoPlay::Breathe()
{
    RefreshHelpAutoTutorialPenetration();
    if (!m_StartBtn.IsButtonChecked() || !g_pCoreShell || Data(GDI_NPCINDEX) == 0 ||
        Data(GDI_GET_GAMETIME, 2) < kSettledFrames)
        return;
    CheckShopWatchdog();
    if (!m_OtherPad.m_DTChecker.IsButtonChecked()) {
        m_RecoverPad.SBreathe();
        m_HomePad.SBreathe();
        RunTail(false, 0, 0, 0);
        return;
    }
    RunErrandTick();
}

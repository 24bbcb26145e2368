#include "core/world/KSubWorldSet.h"

#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"

KSubWorldSet g_SubWorldSet;

void KSubWorldSet::MessageLoop()
{
    SubWorld.MessageLoop();
}

void KSubWorldSet::MainLoop()
{
    ++m_nLoopRate;
    SubWorld.Activate();
    NpcSet.CheckBalance();
    m_cMusic.Play(SubWorld.m_SubWorldID, static_cast<int>(SubWorld.m_dwCurrentTime), LocalPlayer().Body().m_FightMode);
}

void KSubWorldSet::Close()
{
    SubWorld.Close();
    // The build reads the archives, which may be closed next. It stops at its next region.
    SubWorld.WaitForWayGraph();
    NpcSet.RemoveAll();
    LocalPlayer().m_ItemList.RemoveAll();
    LocalPlayer().m_cTeam.Release();
    g_Team.Release();
    m_cMusic.Stop();
}

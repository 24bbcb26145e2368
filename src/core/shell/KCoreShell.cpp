/*
 * Implements the calls of the facade that pass straight on to the core's globals. CoreGetShell
 * starts the core and hands out the one shell object, after which the host connects its callback,
 * music and timer. Breathe then advances the game step by step, and DrawGameSpace paints it in a
 * call of its own. Bytes from the server enter through NetMsgCallbackFunc, and requests leave as
 * packed records through the Send calls.
 */
#include "core/shell/KCoreShell.h"

#include "base/sound/KMusic.h"
#include "core/handler/KProtocolProcess.h"
#include "core/npc/CoreDrawGameObj.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KOption.h"
#include "core/shell/KCore.h"
#include "core/shell/ShellItems.h"
#include "core/world/KSubWorld.h"
#include "core/world/KSubWorldSet.h"
#include "net/protocol/ProtocolSize.h"
#include "net/protocol/Send.h"
#include "net/protocol/ShellRecords.h"
#include "scene/draw/W9Client.h"
#include "scene/place/KScenePlaceC.h"

using namespace shell;

KCoreShell g_CoreShell;

namespace {

// Null until SetTimer brings a timer, and g_GetTimeElapse answers 0 until then.
KTimer* g_pTimer = nullptr;

} // namespace

iCoreShell* CoreGetShell()
{
    // Runs the whole start again on each call, so the host should ask once and keep the pointer.
    g_InitCore();
    return &g_CoreShell;
}

intptr_t OperationRequest(unsigned uOper, uintptr_t uParam, intptr_t nParam)
{
    return g_CoreShell.OperationRequest(uOper, uParam, nParam);
}

uint32_t g_GetTimeElapse()
{
    return g_pTimer ? g_pTimer->GetElapse() : 0;
}

// ---- The core's life

void KCoreShell::SetCallDataChangedNofify(IClientCallback* pNotifyFunc)
{
    ConnectClientCallback(pNotifyFunc);
}

void KCoreShell::SetMusicInterface()
{
    // A second call keeps the player that exists and only applies the volume again.
    if (!g_pMusic)
        g_pMusic = std::make_unique<KMusic>();
    // Passes the stored volume through its setter without changing it, once there is a player for
    // it to act on.
    Option.SetMusicVolume(Option.m_nMusicVolume);
}

void KCoreShell::SetTimer(KTimer* pTimer)
{
    if (pTimer)
        g_pTimer = pTimer;
}

void KCoreShell::InitMore()
{
    NpcSet.InitMore();
}

void KCoreShell::Breathe()
{
    // The order matters: messages are handled first, the world then steps from the state they
    // left, and the scene follows last.
    g_SubWorldSet.MessageLoop();
    g_SubWorldSet.MainLoop();
    g_ScenePlace.Breathe();
}

int KCoreShell::Debug(uintptr_t, uintptr_t, intptr_t)
{
    return 0;
}

void KCoreShell::Release()
{
    g_ReleaseCore();
}

bool KCoreShell::HasWorld() const
{
    // A negative id marks that no world is loaded.
    return SubWorld.m_SubWorldID >= 0;
}

void KCoreShell::LeaveWorld()
{
    // Closes less than Release does: the scene's place, the character templates and the setting
    // tables stay as they are.
    LocalPlayer().m_cPK.Init();
    g_SubWorldSet.Close();
}

// ---- The game server

bool KCoreShell::Send2Dword2Server(uint8_t byType, uint32_t dwValue1, uint32_t dwValue2)
{
    return SendToServer(DWORD2_SYNC{.Type = byType, .dwVar = dwValue1, .dwmVar = dwValue2});
}

bool KCoreShell::Send3Dword2Server(uint8_t byType, uint32_t dwValue1, uint32_t dwValue2, uint32_t dwValue3)
{
    return SendToServer(
        SEND_3DWORD_COMMAND{.btType = byType, .dwParam1 = dwValue1, .dwParam2 = dwValue2, .dwParam3 = dwValue3});
}

bool KCoreShell::Send4Dword2Server(int nType, int nValue1, int nValue2, int nValue3, int nValue4, int nValue5)
{
    // Fills the same record as Send3Dword2Server, but through its place and movement fields, with
    // five values. The type keeps only its low byte, so 0x105 goes out as 0x05.
    return SendToServer(SEND_3DWORD_COMMAND{.btType = static_cast<uint8_t>(nType),
                                            .nPlace = nValue1,
                                            .nX = nValue2,
                                            .nY = nValue3,
                                            .nXMove = nValue4,
                                            .nYMove = nValue5});
}

bool KCoreShell::SendNewDataToServer(ByteSpan message)
{
    // Nothing is added here, so the caller must supply the message complete.
    return SendBytesToServer(message);
}

void KCoreShell::NetMsgCallbackFunc(ByteSpan message)
{
    g_ProtocolProcess.ProcessNetMsg(message);
}

int KCoreShell::GetProtocolSize(uint8_t byProtocol) const
{
    return g_GetProtocolSize(byProtocol);
}

uint32_t KCoreShell::GetPing() const
{
    return g_SubWorldSet.m_dwPing;
}

// ---- Items

int KCoreShell::GetKind(int nItemIndex) const
{
    const KItem* pItem = ItemAt(nItemIndex);
    // An index without an item answers 0, so a 0 alone does not prove that an item is there.
    return pItem ? pItem->GetKind() : 0;
}

int KCoreShell::GetGenre(int nItemIndex) const
{
    const KItem* pItem = ItemAt(nItemIndex);
    return pItem ? pItem->GetGenre() : 0;
}

bool KCoreShell::IsBlueItem(int nItemIndex) const
{
    const KItem* pItem = ItemAt(nItemIndex);
    // Only the first attribute slot decides; one set in a later slot does not count.
    return pItem && pItem->m_aryMagicAttrib[0].nAttribType != 0;
}

int KCoreShell::GetLight(int nItemIndex) const
{
    const KItem* pItem = ItemAt(nItemIndex);
    return pItem ? pItem->m_bLightType : 0;
}

bool KCoreShell::ThrowAwayItem()
{
    return LocalPlayer().ThrowAwayItem(0, 0);
}

// ---- Drawing

void KCoreShell::DrawGameObj(uint32_t uObjGenre, uint32_t uId, int x, int y, int nWidth, int nHeight, intptr_t nParam)
{
    CoreDrawGameObj(uObjGenre, uId, x, y, nWidth, nHeight, nParam, false);
}

void KCoreShell::DrawGameSpace()
{
    if (!g_W9Client)
        return;
    g_ScenePlace.Paint();
    // Comes after the scene is painted, so that the selection is drawn over it.
    LocalPlayer().DrawSelectInfo();
}

void KCoreShell::SetRepresentShell()
{
    g_ScenePlace.RepresentShellReset();
}

void KCoreShell::SetRepresentAreaSize(int nWidth, int nHeight)
{
    g_ScenePlace.RepresentShellReset();
    g_ScenePlace.SetRepresentAreaSize(nWidth, nHeight);
}

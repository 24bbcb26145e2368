/// The process's two connections, who owns them, and the flags that go with them.
/// Engine thread, except for the atomics, which the connections' own threads share.
/// To send a game message, see net/protocol/Send.h.
#pragma once

#include "net/transport/CriticalSection.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

class CGameClient;

/// The game-server connection, or null. Only ReplaceGameConnection changes it.
extern CGameClient* g_pClient;
/// The gateway connection, or null. Only ReplaceGatewayConnection changes it.
extern CGameClient* g_pGatewayStream;
/// Held while the gateway connection is swapped, read or written; never while a message is handled.
extern CCriticalSection g_csGatewayStream;

/// The gateway connection has come up, and the network tick reads it.
extern std::atomic<bool> m_bIsClientConnecting;
/// The game-server connection has come up, and the network tick reads it.
extern std::atomic<bool> m_bIsGameSevConnecting;
/// The NetTick at which a connection was lost, or 0.
extern std::atomic<uint32_t> s_uDisconnectTime;

/// The clock of the watchdogs, in wrapping milliseconds. Never 0, which their stamps use for "not set". Any thread.
uint32_t NetTick(uint32_t uLaterMs = 0);
/// The milliseconds since a stamp; negative while it lies ahead.
int32_t NetTicksSince(uint32_t uStamp);

/// Whether g_pClient exists and is up.
bool IsGameConnectionUp();

/// Makes `pConnection`, which may be null, the process's connection, and retires the one before it.
void ReplaceGameConnection(std::unique_ptr<CGameClient> pConnection);
void ReplaceGatewayConnection(std::unique_ptr<CGameClient> pConnection);
/// The unconnected gateway connection that the core's start leaves behind.
void CreateIdleGatewayConnection();

/// Sends one message on the gateway connection and codes it in place; false when that is absent or down.
bool SendToGateway(std::span<uint8_t> message);

/// Closes and destroys a connection on a teardown thread, so that the caller never waits for a socket.
void RetireConnection(std::unique_ptr<CGameClient> pConnection);
/// Blocks until every retired connection is gone.
void WaitForRetiredConnections();

/*
 * Keeps each connection in an owning slot of s_Owner and publishes it through a raw global
 * pointer. A replacement redirects the pointer first and then retires the old object, which a
 * separate thread destroys. The futures of those threads are kept so that exit and
 * WaitForRetiredConnections can wait for them.
 */
#include "net/transport/Connections.h"

#include "host/app/Clock.h"
#include "net/transport/GameClient.h"

#include <future>

namespace {

/// At exit the live connections are destroyed in place, and the futures wait for their teardown threads.
struct ConnectionOwner {
    // Declared first and so destroyed last, after both connections; a future from std::async
    // blocks in its destructor until its thread is done.
    std::vector<std::future<void>> teardowns;
    std::unique_ptr<CGameClient> pGame;
    std::unique_ptr<CGameClient> pGateway;

    // Runs before the members are destroyed, so the globals never point at a dying connection.
    ~ConnectionOwner() { g_pClient = g_pGatewayStream = nullptr; }
};

ConnectionOwner s_Owner;

} // namespace

CGameClient* g_pClient = nullptr;
CGameClient* g_pGatewayStream = nullptr;
CCriticalSection g_csGatewayStream;
std::atomic<bool> m_bIsClientConnecting = false;
std::atomic<bool> m_bIsGameSevConnecting = false;
std::atomic<uint32_t> s_uDisconnectTime = 0;

uint32_t NetTick(uint32_t uLaterMs)
{
    return std::max(static_cast<uint32_t>(host::SteadyMilliseconds()) + uLaterMs, 1u);
}

int32_t NetTicksSince(uint32_t uStamp)
{
    // The unsigned difference survives the wrap: a stamp of 0xFFFFFFF0 read at 0x10 gives 32.
    // Spans must stay below 2^31 ms, about 24 days.
    return static_cast<int32_t>(NetTick() - uStamp);
}

bool IsGameConnectionUp()
{
    return g_pClient && g_pClient->IsUp();
}

void ReplaceGameConnection(std::unique_ptr<CGameClient> pConnection)
{
    g_pClient = pConnection.get();
    RetireConnection(std::exchange(s_Owner.pGame, std::move(pConnection)));
}

void ReplaceGatewayConnection(std::unique_ptr<CGameClient> pConnection)
{
    // Covers the pointer and its owner together, so SendToGateway cannot pick up a connection that
    // is being retired.
    const CCriticalSection::Owner lock(g_csGatewayStream);
    g_pGatewayStream = pConnection.get();
    RetireConnection(std::exchange(s_Owner.pGateway, std::move(pConnection)));
}

void CreateIdleGatewayConnection()
{
    ReplaceGatewayConnection(std::make_unique<CGameClient>(CGameClient::GATEWAY_SOCKET));
}

bool SendToGateway(std::span<uint8_t> message)
{
    const CCriticalSection::Owner lock(g_csGatewayStream);
    return g_pGatewayStream && g_pGatewayStream->SendPackToServer(message);
}

void RetireConnection(std::unique_ptr<CGameClient> pConnection)
{
    if (!pConnection)
        return;
    // Only finished teardowns are erased, since erasing a running one would block the caller.
    std::erase_if(s_Owner.teardowns, [](const std::future<void>& teardown) {
        return teardown.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    pConnection->Retire();
    s_Owner.teardowns.push_back(
        std::async(std::launch::async, [pConnection = std::move(pConnection)]() mutable { pConnection.reset(); }));
}

void WaitForRetiredConnections()
{
    s_Owner.teardowns.clear();
}

/// A gateway and a game server over one account store, serving on loopback for as long as the object lives.
#pragma once

#include "testbed/server/GameServer.h"
#include "testbed/server/GatewayServer.h"

namespace testbed {

struct LoopbackServers {
    /// Port 0 takes any free one.
    explicit LoopbackServers(uint16_t gatewayPort = 0)
        : game(accounts), gateway(accounts, game.Link().Port(), gatewayPort)
    {
    }

    AccountStore accounts;
    GameServer game;
    GatewayServer gateway;
};

/// Where the client looks for its server list.
inline constexpr std::string_view kServerListName = R"(\settings\serverlist.ini)";

/// A server list of one region with one server: the gateway on that loopback port.
inline std::string ServerListText(uint16_t gatewayPort)
{
    return fmt::format("[List]\nRegionCount=1\nRegion_0=Local\n"
                       "[Region_0]\nCount=1\n1_Title=Loopback\n1_Address=127.0.0.1\n"
                       "[Server]\nGameServPort={}\n",
                       gatewayPort);
}

} // namespace testbed

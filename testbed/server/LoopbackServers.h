/// A gateway and a game server over one account store, serving on loopback for as long as the object lives.
#pragma once

#include "base/text/CodePage.h"
#include "testbed/server/GameServer.h"
#include "testbed/server/GatewayServer.h"

namespace testbed {

struct LoopbackServers {
    /// The gateway serves on `gatewayListener`, which by default is on any free port. A chosen port is had before the
    /// game server takes its own, which could otherwise be that one.
    explicit LoopbackServers(Listener gatewayListener = Listener())
        : game(accounts), gateway(accounts, game.Link().Port(), std::move(gatewayListener))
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
    constexpr std::string_view kList = "[List]\nRegionCount=1\nRegion_0=Cụm Non Nước\n"
                                       "[Country]\nCount=2\n0_Title=Trong nước\n1_Title=Nước ngoài\n"
                                       "[Region_0]\nCount=1\n1_Title=Bến Trăng\n1_Address=127.0.0.1\n";
    return fmt::format("{}[Server]\nGameServPort={}\n", Utf8ToTcvn3(kList), gatewayPort);
}

} // namespace testbed

/// Everything that a client talks to, serving the sample on loopback for as long as the object lives.
#pragma once

#include "testbed/server/LoopbackServers.h"
#include "testbed/server/SampleGame.h"
#include "testbed/server/UpdateServer.h"

namespace testbed {

struct SampleServers {
    /// `www` is the built sample's folder of that name. The server list joins it, with the gateway's port.
    explicit SampleServers(const host::Path& www)
    {
        login.game.SetWorld(&world);
        update.PublishFolder(www);
        update.Publish("settings/serverlist.ini", AsBytes(ServerListText(login.gateway.Link().Port())));
    }

    SampleGame world;
    LoopbackServers login;
    UpdateServer update;
};

} // namespace testbed

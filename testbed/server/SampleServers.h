/// Everything that a client talks to, serving the sample on loopback for as long as the object lives.
#pragma once

#include "testbed/server/LoopbackServers.h"
#include "testbed/server/SampleGame.h"
#include "testbed/server/UpdateServer.h"
#include "testbed/writer/ArchiveWriter.h"

namespace testbed {

/// Holds the server list with the gateway's port. The client reads game files from archives only, so this one takes
/// the first place in the package list, which the sample leaves free, ahead of the sample's own list.
inline constexpr std::string_view kServerListArchive = "servers.pak";

struct SampleServers {
    /// `www` is the built sample's folder of that name.
    explicit SampleServers(const host::Path& www)
    {
        login.game.SetWorld(&world);
        update.PublishFolder(www);
        const std::string list = ServerListText(login.gateway.Link().Port());
        update.Publish(fmt::format("data/{}", kServerListArchive), ArchiveWriter().Add(kServerListName, list).Build());
        const auto packages = host::ReadTextFile(www / "package.ini").value_or("[Package]\nPath=data\n");
        update.Publish("package.ini", AsBytes(fmt::format("{}0={}\n", packages, kServerListArchive)));
    }

    SampleGame world;
    LoopbackServers login;
    UpdateServer update;
};

} // namespace testbed

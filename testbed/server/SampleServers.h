/// Everything that a client talks to, serving the sample on loopback for as long as the object lives.
#pragma once

#include <charconv>

#include "testbed/server/Listener.h"
#include "testbed/server/LoopbackServers.h"
#include "testbed/server/SampleGame.h"
#include "testbed/server/StateLock.h"
#include "testbed/server/TrainingConsole.h"
#include "testbed/server/UpdateServer.h"
#include "testbed/writer/ArchiveWriter.h"

namespace testbed {

/// Holds the server list with the gateway's port. The client reads game files from archives only, so this one takes
/// the first place in the package list, which the sample leaves free, ahead of the sample's own list.
inline constexpr std::string_view kServerListArchive = "servers.pak";

struct SampleServers {
    /// `www` is the built sample's folder of that name. With a `state` folder the servers keep there what a later run
    /// finds again: the accounts with their roles, each character's whole state below "characters/", the gateway's
    /// port (so that the server list stays the same), and a copy below "served/" of each file that they serve beyond
    /// `www`.
    explicit SampleServers(const host::Path& www, const host::Path& state = {})
        : m_Lock(LockState(state)), login(GatewayListener(state)), m_bKept(!state.empty())
    {
        if (m_bKept) {
            login.accounts.KeepIn(state / "accounts.txt");
            world.TellLevels([this](const std::string& name, int level) { login.accounts.SetLevel(name, level); });
            login.accounts.OnRoleRemoved(
                [this](const std::string& name) { login.game.Link().Locked([&] { world.Forget(name); }); });
            world.KeepIn(state / "characters");
        }
        login.game.SetWorld(&world);
        // The battlefield and the towns are served by the same loopback server, which sends a player on to itself.
        world.SetServerSwitch(
            [this](const Session& session) { login.game.SwitchPlayerTo(session, login.game.Link().Port()); });
        update.PublishFolder(www);
        update.AnnounceConsole(console.Port());
        world.SetTrainedToday([this](const std::string& name) { return console.Trainees().contains(name); });
        console.SetExtraHandOvers([this](const std::string& name) {
            return login.game.Link().Locked([&] { return world.SpendExtraHandOver(name); });
        });
        console.SetOnTaken(
            [this](const std::string& name) { login.game.Link().Locked([&] { world.HandedOver(name); }); });
        const std::string list = ServerListText(login.gateway.Link().Port());
        const auto packages = host::ReadTextFile(www / "package.ini").value_or("[Package]\nPath=data\n");
        const std::string packageList = fmt::format("{}0={}\n", packages, kServerListArchive);
        const std::pair<std::string, Bytes> served[] = {
            {fmt::format("data/{}", kServerListArchive), ArchiveWriter().Add(kServerListName, list).Build()},
            {"package.ini", Bytes(packageList.begin(), packageList.end())}};
        for (const auto& [name, bytes] : served) {
            update.Publish(name, bytes);
            if (!state.empty())
                host::SaveFile(state / "served" / name, bytes);
        }
        if (!state.empty()) {
            host::SaveFile(state / kGatewayPortFile, fmt::format("{}\n", login.gateway.Link().Port()));
        }
    }

    /// The characters' last changes reach their files.
    ~SampleServers()
    {
        if (m_bKept)
            login.game.Link().Locked([this] { world.KeepAll(); });
    }
    SampleServers(const SampleServers&) = delete;
    SampleServers& operator=(const SampleServers&) = delete;

private:
    // First in and last out: the folder is this testbed's until its characters are written and its ports closed.
    std::unique_ptr<StateLock> m_Lock;

public:
    SampleGame world;
    LoopbackServers login;
    /// Takes the characters that their players hand over to offline training.
    TrainingConsole console{login.accounts, login.gateway.Link().Port()};
    UpdateServer update;

private:
    bool m_bKept;
    static constexpr std::string_view kGatewayPortFile = "gateway-port.txt";

    /// Long enough for the last testbed to write its characters as it ends.
    static constexpr std::chrono::seconds kStatePatience{15};

    static std::unique_ptr<StateLock> LockState(const host::Path& state)
    {
        return state.empty() ? nullptr : std::make_unique<StateLock>(state, kStatePatience);
    }

    /// On the port of the last run when it is free, else on any. The port is held from the moment that it is found
    /// free: let go and taken again, it could go to another listener in between, this testbed's game server first.
    static Listener GatewayListener(const host::Path& state)
    {
        if (state.empty())
            return Listener();
        const auto text = host::ReadTextFile(state / kGatewayPortFile);
        unsigned port = 0;
        if (!text || std::from_chars(text->data(), text->data() + text->size(), port).ec != std::errc() || port == 0 ||
            port > UINT16_MAX)
            return Listener();
        try {
            return Listener(static_cast<uint16_t>(port));
        } catch (const std::system_error&) {
            return Listener();
        }
    }
};

} // namespace testbed

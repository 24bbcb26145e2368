/// The command line, and what has to be right before a window is opened: the folders and "client.ini".
#pragma once

#include "host/app/Engine.h"
#include "host/device/FileUtils.h"

struct LaunchOptions {
    host::Path config; ///< empty: the default one, which need not exist
    host::Path dataDir = host::DefaultDataFolder();
    host::Path assetsDir = host::ProgramFolder() / "assets";
    std::string updateUrl; ///< in place of those of client.ini
    host::WindowConfig window{.title = "TWAQ ORVO1Mobile"};

    /// Answers an exit code when the program has nothing more to do: after help, the version or a usage error.
    std::optional<int> Parse(int argc, const char* const* argv);
    /// Loads g_ClientConfig and sets the host's folders. Answers why the client cannot start.
    std::optional<std::string> Apply() const;
};

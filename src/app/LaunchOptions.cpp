/*
 * Takes the command line in two steps, each of which answers an empty optional to go on. Parse
 * fills the fields and answers an exit code when the program should end. Apply reads the settings
 * file, lets the command line override it, checks the result and sets the folders; it answers a
 * message at the first fault. Parse must run first, as Apply works from the fields it fills.
 */
#include "app/LaunchOptions.h"

#include "base/settings/ClientConfig.h"
#include "update/UpdateServerChoice.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace {

constexpr int kSmallestSide = 160;
constexpr int kLargestSide = 8192;

void ParseWindowSize(const std::string& text, host::WindowConfig& window)
{
    std::istringstream stream(text);
    char separator = 0;
    // The second number must reach the end of the text, so "1280x720" passes and "1280x720p" does
    // not. Both sides must lie within 160 and 8192: "100x720" fails on its width.
    if (!(stream >> window.width >> separator >> window.height) || separator != 'x' || !stream.eof() ||
        std::min(window.width, window.height) < kSmallestSide || std::max(window.width, window.height) > kLargestSide)
        throw CLI::ValidationError("--window", "expected a size such as 1280x720");
}

// Judges by the first part of the relative path. For the folder /data, /data/a/client.ini gives
// a/client.ini and lies inside, while /etc/client.ini gives ../etc/client.ini and does not.
bool LiesIn(const host::Path& path, const host::Path& folder)
{
    std::error_code error;
    const host::Path relative = std::filesystem::relative(path, folder, error);
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

std::optional<int> LaunchOptions::Parse(int argc, const char* const* argv)
{
    CLI::App app("The ORVO game client.", "orvo");
    app.set_version_flag("--version", "orvo " ORVO_VERSION);
    app.add_option("--config", config, "The deployment's settings (default: $XDG_CONFIG_HOME/orvo/client.ini)")
        ->type_name("FILE");
    app.add_option("--data-dir", dataDir, "Downloads and the player's files (default: $XDG_DATA_HOME/orvo)")
        ->type_name("DIR");
    app.add_option("--assets-dir", assetsDir, "Fonts and built-in pictures (default: assets beside the program)")
        ->type_name("DIR");
    app.add_option("--update-url", updateUrl, "The update server, in place of those in client.ini")->type_name("URL");
    app.add_option_function<std::string>(
           "--window", [this](const std::string& text) { ParseWindowSize(text, window); },
           "The window's size (default: 1280x720)")
        ->type_name("WxH");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Requests for help and for the version arrive here as well: CLI11 throws them as parse
        // errors, and exit prints their text and answers 0.
        return app.exit(error);
    }
    return std::nullopt;
}

std::optional<std::string> LaunchOptions::Apply() const
{
    const host::Path path =
        std::filesystem::absolute(config.empty() ? host::DefaultConfigFolder() / "client.ini" : config);
    // The added dot turns an empty dataDir into the current folder.
    if (LiesIn(path, std::filesystem::absolute(dataDir / ".")))
        return fmt::format("{} must lie outside the data folder, where an update server can write", path.string());
    const auto text = host::ReadTextFile(path);
    // A missing file is a fault only if it was named with --config. Without the option an absent
    // client.ini is read as empty text, but one that exists and cannot be read is still reported.
    if (!text && (!config.empty() || host::FileExists(path)))
        return fmt::format("cannot read {}", path.string());
    if (const auto fault = g_ClientConfig.Parse(text.value_or("")))
        return fmt::format("{}: {}", path.string(), *fault);

    // Placed after Parse, so that the file cannot replace the given address, and before
    // CheckConfiguration, so that the address is checked too.
    if (!updateUrl.empty())
        g_ClientConfig.updateBaseUrls = {updateUrl};
    if (auto fault = UpdateServerChoice::CheckConfiguration())
        return fault;
    if (!host::FolderExists(assetsDir))
        return fmt::format("there is no assets folder {}: give --assets-dir", assetsDir.string());
    // Done last, so the folders are set only when all checks have passed. The settings file's own
    // folder becomes the one for secrets.
    if (!host::SetFolders({.writable = dataDir, .assets = assetsDir, .secrets = path.parent_path()}))
        return fmt::format("cannot write to the data folder {}", dataDir.string());
    return std::nullopt;
}

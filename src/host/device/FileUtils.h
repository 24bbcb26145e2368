/// The device's folders and whole-file operations. Any thread may call them; none throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

using Path = std::filesystem::path;

struct Folders {
    Path writable; ///< downloads and the player's files
    Path assets;   ///< read-only files that ship with the program
    Path secrets;  ///< the key store's key; outside `writable`, where an update server can put files
};

/// Sets the folders and creates the writable one. False when it cannot be written to.
bool SetFolders(const Folders& folders);
/// Absolute, and ending with '/'.
std::string WritablePath();
std::string AssetsPath();
std::string SecretsPath();

/// "orvo" below $XDG_CONFIG_HOME and $XDG_DATA_HOME, or their standard defaults.
Path DefaultConfigFolder();
Path DefaultDataFolder();
Path ProgramFolder();

/// Resolves a name from outside below `folder`. Both '\' and '/' separate, and a leading one means the folder itself.
/// Nothing when the name is empty or holds a ".." segment or a zero byte.
std::optional<Path> ContainedPath(const Path& folder, std::string_view name);
std::optional<Path> WritableFile(std::string_view name);
std::optional<Path> AssetFile(std::string_view name);

bool FileExists(const Path& path);
bool FolderExists(const Path& path);
std::optional<uint64_t> FileSize(const Path& path);
std::optional<std::vector<uint8_t>> ReadFile(const Path& path);
std::optional<std::string> ReadTextFile(const Path& path);
/// The file of that name in the writable folder, where updates put theirs, or else among the assets.
std::optional<std::vector<uint8_t>> ReadResource(std::string_view name);

enum class FileAccess { Default, OwnerOnly };

/// Writes beside the file, then renames: after any failure, or a crash, the earlier content is intact.
/// Creates missing folders.
bool SaveFile(const Path& path, std::span<const uint8_t> bytes, FileAccess access = FileAccess::Default);
bool SaveFile(const Path& path, std::string_view text, FileAccess access = FileAccess::Default);

/// Replaces `to` when it exists.
bool RenameFile(const Path& from, const Path& to);
bool RemoveFile(const Path& path);
bool CreateFolders(const Path& path);
/// Removes the folder with all that it holds.
bool RemoveFolder(const Path& path);
/// The full paths of the folder's files and sub-folders, sorted.
std::vector<Path> ListFolder(const Path& path);

} // namespace host

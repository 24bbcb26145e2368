/*
 * Keeps the program's three base folders and does the file work below them. Names from the game
 * pass through ContainedPath, which joins them to a folder and refuses those that would climb out
 * of it. Reads take in the whole file or give nothing, and saves write a neighbouring file and
 * rename it over the target. Failures come back as false or an empty optional, without a log line.
 * One lock guards the folders and another the saves.
 */
#include "host/device/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;

namespace host {
namespace {

std::mutex s_FoldersLock;
// Two saves of one path would use the same neighbouring file, so saves in this process take turns.
std::mutex s_SaveLock;

/// Never destroyed: the destructors of globals may save files.
Folders& TheFolders()
{
    static Folders& folders = *new Folders;
    return folders;
}

std::string FolderText(Path Folders::*which)
{
    // The text is copied out under the lock, so a later SetFolders cannot change it in the
    // caller's hands.
    const std::lock_guard lock(s_FoldersLock);
    return (TheFolders().*which).string();
}

Path AbsoluteFolder(const Path& path)
{
    std::error_code error;
    // An empty path stays empty, which ContainedPath takes as no folder. Joining "" adds a closing
    // slash: "data/../save" under "/home" becomes "/home/save/".
    return path.empty() ? Path() : (fs::absolute(path, error) / "").lexically_normal();
}

Path XdgFolder(const char* variable, const char* belowHome)
{
    // A relative value is ignored, as the XDG convention asks, and the folder below HOME is used
    // instead.
    if (const char* folder = std::getenv(variable); folder && folder[0] == '/')
        return Path(folder) / "orvo";
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / belowHome / "orvo";
}

template <typename Container>
std::optional<Container> ReadWhole(const Path& path)
{
    if (!FileExists(path))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    // The size is only a hint: the files of /proc and /sys do not know theirs.
    Container content;
    content.reserve(FileSize(path).value_or(0));
    char block[16384];
    // The last, short block makes read fail but still leaves a count, so the count is tested as
    // well. A file of 20000 bytes arrives as 16384, then 3616, then 0, which ends the loop.
    while (file.read(block, sizeof block) || file.gcount() > 0)
        content.insert(content.end(), block, block + file.gcount());
    // Only reaching the end counts as success. A file that would not open, or failed midway, gives
    // nothing, while an empty file gives empty content.
    if (!file.eof())
        return std::nullopt;
    return content;
}

bool WriteAll(int file, std::span<const uint8_t> bytes)
{
    while (!bytes.empty()) {
        // The system may take fewer bytes than offered: if 60 of 100 are written, the next round
        // offers the other 40. An interrupted call is repeated.
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

} // namespace

bool SetFolders(const Folders& folders)
{
    const std::lock_guard lock(s_FoldersLock);
    // The folders are adopted even when the check below fails; the result tells only whether the
    // writable one can be used.
    TheFolders() = {AbsoluteFolder(folders.writable), AbsoluteFolder(folders.assets), AbsoluteFolder(folders.secrets)};
    return CreateFolders(folders.writable) && access(folders.writable.c_str(), W_OK | X_OK) == 0;
}

std::string WritablePath()
{
    return FolderText(&Folders::writable);
}

std::string AssetsPath()
{
    return FolderText(&Folders::assets);
}

std::string SecretsPath()
{
    return FolderText(&Folders::secrets);
}

Path DefaultConfigFolder()
{
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

Path DefaultDataFolder()
{
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

Path ProgramFolder()
{
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path();
}

// With folder "/d", the name "a//./b\c" gives "/d/a/b/c". Any ".." segment is refused, even in
// "a/../b". A zero byte is refused because system calls would end the path there.
std::optional<Path> ContainedPath(const Path& folder, std::string_view name)
{
    if (folder.empty() || name.empty() || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    Path path = folder;
    for (size_t start = 0; start < name.size();) {
        const size_t end = std::min(name.find_first_of("/\\", start), name.size());
        const std::string_view segment = name.substr(start, end - start);
        if (segment == "..")
            return std::nullopt;
        // Skipping empty segments also drops a leading slash. Appending an absolute path with /=
        // would replace the folder instead of extending it.
        if (!segment.empty() && segment != ".")
            path /= segment;
        start = end + 1;
    }
    return path;
}

std::optional<Path> WritableFile(std::string_view name)
{
    return ContainedPath(WritablePath(), name);
}

std::optional<Path> AssetFile(std::string_view name)
{
    return ContainedPath(AssetsPath(), name);
}

bool FileExists(const Path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool FolderExists(const Path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

std::optional<uint64_t> FileSize(const Path& path)
{
    std::error_code error;
    const uint64_t size = fs::file_size(path, error);
    return error ? std::nullopt : std::optional(size);
}

std::optional<std::vector<uint8_t>> ReadFile(const Path& path)
{
    return ReadWhole<std::vector<uint8_t>>(path);
}

std::optional<std::vector<uint8_t>> ReadResource(std::string_view name)
{
    // A file in the writable folder takes the place of the asset of the same name. If it exists
    // but cannot be read, the asset is not tried.
    for (const auto& path : {WritableFile(name), AssetFile(name)}) {
        if (path && FileExists(*path))
            return ReadFile(*path);
    }
    return std::nullopt;
}

std::optional<std::string> ReadTextFile(const Path& path)
{
    return ReadWhole<std::string>(path);
}

bool SaveFile(const Path& path, std::span<const uint8_t> bytes, FileAccess access)
{
    if (path.has_parent_path() && !CreateFolders(path.parent_path()))
        return false;

    // One fixed name beside each file, so that a killed save leaves at most one stray file, which the next reuses.
    const std::lock_guard lock(s_SaveLock);
    const Path beside = Path(path) += ".saving";
    // Clears what a killed save left behind, since O_EXCL below refuses a name that exists.
    RemoveFile(beside);
    // Set at creation, so an owner-only file is at no moment open to others. The process's umask
    // can still narrow either mode.
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    const int file = open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (file < 0)
        return false;
    // The bytes must reach the disk before the rename, or a power cut could leave the final name
    // on incomplete content.
    const bool written = WriteAll(file, bytes) && fsync(file) == 0;
    // Close stands first so that the descriptor is released even after a failed write. Until the
    // rename succeeds the old file stays untouched.
    if (close(file) == 0 && written && RenameFile(beside, path))
        return true;
    RemoveFile(beside);
    return false;
}

bool SaveFile(const Path& path, std::string_view text, FileAccess access)
{
    return SaveFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), access);
}

bool RenameFile(const Path& from, const Path& to)
{
    std::error_code error;
    fs::rename(from, to, error);
    return !error;
}

bool RemoveFile(const Path& path)
{
    return unlink(path.c_str()) == 0;
}

bool CreateFolders(const Path& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    // Asks whether the folder is there now, so one that already existed counts as success.
    return FolderExists(path);
}

bool RemoveFolder(const Path& path)
{
    std::error_code error;
    fs::remove_all(path, error);
    return !error;
}

std::vector<Path> ListFolder(const Path& path)
{
    std::vector<Path> entries;
    std::error_code error;
    // A missing or unreadable folder lists as empty, and an error midway ends the list with what
    // was found so far.
    for (fs::directory_iterator entry(path, error); !error && entry != fs::directory_iterator(); entry.increment(error))
        entries.push_back(entry->path());
    // The file system gives entries in no set order; sorting makes the result repeatable.
    std::ranges::sort(entries);
    return entries;
}

} // namespace host

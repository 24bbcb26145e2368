/*
 * Builds paths by string work on a name and two folders, the root and the current sub-folder,
 * which share one mutex-guarded state. Full paths start by resetting the root, then join the
 * parts, turn backslashes into slashes and merge repeated slashes; archive names are folded and
 * lower-cased instead. The mutex is not recursive and the getters and setters lock it themselves,
 * so none of them may be called while it is held. The name hashes share one loop and differ in how
 * they fold and weigh characters.
 */
#include "base/file/KFilePath.h"

#include "base/container/NoDestroy.h"
#include "base/text/KStrBase.h"
#include "host/device/FileUtils.h"

#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace {

constexpr std::string_view kSeparators = "\\/";
constexpr size_t kShortestSplitPath = 5;
constexpr uint32_t kHashMask = 0x12345678;

struct PathState {
    std::mutex mutex;
    std::string szRootPath;
    std::string szCurrPath = "/";
};

PathState& State()
{
    // Made at the first call; the language guards the initialisation of a static local, so several
    // threads may arrive here at once.
    static NoDestroy<PathState> state;
    return state.value;
}

bool StartsWithSeparator(std::string_view path)
{
    return path.starts_with('\\') || path.starts_with('/');
}

std::string_view WithoutLeadingSeparator(std::string_view path)
{
    return path.substr(StartsWithSeparator(path) ? 1 : 0);
}

std::string_view WithoutTrailingSeparators(std::string_view path)
{
    // For a path of separators only, npos + 1 wraps to 0 and the result is empty. "/data/" gives
    // "/data".
    return path.substr(0, path.find_last_not_of(kSeparators) + 1);
}

bool HasDriveLetter(std::string_view path)
{
    return path.size() > 1 && path[1] == ':';
}

std::string RawFullPath(std::string_view name)
{
    g_SetRootPath();
    if (HasDriveLetter(name))
        return std::string(name);
    if (StartsWithSeparator(name))
        return g_GetRootPath().append(name);
    std::string folder = g_GetFilePath();
    if (HasDriveLetter(folder))
        return folder.append(name);
    if (name.starts_with("./") || name.starts_with(".\\"))
        name.remove_prefix(2);
    // The initial sub-folder "/" makes a doubled slash: root "/data" and "a.txt" give
    // "/data//a.txt", which g_GetFullPath reduces to one.
    return g_GetRootPath().append("/").append(folder).append(name);
}

/// The position of the last separator, where one at the very start does not count.
size_t LastSeparator(std::string_view path)
{
    const size_t at = path.find_last_of(kSeparators);
    // No separator and a separator at index 0 both give 0, so callers cannot tell the two apart.
    return at == std::string_view::npos ? 0 : at;
}

enum class Weight { ByPosition, None };

template <class Fold>
uint32_t HashName(std::string_view name, Weight weight, Fold fold)
{
    constexpr uint32_t kModulus = 0x8000000B;
    constexpr auto kFactor = static_cast<uint32_t>(-17);
    uint32_t id = 0;
    uint32_t position = 0;
    for (const char c : name) {
        // The cast to int8_t makes bytes from 0x80 up negative whether or not the platform's char
        // is signed, which keeps ids equal everywhere. Positions count from 1, and the sums wrap
        // at 32 bits. For "a", 97 * 1 times -17 is 0xFFFFF98F, and the final mask turns it into
        // 0xEDCBAFF7.
        id += static_cast<uint32_t>(static_cast<int8_t>(fold(c))) * (weight == Weight::ByPosition ? ++position : 1);
        id = id % kModulus * kFactor;
    }
    return id ^ kHashMask;
}

} // namespace

std::string g_GetSDcardDirPath()
{
    return host::WritablePath();
}

void g_SetRootPath(std::string_view path)
{
    const std::string root = path.empty() ? g_GetSDcardDirPath() : std::string(path);
    const std::lock_guard lock(State().mutex);
    // When the writable folder is unknown too, the earlier root stays.
    if (!root.empty())
        State().szRootPath = WithoutTrailingSeparators(root);
}

std::string g_GetRootPath()
{
    const std::lock_guard lock(State().mutex);
    return State().szRootPath;
}

void g_SetFilePath(std::string_view path)
{
    std::string folder(WithoutLeadingSeparator(path));
    // The folder is kept with its final slash, because RawFullPath and g_GetHalfPath append the
    // name directly. An empty one stays empty and stands for the root itself.
    if (!folder.empty() && kSeparators.find(folder.back()) == std::string_view::npos)
        folder += '/';
    RemoveAllPointPath(folder);
    __replaceNmae(folder);
    const std::lock_guard lock(State().mutex);
    State().szCurrPath = std::move(folder);
}

std::string g_GetFilePath()
{
    const std::lock_guard lock(State().mutex);
    return State().szCurrPath;
}

std::string g_GetFullPath(std::string_view name)
{
    std::string path = RawFullPath(name);
    __replaceNmae(path);
    // unique only moves the kept characters forward and returns the leftover tail, which the erase
    // below cuts off.
    const auto repeats = std::ranges::unique(path, [](char a, char b) { return a == '/' && b == '/'; });
    path.erase(repeats.begin(), repeats.end());
    return path;
}

std::string g_GetHalfPath(std::string_view name)
{
    return StartsWithSeparator(name) ? std::string(name) : std::string("/").append(g_GetFilePath()).append(name);
}

std::string g_GetPackPath(std::string_view name, std::string_view folder)
{
    std::string path(StartsWithSeparator(name) ? "" : folder);
    path += WithoutLeadingSeparator(name);
    RemoveAllPointPath(path);
    g_StrLower(path);
    return path;
}

std::string g_UnitePathAndName(std::string_view path, std::string_view file)
{
    return std::string(path).append("\\").append(file.substr(file.starts_with('\\') ? 1 : 0));
}

std::string g_GetRelativePath(std::string_view path)
{
    const std::string root = g_GetRootPath();
    std::string name(path.substr(path.size() > root.size() && path.starts_with(root) ? root.size() : 0));
    std::ranges::replace(name, '/', '\\');
    return name;
}

std::string g_GetDevicePath(std::string_view name)
{
    return name.starts_with('/') ? std::string(name) : host::AssetFile(name).value_or("").string();
}

std::string g_NormalizePath(std::string_view name)
{
    std::string path(WithoutLeadingSeparator(name));
    __replaceNmae(path);
    return path;
}

void __replaceNmae(std::string& path)
{
    std::ranges::replace(path, '\\', '/');
}

size_t RemoveTwoPointPath(std::string& path)
{
    constexpr std::string_view kUp = "/../";
    for (size_t at = path.find(kUp); at != std::string::npos; at = path.find(kUp)) {
        const size_t start = LastSeparator(std::string_view(path).substr(0, at));
        // Removes the folder before the match but keeps the match's last slash, which may start
        // another match. In "/a/b/../c" the match is at 4 and start is 2, so 5 characters go and
        // "/a/c" remains. At the very start, "/../a" becomes "/a". Each pass shortens the path, so
        // the loop ends.
        path.erase(start, at + kUp.size() - 1 - start);
    }
    return path.size();
}

size_t RemoveOnePointPath(std::string& path)
{
    for (size_t at = path.find("/./"); at != std::string::npos; at = path.find("/./", at))
        path.erase(at, 2);
    return path.size();
}

size_t RemoveAllPointPath(std::string& path)
{
    RemoveTwoPointPath(path);
    return RemoveOnePointPath(path);
}

void g_CreatePath(std::string_view path)
{
    const std::string writable = g_GetSDcardDirPath();
    __CreateFolder(writable, path.substr(path.starts_with(writable) ? writable.size() : 0));
}

bool __CreateFolder(std::string_view folder, std::string_view path)
{
    const auto folders = host::ContainedPath(folder, std::string(path.substr(0, LastSeparator(path))) + '/');
    if (folders)
        host::CreateFolders(*folders);
    // Answers whether the path was accepted as lying inside the folder; the outcome of creating
    // the folders is not part of it.
    return folders.has_value();
}

bool g_isFileExist(std::string_view path)
{
    return access(std::string(path).c_str(), R_OK) == 0;
}

std::string g_ChangeFileExt(std::string_view name, std::string_view extension)
{
    // Without a dot, find gives npos and the whole name is kept: "map" with "txt" gives "map.txt",
    // and so does "map.a.b".
    return std::string(name.substr(0, name.find('.'))).append(".").append(extension);
}

std::string g_ExtractFileName(std::string_view path)
{
    return std::string(path.size() < kShortestSplitPath ? "" : path.substr(LastSeparator(path) + 1));
}

std::string g_ExtractFilePath(std::string_view path)
{
    return std::string(path.size() < kShortestSplitPath ? "" : path.substr(0, LastSeparator(path)));
}

uint32_t g_FileName2Id(std::string_view name)
{
    return HashName(name, Weight::ByPosition, std::identity());
}

uint32_t g_FileName2Id(const char* name)
{
    // The null test must come first, since building a string_view from a null pointer is
    // undefined.
    return name ? g_FileName2Id(std::string_view(name)) : UINT32_MAX;
}

uint32_t g_CheckFileExist(std::string_view name)
{
    return g_FileName2Id(name);
}

uint32_t g_FileNameHash(std::string_view name)
{
    return HashName(name, Weight::ByPosition, [](char c) { return c == '/' ? '\\' : g_CharLower(c); });
}

uint32_t g_Name2IdLow(std::string_view name)
{
    // Without this case an empty name would give kHashMask, as it does in g_FileName2Id.
    return name.empty() ? 0 : HashName(name, Weight::None, g_CharLower);
}

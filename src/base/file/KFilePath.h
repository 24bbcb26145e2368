// Turns game file names (backslashes, relative to the game's root) into disk paths and archive paths, and hashes
// names into ids. Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// A longer file name is never found.
inline constexpr size_t kMaxPathLength = 259;

/// The writable folder, ending with '/'.
std::string g_GetSDcardDirPath();

/// Sets the root folder; without a path, to the writable folder. Every g_GetFullPath puts it back there.
void g_SetRootPath(std::string_view path = {});
/// The root folder, without a trailing separator.
std::string g_GetRootPath();
/// Sets the sub-folder of the root in which names without a leading separator lie.
void g_SetFilePath(std::string_view path);
std::string g_GetFilePath();

/// The disk path of a game file: "\settings\a.txt" gives "<writable folder>/settings/a.txt".
std::string g_GetFullPath(std::string_view name);
/// The name from the root: unchanged when it starts with a separator, else below the current sub-folder.
std::string g_GetHalfPath(std::string_view name);
/// The name in lower case with dot segments folded: below `folder`, or without its leading separator if it has one.
std::string g_GetPackPath(std::string_view name, std::string_view folder = {});
/// `path`, a backslash (even after another), and `file` without one leading backslash.
std::string g_UnitePathAndName(std::string_view path, std::string_view file);
/// A disk path as a game name: without the root folder and with backslashes.
std::string g_GetRelativePath(std::string_view path);
/// The disk path of a file of the device: an absolute path is itself, any other name an asset. Empty for a name that
/// would lead out of the assets.
std::string g_GetDevicePath(std::string_view name);
/// A game name relative to the writable folder: forward slashes and no leading one.
std::string g_NormalizePath(std::string_view name);
/// Turns every backslash into a forward slash.
void __replaceNmae(std::string& path);

/// Fold "/../", "/./" and both; backslash forms are left alone. They answer the new length.
size_t RemoveTwoPointPath(std::string& path);
size_t RemoveOnePointPath(std::string& path);
size_t RemoveAllPointPath(std::string& path);

/// Creates the folders of `path` below the writable folder; the text after the last separator is a file name.
/// A full path inside the writable folder serves as well. A path that would lead out of it creates nothing.
void g_CreatePath(std::string_view path);
/// The same below `folder`. False for an empty folder or a path that would lead out of it.
bool __CreateFolder(std::string_view folder, std::string_view path);
/// Whether the disk path can be opened for reading.
bool g_isFileExist(std::string_view path);

/// The name with `extension` in place of everything after its first dot.
std::string g_ChangeFileExt(std::string_view name, std::string_view extension);
/// The text after, and before, the last separator. The first character never counts as one, nor as part of the file
/// name; a path of fewer than five characters gives an empty text.
std::string g_ExtractFileName(std::string_view path);
std::string g_ExtractFilePath(std::string_view path);

/// The archive index key and general name id. Archives and servers rely on every bit: bytes are signed and nothing
/// is folded, so lower-case a path first.
uint32_t g_FileName2Id(std::string_view name);
/// As above; a null name gives 0xFFFFFFFF.
uint32_t g_FileName2Id(const char* name);
/// Despite its name, g_FileName2Id.
uint32_t g_CheckFileExist(std::string_view name);
/// g_FileName2Id of the name in lower case with backslashes.
uint32_t g_FileNameHash(std::string_view name);
/// An id that ignores letter case, for images and meshes; 0 for an empty name.
uint32_t g_Name2IdLow(std::string_view name);

// The file interface through which every resource is read and every player's file is written.
// The functions may be called from any thread; one file object belongs to one thread at a time.
//
// A name is looked for in this order:
//   1. on disk, exactly as given (build the path of a writable file with g_GetFullPath);
//   2. in the mounted archives, where it must use backslashes and its letter case does not matter;
//   3. among the read-only assets below "loose/", lower-cased.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// An open file. Destroying it closes it.
class IFile {
public:
    virtual ~IFile() = default;

    /// The number of bytes delivered. An archive element answers the whole requested count as soon as it delivered
    /// one byte, so the answer cannot reveal a cut file: parse records from g_ReadFile with a ByteReader.
    virtual size_t Read(std::span<uint8_t> buffer) = 0;
    virtual size_t Write(std::span<const uint8_t> bytes) = 0;
    /// The whole content, valid until the next Write or Close; empty when it cannot be had.
    virtual std::span<const uint8_t> GetBuffer() = 0;
    /// `origin` is SEEK_SET, SEEK_CUR or SEEK_END. Answers the new position.
    virtual int64_t Seek(int64_t offset, int origin) = 0;
    virtual int64_t Tell() = 0;
    virtual size_t Size() = 0;
    virtual bool IsFileInPak() const = 0;
    /// False when a created file could not be stored; the earlier file of that name is then intact.
    virtual bool Close() = 0;

    /// Fragments are not offered through this interface: sprites reach theirs with SprGetFrame.
    virtual bool IsPackedByFragment() { return false; }
    int GetFragmentCount() const { return 0; }
    size_t GetFragmentSize(int /*index*/) const { return 0; }
    std::vector<uint8_t> ReadFragment(int /*index*/) { return {}; }

protected:
    /// The target of a seek, kept between 0 and `size`.
    static size_t SeekWithin(size_t size, size_t position, int64_t offset, int origin);
};

/// Opens a file for reading; null when it is found nowhere. `bForceUnpakFile` skips the archives. `bForWrite` looks
/// only on disk and creates a missing file empty; the file is still read-only.
std::unique_ptr<IFile> g_OpenFile(std::string_view name, bool bForceUnpakFile = false, bool bForWrite = false);

/// Starts a new file at exactly `path`. It replaces the earlier one, in one step, when it is closed or destroyed.
std::unique_ptr<IFile> g_CreateFile(std::string_view path);

/// The whole content of the file that g_OpenFile would find.
std::optional<std::vector<uint8_t>> g_ReadFile(std::string_view name, bool bForceUnpakFile = false);
std::optional<std::string> g_ReadTextFile(std::string_view name, bool bForceUnpakFile = false);
/// The whole content of an open file, wherever its position stands.
std::optional<std::string> g_ReadTextFile(IFile& file);

/// Whether the name is a file of the device or an archive element. The two differ in which they ask first.
bool g_IsFileExist(std::string_view name);
bool g_FileExists(std::string_view name);

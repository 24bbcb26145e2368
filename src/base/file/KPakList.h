// The ordered list of mounted archives: the first that holds a name serves it. Any thread; archives may be mounted
// while others read. The list's mutex is always taken before the archives' shared lock, never after it.
#pragma once

#include "base/file/KSprite.h"
#include "base/file/XPackFormat.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class XPackFile;

/// Told after each archive is mounted, on the mounting thread. The list is locked: it must not read game files.
using PakLoadProgress = std::function<void(int mounted, int listed, std::string_view name)>;

enum class PakMountResult { Failed = 0, Appended = 1, Replaced = 2 };

/// The slots are shared with one element cache, so there is one list: g_pPakList.
class KPakList {
public:
    static constexpr int kMaxPaks = 48;

    constexpr KPakList() = default;

    /// Replaces all archives by those of an ini section: `Path` is their folder, the keys "0" to "25" their names.
    /// Answers how many were mounted; one that fails to open is skipped.
    int Open(std::string_view listFile, std::string_view section, const PakLoadProgress& progress = {});
    void Close();
    /// Mounts one archive in the slot of the one with the same file name, or else behind all others.
    PakMountResult AppendOrReplacePak(std::string_view fullPath);
    /// Compares file names only, ignoring letter case.
    bool IsPakMounted(std::string_view pathOrName) const;
    /// Changes whenever archives are opened, closed or mounted: while it stays, every name reads as it did.
    uint32_t GetMountSerial() const;

    /// The id under which a name is looked up. Separators are not converted: the indexes use backslashes.
    /// An empty or overlong name gives 0, which is never found.
    static uint32_t FileNameToId(std::string_view name);
    /// The lookups leave `ref` unchanged when they find nothing.
    bool FindElemFile(std::string_view name, XPackElemFileRef& ref);
    bool pGetFilePath(std::string_view name, XPackElemFileRef& ref) { return FindElemFile(name, ref); }
    bool FindElemFileById(uint32_t uId, XPackElemFileRef& ref);
    bool Contains(std::string_view name);

    /// Copies from the reference's position, which advances. Answers the number of bytes copied.
    size_t ElemFileRead(XPackElemFileRef& ref, std::span<uint8_t> buffer);
    /// The whole element; empty on failure.
    std::vector<uint8_t> GetElemFileBuffer(XPackElemFileRef& ref);
    /// Finds and reads a whole element in one step, which no replacement of its archive can come between.
    std::optional<std::vector<uint8_t>> ReadElemFile(std::string_view name);

    std::optional<SprHeader> GetSprHeader(std::string_view name);
    std::vector<uint8_t> GetSprFrame(int nPackIndex, const SprHeader& header, int frame);

    /// Copies an element to the same name below the writable folder, for the audio player.
    bool SaveFileToLocalStorage(std::string_view name);
    size_t GetMemoryUsage() const;

private:
    struct ArchiveDeleter {
        void operator()(XPackFile* archive) const;
    };
    using Archive = std::unique_ptr<XPackFile, ArchiveDeleter>;

    static Archive OpenArchive(std::string_view path, int slot);
    void Close_nolock();
    XPackFile* ArchiveAt_nolock(int slot) const;
    int FindSlot_nolock(std::string_view pathOrName) const;
    bool FindElemFileById_nolock(uint32_t uId, XPackElemFileRef& ref);
    bool IsShadowingGitObject_nolock(const XPackElemFileRef& ref) const;

    std::array<Archive, kMaxPaks> m_PakFilePtrList{};
    int m_nPakNumber = 0;
    uint32_t m_uMountSerial = 0;
    mutable std::mutex m_Mutex;
};

/// Never null, and usable for the whole run.
extern KPakList* const g_pPakList;

/// Open and Close of g_pPakList.
int g_LoadPackageFiles(std::string_view listFile, std::string_view section, const PakLoadProgress& progress = {});
void g_ClearPackageFiles();

/// Makes sure that the archive element `name` also exists as a file below `folder`, for the audio player. The file's
/// name is the element's, converted from GB2312 to UTF-8 where that is possible.
void g_StrCopy(std::string_view folder, std::string_view name);

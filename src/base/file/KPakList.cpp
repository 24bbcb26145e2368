/*
 * Keeps pak archives in a row of slots and serves names from them, lowest slot first. A name
 * becomes an id, a lookup turns the id into a reference, and the reference's nPackIndex picks the
 * archive for the read that follows. Helpers ending in _nolock expect m_Mutex to be held. The
 * mutex is not recursive, so code that holds it must call those helpers and not the locking
 * methods.
 */
#include "base/file/KPakList.h"

#include "base/container/NoDestroy.h"
#include "base/file/KFilePath.h"
#include "base/file/XPackFile.h"
#include "base/settings/KIniFile.h"
#include "base/text/CodePage.h"
#include "base/text/KStrBase.h"
#include "host/device/FileUtils.h"

namespace {

constexpr int kListedKeys = 26;
constexpr size_t kListedNameSize = 32;
// A flat estimate, not a measurement: three mounted archives count as 30720 bytes, whatever their
// indexes take.
constexpr size_t kMemoryPerArchive = 10240;

// Initialised at compile time, so the initialisers of other static objects can already use the
// list.
constinit NoDestroy<KPakList> s_PakList;

std::string_view FileNameOf(std::string_view path)
{
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // path. A path that ends in a separator gives an empty name.
    return path.substr(path.find_last_of("\\/") + 1);
}

std::vector<std::string> ListedNames(const KIniFile& list, std::string_view section)
{
    std::vector<std::string> names;
    // Gaps in the numbering are allowed: if only keys 0 and 2 are set, the result is two names in
    // that order.
    for (int key = 0; key < kListedKeys; ++key) {
        if (std::string name = list.GetString(section, std::to_string(key), "", kListedNameSize); !name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

bool CopyOut(KPakList& list, std::string_view name, const std::optional<host::Path>& target)
{
    const auto content = target ? list.ReadElemFile(name) : std::nullopt;
    return content && host::SaveFile(*target, *content);
}

} // namespace

constinit KPakList* const g_pPakList = &s_PakList.value;

void KPakList::ArchiveDeleter::operator()(XPackFile* archive) const
{
    // Stands here because the header only declares XPackFile, and deleting it needs the complete
    // type.
    std::default_delete<XPackFile>()(archive);
}

KPakList::Archive KPakList::OpenArchive(std::string_view path, int slot)
{
    auto archive = std::make_unique<XPackFile>();
    // Ownership moves on only after a successful Open; otherwise the unique_ptr destroys the
    // archive on return.
    return Archive(archive->Open(path, slot) ? archive.release() : nullptr);
}

int KPakList::Open(std::string_view listFile, std::string_view section, const PakLoadProgress& progress)
{
    const std::lock_guard lock(m_Mutex);
    // Comes before the list file is read, so a missing file or a section without Path leaves
    // nothing mounted, not the former set.
    Close_nolock();
    const auto list = g_OpenIniFile(listFile, true);
    if (!list || !list->Find(section, "Path"))
        return 0;
    std::string folder = g_GetFullPath(list->GetString(section, "Path", "", kListedNameSize));
    if (!folder.ends_with('/'))
        folder += '/';

    const std::vector<std::string> names = ListedNames(*list, section);
    for (const std::string& name : names) {
        // A failed archive leaves no gap: if the second of three names cannot be opened, the third
        // takes slot 1 and the last progress call reports 2 of 3. At most 26 names come in, so the
        // slot stays below kMaxPaks.
        Archive archive = OpenArchive(folder + name, m_nPakNumber);
        if (!archive)
            continue;
        m_PakFilePtrList[m_nPakNumber++] = std::move(archive);
        ++m_uMountSerial;
        if (progress)
            progress(m_nPakNumber, static_cast<int>(names.size()), name);
    }
    return m_nPakNumber;
}

void KPakList::Close()
{
    const std::lock_guard lock(m_Mutex);
    Close_nolock();
}

void KPakList::Close_nolock()
{
    m_PakFilePtrList = {};
    m_nPakNumber = 0;
    // Raised and not reset, so that a caller who noted the serial before a reload notices the
    // change.
    ++m_uMountSerial;
}

PakMountResult KPakList::AppendOrReplacePak(std::string_view fullPath)
{
    // Declared before the lock, so that a replaced archive is closed after the list is free again.
    Archive archive;
    const std::lock_guard lock(m_Mutex);
    const int mounted = FindSlot_nolock(fullPath);
    const int slot = mounted >= 0 ? mounted : m_nPakNumber;
    // The limit stops only appending: with 48 archives mounted, one of them can still be replaced.
    // The new archive is opened before the old one is touched, so a failure leaves the old one
    // serving.
    if (slot < kMaxPaks)
        archive = OpenArchive(fullPath, slot);
    if (!archive)
        return PakMountResult::Failed;
    // When the replaced archive is destroyed, it drops the cached elements of its slot number.
    // Some may be the new archive's by then; they are simply unpacked again.
    m_PakFilePtrList[slot].swap(archive);
    ++m_uMountSerial;
    // Lookups ask the cache first, and it may hold elements that the new archive supersedes.
    XPackFile::ClearCache();
    if (mounted >= 0)
        return PakMountResult::Replaced;
    ++m_nPakNumber;
    return PakMountResult::Appended;
}

uint32_t KPakList::GetMountSerial() const
{
    const std::lock_guard lock(m_Mutex);
    return m_uMountSerial;
}

bool KPakList::IsPakMounted(std::string_view pathOrName) const
{
    const std::lock_guard lock(m_Mutex);
    return FindSlot_nolock(pathOrName) >= 0;
}

int KPakList::FindSlot_nolock(std::string_view pathOrName) const
{
    if (FileNameOf(pathOrName).empty())
        return -1;
    for (int slot = 0; slot < m_nPakNumber; ++slot) {
        // Slots below m_nPakNumber are never null: mounting fills them without gaps, and closing
        // empties them all together with the count.
        if (g_EqualsNoCase(FileNameOf(m_PakFilePtrList[slot]->GetPath()), FileNameOf(pathOrName)))
            return slot;
    }
    return -1;
}

XPackFile* KPakList::ArchiveAt_nolock(int slot) const
{
    // The slot often comes from a caller's reference, which may be unset or date from a longer
    // list.
    return slot >= 0 && slot < m_nPakNumber ? m_PakFilePtrList[slot].get() : nullptr;
}

uint32_t KPakList::FileNameToId(std::string_view name)
{
    if (name.empty() || name.size() > kMaxPathLength)
        return 0;
    return g_FileName2Id(g_GetPackPath(name).insert(0, 1, '\\'));
}

bool KPakList::FindElemFile(std::string_view name, XPackElemFileRef& ref)
{
    return FindElemFileById(FileNameToId(name), ref);
}

bool KPakList::Contains(std::string_view name)
{
    XPackElemFileRef ref;
    return FindElemFile(name, ref);
}

bool KPakList::FindElemFileById(uint32_t uId, XPackElemFileRef& ref)
{
    const std::lock_guard lock(m_Mutex);
    return FindElemFileById_nolock(uId, ref);
}

bool KPakList::FindElemFileById_nolock(uint32_t uId, XPackElemFileRef& ref)
{
    for (int slot = 0; slot < m_nPakNumber; ++slot) {
        XPackElemFileRef found;
        // Archives ask their shared cache first, so the call on slot 0 may answer with an element
        // of slot 3. The shadow test therefore goes by the reference's nPackIndex and not by
        // `slot`.
        if (m_PakFilePtrList[slot]->FindElemFile(uId, found) && !IsShadowingGitObject_nolock(found)) {
            ref = found;
            return true;
        }
    }
    return false;
}

bool KPakList::IsShadowingGitObject_nolock(const XPackElemFileRef& ref) const
{
    XPackFile* archive = ArchiveAt_nolock(ref.nPackIndex);
    if (!archive || !archive->IsRawElem(ref.nElemIndex))
        return false;
    for (int later = ref.nPackIndex + 1; later < m_nPakNumber; ++later) {
        // This overload searches the index alone; the other could answer with the cached copy of
        // the very element in question. The content is probed only when a later archive can take
        // over, so a raw element that no later archive holds is served whatever it contains.
        if (m_PakFilePtrList[later]->FindElemFile(ref.uId) >= 0)
            return archive->IsGitObjectEntry(ref.nElemIndex);
    }
    return false;
}

size_t KPakList::ElemFileRead(XPackElemFileRef& ref, std::span<uint8_t> buffer)
{
    const std::lock_guard lock(m_Mutex);
    // The lock was free since the lookup, so the slot may hold another archive by now. The archive
    // itself compares the reference with what it holds.
    XPackFile* archive = ArchiveAt_nolock(ref.nPackIndex);
    return archive ? archive->ElemFileRead(ref, buffer) : 0;
}

Bytes KPakList::GetElemFileBuffer(XPackElemFileRef& ref)
{
    const std::lock_guard lock(m_Mutex);
    XPackFile* archive = ArchiveAt_nolock(ref.nPackIndex);
    return archive ? archive->GetElemFileBuffer(ref) : Bytes();
}

std::optional<Bytes> KPakList::ReadElemFile(std::string_view name)
{
    const std::lock_guard lock(m_Mutex);
    XPackElemFileRef ref;
    if (!FindElemFileById_nolock(FileNameToId(name), ref))
        return std::nullopt;
    // Read through the cache: windows open the same few settings files again and again.
    Bytes content = ArchiveAt_nolock(ref.nPackIndex)->CopyElemFile(ref);
    // Failure also comes back as empty bytes, and the size tells the two apart: an element listed
    // with size 0 gives an empty file, one of 100 bytes that cannot be unpacked gives nothing.
    return std::ssize(content) == ref.nSize ? std::optional(std::move(content)) : std::nullopt;
}

std::optional<SprHeader> KPakList::GetSprHeader(std::string_view name)
{
    const std::lock_guard lock(m_Mutex);
    XPackElemFileRef ref;
    if (!FindElemFileById_nolock(FileNameToId(name), ref))
        return std::nullopt;
    return ArchiveAt_nolock(ref.nPackIndex)->GetSprHeader(ref);
}

Bytes KPakList::GetSprFrame(int nPackIndex, const SprHeader& header, int frame)
{
    const std::lock_guard lock(m_Mutex);
    // The index of a sprite loaded from disk is 0xFFFF, beyond every slot, and so gives empty
    // bytes.
    XPackFile* archive = ArchiveAt_nolock(nPackIndex);
    return archive ? archive->GetSprFrame(header, frame) : Bytes();
}

bool KPakList::SaveFileToLocalStorage(std::string_view name)
{
    return CopyOut(*this, name, host::WritableFile(name));
}

size_t KPakList::GetMemoryUsage() const
{
    const std::lock_guard lock(m_Mutex);
    return static_cast<size_t>(m_nPakNumber) * kMemoryPerArchive + XPackFile::GetCacheMemoryUsage();
}

int g_LoadPackageFiles(std::string_view listFile, std::string_view section, const PakLoadProgress& progress)
{
    return g_pPakList->Open(listFile, section, progress);
}

void g_ClearPackageFiles()
{
    g_pPakList->Close();
}

void g_StrCopy(std::string_view folder, std::string_view name)
{
    // Only the target's name is decoded; the element is still looked up by `name` as given. A file
    // that already exists is left alone, even if the archives now hold other content.
    const auto target = host::ContainedPath(folder, DecodeCodePage("GB2312", name).value_or(std::string(name)));
    // Copied quietly: a message box for every sound taken out of the archives would stand in front of the game.
    if (target && !host::FileExists(*target))
        CopyOut(*g_pPakList, name, target);
}

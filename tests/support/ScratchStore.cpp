/*
 * Builds archives from test files, saves them below the scratch root and mounts them in the global
 * pack list. Stores alive together share one Shared, which holds the writer behind Put; when the
 * last store lets go of it, the package files are cleared. That happens before the ScratchFolder
 * base gives up the folder the archives lie in.
 */
#include "tests/support/ScratchStore.h"

#include "base/file/IFile.h"
#include "base/file/KPakList.h"

#include <stdexcept>

struct ScratchStore::Shared {
    ~Shared() { g_ClearPackageFiles(); }

    testbed::ArchiveWriter putFiles;
};

ScratchStore::File::File(std::string_view name, ByteSpan content, testbed::Storage storage)
    : name(name), content(content.begin(), content.end()), storage(storage)
{
}

ScratchStore::File::File(std::string_view name, std::string_view content, testbed::Storage storage)
    : File(name, AsBytes(content), storage)
{
}

ScratchStore::ScratchStore()
{
    static std::weak_ptr<Shared> current;
    m_pShared = current.lock();
    if (!m_pShared)
        current = m_pShared = std::make_shared<Shared>();
}

void ScratchStore::Put(std::string_view name, std::string_view content)
{
    Put(name, AsBytes(content));
}

void ScratchStore::Put(std::string_view name, ByteSpan content, testbed::Storage storage)
{
    // The writer keeps the earlier files, so each call saves the whole archive again and mounts it
    // over the last: after putting a and then b, both are readable.
    Mount("put.pak", m_pShared->putFiles.Add(name, content, storage));
}

void ScratchStore::Mount(std::string_view archiveName, const std::vector<File>& files)
{
    testbed::ArchiveWriter archive;
    for (const File& file : files)
        archive.Add(file.name, file.content, file.storage);
    Mount(archiveName, archive);
}

void ScratchStore::Mount(std::string_view archiveName, const testbed::ArchiveWriter& archive)
{
    const host::Path path = Root() / "archives" / archiveName;
    if (!archive.Save(path) || g_pPakList->AppendOrReplacePak(path.string()) == PakMountResult::Failed)
        throw std::runtime_error("cannot mount " + path.string());
}

std::optional<std::string> ScratchStore::Read(std::string_view name) const
{
    return g_ReadTextFile(name);
}

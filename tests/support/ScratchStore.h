/// Game files for one test: scratch folders, and archives in them that stay mounted while a store is alive. Stores
/// that are alive at the same time share everything, so fixtures that each hold one can be combined.
///
///     ScratchStore store;
///     store.Put(R"(\settings\a.ini)", "[Main]\nWidth=3\n");
#pragma once

#include "testbed/writer/ArchiveWriter.h"
#include "tests/support/ScratchFolder.h"

class ScratchStore : public ScratchFolder {
public:
    struct File {
        File(std::string_view name, ByteSpan content, testbed::Storage storage = testbed::Storage::Nrv2b);
        File(std::string_view name, std::string_view content, testbed::Storage storage = testbed::Storage::Nrv2b);

        std::string name;
        Bytes content;
        testbed::Storage storage;
    };

    ScratchStore();

    /// Makes a file readable under its game name, in place of an earlier one that was put. All such files share one
    /// archive, which takes its place in the mounting order at the first call.
    void Put(std::string_view name, std::string_view content);
    void Put(std::string_view name, ByteSpan content, testbed::Storage storage = testbed::Storage::Nrv2b);

    /// Mounts an archive behind the earlier ones, or in place of the one with that name.
    void Mount(std::string_view archiveName, const std::vector<File>& files);
    void Mount(std::string_view archiveName, const testbed::ArchiveWriter& archive);

    /// What the client reads under that name; nothing when it finds no such file.
    std::optional<std::string> Read(std::string_view name) const;

private:
    struct Shared;

    std::shared_ptr<Shared> m_pShared;
};

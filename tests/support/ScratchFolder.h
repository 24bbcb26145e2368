/// Fresh, empty device folders for one test, removed afterwards. Scratch folders that are alive at the same time share
/// one set of folders, so fixtures that each hold one can be combined.
#pragma once

#include "host/device/FileUtils.h"

#include <memory>

class ScratchFolder {
public:
    ScratchFolder();

    /// The folder that holds the others.
    const host::Path& Root() const { return *m_pRoot; }
    host::Path Writable() const { return Root() / "data"; }
    host::Path Assets() const { return Root() / "assets"; }

    /// Names take '\' or '/'; missing folders are created.
    void Write(std::string_view name, std::string_view content) const;
    void Write(std::string_view name, std::span<const uint8_t> content) const;
    void WriteAsset(std::string_view name, std::string_view content) const;
    void WriteAsset(std::string_view name, std::span<const uint8_t> content) const;

private:
    std::shared_ptr<const host::Path> m_pRoot;
};

/// Points the temporary folder of the process at a new one of its own, which goes when the process ends by returning
/// or exiting. For programs that keep their fixtures to the end of the process and never tear them down, such as the
/// fuzzers and the benchmarks: their scratch folders would otherwise stay behind after every run. A process that
/// dies of a fault leaves its folder as it was. Calls after the first do nothing.
void UseOwnTemporaryFolder();

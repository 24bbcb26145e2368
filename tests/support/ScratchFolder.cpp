/*
 * Hands out one temporary folder tree to all the scratch folders alive at once, and points the
 * host's device folders into it. The first ScratchFolder creates the tree, later ones join it
 * through a weak pointer, and the last to go removes it. Writes go through one helper that throws
 * on failure.
 */
#include "tests/support/ScratchFolder.h"

#include "base/container/ByteReader.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace {

struct TemporaryFolder {
    TemporaryFolder()
    {
        std::string name = std::filesystem::temp_directory_path() / "orvo-test-XXXXXX";
        if (!mkdtemp(name.data()))
            throw std::runtime_error("cannot create " + name);
        // mkdtemp replaces the six X's in place, so the path is taken only after the call.
        path = name;
    }
    ~TemporaryFolder() { host::RemoveFolder(path); }

    host::Path path;
};

void WriteBelow(const host::Path& folder, std::string_view name, ByteSpan content)
{
    if (!host::SaveFile(host::ContainedPath(folder, name).value(), content))
        throw std::runtime_error("cannot write " + std::string(name));
}

} // namespace

ScratchFolder::ScratchFolder()
{
    static std::weak_ptr<const host::Path> current;
    m_pRoot = current.lock();
    if (m_pRoot)
        return;
    const auto folder = std::make_shared<TemporaryFolder>();
    // This shared pointer points at the path but owns the whole TemporaryFolder, whose destructor
    // removes the tree with the last owner.
    current = m_pRoot = {folder, &folder->path};
    host::CreateFolders(Assets());
    host::SetFolders({.writable = Writable(), .assets = Assets(), .secrets = Root() / "secrets"});
}

void ScratchFolder::Write(std::string_view name, std::string_view content) const
{
    Write(name, AsBytes(content));
}

void ScratchFolder::Write(std::string_view name, ByteSpan content) const
{
    WriteBelow(Writable(), name, content);
}

void ScratchFolder::WriteAsset(std::string_view name, std::string_view content) const
{
    WriteAsset(name, AsBytes(content));
}

void ScratchFolder::WriteAsset(std::string_view name, ByteSpan content) const
{
    WriteBelow(Assets(), name, content);
}

void UseOwnTemporaryFolder()
{
    static std::string folder;
    if (!folder.empty())
        return;
    std::string name = std::filesystem::temp_directory_path() / "orvo-own-XXXXXX";
    if (!mkdtemp(name.data()))
        throw std::system_error(errno, std::generic_category(), "cannot create " + name);
    folder = std::move(name);
    // temp_directory_path looks at TMPDIR, so scratch folders created from here on land inside
    // this one.
    setenv("TMPDIR", folder.c_str(), 1);
    // Registered after the static string was constructed, so the handler runs before that string
    // is destroyed.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
}

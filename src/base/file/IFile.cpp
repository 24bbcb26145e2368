/*
 * Opening tries a KAloneFile on disk, then a KPakFile, then the same KAloneFile again for a loose
 * asset, and hands out the first that succeeds. The whole-file readers build on this: they fetch
 * an archive element by name from g_pPakList and copy any other file through ReadWhole.
 */
#include "base/file/IFile.h"

#include "base/container/ByteReader.h"
#include "base/file/KAloneFile.h"
#include "base/file/KFilePath.h"
#include "base/file/KPakFile.h"
#include "base/file/KPakList.h"
#include "host/device/FileUtils.h"

namespace {

std::optional<Bytes> ReadWhole(IFile& file)
{
    const size_t size = file.Size();
    // An archive element's size is only a claim until it has been unpacked, so nothing is allocated for it before.
    if (file.IsFileInPak()) {
        const ByteSpan content = file.GetBuffer();
        // A length other than the stated size, such as an empty buffer for an element of 10 bytes,
        // gives nullopt instead of partial content.
        return content.size() == size ? std::optional(Bytes(content.begin(), content.end())) : std::nullopt;
    }
    Bytes content(size);
    // Rewinds first, because the caller may have read part of the file already. A closed
    // KAloneFile answers -1 here and so gives nullopt.
    if (file.Seek(0, SEEK_SET) != 0 || file.Read(content) != size)
        return std::nullopt;
    return content;
}

std::optional<std::string> ToText(const std::optional<Bytes>& content)
{
    return content ? std::optional(std::string(AsText(*content))) : std::nullopt;
}

bool IsDeviceFile(std::string_view name)
{
    return host::FileExists(g_GetDevicePath(name));
}

} // namespace

std::unique_ptr<IFile> g_OpenFile(std::string_view name, bool bForceUnpakFile, bool bForWrite)
{
    auto loose = std::make_unique<KAloneFile>();
    if (loose->Open(name, bForWrite))
        return loose;
    if (bForWrite)
        return nullptr;
    if (!bForceUnpakFile) {
        if (auto element = std::make_unique<KPakFile>(); element->Open(name))
            return element;
    }
    // OpenResource resets the object before loading, so it can be reused after the failed Open.
    // The move is needed because a conditional expression is not treated as a plain return of a
    // local.
    return loose->OpenResource(name) ? std::move(loose) : nullptr;
}

std::unique_ptr<IFile> g_CreateFile(std::string_view path)
{
    auto file = std::make_unique<KAloneFile>();
    return file->Create(path) ? std::move(file) : nullptr;
}

std::optional<Bytes> g_ReadFile(std::string_view name, bool bForceUnpakFile)
{
    const auto file = g_OpenFile(name, bForceUnpakFile);
    if (!file)
        return std::nullopt;
    return file->IsFileInPak() ? g_pPakList->ReadElemFile(name) : ReadWhole(*file);
}

std::optional<std::string> g_ReadTextFile(std::string_view name, bool bForceUnpakFile)
{
    return ToText(g_ReadFile(name, bForceUnpakFile));
}

std::optional<std::string> g_ReadTextFile(IFile& file)
{
    return ToText(ReadWhole(file));
}

bool g_IsFileExist(std::string_view name)
{
    return IsDeviceFile(name) || g_pPakList->Contains(name);
}

bool g_FileExists(std::string_view name)
{
    return g_pPakList->Contains(name) || IsDeviceFile(name);
}

size_t IFile::SeekWithin(size_t size, size_t position, int64_t offset, int origin)
{
    const auto base = static_cast<int64_t>(origin == SEEK_SET ? 0 : origin == SEEK_END ? size : position);
    // Clamps the offset, not the sum, so that a huge offset cannot overflow. With size 100 and
    // position 30, an offset of -50 becomes -30 and gives 0, and 90 becomes 70 and gives 100.
    return static_cast<size_t>(base + std::clamp(offset, -base, static_cast<int64_t>(size) - base));
}

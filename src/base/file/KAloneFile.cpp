/*
 * One set of members serves two kinds of storage: a stdio stream for disk files, and a byte vector
 * with its own position for assets and newly created files. Each opening method first calls Close,
 * which stores a created file and resets the members, so an object can be reused. Reading, writing
 * and seeking use the stream when there is one and the vector otherwise. A non-empty m_CreatedPath
 * is what permits writing to the vector and makes Close save it.
 */
#include "base/file/KAloneFile.h"

#include "base/file/KFilePath.h"
#include "base/text/KStrBase.h"
#include "host/device/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

bool IsUsableName(std::string_view name)
{
    // A zero byte inside the name would end the C string early, and a different file would be
    // opened.
    return !name.empty() && name.size() <= kMaxPathLength && name.find('\0') == std::string_view::npos;
}

} // namespace

KAloneFile::~KAloneFile()
{
    // Stores a created file too, but the result is lost here; a caller that needs it calls Close
    // itself.
    Close();
}

bool KAloneFile::OpenStream(const std::string& path, const char* mode)
{
    m_hFile.reset(std::fopen(path.c_str(), mode));
    // Opening a folder for reading succeeds.
    struct stat status {};
    if (m_hFile && (fstat(fileno(m_hFile.get()), &status) != 0 || !S_ISREG(status.st_mode)))
        m_hFile.reset();
    return m_hFile != nullptr;
}

bool KAloneFile::Open(std::string_view path, bool bWriteSupport)
{
    Close();
    if (!IsUsableName(path))
        return false;
    const std::string name(path);
    // Appending creates a missing file without truncating one that exists but cannot be read.
    if (bWriteSupport && !g_isFileExist(name))
        OpenStream(name, "abe");
    // Replaces the stream that only served to create the file, which closes that one.
    if (!OpenStream(name, "rbe"))
        return false;
    m_bWriteSupport = bWriteSupport;
    return true;
}

bool KAloneFile::OpenResource(std::string_view name)
{
    Close();
    const auto path = IsUsableName(name) ? host::AssetFile("loose/" + g_ToLower(name)) : std::nullopt;
    if (auto content = path ? host::ReadFile(*path) : std::nullopt)
        m_Content = std::move(*content);
    m_bInMemory = !m_Content.empty();
    return m_bInMemory;
}

bool KAloneFile::Create(std::string_view path)
{
    Close();
    // The added "." turns the empty parent of a bare file name into the current folder, so access
    // has a path to test.
    const host::Path folder = host::Path(path).parent_path() / ".";
    if (!IsUsableName(path) || host::FolderExists(path) || access(folder.c_str(), W_OK | X_OK) != 0)
        return false;
    m_CreatedPath = path;
    m_bInMemory = true;
    return true;
}

bool KAloneFile::Append(std::string_view name)
{
    Close();
    return IsUsableName(name) && OpenStream(g_GetFullPath(name), "abe") && Seek(0, SEEK_END) >= 0;
}

size_t KAloneFile::Read(std::span<uint8_t> buffer)
{
    if (m_hFile)
        return buffer.empty() ? 0 : std::fread(buffer.data(), 1, buffer.size(), m_hFile.get());
    // The subtraction cannot wrap: SeekWithin and Write keep m_dwMemPos at or below the content's
    // size.
    const size_t count = std::min(buffer.size(), m_Content.size() - m_dwMemPos);
    std::copy_n(m_Content.data() + m_dwMemPos, count, buffer.data());
    m_dwMemPos += count;
    return count;
}

size_t KAloneFile::Write(std::span<const uint8_t> bytes)
{
    if (m_hFile && !bytes.empty()) {
        const size_t count = std::fwrite(bytes.data(), 1, bytes.size(), m_hFile.get());
        // fwrite may only have filled the stream's buffer, so the count is reported only after a
        // successful flush.
        return std::fflush(m_hFile.get()) == 0 ? count : 0;
    }
    if (m_CreatedPath.empty())
        return 0;
    // Grows only when the write runs past the end: with 10 bytes held, 4 bytes at position 8 give
    // 12, while at position 2 the size stays 10.
    m_Content.resize(std::max(m_Content.size(), m_dwMemPos + bytes.size()));
    std::ranges::copy(bytes, m_Content.data() + m_dwMemPos);
    m_dwMemPos += bytes.size();
    return bytes.size();
}

std::span<const uint8_t> KAloneFile::GetBuffer()
{
    // A disk file is read once and kept until Close. Reading it leaves the stream's position at
    // the end.
    if (m_hFile && m_Content.empty() && !m_bWriteSupport) {
        m_Content.resize(Size());
        if (Seek(0, SEEK_SET) != 0 || Read(m_Content) != m_Content.size())
            m_Content = {};
    }
    return m_Content;
}

int64_t KAloneFile::Seek(int64_t offset, int origin)
{
    // A negative offset goes back on disk too, as it does in memory, rather than being read as a huge forward one.
    if (m_hFile)
        fseeko(m_hFile.get(), offset, origin);
    else
        m_dwMemPos = SeekWithin(m_Content.size(), m_dwMemPos, offset, origin);
    return Tell();
}

int64_t KAloneFile::Tell()
{
    if (m_hFile)
        return ftello(m_hFile.get());
    return m_bInMemory ? static_cast<int64_t>(m_dwMemPos) : -1;
}

size_t KAloneFile::Size()
{
    struct stat status {};
    if (m_hFile && m_Content.empty() && fstat(fileno(m_hFile.get()), &status) == 0)
        return static_cast<size_t>(status.st_size);
    return m_Content.size();
}

bool KAloneFile::Close()
{
    // Saving comes first because it needs the path and content that are cleared below. With the
    // path cleared, a second Close stores nothing and answers true.
    const bool stored = m_CreatedPath.empty() || host::SaveFile(m_CreatedPath, m_Content);
    m_hFile.reset();
    m_Content = std::vector<uint8_t>();
    m_dwMemPos = 0;
    m_CreatedPath.clear();
    m_bInMemory = m_bWriteSupport = false;
    return stored;
}

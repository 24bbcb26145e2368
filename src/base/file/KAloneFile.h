// A file outside the archives: a disk file, an asset held in memory, or a new file that is stored when it is closed.
// One thread at a time.
#pragma once

#include "base/container/KRecycleBin.h"
#include "base/file/IFile.h"

class KAloneFile final : public IFile, public KRecycleBin<KAloneFile> {
public:
    KAloneFile() = default;
    KAloneFile(const KAloneFile&) = delete;
    KAloneFile& operator=(const KAloneFile&) = delete;
    ~KAloneFile() override;

    /// Opens the disk path for reading. `bWriteSupport` creates a missing file and makes GetBuffer refuse.
    bool Open(std::string_view path, bool bWriteSupport = false);
    /// Loads the asset "loose/<name>"; an empty asset counts as missing.
    bool OpenResource(std::string_view name);
    /// Starts a file that can be written and read back, and that takes the place of `path` at Close.
    bool Create(std::string_view path);
    /// Opens the game file `name` for writing at its end.
    bool Append(std::string_view name);

    size_t Read(std::span<uint8_t> buffer) override;
    size_t Write(std::span<const uint8_t> bytes) override;
    std::span<const uint8_t> GetBuffer() override;
    /// Seek and Tell answer -1 while the file is closed.
    int64_t Seek(int64_t offset, int origin) override;
    int64_t Tell() override;
    size_t Size() override;
    bool IsFileInPak() const override { return false; }
    bool Close() override;

private:
    struct StreamCloser {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };

    bool OpenStream(const std::string& path, const char* mode);

    std::unique_ptr<std::FILE, StreamCloser> m_hFile;
    std::vector<uint8_t> m_Content;
    size_t m_dwMemPos = 0;
    std::string m_CreatedPath;
    bool m_bInMemory = false;
    bool m_bWriteSupport = false;
};

// One element of the mounted archives as a file. It looks nowhere else: g_OpenFile and g_ReadFile also find loose
// files and assets. One thread at a time.
#pragma once

#include "base/container/KRecycleBin.h"
#include "base/file/IFile.h"
#include "base/file/XPackFormat.h"

class KPakFile final : public IFile, public KRecycleBin<KPakFile> {
public:
    bool Open(std::string_view name);

    size_t Read(std::span<uint8_t> buffer) override;
    size_t Write(std::span<const uint8_t>) override { return 0; }
    std::span<const uint8_t> GetBuffer() override;
    int64_t Seek(int64_t offset, int origin) override;
    int64_t Tell() override { return m_PackRef.nOffset; }
    size_t Size() override { return static_cast<size_t>(m_PackRef.nSize); }
    bool IsFileInPak() const override { return true; }
    /// Despite its name, looks the element up again, which rewinds it, and answers whether it is still there.
    bool IsPackedByFragment() override;
    bool Close() override;

private:
    bool IsOpen() const { return m_PackRef.uId != 0; }

    std::vector<uint8_t> m_Content;
    XPackElemFileRef m_PackRef;
};

/*
 * Holds a reference to an archive element, whose nOffset is the read position, and leaves lookup
 * and unpacking to g_pPakList. A uId of 0 means closed.
 */
#include "base/file/KPakFile.h"

#include "base/file/KPakList.h"

bool KPakFile::Open(std::string_view name)
{
    Close();
    return g_pPakList->FindElemFile(name, m_PackRef);
}

size_t KPakFile::Read(std::span<uint8_t> buffer)
{
    // Loaders rely on getting the requested count for a last record that is shorter than they ask for.
    return IsOpen() && g_pPakList->ElemFileRead(m_PackRef, buffer) > 0 ? buffer.size() : 0;
}

std::span<const uint8_t> KPakFile::GetBuffer()
{
    if (IsOpen() && m_Content.empty())
        m_Content = g_pPakList->GetElemFileBuffer(m_PackRef);
    // The content is fetched once and kept; Close, and so Open, frees it.
    return m_Content;
}

int64_t KPakFile::Seek(int64_t offset, int origin)
{
    if (!IsOpen())
        return offset;
    // In an element of 100 bytes at 90, moving 20 forward stops at 100.
    m_PackRef.nOffset = static_cast<int32_t>(SeekWithin(Size(), static_cast<size_t>(Tell()), offset, origin));
    return Tell();
}

bool KPakFile::IsPackedByFragment()
{
    return IsOpen() && g_pPakList->FindElemFileById(m_PackRef.uId, m_PackRef);
}

bool KPakFile::Close()
{
    m_Content = std::vector<uint8_t>();
    m_PackRef = {};
    return true;
}

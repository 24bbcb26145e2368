/*
 * Checks a font file and copies its offset table and glyph block into the container, from which
 * glyphs are looked up by byte. Load empties the container before it checks anything and refuses a
 * count of 0. That is why loadKFontData can take a non-zero count as the sign of a loaded font.
 */
#include "graphics/font/KFontData.h"

#include "base/container/ByteReader.h"
#include "host/device/FileUtils.h"

bool KFontData::Load(std::span<const uint8_t> file)
{
    Terminate();
    ByteReader reader(file);
    const auto head = reader.Read<KFontHead>();
    if (!head || !AsText(file).starts_with("ASF") || head->Count == 0 || head->Size == 0)
        return false;
    if (head->Width > kMaxCellSide || head->Height > kMaxCellSide)
        return false;
    auto offsets = reader.ReadArray<uint32_t>(head->Count);
    auto data = reader.ReadArray<uint8_t>(head->Size);
    if (!offsets || !data)
        return false;

    // Filled after both reads have succeeded, so a short file cannot leave offsets without their
    // data.
    m_offsets = std::move(*offsets);
    m_fontData = std::move(*data);
    m_nFontW = head->Width;
    m_nFontH = head->Height;
    return true;
}

void KFontData::Terminate()
{
    m_offsets = std::vector<uint32_t>();
    m_fontData = std::vector<uint8_t>();
    m_nFontW = 0;
    m_nFontH = 0;
}

void KFontData::GetInfo(int& nWidth, int& nHeight) const
{
    nWidth = m_nFontW;
    nHeight = m_nFontH;
}

std::span<const uint8_t> KFontData::GetCharacterData(uint8_t index) const
{
    // With 100 data bytes, offsets 1 to 99 are accepted, while 0 and 100 give an empty span.
    if (index >= m_offsets.size() || m_offsets[index] == 0 || m_offsets[index] >= m_fontData.size())
        return {};
    return std::span(m_fontData).subspan(m_offsets[index]);
}

bool loadKFontData(KFontData& font, std::string_view path)
{
    if (font.GetCount() > 0)
        return true;
    const auto file = host::ReadResource(path);
    return file && font.Load(*file);
}

bool isGbkFs16Font(std::string_view fontName)
{
    const auto holds = [fontName](std::string_view part) { return fontName.find(part) != std::string_view::npos; };
    return (holds("gbk_fs") || holds("ORVOFont")) && holds(".fnt");
}

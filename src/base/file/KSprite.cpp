/*
 * Gives views of a loaded sprite's parts, cut to the bytes present, and loads sprites from disk or
 * through g_pPakList. The PackIndex word set at loading later leads SprGetFrame to the right
 * archive.
 */
#include "base/file/KSprite.h"

#include "base/container/ByteReader.h"
#include "base/file/IFile.h"
#include "base/file/KPakList.h"

namespace {

ByteSpan BytesFrom(ByteSpan bytes, size_t offset)
{
    // The offset is limited because subspan beyond the end is undefined.
    return bytes.subspan(std::min(offset, bytes.size()));
}

} // namespace

ByteSpan SprHeader::Palette() const
{
    // With 256 colours the palette ends at 32 + 768 = 800; a file cut at 500 bytes still yields
    // 468.
    return BytesFrom(ByteSpan(bytes).first(std::min(head.PaletteEnd(), bytes.size())), sizeof(SPRHEAD));
}

std::optional<SPROFFS> SprHeader::FrameEntry(int frame) const
{
    if (!bWhole || frame < 0 || frame >= head.Frames)
        return std::nullopt;
    return ByteReader(bytes).ReadAt<SPROFFS>(head.PaletteEnd() + static_cast<size_t>(frame) * sizeof(SPROFFS));
}

ByteSpan SprHeader::FrameData() const
{
    return bWhole ? BytesFrom(bytes, head.PaletteEnd() + head.Frames * sizeof(SPROFFS)) : ByteSpan();
}

std::optional<SprHeader> SprGetHeader(std::string_view name)
{
    const auto file = g_OpenFile(name);
    if (!file)
        return std::nullopt;
    if (file->IsFileInPak())
        return g_pPakList->GetSprHeader(name);

    const ByteSpan content = file->GetBuffer();
    auto head = ByteReader(content).Read<SPRHEAD>();
    if (!head || !head->HasSignature())
        return std::nullopt;
    // Overwrites whatever the file holds there, so that SprGetFrame cannot mistake it for a slot.
    head->Reserved[SPRHEAD::PackIndex] = SPRHEAD::kNotInPak;
    return SprHeader{.head = *head, .bytes = Bytes(content.begin(), content.end()), .bWhole = true};
}

Bytes SprGetFrame(const SprHeader& header, int frame)
{
    return g_pPakList->GetSprFrame(header.head.Reserved[SPRHEAD::PackIndex], header, frame);
}

/*
 * Hands out a sprite's palette and the still packed runs of its frames. In a file held whole, a
 * frame is a view into the header's bytes; otherwise each frame is fetched separately and kept, so
 * that its runs outlive the call. Both ways add to one byte total, and once that passes the limit
 * no further frame is read.
 */
#include "graphics/sprite/SpriteFile.h"

#include "base/container/ByteReader.h"
#include "graphics/sprite/SprPixels.h"

namespace {

/// No texture could hold more.
constexpr size_t kMaxFramePixels = size_t{4096} * 4096;
/// Frames may share their bytes, so the file's size does not bound the work that its table asks for.
constexpr size_t kMaxBytesRead = size_t{128} << 20;

} // namespace

SpriteFile::SpriteFile(SprHeader header) : m_Header(std::move(header)) {}

std::vector<uint8_t> SpriteFile::MakePalette() const
{
    const size_t colors =
        Head().Colors >= 1 && Head().Colors <= SPRHEAD::kMaxColors ? Head().Colors : SPRHEAD::kMaxColors;
    ByteReader file(m_Header.bytes);
    const ByteSpan stored = file.Skip(sizeof(SPRHEAD)) ? file.Rest() : ByteSpan();
    // Takes what the file has, up to the colour count; the resize below adds the missing colours
    // as zeros. A count of 300 is read as 256 and gives 1024 bytes.
    std::vector<uint8_t> palette = BrightenPalette(stored.first(std::min(stored.size(), colors * 3)));
    palette.resize(colors * 4);
    return palette;
}

std::optional<SpriteFile::Frame> SpriteFile::ReadFrame(int index, LastRun lastRun)
{
    // Tested before the read, so the frame that crosses the limit is still delivered.
    if (m_uBytesRead > kMaxBytesRead)
        return std::nullopt;
    ByteReader bytes(FrameBytes(index));
    const auto frame = bytes.Read<SPRFRAME>();
    if (!frame)
        return std::nullopt;

    const size_t pixelCount = size_t{frame->Width} * frame->Height;
    // The record exists but shows nothing, which callers can tell from a record that could not be
    // read.
    if (pixelCount == 0 || pixelCount > kMaxFramePixels)
        return Frame{};
    const auto runs = bytes.ReadBytes(PackedLength(index, bytes.Rest(), pixelCount, lastRun));
    if (!runs || runs->empty())
        return Frame{};
    // Fetched frames were already counted when they were fetched.
    if (m_Header.bWhole)
        m_uBytesRead += runs->size();

    const SPRHEAD& head = Head();
    return Frame{{head.Frames, head.Width, head.Height, head.CenterX, head.CenterY, frame->Width, frame->Height,
                  frame->OffsetX, frame->OffsetY, head.Interval},
                 *runs};
}

std::span<const uint8_t> SpriteFile::FrameBytes(int index)
{
    if (m_Header.bWhole) {
        const auto entry = m_Header.FrameEntry(index);
        ByteReader data(m_Header.FrameData());
        return entry && data.Seek(entry->Offset) ? data.Rest() : ByteSpan();
    }
    // Growing the outer vector moves the inner ones without moving their bytes, so runs handed out
    // earlier stay valid. Reading a frame twice fetches, keeps and counts it twice.
    m_uBytesRead += m_Fetched.emplace_back(SprGetFrame(m_Header, index)).size();
    return m_Fetched.back();
}

size_t SpriteFile::PackedLength(int index, std::span<const uint8_t> rest, size_t pixelCount, LastRun lastRun) const
{
    // A fetched frame is exactly as long as its runs; the table of a sprite stored that way does not hold lengths.
    if (const auto entry = m_Header.FrameEntry(index)) {
        if (const auto next = m_Header.FrameEntry(index + 1)) {
            const size_t runsOffset = size_t{entry->Offset} + sizeof(SPRFRAME);
            // The runs reach up to the next frame's record. Offsets that do not rise give 0, and
            // the frame then has no pixels.
            return next->Offset > runsOffset ? next->Offset - runsOffset : 0;
        }
        // Reached when no entry follows. The table's length includes the frame's record, so that
        // is taken off; a length too short for it leads to walking the runs.
        if (lastRun == LastRun::FromTable && entry->Length > sizeof(SPRFRAME))
            return entry->Length - sizeof(SPRFRAME);
    }
    return MeasureRuns(rest, pixelCount);
}

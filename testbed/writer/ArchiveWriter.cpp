/*
 * Encodes each added file at once and keeps the result in a map under the id of its name; Build
 * then lays out the header, the elements in ascending order of id, and the index. The three Store
 * functions choose the form of an element and note which of its parts may be scrambled. Scrambling
 * waits until Build, which works on copies, so more files can be added and the archive built
 * again.
 */
#include "testbed/writer/ArchiveWriter.h"

#include "base/container/ByteWriter.h"
#include "base/file/KPakList.h"
#include "host/device/FileUtils.h"

#include <ucl/ucl.h>

#include <stdexcept>

namespace testbed {
namespace {

/// The fastest: sample content is packed every time the testbed starts.
constexpr int kPackLevel = 1;

uint32_t Size32(size_t size)
{
    return static_cast<uint32_t>(size);
}

uint32_t SizeAndFlags(size_t storedSize, uint32_t flags)
{
    // The size shares its 32 bits with the flags, so a larger one would spill into the bits of
    // TYPE_FILTER and change the element's type.
    if (storedSize > ~uint32_t{TYPE_FILTER})
        throw std::length_error("an archive element cannot store 16 MiB or more");
    return Size32(storedSize) | flags;
}

// Views into the sprite's bytes, valid only as long as those bytes are.
struct SpritePieces {
    ByteSpan headAndPalette;
    ByteSpan frameTable;
    std::vector<ByteSpan> frames;
};

SpritePieces SplitSprite(ByteSpan sprite)
{
    ByteReader reader(sprite);
    // Peeking leaves the reader at the start, so the next read takes the header together with the
    // palette. A sprite that is cut short throws at one of the value() calls.
    const SPRHEAD head = reader.Peek<SPRHEAD>().value();
    SpritePieces pieces;
    pieces.headAndPalette = reader.ReadBytes(head.PaletteEnd()).value();
    pieces.frameTable = reader.ReadBytes(head.Frames * sizeof(SPROFFS)).value();
    // Frame offsets count from the end of the frame table, where the reader now stands: with the
    // table ending at byte 100, offset 40 and length 10 mean bytes 140 to 149.
    for (ByteReader table(pieces.frameTable); const auto entry = table.Read<SPROFFS>();)
        pieces.frames.push_back(reader.Slice(reader.Position() + entry->Offset, entry->Length).value());
    return pieces;
}

} // namespace

Bytes PackNrv2b(ByteSpan content)
{
    // Data that does not compress grows a little, so the buffer leaves room for that: 1381 bytes
    // for 1000. It is cut to the real length afterwards.
    Bytes packed(content.size() + content.size() / 8 + 256);
    auto size = static_cast<ucl_uint>(packed.size());
    if (ucl_nrv2b_99_compress(content.data(), Size32(content.size()), packed.data(), &size, nullptr, kPackLevel,
                              nullptr, nullptr) != UCL_E_OK)
        throw std::runtime_error("NRV2B compression failed");
    packed.resize(size);
    return packed;
}

ArchiveWriter::Element ArchiveWriter::StoreWhole(ByteSpan content, Storage storage)
{
    Element element{.stored = Bytes(content.begin(), content.end()), .size = content.size()};
    if (storage != Storage::Raw && !content.empty()) {
        // The packed form may be larger than the content, up to twice its size: for 10 bytes, 20
        // are accepted and 21 are not.
        if (Bytes packed = PackNrv2b(content); packed.size() <= 2 * content.size()) {
            element.stored = std::move(packed);
            element.flags = storage == Storage::NewPack ? TYPE_NEWPACK : TYPE_UCL;
        }
    }
    // Noted only now, because packing may have replaced the stored bytes and changed their size.
    element.scrambled.emplace_back(0, element.stored.size());
    return element;
}

ArchiveWriter::Element ArchiveWriter::StoreFrameList(ByteSpan sprite)
{
    const SpritePieces pieces = SplitSprite(sprite);
    Element element{.size = sprite.size(), .flags = TYPE_FRAME | TYPE_UCL};
    ByteWriter out;
    // The list of frame sizes takes the place of the sprite's own frame table, which is not
    // stored. Its room is reserved here and each entry patched in once its frame's stored size is
    // known.
    out.WriteBytes(pieces.headAndPalette).WriteZeros(pieces.frames.size() * sizeof(XPackSprFrameInfo));
    size_t listEntry = pieces.headAndPalette.size();
    for (const ByteSpan frame : pieces.frames) {
        const Bytes packed = PackNrv2b(frame);
        const auto size = static_cast<int32_t>(frame.size());
        // A negative second number marks a raw frame: 500 bytes packed to 320 give {320, 500},
        // while 20 bytes that do not shrink give {20, -20}. Only packed frames are listed for
        // scrambling.
        if (packed.size() < frame.size()) {
            element.scrambled.emplace_back(out.Size(), packed.size());
            out.WriteBytes(packed).Patch(listEntry, XPackSprFrameInfo{static_cast<int32_t>(packed.size()), size});
        } else {
            out.WriteBytes(frame).Patch(listEntry, XPackSprFrameInfo{size, -size});
        }
        listEntry += sizeof(XPackSprFrameInfo);
    }
    element.stored = out.Take();
    return element;
}

ArchiveWriter::Element ArchiveWriter::StoreFragmentTable(ByteSpan sprite)
{
    const SpritePieces pieces = SplitSprite(sprite);
    std::vector<ByteSpan> fragments{pieces.headAndPalette, pieces.frameTable};
    std::ranges::copy(pieces.frames, std::back_inserter(fragments));

    Element element{.size = sprite.size(), .flags = TYPE_FRAME};
    ByteWriter out;
    ByteWriter table;
    out.WriteZeros(sizeof(XPackFileFragmentElemHeader));
    for (const ByteSpan fragment : fragments) {
        const Bytes packed = PackNrv2b(fragment);
        const bool shrinks = packed.size() < fragment.size();
        // A view of either buffer; `packed` lasts for this round only, so the bytes must be
        // written out before it ends.
        const ByteSpan stored = shrinks ? packed : fragment;
        // Offsets count from the start of the element, its header included, and must be taken
        // before the fragment is written.
        table.Write(XPackFileFragmentInfo{Size32(out.Size()), Size32(fragment.size()),
                                          SizeAndFlags(stored.size(), shrinks ? TYPE_UCL : TYPE_NONE)});
        // Raw fragments are scrambled too, unlike the raw frames of a frame list; the header and
        // the table are not.
        element.scrambled.emplace_back(out.Size(), stored.size());
        out.WriteBytes(stored);
    }
    // The table follows the last fragment, so its offset is the size before it is appended. A
    // sprite of 10 frames has 12 fragments.
    out.Patch(0, XPackFileFragmentElemHeader{static_cast<int32_t>(fragments.size()), static_cast<int32_t>(out.Size())});
    element.stored = out.WriteBytes(table.View()).Take();
    return element;
}

ArchiveWriter& ArchiveWriter::Add(std::string_view name, ByteSpan content, Storage storage)
{
    Element& element = m_Elements[KPakList::FileNameToId(name)];
    if (storage == Storage::FrameList)
        element = StoreFrameList(content);
    else if (storage == Storage::FragmentTable)
        element = StoreFragmentTable(content);
    else
        element = StoreWhole(content, storage);
    return *this;
}

ArchiveWriter& ArchiveWriter::Add(std::string_view name, std::string_view content, Storage storage)
{
    return Add(name, AsBytes(content), storage);
}

Bytes ArchiveWriter::Build() const
{
    const bool isPakx = m_Flavour == ArchiveFlavour::Pakx;
    ByteWriter out;
    ByteWriter entries;
    out.WriteZeros(sizeof(XPackFileHeader));
    uint32_t position = 0;
    for (const auto& [id, element] : m_Elements) {
        Bytes stored = element.stored;
        const bool inPieces = (element.flags & TYPE_FRAME) != 0;
        for (const auto& [offset, size] : element.scrambled) {
            // A whole element is scrambled by its own id and its place in the index, one in pieces
            // by the archive's lowest id and place 0. Adding a file can therefore change how the
            // others are scrambled.
            if (isPakx)
                XPackScrambleElement(std::span(stored).subspan(offset, size), inPieces ? m_Elements.begin()->first : id,
                                     inPieces ? 0 : position);
        }
        entries.Write(XPackIndexInfo{id, Size32(out.Size()), static_cast<int32_t>(element.size),
                                     SizeAndFlags(stored.size(), element.flags)});
        out.WriteBytes(stored);
        ++position;
    }

    Bytes index = entries.Take();
    if (isPakx)
        XPackScrambleIndex(index);
    // Patched before the index is appended, while the size of the output is still the index's
    // offset. The signature reads PAKX or PACK.
    out.Patch(0, XPackFileHeader{.cSignature = {'P', 'A', isPakx ? 'K' : 'C', isPakx ? 'X' : 'K'},
                                 .uCount = position,
                                 .uIndexTableOffset = Size32(out.Size()),
                                 .uDataOffset = sizeof(XPackFileHeader)});
    return out.WriteBytes(index).Take();
}

bool ArchiveWriter::Save(const std::filesystem::path& path) const
{
    return host::SaveFile(path, Build());
}

} // namespace testbed

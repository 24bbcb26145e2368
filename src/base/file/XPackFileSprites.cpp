// Sprites in an archive: stored whole, or in pieces so that one frame can be unpacked without the others.
#include "base/file/XPackFile.h"

namespace {

constexpr int kMaxWholeFrames = 9999;
// Bounds the unpacked size of fragment 0, which holds the head and at most three bytes for each
// palette colour.
constexpr uint32_t kMaxHeaderFragmentSize = sizeof(SPRHEAD) + 3 * SPRHEAD::kMaxColors;
constexpr int32_t kMaxFrameSize = 10 << 20;
constexpr size_t kFirstFrameFragment = 2;
/// The pieces of every sprite are scrambled with the key of the archive's first entry.
constexpr int kPieceKeyEntry = 0;

// Yields a head only when the bytes hold one with the signature. GetSprHeader uses the refusal to
// tell a frame list from a fragment table.
std::optional<SPRHEAD> ReadHead(ByteSpan bytes)
{
    const auto head = ByteReader(bytes).Read<SPRHEAD>();
    return head && head->HasSignature() ? head : std::nullopt;
}

// Counted from the element's start, this is where the frames of the list form begin. Frames is
// widened first so that the product is taken in 64 bits; three frames add 24 bytes to the
// palette's end.
uint64_t FrameListEnd(const SPRHEAD& head)
{
    return head.PaletteEnd() + uint64_t{head.Frames} * sizeof(XPackSprFrameInfo);
}

} // namespace

// For a sprite in pieces this gathers the head, the palette and the records by which GetSprFrame
// later finds a frame, but not the frames themselves.
std::optional<SprHeader> XPackFile::GetSprHeader(const XPackElemFileRef& ref)
{
    const auto lock = LockArchives();
    const XPackIndexInfo* entry = Entry(ref.nElemIndex, ref.uId);
    // Matches both flags over a stored size of 0; an entry with the same flags and a size goes on.
    if (!entry || entry->lCompressSizeFlag == (TYPE_FRAME | TYPE_NEWPACK))
        return std::nullopt;

    SprHeader sprite{.bWhole = !XElemIsPackedByFragment(ref.nElemIndex), .uElemId = ref.uId};
    uint16_t storageForm = 0;
    if (sprite.bWhole) {
        sprite.bytes = ReadWholeSprite(ref.nElemIndex);
    } else if (const Bytes start = DirectRead(entry->uOffset, sizeof(SPRHEAD)); const auto listed = ReadHead(start)) {
        // The first read served to learn the palette and frame counts. This one starts over and
        // takes everything up to the first frame.
        sprite.bytes = DirectRead(entry->uOffset, FrameListEnd(*listed));
    } else if (const auto fragments = ByteReader(start).Read<XPackFileFragmentElemHeader>()) {
        sprite.bytes = ReadFragmentTableHeader(*entry, *fragments);
        storageForm = SPRHEAD::kFragmentTableForm;
    }

    // All storage forms meet here. A branch that failed has left no bytes, so no head is found and
    // the caller gets nullopt.
    const auto head = ReadHead(sprite.bytes);
    if (!head)
        return std::nullopt;
    sprite.head = *head;
    // The reserved fields of this copy of the head carry the sprite's place to GetSprFrame; the
    // head inside sprite.bytes keeps its stored values.
    sprite.head.Reserved[SPRHEAD::PackIndex] = static_cast<uint16_t>(m_nSelfIndex);
    // The index is split into 16-bit halves: 70000 becomes 4464 and 1, and GetSprFrame joins them
    // again as 4464 | 1 << 16.
    sprite.head.Reserved[SPRHEAD::ElemIndexLow] = static_cast<uint16_t>(ref.nElemIndex);
    sprite.head.Reserved[SPRHEAD::ElemIndexHigh] = static_cast<uint16_t>(ref.nElemIndex >> 16);
    sprite.head.Reserved[SPRHEAD::StorageForm] = storageForm;
    return sprite;
}

Bytes XPackFile::ReadWholeSprite(int nElemIndex)
{
    Bytes bytes = ReadElemFile(nElemIndex);
    const auto head = ReadHead(bytes);
    if (!head || head->Frames < 1 || head->Frames > kMaxWholeFrames || head->Colors < 1 ||
        head->Colors > SPRHEAD::kMaxColors || bytes.size() < head->PaletteEnd())
        return {};
    return bytes;
}

// Builds the head, the palette and, right behind them, the raw fragment table, so that GetSprFrame
// can look up a frame without reading the table again.
Bytes XPackFile::ReadFragmentTableHeader(const XPackIndexInfo& entry, const XPackFileFragmentElemHeader& header)
{
    // A negative value would become a huge offset or length in the unsigned casts below.
    if (header.nNumFragment < 0 || header.nFragmentInfoOffest < 0)
        return {};
    const Bytes table = DirectRead(entry.uOffset + static_cast<uint64_t>(header.nFragmentInfoOffest),
                                   static_cast<uint64_t>(header.nNumFragment) * sizeof(XPackFileFragmentInfo));
    const auto first = ByteReader(table).Read<XPackFileFragmentInfo>();
    Bytes bytes = first ? ReadFragment(entry, *first, kMaxHeaderFragmentSize) : Bytes();
    const auto head = ReadHead(bytes);
    // The size must match exactly, because GetSprFrame counts the table's records from PaletteEnd.
    if (!head || bytes.size() != head->PaletteEnd())
        return {};
    bytes.insert(bytes.end(), table.begin(), table.end());
    return bytes;
}

// The top byte of uCompressSizeFlag is the method and the rest the stored size: 0x20000400 means
// TYPE_NEWPACK and 1024 stored bytes. The unpacked size is checked against the caller's limit
// before anything is read.
Bytes XPackFile::ReadFragment(const XPackIndexInfo& entry, const XPackFileFragmentInfo& fragment, uint32_t maxSize)
{
    if (fragment.uSize > maxSize)
        return {};
    return ExtractRead(fragment.uSize, fragment.uCompressSizeFlag & TYPE_FILTER,
                       uint64_t{entry.uOffset} + fragment.uOffset, fragment.uCompressSizeFlag & ~TYPE_FILTER,
                       kPieceKeyEntry);
}

Bytes XPackFile::GetSprFrame(const SprHeader& header, int frame)
{
    const SPRHEAD& head = header.head;
    const int nElemIndex = head.Reserved[SPRHEAD::ElemIndexLow] | head.Reserved[SPRHEAD::ElemIndexHigh] << 16;
    const auto lock = LockArchives();
    const XPackIndexInfo* entry = Entry(nElemIndex, header.uElemId);
    // A sprite stored whole also gets an empty result, since it has no separate pieces to read.
    if (frame < 0 || frame >= head.Frames || !entry || !XElemIsPackedByFragment(nElemIndex))
        return {};
    if (head.Reserved[SPRHEAD::StorageForm] != SPRHEAD::kFragmentTableForm)
        return ReadListedFrame(*entry, header, frame);

    // Frame 5 is record 7, which lies 84 bytes behind the palette. A record beyond the table gives
    // an empty result.
    const size_t number = kFirstFrameFragment + static_cast<size_t>(frame);
    const auto fragment =
        ByteReader(header.bytes)
            .ReadAt<XPackFileFragmentInfo>(head.PaletteEnd() + number * sizeof(XPackFileFragmentInfo));
    return fragment ? ReadFragment(*entry, *fragment, kMaxFrameSize) : Bytes();
}

// The list holds sizes but no offsets, so the stored sizes of all earlier frames are added up.
// With sizes 100 and 250 in front, frame 2 starts 350 bytes behind the list.
Bytes XPackFile::ReadListedFrame(const XPackIndexInfo& entry, const SprHeader& header, int frame)
{
    ByteReader list(header.bytes);
    list.Seek(header.head.PaletteEnd());
    uint64_t offset = entry.uOffset + FrameListEnd(header.head);
    auto info = list.Read<XPackSprFrameInfo>();
    for (int earlier = 0; earlier < frame && info; ++earlier) {
        offset += static_cast<uint32_t>(info->lCompressSize);
        info = list.Read<XPackSprFrameInfo>();
    }
    // Limiting both signs also keeps the negation below from overflowing.
    if (!info || info->lSize < -kMaxFrameSize || info->lSize > kMaxFrameSize)
        return {};
    if (info->lSize < 0)
        return DirectRead(offset, static_cast<uint64_t>(-info->lSize));
    // The method comes from the element's own flags, under the narrower mask that leaves out
    // TYPE_FRAME. Fragments differ: they carry a method each and use the whole top byte.
    return ExtractRead(info->lSize, entry.Flags() & TYPE_METHOD_FILTER, offset, info->lCompressSize, kPieceKeyEntry);
}

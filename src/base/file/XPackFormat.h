// The records of a pak archive, all little-endian, and the scrambling of the PAKX flavour. Any thread.
//
//   offset 0            XPackFileHeader
//   uDataOffset         the stored bytes of the elements
//   uIndexTableOffset   uCount x XPackIndexInfo, ascending by id
//
// An element flagged TYPE_FRAME is a sprite stored in pieces, in one of two forms:
//   frame list          SPRHEAD, palette, Frames x XPackSprFrameInfo, the frames back to back
//   fragment table      XPackFileFragmentElemHeader, the fragments, nNumFragment x XPackFileFragmentInfo;
//                       fragment 0 is SPRHEAD and palette, 1 the frame table, and n + 2 frame n
#pragma once

#include <cstdint>
#include <span>

enum XPACK_METHOD : uint32_t {
    TYPE_NONE = 0,
    TYPE_UCL = 0x01000000,
    TYPE_BZIP2 = 0x02000000, ///< Not supported.
    TYPE_METHOD_FILTER = 0x0F000000,
    TYPE_FRAME = 0x10000000,
    TYPE_NEWPACK = 0x20000000, ///< NRV2B, like TYPE_UCL.
    TYPE_FILTER = 0xFF000000,
    TYPE_UCL_NEW = TYPE_FRAME,
    TYPE_BZIP2_NEW = TYPE_NEWPACK,
};

struct XPackFileHeader {
    char cSignature[4]; ///< "PACK", or "PAKX" for a scrambled archive.
    uint32_t uCount;
    uint32_t uIndexTableOffset;
    uint32_t uDataOffset;
    uint32_t uCrc32; ///< Not verified.
    uint8_t cReserved[12];
};
static_assert(sizeof(XPackFileHeader) == 32);

struct XPackIndexInfo {
    uint32_t uId;
    uint32_t uOffset;
    int32_t lSize;              ///< Once unpacked.
    uint32_t lCompressSizeFlag; ///< XPACK_METHOD in the top byte, the stored size below it.

    uint32_t StoredSize() const { return lCompressSizeFlag & ~TYPE_FILTER; }
    uint32_t Flags() const { return lCompressSizeFlag & TYPE_FILTER; }
};
static_assert(sizeof(XPackIndexInfo) == 16);

struct XPackFileFragmentElemHeader {
    int32_t nNumFragment;
    int32_t nFragmentInfoOffest; ///< From the element's start.
};
static_assert(sizeof(XPackFileFragmentElemHeader) == 8);

struct XPackFileFragmentInfo {
    uint32_t uOffset; ///< From the element's start.
    uint32_t uSize;
    uint32_t uCompressSizeFlag;
};
static_assert(sizeof(XPackFileFragmentInfo) == 12);

struct XPackSprFrameInfo {
    int32_t lCompressSize;
    int32_t lSize; ///< Negated for a frame that is stored as it is.
};
static_assert(sizeof(XPackSprFrameInfo) == 8);

/// An element that was found, and a read position in it. Void after the archives are mounted anew.
struct XPackElemFileRef {
    uint32_t uId = 0;
    int32_t nPackIndex = -1;
    int32_t nElemIndex = -1;
    int32_t nCacheIndex = -1;
    int32_t nOffset = 0;
    int32_t nSize = 0;
};

/// Both scramble and unscramble, with the constants of the client's configuration.
void XPackScrambleIndex(std::span<uint8_t> index);
/// A whole element uses its own id and index position; the pieces of a sprite use those of the first index entry.
void XPackScrambleElement(std::span<uint8_t> bytes, uint32_t uId, uint32_t position);

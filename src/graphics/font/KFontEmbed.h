// The scrambled container for outline fonts (TrueType or OpenType). Any thread.
//
//   KftHead   16 bytes
//   payload   a zlib stream, scrambled with the [Font] values of client.ini
#pragma once

#include "base/container/ByteReader.h"

#pragma pack(push, 1)
struct KftHead {
    char magic[4] = {'P', 'W', 'F', 'T'};
    uint8_t version = 1;
    uint8_t reserved[3] = {};
    uint32_t rawLength = 0;
    uint32_t checksum = 0; ///< Adler-32 of the font
};
#pragma pack(pop)
static_assert(sizeof(KftHead) == 16);

/// Scrambles a payload, or unscrambles it: the operation is its own inverse.
void KftScramble(std::span<uint8_t> payload);

/// The font file, or nothing when the container is damaged or holds something else.
std::optional<Bytes> DecodeQombKft(ByteSpan container);

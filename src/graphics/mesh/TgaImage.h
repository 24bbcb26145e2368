// True-colour TGA pictures as the game's models use them. Any thread.
//
// The pictures were made to look right under two quirks, so a general decoder will not do: run-length packets never
// carry over into the next row, and run-length pictures ignore the right-to-left bit.
#pragma once

#include "base/container/ByteReader.h"
#include "host/render/Image.h"

#pragma pack(push, 1)
struct TgaHead {
    static constexpr uint8_t kTrueColor = 2;
    static constexpr uint8_t kRunLengthTrueColor = 10;
    static constexpr uint8_t kRightToLeft = 0x10;
    static constexpr uint8_t kTopRowFirst = 0x20;

    uint8_t idLength;
    uint8_t colorMapType;
    uint8_t imageType;
    uint8_t unused[9];
    uint16_t width;
    uint16_t height;
    uint8_t bitsPerPixel;
    uint8_t descriptor;
};
#pragma pack(pop)
static_assert(sizeof(TgaHead) == 18);

/// What a run-length picture that ends early leaves out is transparent.
std::optional<host::Image> DecodeTga(ByteSpan file);

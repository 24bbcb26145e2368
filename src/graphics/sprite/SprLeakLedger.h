// Counts the textures that sprites make, refill and delete, for a debugger or a benchmark. Engine thread only.
#pragma once

#include <array>
#include <cstdint>

struct SprLeakLedger {
    /// Why a texture did not serve the recycle pool.
    enum Reason { HeldElsewhere = 1, OddSize, RefillFailed, Drained, ReasonCount };
    static constexpr int kAtlasTag = 0;

    struct SizeCount {
        int w = 0;
        int h = 0;
        uint64_t count = 0;
    };

    uint64_t imgN = 0; ///< Textures made from pixels; the B fields are bytes at two a pixel.
    uint64_t imgB = 0;
    uint64_t subN = 0; ///< Uploads into existing textures.
    uint64_t subB = 0;
    uint64_t delN = 0; ///< Textures released after a draw.
    uint64_t delB = 0;
    uint32_t miss = 0; ///< Atlas pages that found nothing in the pool.
    std::array<uint32_t, ReasonCount> why{};
    std::array<uint32_t, 5> tag{};
    std::array<SizeCount, 4> top{}; ///< The most frequent sizes.
};

extern SprLeakLedger g_sprLeak;

void sprLeakNoteImage(int tag, int w, int h);

// Plain integer point, size and rectangle records.
#pragma once

#include <cstdint>

struct tagPOINT {
    int32_t x;
    int32_t y;

    bool operator==(const tagPOINT&) const = default;
};

// Has the same two 32-bit coordinates as tagPOINT, but is a separate type without comparison, and
// neither converts to the other implicitly.
struct KRPosition2 {
    int32_t nX;
    int32_t nY;
};

struct tagSIZE {
    int32_t cx;
    int32_t cy;

    bool operator==(const tagSIZE&) const = default;
};

struct tagRECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;

    bool operator==(const tagRECT&) const = default;
};

// What the sprite manager reads out of a file name: its kind and its fast key. Pure functions: any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr size_t TEX_FAST_SLOTS = 4096;

constexpr bool NameContains(std::string_view name, std::string_view text)
{
    return name.find(text) != std::string_view::npos;
}

/// `lowerText` must be in lower case.
bool NameContainsNoCase(std::string_view name, std::string_view lowerText);

/// True when ".spr" stands anywhere in the path, in any letter case.
inline bool PathHasSprExt(std::string_view path)
{
    return NameContainsNoCase(path, ".spr");
}

/// The stricter test of ground tiles and prefetches: all in lower case or all in capitals.
constexpr bool HasPlainSprExt(std::string_view path)
{
    return NameContains(path, ".spr") || NameContains(path, ".SPR");
}

/// The name's hash in the top half, then 16 bits each of frame and version. Never 0, which marks an empty slot.
uint64_t MakeSprFastKey64(std::string_view name, int frame, int keyVersion);

/// The frame's place in the fast table.
constexpr size_t SprFastSlotIndex(uint64_t key)
{
    return key * 0x9E3779B97F4A7C15 >> 52;
}

/// The place of the file's job counter; the same for all of its frames.
constexpr size_t SprFileSeqIndex(uint64_t key)
{
    return static_cast<uint32_t>(key >> 32) * 0x9E3779B1u >> 20;
}

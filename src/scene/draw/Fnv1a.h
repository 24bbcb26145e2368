/// The 32-bit FNV-1a hash, for tables in memory. Any thread.
#pragma once

#include <cstdint>
#include <string_view>

/// `salt` is mixed into the offset basis.
constexpr uint32_t Fnv1a(std::string_view bytes, uint32_t salt = 0)
{
    uint32_t hash = 2166136261u ^ salt;
    for (const char byte : bytes)
        hash = (hash ^ static_cast<uint8_t>(byte)) * 16777619u;
    return hash;
}

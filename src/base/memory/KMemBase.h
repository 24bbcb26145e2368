// Tracked heap blocks and byte helpers. Any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

/// The sign of every live tracked block.
inline constexpr uint64_t kMemBlockSign = 1234567890;

/// A tracked block with undefined content; null when the heap refuses.
void* g_MemAlloc(size_t dwSize);
/// Anything but a live tracked block is ignored, and never read.
void g_MemFree(void* lpMem);
/// Frees the newest block with that sign.
void g_MemFreeSign(uint64_t nSign);

/// Copies as much of `source` as fits.
void g_MemCopy(std::span<uint8_t> dest, std::span<const uint8_t> source);
/// True when both hold the same bytes.
bool g_MemComp(std::span<const uint8_t> a, std::span<const uint8_t> b);
/// Fills with the low byte of `fill`, however wide it is.
void g_MemFill(std::span<uint8_t> dest, uint64_t fill);
void g_MemZero(std::span<uint8_t> dest);
/// XORs each whole 64-bit word.
void g_MemXore(std::span<uint8_t> dest, uint64_t dwXor);

/*
 * XORs archive bytes with key streams made from the client's configuration, so a second run with
 * the same inputs restores them.
 */
#include "base/file/XPackFormat.h"

#include "base/settings/ClientConfig.h"

#include <bit>

void XPackScrambleIndex(std::span<uint8_t> index)
{
    uint32_t key = g_ClientConfig.pakx.indexKey;
    for (uint8_t& byte : index) {
        byte ^= static_cast<uint8_t>(key);
        // Brings up the next key byte; the pattern repeats after four.
        key = std::rotr(key, 8);
    }
}

void XPackScrambleElement(std::span<uint8_t> bytes, uint32_t uId, uint32_t position)
{
    const ClientConfig::Pakx& pakx = g_ClientConfig.pakx;
    const uint32_t mixed = (uId * pakx.idFactor) ^ (position * pakx.positionFactor) ^ pakx.mix;
    const uint32_t seed = std::rotr(mixed, 21) ^ pakx.afterRotation;
    // xorshift32, which would never leave a state of 0.
    uint32_t state = seed != 0 ? seed : pakx.zeroSeed;
    // The stream starts at the span's first byte, so unscrambling must start at the same byte as
    // scrambling did.
    for (uint8_t& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte ^= static_cast<uint8_t>(state);
    }
}

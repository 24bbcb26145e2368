#include "net/transport/FrameCoder.h"

#include "base/settings/ClientConfig.h"

#include <cstring>

void DQF_DecodeEncode(std::span<uint8_t> payload, uint32_t& key)
{
    const uint32_t mask = key;
    size_t at = 0;
    // Eight bytes at a time with the key twice over, which is the same as four at a time on a little-endian host.
    const uint64_t mask2 = uint64_t{mask} << 32 | mask;
    for (uint64_t pair = 0; at + sizeof pair <= payload.size(); at += sizeof pair) {
        std::memcpy(&pair, &payload[at], sizeof pair);
        pair ^= mask2;
        std::memcpy(&payload[at], &pair, sizeof pair);
    }
    for (uint32_t word = 0; at + sizeof word <= payload.size(); at += sizeof word) {
        std::memcpy(&word, &payload[at], sizeof word);
        word ^= mask;
        std::memcpy(&payload[at], &word, sizeof word);
    }
    for (uint32_t rest = mask; at < payload.size(); ++at, rest >>= 8)
        payload[at] ^= static_cast<uint8_t>(rest);
    key = mask * g_ClientConfig.frame.stepMultiplier + g_ClientConfig.frame.stepAddend;
}

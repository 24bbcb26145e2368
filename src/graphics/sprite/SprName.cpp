/*
 * Searches names without regard to case, and folds a name, frame and version into the key of the
 * painters' fast table.
 */
#include "graphics/sprite/SprName.h"

#include "base/text/KStrBase.h"

#include <algorithm>

bool NameContainsNoCase(std::string_view name, std::string_view lowerText)
{
    // Only the name is lowered, so lowerText must already be lower case.
    return !std::ranges::search(name, lowerText, {}, [](char c) { return g_CharLower(c); }).empty();
}

uint64_t MakeSprFastKey64(std::string_view name, int frame, int keyVersion)
{
    constexpr uint32_t kModulus = 0x8000000B;
    if (name.starts_with('\\') || name.starts_with('/'))
        name.remove_prefix(1);

    uint32_t hash = 0;
    uint32_t position = 0;
    for (const char c : name) {
        hash += static_cast<uint8_t>(g_CharLower(c)) * ++position;
        if (hash >= kModulus)
            hash -= kModulus;
        hash *= 0xFFFFFFEF;
    }
    const uint32_t low = static_cast<uint32_t>(frame) << 16 | (static_cast<uint32_t>(keyVersion) & 0xFFFF);
    // The name's hash fills the upper half; frame 3 with version 1 gives 0x00030001 below it. The
    // key is never 0.
    return std::max<uint64_t>(uint64_t{hash ^ 0x12345678} << 32 | low, 1);
}

/*
 * Keeps running totals and a four-entry table of frequent sizes in one unlocked global.
 */
#include "graphics/sprite/SprLeakLedger.h"

#include <algorithm>

SprLeakLedger g_sprLeak;

void sprLeakNoteImage(int tag, int w, int h)
{
    if (w < 1 || h < 1)
        return;
    ++g_sprLeak.imgN;
    // The 64-bit factor comes first, so the whole product is computed in 64 bits.
    g_sprLeak.imgB += uint64_t{2} * w * h;
    if (tag >= 0 && tag < std::ssize(g_sprLeak.tag))
        ++g_sprLeak.tag[tag];

    using SizeCount = SprLeakLedger::SizeCount;
    auto& top = g_sprLeak.top;
    const auto same = std::ranges::find_if(top, [&](const SizeCount& size) { return size.w == w && size.h == h; });
    // A new size replaces the lowest count and restarts at 1.
    if (same != top.end())
        ++same->count;
    else
        *std::ranges::min_element(top, {}, &SizeCount::count) = {w, h, 1};
}

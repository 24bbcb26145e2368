/*
 * Keeps one seed for g_Random, which advances it, while RandomNum draws from the host and leaves
 * it alone.
 */
#include "base/math/KRandom.h"

#include "host/app/Clock.h"

#include <algorithm>

namespace {

uint32_t nRandomSeed = 42;

} // namespace

uint32_t g_Random(uint32_t nMax)
{
    if (nMax == 0)
        return 0;
    // Wraps at 32 bits. Seed 42 becomes 192407, so a limit of 100 gives 7.
    nRandomSeed = nRandomSeed * 3877 + 29573;
    return nRandomSeed % nMax;
}

void g_RandomSeed(uint32_t nSeed)
{
    nRandomSeed = nSeed;
}

uint32_t g_GetRandomSeed()
{
    return nRandomSeed;
}

int RandomNum(int min_num, int max_num)
{
    // The host's numbers have 31 bits, so a wider spread is scaled instead of wrapped.
    constexpr int64_t kHostRange = 0x7FFFFFFF;
    // Bounds 3 and 7 give a spread of 4 and results from 3 to 6.
    const int64_t lower = std::min(min_num, max_num);
    const int64_t spread = std::max(min_num, max_num) - lower;
    if (spread == 0)
        return 0;
    const int64_t random = host::Random();
    return static_cast<int>(lower +
                            (spread < kHostRange ? random % spread : spread * (random % kHostRange) / kHostRange));
}

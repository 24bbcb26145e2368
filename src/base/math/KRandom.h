// The game's random numbers: one linear congruential generator, so that a seed repeats a run. Engine thread.
#pragma once

#include <cstdint>

/// A value below `nMax`. For 0 it is 0 and the seed stays.
uint32_t g_Random(uint32_t nMax);
void g_RandomSeed(uint32_t nSeed);
uint32_t g_GetRandomSeed();

/// From the host's generator: at least the lower bound and below the upper, given in either order. Equal bounds give 0.
int RandomNum(int min_num, int max_num);

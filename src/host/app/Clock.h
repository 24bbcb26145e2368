/// The only source of time and randomness, so that a test can set them. Any thread may call it.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace host {

using Microseconds = std::chrono::microseconds;

/// Time since an arbitrary start. It never steps back, and is never near zero.
Microseconds SteadyTime();
int64_t SteadyMilliseconds();
double SteadySeconds();

/// Time since 1970, UTC.
Microseconds WallTime();
std::time_t UnixTime();
std::tm LocalTime(std::time_t time = UnixTime());

/// The next number of the process-wide generator, from 0 to 2^31 - 1. Not for secrets.
int Random();
void SeedRandom(uint32_t seed);

/// Stops both clocks; from then on only AdvanceClock and SetWallTime move them.
void UseManualClock();
bool IsManualClock();
/// Moves both clocks forward, whether they run or not.
void AdvanceClock(Microseconds step);
void SetWallTime(Microseconds sinceEpoch);
/// Makes local time a fixed offset from UTC, in place of the system's zone.
void SetUtcOffset(std::chrono::seconds offset);

} // namespace host

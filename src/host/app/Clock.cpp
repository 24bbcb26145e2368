/*
 * Adds an adjustable offset to the system's steady and wall clocks, and draws random numbers from
 * one shared generator. The functions for other units convert what SteadyTime and WallTime return,
 * so a changed offset reaches them too. In manual mode the system's part counts as zero and the
 * offsets alone are the time. The clock state is atomic, while a lock guards the generator.
 */
#include "host/app/Clock.h"

#include <atomic>
#include <limits>
#include <mutex>
#include <random>

namespace host {
namespace {

/// The game takes a time stamp of 0 for "long ago", which must hold just after the start too.
constexpr Microseconds kSteadyStart = std::chrono::hours(1);
// An offset of 0 is a real one, UTC itself, so "no fixed offset" needs a value that no zone has.
constexpr int64_t kSystemZone = std::numeric_limits<int64_t>::min();

// Each clock reads as its offset plus, unless it is manual, the system's clock.
std::atomic<bool> s_bManual{false};
std::atomic<int64_t> s_nSteadyOffset{kSteadyStart.count()};
std::atomic<int64_t> s_nWallOffset{0};
std::atomic<int64_t> s_nUtcOffset{kSystemZone};

std::mutex s_RandomLock;

std::mt19937& Generator()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

Microseconds SystemSteadyTime()
{
    // Set by the first call, before the clock is read again below, so the result starts near 0 and
    // is not negative.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<Microseconds>(std::chrono::steady_clock::now() - start);
}

Microseconds SystemWallTime()
{
    return std::chrono::duration_cast<Microseconds>(std::chrono::system_clock::now().time_since_epoch());
}

} // namespace

Microseconds SteadyTime()
{
    return Microseconds(s_nSteadyOffset) + (s_bManual ? Microseconds(0) : SystemSteadyTime());
}

int64_t SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyTime()).count();
}

double SteadySeconds()
{
    return std::chrono::duration<double>(SteadyTime()).count();
}

Microseconds WallTime()
{
    return Microseconds(s_nWallOffset) + (s_bManual ? Microseconds(0) : SystemWallTime());
}

std::time_t UnixTime()
{
    return std::chrono::duration_cast<std::chrono::seconds>(WallTime()).count();
}

std::tm LocalTime(std::time_t time)
{
    std::tm local{};
    // Shifting the time and then reading it as UTC gives the fixed zone: with an offset of 7200,
    // time 0 becomes 02:00.
    if (const int64_t offset = s_nUtcOffset; offset != kSystemZone) {
        time += offset;
        gmtime_r(&time, &local);
    } else {
        localtime_r(&time, &local);
    }
    return local;
}

int Random()
{
    const std::lock_guard lock(s_RandomLock);
    return static_cast<int>(Generator()() >> 1);
}

void SeedRandom(uint32_t seed)
{
    const std::lock_guard lock(s_RandomLock);
    Generator().seed(seed);
}

void UseManualClock()
{
    // Both must be read before the switch; after it they would lack the system's part, and time
    // would jump back.
    const Microseconds steady = SteadyTime();
    const Microseconds wall = WallTime();
    s_bManual = true;
    s_nSteadyOffset = steady.count();
    s_nWallOffset = wall.count();
}

bool IsManualClock()
{
    return s_bManual;
}

void AdvanceClock(Microseconds step)
{
    s_nSteadyOffset += step.count();
    s_nWallOffset += step.count();
}

void SetWallTime(Microseconds sinceEpoch)
{
    // Adding the difference suits a running clock too: an offset of 20 that reads as 100, set to
    // 130, becomes 50.
    s_nWallOffset += (sinceEpoch - WallTime()).count();
}

void SetUtcOffset(std::chrono::seconds offset)
{
    s_nUtcOffset = offset.count();
}

} // namespace host

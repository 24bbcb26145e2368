/// A count of the allocations made through operator new, on every thread, between a start and a stop.
#pragma once

#include <cstdint>

namespace bench {

void StartCountingAllocations();
/// Answers how many there were since the start.
uint64_t StopCountingAllocations();

} // namespace bench

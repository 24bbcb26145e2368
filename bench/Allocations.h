/// A count of the allocations made through operator new, on every thread, between a start and a stop; and the memory
/// that is live in them and in the interpreter's states.
#pragma once

#include <cstdint>

namespace bench {

void StartCountingAllocations();
/// Answers how many there were since the start.
uint64_t StopCountingAllocations();

/// The bytes of the blocks that operator new has given and that have not been deleted, as the C library sized them.
uint64_t LiveAllocatedBytes();
/// Before any interpreter state is made.
void CountLuaMemory();
/// What every interpreter state made since CountLuaMemory holds.
uint64_t LuaAllocatedBytes();

} // namespace bench

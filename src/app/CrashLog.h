/// Writes a back-trace to "crash.log" in the writable folder, and to standard error, when the process crashes; then
/// lets it die of the same signal. The file only grows: a marker for each launch, and a block for each crash.
#pragma once

/// Once for each process, after the folders are set. The calling thread also gets a stack to report an overflow on.
void installCrashHandler();

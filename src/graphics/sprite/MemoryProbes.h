// How much memory the process and the device have, in MB; 0 when the system does not tell. Any thread.
#pragma once

/// The process's resident memory.
int getMemoryUsage();
/// The device's free memory, buffers and cache.
int getMemoryFreeDevice();

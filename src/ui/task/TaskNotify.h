// Where the core's task, handbook and game reports reach the task windows. Engine thread only.
#pragma once

#include <cstdint>

namespace task {

/// A mission record (nParam 0: uParam is a KMissionRecord) or an encoded bulletin of nParam bytes at uParam.
void OnMissionRecord(uintptr_t uParam, intptr_t nParam);

} // namespace task

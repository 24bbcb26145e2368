/*
 * Sums chosen kB fields from Linux's proc files into whole megabytes; a file that cannot be opened
 * gives no lines, hence 0.
 */
#include "graphics/sprite/MemoryProbes.h"

#include "base/text/KStrBase.h"

#include <fstream>
#include <string>

namespace {

/// Adds up the lines of the form "Field: 123 kB".
int SumMegabytes(const char* path, std::initializer_list<std::string_view> fields)
{
    std::ifstream file(path);
    int64_t kilobytes = 0;
    for (std::string line; std::getline(file, line);) {
        for (const std::string_view field : fields) {
            // Matches from the start of the line, so "Cached:" does not also count "SwapCached:".
            if (line.starts_with(field))
                kilobytes += g_Atol(std::string_view(line).substr(field.size()));
        }
    }
    // Divided once after summing: 1000 kB + 1048 kB give 2 MB, not 1.
    return static_cast<int>(kilobytes / 1024);
}

} // namespace

int getMemoryUsage()
{
    return SumMegabytes("/proc/self/status", {"VmRSS:"});
}

int getMemoryFreeDevice()
{
    return SumMegabytes("/proc/meminfo", {"MemFree:", "Buffers:", "Cached:"});
}

// Runs one group of benchmarks: orvo-bench GROUP [--once]. The rows go to standard output, everything else to
// standard error. Exits 1 when a row is over its limit (never with --once), 2 when a side failed.
#include "bench/Bench.h"
#include "tests/support/ScratchFolder.h"

#include <fmt/format.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <unistd.h>
#include <vector>

namespace bench {
namespace {

bool s_bQuick = false;

struct Side {
    Clock clock;
    std::optional<double> seconds;
};

struct Row {
    std::string name;
    std::string numerator; ///< Empty for a figure of the group's own.
    std::string denominator;
    double figure = 0;
    double limit = 0;
    std::string unit;
};

std::map<std::string, Side>& Sides()
{
    static std::map<std::string, Side> sides;
    return sides;
}

std::vector<Row>& Rows()
{
    static std::vector<Row> rows;
    return rows;
}

/// Keeps each side's median, or its only run in a quick run, and tells of failed sides.
class Collector final : public benchmark::ConsoleReporter {
public:
    Collector() : ConsoleReporter(OO_None)
    {
        SetOutputStream(&std::cerr);
        SetErrorStream(&std::cerr);
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            if (run.error_occurred) {
                bFailed = true;
                continue;
            }
            const bool bWanted = s_bQuick ? run.run_type == Run::RT_Iteration : run.aggregate_name == "median";
            auto side = Sides().find(name);
            if (!bWanted || side == Sides().end())
                continue;
            const double perIteration =
                side->second.clock == Clock::Thread ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            side->second.seconds = perIteration * benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    bool bFailed = false;
};

using GroupFunction = void (*)();

const std::map<std::string, GroupFunction> kGroups{
    {"crowd", CrowdGroup},        {"archive", ArchiveGroup}, {"sprite", SpriteGroup},
    {"backlog", BacklogGroup},    {"script", ScriptGroup},   {"drift", DriftGroup},
    {"drift-rss", DriftRssGroup}, {"windows", WindowsGroup}, {"startup", StartupGroup},
};

} // namespace

bool IsQuickRun()
{
    return s_bQuick;
}

void Measure(const std::string& name, std::function<void(benchmark::State&)> body, Clock clock)
{
    Sides()[name] = {clock, std::nullopt};
    auto* pBenchmark = benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) { body(state); });
    pBenchmark->Unit(benchmark::kMicrosecond);
    if (clock == Clock::Real)
        pBenchmark->UseRealTime();
    else if (clock == Clock::Manual)
        pBenchmark->UseManualTime();
    if (s_bQuick)
        pBenchmark->Iterations(1)->Repetitions(1);
    else
        pBenchmark->MinTime(0.2)->Repetitions(11)->ReportAggregatesOnly(true);
}

void RatioRow(const std::string& row, const std::string& numerator, const std::string& denominator, double limit)
{
    Rows().push_back({row, numerator, denominator, 0, limit, " x"});
}

void FigureRow(const std::string& row, double figure, double limit, const std::string& unit)
{
    Rows().push_back({row, {}, {}, figure, limit, unit.empty() ? "" : " " + unit});
}

void Remark(const std::string& text)
{
    fmt::print(stderr, "  {}\n", text);
}

double ResidentMiB()
{
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double ProcessSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ThreadSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

} // namespace bench

int main(int argc, char** argv)
{
    using namespace bench;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // The groups keep their worlds to the end of the process.
    UseOwnTemporaryFolder();

    std::vector<std::string> groups;
    // Google Benchmark's own options pass through.
    std::vector<char*> benchmarkArguments{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--once")
            s_bQuick = true;
        else if (argument.starts_with("--benchmark_"))
            benchmarkArguments.push_back(argv[i]);
        else
            groups.push_back(argument);
    }
    if (groups.size() != 1 || !kGroups.contains(groups[0])) {
        fmt::print(
            stderr,
            "usage: orvo-bench {{crowd|archive|sprite|backlog|script|drift|drift-rss|windows|startup}} [--once]\n");
        return 2;
    }

    // Mesa's llvmpipe keeps a pool of scenes for its rasterising threads, and a scene that has been drawn holds the
    // textures that it read, deleted ones included, until it is taken again. With no threads one scene serves all
    // drawing, and the resident size shows what the client and the driver hold. It is read when the context is made.
    if (groups[0] == "drift-rss")
        setenv("LP_NUM_THREADS", "0", 1);

    // A busy machine changes speed from one second to the next: the two sides of a ratio take turns, so that both
    // meet the same. The crowd's sides must run in their order, since the last one thins the crowd out.
    if (groups[0] != "crowd")
        benchmarkArguments.push_back(const_cast<char*>("--benchmark_enable_random_interleaving=true"));
    auto benchmarkArgc = static_cast<int>(benchmarkArguments.size());
    benchmark::Initialize(&benchmarkArgc, benchmarkArguments.data());
    kGroups.at(groups[0])();
    Collector collector;
    if (!Sides().empty())
        benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    bool bOver = false;
    bool bMissing = collector.bFailed;
    for (Row& row : Rows()) {
        if (!row.numerator.empty()) {
            const auto& numerator = Sides()[row.numerator].seconds;
            const auto& denominator = Sides()[row.denominator].seconds;
            if (!numerator || !denominator || *denominator <= 0) {
                bMissing = true;
                fmt::print("{:<18} {:>10} {:>10.2f}{}\n", row.name, "failed", row.limit, row.unit);
                continue;
            }
            row.figure = *numerator / *denominator;
        }
        const bool bRowOver = row.figure > row.limit;
        bOver = bOver || bRowOver;
        fmt::print("{:<18} {:>10.2f} {:>10.2f}{}{}\n", row.name, row.figure, row.limit, row.unit,
                   bRowOver ? "  over" : "");
    }
    if (bMissing)
        return 2;
    return bOver && !s_bQuick ? 1 : 0;
}

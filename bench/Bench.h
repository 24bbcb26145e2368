/// The benchmarks' frame: each group measures its sides with Google Benchmark and states its rows, which main prints
/// as "name figure limit" once every side has run. A group runs in a process of its own, since the game keeps
/// process-wide state.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace bench {

/// Once through each side, as CI does to see that the benchmarks build and run; limits are then not judged.
bool IsQuickRun();

/// Real time for work that other threads share; the measuring thread's own processor time for work on it alone,
/// which other programs on a busy machine disturb less; or the time that the side gives for each iteration.
enum class Clock { Real, Thread, Manual };

/// A side of a ratio. Its figure is the median over repetitions of the time of one iteration.
void Measure(const std::string& name, std::function<void(benchmark::State&)> body, Clock clock = Clock::Real);

/// A row whose figure is the ratio of two sides of this run.
void RatioRow(const std::string& row, const std::string& numerator, const std::string& denominator, double limit);
/// A row whose figure the group worked out itself, in `unit`.
void FigureRow(const std::string& row, double figure, double limit, const std::string& unit = "");
/// Also printed, to standard error, to tell what was measured.
void Remark(const std::string& text);

/// Resident memory of the process, in MiB, after handing freed memory back.
double ResidentMiB();
/// Processor time of every thread of the process so far, in seconds.
double ProcessSeconds();
/// Processor time of the calling thread so far, in seconds.
double ThreadSeconds();

/// The groups; each registers its sides and rows, and may work out figures on the spot.
void CrowdGroup();
void ArchiveGroup();
void SpriteGroup();
void BacklogGroup();
void ScriptGroup();
void DriftGroup();
/// Needs the software rasteriser's threads off before the GL context is made.
void DriftRssGroup();
void WindowsGroup();
void StartupGroup();

} // namespace bench

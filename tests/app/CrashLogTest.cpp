/*
 * Crashes child processes on purpose and checks how they end and what they leave in the log.
 */
#include "app/CrashLog.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <csignal>

TEST(CrashLog, ACrashIsLoggedAndEndsTheProcessWithItsSignal)
{
    const ScratchFolder scratch;
    for (const int signal : {SIGSEGV, SIGABRT})
        EXPECT_EXIT((installCrashHandler(), std::raise(signal)), testing::KilledBySignal(signal), "CRASH signal");

    // Describes the log of one crash. It is matched twice in a row below, so the second process
    // must append to the file.
    const std::string block =
        "\n=== Crash handler installed ===\n\\*+ Handler ENTER \\*+\n\\*+ CRASH signal=(11|6) [^\n]*\n"
        "\\*+ backtrace \\([0-9]+ frames\\) \\*+\n(  #[0-9]{2} pc 0x[0-9a-f]{12} [^\n]*\n)+";
    EXPECT_THAT(host::ReadTextFile(scratch.Writable() / "crash.log").value_or(""),
                testing::MatchesRegex(block + block));
}

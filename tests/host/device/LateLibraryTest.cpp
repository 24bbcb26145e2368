/*
 * Loads shared libraries at run time and checks binding, error texts and the calls kept while a
 * load is under way. A named pipe in place of a library file holds the loader until a test lets it
 * go, which fixes the order of events without relying on timing. Kept calls run either from the
 * engine's posted tasks or from a direct request that waits. The last test starts a separate
 * program to see which allocator it uses.
 */
#include "host/device/LateLibrary.h"

#include "host/app/TaskQueue.h"
#include "host/device/FileUtils.h"
#include "tests/support/Paths.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstring>
#include <future>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace host {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

TEST(LateLibrary, BindsTheFunctionsOfALoadedLibraryAndSaysWhatIsMissing)
{
    LateLibrary& library = HttpLibrary();
    library.Preload();
    // Asking twice must do no harm.
    library.Preload();
    ASSERT_TRUE(library.Wait()) << library.Error();
    const char* (*version)() = nullptr;
    ASSERT_TRUE(library.Bind(version, "curl_version"));
    EXPECT_THAT(version(), StartsWith("libcurl/"));
    EXPECT_FALSE(library.Bind(version, "curl_no_such_function"));
    // A failed bind clears the pointer, which held `curl_version` until now, so a stale function
    // cannot be called by mistake.
    EXPECT_FALSE(version);
    EXPECT_THAT(library.Error(), HasSubstr("curl_no_such_function"));

    EXPECT_TRUE(MixerLibrary().Wait()) << MixerLibrary().Error();
    EXPECT_TRUE(ImageLibrary().Wait()) << ImageLibrary().Error();
    EXPECT_TRUE(TextLibrary().Wait()) << TextLibrary().Error();
}

TEST(LateLibrary, AMissingLibraryBindsNothingAndSaysWhy)
{
    LateLibrary library("liborvo-no-such-library.so.0");
    EXPECT_FALSE(library.Wait());
    EXPECT_THAT(library.Error(), HasSubstr("liborvo-no-such-library.so.0"));
    void (*function)() = nullptr;
    EXPECT_FALSE(library.Bind(function, "anything"));
    EXPECT_THAT(library.Error(), HasSubstr("liborvo-no-such-library.so.0"));
}

/// A library whose loading goes on until `End` is called: the loader waits to read it, and then finds it no library.
struct SlowLibrary {
    // Opening a pipe for reading blocks until somebody opens it for writing, and that is what
    // keeps the loader waiting.
    SlowLibrary() { EXPECT_EQ(mkfifo(path.c_str(), 0600), 0); }
    void End()
    {
        // Blocks in turn until the loader has the pipe open, so calling this without a started
        // load would hang.
        const int writer = open(path.c_str(), O_WRONLY);
        ASSERT_GE(writer, 0);
        EXPECT_EQ(write(writer, "not a library", 13), 13);
        close(writer);
    }

    // The order matters: `path` is built from the folder and `library` from the path, and
    // destruction runs the other way, with the folder last.
    ScratchFolder scratch;
    const Path path = scratch.Root() / "libslow.so";
    LateLibrary library{path.string()};
};

TEST(LateLibrary, CallsKeptWhileItLoadsRunInTheirOrderInAFrameAfterTheLoadingEnds)
{
    SlowLibrary slow;
    std::vector<int> ran;
    // Nothing is loading yet, so the call is refused and not kept; 0 never shows up in `ran`.
    EXPECT_FALSE(slow.library.KeepWhileLoading([&] { ran.push_back(0); }));
    slow.library.Preload();
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(slow.library.KeepWhileLoading([&ran, i] { ran.push_back(i); }));
    RunPostedTasks();
    EXPECT_TRUE(ran.empty());

    // The loading fails, and nothing kept is lost for it.
    slow.End();
    // Gives the loader at least ten seconds in steps of a millisecond, and stops at the first kept
    // call that has run.
    for (int i = 0; i < 10'000 && ran.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        RunPostedTasks();
    }
    EXPECT_EQ(ran, (std::vector{1, 2, 3}));
    EXPECT_FALSE(slow.library.Wait());
    EXPECT_THAT(slow.library.Error(), HasSubstr("libslow.so"));
    // Once loading has ended, even in failure, the caller is told to make its call itself.
    EXPECT_FALSE(slow.library.KeepWhileLoading([] {}));
    RunPostedTasks();
    EXPECT_EQ(ran.size(), 3u);
}

TEST(LateLibrary, RunningTheKeptCallsAtOnceWaitsForTheLoading)
{
    SlowLibrary slow;
    // Made before the loading starts, since a thread's start waits for the loader's lock, which the loading holds.
    std::promise<void> kept;
    // Ends the loading from another thread, because this one will be blocked in `RunKept` by then.
    std::jthread ender([&slow, whenKept = kept.get_future()] {
        whenKept.wait();
        slow.End();
    });
    slow.library.Preload();
    std::vector<int> ran;
    for (int i = 1; i <= 2; ++i)
        EXPECT_TRUE(slow.library.KeepWhileLoading([&ran, i] { ran.push_back(i); }));
    // Set only after both calls are kept; if the loading ended sooner, `KeepWhileLoading` could
    // return false.
    kept.set_value();
    slow.library.RunKept();
    EXPECT_EQ(ran, (std::vector{1, 2}));
    // The frame's own look finds nothing left to run.
    RunPostedTasks();
    EXPECT_EQ(ran, (std::vector{1, 2}));
}

/// Runs the program with the allocator preloaded ahead of whatever the test itself runs with; its output, both streams.
struct ChildRun {
    bool exitedWithZero = false;
    std::string output;
};

// Copies the environment with a changed LD_PRELOAD, sends the child's output to a file and waits
// for it. If the spawn fails, `status` stays 0, but `exitedWithZero` stays false too.
ChildRun RunOnMarkedAllocator(const std::filesystem::path& program, const ScratchFolder& scratch)
{
    std::string preload = "LD_PRELOAD=" + BuildPath("liborvo-marked-allocator.so").string();
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        // Merges an existing entry into the new one: "LD_PRELOAD=a.so" turns into the marked
        // allocator's path followed by ":a.so".
        if (std::string_view(*variable).starts_with("LD_PRELOAD="))
            preload.append(":").append(*variable + std::strlen("LD_PRELOAD="));
        else
            environment.push_back(*variable);
    }
    // Taken after the last append, since growing the string may move its characters.
    environment.push_back(preload.data());
    environment.push_back(nullptr);

    const host::Path log = scratch.Root() / "output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in the order they were added, so standard output already points at the log
    // when it is duplicated.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    pid_t child = 0;
    int status = 0;
    ChildRun run;
    if (posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environment.data()) == 0 &&
        waitpid(child, &status, 0) == child)
        run.exitedWithZero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&actions);
    run.output = host::ReadTextFile(log).value_or("");
    if (WIFSIGNALED(status))
        run.output += fmt::format("\n(ended by signal {})", WTERMSIG(status));
    return run;
}

// The C library's own calls (strdup for an option's text) reach a replacement allocator that the program runs with;
// the library's frees must reach it too.
TEST(LateLibrary, ALibraryFreesThroughTheAllocatorThatTheProgramRunsWith)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's runtime must be the first library loaded, and is the program's allocator already";
#endif
    const ScratchFolder scratch;
    const ChildRun run = RunOnMarkedAllocator(BuildPath("orvo-curl-handle"), scratch);
    // The program's output names the file that its `malloc` comes from, which proves that the
    // preload took effect before the exit code is trusted to mean anything.
    EXPECT_THAT(run.output, HasSubstr("malloc: " + BuildPath("liborvo-marked-allocator.so").string()));
    EXPECT_TRUE(run.exitedWithZero) << run.output;
}

} // namespace
} // namespace host

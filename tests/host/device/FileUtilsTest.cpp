/*
 * Checks the file helpers against real folders: which names may be joined to a folder, what a
 * failed save leaves behind, and whether several threads can work under one writable folder. A
 * scratch folder made first in a test provides the writable place that the helpers then use.
 */
#include "host/device/FileUtils.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <thread>

using namespace std::literals;

TEST(FileUtils, ANameFromOutsideStaysBelowItsFolder)
{
    // Backslashes count as separators, and empty and "." parts drop out. "c..d" stays, since it is
    // not ".." as a whole.
    EXPECT_EQ(host::ContainedPath("/data", R"(\a\.\b//c..d)"), "/data/a/b/c..d");
    EXPECT_EQ(host::ContainedPath("/data", "/etc/passwd"), "/data/etc/passwd");
    // "a/.." would end inside the folder and is refused all the same. The `sv` suffix keeps the
    // zero byte and what follows it in the last name.
    for (const std::string_view name : {""sv, ".."sv, "../a"sv, R"(a\..\..\b)"sv, "a/.."sv, "..\0/a"sv})
        EXPECT_FALSE(host::ContainedPath("/data", name)) << name;
}

TEST(FileUtils, ASaveThatRunsOutOfRoomLeavesTheEarlierFile)
{
    const ScratchFolder scratch;
    const host::Path path = scratch.Writable() / "user/options.ini";
    ASSERT_TRUE(host::SaveFile(path, "earlier"));

    // By default this signal ends the process when a write passes the size limit; ignored, it lets
    // the write fail instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit small{100, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = host::SaveFile(path, std::string(5000, 'x'));
    // The limit holds for the whole process, so it goes back before anything else writes.
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_FALSE(saved);
    EXPECT_EQ(host::ReadTextFile(path), "earlier");
    EXPECT_EQ(host::ListFolder(path.parent_path()), std::vector{path});
}

TEST(FileUtils, AWritableFolderThatCannotBeMadeIsReported)
{
    const ScratchFolder scratch;
    scratch.Write("file", "x");
    EXPECT_FALSE(host::SetFolders({.writable = scratch.Writable() / "file/below"}));
}

TEST(FileUtils, ThreadsMayUseTheFoldersAtOnce)
{
    const ScratchFolder scratch;
    constexpr int kThreads = 4;
    std::array<bool, kThreads> intact{};
    {
        // Leaving this block joins the threads, which must come before `intact` is read.
        std::vector<std::jthread> workers;
        for (int thread = 0; thread < kThreads; ++thread) {
            workers.emplace_back([&intact, thread] {
                bool ok = true;
                for (int round = 0; round < 20; ++round) {
                    const std::string text = fmt::format("{} {}", thread, round);
                    const auto path = host::WritableFile(fmt::format("shared/{}.txt", thread));
                    const auto moved = host::WritableFile(fmt::format("shared/{}.old", thread));
                    ok &= path && moved && host::SaveFile(*path, text) && host::FileSize(*path) == text.size() &&
                          host::RenameFile(*path, *moved) && host::ReadTextFile(*moved) == text &&
                          !host::FileExists(*path) && host::RemoveFile(*moved);
                }
                intact[thread] = ok;
            });
        }
    }
    EXPECT_EQ(intact, (std::array<bool, kThreads>{true, true, true, true}));
    EXPECT_TRUE(host::ListFolder(scratch.Writable() / "shared").empty());
}
